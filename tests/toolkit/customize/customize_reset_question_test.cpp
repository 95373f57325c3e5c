// Test runs alone: answers a modal message box shown over the frame.
// Before a toolbar is reset the site asks with the toolkit's message box:
// the question names the toolbar, offers Yes and No, and the answer is
// whether Yes was pressed; without a bar window nothing is asked.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CustomizeSiteTestSupport.h"

using namespace customizetest;

namespace {

// What a box showed: its child windows' texts and which of Yes, No and
// Cancel it has.
struct BoxSeen {
    std::vector<std::wstring> texts;
    std::set<int> buttons;
};

std::wstring TextOf(HWND hWnd)
{
    // Sent: the box's thread answers it from its modal loop.
    const int nLength = (int)::SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring str(nLength + 1, L'\0');
    ::SendMessageW(hWnd, WM_GETTEXT, (WPARAM)str.size(), (LPARAM)&str[0]);
    str.resize(wcslen(str.c_str()));
    return str;
}

// Watches the test thread for a new top-level window with a Yes button,
// reads it and presses the given button.
class BoxAnswerer {
public:
    BoxAnswerer(int nAnswer) : m_nAnswer(nAnswer), m_dwThread(::GetCurrentThreadId())
    {
        ::EnumThreadWindows(m_dwThread, &Remember, (LPARAM)&m_before);
        m_thread = std::thread([this] { Watch(); });
    }
    ~BoxAnswerer()
    {
        m_bStop = true;
        m_thread.join();
    }
    int Count() const { return m_nBoxes; }
    const BoxSeen& Seen() const { return m_seen; }

private:
    static BOOL CALLBACK Remember(HWND hWnd, LPARAM lParam)
    {
        reinterpret_cast<std::set<HWND>*>(lParam)->insert(hWnd);
        return TRUE;
    }
    static BOOL CALLBACK ReadChild(HWND hChild, LPARAM lParam)
    {
        BoxSeen& seen = *reinterpret_cast<BoxSeen*>(lParam);
        const int nId = ::GetDlgCtrlID(hChild);
        if (nId == IDYES || nId == IDNO || nId == IDCANCEL)
            seen.buttons.insert(nId);
        seen.texts.push_back(TextOf(hChild));
        return TRUE;
    }
    void Watch()
    {
        const DWORD dwEnd = ::GetTickCount() + 10000;
        while (!m_bStop && ::GetTickCount() < dwEnd) {
            std::set<HWND> now;
            ::EnumThreadWindows(m_dwThread, &Remember, (LPARAM)&now);
            for (HWND hWnd : now) {
                if (m_before.count(hWnd) != 0 || !::IsWindowVisible(hWnd))
                    continue;
                HWND hButton = ::GetDlgItem(hWnd, m_nAnswer);
                if (::GetDlgItem(hWnd, IDYES) == NULL || hButton == NULL)
                    continue;
                m_seen = BoxSeen();
                m_seen.texts.push_back(TextOf(hWnd));
                ::EnumChildWindows(hWnd, &ReadChild, (LPARAM)&m_seen);
                m_nBoxes++;
                ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(m_nAnswer, BN_CLICKED), (LPARAM)hButton);
                return;
            }
            ::Sleep(50);
        }
    }

    int m_nAnswer;
    DWORD m_dwThread;
    std::set<HWND> m_before;
    BoxSeen m_seen;
    std::atomic<int> m_nBoxes{0};
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

class ResetQuestion : public ::testing::Test {
protected:
    SiteHost m_host;
    CTestSite& Site() { return m_host.site; }
    CSiteTestFrame& Frame() { return *m_host.pFrame; }
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create());
        Frame().m_wndToolBarA.SetWindowText(L"Standard");
    }
    // The base site's question, whatever the test site answers.
    bool Ask(CControlBar* pBar) { return Site().CExtCustomizeSite::ConfirmToolbarReset(pBar); }
};

TEST_F(ResetQuestion, TheAnswerIsWhetherYesWasPressed)
{
    for (int nAnswer : {IDYES, IDNO}) {
        SCOPED_TRACE(nAnswer);
        bool bAnswer = false;
        int nBoxes = 0;
        BoxSeen seen;
        {
            BoxAnswerer answerer(nAnswer);
            bAnswer = Ask(&Frame().m_wndToolBarA);
            nBoxes = answerer.Count();
            seen = answerer.Seen();
        }
        EXPECT_EQ(1, nBoxes);
        EXPECT_EQ(nAnswer == IDYES, bAnswer);
        EXPECT_EQ((std::set<int>{IDYES, IDNO}), seen.buttons);
        bool bQuestionShown = false;
        for (const std::wstring& text : seen.texts)
            bQuestionShown = bQuestionShown || text.find(L"'Standard'") != std::wstring::npos;
        EXPECT_TRUE(bQuestionShown);
        PumpPending();
    }
}

TEST_F(ResetQuestion, WithoutABarWindowNothingIsAsked)
{
    CExtToolControlBar barWithoutWindow;
    BoxAnswerer answerer(IDYES);
    EXPECT_FALSE(Ask(NULL));
    EXPECT_FALSE(Ask(&barWithoutWindow));
    EXPECT_EQ(0, answerer.Count());
}

} // namespace
