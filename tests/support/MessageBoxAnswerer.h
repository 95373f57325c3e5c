// Answers the message boxes a window under test shows while its modal loop
// runs: finds the box (a top-level "#32770" window of the watched thread
// whose children are only static texts, an icon and the standard buttons),
// reads its caption, text, icon and buttons, and presses a button.
//
//   qlmtest::MessageBoxAnswerer answerer({IDYES});       // any box of this thread
//   qlmtest::MessageBoxAnswerer answerer({IDNO}, hDlg);  // boxes owned by hDlg
//   dlg.DoModal();                                        // or a handler call
//   ASSERT_EQ(1u, answerer.Count());
//   EXPECT_EQ(L"...", answerer.Box(0).text);
//   EXPECT_EQ((UINT)MB_ICONQUESTION, answerer.Box(0).icon);
//
// The answerer watches from its own thread, so it works while any modal loop
// of the watched thread runs. A box needing more answers than were given is
// answered with Cancel, No or OK (whichever it has) so that a test fails
// instead of hanging. For a timer inside a modal loop use the free functions
// FindMessageBox, ReadMessageBox and PressMessageBoxButton directly.
#pragma once
#include <windows.h>
#include <algorithm>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qlmtest {

// What a message box showed and which button was pressed.
struct MessageBoxSeen {
    HWND hWnd = nullptr;
    HWND hOwner = nullptr;
    std::wstring caption;
    std::wstring text;
    UINT icon = 0;             // MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION or 0
    std::vector<int> buttons;  // ids of the visible buttons, in child order
    int pressed = 0;           // the button pressed by the answerer, 0 when none
};

namespace msgbox_detail {

inline std::wstring ClassOf(HWND hWnd)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

inline std::wstring TextOf(HWND hWnd)
{
    // WM_GETTEXT through SendMessage: the box's thread answers it from its
    // modal loop also when asked from another thread.
    int nLength = (int)::SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring str(nLength + 1, L'\0');
    ::SendMessageW(hWnd, WM_GETTEXT, (WPARAM)str.size(), (LPARAM)&str[0]);
    str.resize(wcslen(str.c_str()));
    return str;
}

inline bool IsStandardButton(int nId) { return nId >= IDOK && nId <= 11; }

inline bool IsIconStatic(HWND hChild)
{
    return (::GetWindowLongW(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

struct Shape {
    bool bOnlyTextsAndButtons = true;
    bool bHasButton = false;
};

inline BOOL CALLBACK CheckChild(HWND hChild, LPARAM lParam)
{
    Shape& shape = *reinterpret_cast<Shape*>(lParam);
    if (::GetParent(hChild) == nullptr) return TRUE;
    std::wstring strClass = ClassOf(hChild);
    int nId = ::GetDlgCtrlID(hChild);
    if (_wcsicmp(strClass.c_str(), L"Button") == 0) {
        if (!IsStandardButton(nId)) shape.bOnlyTextsAndButtons = false;
        else shape.bHasButton = true;
    } else if (_wcsicmp(strClass.c_str(), L"Static") != 0) {
        shape.bOnlyTextsAndButtons = false;
    }
    return TRUE;
}

inline bool OwnerChainReaches(HWND hWnd, HWND hOwner)
{
    for (HWND h = ::GetWindow(hWnd, GW_OWNER); h != nullptr; h = ::GetWindow(h, GW_OWNER))
        if (h == hOwner) return true;
    return false;
}

struct FindContext {
    HWND hOwner;
    const std::set<HWND>* pSkip;
    HWND hFound;
};

inline bool LooksLikeMessageBox(HWND hWnd)
{
    if (ClassOf(hWnd) != L"#32770") return false;
    Shape shape;
    ::EnumChildWindows(hWnd, CheckChild, reinterpret_cast<LPARAM>(&shape));
    return shape.bOnlyTextsAndButtons && shape.bHasButton;
}

inline BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    FindContext& context = *reinterpret_cast<FindContext*>(lParam);
    if (context.pSkip != nullptr && context.pSkip->count(hWnd) != 0) return TRUE;
    if (!::IsWindowVisible(hWnd)) return TRUE;
    if (context.hOwner != nullptr && !OwnerChainReaches(hWnd, context.hOwner)) return TRUE;
    if (!LooksLikeMessageBox(hWnd)) return TRUE;
    context.hFound = hWnd;
    return FALSE;
}

struct ReadContext {
    MessageBoxSeen* pSeen;
    bool bFromMessageId;
};

inline UINT IconStyleOf(HICON hIcon)
{
    if (hIcon == nullptr) return 0;
    if (hIcon == ::LoadIconW(nullptr, MAKEINTRESOURCEW(32513))) return MB_ICONERROR;
    if (hIcon == ::LoadIconW(nullptr, MAKEINTRESOURCEW(32514))) return MB_ICONQUESTION;
    if (hIcon == ::LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) return MB_ICONWARNING;
    if (hIcon == ::LoadIconW(nullptr, MAKEINTRESOURCEW(32516))) return MB_ICONINFORMATION;
    return MB_USERICON;
}

inline BOOL CALLBACK ReadChild(HWND hChild, LPARAM lParam)
{
    ReadContext& context = *reinterpret_cast<ReadContext*>(lParam);
    std::wstring strClass = ClassOf(hChild);
    bool bVisible = (::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) != 0;
    if (_wcsicmp(strClass.c_str(), L"Button") == 0) {
        if (bVisible) context.pSeen->buttons.push_back(::GetDlgCtrlID(hChild));
    } else if (IsIconStatic(hChild)) {
        HICON hIcon = (HICON)::SendMessageW(hChild, STM_GETICON, 0, 0);
        if (hIcon != nullptr) context.pSeen->icon = IconStyleOf(hIcon);
    } else if (bVisible) {
        // The message is the static with the id 0xFFFF; without one, the
        // longest text.
        std::wstring strText = TextOf(hChild);
        bool bMessageId = (::GetDlgCtrlID(hChild) & 0xFFFF) == 0xFFFF;
        if (bMessageId && !context.bFromMessageId) {
            context.pSeen->text = strText;
            context.bFromMessageId = true;
        } else if (!context.bFromMessageId && strText.size() > context.pSeen->text.size()) {
            context.pSeen->text = strText;
        }
    }
    return TRUE;
}

}  // namespace msgbox_detail

// The first visible message box of the thread (null: the calling thread's)
// whose owner, or an owner of its owner, is hOwner (null: any owner), not
// counting the boxes in pSkip; null when there is none.
inline HWND FindMessageBox(HWND hOwner = nullptr, DWORD dwThreadId = 0, const std::set<HWND>* pSkip = nullptr)
{
    msgbox_detail::FindContext context{hOwner, pSkip, nullptr};
    ::EnumThreadWindows(dwThreadId != 0 ? dwThreadId : ::GetCurrentThreadId(), msgbox_detail::FindBox,
                        reinterpret_cast<LPARAM>(&context));
    return context.hFound;
}

// Caption, text, icon and buttons of a message box.
inline MessageBoxSeen ReadMessageBox(HWND hBox)
{
    MessageBoxSeen seen;
    seen.hWnd = hBox;
    seen.hOwner = ::GetWindow(hBox, GW_OWNER);
    seen.caption = msgbox_detail::TextOf(hBox);
    msgbox_detail::ReadContext context{&seen, false};
    ::EnumChildWindows(hBox, msgbox_detail::ReadChild, reinterpret_cast<LPARAM>(&context));
    return seen;
}

// Presses the button nId of the box as a click would (posted, so it works from
// any thread); false when the box shows no such button.
inline bool PressMessageBoxButton(HWND hBox, int nId)
{
    HWND hButton = ::GetDlgItem(hBox, nId);
    if (hButton == nullptr || (::GetWindowLongW(hButton, GWL_STYLE) & WS_VISIBLE) == 0) return false;
    return ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)hButton) != FALSE;
}

// Watches a thread from a thread of its own and answers each message box
// that appears with the next of the given buttons.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::vector<int> answers, HWND hOwner = nullptr, DWORD dwThreadId = 0)
        : m_answers(std::move(answers)), m_hOwner(hOwner),
          m_dwThreadId(dwThreadId != 0 ? dwThreadId : ::GetCurrentThreadId())
    {
        m_thread = std::thread([this] { Watch(); });
    }
    ~MessageBoxAnswerer()
    {
        m_bStop = true;
        m_thread.join();
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // The number of boxes answered so far.
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen.size();
    }
    // The nth box answered (an empty record when there was none).
    MessageBoxSeen Box(size_t n) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return n < m_seen.size() ? m_seen[n] : MessageBoxSeen();
    }
    std::vector<MessageBoxSeen> Boxes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    // True when the box asked for more answers than were given, or the given
    // button was not on it.
    bool AnsweredWrongly() const { return m_bWrong; }

private:
    // The given answer when the box has it, or else the first of Cancel, No
    // and OK it has; 0 when it has none of them.
    static int ChooseButton(const std::vector<int>& buttons, int nAnswer)
    {
        const auto has = [&](int nId) { return std::find(buttons.begin(), buttons.end(), nId) != buttons.end(); };
        if (nAnswer != 0 && has(nAnswer))
            return nAnswer;
        for (int nFallback : {IDCANCEL, IDNO, IDOK})
            if (has(nFallback))
                return nFallback;
        return 0;
    }

    void Watch()
    {
        std::set<HWND> answered;
        while (!m_bStop) {
            HWND hBox = FindMessageBox(m_hOwner, m_dwThreadId, &answered);
            if (hBox != nullptr) {
                // Let the box finish its initialisation (icon, texts).
                ::Sleep(30);
                MessageBoxSeen seen = ReadMessageBox(hBox);
                const size_t nIndex = Count();
                const int nAnswer = nIndex < m_answers.size() ? m_answers[nIndex] : 0;
                seen.pressed = ChooseButton(seen.buttons, nAnswer);
                if (nAnswer == 0 || seen.pressed != nAnswer)
                    m_bWrong = true;
                // Recorded before it is pressed: the press ends the box, and
                // the code that showed it may at once ask what was answered.
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_seen.push_back(seen);
                }
                if (seen.pressed != 0 && !PressMessageBoxButton(hBox, seen.pressed)) {
                    m_bWrong = true;
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_seen[nIndex].pressed = 0;
                }
                answered.insert(hBox);
            } else {
                // Forget boxes that are gone, so that a reused handle is seen.
                for (auto it = answered.begin(); it != answered.end();)
                    it = ::IsWindow(*it) ? std::next(it) : answered.erase(it);
            }
            ::Sleep(15);
        }
    }

    std::vector<int> m_answers;
    HWND m_hOwner;
    DWORD m_dwThreadId;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bWrong{false};
    mutable std::mutex m_mutex;
    std::vector<MessageBoxSeen> m_seen;
    std::thread m_thread;
};

}  // namespace qlmtest
