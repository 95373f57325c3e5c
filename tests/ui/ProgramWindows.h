// Helpers of the tests that drive the program itself from outside, as a
// person does: input through the system (pointer and keys), its windows
// found and their texts asked of them, and the program started with a sync
// task of its own over two folders on the Linux side.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinuxShell.h"
#include "StartedProgramTestSupport.h"
#include "SyncTabIds.h"
#include "TabToolBar.h"
#include "TaskStore.h"
#include "TextConvert.h"
#include "controls/WindowTestSupport.h"

namespace programwindows {

// A press and release of a mouse button at a screen point.
inline void ClickWith(DWORD dwDown, DWORD dwUp, int x, int y)
{
    ::SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = dwDown;
    input[1].mi.dwFlags = dwUp;
    ::SendInput(2, input, sizeof(INPUT));
}

inline void ClickAt(int x, int y) { ClickWith(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, x, y); }

inline void PressKey(WORD wKey)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = wKey;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// A key pressed while another is held (Alt+F: VK_MENU, 'F').
inline void PressKeyWith(WORD wHeld, WORD wKey)
{
    INPUT input[4] = {};
    for (INPUT& in : input)
        in.type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[3].ki.wVk = wHeld;
    input[1].ki.wVk = input[2].ki.wVk = wKey;
    input[2].ki.dwFlags = input[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(4, input, sizeof(INPUT));
}

inline void RightClickAt(int x, int y) { ClickWith(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, x, y); }

inline void TypeText(const std::wstring& strText)
{
    for (wchar_t ch : strText) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wScan = input[1].ki.wScan = ch;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
    }
}

inline std::wstring ClassOf(HWND hWnd)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

inline RECT WindowRect(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// The visible descendants of a window that pass the test, in z-order.
inline std::vector<HWND> VisibleChildren(HWND hParent, const std::function<bool(HWND)>& test)
{
    struct Search {
        const std::function<bool(HWND)>* pTest;
        std::vector<HWND> found;
    } search = {&test, {}};
    ::EnumChildWindows(
        hParent,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            if (::IsWindowVisible(hWnd) && (*s.pTest)(hWnd))
                s.found.push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}


// The shown sync tab's path bars (dialogs in its tool bar), left first.
inline std::vector<HWND> PathBars(HWND hMain)
{
    std::vector<HWND> bars = VisibleChildren(hMain, [](HWND hWnd) {
        const RECT rc = WindowRect(hWnd);
        return ClassOf(hWnd) == L"#32770" && ::GetDlgCtrlID(hWnd) == ID_SYNC_LEFT_PATH + 0 &&
               rc.right - rc.left > 60 && rc.bottom - rc.top < 50;
    });
    std::vector<HWND> right = VisibleChildren(hMain, [](HWND hWnd) {
        return ClassOf(hWnd) == L"#32770" && ::GetDlgCtrlID(hWnd) == ID_SYNC_RIGHT_PATH + 0;
    });
    bars.insert(bars.end(), right.begin(), right.end());
    return bars;
}

// The tab frame that holds a window of its tool bars: the nearest ancestor
// with a dock bar of its own.
inline HWND TabFrameOf(HWND hWnd)
{
    for (HWND hFrame = ::GetParent(hWnd); hFrame != NULL; hFrame = ::GetParent(hFrame))
        if (::GetDlgItem(hFrame, AFX_IDW_DOCKBAR_RIGHT) != NULL)
            return hFrame;
    return NULL;
}

// A sync tab's View bar: its tool bar docked at the tab's right edge.
inline HWND ViewBar(HWND hTab)
{
    const std::vector<HWND> bars = VisibleChildren(::GetDlgItem(hTab, AFX_IDW_DOCKBAR_RIGHT), [](HWND hWnd) {
        return ::GetDlgCtrlID(hWnd) == int(kTabToolBarId);
    });
    return bars.empty() ? NULL : bars.front();
}

// The top-level window of the process whose title holds the text.
inline HWND WindowTitled(const startedtest::Started& started, const std::wstring& strText)
{
    struct Search {
        const startedtest::Started* pStarted;
        const std::wstring* pText;
        HWND found;
    } search = {&started, &strText, NULL};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            wchar_t szTitle[256] = {};
            ::GetWindowTextW(hWnd, szTitle, 256);
            if (s.pStarted->Owns(hWnd) && ::IsWindowVisible(hWnd) &&
                std::wstring(szTitle).find(*s.pText) != std::wstring::npos) {
                s.found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}


// A control's text (asked of the control: GetWindowText gives another
// process's controls' first captions only).
inline std::wstring TextOf(HWND hWnd)
{
    wchar_t szText[1024] = {};
    DWORD_PTR nResult = 0;
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 1024, (LPARAM)szText, SMTO_NORMAL, 5000, &nResult);
    return szText;
}


// The sync tab's band of results ("Differences: ..."): its text, empty
// while there is none.
inline std::wstring BandText(HWND hTab)
{
    const std::vector<HWND> bands = VisibleChildren(hTab, [](HWND hWnd) { return TextOf(hWnd).find(L"Differences: ") == 0; });
    return bands.empty() ? std::wstring() : TextOf(bands.front());
}

// What the tab's windows and the program's other windows say, for a
// failure's report.
inline std::string WindowTexts(const startedtest::Started& started, HWND hTab)
{
    std::string texts;
    for (HWND hWnd : VisibleChildren(hTab, [](HWND hChild) { return !TextOf(hChild).empty(); }))
        texts += "\n  in the tab: " + WideToUtf8(TextOf(hWnd));
    struct Search {
        const startedtest::Started* pStarted;
        std::string* pTexts;
    } search = {&started, &texts};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            if (s.pStarted->Owns(hWnd) && ::IsWindowVisible(hWnd))
                *s.pTexts += "\n  window: " + WideToUtf8(TextOf(hWnd));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return texts;
}

// The tab's results tree: of its tree controls (the column tree keeps one
// without items beside it), the one that holds items.
inline HWND ResultsTree(HWND hTab)
{
    HWND hFound = NULL;
    LRESULT nMost = 0;
    for (HWND hWnd : VisibleChildren(hTab, [](HWND hChild) { return ClassOf(hChild) == L"SysTreeView32"; })) {
        const LRESULT nItems = ::SendMessageW(hWnd, TVM_GETCOUNT, 0, 0);
        if (nItems > nMost) {
            nMost = nItems;
            hFound = hWnd;
        }
    }
    return hFound;
}


// The program started from a fresh folder with one sync task between the
// folders "left" and "right" of that folder, laid out by a shell command run
// there first; its main window and the task's tab once shown.
struct SProgramWithSyncTask {
    explicit SProgramWithSyncTask(const std::string& layout, const std::vector<SException>& exceptions = {})
    {
        if (!folder.copied || !qlmtest::RunLinuxShell("set -e; cd " + qlmtest::ShellQuote(folder.folder.unixPath) +
                                                      "; mkdir -p left right; " + layout))
            return;
        {
            CTaskStore store(folder.Settings());
            std::vector<std::wstring> labels;
            if (!store.Load(labels))
                return;
            std::unique_ptr<STask> task = std::make_unique<SSyncTask>();
            task->Name = L"Reports";
            task->LeftPath = folder.folder.WindowsPath("left");
            task->RightPath = folder.folder.WindowsPath("right");
            task->Exceptions = exceptions;
            if (!store.InsertTask(*task))
                return;
        }
        program = std::make_unique<startedtest::Started>(folder.Exe(), nullptr);
        if (!program->bStarted)
            return;
        hMain = program->Window(startedtest::kStartTimeout, true);
        const std::vector<HWND> bars = hMain != NULL ? PathBars(hMain) : std::vector<HWND>();
        hTab = bars.size() == 2 ? TabFrameOf(bars[0]) : NULL;
    }
    bool Ready() const { return hTab != NULL; }
    std::string Unix(const std::string& relative) const { return folder.folder.unixPath + "/" + relative; }
    // A command of the tab, as its button gives it; false when the tab did
    // not take it in time.
    bool Press(UINT nCommand) const
    {
        DWORD_PTR nResult = 0;
        return ::SendMessageTimeoutW(hTab, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0, SMTO_NORMAL, 10000, &nResult) != 0;
    }
    // The banner's text below the tab's bars (its window's text).
    std::wstring Banner() const { return TextOf(::GetDlgItem(hTab, AFX_IDW_PANE_FIRST)); }

    startedtest::ProgramFolder folder;
    std::unique_ptr<startedtest::Started> program;
    HWND hMain = NULL;
    HWND hTab = NULL;
};

}  // namespace programwindows
