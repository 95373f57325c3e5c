// What bar code reads of the framework's bars: border arithmetic, the base
// sizes, delayed show states, help hits; the recent-file list; and the
// numbers bar, frame and menu code compare against.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include <afxext.h>
#include <cstddef>
#include <vector>

using mfctest::CTestBar;

namespace {

// SetBorders takes left, top, right and bottom. A drawn border adds 2 on its side, so
// CBRS_BORDER_ANY turns (1, 3, 95, 93) into (3, 5, 93, 91). For a vertical bar the margins turn:
// left uses 3, top 1, right 7 and bottom 5, and with left and bottom borders that gives (5, 1, 93,
// 93). A gripper adds 7 at the left of a horizontal bar unless the bar floats.
TEST(BarMembers, InsideRectTakesTwoPerBorderThenTheMarginsTurnedForVerticalBars)
{
    CTestBar bar;
    bar.SetBorders(1, 3, 5, 7);
    struct Case {
        DWORD dwStyle;
        BOOL bHorz;
        CRect expected;
    } cases[] = {
        {0, TRUE, CRect(1, 3, 95, 93)},
        {CBRS_BORDER_ANY, TRUE, CRect(3, 5, 93, 91)},
        {CBRS_BORDER_TOP, TRUE, CRect(1, 5, 95, 93)},
        {CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM, FALSE, CRect(5, 1, 93, 93)},
        {CBRS_GRIPPER, TRUE, CRect(8, 3, 95, 93)},
        {CBRS_GRIPPER | CBRS_FLOATING, TRUE, CRect(1, 3, 95, 93)},
    };
    for (const Case& c : cases) {
        bar.m_dwStyle = c.dwStyle;
        // CalcInsideRect shrinks the rectangle in place, so each case needs a fresh one.
        CRect rect(0, 0, 100, 100);
        bar.CalcInsideRect(rect, c.bHorz);
        EXPECT_EQ(c.expected, rect) << std::hex << c.dwStyle;
    }
    EXPECT_EQ(CRect(1, 3, 5, 7), bar.GetBorders());
}

TEST(BarMembers, TheBaseSizeIsTheStretchedAxisOnly)
{
    // CControlBar leaves OnUpdateCmdUI pure virtual; the empty override makes the class usable
    // while the layout methods stay those of the base.
    class CPlainBar : public CControlBar {
    public:
        void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    } bar;
    EXPECT_EQ(CSize(32767, 0), bar.CalcFixedLayout(TRUE, TRUE));
    EXPECT_EQ(CSize(0, 32767), bar.CalcFixedLayout(TRUE, FALSE));
    EXPECT_EQ(CSize(0, 0), bar.CalcFixedLayout(FALSE, TRUE));
    // The dynamic layout follows the fixed one: LM_STRETCH supplies the stretch and LM_HORZ the
    // direction. LM_VERTDOCK comes without LM_HORZ and so stretches the height.
    EXPECT_EQ(CSize(32767, 0), bar.CalcDynamicLayout(-1, LM_STRETCH | LM_HORZ));
    EXPECT_EQ(CSize(0, 32767), bar.CalcDynamicLayout(-1, LM_STRETCH | LM_VERTDOCK));
    EXPECT_FALSE(bar.m_bAutoDelete);
    EXPECT_FALSE(bar.IsDockBar());
    EXPECT_EQ(nullptr, bar.GetDockingFrame());
}

TEST(BarMembers, DelayedShowStatesAndTheLayoutStyle)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CTestBar bar;
    ASSERT_TRUE(bar.Create(&host, CBRS_TOP, 1));
    EXPECT_EQ(nullptr, bar.m_pDockSite);  // in a plain window: no dock site
    // A pending flag is set just where the request differs from the present state. Showing a
    // hidden bar leaves delayShow and hiding a visible one delayHide; asking for what is already
    // so leaves 0.
    struct Case {
        BOOL bVisible;
        BOOL bShow;
        UINT nFlags;
        BOOL bIsVisible;
    } cases[] = {
        {FALSE, TRUE, CControlBar::delayShow, TRUE},
        {FALSE, FALSE, 0, FALSE},
        {TRUE, FALSE, CControlBar::delayHide, FALSE},
        {TRUE, TRUE, 0, TRUE},
    };
    for (const Case& c : cases) {
        // Sets the real window state first, because DelayShow compares the request with it.
        bar.ShowWindow(c.bVisible ? SW_SHOWNA : SW_HIDE);
        bar.DelayShow(c.bShow);
        EXPECT_EQ(c.nFlags, bar.m_nStateFlags);
        // IsVisible counts the pending change: a hidden bar with delayShow already answers TRUE.
        EXPECT_EQ(c.bIsVisible, bar.IsVisible());
        // The layout style tells what the bar will be; only a move batch
        // carries the change out.
        AFX_SIZEPARENTPARAMS query = {};
        const DWORD dwStyle = bar.RecalcDelayShow(&query);
        EXPECT_EQ((DWORD)CBRS_TOP, dwStyle & ~WS_VISIBLE);
        EXPECT_EQ(c.bIsVisible, (dwStyle & WS_VISIBLE) != 0);
        // The query has a null hDWP, so the pending flag must survive it. A layout pass may
        // therefore measure first and move later.
        EXPECT_EQ(c.nFlags, bar.m_nStateFlags);
        AFX_SIZEPARENTPARAMS layout = {};
        layout.hDWP = ::BeginDeferWindowPos(1);
        // The handle is read back from the structure afterwards, because deferring a window can
        // replace it. The new visibility takes effect when the batch ends, so the style is checked
        // after that.
        bar.RecalcDelayShow(&layout);
        ::EndDeferWindowPos(layout.hDWP);
        EXPECT_EQ(0u, bar.m_nStateFlags);
        EXPECT_EQ(c.bIsVisible, (bar.GetStyle() & WS_VISIBLE) != 0);
    }
    // Help: no tool under the point answers the control id.
    EXPECT_EQ(0x50000 + 1, bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)));
    // Takes the bar's window down with its parent while both C++ objects still exist.
    host.DestroyWindow();
}

TEST(RecentFiles, NewestFirstNoDuplicatesAndShortNamesInTheCurrentFolder)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 3);
    EXPECT_EQ(3, list.GetSize());
    CString strName;
    // An empty slot answers FALSE, which lets menu code stop at the first unused entry.
    EXPECT_FALSE(list.GetDisplayName(strName, 0, L"C:\\Data", 7));
    EXPECT_TRUE(strName.IsEmpty());
    list.Add(L"C:\\Data\\a.qlm");
    list.Add(L"D:\\Other\\b.qlm");
    list.Add(L"C:\\Data\\A.QLM");
    // The third Add matches the first without regard to case. The entry moves to the front with
    // its new spelling, and no second copy is kept, so slot 2 stays empty.
    EXPECT_STREQ(L"C:\\Data\\A.QLM", (LPCTSTR)list[0]);
    EXPECT_STREQ(L"D:\\Other\\b.qlm", (LPCTSTR)list[1]);
    EXPECT_TRUE(list[2].IsEmpty());
    list.Add(L"E:\\c.qlm");
    list.Add(L"F:\\d.qlm");
    // The two further files push the list to d, c, A; b was the oldest and falls out at the
    // capacity of 3.
    EXPECT_STREQ(L"F:\\d.qlm", (LPCTSTR)list[0]);
    EXPECT_STREQ(L"C:\\Data\\A.QLM", (LPCTSTR)list[2]);
    // Entry 2 lies in the given folder and is cut to its name. The length covers the folder text
    // with its trailing backslash, 8 characters here. Entry 1 lies elsewhere and keeps its full
    // path.
    EXPECT_TRUE(list.GetDisplayName(strName, 2, L"C:\\Data\\", 8));
    EXPECT_STREQ(L"A.QLM", (LPCTSTR)strName);
    EXPECT_TRUE(list.GetDisplayName(strName, 1, L"C:\\Data", 7));
    EXPECT_STREQ(L"E:\\c.qlm", (LPCTSTR)strName);
}

TEST(FrameworkNumbers, IdsStylesAndFlagsHaveTheirFixedValues)
{
    // Some values matter together. ID_VIEW_STATUS_BAR equals AFX_IDW_STATUS_BAR, so the command id
    // also finds the bar. CBRS_TOP (0x2800) shares 0x2000 with CBRS_ORIENT_HORZ (0xA000) and no
    // bit with CBRS_ORIENT_VERT (0x5000). For system commands, SC_CLOSE (0xF060) gives (0x60 >> 4)
    // + 0xEF00 = 0xEF06, and the help base adds 0x10000.
    struct Case {
        unsigned long nActual;
        unsigned long nExpected;
        const char* name;
    } cases[] = {
        {AFX_IDW_TOOLBAR, 0xE800, "AFX_IDW_TOOLBAR"},
        {AFX_IDW_STATUS_BAR, 0xE801, "AFX_IDW_STATUS_BAR"},
        {ID_VIEW_STATUS_BAR, 0xE801, "ID_VIEW_STATUS_BAR"},
        {AFX_IDW_DOCKBAR_TOP, 0xE81B, "AFX_IDW_DOCKBAR_TOP"},
        {AFX_IDW_DOCKBAR_LEFT, 0xE81C, "AFX_IDW_DOCKBAR_LEFT"},
        {AFX_IDW_DOCKBAR_RIGHT, 0xE81D, "AFX_IDW_DOCKBAR_RIGHT"},
        {AFX_IDW_DOCKBAR_BOTTOM, 0xE81E, "AFX_IDW_DOCKBAR_BOTTOM"},
        {AFX_IDW_DOCKBAR_FLOAT, 0xE81F, "AFX_IDW_DOCKBAR_FLOAT"},
        {AFX_IDW_PANE_FIRST, 0xE900, "AFX_IDW_PANE_FIRST"},
        {ID_FILE_MRU_FILE1, 0xE110, "ID_FILE_MRU_FILE1"},
        {ID_FILE_MRU_FILE16, 0xE11F, "ID_FILE_MRU_FILE16"},
        {ID_FILE_PRINT_SETUP, 0xE106, "ID_FILE_PRINT_SETUP"},
        {ID_FILE_PRINT, 0xE107, "ID_FILE_PRINT"},
        {ID_FILE_PRINT_PREVIEW, 0xE109, "ID_FILE_PRINT_PREVIEW"},
        {ID_WINDOW_NEW, 0xE130, "ID_WINDOW_NEW"},
        {ID_WINDOW_SPLIT, 0xE135, "ID_WINDOW_SPLIT"},
        {ID_NEXT_PANE, 0xE150, "ID_NEXT_PANE"},
        {ID_PREV_PANE, 0xE151, "ID_PREV_PANE"},
        {ID_OLE_VERB_FIRST, 0xE210, "ID_OLE_VERB_FIRST"},
        {AFX_IDM_FIRST_MDICHILD, 0xFF00, "AFX_IDM_FIRST_MDICHILD"},
        {HID_BASE_COMMAND + ID_COMMAND_FROM_SC(SC_CLOSE), 0x1EF06, "help id of SC_CLOSE"},
        {ID_COMMAND_FROM_SC(SC_RESTORE), 0xEF12, "prompt of SC_RESTORE"},
        {CBRS_ALL, 0x40FFFF, "CBRS_ALL"},
        {CBRS_TOP, 0x2800, "CBRS_TOP"},
        {CBRS_BOTTOM, 0x8200, "CBRS_BOTTOM"},
        {CBRS_LEFT, 0x1400, "CBRS_LEFT"},
        {CBRS_RIGHT, 0x4100, "CBRS_RIGHT"},
        {CBRS_ORIENT_HORZ, 0xA000, "CBRS_ORIENT_HORZ"},
        {CBRS_ORIENT_VERT, 0x5000, "CBRS_ORIENT_VERT"},
        {CBRS_GRIPPER, 0x400000, "CBRS_GRIPPER"},
        {LM_COMMIT, 0x40, "LM_COMMIT"},
        {LM_LENGTHY, 0x20, "LM_LENGTHY"},
        {FWS_SNAPTOBARS, 0x2000, "FWS_SNAPTOBARS"},
        {MFS_MOVEFRAME, 0x800, "MFS_MOVEFRAME"},
        {CFrameWnd::idleNotify, 0x4, "idleNotify"},
        {CFrameWnd::idleLayout, 0x8, "idleLayout"},
        {CControlBar::delayHide, 1, "delayHide"},
        {CControlBar::delayShow, 2, "delayShow"},
        {CControlBar::tempHide, 4, "tempHide"},
        {WM_SIZEPARENT, 0x361, "WM_SIZEPARENT"},
        {WM_RECALCPARENT, 0x368, "WM_RECALCPARENT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, c.nActual) << c.name;
    // Frame-level structures of the layout protocol.
    EXPECT_EQ(0u, offsetof(AFX_SIZEPARENTPARAMS, hDWP));
    // Order is checked instead of exact offsets, because the width of the handle in front depends
    // on the target.
    EXPECT_LT(offsetof(AFX_SIZEPARENTPARAMS, rect), offsetof(AFX_SIZEPARENTPARAMS, sizeTotal));
    EXPECT_LT(offsetof(AFX_SIZEPARENTPARAMS, sizeTotal), offsetof(AFX_SIZEPARENTPARAMS, bStretch));
    // Kind tests of the stand-ins.
    EXPECT_TRUE(RUNTIME_CLASS(CPreviewView)->IsDerivedFrom(RUNTIME_CLASS(CView)));
    // IsDerivedFrom follows the base links given at registration, not the C++ inheritance, so a
    // wrong base in a registration macro would compile and fail here.
    EXPECT_TRUE(RUNTIME_CLASS(CMultiDocTemplate)->IsDerivedFrom(RUNTIME_CLASS(CDocTemplate)));
    EXPECT_TRUE(RUNTIME_CLASS(CMiniDockFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(CMiniFrameWnd)));
    EXPECT_TRUE(RUNTIME_CLASS(CMDIChildWnd)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_TRUE(RUNTIME_CLASS(CDockBar)->IsDerivedFrom(RUNTIME_CLASS(CControlBar)));
}

} // namespace

namespace {

class CCountedTemplate : public CMultiDocTemplate {
public:
    // Counts destructions over the whole process and is not reset, so another test that destroys
    // such templates would change the total expected below.
    static int nDeleted;
    ~CCountedTemplate() override { nDeleted++; }
};
int CCountedTemplate::nDeleted = 0;

TEST(DocTemplates, TheManagerWalksItsTemplatesAndDeletesThem)
{
    CDocManager* pManager = new CDocManager;
    CCountedTemplate* pFirst = new CCountedTemplate;
    CCountedTemplate* pSecond = new CCountedTemplate;
    pSecond->m_hAccelTable = ::CreateAcceleratorTableW(NULL, 0);
    pManager->AddDocTemplate(pFirst);
    pManager->AddDocTemplate(pSecond);
    std::vector<CDocTemplate*> walked;
    // GetNextDocTemplate advances pos itself and leaves it NULL after the last template, hence the
    // empty loop step.
    for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != NULL;)
        walked.push_back(pManager->GetNextDocTemplate(pos));
    EXPECT_EQ((std::vector<CDocTemplate*>{pFirst, pSecond}), walked);
    // The manager owns the added templates, so pFirst and pSecond dangle from here on and must not
    // be deleted again.
    delete pManager;
    EXPECT_EQ(2, CCountedTemplate::nDeleted);
    EXPECT_EQ(nullptr, AfxGetApp() != NULL ? AfxGetApp()->m_pDocManager : NULL);
}

} // namespace
