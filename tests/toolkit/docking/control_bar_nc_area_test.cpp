// Test runs alone: clicks a caption button, which holds the mouse capture, and sets the thread's key state.
// The control bar's non-client area and caption buttons: which edges carry
// splitters, where the caption runs, the minimal sizes, the hit codes, the
// buttons' places (left to right and mirrored), their tips in the resource
// language, the pressed look, and a click on the close button.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "ExtBarNcAreaButton.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtResourceManager.h"

#include <cstdlib>
#include <memory>

using namespace dockingtest;

namespace {

// A pane whose caption-button answers a test can steer.
class CNcTestPane : public CDockingTestPane {
public:
    bool m_bClosingAllowed = true;
    // When set, the auto-hide button shows (frames have no auto-hide areas).
    bool m_bShowAutoHide = false;
    bool IsClosingAllowed() const override { return m_bClosingAllowed; }
    // The return value tells whether this override has decided and bVisible carries the decision.
    // Returning false leaves the button to its usual rule, so only the auto-hide button is ever
    // forced to show.
    bool OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton) override
    {
        if (!m_bShowAutoHide || !pButton->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide)))
            return false;
        bVisible = true;
        return true;
    }
    // Finds a button by runtime class, so tests do not depend on the order of the list. Hidden
    // buttons are found as well; NULL means the pane has no such button.
    CExtBarNcAreaButton* Button(CRuntimeClass* pClass)
    {
        for (INT i = 0; i < NcButtonsGetCount(); i++)
            if (NcButtonsGetAt(i)->IsKindOf(pClass))
                return NcButtonsGetAt(i);
        return NULL;
    }
    CRect WindowRect()
    {
        CRect rc;
        GetWindowRect(&rc);
        return rc;
    }
    // A window point (window coordinates) in screen coordinates.
    CPoint ScreenOf(CPoint ptWindow) { return ptWindow + WindowRect().TopLeft(); }
};

// All tests share one frame, created before the first and destroyed after the last. Each test must
// therefore leave the frame without panes, extra rings or changed language settings, which is the
// work of TearDown.
class NcArea : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pFrame = NewTopLevelFrame(); }
    static void TearDownTestSuite()
    {
        if (s_pFrame != NULL && ::IsWindow(s_pFrame->GetSafeHwnd()))
            s_pFrame->DestroyWindow();
        s_pFrame = NULL;
        PumpPending();
    }
    void SetUp() override { ASSERT_NE(nullptr, s_pFrame); }
    void TearDown() override
    {
        for (auto& p : m_panes) {
            // The cast gives NULL for a pane that is not docked. A docked pane has to leave the
            // dock bar's array before it is destroyed, or the array would keep a pointer to a
            // deleted object.
            CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, p->m_pDockBar);
            if (pDockBar != NULL)
                pDockBar->RemoveControlBar(p.get(), -1, 0, false);
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        }
        m_panes.clear();
        // Only after the panes are out can the rings made for them be empty. The layout that
        // follows then starts the next test from a bare frame.
        CExtDockBar::RemoveEmptyRings(s_pFrame);
        s_pFrame->LayoutNow();
        // The resource manager is global. Its settings are put back after each test, so that a
        // test that fails halfway cannot hand its language or direction to the next.
        g_ResourceManager->SetRightToLeftOverride(-1);
        g_ResourceManager->SetLanguage(1033);
        g_ResourceManager->AllowLanguageSelection(false);
    }
    CNcTestPane* NewPane(UINT nID, LPCTSTR lpszText = L"Tasks")
    {
        // The fixture owns the pane, and the plain pointer returned stays good until TearDown
        // clears the list. The vector holds unique_ptrs, so its growth does not move the panes
        // themselves.
        m_panes.emplace_back(new CNcTestPane);
        CNcTestPane* p = m_panes.back().get();
        EXPECT_TRUE(p->CreatePane(s_pFrame, nID, lpszText));
        return p;
    }
    // Docks the pane as a new row of the ring's dock bar of a side.
    CExtDockBar* Dock(CControlBar* pBar, UINT nSide, UINT nRing = 0)
    {
        CExtDockBar* pDockBar = nRing == 0 ? OuterDockBar(s_pFrame, nSide)
                                           : CExtDockBar::FindRingDockBar(s_pFrame, nRing, nSide, true);
        EXPECT_NE(nullptr, pDockBar);
        if (pDockBar != NULL)
            pDockBar->DockControlBar(pBar, NULL, true, false);
        // The rectangles that tests read, such as the caption and the splitters, follow from the
        // pane's place, so the layout has to run before Dock returns.
        s_pFrame->LayoutNow();
        return pDockBar;
    }
    // Moves a screen rectangle to the origin. The pane reports its caption and splitters in window
    // coordinates, so expected values are built from this size.
    static CRect Size(const CRect& rc) { return CRect(0, 0, rc.Width(), rc.Height()); }

    static CDockingTestFrame* s_pFrame;
    std::vector<std::unique_ptr<CNcTestPane>> m_panes;
};
CDockingTestFrame* NcArea::s_pFrame = NULL;

TEST_F(NcArea, ARingZeroTopPaneHasFarAndRowResizersAndItsCaptionAlongTheTop)
{
    CNcTestPane* p = NewPane(0x1401);
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    bool bLeft = false, bTop = false, bRight = false, bBottom = false;
    p->QuerySeparators(bLeft, bTop, bRight, bBottom);
    EXPECT_TRUE(bLeft && bTop && bRight && bBottom);
    const CRect rcWnd = Size(p->WindowRect());
    // With S and H of 4, CH of 23 and a window of 400 by 150, the caption is (0, 0, 396, 23) and
    // the client area 396 by 122, since 150 - 4 - 23 - 1 is 122.
    const int S = p->GetSeparatorWidth(), H = p->GetSeparatorHeight(), CH = p->GetCaptionHeight();
    EXPECT_EQ(CRect(rcWnd.right - S, 0, rcWnd.right, rcWnd.bottom), CRect(p->GetFarBarResizerRect()));
    EXPECT_EQ(CRect(0, rcWnd.bottom - H, rcWnd.right, rcWnd.bottom), CRect(p->GetRowResizerRect()));
    EXPECT_TRUE(CRect(p->GetNearBarResizerRect()).IsRectEmpty());
    EXPECT_EQ(CRect(0, 0, rcWnd.right - S, CH), CRect(p->GetCaptionRect()));
    // The client area lies below the caption, inside the splitters.
    CRect rcClient;
    p->GetClientRect(&rcClient);
    EXPECT_EQ(CSize(rcWnd.Width() - S, rcWnd.Height() - H - CH - 1), rcClient.Size());
    // The row splitter resizes the row; the far one is idle for the last
    // resizable bar of the row; the caption is client area.
    EXPECT_EQ(HTBOTTOM, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p->ScreenOf(CPoint(5, rcWnd.bottom - 1)).x,
                                                                  p->ScreenOf(CPoint(5, rcWnd.bottom - 1)).y)));
    // WM_NCHITTEST takes screen coordinates, hence ScreenOf. A rectangle's right and bottom edges
    // lie outside it, so the last pixel is at right - 1.
    const CPoint ptFar = p->ScreenOf(CPoint(rcWnd.right - 1, rcWnd.Height() / 2));
    EXPECT_EQ(HTNOWHERE, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptFar.x, ptFar.y)));
    const CPoint ptCaption = p->ScreenOf(CPoint(10, CH / 2));
    // HTCLIENT instead of HTCAPTION keeps Windows from starting its own move loop when the caption
    // is pressed.
    EXPECT_EQ(HTCLIENT, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)));
    EXPECT_EQ(p->GetSeparatorWidth(), p->m_nMinHW);
    EXPECT_EQ(p->GetSeparatorHeight() + CH, p->m_nMinVH);
    // The width never falls below 10: a separator of 4 alone would give only 4. The height needs
    // no such floor in this check, because the caption is part of it.
    EXPECT_EQ(std::max(10, (int)S), p->GetMinWidth());
    EXPECT_EQ(H + CH, p->GetMinHeight());
}

TEST_F(NcArea, ALonePaneOfAnInnerRingHasNoFarResizerButKeepsItsRowResizer)
{
    CNcTestPane* p = NewPane(0x1402);
    Dock(p, AFX_IDW_DOCKBAR_TOP, 1);
    // Each flag starts at the opposite of the expected answer, so a flag that QuerySeparators
    // leaves unset fails the check.
    bool bLeft = true, bTop = true, bRight = true, bBottom = false;
    p->QuerySeparators(bLeft, bTop, bRight, bBottom);
    EXPECT_FALSE(bLeft);
    EXPECT_FALSE(bTop);
    EXPECT_FALSE(bRight);
    EXPECT_TRUE(bBottom);
    const CRect rcWnd = Size(p->WindowRect());
    EXPECT_TRUE(CRect(p->GetFarBarResizerRect()).IsRectEmpty());
    EXPECT_EQ(CRect(0, rcWnd.bottom - p->GetSeparatorHeight(), rcWnd.right, rcWnd.bottom),
              CRect(p->GetRowResizerRect()));
    // With no far splitter the caption runs over the full width; in ring 0 it stopped S pixels
    // short.
    EXPECT_EQ(CRect(0, 0, rcWnd.right, p->GetCaptionHeight()), CRect(p->GetCaptionRect()));
}

TEST_F(NcArea, ALonePaneOfAnInnerRingOnEachSideKeepsOnlyItsRowResizer)
{
    // The remaining splitter is on the edge facing the middle of the frame: the bottom edge for a
    // top pane, the right edge for a left pane, and the reverse for the other two sides.
    struct Case {
        UINT nSide;
        bool bLeft, bTop, bRight, bBottom;
    } cases[] = {
        {AFX_IDW_DOCKBAR_TOP, false, false, false, true},
        {AFX_IDW_DOCKBAR_BOTTOM, false, true, false, false},
        {AFX_IDW_DOCKBAR_LEFT, false, false, true, false},
        {AFX_IDW_DOCKBAR_RIGHT, true, false, false, false},
    };
    UINT nID = 0x1420;
    for (const Case& c : cases) {
        CNcTestPane* p = NewPane(nID++);
        Dock(p, c.nSide, 1);
        bool bLeft = false, bTop = false, bRight = false, bBottom = false;
        p->QuerySeparators(bLeft, bTop, bRight, bBottom);
        EXPECT_EQ(c.bLeft, bLeft) << c.nSide;
        EXPECT_EQ(c.bTop, bTop) << c.nSide;
        EXPECT_EQ(c.bRight, bRight) << c.nSide;
        EXPECT_EQ(c.bBottom, bBottom) << c.nSide;
        const CRect rcWnd = Size(p->WindowRect());
        const int S = p->GetSeparatorWidth(), H = p->GetSeparatorHeight();
        CRect rcRow;
        // Top and bottom panes have a strip H high across the width, left and right panes one S
        // wide over the full height.
        switch (c.nSide) {
        case AFX_IDW_DOCKBAR_TOP: rcRow.SetRect(0, rcWnd.bottom - H, rcWnd.right, rcWnd.bottom); break;
        case AFX_IDW_DOCKBAR_BOTTOM: rcRow.SetRect(0, 0, rcWnd.right, H); break;
        case AFX_IDW_DOCKBAR_LEFT: rcRow.SetRect(rcWnd.right - S, 0, rcWnd.right, rcWnd.bottom); break;
        default: rcRow.SetRect(0, 0, S, rcWnd.bottom); break;
        }
        EXPECT_EQ(rcRow, CRect(p->GetRowResizerRect())) << c.nSide;
        EXPECT_TRUE(CRect(p->GetFarBarResizerRect()).IsRectEmpty()) << c.nSide;
        EXPECT_TRUE(CRect(p->GetNearBarResizerRect()).IsRectEmpty()) << c.nSide;
        // The row splitter answers the side's resizing code.
        const CPoint ptRow = p->ScreenOf(rcRow.CenterPoint());
        const bool bHorz = c.nSide == AFX_IDW_DOCKBAR_TOP || c.nSide == AFX_IDW_DOCKBAR_BOTTOM;
        // The code depends on the direction only. A bottom pane answers HTBOTTOM though its
        // splitter is at its top edge, and a right pane answers HTRIGHT though its splitter is at
        // its left.
        EXPECT_EQ(bHorz ? HTBOTTOM : HTRIGHT, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptRow.x, ptRow.y)))
            << c.nSide;
        // The pane is undocked and its ring removed inside the loop, so the next side starts with
        // a lone pane again. The object stays in m_panes, and TearDown then finds neither a dock
        // bar nor a window for it.
        CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, p->m_pDockBar);
        if (pDockBar != NULL)
            pDockBar->RemoveControlBar(p, -1, 0, false);
        p->DestroyWindow();
        CExtDockBar::RemoveEmptyRings(s_pFrame);
        s_pFrame->LayoutNow();
    }
}

TEST_F(NcArea, APaneAfterAToolbarWithAResizableBarEarlierInTheRowGetsANearResizer)
{
    CNcTestPane* pFirst = NewPane(0x1403, L"First");
    CNcTestPane* pSecond = NewPane(0x1404, L"Second");
    std::unique_ptr<CDockingTestToolBar> toolbar(new CDockingTestToolBar);
    ASSERT_TRUE(toolbar->CreateToolBar(s_pFrame, 0x1405, 3));
    CExtDockBar* pTop = Dock(pFirst, AFX_IDW_DOCKBAR_TOP);
    Dock(toolbar.get(), AFX_IDW_DOCKBAR_TOP);
    Dock(pSecond, AFX_IDW_DOCKBAR_TOP);
    // One row: first pane, toolbar, second pane (set after the layout pass,
    // which may wrap the row; the splitters follow the array).
    pTop->m_arrBars.RemoveAll();
    for (void* p : {(void*)NULL, (void*)pFirst, (void*)toolbar.get(), (void*)pSecond, (void*)NULL})
        pTop->m_arrBars.Add(p);
    // Nothing moves or changes size. SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, through
    // which the pane takes up its splitters from the array just filled.
    pSecond->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const CRect rcWnd = Size(pSecond->WindowRect());
    const int S = pSecond->GetSeparatorWidth();
    // The near splitter is S wide at the left edge and stops above the row splitter, which keeps
    // the whole width.
    EXPECT_EQ(CRect(0, 0, S, rcWnd.bottom - pSecond->GetSeparatorHeight()), CRect(pSecond->GetNearBarResizerRect()));
    EXPECT_EQ(S, CRect(pSecond->GetCaptionRect()).left);
    // Near and far splitter both count now. With S of 4 that is 8, so the floor of 10 still
    // decides; from S of 6 on the sum would.
    EXPECT_EQ(std::max(10, 2 * S), pSecond->GetMinWidth());
    // The first pane follows nothing: no near resizer.
    pFirst->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(CRect(pFirst->GetNearBarResizerRect()).IsRectEmpty());
    // The toolbar belongs to this test and not to m_panes, so TearDown does not undock it. It has
    // to leave the array before its unique_ptr frees it.
    pTop->RemoveControlBar(toolbar.get(), -1, 0, false);
    toolbar->DestroyWindow();
}

TEST_F(NcArea, WithoutCaptionAtTopATopPaneHasItsCaptionAlongTheLeftSide)
{
    CNcTestPane* p = NewPane(0x1406);
    // Cleared before docking, so that the layout run by Dock already places the caption at the
    // side.
    p->m_nOptions &= ~CExtControlBar::optionCaptionAtTop;
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    bool bAtTop = true, bText = false;
    EXPECT_TRUE(p->HasCaption(&bAtTop, &bText));
    EXPECT_FALSE(bAtTop);
    EXPECT_TRUE(bText);
    const CRect rcWnd = Size(p->WindowRect());
    const int S = p->GetSeparatorWidth(), H = p->GetSeparatorHeight(), CW = p->GetCaptionWidth();
    // The side caption is CW wide and ends above the row splitter. It therefore adds to the
    // minimal width, S + CW, and no longer to the minimal height, which is H alone.
    EXPECT_EQ(CRect(0, 0, CW, rcWnd.bottom - H), CRect(p->GetCaptionRect()));
    EXPECT_EQ(S + CW, p->GetMinWidth());
    EXPECT_EQ(H, p->GetMinHeight());
    // A left pane always has its caption along the top.
    CNcTestPane* pLeft = NewPane(0x1407);
    pLeft->m_nOptions &= ~CExtControlBar::optionCaptionAtTop;
    Dock(pLeft, AFX_IDW_DOCKBAR_LEFT);
    // The second out-pointer is left out here; HasCaption can be asked for the position only.
    EXPECT_TRUE(pLeft->HasCaption(&bAtTop));
    EXPECT_TRUE(bAtTop);
}

TEST_F(NcArea, CaptionButtonsAreSquaresRunningLeftFromTheCaptionsEndThreePixelsApart)
{
    CNcTestPane* p = NewPane(0x1408);
    // Set before docking, because the layout places only the buttons that are visible at that
    // moment.
    p->m_bShowAutoHide = true;
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    CExtBarNcAreaButton* pClose = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    CExtBarNcAreaButton* pAutoHide = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide));
    CExtBarNcAreaButton* pMenu = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonMenu));
    ASSERT_TRUE(pClose != NULL && pAutoHide != NULL && pMenu != NULL);
    // The count includes hidden buttons: the options button is in the list although it does not
    // show on this pane.
    EXPECT_EQ(3, p->NcButtonsGetCount());
    EXPECT_EQ(pClose, p->NcButtonsGetAt(0));
    const CRect K(p->GetCaptionRect());
    // Four pixels stay free above a button and three below. A caption 23 high gives a side of 16,
    // so the close button covers y from 4 to 20 and starts 19 pixels left of the caption's end.
    const int nSide = K.Height() - 7;
    EXPECT_EQ(CRect(K.right - 3 - nSide, 4, K.right - 3, K.bottom - 3), pClose->GetRect());
    EXPECT_EQ(pClose->GetRect().Width(), pClose->GetRect().Height());
    EXPECT_EQ(pClose->GetRect().left - 3, pAutoHide->GetRect().right);
    EXPECT_EQ(pClose->GetRect().top, pAutoHide->GetRect().top);
    EXPECT_TRUE(pClose->OnQueryVisibility());
    EXPECT_TRUE(pAutoHide->OnQueryVisibility());
    // The options button belongs to floating toolbars only.
    EXPECT_FALSE(pMenu->OnQueryVisibility());
    // The caption text ends a pixel before the leftmost button.
    CRect rcText(K);
    // The rectangle is cut in place: on the right here, on the left when the language runs right
    // to left.
    p->ExcludeCaptionButtons(rcText);
    EXPECT_EQ(pAutoHide->GetRect().left - 1, rcText.right);
    WriteDockingPicture(L"caption-ltr.png", p);
    // Without closing the auto-hide button takes the rightmost place.
    p->m_bClosingAllowed = false;
    // Changing the pane's answer moves nothing by itself. The explicit layout lets the auto-hide
    // button take the place that the close button gives up.
    p->LayoutCaptionButtons();
    EXPECT_FALSE(pClose->OnQueryVisibility());
    EXPECT_EQ(CRect(K.right - 3 - nSide, 4, K.right - 3, K.bottom - 3), pAutoHide->GetRect());
    // Without auto-hide areas the auto-hide button does not show at all.
    p->m_bShowAutoHide = false;
    p->m_bClosingAllowed = true;
    // No layout is needed for this check, as visibility is asked afresh from the pane.
    EXPECT_FALSE(pAutoHide->OnQueryVisibility());
}

TEST_F(NcArea, ARightToLeftLanguageMirrorsTheButtonsToTheCaptionsLeftEnd)
{
    // Set before the pane is docked, so that its first layout is already mirrored. TearDown takes
    // the override back.
    g_ResourceManager->SetRightToLeftOverride(1);
    CNcTestPane* p = NewPane(0x1409);
    p->m_bShowAutoHide = true;
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    p->LayoutCaptionButtons();
    CExtBarNcAreaButton* pClose = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    CExtBarNcAreaButton* pAutoHide = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide));
    const CRect K(p->GetCaptionRect());
    const int nSide = K.Height() - 7;
    // The same distances as left to right, measured from the caption's left end: with a caption 23
    // high the close button runs from K.left + 3 to K.left + 19.
    EXPECT_EQ(CRect(K.left + 3, 4, K.left + 3 + nSide, K.bottom - 3), pClose->GetRect());
    EXPECT_EQ(pClose->GetRect().right + 3, pAutoHide->GetRect().left);
    CRect rcText(K);
    p->ExcludeCaptionButtons(rcText);
    EXPECT_EQ(pAutoHide->GetRect().right + 1, rcText.left);
    p->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    WriteDockingPicture(L"caption-rtl.png", p);
}

TEST_F(NcArea, ButtonsAnswerTheirHitCodeAndTheCaptionThePlainClientCode)
{
    CNcTestPane* p = NewPane(0x140A);
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    CExtBarNcAreaButton* pClose = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    const CPoint ptClose = p->ScreenOf(pClose->GetRect().CenterPoint());
    // The hit test also changes state: a point on a button sets the hot flag, and the later point
    // on the bare caption clears it again.
    EXPECT_EQ(8, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)));
    EXPECT_NE(0, p->m_nCaptionState & CExtControlBar::captionButtonHot);
    CExtBarNcAreaButton* pHit = NULL;
    EXPECT_EQ(8u, CExtControlBar::NcButtonsHitTest(p, ptClose, &pHit));
    EXPECT_EQ(pClose, pHit);
    const CPoint ptCaption = p->ScreenOf(CPoint(10, p->GetCaptionHeight() / 2));
    EXPECT_EQ(HTCLIENT, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)));
    EXPECT_EQ(0, p->m_nCaptionState & CExtControlBar::captionButtonHot);
    EXPECT_EQ(HTCLIENT, CExtControlBar::NcButtonsHitTest(p, ptCaption, &pHit));
    // pHit still held the close button from the call before, so NULL shows that a miss resets the
    // out-pointer.
    EXPECT_EQ(nullptr, pHit);
}

// Sets the thread's view of the mouse buttons.
void SetButtons(bool bLeft, bool bRight)
{
    // The present state is read first so that keys other than the mouse buttons keep theirs. The
    // high bit, 0x80, marks a key as down. SetKeyboardState changes only the calling thread's
    // table, not the real buttons.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_LBUTTON] = bLeft ? 0x80 : 0;
    keys[VK_RBUTTON] = bRight ? 0x80 : 0;
    keys[VK_MBUTTON] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(NcArea, APressWithTheRightButtonAlsoHeldShowsNoPressedLook)
{
    CNcTestPane* p = NewPane(0x140B);
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    CExtBarNcAreaButton* pClose = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    // The button itself takes window coordinates, so the point is not passed through ScreenOf as
    // it is for messages sent to the pane.
    const CPoint ptInside = pClose->GetRect().CenterPoint();
    SetButtons(true, true);
    EXPECT_EQ(8u, pClose->OnNcAreaHitTest(ptInside));
    EXPECT_TRUE(pClose->IsHover());
    EXPECT_FALSE(pClose->IsPressed());
    SetButtons(true, false);
    pClose->OnNcAreaHitTest(ptInside);
    EXPECT_TRUE(pClose->IsPressed());
    // Shows that the pressed look ends on release while the hover stays, and also leaves the
    // thread's buttons up for the tests that follow.
    SetButtons(false, false);
    pClose->OnNcAreaHitTest(ptInside);
    EXPECT_TRUE(pClose->IsHover());
    EXPECT_FALSE(pClose->IsPressed());
    EXPECT_EQ(UINT(HTCLIENT), pClose->OnNcAreaHitTest(CPoint(-5, -5)));
    EXPECT_FALSE(pClose->IsHover());
}

TEST_F(NcArea, ButtonTipsFollowTheResourceLanguage)
{
    CNcTestPane* p = NewPane(0x140C);
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    struct Case {
        WORD nLang;
        CRuntimeClass* pClass;
        const wchar_t* pszText;
    } cases[] = {
        {1033, RUNTIME_CLASS(CExtBarNcAreaButtonClose), L"Hide"},
        {1033, RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide), L"Auto Hide"},
        {1033, RUNTIME_CLASS(CExtBarNcAreaButtonMenu), L"Options"},
        {1031, RUNTIME_CLASS(CExtBarNcAreaButtonClose), L"Ausblenden"},
        {1031, RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide), L"Automatisch ausblenden"},
        {1036, RUNTIME_CLASS(CExtBarNcAreaButtonClose), L"Cacher"},
        {1040, RUNTIME_CLASS(CExtBarNcAreaButtonMenu), L"Opzioni"},
        {1046, RUNTIME_CLASS(CExtBarNcAreaButtonMenu), L"Op\u00e7\u00f5es"},
        {3082, RUNTIME_CLASS(CExtBarNcAreaButtonAutoHide), L"Ocultar autom\u00e1ticamente"},
    };
    // Selection has to be allowed before SetLanguage is called for the languages of the table;
    // TearDown turns it off again.
    g_ResourceManager->AllowLanguageSelection(true);
    for (const Case& c : cases) {
        g_ResourceManager->SetLanguage(c.nLang);
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        CExtBarNcAreaButton* pButton = p->Button(c.pClass);
        ASSERT_NE(nullptr, pButton);
        // On success the answer is the pane's control ID, the number given to NewPane above.
        EXPECT_EQ(0x140C, pButton->OnToolHitTest(CPoint(0, 0), &ti));
        // Neither NULL nor the callback marker is a string that could be compared or freed. The
        // text is a heap copy that belongs to the caller, which is why it is freed after the
        // checks.
        ASSERT_TRUE(ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK);
        EXPECT_STREQ(c.pszText, ti.lpszText) << c.nLang;
        EXPECT_EQ(p->m_hWnd, ti.hwnd);
        ::free(ti.lpszText);
    }
    // Without a tool record only the answer comes back.
    EXPECT_EQ(-1, p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose))->OnToolHitTest(CPoint(0, 0), NULL));
}

TEST_F(NcArea, ClickingCloseHidesThePaneAndFreesItsRowSpace)
{
    CNcTestPane* p = NewPane(0x140D);
    CExtDockBar* pTop = Dock(p, AFX_IDW_DOCKBAR_TOP);
    // Makes sure that the row takes up space at first; without this, the height of 0 at the end
    // would prove nothing.
    ASSERT_GT(RectInFrame(pTop, s_pFrame).Height(), 0);
    CExtBarNcAreaButton* pClose = p->Button(RUNTIME_CLASS(CExtBarNcAreaButtonClose));
    const CPoint ptClose = p->ScreenOf(pClose->GetRect().CenterPoint());
    // The hit test comes first, as it does with a real mouse: it makes the button hot before the
    // press arrives.
    ASSERT_EQ(8, p->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClose.x, ptClose.y)));
    // A non-client press carries the hit code in wParam and screen coordinates in lParam. The pane
    // takes the capture, so the release reaches it wherever the mouse is.
    p->SendMessage(WM_NCLBUTTONDOWN, 8, MAKELPARAM(ptClose.x, ptClose.y));
    EXPECT_EQ(p->m_hWnd, ::GetCapture());
    CPoint ptClient(ptClose);
    // WM_LBUTTONUP carries client coordinates. The caption lies above the client area, so y is
    // negative here; MAKELPARAM keeps it as a signed 16-bit value.
    p->ScreenToClient(&ptClient);
    p->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    // The row gives up its height only when the frame is laid out again, so this has to come
    // before the check for 0.
    s_pFrame->LayoutNow();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(p->IsWindowVisible());
    EXPECT_EQ(0, RectInFrame(pTop, s_pFrame).Height());
}

// The caption's text band as the paint manager paints it for the pane, in
// window coordinates of a canvas of the pane's window size.
std::unique_ptr<mfctest::Canvas> ExpectedCaption(CNcTestPane* p, bool bActive)
{
    const CRect rcWnd = p->WindowRect();
    std::unique_ptr<mfctest::Canvas> canvas(new mfctest::Canvas(rcWnd.Width(), rcWnd.Height()));
    CRect rcCaption(p->GetCaptionRect()), rcText(rcCaption);
    // The text band is the caption less 2 pixels at each end, then cut back to clear the visible
    // buttons.
    rcText.DeflateRect(2, 0);
    p->ExcludeCaptionButtons(rcText);
    CString strText;
    p->GetCaptionText(0, strText);
    CExtPaintManager::GripperPaintData data(p, rcCaption, rcText, bActive, false, false, true, strText, false);
    CDC* pDC = CDC::FromHandle(canvas->Handle());
    // The paint manager draws straight onto the canvas without going through the pane's window. A
    // match therefore shows that the pane hands it the same rectangles, text and state.
    p->GetPaintManager()->PaintGripper(*pDC, data);
    return canvas;
}

// Pixels of the caption's text band that differ from the expected picture.
int CaptionMismatches(CNcTestPane* p, bool bActive)
{
    // Pending painting is finished first and the non-client area is then painted on request, so
    // the pixels read next show the current caption state.
    controlstest::UpdateNow(p->m_hWnd);
    p->SendMessage(WM_NCPAINT);
    controlstest::WindowPixels shown(p->m_hWnd, true);
    std::unique_ptr<mfctest::Canvas> expected = ExpectedCaption(p, bActive);
    CRect rcText(p->GetCaptionRect());
    // One pixel is left out at the top and the bottom, so only the inside of the band is compared
    // and not its edge rows.
    rcText.DeflateRect(2, 1);
    p->ExcludeCaptionButtons(rcText);
    int nMismatches = 0;
    for (int y = rcText.top; y < rcText.bottom; y++)
        for (int x = rcText.left; x < rcText.right; x++)
            nMismatches += shown.Pixel(x, y) != expected->Pixel(x, y);
    return nMismatches;
}

TEST_F(NcArea, TheCaptionShowsThePaintManagersActiveAndInactiveCaptionColours)
{
    CNcTestPane* p = NewPane(0x140E, L"Colours");
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    // The flag is set by hand, so the test checks the colours alone and does not depend on where
    // the focus is.
    p->m_nCaptionState &= ~CExtControlBar::captionActive;
    EXPECT_EQ(0, CaptionMismatches(p, false));
    // The active look once the focus is in the pane.
    p->m_nCaptionState |= CExtControlBar::captionActive;
    EXPECT_EQ(0, CaptionMismatches(p, true));
    // The two looks differ.
    const CRect rcCaption(p->GetCaptionRect());
    const CPoint ptBackground(rcCaption.CenterPoint().x, rcCaption.top + 2);
    EXPECT_NE(ExpectedCaption(p, true)->Pixel(ptBackground.x, ptBackground.y),
              ExpectedCaption(p, false)->Pixel(ptBackground.x, ptBackground.y));
    p->m_nCaptionState &= ~CExtControlBar::captionActive;
}

TEST_F(NcArea, FocusInThePanesEditMakesItsCaptionActiveAtTheNextIdleUpdate)
{
    CNcTestPane* p = NewPane(0x1411, L"Focus");
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    s_pFrame->SetActiveWindow();
    ::SetFocus(s_pFrame->m_hWnd);
    // The message is sent by hand because no idle loop runs in a test. The pane compares the focus
    // with its state here and not at the moment the focus moves.
    p->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(0, p->m_nCaptionState & CExtControlBar::captionActive);
    EXPECT_EQ(0, CaptionMismatches(p, false));
    p->m_wndEdit.SetFocus();
    p->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // Lets the repaint caused by the change of state happen before the pixels are compared.
    controlstest::PumpPending();
    EXPECT_NE(0, p->m_nCaptionState & CExtControlBar::captionActive);
    EXPECT_EQ(0, CaptionMismatches(p, true));
    ::SetFocus(s_pFrame->m_hWnd);
    p->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    controlstest::PumpPending();
    EXPECT_EQ(0, p->m_nCaptionState & CExtControlBar::captionActive);
    EXPECT_EQ(0, CaptionMismatches(p, false));
}

TEST_F(NcArea, PrintingAPaneDrawsItsCaptionAsOnTheScreen)
{
    CNcTestPane* p = NewPane(0x140F, L"Printed");
    Dock(p, AFX_IDW_DOCKBAR_TOP);
    controlstest::UpdateNow(p->m_hWnd);
    std::unique_ptr<mfctest::Canvas> printed = controlstest::PrintWindowCanvas(p->m_hWnd);
    // The test does not set the focus, so the expected look is taken from the pane's present state
    // and not fixed to one of the two.
    std::unique_ptr<mfctest::Canvas> expected = ExpectedCaption(p, p->IsBarWindowActive());
    CRect rcText(p->GetCaptionRect());
    rcText.DeflateRect(2, 1);
    p->ExcludeCaptionButtons(rcText);
    int nMismatches = 0;
    for (int y = rcText.top; y < rcText.bottom; y++)
        for (int x = rcText.left; x < rcText.right; x++)
            nMismatches += printed->Pixel(x, y) != expected->Pixel(x, y);
    EXPECT_EQ(0, nMismatches);
}

// A frame procedure that answers every focus query with "keep the focus".
WNDPROC s_pfnOldFrameProc = NULL;
// The query message is held in a variable and cannot be a case label, hence the plain comparison.
// wParam points to the query record and is checked for 0 before use. Everything is still passed on
// to the frame's former procedure.
LRESULT CALLBACK RefusingFrameProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == CExtControlBar::g_nMsgQueryFocusChangingEnabled && wParam != 0)
        reinterpret_cast<CExtControlBar::QUERY_FOCUS_CHANGING_DATA*>(wParam)->m_bCanChangeFocus = false;
    return ::CallWindowProcW(s_pfnOldFrameProc, hWnd, nMsg, wParam, lParam);
}

TEST_F(NcArea, FocusGivenToAPaneGoesOnToItsFirstChild)
{
    CNcTestPane* p = NewPane(0x1410);
    Dock(p, AFX_IDW_DOCKBAR_LEFT);
    s_pFrame->SetActiveWindow();
    p->SetFocus();
    EXPECT_EQ(p->m_wndEdit.m_hWnd, ::GetFocus());
    // A frame that refuses focus changes keeps the focus on the pane.
    s_pfnOldFrameProc = (WNDPROC)::SetWindowLongPtrW(s_pFrame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)&RefusingFrameProc);
    ::SetFocus(s_pFrame->m_hWnd);
    // The focus was moved to the frame just before, so the pane really gains it here and asks
    // again. The shared frame gets its former procedure back afterwards, or later tests would be
    // refused as well.
    p->SetFocus();
    EXPECT_EQ(p->m_hWnd, ::GetFocus());
    ::SetWindowLongPtrW(s_pFrame->m_hWnd, GWLP_WNDPROC, (LONG_PTR)s_pfnOldFrameProc);
}

TEST_F(NcArea, DockedPanesWithCaptionButtonsLeaveNoHandlesBehind)
{
    // Captured by reference and raised in each round, so that no two panes use the same control
    // ID.
    UINT nID = 0x1500;
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&]() {
            // The pane belongs to the round and not to m_panes, so its window and object are gone
            // before the round ends.
            std::unique_ptr<CNcTestPane> pane(new CNcTestPane);
            ASSERT_TRUE(pane->CreatePane(s_pFrame, nID++, L"Round"));
            CExtDockBar* pTop = OuterDockBar(s_pFrame, AFX_IDW_DOCKBAR_TOP);
            pTop->DockControlBar(pane.get(), NULL, true, false);
            s_pFrame->RecalcLayout();
            pane->SendMessage(WM_NCPAINT);
            // Undocked before it is destroyed, in the order TearDown uses, so the dock bar keeps
            // no pointer to the pane when the layout runs again.
            pTop->RemoveControlBar(pane.get(), -1, 0, false);
            pane->DestroyWindow();
            s_pFrame->RecalcLayout();
            PumpPending();
        },
        1, 100);
}

} // namespace
