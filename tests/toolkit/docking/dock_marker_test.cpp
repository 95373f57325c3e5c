// Dock markers by code: the frame-edge set is made hidden around the frame's
// layout area; each marker maps to its drag kind by type and target; fades
// step the layered alpha 0/25/50/75/100 % and a marker fading out goes at
// the end; displays of 8 bits per pixel never fade; a hovered marker's
// highlight covers the band or half it points at (at least 30 pixels deep
// along an edge, the smaller half of an odd pane) or, for the centre, the
// pane in the outline of a page with one tab; one highlight at a time;
// ending a drag leaves no marker, highlight or owner window.
#include <gtest/gtest.h>

#include "ExtControlBarDraggingState.h"
#include "ExtDynDockHighlightWnd.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"
#include "TwoPaneDockFixture.h"
#include "paint/SwitchableTestSkin.h"

#include <string>
#include <vector>

using namespace dockingtest;

namespace {

// The switchable test skin at a marker style, with a dimmer resting alpha
// so that fades and hovering can be told apart.
class CMarkerTestSkin : public painttest::CSwitchableTestSkin {
public:
    explicit CMarkerTestSkin(int nStyle) { m_nTestDockMarkerStyle = nStyle; }
    // With 200 as the resting value the quarter steps of a fade come to exactly 50, 100, 150 and
    // 200, so no step rounds and none can be mistaken for the hot 255.
    BYTE GetDockMarkerAlpha(bool bHot) override { return bHot ? 255 : 200; }
};

// The thread's top-level windows of the marker and highlight classes.
int CountMarkerWindows()
{
    // The counter travels through the LPARAM of the enumeration, because a lambda that captures
    // could not be converted to the plain callback pointer.
    struct Count {
        int n = 0;
    } count;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // Zeroed first, so a failed class name query leaves an empty string that matches
            // neither class. A name of 64 characters or more is cut short and cannot match either.
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            // Hidden windows count as well, and so does the markers' shared owner: the frame-edge
            // test below expects 6 for four markers, one highlight and that owner.
            if (wcscmp(szClass, L"DaraVUD-DynDockMarker") == 0 || wcscmp(szClass, L"DaraVUD-DynDockHighlightWnd") == 0)
                reinterpret_cast<Count*>(lParam)->n++;
            return TRUE;
        },
        (LPARAM)&count);
    return count.n;
}

// Gives 0 when the query fails, as it does for a window that was never given layered attributes,
// so 0 alone does not prove a fully transparent window.
BYTE LayeredAlpha(HWND hWnd)
{
    BYTE nAlpha = 0;
    COLORREF clrKey = 0;
    DWORD dwFlags = 0;
    ::GetLayeredWindowAttributes(hWnd, &clrKey, &nAlpha, &dwFlags);
    return nAlpha;
}

// Reads the window's own style bit rather than asking ::IsWindowVisible, so the answer does not
// depend on whether a parent is visible.
bool IsShown(CWnd* pWnd) { return (pWnd->GetStyle() & WS_VISIBLE) != 0; }

// Drives the markers by direct calls on the fixture's docked panes a and b, with no pointer input.
// The marker sets, the drag states and the paint manager holder are shared by the whole process,
// so whatever a test changes in them has to be put back in TearDown.
class DockMarkers : public TwoPaneDockFixture<0xE800 + 0x90, 220> {
protected:
    void SetUp() override
    {
        TwoPaneDockFixture::SetUp();
        // Kept because a test may switch layered windows off. TearDown runs even after a failed
        // ASSERT, so the next test gets the old value back.
        m_bLayeredSaved = g_PaintManagerHolder.m_bLayeredWindows;
        // Fixes the depth so that fading does not depend on the display of the machine that runs
        // the tests.
        CExtSystemColors::SetTestScreenColorDepth(32);
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CMarkerTestSkin(1)));
    }
    void TearDown() override
    {
        // The markers go first, while the drag state and the skin they were made with are still in
        // place; a test that stopped early may have left some.
        CExtDynDockMarkerWnd::DestroyDragMarkers();
        EndFakeDrag();
        g_PaintManagerHolder.m_bLayeredWindows = m_bLayeredSaved;
        CExtSystemColors::ResetTestValues();
        g_PaintManagerHolder.InstallPaintManager(NULL);
        // Handles what the steps above left in the queue while the fixture's windows still exist.
        PumpPending();
        TwoPaneDockFixture::TearDown();
    }
    // The drag state says the bar is dragged (highlights need one).
    void FakeDrag(CExtControlBar* pBar)
    {
        // Just a pointer to the bar is stored, so the bar has to stay alive until EndFakeDrag. The
        // state for a new position is left alone.
        ExtDraggingShownState().m_pExtBarSrc = pBar;
        ExtDraggingShownState().SetEmpty(false);
    }
    void EndFakeDrag()
    {
        // Replaces both states by default-constructed ones, which drops the bar pointer. It may be
        // called with no drag set up, as TearDown does after each test.
        ExtDraggingShownState() = CExtControlBar::InternalDraggingState_t();
        ExtDraggingNewState() = CExtControlBar::InternalDraggingState_t();
    }
    // The target set (a cross) over a window.
    void MakeCross(HWND hWndTarget, bool bBar)
    {
        CRect rc;
        ::GetWindowRect(hWndTarget, &rc);
        CExtDynDockMarkerWnd::MarkerSet& set = CExtDynDockMarkerWnd::TargetSet();
        // An earlier cross is removed without a fade, so the new markers start at index 0, which
        // the tests rely on when they pick a marker by position.
        CExtDynDockMarkerWnd::DestroyAllMarkers(set, false);
        ASSERT_TRUE(g_PaintManagerHolder->CreateDockMarkerWindows(false,
                                                                 bBar ? dockMarkerCompassWithTabs : dockMarkerCompass,
                                                                 rc, set, 1, CExtDynDockMarkerWnd::GetSharedOwner(true)));
        // Creation was given a rectangle but no window, so the target is set afterwards. A
        // marker's dragging kind and FindMarker depend on it.
        for (INT_PTR i = 0; i < set.GetSize(); i++)
            set[i]->SetTargetHwnd(hWndTarget);
    }
    std::vector<int> TargetTypes()
    {
        std::vector<int> types;
        for (INT_PTR i = 0; i < CExtDynDockMarkerWnd::TargetSet().GetSize(); i++)
            types.push_back(CExtDynDockMarkerWnd::TargetSet()[i]->GetMarkerType());
        return types;
    }

    bool m_bLayeredSaved = false;
};

TEST_F(DockMarkers, TheFrameEdgeSetIsMadeHiddenAroundTheLayoutAreaAndShownAtOnce)
{
    CExtDynDockMarkerWnd::CreateFrameEdgeMarkers(s_pFrame, false);
    CExtDynDockMarkerWnd::MarkerSet& set = CExtDynDockMarkerWnd::FrameEdgeSet();
    // An ASSERT, because the code below indexes four entries.
    ASSERT_EQ(4, set.GetSize());
    CRect rcClient;
    s_pFrame->GetClientRect(&rcClient);
    // Marker rectangles are in screen coordinates, so the client area is converted before the two
    // are compared.
    s_pFrame->ClientToScreen(&rcClient);
    // In this set the index equals the type: 0 top, 1 bottom, 2 left, 3 right. The kinds follow
    // the same order, from 14 for top to 17 for right.
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(i, set[i]->GetMarkerType());
        EXPECT_TRUE(set[i]->IsOuter());
        EXPECT_EQ(nullptr, set[i]->GetTargetHwnd());
        EXPECT_FALSE(IsShown(set[i]));
        CRect rc;
        set[i]->GetWindowRect(&rc);
        EXPECT_TRUE(CRect().IntersectRect(&rc, &rcClient)) << i;
        EXPECT_EQ(14 + i, set[i]->GetDraggingKind());
        EXPECT_TRUE(set[i]->IsHitTestable());
    }
    CRect rcTop, rcBottom, rcLeft, rcRight;
    set[0]->GetWindowRect(&rcTop);
    set[1]->GetWindowRect(&rcBottom);
    set[2]->GetWindowRect(&rcLeft);
    set[3]->GetWindowRect(&rcRight);
    EXPECT_LT(rcTop.bottom, rcBottom.top);
    EXPECT_LT(rcLeft.right, rcRight.left);
    // The left and right markers stand inside the docked panes' columns.
    CRect rcA, rcB;
    a.GetWindowRect(&rcA);
    b.GetWindowRect(&rcB);
    EXPECT_GE(rcLeft.left, rcA.right);
    EXPECT_LE(rcRight.right, rcB.left);

    // The frame-edge set shows at once.
    CExtDynDockMarkerWnd::ShowAllMarkers(true);
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(IsShown(set[i]));
        EXPECT_FALSE(set[i]->IsFading());
    }
    CExtDynDockMarkerWnd::DestroyDragMarkers();
    // The reference is to the live shared set, so it shows the removal without being fetched
    // again.
    EXPECT_EQ(0, set.GetSize());
    EXPECT_EQ(0, CountMarkerWindows());
}

TEST_F(DockMarkers, ABarsCrossHasACentreAndAPlainWindowsCrossHasNone)
{
    MakeCross(a.m_hWnd, true);
    // This creation order gives the fixed positions used in the other tests: 0 is the plate, 1 the
    // tab centre, and 2 to 5 the top, bottom, left and right arrows.
    EXPECT_EQ((std::vector<int>{dockMarkerCentre, dockMarkerTabCentre, 0, 1, 2, 3}), TargetTypes());
    CExtDynDockMarkerWnd::MarkerSet& set = CExtDynDockMarkerWnd::TargetSet();
    // Kinds: beside the bar 22-25, centre 26, the plate none.
    std::vector<int> kinds, hit;
    for (INT_PTR i = 0; i < set.GetSize(); i++) {
        kinds.push_back(set[i]->GetDraggingKind());
        hit.push_back(set[i]->IsHitTestable());
    }
    // For a bar an arrow's kind is 22 plus its type, so the left arrow, type 2, gives 24.
    EXPECT_EQ((std::vector<int>{0, 26, 22, 23, 24, 25}), kinds);
    // The plate is not hit-testable, so the pointer over it alone picks no side.
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 1, 1}), hit);
    EXPECT_EQ(set[1], CExtDynDockMarkerWnd::FindMarker(a.m_hWnd, dockMarkerTabCentre, false));
    EXPECT_EQ(nullptr, CExtDynDockMarkerWnd::FindMarker(b.m_hWnd, dockMarkerTabCentre, false));

    // A window that is not a bar (the view): 18-21 and no centre.
    CWnd view;
    ASSERT_TRUE(view.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(250, 40, 400, 300), s_pFrame, AFX_IDW_PANE_FIRST));
    // Replaces A's cross in the same shared set, so the reference taken above now reads the view's
    // markers.
    MakeCross(view.m_hWnd, false);
    EXPECT_EQ((std::vector<int>{dockMarkerCentre, 0, 1, 2, 3}), TargetTypes());
    kinds.clear();
    for (INT_PTR i = 0; i < set.GetSize(); i++)
        kinds.push_back(set[i]->GetDraggingKind());
    // Without a tab centre the arrows move down one position, to 1 to 4, and their kind is 18 plus
    // the type.
    EXPECT_EQ((std::vector<int>{0, 18, 19, 20, 21}), kinds);
    // Done before the view is destroyed, so no marker is left holding the handle of a window that
    // is gone.
    CExtDynDockMarkerWnd::DestroyDragMarkers();
    view.DestroyWindow();
}

TEST_F(DockMarkers, AFadeInStepsTheAlphaByQuartersAndAFadeOutDestroysAtTheEnd)
{
    MakeCross(a.m_hWnd, true);
    CExtDynDockMarkerWnd* pMarker = CExtDynDockMarkerWnd::TargetSet()[2];
    ASSERT_FALSE(IsShown(pMarker));
    ASSERT_TRUE(pMarker->GetExStyle() & WS_EX_LAYERED);
    // The fade's first step runs at once; the others are driven here.
    pMarker->ShowMarker(true, true);
    EXPECT_TRUE(pMarker->IsFading());
    EXPECT_TRUE(IsShown(pMarker));
    // The first reading is taken before any tick and gives 25; the three ticks below add 50, 75
    // and 100. No messages are pumped in between, so a timer cannot slip in an extra step.
    std::vector<int> percents{pMarker->GetFadePercent()};
    std::vector<int> alphas{LayeredAlpha(pMarker->m_hWnd)};
    for (int i = 0; i < 3; i++) {
        pMarker->OnFadeTick();
        percents.push_back(pMarker->GetFadePercent());
        alphas.push_back(LayeredAlpha(pMarker->m_hWnd));
    }
    EXPECT_EQ((std::vector<int>{25, 50, 75, 100}), percents);
    EXPECT_EQ((std::vector<int>{200 * 25 / 100, 200 * 50 / 100, 200 * 75 / 100, 200}), alphas);
    // Reaching 100 % does not yet end the fade: one more tick is needed before the marker counts
    // as at rest.
    EXPECT_TRUE(pMarker->IsFading());
    pMarker->OnFadeTick();
    EXPECT_FALSE(pMarker->IsFading());
    EXPECT_TRUE(IsShown(pMarker));

    // Fading in and asked to hide: it jumps to shown, then fades out.
    CExtDynDockMarkerWnd* pOther = CExtDynDockMarkerWnd::TargetSet()[3];
    pOther->ShowMarker(true, true);
    ASSERT_EQ(25, pOther->GetFadePercent());
    pOther->ShowMarker(false, true);
    // The jump to 100 and the first step down happen within the one call, which gives 75. Turning
    // round from 25 would have given 0 instead.
    EXPECT_EQ(75, pOther->GetFadePercent());
    EXPECT_TRUE(pOther->IsFading());

    // Destroyed while fading out: the windows go when the fades end.
    const HWND hWnd = pMarker->m_hWnd;
    // Handles are kept because the marker objects may be gone once the fades end; from here on the
    // test uses the handles alone.
    const HWND hOther = pOther->m_hWnd;
    // The set is emptied at once although the windows live on until their fades end, so a new
    // cross can be built while the old one is still fading.
    CExtDynDockMarkerWnd::DestroyAllMarkers(CExtDynDockMarkerWnd::TargetSet(), true);
    EXPECT_EQ(0, CExtDynDockMarkerWnd::TargetSet().GetSize());
    EXPECT_TRUE(::IsWindow(hWnd));
    // Messages are pumped here at last, which lets the fades run to their end without ticks from
    // the test.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hWnd) && !::IsWindow(hOther); }, 2000));
}

TEST_F(DockMarkers, At8BitsPerPixelAndWithoutLayeredWindowsMarkersShowAtOnce)
{
    // Both settings have to be in place before MakeCross, because the layered style is checked on
    // the markers as they were created.
    CExtSystemColors::SetTestScreenColorDepth(8);
    g_PaintManagerHolder.m_bLayeredWindows = false;
    MakeCross(a.m_hWnd, true);
    CExtDynDockMarkerWnd* pMarker = CExtDynDockMarkerWnd::TargetSet()[2];
    EXPECT_FALSE(pMarker->GetExStyle() & WS_EX_LAYERED);
    // A fade is asked for here and in the hide below, yet both must take effect within the call.
    CExtDynDockMarkerWnd::ShowMarkers(CExtDynDockMarkerWnd::TargetSet(), true, true);
    EXPECT_TRUE(IsShown(pMarker));
    EXPECT_FALSE(pMarker->IsFading());
    CExtDynDockMarkerWnd::ShowMarkers(CExtDynDockMarkerWnd::TargetSet(), false, true);
    EXPECT_FALSE(IsShown(pMarker));
    EXPECT_FALSE(pMarker->IsFading());

    // The highlight is painted from the screen under it.
    FakeDrag(&b);
    CExtDynDockMarkerWnd::ShowMarkers(CExtDynDockMarkerWnd::TargetSet(), true, false);
    CExtDynDockMarkerWnd* pCentre = CExtDynDockMarkerWnd::TargetSet()[1];
    ASSERT_TRUE(pCentre->SetHovered(true));
    CExtDynDockHighlightWnd* pHighlight = pCentre->GetHighlight();
    ASSERT_NE(nullptr, pHighlight);
    EXPECT_FALSE(pHighlight->GetExStyle() & WS_EX_LAYERED);
    // The highlight is painted before the picture is taken, otherwise the picture could miss it.
    PumpPending();
    pHighlight->UpdateWindow();
    WriteDockingPicture(L"marker-cross-highlight-8bpp.png", s_pFrame);
}

TEST_F(DockMarkers, AFrameEdgeHighlightIsABandAtLeast30Deep)
{
    // The band's depth comes from the dragged bar's docked size, so the drag has to name b before
    // a marker is hovered.
    FakeDrag(&b);
    CExtDynDockMarkerWnd::CreateFrameEdgeMarkers(s_pFrame, true);
    CExtDynDockMarkerWnd::MarkerSet& set = CExtDynDockMarkerWnd::FrameEdgeSet();
    ASSERT_EQ(4, set.GetSize());
    CRect rcTop, rcBottom, rcLeft, rcRight;
    set[0]->GetWindowRect(&rcTop);
    set[1]->GetWindowRect(&rcBottom);
    set[2]->GetWindowRect(&rcLeft);
    set[3]->GetWindowRect(&rcRight);
    // The markers stand inside the frame's area by these offsets. Adding them back outward to the
    // outer sides of the four markers gives the rectangle in which the bands lie.
    const RECT rcMargins = g_PaintManagerHolder->GetDockMarkerOffsets();
    const CRect rcBand(rcLeft.left - rcMargins.left, rcTop.top - rcMargins.top, rcRight.right + rcMargins.right,
                       rcBottom.bottom + rcMargins.bottom);
    // The docked height nDockedH sets the depth at top and bottom, the docked width nDockedV at
    // left and right. In the fourth case the left band takes the width 10, raised to 30, and
    // ignores the height 20.
    struct Case {
        int nType;
        LONG nDockedH, nDockedV;
        CRect expected;
    } cases[] = {
        {0, 20, 20, CRect(rcBand.left, rcBand.top, rcBand.right, rcBand.top + 30)},
        {0, 80, 20, CRect(rcBand.left, rcBand.top, rcBand.right, rcBand.top + 80)},
        {1, 45, 20, CRect(rcBand.left, rcBand.bottom - 45, rcBand.right, rcBand.bottom)},
        {2, 20, 10, CRect(rcBand.left, rcBand.top, rcBand.left + 30, rcBand.bottom)},
        {3, 20, 70, CRect(rcBand.right - 70, rcBand.top, rcBand.right, rcBand.bottom)},
    };
    for (const Case& c : cases) {
        // The sizes are set before hovering, since the highlight is measured then. The first two
        // cases hover the same marker in a row, so hovering it again must measure anew: 30 deep
        // first, then 80.
        b.m_sizeDockedH.cy = c.nDockedH;
        b.m_sizeDockedV.cx = c.nDockedV;
        ASSERT_TRUE(set[c.nType]->SetHovered(true)) << c.nType;
        CExtDynDockHighlightWnd* pHighlight = set[c.nType]->GetHighlight();
        ASSERT_NE(nullptr, pHighlight);
        CRect rc;
        pHighlight->GetWindowRect(&rc);
        EXPECT_EQ(c.expected, rc) << c.nType << " " << c.nDockedH;
        EXPECT_TRUE(IsShown(pHighlight));
        EXPECT_FALSE(pHighlight->HasTabShape());
    }
    // At most one highlight: the last hovered marker's.
    EXPECT_EQ(nullptr, set[0]->GetHighlight());
    // The last case hovered type 3, so that marker holds the highlight.
    EXPECT_NE(nullptr, set[3]->GetHighlight());
    EXPECT_EQ(6, CountMarkerWindows()) << "four markers, one highlight, one owner";
    set[3]->SetHovered(false);
    EXPECT_EQ(nullptr, set[3]->GetHighlight());
}

TEST_F(DockMarkers, APanesHighlightIsItsHalfAndTheCentreATabbedPage)
{
    FakeDrag(&b);
    // The odd width shows which way a half is rounded. The layout has to run before the cross is
    // made, as the cross is placed by the pane's rectangle at that moment.
    a.m_sizeDockedV.cx = 221;
    s_pFrame->LayoutNow();
    MakeCross(a.m_hWnd, true);
    CExtDynDockMarkerWnd::ShowMarkers(CExtDynDockMarkerWnd::TargetSet(), true, false);
    CRect R;
    a.GetWindowRect(&R);
    CExtDynDockMarkerWnd::MarkerSet& set = CExtDynDockMarkerWnd::TargetSet();
    // nIndex is a position in the set, not a marker type. With a width of 221 a half is 110, so
    // the left and right halves leave the middle column of pixels to neither. The centre comes
    // last because the checks after the loop use its highlight.
    struct Case {
        int nIndex;
        CRect expected;
    } cases[] = {
        {2, CRect(R.left, R.top, R.right, R.top + R.Height() / 2)},
        {3, CRect(R.left, R.bottom - R.Height() / 2, R.right, R.bottom)},
        {4, CRect(R.left, R.top, R.left + R.Width() / 2, R.bottom)},
        {5, CRect(R.right - R.Width() / 2, R.top, R.right, R.bottom)},
        {1, R},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(set[c.nIndex]->SetHovered(true));
        CRect rc;
        set[c.nIndex]->GetHighlight()->GetWindowRect(&rc);
        EXPECT_EQ(c.expected, rc) << c.nIndex;
    }
    EXPECT_EQ(1, R.Width() % 2) << "an odd width gives the smaller half";
    CExtDynDockHighlightWnd* pHighlight = set[1]->GetHighlight();
    EXPECT_TRUE(pHighlight->HasTabShape());
    // The tab takes the bottom 18 pixels from the body, starts 8 from the left and is 36 wide,
    // hence 8 to 44.
    EXPECT_EQ(CRect(0, 0, R.Width(), R.Height() - 18), pHighlight->GetBodyRect());
    EXPECT_EQ(CRect(8, R.Height() - 18, 44, R.Height()), pHighlight->GetTabRect());
    PumpPending();
    WriteDockingPicture(L"marker-cross-highlight.png", s_pFrame);

    // The plate and hit markers cannot highlight a plate of no kind.
    EXPECT_FALSE(set[0]->SetHovered(true));
    EXPECT_EQ(nullptr, set[0]->GetHighlight());
    // No drag: no highlight.
    EndFakeDrag();
    EXPECT_FALSE(set[2]->SetHovered(true));
    // A marker destroyed takes its highlight with it.
    FakeDrag(&b);
    ASSERT_TRUE(set[2]->SetHovered(true));
    // The handle is read first, as the highlight object cannot be asked once its marker is
    // destroyed.
    const HWND hHighlight = set[2]->GetHighlight()->m_hWnd;
    set[2]->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hHighlight));
}

TEST_F(DockMarkers, TheTabOutlineShrinksInSmallHighlightsAndMirrorsForRtl)
{
    CRect rcBody, rcTab;
    // The first flag puts the tab at the top, the second mirrors it for right-to-left. Here the
    // body ends at 100 - 18 = 82.
    CExtDynDockHighlightWnd::CalcTabShape(200, 100, false, false, rcBody, rcTab);
    EXPECT_EQ(CRect(0, 0, 200, 82), rcBody);
    EXPECT_EQ(CRect(8, 82, 44, 100), rcTab);
    // At a height of 30 the tab is 15 deep, half the height, instead of 18, and it narrows from 36
    // to 16.
    CExtDynDockHighlightWnd::CalcTabShape(40, 30, false, false, rcBody, rcTab);
    EXPECT_EQ(CRect(0, 0, 40, 15), rcBody);
    EXPECT_EQ(CRect(8, 15, 24, 30), rcTab);
    CExtDynDockHighlightWnd::CalcTabShape(200, 100, true, false, rcBody, rcTab);
    EXPECT_EQ(CRect(0, 18, 200, 100), rcBody);
    EXPECT_EQ(CRect(8, 0, 44, 18), rcTab);
    // Mirrored in a width of 200, the tab's 8 to 44 becomes 200 - 44 = 156 to 200 - 8 = 192.
    CExtDynDockHighlightWnd::CalcTabShape(200, 100, false, true, rcBody, rcTab);
    EXPECT_EQ(CRect(156, 82, 192, 100), rcTab);
}

TEST_F(DockMarkers, EndingADragLeavesNoMarkerHighlightOrOwnerWindow)
{
    FakeDrag(&b);
    CExtDynDockMarkerWnd::CreateFrameEdgeMarkers(s_pFrame, true);
    MakeCross(a.m_hWnd, true);
    CExtDynDockMarkerWnd::ShowMarkers(CExtDynDockMarkerWnd::TargetSet(), true, true);
    ASSERT_TRUE(CExtDynDockMarkerWnd::TargetSet()[2]->SetHovered(true));
    // A cross of an earlier target still fading out.
    CExtDynDockMarkerWnd::DestroyAllMarkers(CExtDynDockMarkerWnd::TargetSet(), true);
    // Confirms that fading windows are really left over, without which the zero count below would
    // prove nothing.
    EXPECT_GT(CountMarkerWindows(), 0);
    // Ending the drag must cut the running fades short: the count is taken straight afterwards,
    // with no messages pumped that could finish them.
    b.StopDragging(true);
    EXPECT_EQ(0, CountMarkerWindows());
    EXPECT_EQ(nullptr, CExtDynDockMarkerWnd::GetSharedOwner(false));
    EXPECT_EQ(nullptr, CExtDynDockMarkerWnd::GetCurrentTarget());
    // Gives any late timer or posted message a chance to run, so that a window made after the end
    // would be noticed.
    PumpFor(100);
    EXPECT_EQ(0, CountMarkerWindows());
}

} // namespace
