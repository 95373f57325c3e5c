// Helpers of the task tab tests: a recording stand-in for the main frame
// (it keeps WM_TASK_STARTED and WM_TASK_FINISHED with their lParam text), a
// host window standing in for the tab container, the creation of a tab as
// the main frame makes it, reading the log pane back, and pumping messages
// with a time limit.
#pragma once
#include <afxwin.h>
#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "EnumFiles.h"
#include "FrameLogView.h"
#include "FrameTab.h"
#include "ProgramMessages.h"
#include "controls/WindowTestSupport.h"

namespace tasktabtest {

using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

// What the main frame was sent.
struct SMainFrameMessage {
    UINT Message = 0;
    WPARAM WParam = 0;
    std::wstring Text;  // lParam as text (empty for 0)
};

// A hidden top-level window that records the messages a tab sends to the
// main frame.
class CRecordingMainFrame : public CWnd {
public:
    CRecordingMainFrame() { CreateEx(0, AfxRegisterWndClass(0), L"Main frame", WS_POPUP, 0, 0, 10, 10, NULL, NULL); }
    ~CRecordingMainFrame() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }

    std::vector<SMainFrameMessage> Messages;

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const SMainFrameMessage& m : Messages)
            n += m.Message == message;
        return n;
    }
    // "S" for each WM_TASK_STARTED, "F(text)" / "F(0)" for each WM_TASK_FINISHED.
    std::wstring Sequence() const
    {
        std::wstring sequence;
        for (const SMainFrameMessage& m : Messages) {
            if (!sequence.empty())
                sequence += L" ";
            sequence += m.Message == WM_TASK_STARTED ? L"S" : L"F(" + (m.Text.empty() ? L"0" : m.Text) + L")";
        }
        return sequence;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TASK_STARTED || message == WM_TASK_FINISHED) {
            SMainFrameMessage m;
            m.Message = message;
            m.WParam = wParam;
            if (lParam != 0)
                m.Text = reinterpret_cast<const wchar_t*>(lParam);
            Messages.push_back(m);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The tab container's stand-in: a shown top-level window the tabs are
// children of.
class CTabHost : public CWnd {
public:
    explicit CTabHost(int width = 900, int height = 600)
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), L"Tabs",
                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, NULL, NULL);
    }
    ~CTabHost() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }
};

// The smallest task tab: the common panes and a scanning engine whose jobs
// run the test's function on the worker thread instead (when one is set).
// A heap object: the window deletes it when it is destroyed.
class CTestTaskTab : public CFrameTab, public CEnumFiles {
public:
    ~CTestTaskTab() override { StopAndJoinWorker(); }
    int CreateContent(LPCREATESTRUCT lpcs) override { return CreatePanes(); }
    CTask& TaskEngine() override { return *this; }
    void RunJob(STaskJob* job) override
    {
        if (WorkerBody)
            WorkerBody(job);
        else
            CEnumFiles::RunJob(job);
    }
    std::function<void(STaskJob*)> WorkerBody;

protected:
    // What a tab kind adds: records the runs the triggers ask for.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RUN_TASK_NOW) {
            RunRequests.push_back(wParam);
            return 0;
        }
        return CFrameTab::WindowProc(message, wParam, lParam);
    }

public:
    std::vector<WPARAM> RunRequests;
};

// One host for a whole test program: under Wine with Xvfb, hiding or
// destroying a shown top-level window takes about two seconds.
inline CTabHost& SharedTabHost()
{
    static CTabHost* s_pHost = new CTabHost;
    return *s_pHost;
}

// Creates the tab's window as the main frame does (hidden child, empty
// rectangle), then shows it over the host's client area. The tab's engine
// part must have its task already.
inline bool OpenTab(CFrameTab* pTab, CWnd& host, CWnd* pMainFrame, const std::wstring& caption, int nTabNumber = 0)
{
    pTab->m_pMainFrame = pMainFrame;
    pTab->m_strCaption = caption;
    pTab->m_nTabNumber = nTabNumber;
    if (!pTab->Create(NULL, caption.c_str(), WS_CHILD, CRect(0, 0, 0, 0), &host))
        return false;
    CRect rc;
    host.GetClientRect(&rc);
    pTab->SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    pTab->RecalcLayout();
    PumpPending();
    return true;
}

// The log pane's text, line breaks as "\n".
inline std::wstring LogPaneText(CFrameTab* pTab)
{
    if (pTab->m_pLogView == nullptr)
        return L"";
    HWND hEdit = pTab->m_pLogView->RichEdit().m_hWnd;
    GETTEXTLENGTHEX length = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    const long n = (long)::SendMessageW(hEdit, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
    std::wstring text(n + 1, L'\0');
    GETTEXTEX get = {};
    get.cb = (DWORD)(text.size() * sizeof(wchar_t));
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    ::SendMessageW(hEdit, EM_GETTEXTEX, (WPARAM)&get, (LPARAM)&text[0]);
    text.resize(wcslen(text.c_str()));
    for (wchar_t& c : text)
        if (c == L'\r')
            c = L'\n';
    return text;
}

// The colour and weight of the log pane's character at pos.
struct SLogFormat {
    COLORREF Colour = 0;
    bool Bold = false;
    // The font and the paragraph's layout (twips).
    std::wstring Face;
    LONG Height = 0;
    LONG StartIndent = 0;
    LONG RightIndent = 0;
    LONG SpaceBefore = 0;
    LONG SpaceAfter = 0;
};
inline SLogFormat LogFormatAt(CFrameTab* pTab, long pos)
{
    CRichEditCtrl& edit = pTab->m_pLogView->RichEdit();
    // A shown control repaints at every selection change otherwise.
    const bool shown = edit.IsWindowVisible() != FALSE;
    if (shown)
        edit.SendMessage(WM_SETREDRAW, FALSE, 0);
    long start = 0, end = 0;
    edit.GetSel(start, end);
    edit.SetSel(pos, pos + 1);
    CHARFORMATW cf = {};
    cf.cbSize = sizeof(cf);
    edit.GetSelectionCharFormat(cf);
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    edit.SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    edit.SetSel(start, end);
    if (shown)
        edit.SendMessage(WM_SETREDRAW, TRUE, 0);
    return SLogFormat{cf.crTextColor, (cf.dwEffects & CFE_BOLD) != 0, cf.szFaceName, cf.yHeight,
                      pf.dxStartIndent, pf.dxRightIndent, pf.dySpaceBefore, pf.dySpaceAfter};
}

}  // namespace tasktabtest
