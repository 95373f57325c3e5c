// Collapsing as the frame narrows: the harness frame under the fixed-metric
// test paint manager is resized for real (SetWindowPos) through 1200, 900,
// 700, 500 and 300 pixels, and every group of "Home" and every button in
// it has the rectangle and collapsed state of the table for that width.
#include <gtest/gtest.h>

#include "GdiObjectCount.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "UserObjectCount.h"

#include <string>
#include <vector>

using namespace ribbonharness;

namespace {

// One group at one width: collapsed or not, its rectangle and the
// rectangles of its visible buttons (nested ones after their parent).
std::string DescribeButton(CExtBarButton* pButton)
{
    const CRect rc = pButton->GetRect();
    std::string s = std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
                    std::to_string(rc.bottom);
    for (int i = 0; i < pButton->GetChildButtonCount(); i++) {
        CExtBarButton* pChild = pButton->GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & CExtBarButton::styleHidden) == 0)
            s += (i == 0 ? " [" : " ") + DescribeButton(pChild);
        else
            s += i == 0 ? " [-" : " -";
        if (i + 1 == pButton->GetChildButtonCount())
            s += "]";
    }
    return s;
}

std::vector<std::string> DescribeGroups(CExtRibbonPage& page)
{
    std::vector<std::string> groups;
    for (int i = 0; i < page.GetGroupButtonCount(); i++) {
        CExtRibbonButtonGroup* pGroup = page.GetGroupButton(i);
        groups.push_back(std::string(pGroup->IsCollapsed() ? "C " : "E ") + DescribeButton(pGroup));
    }
    return groups;
}

struct WidthCase {
    int cx;
    std::vector<std::string> groups;
};

// Buttons measure by the fixed metrics; a label and a collapsed group are as
// wide as their text in the ribbon font, which the test paint manager makes
// fixed-pitch at 4 pixels a character (a collapsed group with the arrow and
// its margins, at least 45). At 1200 and 900 everything is large; at 700 the
// two galleries are one-line small buttons; at 500 the groups in the middle
// are collapsed while Clipboard and Font step down and Editing (collapse
// level 8) stays; at 300 even the row of all groups collapsed (461) does not
// fit, so they stay collapsed as the adaptation gave up.
const WidthCase kWidths[] = {
    {1200,
     {
         "E 3,26,111,110 [5,44,45,110 45,44,85,66 45,66,91,88 45,88,109,110]",
         "E 113,26,189,110 [115,50,137,72 137,50,159,72 159,50,187,72 115,80,137,102 137,80,159,102 159,80,181,102]",
         "E 191,26,299,110 [193,66,297,87]",
         "E 301,26,381,110 [303,51,367,73 303,80,379,102 360,26,377,41]",
         "E 383,26,687,110 [385,46,685,106]",
         "E 689,26,737,110 [691,44,735,110]",
         "E 739,26,779,110 [741,67,777,86]",
         "E 781,26,849,110 [783,44,829,66 783,66,847,88 783,88,841,110]",
     }},
    {900,
     {
         "E 3,26,111,110 [5,44,45,110 45,44,85,66 45,66,91,88 45,88,109,110]",
         "E 113,26,189,110 [115,50,137,72 137,50,159,72 159,50,187,72 115,80,137,102 137,80,159,102 159,80,181,102]",
         "E 191,26,299,110 [193,66,297,87]",
         "E 301,26,381,110 [303,51,367,73 303,80,379,102 360,26,377,41]",
         "E 383,26,687,110 [385,46,685,106]",
         "E 689,26,737,110 [691,44,735,110]",
         "E 739,26,779,110 [741,67,777,86]",
         "E 781,26,849,110 [783,44,829,66 783,66,847,88 783,88,841,110]",
     }},
    {700,
     {
         "E 3,26,111,110 [5,44,45,110 45,44,85,66 45,66,91,88 45,88,109,110]",
         "E 113,26,189,110 [115,50,137,72 137,50,159,72 159,50,187,72 115,80,137,102 137,80,159,102 159,80,181,102]",
         "E 191,26,299,110 [193,66,297,87]",
         "E 301,26,381,110 [303,51,367,73 303,80,379,102 360,26,377,41]",
         "E 383,26,481,110 [385,65,479,87]",
         "E 483,26,545,110 [485,65,543,87]",
         "E 547,26,587,110 [549,67,585,86]",
         "E 589,26,657,110 [591,44,637,66 591,66,655,88 591,88,649,110]",
     }},
    {500,
     {
         "E 3,26,51,110 [5,44,27,66 5,66,27,88 5,88,27,110 27,65,49,87]",
         "E 53,26,129,110 [55,50,77,72 77,50,99,72 99,50,127,72 55,80,77,102 77,80,99,102 99,80,121,102]",
         "C 131,26,179,110 [-]",
         "C 183,26,243,110 [- - -]",
         "C 247,26,319,110 [-]",
         "C 323,26,371,110 [-]",
         "C 375,26,420,110 [-]",
         "E 424,26,492,110 [426,44,472,66 426,66,490,88 426,88,484,110]",
     }},
    {300,
     {
         "C 3,26,63,110 [- - - -]",
         "C 67,26,112,110 [- - - - - -]",
         "C 116,26,164,110 [-]",
         "C 168,26,228,110 [- - -]",
         "C 232,26,304,110 [-]",
         "C 308,26,356,110 [-]",
         "C 360,26,405,110 [-]",
         "C 409,26,461,110 [- - -]",
     }},
};

TEST(RibbonCollapse, GroupsStepDownAndCollapseFromTheRightAsTheFrameNarrows)
{
    RibbonTestPaintManagerScope pm;
    pm.Manager().UseFixedPitchRibbonFont();
    {
        HDC hDC = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, pm.Manager().m_FontAuxiliary0.GetSafeHandle());
        CRect rcText(0, 0, 0, 0);
        ::DrawTextW(hDC, L"iM", 2, &rcText, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(NULL, hDC);
        ASSERT_EQ(2 * RibbonTestMetrics::kRibbonFontCharWidth, rcText.Width())
            << "the table needs a fixed-pitch face among the fonts Wine finds";
    }
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    for (const WidthCase& c : kWidths) {
        pFrame->SetWidth(c.cx);
        const std::vector<std::string> groups = DescribeGroups(pFrame->m_wndRibbon);
        EXPECT_EQ(c.groups, groups) << c.cx;
    }
    pFrame->DestroyWindow();
}

CExtBarButton* FindButton(CExtToolControlBar& bar, UINT nCmdId)
{
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (bar.GetButton(i)->GetCmdID(false) == nCmdId)
            return bar.GetButton(i);
    }
    return NULL;
}

TEST(RibbonCollapse, TheInRibbonGalleryWindowFollowsItsButtonAndHidesWhenSmallOrCollapsed)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1200, 400)));
    CExtRibbonButtonGallery* pGallery =
        DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindButton(pFrame->m_wndRibbon, idQuickGallery));
    ASSERT_NE(nullptr, pGallery);
    const struct {
        int cx;
        bool bInRibbon;
    } cases[] = {{1200, true}, {700, false}, {500, false}, {900, true}};
    for (const auto& c : cases) {
        pFrame->SetWidth(c.cx);
        CWnd& wndGallery = pGallery->m_wndGallery;
        ASSERT_NE(nullptr, wndGallery.GetSafeHwnd()) << c.cx;
        EXPECT_EQ(c.bInRibbon, (wndGallery.GetStyle() & WS_VISIBLE) != 0) << c.cx;
        if (!c.bInRibbon)
            continue;
        CRect rc;
        wndGallery.GetWindowRect(&rc);
        pFrame->m_wndRibbon.ScreenToClient(&rc);
        EXPECT_EQ(pGallery->GetRect(), rc) << c.cx;
    }
    pFrame->DestroyWindow();
}

TEST(RibbonCollapse, TheBarIsAsHighAsItsBandsAndGroupRowAndAsWideAsItsParent)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1000, 400)));
    CRibbonTestBar& bar = pFrame->m_wndRibbon;
    const int nHeight = RibbonTestMetrics::kGroupRowHeight + bar.GetTabBandHeight() + bar.GetCaptionBandHeight() +
                        bar.GetBottomBandHeight();
    CRect rcParent;
    bar.GetParent()->GetClientRect(&rcParent);
    EXPECT_EQ(CSize(rcParent.Width(), nHeight), bar.CalcFixedSize());
    EXPECT_EQ(CSize(321, nHeight), bar.CalcFixedSize(321));
    CRect rc;
    bar.GetWindowRect(&rc);
    EXPECT_EQ(CSize(rcParent.Width(), nHeight), rc.Size());
    pFrame->DestroyWindow();
}

// Twenty widths from 1600 down to 220 pixels and back, as the benchmark
// sweeps them.
std::vector<int> SweepWidths()
{
    std::vector<int> widths;
    for (int i = 0; i < 10; i++)
        widths.push_back(1600 - i * (1600 - 220) / 9);
    for (int i = 9; i >= 0; i--)
        widths.push_back(widths[(size_t)i]);
    return widths;
}

TEST(RibbonCollapse, SweepingTheWidthsLeavesTheHandleCountsWhereTheWarmUpLeftThem)
{
    RibbonTestPaintManagerScope pm;
    CRibbonTestFrame* pFrame = new CRibbonTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(0, 0, 1600, 400)));
    const auto sweep = [&] {
        for (int cx : SweepWidths()) {
            pFrame->SetWidth(cx);
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    };
    sweep();
    const int nGdi = qlmtest::CountGdiObjects();
    const qlmtest::UserObjectCounts user = qlmtest::CountUserObjects();
    const int nRounds = 20;
    for (int i = 0; i < nRounds; i++)
        sweep();
    controlstest::PumpPending();
    // A window or two may come late on a loaded machine; a leak grows with
    // every round.
    EXPECT_LT(qlmtest::CountGdiObjects() - nGdi, nRounds / 2);
    EXPECT_LT(qlmtest::CountUserObjects().Total() - user.Total(), nRounds / 2);
    pFrame->DestroyWindow();
}

} // namespace
