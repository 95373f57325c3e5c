// The results pane of a task tab: its progress toolbar's scan and copy
// layouts, the step and file texts, the file and job percentages (never
// dividing by zero, the job's never above 100), the transfer rate, time left
// and elapsed time against an injected clock, Skip reaching the tab, the tree
// dialog placed beside the docked toolbar.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExtBarButton.h"
#include "ExtCmdManager.h"
#include "FormatSize.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "MyToolbarSep.h"
#include "TimeFormat.h"
#include "TreeDialogIds.h"
#include "TreeDialogTestSupport.h"

namespace {

using controlstest::PumpFor;
using controlstest::PumpPending;
using treetest::CHostWindow;
using treetest::COwnerRecorder;

// Ties the suite's three profile calls together: added for the host window, looked up for each
// pane and removed again at the end, so all three must use the same string.
const wchar_t kProfile[] = L"ResultsPaneTests";
// The expected rectangles are computed from this size. With 26 pixels taken by a docked toolbar,
// for example, the tree gets 320 - 26 = 294 rows.
const int kPaneWidth = 1100, kPaneHeight = 320;

// The time the pane sees. Only assignments in the tests move it, so rates and durations come out
// the same however slowly a case runs.
DWORD g_dwNow = 0;
DWORD FakeTickCount() { return g_dwNow; }

std::wstring TextOf(CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return (LPCWSTR)str;
}

// Expected durations go through the formatter the program provides, so the clock case checks the
// number of seconds and not the wording of the text.
std::wstring Duration(int64_t nSeconds)
{
    STextBuffer buffer(64);
    return FormatDuration(nSeconds, buffer);
}

// Each case gets a fresh pane inside the shared host. The host and the message recorder live as
// long as the suite, so whatever a case leaves in them has to be cleared in SetUp.
class ResultsPane : public ::testing::Test {
protected:
    // One shown host for all cases: destroying a shown top-level window is
    // slow without a window manager.
    static void SetUpTestSuite()
    {
        s_pHost = new CHostWindow(kPaneWidth, kPaneHeight, L"Results pane");
        s_pOwner = new COwnerRecorder;
        // The profile is bound to the host's window handle, so the host has to exist first.
        g_CmdManager->AddProfile(kProfile, s_pHost->GetSafeHwnd());
    }
    static void TearDownTestSuite()
    {
        // Taken out while the host window still exists, in the reverse order of the setup.
        g_CmdManager->RemoveProfile(kProfile);
        delete s_pHost;
        delete s_pOwner;
        s_pHost = nullptr;
        s_pOwner = nullptr;
    }
    void SetUp() override
    {
        // The recorder outlives the cases; without this the Skip case would also count messages
        // caused by earlier panes.
        s_pOwner->Messages.clear();
        m_pPane = new CFrameTreeCtrl; // a frame deletes itself with its window
        m_pPane->m_pProfile = g_CmdManager->FindProfile(kProfile);
        m_pPane->m_pOwnerWnd = s_pOwner;
        // If the pane can't be created, the fatal failure ends SetUp and the test body is skipped.
        // TearDown still runs, which is why it checks for a window before destroying it.
        ASSERT_TRUE(m_pPane->CreatePane(s_pHost, CRect(0, 0, kPaneWidth, kPaneHeight), 1200));
        m_pPane->m_dlgTree.m_pOwnerWnd = s_pOwner;
        m_pPane->m_pfnTickCount = &FakeTickCount;
        // Any nonzero start will do: a reset puts the start of the rate window to 0, and a clock
        // standing at 0 could not be told from that.
        g_dwNow = 100000;
        PumpPending();
    }
    void TearDown() override
    {
        // Destroying the window also frees the frame object, so the pointer is cleared right
        // afterwards and must not be used again.
        if (m_pPane != nullptr && ::IsWindow(m_pPane->GetSafeHwnd()))
            m_pPane->DestroyWindow();
        m_pPane = nullptr;
        FreeLanguageTable();
    }

    CMyToolBar& Bar() { return m_pPane->m_wndToolBar; }
    // Lists the command ids in toolbar order, leaving out the toolbar's own expand button, which
    // belongs to no layout. Separators are kept and show up as kSep.
    std::vector<UINT> Commands()
    {
        std::vector<UINT> ids;
        for (int i = 0; i < Bar().GetButtonsCount(); i++)
            if (!Bar().IsContentExpandButtonAt(i))
                ids.push_back(Bar().GetButton(i)->GetCmdID(false));
        return ids;
    }
    // Gives NULL both for an index without a button and for a button that hosts no control. The
    // copy layout case relies on the latter to show that Skip is a plain button.
    CWnd* HostedAt(int nIndex) { return Bar().GetButton(nIndex) != NULL ? Bar().GetButton(nIndex)->GetCtrl() : NULL; }
    // The first argument shows or hides the toolbar, the second picks the scan layout over the
    // copy layout. Pending messages are pumped so that the layout has settled before a case looks
    // at it.
    void Scan()
    {
        m_pPane->ResetProgress(true, true);
        PumpPending();
    }
    void Copy()
    {
        m_pPane->ResetProgress(true, false);
        PumpPending();
    }
    // Reports one step of copying. The counts go in first because ShowProgress is what turns them
    // into label texts, the bar position and the rate, so the other order would show the previous
    // numbers.
    void Bytes(int64_t nFileDone, int64_t nFileSize, int64_t nJobDone, int64_t nJobTotal)
    {
        SProgressBytes b;
        b.FileDone = nFileDone;
        b.FileSize = nFileSize;
        b.JobDone = nJobDone;
        b.JobTotal = nJobTotal;
        m_pPane->SetProgressBytes(b);
        m_pPane->ShowProgress(CFrameTreeCtrl::kStepCopying, nullptr);
    }
    CRect TreeDialogRect()
    {
        CRect rc;
        m_pPane->m_dlgTree.GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates; converting them makes the result comparable
        // with rectangles that start at the pane's own corner.
        m_pPane->ScreenToClient(&rc);
        return rc;
    }

    static CHostWindow* s_pHost;
    static COwnerRecorder* s_pOwner;
    CFrameTreeCtrl* m_pPane = nullptr;
};
CHostWindow* ResultsPane::s_pHost = nullptr;
COwnerRecorder* ResultsPane::s_pOwner = nullptr;

const UINT kSep = CMyToolbarSep::kCommandId;

// ---- layouts ----

TEST_F(ResultsPane, IsCreatedWithAHiddenToolbarHoldingTheStepLabel)
{
    // No layout has been asked for yet, so the bar holds the step label alone.
    EXPECT_EQ(std::vector<UINT>({ID_PROGRESS_STEP}), Commands());
    EXPECT_EQ(&m_pPane->m_labelStep, HostedAt(0));
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_EQ(IDW_PROGRESS_TOOLBAR, Bar().GetDlgCtrlID());
    EXPECT_EQ(std::wstring(L"N/A"), TextOf(Bar()));
    // The label is a child of the toolbar, not of the pane, so it is hidden and moved together
    // with the bar.
    EXPECT_EQ(Bar().GetSafeHwnd(), ::GetParent(m_pPane->m_labelStep.GetSafeHwnd()));
    EXPECT_EQ(RGB(84, 84, 84), m_pPane->m_labelStep.GetTextColor(true));
    EXPECT_EQ(RGB(84, 84, 84), m_pPane->m_labelStep.GetTextColor(false));
    // A long file name is cut with an ellipsis instead of running out of the label.
    EXPECT_NE(0u, m_pPane->m_labelStep.GetStyle() & SS_ENDELLIPSIS);
    EXPECT_TRUE(m_pPane->m_dlgTree.IsWindowVisible());
    // A client edge would make the client area smaller than the pane, and the tree rectangles
    // expected in the layout cases would no longer match.
    EXPECT_EQ(0u, m_pPane->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_NE(0u, m_pPane->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(ResultsPane, TheScanLayoutShownTwiceHasThreeButtonsWithAMarquee)
{
    // Asking twice in a row must not append a second set: three buttons are expected, not six.
    Scan();
    Scan();
    EXPECT_EQ(std::vector<UINT>({ID_PROGRESS_STEP, ID_PROGRESS_MARQUEE, ID_PROGRESS_FILE}), Commands());
    EXPECT_EQ(&m_pPane->m_progress, HostedAt(1));
    EXPECT_EQ(&m_pPane->m_labelFile, HostedAt(2));
    EXPECT_NE(0u, m_pPane->m_progress.GetStyle() & PBS_MARQUEE);
    EXPECT_EQ(ID_PROGRESS_MARQUEE, m_pPane->m_progress.GetDlgCtrlID());
    EXPECT_TRUE(Bar().IsWindowVisible());
    // The tree dialog is told of one extra pixel of height while the toolbar is shown; hiding the
    // toolbar puts this back to 0.
    EXPECT_EQ(1, m_pPane->m_dlgTree.m_nExtraHeight);
    EXPECT_EQ(std::wstring(), TextOf(m_pPane->m_labelFile));
}

TEST_F(ResultsPane, TheCopyLayoutHasTwelveButtonsAndNoMarquee)
{
    // Starting from the scan layout makes the copy layout replace existing buttons and a marquee
    // bar, not just fill an empty toolbar.
    Scan();
    Copy();
    EXPECT_EQ(std::vector<UINT>({ID_PROGRESS_STEP, ID_PROGRESS_FILE, ID_PROGRESS_SKIP, kSep, ID_PROGRESS_TOTAL_CAPTION,
                                 ID_PROGRESS_BAR, ID_PROGRESS_TOTAL, kSep, ID_PROGRESS_ETA_CAPTION,
                                 ID_PROGRESS_TIME_LEFT, ID_PROGRESS_BAR_LABEL, ID_PROGRESS_ELAPSED}),
              Commands());
    EXPECT_EQ(0u, m_pPane->m_progress.GetStyle() & PBS_MARQUEE);
    // The same member serves both layouts, but under another control id and without the marquee
    // style.
    EXPECT_EQ(ID_PROGRESS_BAR, m_pPane->m_progress.GetDlgCtrlID());
    EXPECT_EQ(0, m_pPane->m_progress.GetPos());
    EXPECT_EQ(nullptr, HostedAt(2)) << "Skip is a plain button";
    // Texts and alignments the labels have before any bytes are reported; the time left and the
    // elapsed time are still empty.
    const struct {
        CExtLabel* Label;
        const wchar_t* Text;
        DWORD Align;
    } labels[] = {
        {&m_pPane->m_labelTotalCaption, L"Total", SS_LEFT}, {&m_pPane->m_labelTotal, L"00%", SS_CENTER},
        {&m_pPane->m_labelEta, L"ETA:", SS_RIGHT},          {&m_pPane->m_labelTimeLeft, L"", SS_CENTER},
        {&m_pPane->m_labelBar, L"|", SS_CENTER},            {&m_pPane->m_labelElapsed, L"", SS_LEFT},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(std::wstring(l.Text), TextOf(*l.Label));
        // SS_LEFT is 0, so it can't be found by testing a bit. Masking out the whole type field
        // and comparing it works for all three alignments.
        EXPECT_EQ(l.Align, l.Label->GetStyle() & SS_TYPEMASK) << l.Text;
        EXPECT_EQ(RGB(84, 84, 84), l.Label->GetTextColor(true));
        EXPECT_EQ(Bar().GetSafeHwnd(), ::GetParent(l.Label->GetSafeHwnd()));
    }
    // One table entry per command button; Skip's names its text and icon.
    ASSERT_EQ(10u, Bar().m_arrButtonTable.size());
    // Separators have no entry, so 12 buttons give 10 entries. Up to Skip, at 2, the table and the
    // toolbar share their indexes; entry 3 is already the Total caption, which is button 4 on the
    // bar.
    EXPECT_EQ(CMyToolBar::ButtonEntry(55, IDB_SKIP_FILE), Bar().m_arrButtonTable[2]);
    EXPECT_EQ(CMyToolBar::ButtonEntry(-1, (UINT)-1), Bar().m_arrButtonTable[3]);
}

TEST_F(ResultsPane, SwitchingLayoutsRebuildsThemWithFreshControls)
{
    Scan();
    Copy();
    // The window handle tells a kept control from a rebuilt one, which the member's address could
    // not do.
    const HWND hFirstBar = m_pPane->m_progress.GetSafeHwnd();
    Copy(); // already the copy layout: nothing is rebuilt
    EXPECT_EQ(12u, Commands().size());
    EXPECT_EQ(hFirstBar, m_pPane->m_progress.GetSafeHwnd());
    Scan();
    EXPECT_EQ(3u, Commands().size());
    // The old bar has to be destroyed, not merely hidden, before the member can host a new window.
    EXPECT_FALSE(::IsWindow(hFirstBar));
    EXPECT_NE(0u, m_pPane->m_progress.GetStyle() & PBS_MARQUEE);
    // The table is emptied along with the buttons. If entries were only appended, 10 and 3 would
    // make 13 here.
    EXPECT_EQ(3u, Bar().m_arrButtonTable.size());
    Copy();
    EXPECT_EQ(12u, Commands().size());
    EXPECT_EQ(0u, m_pPane->m_progress.GetStyle() & PBS_MARQUEE);
    EXPECT_EQ(10u, Bar().m_arrButtonTable.size());
}

TEST_F(ResultsPane, HidingTheToolbarGivesTheTreeThePaneLessOnePixel)
{
    Scan();
    // There are two ways to hide the toolbar, a reset with false and the step -1, and both must
    // leave the same state behind.
    for (int nStep : {0, 1}) {
        if (nStep == 0)
            m_pPane->ResetProgress(false, true);
        else {
            Scan();
            m_pPane->ShowProgress(-1, nullptr);
        }
        PumpPending();
        EXPECT_FALSE(Bar().IsWindowVisible());
        EXPECT_EQ(0, m_pPane->m_dlgTree.m_nExtraHeight);
        EXPECT_EQ(CFrameTreeCtrl::kDockNeither, m_pPane->m_nDockPosition);
        // One pixel row stays free at the bottom even without a toolbar: 320 - 1 = 319.
        EXPECT_EQ(CRect(0, 0, kPaneWidth, kPaneHeight - 1), TreeDialogRect());
    }
}

TEST_F(ResultsPane, TheTreeDialogMakesRoomForTheDockedToolbar)
{
    // The message's WPARAM names the side: 2 is the bottom, 1 the top and 0 neither. The bottom
    // comes up again at the end to check that the tree gives the room back after having had nearly
    // all of the pane.
    const struct {
        WPARAM Side;
        CRect Expected;
    } cases[] = {
        {2, CRect(0, 0, kPaneWidth, kPaneHeight - 26)},
        {1, CRect(0, 26, kPaneWidth, kPaneHeight)},
        {0, CRect(0, 0, kPaneWidth, kPaneHeight - 1)},
        {2, CRect(0, 0, kPaneWidth, kPaneHeight - 26)},
    };
    for (const auto& c : cases) {
        // Sent by hand with the toolbar still hidden, so only the pane's handling of the message
        // is tested. SendMessage returns after that handling, so nothing needs pumping.
        m_pPane->SendMessage(WM_TOOLBAR_DOCKED, c.Side, 0);
        EXPECT_EQ((int)c.Side, m_pPane->m_nDockPosition);
        EXPECT_EQ(c.Expected, TreeDialogRect()) << c.Side;
    }
}

TEST_F(ResultsPane, TheShownToolbarReportsItselfDockedAtTheBottom)
{
    Scan();
    // Here the toolbar itself has to report its side, so messages are pumped for a while instead
    // of sending one from the test.
    PumpFor(50);
    EXPECT_EQ(CFrameTreeCtrl::kDockBottom, m_pPane->m_nDockPosition);
    EXPECT_EQ(CRect(0, 0, kPaneWidth, kPaneHeight - 26), TreeDialogRect());
    CRect rcBar;
    Bar().GetWindowRect(&rcBar);
    m_pPane->ScreenToClient(&rcBar);
    EXPECT_EQ(kPaneHeight, rcBar.bottom);
}

// ---- steps ----

TEST_F(ResultsPane, TheNameIsTheLastPartOfThePath)
{
    // Trailing separators are dropped before the name is cut off. A backslash takes precedence:
    // once the path has one, a slash counts as part of the name, so "C:\a\b/c" gives "b/c". Only
    // paths without a backslash are cut at the last slash. Empty and null paths give an empty
    // name.
    const struct {
        const wchar_t* Path;
        const wchar_t* Name;
    } cases[] = {
        {L"C:\\data\\sub\\file.txt", L"file.txt"},
        {L"/remote/dir/x.bin", L"x.bin"},
        {L"noseparator", L"noseparator"},
        {L"C:\\data\\dir\\", L"dir"},
        {L"/remote/dir//", L"dir"},
        {L"a/b\\c", L"c"},
        {L"C:\\a\\b/c", L"b/c"},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.Name), std::wstring((LPCWSTR)CFrameTreeCtrl::NameOfPath(c.Path)))
            << (c.Path ? c.Path : L"(null)");
}

TEST_F(ResultsPane, AByteStepWithAPathNamesTheFileAndEnablesSkip)
{
    Scan();
    Copy();
    // Button 2 is Skip. It gets a different style first, so the 4 read back below can only come
    // from ShowProgress.
    Bar().SetButtonStyle(2, 0x40000);
    m_pPane->ShowProgress(CFrameTreeCtrl::kStepCopying, L"C:\\data\\sub\\report.pdf");
    EXPECT_EQ(std::wstring(L"Copying: \"report.pdf\""), TextOf(m_pPane->m_labelStep));
    // The tip repeats the whole text, which stays readable when the label itself is cut.
    EXPECT_EQ(std::wstring(L"Copying: \"report.pdf\""), std::wstring((LPCWSTR)m_pPane->m_labelStep.GetTipText()));
    // A plain 0% without sizes. Calculating it from counts that are still 0 of 0 would give 100%.
    EXPECT_EQ(std::wstring(L"0%"), TextOf(m_pPane->m_labelFile));
    EXPECT_EQ(4u, Bar().GetButtonStyle(2));
}

TEST_F(ResultsPane, OtherStepsNameTheFileAndEmptyTheFileLabel)
{
    Scan();
    // Leftover text, to show that a step without bytes empties the label.
    m_pPane->m_labelFile.SetWindowText(L"something");
    // The step number is also the id of its text in the language table, so the expected label is
    // built from the same lookup.
    const int nStep = 62;
    m_pPane->ShowProgress(nStep, L"/remote/folder");
    EXPECT_EQ(std::wstring(GetLangString(nStep)) + L": \"folder\"", TextOf(m_pPane->m_labelStep));
    EXPECT_EQ(std::wstring(), TextOf(m_pPane->m_labelFile));
    // A step without a path shows an empty name instead of failing.
    m_pPane->ShowProgress(nStep, nullptr);
    EXPECT_EQ(std::wstring(GetLangString(nStep)) + L": \"\"", TextOf(m_pPane->m_labelStep));
}

TEST_F(ResultsPane, PercentagesNeverDivideByZeroAndTheJobsStaysAtMostAHundred)
{
    // Results are cut, not rounded: 2 of 3 gives 66. The two functions differ in two places: for a
    // size of 0 a file counts as done (100) and a job as not begun (0), and 150 of 100 stays 150
    // for a file but stops at 100 for the job. The last row needs 64-bit arithmetic.
    const struct {
        int64_t Done, Of, File, Job;
    } cases[] = {
        {50, 100, 50, 50},    {1, 3, 33, 33},           {2, 3, 66, 66},         {0, 0, 100, 0},
        {5, 0, 100, 0},       {150, 100, 150, 100},     {100, 100, 100, 100},   {0, 100, 0, 0},
        {4999999999, 10000000000, 49, 49},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.File, CFrameTreeCtrl::FilePercent(c.Done, c.Of)) << c.Done << "/" << c.Of;
        EXPECT_EQ(c.Job, CFrameTreeCtrl::JobPercent(c.Done, c.Of)) << c.Done << "/" << c.Of;
    }
}

TEST_F(ResultsPane, ByteProgressShowsBothPercentagesWithTheirSizes)
{
    Scan();
    Copy();
    // Pos follows the job, not the file. In the third row 90 of 60 is limited to 100 in both the
    // text and the bar, while the sizes beside it still show what was reported.
    const struct {
        int64_t FileDone, FileSize, JobDone, JobTotal;
        const wchar_t* File;
        const wchar_t* Total;
        int Pos;
    } cases[] = {
        {50, 100, 30, 60, L"50% (50 B/100 B)", L"50% (30 B/60 B)", 50},
        {0, 0, 0, 0, L"100% (0 B/0 B)", L"0% (0 B/0 B)", 0},
        {150, 100, 90, 60, L"150% (150 B/100 B)", L"100% (90 B/60 B)", 100},
        {1, 3, 2, 3, L"33% (1 B/3 B)", L"66% (2 B/3 B)", 66},
        {2048, 4096, 5000000, 20000000, L"50% (2 KB/4 KB)", L"25% (5.00 MB/20.00 MB)", 25},
    };
    for (const auto& c : cases) {
        Bytes(c.FileDone, c.FileSize, c.JobDone, c.JobTotal);
        EXPECT_EQ(std::wstring(c.File), TextOf(m_pPane->m_labelFile));
        EXPECT_EQ(std::wstring(c.Total), TextOf(m_pPane->m_labelTotal));
        EXPECT_EQ(c.Pos, m_pPane->m_progress.GetPos());
    }
}

TEST_F(ResultsPane, RateTimeLeftAndElapsedFollowTheClock)
{
    Scan();
    Copy();
    const int64_t kMB = 1000000;
    // The rate is bytes over whole seconds: 2500 ms count as 2, so 3 MB give 1.5 MB a second, and
    // the 7 MB left take 4.67, cut to 4. At the last step 5 MB left give 3.33, cut to 3. Elapsed
    // time keeps its milliseconds: 2500 + 1500 make 4 seconds, where adding the whole seconds 2
    // and 1 would give 3.
    const struct {
        DWORD Now;
        int64_t Done; // the file and the job alike: one 10 MB file
        int64_t Rate;
        std::wstring TimeLeft;
        std::wstring Elapsed;
    } steps[] = {
        {100000, 0, 0, L"", L""},       // the window starts
        {100500, 1 * kMB, 0, L"", L""}, // half a second: no rate, the time left untouched
        // The window is over: 3 MB in 2 whole seconds; 7 MB left.
        {102500, 3 * kMB, 3 * kMB / 2, Duration(4), Duration(2)},
        // A new window: its first second leaves the time left alone.
        {102600, 3200000, 3 * kMB / 2, Duration(4), Duration(2)},
        {103400, 4 * kMB, 3 * kMB / 2, Duration(4), Duration(2)},
        // Past its first second: 5 MB left at the last rate; elapsed moves on.
        {104000, 5 * kMB, 3 * kMB / 2, Duration(3), Duration(4)},
    };
    // The rows build on each other, since the pane carries its window and totals from one report
    // to the next; their order matters.
    for (const auto& s : steps) {
        g_dwNow = s.Now;
        Bytes(s.Done, 10 * kMB, s.Done, 10 * kMB);
        EXPECT_EQ(s.Rate, m_pPane->m_nRate) << s.Now;
        EXPECT_EQ(s.TimeLeft, TextOf(m_pPane->m_labelTimeLeft)) << s.Now;
        EXPECT_EQ(s.Elapsed, TextOf(m_pPane->m_labelElapsed)) << s.Now;
    }
    // Bytes are counted once: the new window holds what came after the old.
    EXPECT_EQ(5 * kMB - 3 * kMB, m_pPane->m_nRateWindowBytes);
}

TEST_F(ResultsPane, ANewFileStartsTheRateCountFromZero)
{
    Scan();
    Copy();
    // The clock stands still in this case, so the rate window never closes and its byte count just
    // grows.
    Bytes(100, 100, 100, 1000); // the first file is done
    // Going back to 0 at the end of a file matters for the next one: if that first reported 120
    // bytes, measuring from 100 would count only 20 of them.
    EXPECT_EQ(0, m_pPane->m_nLastFileDone);
    Bytes(40, 200, 140, 1000);
    EXPECT_EQ(140, m_pPane->m_nRateWindowBytes);
    Bytes(10, 300, 250, 1000); // a skipped file: the next one reports less than the last seen
    // 10 is less than the 40 seen last, so it is taken as a new file's count and added whole: 140
    // + 10 = 150. Plain subtraction would add -30 and give 110.
    EXPECT_EQ(150, m_pPane->m_nRateWindowBytes);
}

TEST_F(ResultsPane, ShowingTheScanLayoutAgainResetsTheCounters)
{
    Scan();
    Copy();
    g_dwNow = 100000;
    Bytes(10, 100, 10, 100);
    g_dwNow = 103000;
    Bytes(90, 100, 90, 100);
    // Makes sure there is something to reset; otherwise the zeros below would prove nothing.
    ASSERT_GT(m_pPane->m_nRate, 0);
    Scan();
    EXPECT_EQ(0, m_pPane->m_nRate);
    EXPECT_EQ(0, m_pPane->m_nRateWindowBytes);
    EXPECT_EQ(0, m_pPane->m_nLastFileDone);
    // Back to 0, not to the current clock value: the next window starts with the next byte report.
    EXPECT_EQ(0u, m_pPane->m_dwRateWindowStart);
    EXPECT_EQ(0u, m_pPane->m_dwElapsed);
    EXPECT_EQ(0, m_pPane->m_bytes.JobTotal);
}

// ---- Skip ----

TEST_F(ResultsPane, SkipSendsTheTabCancelAndTheOtherCommandsNothing)
{
    // Only the copy layout has a Skip button, so the case needs it.
    Scan();
    Copy();
    // The buttons that host labels have command ids too, but these must not reach the tab.
    for (UINT nId : {ID_PROGRESS_STEP, ID_PROGRESS_FILE})
        m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
    EXPECT_EQ(0u, s_pOwner->Count(WM_TAB_CANCEL));
    m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROGRESS_SKIP, 0), 0);
    EXPECT_EQ(1u, s_pOwner->Count(WM_TAB_CANCEL));
    // Without an owner the command has nowhere to go: it must neither fail nor reach the recorder,
    // whose count stays at 1.
    m_pPane->m_pOwnerWnd = nullptr;
    m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROGRESS_SKIP, 0), 0);
    EXPECT_EQ(1u, s_pOwner->Count(WM_TAB_CANCEL));
}

}  // namespace
