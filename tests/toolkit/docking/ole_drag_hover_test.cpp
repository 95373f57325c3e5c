// Test runs alone: real OLE drags press the mouse button, move the pointer and use the shared drag-and-drop state.
// Files dragged with OLE over the tabs that stand for panes open those
// panes without taking the drop: over an auto-hide area's tab the pane
// slides out at once; over a tabbed container's tab the page is selected
// after the page's drag-hover delay (500 ms unless the page says
// otherwise; none when it says so); the drag ends with no effect. While
// the frame is customized, or a command is dragged, neither strip opens
// anything.
#include <gtest/gtest.h>

#include "AutoHideTestSupport.h"
#include "ExtCustomize.h"
#include "TabbedContainerRequest.h"

#include <afxole.h>
#include <shlobj.h>

#include <atomic>
#include <thread>

using namespace dockingtest;
using controlstest::SendMouseAt;

namespace {

const UINT kHoverTasksId = 0xE800 + 0x5D;
const UINT kHoverLogId = 0xE800 + 0x5E;
const UINT kHoverIdA = 0xE800 + 0x60;
const UINT kHoverIdB = 0xE800 + 0x61;

// A pane whose drag-hover delay the test sets.
class CHoverDelayPane : public CDockingTestPane {
public:
    INT m_nHoverDelay = CExtControlBar::g_nDragOverTabSelectDelay;
    INT GetDragOverTabSelectDelay() const override { return m_nHoverDelay; }
};

// A customize site that is in customize mode or drags a command, as the
// test says.
class CBusySite : public CExtCustomizeSite {
public:
    bool m_bCustomizing = false;
    CExtCustomizeCmdTreeNode* m_pDragged = NULL;
    bool IsCustomizeMode() const override { return m_bCustomizing; }
    CExtCustomizeCmdTreeNode* GetDraggedCommand() override { return m_pDragged; }
};

// One file, as the shell offers it.
HGLOBAL MakeDropFiles(const wchar_t* pszPath)
{
    const size_t cbPath = (wcslen(pszPath) + 2) * sizeof(wchar_t);
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + cbPath);
    DROPFILES* pDrop = (DROPFILES*)::GlobalLock(hGlobal);
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    wcscpy((wchar_t*)(pDrop + 1), pszPath);
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

class OleDragHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        SendMouseAt(0, CPoint(1100, 700));
        pFrame = NewTabbedRequestFrame(CRect(100, 80, 740, 560));
        ASSERT_NE(nullptr, pFrame);
        ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
        ASSERT_TRUE(tasks.CreatePane(pFrame, kHoverTasksId, L"Tasks"));
        ASSERT_TRUE(log.CreatePane(pFrame, kHoverLogId, L"Log"));
        ASSERT_TRUE(a.CreatePane(pFrame, kHoverIdA, L"Alpha"));
        ASSERT_TRUE(b.CreatePane(pFrame, kHoverIdB, L"Beta"));
        pFrame->DockControlBar(&tasks, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&log, AFX_IDW_DOCKBAR_LEFT);
        pFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_RIGHT);
        pFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_BOTTOM);
        pFrame->LayoutNow();
        ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
        ASSERT_TRUE(log.SetAutoHideMode(true, false, true, true));
        ASSERT_TRUE(a.DockAsTab(&b, -1, NULL, true));
        pFrame->LayoutNow();
        pTabs = pFrame->m_pLastAnswer;
        ASSERT_NE(nullptr, pTabs);
        ASSERT_EQ((CExtControlBar*)pTabs, a.GetTabbedContainer());
        ASSERT_EQ(0, pTabs->GetTabWndIfAny()->GetCurSel());
        pArea = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT);
        ASSERT_NE(nullptr, pArea);
        ASSERT_EQ(2, pArea->GetItemCount());
        ASSERT_TRUE(source.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                                    L"Files", WS_POPUP | WS_VISIBLE, CRect(1000, 600, 1200, 760), NULL, 0));
        PumpFor(50);
    }
    void TearDown() override
    {
        SendMouseAt(MOUSEEVENTF_LEFTUP, CPoint(1100, 700));
        PumpFor(20);
        if (source.GetSafeHwnd() != NULL)
            source.DestroyWindow();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd())) {
            g_mapExtCustomizeSites.RemoveKey(pFrame->m_hWnd);
            pFrame->DestroyWindow();
        }
        PumpPending();
    }
    // The screen rectangle of a page's tab in the container's strip.
    CRect PageTabRect(CExtControlBar* pPage)
    {
        CExtDynTabWnd* pStrip = pTabs->GetTabWndIfAny();
        pStrip->InvalidateLayout(true);
        CRect rc = pStrip->GetItemClientRect(pStrip->FindBarItem(pPage));
        pStrip->ClientToScreen(&rc);
        return rc;
    }
    CPoint PageTabCentre(CExtControlBar* pPage) { return PageTabRect(pPage).CenterPoint(); }
    // Drags a file from the source window to the point, rests there for
    // the time given and lets go; the ticks of the pointer's first step
    // into the rectangle around the point (the point itself when none is
    // given) and of the release.
    DROPEFFECT DragFileTo(CPoint ptTo, DWORD dwRest, DWORD& dwArrived, DWORD& dwReleased,
                          const CRect& rcTarget = CRect(0, 0, 0, 0))
    {
        COleDataSource data;
        data.CacheGlobalData(CF_HDROP, MakeDropFiles(L"C:\\windows\\win.ini"));
        CRect rcSource;
        source.GetWindowRect(&rcSource);
        const CPoint ptFrom = rcSource.CenterPoint();
        SendMouseAt(0, ptFrom);
        PumpFor(30);
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptFrom);
        PumpPending();
        source.SetCapture();
        std::atomic<DWORD> dwArrivedAt(0), dwReleasedAt(0);
        std::thread hand([&] {
            ::Sleep(200);
            for (int i = 1; i <= 10; i++) {
                const CPoint pt(ptFrom.x + (ptTo.x - ptFrom.x) * i / 10, ptFrom.y + (ptTo.y - ptFrom.y) * i / 10);
                if (dwArrivedAt.load() == 0 && (i == 10 || rcTarget.PtInRect(pt)))
                    dwArrivedAt = ::GetTickCount();
                SendMouseAt(0, pt);
                ::Sleep(40);
            }
            // Small moves keep the drag reporting the point.
            for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwRest;) {
                ::Sleep(60);
                SendMouseAt(0, CPoint(ptTo.x + 1, ptTo.y));
                ::Sleep(60);
                SendMouseAt(0, ptTo);
            }
            dwReleasedAt = ::GetTickCount();
            SendMouseAt(MOUSEEVENTF_LEFTUP, ptTo);
        });
        const DROPEFFECT effect = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
        hand.join();
        if (::GetCapture() == source.m_hWnd)
            ::ReleaseCapture();
        dwArrived = dwArrivedAt.load();
        dwReleased = dwReleasedAt.load();
        return effect;
    }

    CTabbedRequestFrame* pFrame = NULL;
    CDockingTestPane tasks, log;
    CHoverDelayPane a, b;
    CRecordingTabs* pTabs = NULL;
    CExtDynAutoHideArea* pArea = NULL;
    CWnd source;
};

TEST_F(OleDragHover, FilesOverAnAutoHideTabSlideItsPaneOutWithoutADrop)
{
    CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
    ASSERT_FALSE(pSlider->IsShown());
    DWORD dwArrived = 0, dwReleased = 0;
    const DROPEFFECT effect = DragFileTo(TabCentre(pArea, &log), 400, dwArrived, dwReleased);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, effect);
    // Slid out during the drag (no hover selection can run while the drag
    // holds the pointer).
    EXPECT_TRUE(pSlider->IsShown());
    EXPECT_EQ(&log, pSlider->GetBar());
    EXPECT_EQ(pArea->FindItemByData((LPARAM)&log), pArea->GetCurSel());
    EXPECT_EQ(pSlider->m_hWnd, ::GetParent(log.m_wndEdit.m_hWnd));
    EXPECT_TRUE(log.IsAutoHideMode());
    EXPECT_EQ(2, pArea->GetItemCount());
}

TEST_F(OleDragHover, FilesOverAContainersTabSelectItsPageAfterThePagesDelay)
{
    struct Case {
        INT nDelay;
        bool bSelected;
    } cases[] = {{500, true}, {0, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDelay);
        pTabs->SelectVisibleTab(0, true, true);
        ASSERT_EQ(0, pTabs->GetTabWndIfAny()->GetCurSel());
        pTabs->m_changes.clear();
        b.m_nHoverDelay = c.nDelay;
        DWORD dwArrived = 0, dwReleased = 0;
        const CRect rcTab = PageTabRect(&b);
        const DROPEFFECT effect = DragFileTo(rcTab.CenterPoint(), 1500, dwArrived, dwReleased, rcTab);
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, effect);
        const DWORD dwSelected = pTabs->FirstChangeTo(1);
        if (!c.bSelected) {
            EXPECT_EQ(0u, dwSelected);
            EXPECT_EQ(0, pTabs->GetTabWndIfAny()->GetCurSel());
            continue;
        }
        ASSERT_NE(0u, dwSelected);
        EXPECT_LE(dwSelected, dwReleased + 20);
        // Counted from the pointer's first step onto the tab.
        const int nAfterArrival = (int)(dwSelected - dwArrived);
        if (c.nDelay > 0) {
            EXPECT_GE(nAfterArrival, c.nDelay - 30);
        } else {
            EXPECT_LT(nAfterArrival, 450);
        }
        EXPECT_EQ(1, pTabs->GetTabWndIfAny()->GetCurSel());
        // Nothing was dropped: both pages stay where they were.
        EXPECT_EQ((CExtControlBar*)pTabs, a.GetTabbedContainer());
        EXPECT_EQ((CExtControlBar*)pTabs, b.GetTabbedContainer());
        EXPECT_EQ(2, pTabs->GetTabWndIfAny()->GetItemCount());
    }
}

TEST_F(OleDragHover, WhileTheFrameIsCustomizedNeitherStripOpensAPane)
{
    CExtCustomizeCmdTreeNode node(0x8501, 0x8501);
    CBusySite site;
    g_mapExtCustomizeSites.SetAt(pFrame->m_hWnd, &site);
    b.m_nHoverDelay = 0;
    CExtDynAutoHideSlider* pSlider = pArea->GetSlider();
    struct Case {
        bool bCustomizing;
        bool bCommandDragged;
        bool bOverArea;
    } cases[] = {{true, false, true}, {false, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bCustomizing << c.bCommandDragged << c.bOverArea);
        site.m_bCustomizing = c.bCustomizing;
        site.m_pDragged = c.bCommandDragged ? &node : NULL;
        pTabs->m_changes.clear();
        DWORD dwArrived = 0, dwReleased = 0;
        const CPoint ptTo = c.bOverArea ? TabCentre(pArea, &log) : PageTabCentre(&b);
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, DragFileTo(ptTo, 400, dwArrived, dwReleased));
        EXPECT_FALSE(pSlider->IsShown());
        EXPECT_EQ(-1, pArea->GetCurSel());
        EXPECT_EQ(0u, pTabs->FirstChangeTo(1));
        EXPECT_EQ(0, pTabs->GetTabWndIfAny()->GetCurSel());
    }
    g_mapExtCustomizeSites.RemoveKey(pFrame->m_hWnd);
}

} // namespace
