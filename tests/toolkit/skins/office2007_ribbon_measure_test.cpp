// What the ribbon measures with under the Office 2007 and 2010 skins:
// buttons from their icon box, text, arrow and margins with the smallest
// size by system and DPI (the 2010 skins: margins scaled, a fixed smallest
// size; the first release and high contrast: the core's measure), the
// group row, tool-group rows, popup captions, and the icon a collapsed
// group shows (the node's small icon; the first release's 32 x 32).
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtSystemColors.h"
#include "GdiObjectCount.h"
#include "Office2007PaintTest.h"
#include "paint/DpiScope.h"
#include "paint/RibbonTestSupport.h"

#include <algorithm>

using namespace ribbontest;
using skintest::Built;

namespace {

// The holder's DPI and version flags for one case, given back at its end.
class SystemScope {
public:
    // The old flags are copied in the initializer list, before the body changes them, and the DPI
    // member is set up first. Create this object before the skins of a case: they are then built
    // under its DPI and flags, and destroyed before those are given back.
    SystemScope(int nDpi, bool bVista) : m_dpi(nDpi), m_nFlags(g_PaintManagerHolder.m_nVersionFlags)
    {
        if (bVista)
            g_PaintManagerHolder.m_nVersionFlags |= g_PaintManagerHolder.versionVistaOrLater;
        else
            g_PaintManagerHolder.m_nVersionFlags &= ~g_PaintManagerHolder.versionVistaOrLater;
    }
    // The flag byte goes back as a whole, so a change to another bit during the scope is undone
    // too. The DPI member is destroyed after this body has run.
    ~SystemScope() { g_PaintManagerHolder.m_nVersionFlags = m_nFlags; }
    // A copy would write the saved flags back a second time, at the end of its own life.
    SystemScope(const SystemScope&) = delete;
    SystemScope& operator=(const SystemScope&) = delete;

private:
    painttest::DpiScope m_dpi;
    BYTE m_nFlags;
};

// MulDiv rounds to the nearest whole number, halves upwards: at 144 DPI 2 gives 3 and 1 gives 2
// (1.5 rounded); at 120 DPI 22 gives 28 (27.5 rounded). Plain integer division would miss these by
// a pixel.
int Scale(int n, int nDpi) { return ::MulDiv(n, nDpi, 96); }

class Office2007RibbonMeasure : public skintest::GreyFaceTest {
protected:
    mfctest::Canvas m_canvas{10, 10};

    // Height of one text line in the skin's own font. Expected sizes are built from it, so they
    // hold whatever font the machine supplies.
    int Line(CExtPaintManager& pm)
    {
        return ExtRibbonFontTextHeight((HFONT)pm.m_FontAuxiliary0.GetSafeHandle(), m_canvas.Handle());
    }
    CSize Text(CExtPaintManager& pm, LPCTSTR lpszText, UINT nFormat)
    {
        return RibbonFontTextSize(pm, m_canvas.Handle(), lpszText, nFormat);
    }
    // The size starts at -5 x -5, which no expected size equals, so a measure that leaves a side
    // unwritten, or adds to what it finds, is caught.
    CSize Measure(CExtPaintManager& pm, CExtBarButton& button, int nLevel)
    {
        CSize size(-5, -5);
        pm.MeasureRibbonButton(&size, &m_canvas.DC(), nLevel, &button);
        return size;
    }
    // The qualified call skips virtual dispatch: the core's code runs on the same skin object,
    // with the same fonts, so a difference from Measure comes from the skin's override alone.
    CSize CoreMeasure(CExtPaintManager& pm, CExtBarButton& button, int nLevel)
    {
        CSize size(-5, -5);
        pm.CExtPaintManager::MeasureRibbonButton(&size, &m_canvas.DC(), nLevel, &button);
        return size;
    }
};

}  // namespace

TEST_F(Office2007RibbonMeasure, ASmallButtonAddsIconTextArrowAndDropDown)
{
    // Declared before the skin, since the smallest size depends on both the DPI and the Vista
    // flag.
    SystemScope system(96, true);
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16);
    StubGroup group;
    // The outer spaces and the line break are there on purpose: below level 2 the text is expected
    // to measure as the single line "Paste special".
    StubRibbonButton button(_T("  Paste\r\nspecial  "), &node);
    button.m_pIcon = &icon;
    button.m_pParent = &group;
    button.m_bTracksMenu = true;
    // The smallest side for Vista at 96 DPI. A text line of 13 gives max(19, 22) = 22; a line of
    // 18 gives max(24, 22) = 24.
    const int M = std::max<int>(Line(skin) + 6, 22);
    // A text 70 wide would make the level 1 width 16 + 4 + 70 + 4 + 10 + 2 + 4 = 110, plus the
    // drop-down part.
    const CSize text = Text(skin, _T("Paste special"), DT_SINGLELINE);
    // Asked of the skin, so the test fixes that this part is added once at levels 0 and 1, not how
    // wide it is.
    const int nDropDown = skin.GetDropDownButtonWidth(&button);
    // Icon 16, 4, text + 4, arrow 10, gap 2, margins 2 + 2, drop-down part.
    EXPECT_EQ(Measure(skin, button, 1),
              CSize(std::max<int>(M, 16 + 4 + text.cx + 4 + 10 + 2 + 4 + nDropDown),
                    std::max<int>(M, std::max<int>(16, text.cy))));
    // Level 0 with an icon measures without the text.
    EXPECT_EQ(Measure(skin, button, 0), CSize(std::max<int>(M, 16 + 4 + nDropDown), M));
}

TEST_F(Office2007RibbonMeasure, WithoutTextTheWidthFollowsTheButtonsKind)
{
    SystemScope system(96, true);
    // The expected widths count an icon box of 40 although the icon is 16 wide. Box and image can
    // then not be confused, and the smallest width is less likely to hide the few pixels by which
    // the cases differ.
    WideRibbonIcons<Built<CExtPaintManagerOffice2007_R2_LunaBlue>> skin;
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16), empty;
    StubToolGroup toolGroup;
    StubGroup group;
    // The parent and the class of a button both matter here: a tool group adds 8 to the icon box,
    // a plain group 2 + 2, and a bar button that is not a ribbon button 7.
    StubRibbonButton inToolGroup(_T(""), &node), tracking(_T(""), &node), emptyIcon(_T(""), &node),
        noIcon(_T(""), &node);
    inToolGroup.m_pParent = &toolGroup;
    tracking.m_pParent = emptyIcon.m_pParent = noIcon.m_pParent = &group;
    inToolGroup.m_pIcon = tracking.m_pIcon = &icon;
    tracking.m_bTracksMenu = true;
    emptyIcon.m_pIcon = &empty;
    // No parent is given to this one, and its class is the plain bar button, so the margins meant
    // for ribbon buttons must not be applied to it.
    StubBarButton plainTracking;
    plainTracking.m_pNode = &node;
    plainTracking.m_pIcon = &icon;
    plainTracking.m_bTracksMenu = true;
    const int M = std::max<int>(Line(skin) + 6, 22);
    const struct {
        const char* sCase;
        CExtBarButton* pButton;
        // Width before the smallest size is applied. For "no icon" it is 4, always below the
        // minimum of 22, so that case shows that no box of 40 was added and the smallest width is
        // left.
        int cx;
    } cases[] = {
        {"in a tool group", &inToolGroup, 40 + 8},
        {"a tracking ribbon button", &tracking, 40 + 2 + 2 + skin.GetDropDownButtonWidth(&tracking)},
        {"a tracking bar button", &plainTracking, 40 + 7 + skin.GetDropDownButtonWidth(&plainTracking)},
        // An empty icon keeps its box; no icon at all has none.
        {"an empty icon", &emptyIcon, 40 + 2 + 2},
        {"no icon", &noIcon, 2 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sCase);
        // Height is left out: the cases differ in their horizontal parts only.
        EXPECT_EQ(Measure(skin, *c.pButton, 1).cx, std::max<int>(M, c.cx));
    }
}

TEST_F(Office2007RibbonMeasure, TheSmallestButtonDependsOnSystemAndDpi)
{
    CExtRibbonNode node;
    // The icon is 8 pixels, yet the expected sizes use 16 scaled by DPI: the box sets the size,
    // not the image in it.
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 8);
    StubGroup group;
    StubRibbonButton button(_T(""), &node);
    button.m_pIcon = &icon;
    button.m_pParent = &group;
    // With a text line of 13, Vista at 96 DPI gives 22 x 22; XP at 96 gives max(19, 16 + 4) = 20
    // wide and 19 high; Vista at 120 gives 24 x 24, from 19 scaled and from 20 + 4.
    const struct {
        int nDpi;
        bool bVista;
    } cases[] = {{96, true}, {96, false}, {120, true}, {144, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nDpi << (c.bVista ? " Vista" : " XP"));
        // Both skins are built again for each case, inside the scope, so that nothing worked out
        // under the previous DPI or version flag is carried over.
        SystemScope system(c.nDpi, c.bVista);
        Built<CExtPaintManagerOffice2007_R2_Silver> skin;
        Built<CExtPaintManagerOffice2010_R2_Blue> skin2010;
        // Taken from the Silver skin and used for the 2010 skin as well, so the expectations rest
        // on both having the same line height in this font.
        const int F = Line(skin);
        // Vista at the standard DPI keeps 22 pixels; otherwise a text line
        // and 6, scaled.
        const int m = c.bVista && c.nDpi <= 96 ? std::max<int>(F + 6, 22) : F + 6;
        // The margin of 4 in the width is not scaled, unlike the smallest size and the icon box.
        // At 144 DPI the box with margins is 24 + 4 = 28, where the 2010 skin has 24 + 3 + 3 = 30.
        EXPECT_EQ(Measure(skin, button, 0), CSize(std::max<int>(Scale(m, c.nDpi), Scale(16, c.nDpi) + 4),
                                                  std::max<int>(Scale(m, c.nDpi), Scale(16, c.nDpi))));
        // Office 2010: the margins scaled, the smallest size fixed.
        const int m2010 = std::max<int>(F + 6, 22);
        // With a text line of 13 the smallest side stays 22 at 144 DPI, so the icon decides both
        // sides: 30 wide and 24 high.
        EXPECT_EQ(Measure(skin2010, button, 0),
                  CSize(std::max<int>(m2010, Scale(16, c.nDpi) + 2 * Scale(2, c.nDpi)),
                        std::max<int>(m2010, Scale(16, c.nDpi))));
    }
}

TEST_F(Office2007RibbonMeasure, ALargeButtonIsAtLeastTwoLinesAndFortyHigh)
{
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        SystemScope system(nDpi, true);
        Built<CExtPaintManagerOffice2007_R3_Obsidian> skin;
        CExtRibbonNode node;
        CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 32);
        StubGroup group;
        // Four lines make the text decide the height. At 96 DPI, with lines of height F, two lines
        // would need 32 + 2F + 1, less than the minimum of 40 + 2F, while four need 33 + 4F.
        StubRibbonButton button(_T("Format\nPainter\nThird\nFourth"), &node), bare(_T(""), &node);
        button.m_pIcon = bare.m_pIcon = &icon;
        button.m_pParent = bare.m_pParent = &group;
        // Only this button gets an arrow, which adds 4 and a scaled 10 to the text's width; the
        // bare one has neither text nor arrow.
        button.m_bTracksMenu = true;
        const int F = Line(skin);
        // Format 0 keeps the line breaks, unlike the single-line measure of the small sizes: the
        // width is that of the widest line and the height covers all four.
        const CSize text = Text(skin, _T("Format\nPainter\nThird\nFourth"), 0);
        const int S = Scale(32, nDpi);
        // Icon box over the text (with the arrow beside it and the gap),
        // margins 2 + 2 unscaled.
        EXPECT_EQ(Measure(skin, button, 2),
                  CSize(std::max<int>(Scale(42, nDpi), std::max<int>(S, text.cx + 4 + Scale(10, nDpi)) + 4),
                        std::max<int>(Scale(40, nDpi) + 2 * F,
                                      S + std::max<int>(text.cy, Scale(6, nDpi)) + Scale(1, nDpi))));
        // The minimum decides both sides. At 144 DPI the icon box with its margins is 48 + 4 = 52
        // wide against 63, and 48 high against 60 plus two text lines.
        EXPECT_EQ(Measure(skin, bare, 2), CSize(Scale(42, nDpi), std::max<int>(Scale(40, nDpi) + 2 * F, S)));
    }
}

TEST_F(Office2007RibbonMeasure, TheFirstReleaseAndHighContrastMeasureAsTheCore)
{
    // At 144 DPI the core scales the margins and the Office 2007 measure
    // does not.
    SystemScope system(144, true);
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 24);
    StubGroup group;
    StubRibbonButton button(_T("Paste special"), &node);
    button.m_pIcon = &icon;
    button.m_pParent = &group;
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> lunaBlue;
    Built<CExtPaintManagerOffice2007_R1> firstRelease;
    // All three sizes are checked, since the large one (2) has rules of its own and level 0 leaves
    // the text out.
    for (int nLevel : {0, 1, 2}) {
        SCOPED_TRACE(nLevel);
        EXPECT_EQ(Measure(firstRelease, button, nLevel), CoreMeasure(firstRelease, button, nLevel));
    }
    // Guards the checks around it: if the Office 2007 measure and the core's agreed for this
    // button, the equalities for the first release and high contrast would show nothing.
    EXPECT_NE(Measure(lunaBlue, button, 1), CoreMeasure(lunaBlue, button, 1));
    // The face colour has to change before the next skin is built. The skins above were built and
    // measured with the fixture's colour.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> highContrast;
    // Makes sure that the white face really counts as high contrast; otherwise a failure below
    // would point at the measure instead of the set-up.
    ASSERT_TRUE(highContrast.IsHighContrastFace());
    EXPECT_EQ(Measure(highContrast, button, 1), CoreMeasure(highContrast, button, 1));
}

TEST_F(Office2007RibbonMeasure, GroupRowToolGroupRowsAndPopupCaptionsByClass)
{
    // Tool-group rows: the offset above the first row and the spacing
    // between rows; whether popups show group captions.
    const struct {
        const char* sClass;
        bool bHighContrast;
        // These two are read through methods whose names suggest otherwise:
        // RibbonGetToolGroupSpacing gives the offset above the first row and RibbonGetToolGroupGap
        // the spacing between rows.
        int nTopOffset, nRowSpacing;
        bool bPopupCaptions;
    } cases[] = {
        {"CExtPaintManagerOffice2007_R1", false, 0, 0, false},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", false, 0, 1, true},
        {"CExtPaintManagerOffice2007_Black", false, 0, 1, true},
        {"CExtPaintManagerOffice2010_R2_Silver", false, 0, 1, true},
        {"CExtPaintManagerOffice2007_R1", true, -1, 1, false},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", true, -1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sClass << (c.bHighContrast ? " high contrast" : ""));
        // The colour is set in both directions on every pass, so a case does not depend on the one
        // before it, and before the skin is created, which reads as high contrast or not by it.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, c.bHighContrast ? RGB(0, 0, 0) : RGB(212, 208, 200));
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(c.sClass);
        ASSERT_NE(nullptr, pSkin);
        EXPECT_EQ(c.nTopOffset, pSkin->RibbonGetToolGroupSpacing());
        EXPECT_EQ(c.nRowSpacing, pSkin->RibbonGetToolGroupGap());
        // Despite its name this is the answer to whether popups show group captions. High contrast
        // turns it off even for an edition that otherwise says yes.
        EXPECT_EQ(c.bPopupCaptions, pSkin->RibbonIsGroupCollapsedSkinned());
    }
}

TEST_F(Office2007RibbonMeasure, TheGroupRowIsTwoPixelsLowerThanTheCores)
{
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        SystemScope system(nDpi, true);
        Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
        // Measured without a device context, because the height method takes only a group and has
        // no context to be given.
        const int F = ExtRibbonFontTextHeight((HFONT)skin.m_FontAuxiliary0.GetSafeHandle(), NULL);
        // Three text lines and a fixed part that changes above 120 DPI: 54 at 96 DPI, and 60
        // scaled to 90 at 144.
        EXPECT_EQ(3 * F + Scale(nDpi > 120 ? 60 : 54, nDpi), skin.GetRibbonGroupAreaHeight(NULL));
        // The same height seen from the core: 2 less at 96 DPI and 3 less at 144, as the
        // difference is scaled too.
        EXPECT_EQ(skin.CExtPaintManager::GetRibbonGroupAreaHeight(NULL) - Scale(2, nDpi),
                  skin.GetRibbonGroupAreaHeight(NULL));
        // A page in a popup keeps the caption band: popups show captions.
        CExtRibbonPage page;
        // This bit is what marks the page as shown in a popup. The group reaches the page through
        // m_pBar.
        page.m_nPageFlags = CExtRibbonPage::pageFlagBit0;
        StubGroup group;
        group.m_pBar = &page;
        EXPECT_EQ(skin.GetRibbonGroupAreaHeight(NULL), skin.GetRibbonGroupAreaHeight(&group));
    }
}

TEST_F(Office2007RibbonMeasure, ACollapsedGroupShowsItsNodesSmallIcon)
{
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    CExtRibbonNode onlyLarge, both, none;
    // The four nodes and groups cover each source: a large icon alone, both icons, neither icon,
    // and a group with no node at all.
    onlyLarge.m_iconBig = SolidIcon(RGB(200, 0, 0), 32);
    both.m_iconBig = SolidIcon(RGB(200, 0, 0), 32);
    both.m_iconSmall = SolidIcon(RGB(0, 0, 200), 16);
    StubGroup fromLarge(_T("A"), &onlyLarge), withBoth(_T("B"), &both), withNone(_T("C"), &none), noNode(_T("D"));
    // Made once from the large icon at the small box, then kept in the node.
    CExtCmdIcon* pMade = skin.GetRibbonButtonLargeIcon(&fromLarge);
    // The result is the address of the node's own member, not a copy. The node owns it, so a
    // caller must neither delete it nor keep it longer than the node.
    ASSERT_EQ(&onlyLarge.m_iconSmall, pMade);
    EXPECT_EQ(CSize(16, 16), pMade->GetSize());
    EXPECT_EQ(pMade, skin.GetRibbonButtonLargeIcon(&fromLarge));
    // Filling in the small icon must not shrink the large one, which large buttons still use.
    EXPECT_EQ(CSize(32, 32), onlyLarge.m_iconBig.GetSize());
    EXPECT_EQ(&both.m_iconSmall, skin.GetRibbonButtonLargeIcon(&withBoth));
    // Null is a normal answer for a node without icons, a group without a node, or no group, so
    // callers have to check before they use the icon.
    EXPECT_EQ(nullptr, skin.GetRibbonButtonLargeIcon(&withNone));
    EXPECT_EQ(nullptr, skin.GetRibbonButtonLargeIcon(&noNode));
    EXPECT_EQ(nullptr, skin.GetRibbonButtonLargeIcon(NULL));
}

TEST_F(Office2007RibbonMeasure, TheFirstReleasesCollapsedGroupIconIs32AtAnyDpi)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtRibbonNode large48, large32, onlySmall;
    // The three nodes lead to three ways: 48 has to be scaled down, 32 already fits, and a lone 16
    // has to be enlarged.
    large48.m_iconBig = SolidIcon(RGB(200, 0, 0), 48);
    large32.m_iconBig = SolidIcon(RGB(200, 0, 0), 32);
    onlySmall.m_iconSmall = SolidIcon(RGB(0, 0, 200), 16);
    StubGroup g48(_T("A"), &large48), g32(_T("B"), &large32), gSmall(_T("C"), &onlySmall);
    CExtCmdIcon* pIcon = skin.GetRibbonButtonLargeIcon(&g48);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(CSize(32, 32), pIcon->GetSize());
    // The node's large icon stays as it was for its large buttons.
    EXPECT_EQ(CSize(48, 48), large48.m_iconBig.GetSize());
    // An icon of the right size is handed out as it is: the address is the node's own, with no
    // scaled copy between.
    EXPECT_EQ(&large32.m_iconBig, skin.GetRibbonButtonLargeIcon(&g32));
    // One skin, built before the loop, is asked at both settings. A size scaled by DPI would give
    // 48 at 144 instead of 32.
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        SystemScope system(nDpi, true);
        pIcon = skin.GetRibbonButtonLargeIcon(&gSmall);
        ASSERT_NE(nullptr, pIcon);
        EXPECT_EQ(CSize(32, 32), pIcon->GetSize());
    }
}

TEST_F(Office2007RibbonMeasure, CollapsedAndQuickAccessGroupsPaintTheSmallIcon)
{
    // Three distinct colours, so that counting pixels tells which icon was painted: the node's
    // small one, its large one or the button's own.
    const COLORREF clrSmall = RGB(0, 0, 200), clrLarge = RGB(200, 0, 0), clrButton = RGB(0, 200, 0);
    CExtRibbonNode node;
    node.m_iconSmall = SolidIcon(clrSmall, 16);
    node.m_iconBig = SolidIcon(clrLarge, 32);
    CExtCmdIcon buttonIcon = SolidIcon(clrButton, 16);
    // Forces the collapsed state without laying out a ribbon; the rest of the stub stays as it is.
    struct CollapsedGroup : StubGroup {
        using StubGroup::StubGroup;
        bool IsCollapsed() override { return true; }
    } group(_T("Clipboard"), &node);
    // The button has an icon of its own, in a third colour, as a decoy: it must not be painted in
    // any of the cases.
    group.m_pIcon = &buttonIcon;
    const CRect rc(2, 2, 62, 90);
    const struct {
        const char* sClass;
        COLORREF clrIcon;
        int nPixels;
    } cases[] = {{"CExtPaintManagerOffice2007_R2_LunaBlue", clrSmall, 16 * 16},
                 {"CExtPaintManagerOffice2007_R1", clrLarge, 32 * 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sClass);
        auto pSkin = skintest::CreateBuiltSkin<CExtPaintManagerOffice2007_Impl>(c.sClass);
        ASSERT_NE(nullptr, pSkin);
        ASSERT_FALSE(pSkin->m_bmpRibbonGroupCollapsed[0].IsEmpty());
        mfctest::Canvas canvas(64, 92);
        pSkin->PaintRibbonGroupButton(canvas.DC(), rc, &group);
        // The count is exact, 256 or 1024 pixels, so an icon that is clipped, stretched or blended
        // with its background fails as well as a wrong one.
        EXPECT_EQ(c.nPixels, canvas.Count(c.clrIcon));
        EXPECT_EQ(0, canvas.Count(clrButton));
    }
    // A group in the quick access toolbar: the node's small icon too, not
    // the button's.
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> skin;
    // A fresh canvas, so no pixels from the collapsed paintings are counted.
    mfctest::Canvas canvas(64, 92);
    // The rectangle is 24 x 24, which leaves room for the whole 16 x 16 icon; a true result means
    // that the method did the painting itself.
    ASSERT_TRUE(skin.PaintRibbonGroupBackground(canvas.DC(), CRect(2, 2, 26, 26), &group));
    EXPECT_EQ(16 * 16, canvas.Count(clrSmall));
    EXPECT_EQ(0, canvas.Count(clrButton));
}

TEST_F(Office2007RibbonMeasure, APopupGroupWithoutCaptionLeavesOutTheImagesBand)
{
    // The first release shows no group captions in popups: the group image
    // without its caption band, shrunk by 2 on every side.
    auto* pSkin = skintest::InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtRibbonPage page;
    page.m_nPageFlags = CExtRibbonPage::pageFlagBit0;
    StubGroup group(_T("Font"));
    group.m_pBar = &page;
    const CRect rc(2, 2, 62, 90);
    CExtBitmap& bmp = pSkin->m_bmpRibbonGroup[0];
    ASSERT_FALSE(bmp.IsEmpty());
    const CSize size = bmp.GetSize();
    // The height of the caption part within the image. It must be above 0 and, as asserted next,
    // at the top; otherwise cutting it off the top of the source would prove nothing.
    const int nBand = pSkin->m_nRibbonGroupCaptionBand;
    ASSERT_LT(0, nBand);
    ASSERT_TRUE(pSkin->RibbonIsGroupCaptionAtTop(&group));
    // In a popup the caption takes no height although the image has a band for it, so the body
    // alone must fill the whole rectangle.
    EXPECT_EQ(0, pSkin->GetRibbonGroupCaptionTextHeight(&group));
    EXPECT_EQ(0, skintest::DifferingPixels(
                     skintest::Drawn(64, 92, [&](CDC& dc) { pSkin->PaintRibbonGroupButton(dc, rc, &group); }),
                     skintest::Drawn(64, 92, [&](CDC& dc) {
                         // The source leaves out the band and then 2 pixels on each side. With a
                         // band of 14 and an image of 40 x 90 it runs from (2, 16) to (38, 88),
                         // stretched over all of rc.
                         bmp.AlphaBlendSkin(dc.GetSafeHdc(), rc, CRect(2, nBand + 2, size.cx - 2, size.cy - 2),
                                            pSkin->m_rcRibbonGroupBorders, 2, true, false, 255);
                     })));
    g_PaintManagerHolder.InstallPaintManager(NULL);
}

TEST_F(Office2007RibbonMeasure, ContentMarginsOfTheFirstReleaseAndOffice2010)
{
    StubBarButton separator, plain;
    separator.m_bSeparator = true;
    StubGroup topGroup, nestedGroup;
    StubToolGroup nestedToolGroup;
    // Nesting decides the margins: a group directly in the ribbon counts as a top group, one
    // inside another group does not, and the buttons below take their margins from the kind of
    // group they sit in.
    nestedGroup.m_pParent = nestedToolGroup.m_pParent = &topGroup;
    StubRibbonButton alone, inToolGroup, inTopGroup, inNestedGroup;
    inToolGroup.m_pParent = &nestedToolGroup;
    inTopGroup.m_pParent = &topGroup;
    inNestedGroup.m_pParent = &nestedGroup;
    StubColorButton colorInTopGroup;
    colorInTopGroup.m_pParent = &topGroup;
    const struct {
        const char* sCase;
        CExtBarButton* pButton;
        // The first release differs from the core for the top group and for ribbon and colour
        // buttons directly in it; Office 2010 only in the top group's bottom margin, 0 instead of
        // 2.
        CRect rcFirstRelease, rcOffice2010, rcCore;
    } cases[] = {
        {"separator", &separator, CRect(1, 1, 1, 1), CRect(1, 1, 1, 1), CRect(1, 1, 1, 1)},
        {"top group", &topGroup, CRect(4, 2, 4, 2), CRect(2, 2, 2, 0), CRect(2, 2, 2, 2)},
        {"nested tool group", &nestedToolGroup, CRect(1, 0, 1, 0), CRect(1, 0, 1, 0), CRect(1, 0, 1, 0)},
        {"nested group", &nestedGroup, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {"ribbon button alone", &alone, CRect(3, 0, 3, 0), CRect(3, 0, 3, 0), CRect(3, 0, 3, 0)},
        {"ribbon button in a tool group", &inToolGroup, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {"ribbon button in a top group", &inTopGroup, CRect(3, 0, 3, 0), CRect(2, 0, 2, 0), CRect(2, 0, 2, 0)},
        {"ribbon button in a nested group", &inNestedGroup, CRect(3, 0, 3, 0), CRect(3, 0, 3, 0),
         CRect(3, 0, 3, 0)},
        {"colour button in a top group", &colorInTopGroup, CRect(3, 0, 3, 0), CRect(2, 0, 2, 0), CRect(2, 0, 2, 0)},
        {"plain bar button", &plain, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
    };
    for (bool bHighContrast : {false, true}) {
        // Set before the three skins are built, so each pass compares skins that were all made
        // under the same face colour.
        CExtSystemColors::SetTestColor(COLOR_BTNFACE, bHighContrast ? RGB(0, 0, 0) : RGB(212, 208, 200));
        Built<CExtPaintManagerOffice2007_R1> firstRelease;
        Built<CExtPaintManagerOffice2010_R1> office2010;
        Built<CExtPaintManagerOffice2007_R2_LunaBlue> lunaBlue;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.sCase << (bHighContrast ? " high contrast" : ""));
            // The rectangle is reused by the three calls, so each must write all four sides, zeros
            // included: a side left alone would keep the 9 or the previous skin's value.
            CRect rc(9, 9, 9, 9);
            firstRelease.GetRibbonButtonMargins(&rc, c.pButton);
            // High contrast: the core's, except in Office 2010.
            EXPECT_EQ(bHighContrast ? c.rcCore : c.rcFirstRelease, rc);
            office2010.GetRibbonButtonMargins(&rc, c.pButton);
            EXPECT_EQ(c.rcOffice2010, rc);
            lunaBlue.GetRibbonButtonMargins(&rc, c.pButton);
            EXPECT_EQ(c.rcCore, rc);
        }
    }
}

TEST_F(Office2007RibbonMeasure, Office2010HasALowerGroupRowStill)
{
    for (int nDpi : {96, 144}) {
        SCOPED_TRACE(nDpi);
        SystemScope system(nDpi, true);
        Built<CExtPaintManagerOffice2010_R2_Blue> skin;
        const int F = ExtRibbonFontTextHeight((HFONT)skin.m_FontAuxiliary0.GetSafeHandle(), NULL);
        // At 96 DPI both branches give 48, so only 144 tells them apart: 72 by the first against
        // 60 + 8 = 68 by the second. The Office 2007 skins have 54 and 90 there.
        EXPECT_EQ(3 * F + (nDpi > 120 ? Scale(48, nDpi) : Scale(40, nDpi) + 8), skin.GetRibbonGroupAreaHeight(NULL));
    }
}

namespace {

// A page whose groups the test gives.
class GroupsPage : public CExtRibbonPage {
public:
    // There is no range check: the index must be from 0 to GetGroupButtonCount() - 1.
    CExtRibbonButtonGroup* GetGroupButton(int nIndex) const override { return m_groups[(size_t)nIndex]; }
    int GetGroupButtonCount() const override { return (int)m_groups.size(); }
    // The pointers are not owned. The groups must outlive the page, as they do below by being
    // declared before it.
    std::vector<CExtRibbonButtonGroup*> m_groups;
};

}  // namespace

TEST_F(Office2007RibbonMeasure, TheFirstReleaseClosesTheRowWithAnEmptyGroup)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    ASSERT_FALSE(skin.m_bmpRibbonPage.IsEmpty());
    CExtBitmap& bmp = skin.m_bmpRibbonGroup[0];
    ASSERT_FALSE(bmp.IsEmpty());
    StubGroup first, last, hidden;
    first.SetRect(CRect(2, 4, 40, 86));
    last.SetRect(CRect(42, 4, 90, 86));
    // A hidden group to the right of the last visible one. Were it counted, the empty group would
    // start at 110 instead of 90.
    hidden.SetRect(CRect(92, 4, 110, 86));
    hidden.SetVisible(false);
    GroupsPage page;
    page.m_groups = {&first, &last, &hidden};
    const CRect rcPage(0, 0, 140, 90);
    // Not 0 here, unlike in a popup, so the closing group is made of two parts, a caption and a
    // body.
    const int nCaption = skin.GetRibbonGroupCaptionTextHeight(&last);
    ASSERT_LT(0, nCaption);
    ASSERT_TRUE(skin.RibbonIsGroupCaptionAtTop(&last));
    const CSize size = bmp.GetSize();
    const int nBand = skin.m_nRibbonGroupCaptionBand;
    const auto ours = skintest::Drawn(140, 90, [&](CDC& dc) { skin.PaintRibbonPage(dc, rcPage, &page); });
    const auto expected = skintest::Drawn(140, 90, [&](CDC& dc) {
        // The qualified call paints the page without the closing group, which is then added by
        // hand from the right edge of the last visible group (90) to that of the page (140).
        skin.CExtPaintManagerOffice2007_Impl::PaintRibbonPage(dc, rcPage, &page);
        // The body, from the part of the image below its band. With a caption height of 17 it
        // covers rows 21 to 85.
        bmp.AlphaBlendSkin(dc.GetSafeHdc(), CRect(90, 4 + nCaption, 140, 86), CRect(0, nBand, size.cx, size.cy),
                           skin.m_rcRibbonGroupBorders, 2, true, false, 255);
        // The caption comes from the band alone and ends where the body starts, so the two parts
        // meet without overlapping, whatever the caption's height.
        bmp.AlphaBlendSkin(dc.GetSafeHdc(), CRect(90, 4, 140, 4 + nCaption), CRect(0, 0, size.cx, nBand),
                           skin.m_rcRibbonGroupBorders, 2, true, false, 255);
    });
    EXPECT_EQ(0, skintest::DifferingPixels(ours, expected));
    // Other editions draw the page alone.
    Built<CExtPaintManagerOffice2007_R2_LunaBlue> lunaBlue;
    const auto pageOnly = skintest::Drawn(140, 90, [&](CDC& dc) { lunaBlue.PaintRibbonPage(dc, rcPage, &page); });
    // Painting through the shared base and through the edition must agree pixel for pixel, which
    // shows that the closing group belongs to the first release.
    const auto basePage = skintest::Drawn(
        140, 90, [&](CDC& dc) { lunaBlue.CExtPaintManagerOffice2007_Impl::PaintRibbonPage(dc, rcPage, &page); });
    EXPECT_EQ(0, skintest::DifferingPixels(pageOnly, basePage));
}

TEST_F(Office2007RibbonMeasure, RescalingTheFirstReleasesGroupIconLeavesNoHandles)
{
    Built<CExtPaintManagerOffice2007_R1> skin;
    CExtRibbonNode node;
    // A size of 48 forces a rescale to 32; an icon of 32 would be returned as it is and no new
    // bitmap would be at stake.
    node.m_iconBig = SolidIcon(RGB(200, 0, 0), 48);
    StubGroup group(_T("A"), &node);
    mfctest::Canvas canvas(40, 40);
    const auto paint = [&] {
        CExtCmdIcon* pIcon = skin.GetRibbonButtonLargeIcon(&group);
        // The assert returns from this lambda only, so a null icon ends one paint and the loop
        // goes on.
        ASSERT_NE(nullptr, pIcon);
        pIcon->Paint(&skin, canvas.Handle(), 4, 4, 32, 32, CExtCmdIcon::stateNormal, 255);
    };
    // One round before counting, so that objects made once and then kept are not taken for a leak.
    paint();
    const int nBefore = qlmtest::CountGdiObjects();
    for (int i = 0; i < 200; i++)
        paint();
    // One handle lost per round would add 200; fewer than 10 allows for unrelated changes in the
    // process.
    EXPECT_LT(qlmtest::CountGdiObjects() - nBefore, 10);
}
