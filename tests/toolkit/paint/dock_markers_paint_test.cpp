// Dock markers: the skin's answers, the choice of marker class, the placing
// of marker sets, tinting, and the docking highlight's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

#include "ButtonPaintTestSupport.h"
#include "ExtColor.h"
#include "ExtControlBar.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"
#include "SwitchableTestSkin.h"

namespace {

typedef CExtPaintManager::DockMarkerBase DockMarkerBase;
typedef CExtPaintManager::DockMarkerBeta2 DockMarkerBeta2;
typedef CExtPaintManager::DockMarker2008XP DockMarker2008XP;
typedef CExtPaintManager::DockMarker2008Vista DockMarker2008Vista;

// Every synthetic image is filled with this colour, so tests can compare a pixel with it directly,
// and the tinting tests work out their expected shades from it.
const COLORREF kArrowColor = RGB(40, 80, 160);

// Marker images made here instead of read from resources: compass centres
// 88x88, tab centres 40x40, frames 40x40, arrows 32x24 (top, bottom) or
// 24x32; one corner pixel in the key colour.
bool g_bMismatchedHover = false;

// Ids not named here fall through to 32x24, the size for top and bottom arrows. An image id of any
// other shape must be added to a case, or its marker is built at the wrong size.
CSize SyntheticImageSize(UINT nId)
{
    switch (nId) {
    case 30348: case 30394: case 30648: case 30649: case 30668: case 30669:
        return CSize(88, 88);
    case 30346: case 30395: case 30646: case 30647: case 30666: case 30667:
    case 30396: case 30397: case 30398: case 30399:
        return CSize(40, 40);
    // Left and right arrows of every look.
    case 30344: case 30345: case 30390: case 30391:
    case 30631: case 30632: case 30635: case 30636: case 30639: case 30640: case 30643: case 30644:
    case 30651: case 30652: case 30655: case 30656: case 30659: case 30660: case 30663: case 30664:
        return CSize(24, 32);
    default:
        return CSize(32, 24);
    }
}

// Consulted only while g_bMismatchedHover is set. It covers ids from 30630 to 30669, so the tests
// that set the flag ask for style 2 instead of the look-dependent style 1.
bool IsHoverId(UINT nId)
{
    return (nId >= 30630 && nId <= 30633) || (nId >= 30638 && nId <= 30641) ||
           (nId >= 30650 && nId <= 30653) || (nId >= 30658 && nId <= 30661) || nId == 30647 || nId == 30649 ||
           nId == 30667 || nId == 30669;
}

// Only the loading of images is replaced. Choosing ids, comparing sizes, tinting, building the
// region and placing all run in the real TMarker class, so the tests exercise that code with known
// image sizes.
template <class TMarker>
class CSyntheticMarker : public TMarker {
public:
    CSyntheticMarker(CExtPaintManager* pPM, int nStyle) : TMarker(pPM, nStyle) {}

protected:
    bool LoadResourceImage(CExtBitmap& bmp, UINT nId, LPCWSTR, HINSTANCE) override
    {
        CSize size = SyntheticImageSize(nId);
        // Widening alone is enough to make the pair unequal: a 32x24 normal arrow then meets a
        // 34x24 hover arrow.
        if (g_bMismatchedHover && IsHoverId(nId))
            size.cx += 2;
        if (!bmp.CreateFilled(kArrowColor, size))
            return false;
        // The keyed pixel at (0, 0) is what the region tests look for: the marker's shape must
        // leave out that point and keep the rest.
        bmp.SetPixelColorAndAlpha(0, 0, kDockMarkerKeyColor, 255);
        return true;
    }
};

// The switchable test skin with a chosen marker look, making markers that
// use the images above.
class CTestMarkerSkin : public painttest::CSwitchableTestSkin {
public:
    // Look 3 is the default here; tests of the classic look pass 1.
    explicit CTestMarkerSkin(int nLook = 3) { SetDockingStyle(nLook); }
    // The real skin chooses the class, and this method then makes the synthetic twin of whatever
    // it chose. The choice itself is therefore still the skin's. The caller owns the result and
    // deletes it.
    DockMarkerBase* CreateDockMarker(int nStyle) override
    {
        DockMarkerBase* pReal = CSwitchableTestSkin::CreateDockMarker(nStyle);
        // The style is read after normalising and goes through the constructor a second time. That
        // is harmless because a normalised style maps to itself: at 32 bits without composition 4
        // becomes 2, and 2 stays 2.
        const int nNormal = pReal->m_nStyle;
        const bool bVista = dynamic_cast<DockMarker2008Vista*>(pReal) != nullptr;
        // dynamic_cast also succeeds for a base class, so the Vista answer has to be ruled out
        // before a marker is taken for an XP one.
        const bool bXp = !bVista && dynamic_cast<DockMarker2008XP*>(pReal) != nullptr;
        const bool bBeta2 = dynamic_cast<DockMarkerBeta2*>(pReal) != nullptr;
        // Everything needed from the real marker has been read by now; it was never given images
        // through Create().
        delete pReal;
        if (bVista)
            return new CSyntheticMarker<DockMarker2008Vista>(this, nNormal);
        if (bXp)
            return new CSyntheticMarker<DockMarker2008XP>(this, nNormal);
        if (bBeta2)
            return new CSyntheticMarker<DockMarkerBeta2>(this, nNormal);
        return new CSyntheticMarker<DockMarkerBase>(this, nNormal);
    }
};

// Tests run at a 32-bit display unless they say otherwise.
class DockMarkerTest : public ::testing::Test {
protected:
    // The colour depth takes part in style normalisation, so without a fixed value the expected
    // classes would depend on the display the tests run on.
    void SetUp() override
    {
        CExtSystemColors::SetTestScreenColorDepth(32);
        g_bMismatchedHover = false;
    }
    // These are process-wide values. A style override left behind would change what later tests
    // paint, and the control bar test expects to find -1 when it starts.
    void TearDown() override
    {
        CExtSystemColors::ResetTestValues();
        CExtControlBar::g_nDockMarkerStyleOverride = -1;
        g_bMismatchedHover = false;
    }
};

// Integer division gives the odd pixel to the right or bottom: a width of 5 in 10 leaves 2 on the
// left and 3 on the right. A 100x100 box in (0, 0, 400, 300) lands at (150, 100, 250, 200).
CRect CentredRect(const RECT& rcIn, CSize size)
{
    const int x = rcIn.left + (rcIn.right - rcIn.left - size.cx) / 2;
    const int y = rcIn.top + (rcIn.bottom - rcIn.top - size.cy) / 2;
    return CRect(x, y, x + size.cx, y + size.cy);
}

// ---- the skin's answers and the choice of class ------------------------

TEST_F(DockMarkerTest, XpSkinShowsNoMarkersAndUsesTheFramedLooksAnswers)
{
    buttontest::CReadyXP pm;
    EXPECT_EQ(3, pm.m_nDockingStyle);
    // The look and the marker style are separate answers: this skin has look 3 but style 0. Asking
    // for a marker with an explicit style still works on it, as the class-choice test does.
    EXPECT_EQ(0, pm.GetDockMarkerStyle());
    EXPECT_EQ(0, pm.GetAutoHideTabStyle());
    // These insets of 5 are what moves the framed edge arrows away from the target's border in the
    // placing test below.
    EXPECT_EQ(CRect(5, 5, 5, 5), CRect(pm.GetDockMarkerOffsets()));
    EXPECT_EQ(255, pm.GetDockMarkerAlpha(true));
    EXPECT_EQ(255, pm.GetDockMarkerAlpha(false));
    EXPECT_FALSE(pm.IsDockMarkerTinted());

    // The classic look gives the opposite answers: no inset, so edge arrows touch the border, and
    // hover images made by tinting.
    CTestMarkerSkin classic(1);
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(classic.GetDockMarkerOffsets()));
    EXPECT_TRUE(classic.IsDockMarkerTinted());
}

// NormalizeStyle() gets every system fact as an argument, so all combinations can be tried on one
// machine. The test after the next checks that marker objects feed it the real facts.
TEST_F(DockMarkerTest, StyleNormalisationFollowsSystemDepthAndComposition)
{
    // Style 4 is automatic. It becomes 3 when Vista and composition are both present, at 16 bits
    // too. Otherwise it goes the way of 2, which needs the Windows 2000 flag and more than 16 bits
    // and else drops to 1. Styles 0, 1 and 3 pass through unchanged.
    struct Case {
        int nStyle;
        bool bVista, bComposition, b2000;
        int nDepth;
        int nExpected;
    } cases[] = {
        {4, true, true, true, 32, 3},  {4, true, false, true, 32, 2}, {4, false, true, true, 32, 2},
        {4, true, true, true, 16, 3},  {4, false, false, true, 16, 1}, {4, false, false, false, 32, 1},
        {2, false, false, true, 24, 2}, {2, false, false, true, 16, 1}, {2, false, false, false, 32, 1},
        {3, false, false, false, 8, 3}, {1, true, true, true, 32, 1},  {0, true, true, true, 32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, DockMarkerBase::NormalizeStyle(c.nStyle, c.bVista, c.bComposition, c.b2000, c.nDepth))
            << "style " << c.nStyle << " depth " << c.nDepth << " vista " << c.bVista << " dwm " << c.bComposition;
}

TEST_F(DockMarkerTest, CreateDockMarkerPicksTheClassByStyleAndLook)
{
    // The plain XP skin is used instead of CTestMarkerSkin, so the pointer has the class the skin
    // itself picked.
    buttontest::CReadyXP pm;
    // Styles 2 and 3 name their class whatever the look. Only style 1 depends on it: look 1 gives
    // the base class, looks 2 and 3 give Beta2. The 16-bit rows first fall back to style 1, which
    // is why {3, 4, 16} ends as beta2 and {1, 4, 16} as base.
    struct Case {
        int nLook, nStyle, nDepth;
        const char* pszExpected;
    } cases[] = {
        {3, 2, 32, "xp"}, {3, 3, 32, "vista"}, {3, 1, 32, "beta2"}, {2, 1, 32, "beta2"}, {1, 1, 32, "base"},
        {1, 2, 32, "xp"}, {3, 4, 16, "beta2"}, {1, 4, 16, "base"}, {3, 2, 16, "beta2"},
    };
    for (const Case& c : cases) {
        // The depth must be set before the marker is made, because the style is normalised during
        // creation.
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        pm.m_nDockingStyle = c.nLook;
        DockMarkerBase* p = pm.CreateDockMarker(c.nStyle);
        ASSERT_NE(nullptr, p);
        // The casts run from the most special class to the least, since a derived marker would
        // also answer to its base. A marker that answers to none of them counts as the base class.
        const char* pszKind = dynamic_cast<DockMarker2008Vista*>(p) ? "vista"
                              : dynamic_cast<DockMarker2008XP*>(p) ? "xp"
                              : dynamic_cast<DockMarkerBeta2*>(p)  ? "beta2"
                                                                   : "base";
        EXPECT_STREQ(c.pszExpected, pszKind) << "look " << c.nLook << " style " << c.nStyle << " depth " << c.nDepth;
        // Creating the object loads nothing; a marker stays empty until Create() succeeds.
        EXPECT_TRUE(p->IsEmpty());
        delete p;
    }
}

TEST_F(DockMarkerTest, MarkerObjectsNormaliseTheirStyleFromTheSystemsFacts)
{
    // Wine reports Windows 7 without composition: automatic is the XP look.
    buttontest::CReadyXP pm;
    // The loop overwrites the holder's version flags, which the whole test program shares, so the
    // original value is kept for putting back.
    const BYTE nSavedFlags = g_PaintManagerHolder.m_nVersionFlags;
    // The expected values hold only on such a system. With composition on, the first row would
    // give 3 instead of 2.
    ASSERT_TRUE(g_PaintManagerHolder.IsWinVistaOrLater());
    ASSERT_FALSE(g_PaintManagerHolder.m_DWM.IsCompositionEnabled());
    // Taking away the Vista flag changes nothing without composition, so the automatic style
    // remains 2. Taking away the 2000 flag brings both 4 and 2 down to 1, even at 32 bits.
    struct Case {
        BYTE nVersionFlags;
        int nDepth, nStyle, nExpected;
    } cases[] = {
        {nSavedFlags, 32, 4, 2},
        {nSavedFlags, 16, 4, 1},
        {BYTE(nSavedFlags & ~CExtPaintManager::CExtPaintManagerAutoPtr::versionVistaOrLater), 32, 4, 2},
        {BYTE(nSavedFlags & ~CExtPaintManager::CExtPaintManagerAutoPtr::version2000OrLater), 32, 4, 1},
        {BYTE(nSavedFlags & ~CExtPaintManager::CExtPaintManagerAutoPtr::version2000OrLater), 32, 2, 1},
        {nSavedFlags, 24, 2, 2},
        {nSavedFlags, 8, 3, 3},
    };
    for (const Case& c : cases) {
        g_PaintManagerHolder.m_nVersionFlags = c.nVersionFlags;
        CExtSystemColors::SetTestScreenColorDepth(c.nDepth);
        // The style is checked on a marker built directly and on one from the factory, so both
        // ways must normalise alike.
        DockMarkerBase marker(&pm, c.nStyle);
        EXPECT_EQ(c.nExpected, marker.m_nStyle) << int(c.nVersionFlags) << " " << c.nDepth << " " << c.nStyle;
        DockMarkerBase* p = pm.CreateDockMarker(c.nStyle);
        EXPECT_EQ(c.nExpected, p->m_nStyle);
        delete p;
    }
    // Later tests make markers too, and with the last row's flags left in place their styles could
    // come out differently.
    g_PaintManagerHolder.m_nVersionFlags = nSavedFlags;
}

TEST_F(DockMarkerTest, MarkerLookOutsideOneToThreeIsNotSupported)
{
    buttontest::CReadyXP pm;
    // These lie just outside the valid range at both ends, plus a negative value. Style 1 is
    // requested because it is the one for which the look decides the class.
    for (int nLook : {0, 4, -1}) {
        pm.m_nDockingStyle = nLook;
        bool bThrown = false;
        try {
            // Deleting the result keeps the test from leaking if a marker is returned after all.
            delete pm.CreateDockMarker(1);
        } catch (CNotSupportedException* e) {
            bThrown = true;
            // MFC exceptions are caught by pointer and must be released with Delete(), which frees
            // the object only if it was made to be freed. That is why the test has its own try
            // block and flag.
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << nLook;
    }
}

// ---- marker sets --------------------------------------------------------

TEST_F(DockMarkerTest, CompassWithTabsListsCentreThenTabsThenFourArrows)
{
    for (int nStyle : {1, 2, 3}) {
        // The look is 3 throughout, so the three styles give the Beta2, XP and Vista classes, and
        // all must list their children alike.
        CTestMarkerSkin pm;
        DockMarkerBase* p = pm.CreateDockMarker(nStyle);
        ASSERT_TRUE(p->Create(false, dockMarkerCompassWithTabs, CRect(0, 0, 400, 300))) << nStyle;
        EXPECT_EQ(dockMarkerCompassWithTabs, p->m_nMarkerType);
        ASSERT_EQ(6, p->m_arrChildren.GetSize());
        // This order is relied on elsewhere: the picture test finds the compass arrow for the left
        // side at index 4, and the window test expects windows in the same sequence.
        const int expected[] = {dockMarkerCentre, dockMarkerTabCentre, dockMarkerTop,
                                dockMarkerBottom, dockMarkerLeft, dockMarkerRight};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(expected[i], p->m_arrChildren[i]->m_nMarkerType) << nStyle << " " << i;
            // The first argument of Create() was false, and every child has to carry that on.
            EXPECT_FALSE(p->m_arrChildren[i]->m_bOuter);
        }
        delete p;
    }
}

TEST_F(DockMarkerTest, ClassicEdgeArrowsAreCentredOnTheirEdges)
{
    CTestMarkerSkin pm(1);
    // The target does not start at the origin, so a placement that forgot to add left or top would
    // be noticed.
    const CRect rcTarget(10, 20, 410, 320);
    DockMarkerBase* p = pm.CreateDockMarker(1);
    ASSERT_TRUE(p->Create(false, dockMarkerEdgeArrows, rcTarget));
    ASSERT_EQ(4, p->m_arrChildren.GetSize());
    // Horizontally 10 + (400 - 32) / 2 = 194, and vertically for the side arrows 20 + (300 - 32) /
    // 2 = 154. The bottom arrow starts at 320 - 24 = 296 and the right one at 410 - 24 = 386.
    EXPECT_EQ(CRect(194, 20, 226, 44), CRect(p->m_arrChildren[0]->m_rcMarker));
    EXPECT_EQ(CRect(194, 296, 226, 320), CRect(p->m_arrChildren[1]->m_rcMarker));
    EXPECT_EQ(CRect(10, 154, 34, 186), CRect(p->m_arrChildren[2]->m_rcMarker));
    EXPECT_EQ(CRect(386, 154, 410, 186), CRect(p->m_arrChildren[3]->m_rcMarker));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(p->m_arrChildren[i]->m_bOuter);
        EXPECT_TRUE(p->m_arrChildren[i]->m_bmpFrame.IsEmpty());
    }
    delete p;
}

TEST_F(DockMarkerTest, FramedOuterArrowsTakeTheFrameAndMoveInward)
{
    CTestMarkerSkin pm(3);
    const CRect rcTarget(0, 0, 400, 300);
    DockMarkerBase* p = pm.CreateDockMarker(1);
    ASSERT_TRUE(p->Create(false, dockMarkerEdgeArrows, rcTarget));
    ASSERT_EQ(4, p->m_arrChildren.GetSize());
    // 40x40 frames, inset by 5 from each edge.
    EXPECT_EQ(CRect(180, 5, 220, 45), CRect(p->m_arrChildren[0]->m_rcMarker));
    // Along the edge a frame is centred: (400 - 40) / 2 = 180 and (300 - 40) / 2 = 130. Across it,
    // the inset is taken from the far side: 300 - 5 - 40 = 255 here, and 400 - 5 - 40 = 355 for
    // the right arrow.
    EXPECT_EQ(CRect(180, 255, 220, 295), CRect(p->m_arrChildren[1]->m_rcMarker));
    EXPECT_EQ(CRect(5, 130, 45, 170), CRect(p->m_arrChildren[2]->m_rcMarker));
    EXPECT_EQ(CRect(355, 130, 395, 170), CRect(p->m_arrChildren[3]->m_rcMarker));
    // The arrow inside the frame: 32x24 horizontally centred + 1, 24x32
    // vertically centred + 1.
    EXPECT_EQ(CPoint(5, 4), p->m_arrChildren[0]->m_ptFrameOffset);
    // The 5 is (40 - 32) / 2 + 1. In the other direction the 24-pixel side has 16 pixels to spare,
    // of which 4 lie before a top or left arrow and 3 before a bottom or right one.
    EXPECT_EQ(CPoint(5, 3), p->m_arrChildren[1]->m_ptFrameOffset);
    EXPECT_EQ(CPoint(4, 5), p->m_arrChildren[2]->m_ptFrameOffset);
    EXPECT_EQ(CPoint(3, 5), p->m_arrChildren[3]->m_ptFrameOffset);
    for (int i = 0; i < 4; ++i) {
        // Once there is a frame, its size is the marker's size; the arrow's own 32x24 or 24x32 no
        // longer counts for the rectangle.
        EXPECT_EQ(CSize(40, 40), p->m_arrChildren[i]->m_sizeImage);
        // The shape is the frame's: all but the keyed corner.
        EXPECT_FALSE(p->m_arrChildren[i]->m_rgn.PtInRegion(0, 0));
        EXPECT_TRUE(p->m_arrChildren[i]->m_rgn.PtInRegion(39, 39));
    }
    delete p;
}

TEST_F(DockMarkerTest, CompassBoxIsCentredAndEachLookShiftsItsArrows)
{
    const CRect rcTarget(0, 0, 400, 300);
    // The box: the 88x88 centre + 12 each way, centred in the target.
    const CRect rcBox = CentredRect(rcTarget, CSize(100, 100));
    // The shifts are added to arrows that first sit flush in the 100x100 box. Positive and
    // negative values mirror each other in the flat looks, while the framed look moves its arrows
    // inward by 10 or 8 and 1 pixel sideways.
    struct Case {
        int nLook, nStyle;
        POINT shift[4];
    } cases[] = {
        {3, 1, {{1, 10}, {1, -8}, {10, 1}, {-8, 1}}},
        {1, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {3, 2, {{0, -18}, {0, 18}, {-18, 0}, {18, 0}}},
        {3, 3, {{0, -9}, {0, 9}, {-9, 0}, {9, 0}}},
    };
    for (const Case& c : cases) {
        CTestMarkerSkin pm(c.nLook);
        DockMarkerBase* p = pm.CreateDockMarker(c.nStyle);
        ASSERT_TRUE(p->Create(false, dockMarkerCompass, rcTarget));
        ASSERT_EQ(5, p->m_arrChildren.GetSize());
        // The centre stays put in every look: 88 in 100 leaves 6 on each side, so it covers (156,
        // 106, 244, 194).
        EXPECT_EQ(CentredRect(rcBox, CSize(88, 88)), CRect(p->m_arrChildren[0]->m_rcMarker));
        // Arrows are centred along their side of the box: (100 - 32) / 2 = 34. With style 2 the
        // top arrow moves from y 100..124 up by 18 to 82..106, and so ends exactly where the
        // centre image begins.
        const CRect placed[4] = {
            CRect(rcBox.left + 34, rcBox.top, rcBox.left + 66, rcBox.top + 24),
            CRect(rcBox.left + 34, rcBox.bottom - 24, rcBox.left + 66, rcBox.bottom),
            CRect(rcBox.left, rcBox.top + 34, rcBox.left + 24, rcBox.top + 66),
            CRect(rcBox.right - 24, rcBox.top + 34, rcBox.right, rcBox.top + 66),
        };
        for (int i = 0; i < 4; ++i) {
            CRect rcExpected = placed[i];
            rcExpected.OffsetRect(c.shift[i].x, c.shift[i].y);
            EXPECT_EQ(rcExpected, CRect(p->m_arrChildren[1 + i]->m_rcMarker))
                << "look " << c.nLook << " style " << c.nStyle << " arrow " << i;
            // Frames belong to the outer arrows; those around the compass have none in any look.
            EXPECT_TRUE(p->m_arrChildren[1 + i]->m_bmpFrame.IsEmpty());
        }
        delete p;
    }
}

TEST_F(DockMarkerTest, HoverImageOfAnotherSizeFailsTheWholeGroup)
{
    g_bMismatchedHover = true;
    // One single marker and three groups are tried. In a group some children may already be built
    // when the bad pair turns up, and none of them may remain.
    for (int nType : {dockMarkerTop, dockMarkerEdgeArrows, dockMarkerCompass, dockMarkerCompassWithTabs}) {
        CTestMarkerSkin pm;
        // Style 2 is asked for because the widening touches only the ids IsHoverId() lists.
        DockMarkerBase* p = pm.CreateDockMarker(2);
        EXPECT_FALSE(p->Create(false, nType, CRect(0, 0, 400, 300))) << nType;
        EXPECT_TRUE(p->IsEmpty());
        EXPECT_EQ(0, p->m_arrChildren.GetSize());
        delete p;
    }
}

TEST_F(DockMarkerTest, UnknownTypeFailsAndEmptyTypeSucceeds)
{
    CTestMarkerSkin pm;
    DockMarkerBase* p = pm.CreateDockMarker(1);
    EXPECT_TRUE(p->Create(false, dockMarkerEmpty, CRect(0, 0, 10, 10)));
    // 9 stands for a type that Create() does not know. The same object is used again after a
    // successful call, and it must still report that it is empty.
    EXPECT_FALSE(p->Create(false, 9, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(p->IsEmpty());
    delete p;
}

TEST_F(DockMarkerTest, BuildingAndDestroyingMarkerSetsLeaksNothing)
{
    CTestMarkerSkin pm;
    // One round builds and deletes both kinds of group, the compass without frames and, in look 3,
    // the edge arrows with them, so that images, frames and regions are all covered.
    auto round = [&](int nStyle) {
        DockMarkerBase* p = pm.CreateDockMarker(nStyle);
        p->Create(false, dockMarkerCompassWithTabs, CRect(0, 0, 400, 300));
        delete p;
        p = pm.CreateDockMarker(nStyle);
        p->Create(false, dockMarkerEdgeArrows, CRect(0, 0, 400, 300));
        delete p;
    };
    // Rounds before the first count let handles that are made once and kept, such as cached ones,
    // become part of the baseline instead of looking like leaks.
    round(1);
    round(2);
    // The counts are compared for equality, so even a single handle lost in 200 rounds fails the
    // test.
    const int nBefore = qlmtest::CountLiveGdiHandleTableEntries();
    for (int i = 0; i < 200; ++i)
        round(1 + i % 3);
    EXPECT_EQ(nBefore, qlmtest::CountLiveGdiHandleTableEntries());
}

// ---- tinting --------------------------------------------------------------

TEST_F(DockMarkerTest, ClassicLookLightensHoverImagesButNotTheCentre)
{
    CTestMarkerSkin pm(1);
    DockMarkerBase* p = pm.CreateDockMarker(1);
    ASSERT_TRUE(p->Create(false, dockMarkerCompass, CRect(0, 0, 400, 300)));
    // The synthetic hover image has the same colour as the normal one, so any difference found
    // below comes from tinting: lightness raised by 0.35, hue and saturation unchanged.
    const COLORREF clrLight = ColorAdjustHLS(kArrowColor, 0.0, 0.35, 0.0);
    DockMarkerBase* pCentre = p->m_arrChildren[0];
    // Child 0 is the centre, which must keep its hover image as loaded.
    EXPECT_EQ(kArrowColor, pCentre->m_bmpHover.GetPixelColor(10, 10));
    DockMarkerBase* pTop = p->m_arrChildren[1];
    EXPECT_EQ(kArrowColor, pTop->m_bmpNormal.GetPixelColor(10, 10));
    const COLORREF clrHover = pTop->m_bmpHover.GetPixelColor(10, 10);
    // Going to HLS and back rounds each channel, so a difference of up to 2 is accepted.
    EXPECT_NEAR(GetRValue(clrLight), GetRValue(clrHover), 2);
    EXPECT_NEAR(GetGValue(clrLight), GetGValue(clrHover), 2);
    EXPECT_NEAR(GetBValue(clrLight), GetBValue(clrHover), 2);
    // The key colour stays.
    EXPECT_EQ(kDockMarkerKeyColor, pTop->m_bmpHover.GetPixelColor(0, 0));
    delete p;
}

TEST_F(DockMarkerTest, LowColourClassicLookGreysBothImages)
{
    CExtSystemColors::SetTestScreenColorDepth(8);
    CTestMarkerSkin pm(1);
    CExtBitmap normal, hover;
    normal.CreateFilled(kArrowColor, CSize(4, 4));
    hover.CreateFilled(kArrowColor, CSize(4, 4));
    // Tinting is called directly on two equal images, without a marker around them. Both bitmaps
    // are changed in place.
    pm.TintDockMarkerBitmap(dockMarkerTop, normal, kDockMarkerKeyColor, hover, kDockMarkerKeyColor);
    // Equal red, green and blue is what makes a pixel grey. The exact shade is left open; only the
    // hover image has to be the lighter of the two, which the last check compares.
    for (COLORREF clr : {normal.GetPixelColor(1, 1), hover.GetPixelColor(1, 1)}) {
        EXPECT_EQ(GetRValue(clr), GetGValue(clr));
        EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    }
    EXPECT_GT(GetRValue(hover.GetPixelColor(1, 1)), GetRValue(normal.GetPixelColor(1, 1)));
}

// ---- the highlight ----------------------------------------------------------

DWORD Premultiplied(COLORREF clr)
{
    // The bytes run alpha, red, green, blue from the top, unlike a COLORREF, which has red lowest.
    // Alpha is 0x80 and each channel is halved to match it: RGB(200, 100, 50) becomes 0x80643219.
    return 0x80000000u | (DWORD(GetRValue(clr) / 2) << 16) | (DWORD(GetGValue(clr) / 2) << 8) | (GetBValue(clr) / 2);
}

TEST_F(DockMarkerTest, HighlightWithoutBorderIsFillEverywhereAtHalfAlpha)
{
    const int w = 20, h = 10;
    // The buffer starts with a value that is not the expected one, so a pixel the function skips
    // is noticed.
    std::vector<DWORD> px(w * h, 0xDEADBEEF);
    // Without a tab the two rectangles are not needed and may be NULL; the whole buffer is the
    // shape.
    FillDockHighlightPremultiplied(px.data(), w, h, false, NULL, NULL, RGB(200, 100, 50), RGB(0, 0, 0), 0);
    for (DWORD v : px)
        ASSERT_EQ(Premultiplied(RGB(200, 100, 50)), v);
}

TEST_F(DockMarkerTest, HighlightBorderRunsAlongOuterEdgesButNotTheSeam)
{
    const int w = 40, h = 30;
    const COLORREF clrFill = RGB(0, 64, 196), clrBorder = RGB(255, 255, 255);
    // The tab, x 5 to 19, stands on top of the body and shares the line y = 10 with it. Both
    // together make one outline.
    const CRect rcBody(0, 10, 40, 30), rcTab(5, 0, 20, 10);
    std::vector<DWORD> px(w * h, 0x12345678);
    FillDockHighlightPremultiplied(px.data(), w, h, true, &rcBody, &rcTab, clrFill, clrBorder, 2);
    // The buffer is stored bottom row first, as in a bottom-up DIB, while the rectangles count
    // from the top. The point (0, 0) is therefore at index 29 * 40.
    auto at = [&](int x, int y) { return px[(h - 1 - y) * w + x]; };
    // The border is 2 wide: x 5 and 6 of the tab are border, 7 is fill. Under the tab, y 8 to 11
    // at x = 10 stays fill, as there is no line at the seam. At x = 30 the body's top is free, so
    // y 10 and 11 are border and 12 is fill. At the bottom, 28 and 29 are border and 27 is fill.
    struct Case {
        int x, y;
        COLORREF clr;  // -1: outside
    } cases[] = {
        {30, 5, COLORREF(-1)}, {0, 0, COLORREF(-1)}, {25, 9, COLORREF(-1)},
        {5, 0, clrBorder},    {6, 1, clrBorder},    {19, 5, clrBorder},    {7, 5, clrFill},
        {10, 8, clrFill},     {10, 9, clrFill},     {10, 10, clrFill},     {10, 11, clrFill},
        {30, 10, clrBorder},  {30, 11, clrBorder},  {30, 12, clrFill},     {0, 20, clrBorder},
        {39, 20, clrBorder},  {20, 29, clrBorder},  {20, 27, clrFill},
    };
    for (const Case& c : cases) {
        // Points outside both rectangles must be overwritten with 0, which is fully transparent,
        // and not keep their starting value.
        const DWORD expected = c.clr == COLORREF(-1) ? 0 : Premultiplied(c.clr);
        EXPECT_EQ(expected, at(c.x, c.y)) << c.x << "," << c.y;
    }
}

TEST_F(DockMarkerTest, HighlightFillColourDependsOnTheMarkerLook)
{
    const COLORREF clrHighlight = CExtSystemColors::GetSysColor(COLOR_HIGHLIGHT);
    // With look 1 a given colour is used, and -1 stands for the system's highlight colour.
    EXPECT_EQ(clrHighlight, ResolveDockHighlightFill(COLORREF(-1), 1));
    EXPECT_EQ(RGB(1, 2, 3), ResolveDockHighlightFill(RGB(1, 2, 3), 1));
    // Looks 2 and 3 have a fixed fill and ignore the colour passed in. Written as a COLORREF the
    // blue byte comes first, so 0xC44000 is RGB(0, 64, 196).
    EXPECT_EQ(COLORREF(0xC44000), ResolveDockHighlightFill(COLORREF(-1), 2));
    EXPECT_EQ(COLORREF(0xC44000), ResolveDockHighlightFill(RGB(1, 2, 3), 3));
    EXPECT_EQ(CExtSystemColors::GetSysColor(COLOR_ACTIVEBORDER), ResolveDockHighlightBorder(COLORREF(-1), 1));
    // The second argument is the border width. At 0 no border is drawn, so -1 is handed back
    // unresolved.
    EXPECT_EQ(COLORREF(-1), ResolveDockHighlightBorder(COLORREF(-1), 0));
    EXPECT_EQ(RGB(9, 9, 9), ResolveDockHighlightBorder(RGB(9, 9, 9), 3));
}

TEST_F(DockMarkerTest, HighlightFallbackAveragesAndLightensAboveEightBits)
{
    CTestMarkerSkin pm(3);
    const int w = 8, h = 6;
    const COLORREF clrBack = RGB(100, 100, 100);
    // The same grey as clrBack in the buffer's own layout: 0x64 is 100, with full alpha.
    const DWORD pxBack = 0xFF646464;
    std::vector<DWORD> px(w * h, pxBack);
    // The parameter is a COLORREF pointer, but the pixels are in DIB order with red in bits 16 to
    // 23, hence the cast.
    pm.PaintDockHighlight(reinterpret_cast<COLORREF*>(px.data()), w, h, false, true, NULL, NULL, COLORREF(-1),
                          COLORREF(-1), 0);
    const COLORREF clrFill = RGB(0x00, 0x40, 0xC4);
    // The halves per channel are (100 + 0) / 2 = 50, (100 + 64) / 2 = 82 and (100 + 196) / 2 =
    // 148. The mix is then lightened by 0.1, in this order.
    const COLORREF clrMix = RGB((GetRValue(clrBack) + GetRValue(clrFill)) / 2,
                                (GetGValue(clrBack) + GetGValue(clrFill)) / 2,
                                (GetBValue(clrBack) + GetBValue(clrFill)) / 2);
    const COLORREF clrExpected = ColorAdjustHLS(clrMix, 0.0, 0.1, 0.0);
    // The result is opaque, since this path writes finished pixels and not something to be blended
    // later.
    const DWORD expected =
        0xFF000000u | (GetRValue(clrExpected) << 16) | (GetGValue(clrExpected) << 8) | GetBValue(clrExpected);
    for (DWORD v : px)
        ASSERT_EQ(expected, v);
}

TEST_F(DockMarkerTest, HighlightFallbackIsACheckerboardAtEightBits)
{
    // The depth is what switches the fallback from averaging to the pattern.
    CExtSystemColors::SetTestScreenColorDepth(8);
    CTestMarkerSkin pm(3);
    const int w = 8, h = 6;
    const DWORD pxBack = 0xFF646464;
    std::vector<DWORD> px(w * h, pxBack);
    const CRect rcBody(0, 2, 8, 6), rcTab(0, 0, 3, 2);
    pm.PaintDockHighlight(reinterpret_cast<COLORREF*>(px.data()), w, h, true, true, &rcBody, &rcTab, COLORREF(-1),
                          COLORREF(-1), 0);
    const COLORREF clr16 = pm.GetColor(16);
    const DWORD checker = 0xFF000000u | (GetRValue(clr16) << 16) | (GetGValue(clr16) << 8) | GetBValue(clr16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bInShape = rcBody.PtInRect(CPoint(x, y)) || rcTab.PtInRect(CPoint(x, y));
            // The pattern counts rows from the bottom, as the buffer does. With h = 6, the lowest
            // line y = 5 is row 0, so x = 1 is painted there and x = 0 is not.
            const int nRow = h - 1 - y;
            // Both the other half of the board and everything outside the body and tab must keep
            // the background unchanged.
            const DWORD expected = (bInShape && ((x + nRow) % 2) == 1) ? checker : pxBack;
            EXPECT_EQ(expected, px[(h - 1 - y) * w + x]) << x << "," << y;
        }
}

TEST_F(DockMarkerTest, HighlightBitmapNeedsAWindowAndLeaksNothing)
{
    CTestMarkerSkin pm(3);
    EXPECT_FALSE(pm.CreateDockHighlightBitmap(NULL, 20, 20, false, true, NULL, NULL, COLORREF(-1), COLORREF(-1), 0));
    // The layered style is required, because UpdateLayeredWindow() fails on a window without it.
    HWND hWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 10, 10, 60, 40, NULL,
                                  NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    const CRect rcBody(0, 10, 60, 40), rcTab(4, 0, 30, 10);
    // A first call before counting, so that handles made only once are in the baseline. Its result
    // is not what this test is about.
    pm.CreateDockHighlightBitmap(hWnd, 60, 40, true, true, &rcBody, &rcTab, COLORREF(-1), COLORREF(-1), 2);
    const int nBefore = qlmtest::CountLiveGdiHandleTableEntries();
    // The tab flag alternates, so the path with and without the tab shape is run 50 times each.
    for (int i = 0; i < 100; ++i)
        pm.CreateDockHighlightBitmap(hWnd, 60, 40, i % 2 == 0, true, &rcBody, &rcTab, COLORREF(-1), COLORREF(-1), 2);
    EXPECT_EQ(nBefore, qlmtest::CountLiveGdiHandleTableEntries());
    ::DestroyWindow(hWnd);
}

// ---- the images in the toolkit's resources -------------------------------

typedef CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*> MarkerWndArray;

// A look together with the style to request. The look matters mainly for style 1, which gives
// different classes for looks 1 and 3.
struct LookCase {
    int nLook, nStyle;
    const char* pszName;
};
// The order is also used as an index: the picture test draws one column for each entry, and the
// window count test keeps one skin for each.
const LookCase kLooks[] = {{1, 1, "classic"}, {3, 1, "framed"}, {3, 2, "flat-xp"}, {3, 3, "flat-vista"}};

TEST_F(DockMarkerTest, ResourceImagesLoadForEveryLookWithEqualSizesAndKeyedShapes)
{
    const CRect rcTarget(0, 0, 400, 300);
    for (const LookCase& look : kLooks) {
        // This skin does not replace the markers' image loading, so Create() reads the toolkit's
        // real resources here.
        painttest::CSwitchableTestSkin pm;
        pm.SetDockingStyle(look.nLook);
        for (int nType : {dockMarkerEdgeArrows, dockMarkerCompassWithTabs}) {
            DockMarkerBase* p = pm.CreateDockMarker(look.nStyle);
            ASSERT_TRUE(p->Create(false, nType, rcTarget)) << look.pszName << " " << nType;
            for (INT_PTR i = 0; i < p->m_arrChildren.GetSize(); ++i) {
                DockMarkerBase* pChild = p->m_arrChildren[i];
                SCOPED_TRACE(std::string(look.pszName) + " type " + std::to_string(pChild->m_nMarkerType));
                // Create() refuses a pair of unequal sizes, so this has to hold for every image
                // pair that ships.
                EXPECT_EQ(pChild->m_bmpNormal.GetSize(), pChild->m_bmpHover.GetSize());
                if (pChild->m_nMarkerType == dockMarkerCentre) {
                    EXPECT_EQ(CSize(88, 88), pChild->m_sizeImage);
                }
                // The shape leaves out the green corners and keeps the middle.
                ASSERT_NE(nullptr, pChild->m_rgn.GetSafeHandle());
                const CSize size = pChild->m_sizeImage;
                EXPECT_TRUE(pChild->m_rgn.PtInRegion(size.cx / 2, size.cy / 2));
                EXPECT_FALSE(pChild->m_rgn.PtInRegion(0, 0));
                // The rectangle on screen has to match the image, since the region was built in
                // the image's coordinates.
                EXPECT_EQ(size, CRect(pChild->m_rcMarker).Size());
                if (!pChild->m_bmpFrame.IsEmpty()) {
                    // The arrow fits inside its frame at the frame offset.
                    const CSize sizeArrow = pChild->m_bmpNormal.GetSize();
                    EXPECT_EQ(size, pChild->m_bmpFrame.GetSize());
                    EXPECT_LE(pChild->m_ptFrameOffset.x + sizeArrow.cx, size.cx);
                    EXPECT_LE(pChild->m_ptFrameOffset.y + sizeArrow.cy, size.cy);
                }
            }
            // Framed and flat looks give the frame-edge arrows frames.
            if (nType == dockMarkerEdgeArrows) {
                // Only the classic look, 1, goes without frames; the other three entries have look
                // 3.
                for (INT_PTR i = 0; i < 4; ++i)
                    EXPECT_EQ(look.nLook != 1, !p->m_arrChildren[i]->m_bmpFrame.IsEmpty()) << look.pszName;
            }
            delete p;
        }
    }
}

TEST_F(DockMarkerTest, FlatLooksPickOuterAndInnerImagesByTheOuterFlag)
{
    painttest::CSwitchableTestSkin pm;
    for (int nStyle : {2, 3}) {
        DockMarkerBase* pOuter = pm.CreateDockMarker(nStyle);
        DockMarkerBase* pInner = pm.CreateDockMarker(nStyle);
        // The flag has to be set before Create(), because that is when the images are chosen. Both
        // calls pass true for the set, so the only difference between the two markers is this
        // flag.
        pOuter->m_bOuter = true;
        ASSERT_TRUE(pOuter->Create(true, dockMarkerTop, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(pInner->Create(true, dockMarkerTop, CRect(0, 0, 400, 300)));
        // The different size shows that another image was loaded, without naming any id.
        EXPECT_NE(pOuter->m_bmpNormal.GetSize(), pInner->m_bmpNormal.GetSize()) << nStyle;
        EXPECT_EQ(pOuter->m_bmpNormal.GetSize(), pOuter->m_bmpFrame.GetSize());
        EXPECT_TRUE(pInner->m_bmpFrame.IsEmpty());
        delete pOuter;
        delete pInner;
    }
}

// ---- marker windows -------------------------------------------------------

int CountThreadWindows()
{
    // EnumThreadWindows() visits the thread's top-level windows, hidden ones included, so a marker
    // window that was made but never shown is counted as well.
    int n = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND, LPARAM lParam) -> BOOL {
            ++*reinterpret_cast<int*>(lParam);
            // Returning FALSE would stop the enumeration after the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

TEST_F(DockMarkerTest, CompassWithTabsMakesSixShapedTopmostWindowsInOrder)
{
    CTestMarkerSkin pm(3);
    MarkerWndArray arr;
    const CRect rcTarget(100, 50, 500, 350);
    ASSERT_TRUE(pm.CreateDockMarkerWindows(false, dockMarkerCompassWithTabs, rcTarget, arr, 1, NULL));
    ASSERT_EQ(6, arr.GetSize());
    const int expected[] = {dockMarkerCentre, dockMarkerTabCentre, dockMarkerTop,
                            dockMarkerBottom, dockMarkerLeft, dockMarkerRight};
    // A second marker built for the same type and target supplies the expected rectangles, so
    // window positions are checked against the placing code instead of repeated numbers.
    DockMarkerBase* pModel = pm.CreateDockMarker(1);
    ASSERT_TRUE(pModel->Create(false, dockMarkerCompassWithTabs, rcTarget));
    for (int i = 0; i < 6; ++i) {
        CExtDynDockMarkerWnd* pWnd = arr[i];
        ASSERT_NE(nullptr, pWnd->GetSafeHwnd());
        EXPECT_EQ(expected[i], pWnd->GetMarkerType());
        EXPECT_FALSE(pWnd->IsOuterSet());
        EXPECT_FALSE(pWnd->IsOuter());
        EXPECT_TRUE((pWnd->GetStyle() & WS_POPUP) != 0);
        EXPECT_TRUE((pWnd->GetExStyle() & WS_EX_TOPMOST) != 0);
        CRect rcWnd;
        pWnd->GetWindowRect(&rcWnd);
        EXPECT_EQ(CRect(pModel->m_arrChildren[i]->m_rcMarker), rcWnd) << i;
        // Shaped by the image's key colour.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(ERROR, ::GetWindowRgn(pWnd->GetSafeHwnd(), hRgn));
        EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
        // rcWnd is in screen coordinates but the region is relative to the window, so only the
        // width and height are used.
        EXPECT_TRUE(::PtInRegion(hRgn, rcWnd.Width() / 2, rcWnd.Height() / 2));
        ::DeleteObject(hRgn);
        // Each window is owned by the one made before it.
        EXPECT_EQ(i == 0 ? NULL : arr[i - 1]->GetSafeHwnd(), ::GetWindow(pWnd->GetSafeHwnd(), GW_OWNER));
    }
    // An owned window stays above its owner and is destroyed along with it. The chain therefore
    // keeps later markers on top, and it also decides which windows vanish when an earlier one
    // goes.
    delete pModel;
    // The handle is kept because the array is emptied, after which there is no other way to ask
    // whether the window is gone.
    const HWND hFirst = arr[0]->GetSafeHwnd();
    CExtDynDockMarkerWnd::DestroyAllMarkers(arr, false);
    EXPECT_EQ(0, arr.GetSize());
    EXPECT_FALSE(::IsWindow(hFirst));
}

TEST_F(DockMarkerTest, EdgeArrowWindowsCarryTheOuterFlagAndTheirFrames)
{
    CTestMarkerSkin pm(3);
    MarkerWndArray arr;
    ASSERT_TRUE(pm.CreateDockMarkerWindows(true, dockMarkerEdgeArrows, CRect(0, 0, 400, 300), arr, 1, NULL));
    ASSERT_EQ(4, arr.GetSize());
    for (int i = 0; i < 4; ++i) {
        // This depends on top, bottom, left and right having consecutive values in that order.
        EXPECT_EQ(dockMarkerTop + i, arr[i]->GetMarkerType());
        EXPECT_TRUE(arr[i]->IsOuterSet());
        EXPECT_TRUE(arr[i]->IsOuter());
        EXPECT_TRUE(arr[i]->HasFrameImage());
    }
    // A new set replaces the windows of the array.
    const HWND hOld = arr[0]->GetSafeHwnd();
    // The array still holds the four edge windows. The call has to destroy them first, as
    // otherwise they would stay on screen with nobody holding them.
    ASSERT_TRUE(pm.CreateDockMarkerWindows(true, dockMarkerCentre, CRect(0, 0, 400, 300), arr, 1, NULL));
    EXPECT_FALSE(::IsWindow(hOld));
    ASSERT_EQ(1, arr.GetSize());
    CExtDynDockMarkerWnd::DestroyAllMarkers(arr, true);
}

TEST_F(DockMarkerTest, HoverImageOfAnotherSizeMakesNoWindow)
{
    g_bMismatchedHover = true;
    CTestMarkerSkin pm(3);
    MarkerWndArray arr;
    // Counting the thread's windows catches one that was created and then dropped from the array
    // without being destroyed.
    const int nWindows = CountThreadWindows();
    EXPECT_FALSE(pm.CreateDockMarkerWindows(false, dockMarkerCompassWithTabs, CRect(0, 0, 400, 300), arr, 2, NULL));
    EXPECT_EQ(0, arr.GetSize());
    EXPECT_EQ(nWindows, CountThreadWindows());
}

// Image blocks still allocated, to see that marker-window objects are freed.
int g_nLiveBlocks = 0;
// Image memory is handed out with 16-byte alignment, so it must go back through CountingFree(),
// which uses the matching _aligned_free().
void* CountingAlloc(size_t n)
{
    ++g_nLiveBlocks;
    return _aligned_malloc(n, 16);
}
// Freeing NULL is allowed and must not lower the count, or it would hide a leaked block.
void CountingFree(void* p)
{
    if (p != NULL)
        --g_nLiveBlocks;
    _aligned_free(p);
}

TEST_F(DockMarkerTest, AWindowThatCannotBeCreatedIsDeletedWithItsRegion)
{
    CTestMarkerSkin pm(3);
    // An owner handle that names no window makes creation fail.
    CWnd wndGone;
    wndGone.m_hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0));
    // The pair is installed before the loop makes its first image and removed after the last one
    // is freed, so the loop's blocks return to the allocator they came from.
    CExtBitmap::SetBlockAllocator(CountingAlloc, CountingFree);
    g_nLiveBlocks = 0;
    const int nGdi = qlmtest::CountLiveGdiHandleTableEntries();
    for (int i = 0; i < 5; ++i) {
        DockMarkerBase* p = pm.CreateDockMarker(1);
        ASSERT_TRUE(p->Create(false, dockMarkerEdgeArrows, CRect(0, 0, 400, 300)));
        MarkerWndArray arr;
        // The owner is passed straight to the marker. Since the first window cannot be created,
        // the array must stay empty.
        EXPECT_FALSE(p->CreateWindows(false, arr, &wndGone));
        EXPECT_EQ(0, arr.GetSize());
        // The marker's own images go here. Blocks still counted afterwards would belong to window
        // objects that were not deleted.
        delete p;
    }
    EXPECT_EQ(0, g_nLiveBlocks);
    EXPECT_EQ(nGdi, qlmtest::CountLiveGdiHandleTableEntries());
    CExtBitmap::SetBlockAllocator(NULL, NULL);
    // The destructor of CWnd destroys a window whose handle is still set, so the made-up handle
    // has to be cleared before wndGone goes out of scope.
    wndGone.m_hWnd = NULL;
}

TEST_F(DockMarkerTest, TwoHundredWindowSetsLeaveGdiAndWindowCountsAsTheyWere)
{
    MarkerWndArray arr;
    mfctest::Canvas canvas(100, 100);
    // The hover outline is painted only when the control bars' style is 1, so this brings the
    // outline's drawing into the rounds as well.
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    // Rounds alternate between the frame-edge set and the compass, in
    // every look.
    painttest::CSwitchableTestSkin skins[4];
    for (int n = 0; n < 4; ++n)
        skins[n].SetDockingStyle(kLooks[n].nLook);
    auto round = [&](int i) {
        // Two rounds in a row share a look: even i makes the outer arrows, odd i the compass. i =
        // 0 and 1 are classic, 2 and 3 framed, and after i = 7 all eight combinations have been
        // run.
        const LookCase& look = kLooks[(i / 2) % 4];
        painttest::CSwitchableTestSkin& pm = skins[(i / 2) % 4];
        const bool bOuterSet = i % 2 == 0;
        pm.CreateDockMarkerWindows(bOuterSet, bOuterSet ? dockMarkerEdgeArrows : dockMarkerCompassWithTabs,
                                   CRect(0, 0, 400, 300), arr, look.nStyle, NULL);
        // Painting builds the windows' cached images, hot and not.
        for (INT_PTR n = 0; n < arr.GetSize(); ++n) {
            // Every second window is made hot, so both the normal and the hover image get cached.
            arr[n]->SetHotState(n % 2, dockMarkerTop);
            // WM_PRINTCLIENT makes the window draw into the given DC at once, whether or not it is
            // visible.
            arr[n]->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        }
        CExtDynDockMarkerWnd::DestroyAllMarkers(arr, bOuterSet);
    };
    // Eight rounds go through each combination once, so whatever is created on first use exists
    // before the counts are taken. The 200 that follow repeat the cycle 25 times.
    for (int i = 0; i < 8; ++i)
        round(i);
    const int nGdi = qlmtest::CountLiveGdiHandleTableEntries();
    const int nWindows = CountThreadWindows();
    for (int i = 0; i < 200; ++i)
        round(i);
    EXPECT_EQ(nGdi, qlmtest::CountLiveGdiHandleTableEntries());
    EXPECT_EQ(nWindows, CountThreadWindows());
}

TEST_F(DockMarkerTest, ControlBarsTakeTheOverrideElseThePaintManagersStyle)
{
    // -1 means that there is no override. TearDown() puts this value back after each test.
    EXPECT_EQ(-1, CExtControlBar::g_nDockMarkerStyleOverride);
    // The installed XP skin shows no markers.
    EXPECT_EQ(0, CExtControlBar::GetDockMarkerStyle());
    CExtControlBar::g_nDockMarkerStyleOverride = 2;
    EXPECT_EQ(2, CExtControlBar::GetDockMarkerStyle());
    CExtControlBar::g_nDockMarkerStyleOverride = -1;
    painttest::CSwitchableTestSkin* pSkin = new painttest::CSwitchableTestSkin;
    // The skin's answer comes back as it is: 4 stays 4 here, because normalising happens only when
    // a marker is made.
    pSkin->m_nTestDockMarkerStyle = 4;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
    EXPECT_EQ(4, CExtControlBar::GetDockMarkerStyle());
    // Installing NULL brings back a skin without markers, so the next tests do not run with the
    // switchable one.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ(0, CExtControlBar::GetDockMarkerStyle());
}

// ---- the hover outline ------------------------------------------------------

// A marker window of the given type and size, made from plain images.
CExtDynDockMarkerWnd* MakeMarkerWindow(int nMarkerType, CSize size, bool bFrame)
{
    CExtBitmap bmp;
    bmp.CreateFilled(kArrowColor, size);
    // An image that was never created stands for a marker without a frame.
    CExtBitmap bmpNone;
    // The constructor creates the window itself. Callers end it with DestroyWindow() and do not
    // delete the object. The same image serves as normal and hover, since these tests look only at
    // the outline.
    return new CExtDynDockMarkerWnd(NULL, false, nMarkerType, bmp, bmp, NULL, CRect(CPoint(0, 0), size),
                                    bFrame ? bmp : bmpNone, 0, 0, false);
}

// It differs from the arrow colour, so counting pixels of this value counts outline pixels only.
const COLORREF kOutline = RGB(0x00, 0x60, 0xC4);

TEST_F(DockMarkerTest, HotFramedArrowIsOutlinedOnThreeSidesOpenTowardTheTarget)
{
    CTestMarkerSkin pm(3);
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    // The side left out is the one facing the target's middle: a top arrow has no line at the
    // bottom, a left arrow none at the right.
    struct Case {
        int nType;
        const char* pszSides;  // t b l r
    } cases[] = {{dockMarkerTop, "tlr"}, {dockMarkerBottom, "blr"}, {dockMarkerLeft, "tbl"}, {dockMarkerRight, "tbr"}};
    for (const Case& c : cases) {
        CExtDynDockMarkerWnd* pWnd = MakeMarkerWindow(c.nType, CSize(20, 16), true);
        mfctest::Canvas canvas(40, 40, buttontest::kPaper);
        // Right and bottom are exclusive, so the last row of the marker is 25 and the last column
        // 29, which is where the probes below look.
        const CRect rc(10, 10, 30, 26);
        pm.PaintDockMarker(canvas.DC(), rc, c.nType, true, pWnd, 0);
        const std::string sides = c.pszSides;
        auto has = [&](char side) { return sides.find(side) != std::string::npos; };
        EXPECT_EQ(has('t'), canvas.Pixel(20, 10) == kOutline) << c.nType;
        EXPECT_EQ(has('b'), canvas.Pixel(20, 25) == kOutline) << c.nType;
        EXPECT_EQ(has('l'), canvas.Pixel(10, 18) == kOutline) << c.nType;
        EXPECT_EQ(has('r'), canvas.Pixel(29, 18) == kOutline) << c.nType;
        // One pixel wide, nothing inside or outside.
        EXPECT_EQ(buttontest::kPaper, canvas.Pixel(20, 18));
        EXPECT_EQ(buttontest::kPaper, canvas.Pixel(9, 9));
        EXPECT_EQ(buttontest::kPaper, canvas.Pixel(30, 26));
        // Two corners are shared, so they are counted once: 20 + 2 * 16 - 2 = 50 for top and
        // bottom, 2 * 20 + 16 - 2 = 54 for left and right. An exact count also rules out stray
        // pixels that no probe hits.
        const int nExpected = c.nType <= dockMarkerBottom ? 20 + 2 * 16 - 2 : 2 * 20 + 16 - 2;
        EXPECT_EQ(nExpected, canvas.Count(kOutline)) << c.nType;
        pWnd->DestroyWindow();
    }
}

TEST_F(DockMarkerTest, OutlineNeedsAHotFramedMarkerWindowTheBarStyleOneAndAFramedLook)
{
    CTestMarkerSkin pm(3);
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    CExtDynDockMarkerWnd* pFramed = MakeMarkerWindow(dockMarkerTop, CSize(20, 16), true);
    CExtDynDockMarkerWnd* pPlain = MakeMarkerWindow(dockMarkerTop, CSize(20, 16), false);
    CExtControlBar bar;
    const CRect rc(10, 10, 30, 26);
    // Each call paints on a fresh canvas, so a result cannot come from an earlier one. The lambda
    // returns the number of outline pixels.
    auto outlined = [&](CExtPaintManager& skin, bool bHot, CObject* pObject) {
        mfctest::Canvas canvas(40, 40, buttontest::kPaper);
        skin.PaintDockMarker(canvas.DC(), rc, dockMarkerTop, bHot, pObject, 0);
        return canvas.Count(kOutline);
    };
    // All conditions are met here. Each check after it takes away just one, so a zero can be put
    // down to that condition.
    EXPECT_GT(outlined(pm, true, pFramed), 0);
    EXPECT_EQ(0, outlined(pm, false, pFramed));
    EXPECT_EQ(0, outlined(pm, true, pPlain));
    // Objects that are no marker window draw nothing.
    EXPECT_EQ(0, outlined(pm, true, &bar));
    EXPECT_EQ(0, outlined(pm, true, NULL));
    CTestMarkerSkin classic(1);
    EXPECT_EQ(0, outlined(classic, true, pFramed));
    // Every style other than 1 is tried, the automatic style 4 included.
    for (int nStyle : {0, 2, 3, 4}) {
        CExtControlBar::g_nDockMarkerStyleOverride = nStyle;
        EXPECT_EQ(0, outlined(pm, true, pFramed)) << nStyle;
    }
    pFramed->DestroyWindow();
    pPlain->DestroyWindow();
}

TEST_F(DockMarkerTest, EachCompassArmGetsItsOutline)
{
    // Look 2 counts as a framed look too, so it draws the outline just as look 3 does.
    CTestMarkerSkin pm(2);
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    // There is no frame here: unlike a single arrow, the compass centre is outlined without one.
    CExtDynDockMarkerWnd* pWnd = MakeMarkerWindow(dockMarkerCentre, CSize(88, 88), false);
    const CRect rc(6, 6, 94, 94);
    struct Probe {
        int x, y;
    };
    // The probes are relative to the 88x88 image. The top arm, for example, has side lines at x 29
    // and 57 reaching from y 0 to 22, and an outer edge at y 0 between them.
    struct Case {
        int nPart;
        std::vector<Probe> on;
    } cases[] = {
        {dockMarkerTop, {{29, 0}, {57, 0}, {43, 0}, {29, 22}, {57, 22}}},
        {dockMarkerBottom, {{29, 87}, {57, 87}, {29, 64}, {57, 64}}},
        {dockMarkerLeft, {{0, 29}, {22, 29}, {0, 57}, {22, 57}, {0, 43}}},
        {dockMarkerRight, {{64, 29}, {87, 29}, {64, 57}, {87, 57}, {87, 43}}},
        {dockMarkerTabCentre, {{30, 29}, {65, 30}, {65, 64}, {30, 65}}},
    };
    for (const Case& c : cases) {
        // The second argument says which arm the mouse is over. The marker type stays
        // dockMarkerCentre, so the painter has to ask the window for the part.
        pWnd->SetHotState(1, c.nPart);
        mfctest::Canvas canvas(100, 100, buttontest::kPaper);
        pm.PaintDockMarker(canvas.DC(), rc, dockMarkerCentre, true, pWnd, 0);
        for (const Probe& probe : c.on)
            EXPECT_EQ(kOutline, canvas.Pixel(rc.left + probe.x, rc.top + probe.y))
                << "part " << c.nPart << " at " << probe.x << "," << probe.y;
        // Nothing in the middle of the compass or beyond the arm's lines.
        EXPECT_EQ(buttontest::kPaper, canvas.Pixel(rc.left + 44, rc.top + 44)) << c.nPart;
        EXPECT_GT(canvas.Count(kOutline), 0);
    }
    // Without a hovered part, nothing.
    pWnd->SetHotState(1, -1);
    mfctest::Canvas canvas(100, 100, buttontest::kPaper);
    pm.PaintDockMarker(canvas.DC(), rc, dockMarkerCentre, true, pWnd, 0);
    EXPECT_EQ(0, canvas.Count(kOutline));
    pWnd->DestroyWindow();
}

TEST_F(DockMarkerTest, WindowPaintsFrameThenImageAtTheOffsetThenTheOutline)
{
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    CExtBitmap bmpFrame, bmpArrow;
    bmpFrame.CreateFilled(RGB(200, 200, 200), CSize(30, 30));
    bmpArrow.CreateFilled(RGB(0, 0, 255), CSize(10, 8));
    // The arrow's key-coloured corner lets the frame show through.
    bmpArrow.SetPixelColorAndAlpha(0, 0, kDockMarkerKeyColor, 255);
    CExtBitmap bmpHover;
    bmpHover.CreateFilled(RGB(255, 0, 0), CSize(10, 8));
    // The 10x8 arrow goes to (6, 4) inside the 30x30 frame, so it covers x 6 to 15 and y 4 to 11.
    CExtDynDockMarkerWnd* pWnd = new CExtDynDockMarkerWnd(NULL, true, dockMarkerTop, bmpArrow, bmpHover, NULL,
                                                          CRect(0, 0, 30, 30), bmpFrame, 6, 4, true);
    ASSERT_NE(nullptr, pWnd->GetSafeHwnd());
    mfctest::Canvas canvas(30, 30, buttontest::kPaper);
    pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    EXPECT_EQ(RGB(200, 200, 200), canvas.Pixel(2, 2));
    // This is the arrow's first pixel, which is in the key colour. If it were drawn as it is, the
    // frame's grey would not show here.
    EXPECT_EQ(RGB(200, 200, 200), canvas.Pixel(6, 4));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(7, 4));
    // The arrow's last pixel; (16, 12) in the next check is one step further and belongs to the
    // frame again.
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(15, 11));
    EXPECT_EQ(RGB(200, 200, 200), canvas.Pixel(16, 12));
    // The installed XP skin is a framed look: hot shows the hover image and
    // the outline.
    pWnd->SetHotState(1);
    // The same canvas is painted a second time, so the frame and the hover image have to cover the
    // earlier picture completely.
    pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(10, 8));
    EXPECT_EQ(kOutline, canvas.Pixel(15, 0));
    EXPECT_EQ(kOutline, canvas.Pixel(0, 15));
    // The marker is a top arrow, so its bottom side stays open and shows the frame.
    EXPECT_EQ(RGB(200, 200, 200), canvas.Pixel(15, 29));
    pWnd->DestroyWindow();
}

TEST_F(DockMarkerTest, HighlightBitmapDoesNothingWithoutUpdateLayeredWindow)
{
    CTestMarkerSkin pm(3);
    HWND hWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 10, 10, 60, 40, NULL,
                                  NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    // The holder keeps the address of the function in a pointer, which lets the test act as if the
    // system did not have it.
    auto pfnSaved = g_PaintManagerHolder.m_pfnUpdateLayeredWindow;
    ASSERT_NE(nullptr, pfnSaved);
    // The same call succeeds while the pointer is set, so the failure below can only come from its
    // absence.
    EXPECT_TRUE(pm.CreateDockHighlightBitmap(hWnd, 60, 40, false, true, NULL, NULL, COLORREF(-1), COLORREF(-1), 1));
    g_PaintManagerHolder.m_pfnUpdateLayeredWindow = NULL;
    // Counted just before the failing call: giving up must not leave a bitmap or DC behind.
    const int nGdi = qlmtest::CountLiveGdiHandleTableEntries();
    EXPECT_FALSE(pm.CreateDockHighlightBitmap(hWnd, 60, 40, false, true, NULL, NULL, COLORREF(-1), COLORREF(-1), 1));
    EXPECT_EQ(nGdi, qlmtest::CountLiveGdiHandleTableEntries());
    // The holder is shared by all tests, so the pointer has to be put back.
    g_PaintManagerHolder.m_pfnUpdateLayeredWindow = pfnSaved;
    ::DestroyWindow(hWnd);
}

// ---- the picture ------------------------------------------------------------

// Each marker window prints itself, clipped to its shape, where it stands
// relative to the target's corner.
void PrintMarkerWindows(mfctest::Canvas& canvas, MarkerWndArray& arr, CPoint ptTarget, CPoint ptAt)
{
    // Windows are printed in array order, so later markers cover earlier ones where they overlap.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        CExtDynDockMarkerWnd* pWnd = arr[i];
        CRect rcWnd;
        pWnd->GetWindowRect(&rcWnd);
        // With the target's corner at (1000, 1000) and ptAt at (10, 10), a window at (1005, 1100)
        // is printed at (15, 110).
        const CPoint pt = ptAt + (rcWnd.TopLeft() - ptTarget);
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn() copies into a region that must already exist, which is why an empty one
        // is made first. The clip region is in device units and so is moved by hand, as the
        // viewport origin does not shift it. SelectClipRgn() takes a copy, so the region can be
        // deleted at once.
        if (::GetWindowRgn(pWnd->GetSafeHwnd(), hRgn) != ERROR) {
            ::OffsetRgn(hRgn, pt.x, pt.y);
            ::SelectClipRgn(canvas.Handle(), hRgn);
        }
        ::DeleteObject(hRgn);
        // The window draws from its own (0, 0), so the origin is moved for the length of the
        // message and then restored for the next window.
        POINT ptOld;
        ::SetViewportOrgEx(canvas.Handle(), pt.x, pt.y, &ptOld);
        pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        ::SetViewportOrgEx(canvas.Handle(), ptOld.x, ptOld.y, NULL);
        ::SelectClipRgn(canvas.Handle(), NULL);
    }
}

// A premultiplied highlight laid over the canvas's pixels.
void BlendHighlight(mfctest::Canvas& canvas, const std::vector<DWORD>& px, int w, int h, CPoint ptAt)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The same bottom-up row order as in the highlight tests.
            const DWORD v = px[(h - 1 - y) * w + x];
            const int a = v >> 24;
            const COLORREF back = canvas.Pixel(ptAt.x + x, ptAt.y + y);
            // The source is already multiplied by its alpha, so only the background is scaled. For
            // 200 over 160 the source holds 100 with a = 128, giving 100 + 160 * 127 / 255 = 179.
            // With a = 0 the background is unchanged.
            auto mix = [&](int src, int dst) { return std::min(255, src + dst * (255 - a) / 255); };
            ::SetPixel(canvas.Handle(), ptAt.x + x, ptAt.y + y,
                       RGB(mix((v >> 16) & 0xFF, GetRValue(back)), mix((v >> 8) & 0xFF, GetGValue(back)),
                           mix(v & 0xFF, GetBValue(back))));
        }
}

TEST_F(DockMarkerTest, PictureOfEveryLooksMarkersCompassAndHighlights)
{
    // There is one column for each entry of kLooks, and a strip of 110 pixels below them for the
    // highlights.
    const int kCell = 260;
    mfctest::Canvas canvas(4 * kCell, kCell + 110, RGB(255, 255, 255));
    CExtControlBar::g_nDockMarkerStyleOverride = 1;
    for (int i = 0; i < 4; ++i) {
        const LookCase& look = kLooks[i];
        painttest::CSwitchableTestSkin pm;
        pm.SetDockingStyle(look.nLook);
        const CPoint ptAt(i * kCell + 10, 10);
        // The target lies elsewhere on the screen; only the distance from its corner matters when
        // the windows are printed into the column.
        const CRect rcTarget(1000, 1000, 1000 + kCell - 20, 1000 + kCell - 20);
        CRect rcFrame(ptAt, rcTarget.Size());
        canvas.DC().FillSolidRect(&rcFrame, RGB(212, 220, 232));
        // Two arrays are needed, because creating a set replaces whatever its array holds.
        MarkerWndArray arrOuter, arrCompass;
        ASSERT_TRUE(pm.CreateDockMarkerWindows(true, dockMarkerEdgeArrows, rcTarget, arrOuter, look.nStyle, NULL))
            << look.pszName;
        ASSERT_TRUE(
            pm.CreateDockMarkerWindows(false, dockMarkerCompassWithTabs, rcTarget, arrCompass, look.nStyle, NULL))
            << look.pszName;
        // Hover: the top frame-edge arrow, the compass's left arm and the
        // left compass arrow.
        arrOuter[0]->SetHotState(1);
        arrCompass[0]->SetHotState(1, dockMarkerLeft);
        // Index 4 is the left arrow in the order centre, tab centre, top, bottom, left, right.
        arrCompass[4]->SetHotState(1);
        PrintMarkerWindows(canvas, arrOuter, rcTarget.TopLeft(), ptAt);
        PrintMarkerWindows(canvas, arrCompass, rcTarget.TopLeft(), ptAt);
        CExtDynDockMarkerWnd::DestroyAllMarkers(arrOuter, true);
        CExtDynDockMarkerWnd::DestroyAllMarkers(arrCompass, false);
    }
    // Highlight shapes: plain, bordered, a tab at the top and at the bottom,
    // and the buffer fallback.
    painttest::CSwitchableTestSkin pm;
    const int w = 110, h = 80, y0 = kCell + 15;
    for (int n = 0; n < 6; ++n) {
        const CPoint ptAt(10 + n * (w + 30), y0);
        // The left half is grey and the right half white, so each highlight is seen over two
        // backgrounds.
        canvas.DC().FillSolidRect(ptAt.x, ptAt.y, w, h, RGB(160, 160, 160));
        canvas.DC().FillSolidRect(ptAt.x + w / 2, ptAt.y, w / 2, h, RGB(255, 255, 255));
        // Only n = 2, with the tab at the top, and n = 3, with the tab at the bottom, use the
        // rectangles computed next; the others cover the whole area.
        const bool bTab = n == 2 || n == 3;
        const CRect rcBody = n == 2 ? CRect(0, 16, w, h) : CRect(0, 0, w, h - 16);
        const CRect rcTab = n == 2 ? CRect(8, 0, 50, 16) : CRect(8, h - 16, 50, h);
        std::vector<DWORD> px(w * h, 0);
        if (n < 4) {
            pm.m_nDockingStyle = n == 0 ? 1 : 3;
            // The resolved colours and the width come from the same rule as the shape: n = 0 is
            // the classic fill without a border, and 1 to 3 have the fixed fill with a border of
            // 3.
            FillDockHighlightPremultiplied(px.data(), w, h, bTab, &rcBody, &rcTab,
                                           ResolveDockHighlightFill(COLORREF(-1), pm.m_nDockingStyle),
                                           ResolveDockHighlightBorder(COLORREF(-1), n == 0 ? 0 : 3), n == 0 ? 0 : 3);
            BlendHighlight(canvas, px, w, h, ptAt);
            continue;
        }
        // The fallback paints over the pixels that are there.
        CExtSystemColors::SetTestScreenColorDepth(n == 4 ? 32 : 8);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The canvas is copied into the buffer in DIB order, since the fallback mixes with
                // what it finds there. The loop after the call copies the result back with the
                // same flip of rows.
                const COLORREF clr = canvas.Pixel(ptAt.x + x, ptAt.y + y);
                px[(h - 1 - y) * w + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            }
        pm.m_nDockingStyle = 3;
        pm.PaintDockHighlight(reinterpret_cast<COLORREF*>(px.data()), w, h, false, true, NULL, NULL, COLORREF(-1),
                              COLORREF(-1), 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const DWORD v = px[(h - 1 - y) * w + x];
                ::SetPixel(canvas.Handle(), ptAt.x + x, ptAt.y + y, RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
            }
    }
    // Only the writing of the PNG file is checked here, not its pixels.
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"dock-markers.png"), canvas.Handle(),
                                        4 * kCell, kCell + 110));
}

}  // namespace
