// Ribbon metrics: button margins, icon, arrow and gap sizes, measured
// buttons at their three size levels, group-area and caption heights, the
// large icon made from the small one, and what the ribbon classes answer.
#include <gtest/gtest.h>

#include "ButtonPaintTestSupport.h"
#include "CanvasTestSupport.h"
#include "DpiScope.h"
#include "ExtColorPairTarget.h"
#include "ExtPaintManagerRibbonText.h"
#include "RibbonTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

using namespace ribbontest;
using painttest::DpiScope;

namespace {

// Both looks measure with the same bodies.
class RibbonMeasure : public testing::TestWithParam<bool> {
protected:
    // The parameter picks the manager, true for the XP look and false for the base look. The small
    // canvas just supplies a DC to measure with; nothing is painted on it.
    RibbonMeasure() : m_pm(buttontest::MakeManager(GetParam())), m_canvas(10, 10) {}
    CExtPaintManager& pm() { return *m_pm; }
    CDC& dc() { return m_canvas.DC(); }
    // The ribbon font's text height in the canvas.
    int T() { return ExtRibbonFontTextHeight((HFONT)m_pm->m_FontAuxiliary0.GetSafeHandle(), m_canvas.Handle()); }
    // Measures with the manager's font and the same canvas as Measure does, so expected sizes can
    // be built from it without fixing pixel widths that depend on the installed fonts.
    CSize Text(LPCTSTR lpszText, UINT nFormat)
    {
        return RibbonFontTextSize(*m_pm, m_canvas.Handle(), lpszText, nFormat);
    }
    CSize Measure(CExtBarButton& button, int nLevel = -1)
    {
        // Starts from a size that no measurement gives, so a call that leaves it unwritten fails
        // the comparison. The returned pointer must be the one passed in.
        CSize size(-5, -5);
        EXPECT_EQ(m_pm->MeasureRibbonButton(&size, &dc(), nLevel, &button), &size);
        return size;
    }
    CRect Margins(CExtBarButton* pButton)
    {
        // Starts from 9 on each side for the same reason: even the all-zero answers have to be
        // written by the call.
        CRect rc(9, 9, 9, 9);
        EXPECT_EQ(m_pm->GetRibbonButtonMargins(&rc, pButton), (RECT*)&rc);
        return rc;
    }

    std::unique_ptr<CExtPaintManager> m_pm;
    mfctest::Canvas m_canvas;
};
INSTANTIATE_TEST_SUITE_P(Looks, RibbonMeasure, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "XP" : "Base"; });

TEST_P(RibbonMeasure, MarginsFollowTheButtonKindAndItsParents)
{
    StubBarButton separator, plain, plainInGroup;
    separator.m_bSeparator = true;
    StubGroup topGroup, nestedGroup;
    StubToolGroup topToolGroup, nestedToolGroup;
    // Nesting matters to the children as well: a button directly in a top group gets side margins
    // of 2, while one in a nested group gets 3, like a button without a parent.
    nestedGroup.m_pParent = &topGroup;
    nestedToolGroup.m_pParent = &topGroup;
    plainInGroup.m_pParent = &topGroup;
    StubRibbonButton alone, inToolGroup, inTopGroup, inNestedGroup;
    inToolGroup.m_pParent = &nestedToolGroup;
    inTopGroup.m_pParent = &topGroup;
    inNestedGroup.m_pParent = &nestedGroup;
    StubColorButton colorAlone, colorInToolGroup, colorInTopGroup, colorInNestedGroup;
    colorInToolGroup.m_pParent = &topToolGroup;
    colorInTopGroup.m_pParent = &topGroup;
    colorInNestedGroup.m_pParent = &nestedGroup;
    StubGroup separatorGroup;
    // The separator mark goes before the class of the button: this group gets margins of 1, where
    // the unmarked top group gets 2.
    separatorGroup.m_bSeparator = true;

    // The expected values are margins in the order left, top, right, bottom and not places, so
    // CRect(2, 0, 2, 0) means 2 at each side and none above or below.
    struct Case {
        const char* name;
        CExtBarButton* pButton;
        CRect expected;
    } cases[] = {
        {"separator", &separator, CRect(1, 1, 1, 1)},
        {"separator group", &separatorGroup, CRect(1, 1, 1, 1)},
        {"top group", &topGroup, CRect(2, 2, 2, 2)},
        {"top tool group", &topToolGroup, CRect(2, 2, 2, 2)},
        {"nested tool group", &nestedToolGroup, CRect(1, 0, 1, 0)},
        {"nested group", &nestedGroup, CRect(0, 0, 0, 0)},
        {"ribbon button alone", &alone, CRect(3, 0, 3, 0)},
        {"ribbon button in tool group", &inToolGroup, CRect(0, 0, 0, 0)},
        {"ribbon button in nested group", &inNestedGroup, CRect(3, 0, 3, 0)},
        {"ribbon button in top group", &inTopGroup, CRect(2, 0, 2, 0)},
        {"colour button alone", &colorAlone, CRect(3, 0, 3, 0)},
        {"colour button in tool group", &colorInToolGroup, CRect(0, 0, 0, 0)},
        {"colour button in nested group", &colorInNestedGroup, CRect(3, 0, 3, 0)},
        {"colour button in top group", &colorInTopGroup, CRect(2, 0, 2, 0)},
        {"plain bar button", &plain, CRect(0, 0, 0, 0)},
        {"plain bar button in group", &plainInGroup, CRect(0, 0, 0, 0)},
        {"no button", NULL, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Margins(c.pButton), c.expected) << c.name;
    // The button's own query asks the installed manager.
    EXPECT_EQ(inTopGroup.GetRibbonMargins(), CRect(2, 0, 2, 0));
}

TEST_P(RibbonMeasure, IconArrowAndGapSizesAreScaled)
{
    for (int nDpi : {96, 144}) {
        DpiScope dpi(nDpi);
        // MulDiv rounds to the nearest whole number, halves upwards for these sizes. At 144 DPI 10
        // becomes 15, 17 becomes 26 (25.5) and 15 becomes 23 (22.5).
        auto S = [nDpi](int n) { return ::MulDiv(n, nDpi, 96); };
        // Levels 0 and 1 use the small icon; level 2 and the negative levels use the large one.
        // The value -7 shows that -1 is no special case here.
        struct Case {
            int nLevel, nSide;
        } cases[] = {{2, 32}, {-1, 32}, {-7, 32}, {1, 16}, {0, 16}};
        for (const Case& c : cases) {
            CSize size(0, 0);
            EXPECT_EQ(pm().GetRibbonIconSize(&size, NULL, c.nLevel), (SIZE*)&size);
            EXPECT_EQ(size, CSize(S(c.nSide), S(c.nSide))) << c.nLevel << " at " << nDpi;
        }
        CSize arrow(0, 0);
        EXPECT_EQ(pm().GetRibbonArrowSize(&arrow), (SIZE*)&arrow);
        EXPECT_EQ(arrow, CSize(S(10), S(6)));
        // The gap depends on the level: 1 for large buttons, where the text stands below the icon,
        // and 2 for the others, where it stands beside it.
        EXPECT_EQ(pm().GetRibbonIconTextGap(&dc(), 2, NULL), S(1));
        EXPECT_EQ(pm().GetRibbonIconTextGap(&dc(), 1, NULL), S(2));
        EXPECT_EQ(pm().GetRibbonIconTextGap(&dc(), 0, NULL), S(2));
        CSize launcher(0, 0);
        pm().GetRibbonDialogLauncherSize(&launcher);
        EXPECT_EQ(launcher, CSize(S(17), S(15)));
    }
}

TEST_P(RibbonMeasure, ConstantAnswers)
{
    CRect rc(0, 0, 0, 0);
    pm().GetRibbonGroupMargins(&rc);
    EXPECT_EQ(rc, CRect(3, 3, 3, 3));
    EXPECT_TRUE(pm().RibbonIsGroupCaptionAtTop());
    // Just the added 10 goes through ScaleDpi; the height of the font is taken as measured, here
    // without a DC.
    EXPECT_EQ(pm().GetTextLineHeight(), ExtRibbonFontTextHeight((HFONT)pm().m_FontAuxiliary0.GetSafeHandle(), NULL) +
                                            pm().ScaleDpi(10, 1));
    StubRibbonButton button;
    button.m_rc = CRect(10, 20, 80, 100);
    // The text area keeps the left, right and bottom of the button and starts 39 lower: 20 + 39 =
    // 59. The rectangle comes from the button's m_rc, which must therefore be set.
    pm().GetRibbonLargeButtonTextRect(&rc, &button);
    EXPECT_EQ(rc, CRect(10, 59, 80, 100));
}

// A window that takes a colour pair, as the ribbon's windows do.
class ColorPairWindow : public CWnd, public IExtColorPairTarget {
public:
    // Keeps each pair it is given, so a test can check both the values and how often the call
    // came.
    void ApplyColorPair(int nFirst, int nSecond) override { m_pairs.push_back({nFirst, nSecond}); }
    std::vector<std::pair<int, int>> m_pairs;
};

TEST_P(RibbonMeasure, DefaultColorPairReachesOnlyTargetsThatTakeOne)
{
    ColorPairWindow target;
    EXPECT_TRUE(pm().ApplyDefaultColorPair(NULL, &target));
    ASSERT_EQ(target.m_pairs.size(), 1u);
    EXPECT_EQ(target.m_pairs[0], std::make_pair(13, 22));
    // An ordinary window does not implement the interface, so the call has to find that out at run
    // time and answer false.
    CWnd plain;
    // The first argument is now the window that could take a pair. The unchanged count below shows
    // that just the second argument is ever addressed.
    EXPECT_FALSE(pm().ApplyDefaultColorPair(&target, &plain));
    EXPECT_FALSE(pm().ApplyDefaultColorPair(&target, NULL));
    EXPECT_EQ(target.m_pairs.size(), 1u);
}

TEST_P(RibbonMeasure, FontHeightFallsBackTo17)
{
    // Without a font there is nothing to measure, and 17 is the fixed answer. It keeps the sizes
    // built on the text height from collapsing to zero.
    EXPECT_EQ(ExtRibbonFontTextHeight(NULL, m_canvas.Handle()), 17);
    EXPECT_GT(T(), 0);
    // A line break, a tab and a run of spaces each become one space, and the spaces at the end are
    // dropped.
    EXPECT_EQ(ExtRibbonSingleLineText(_T("a\r\nb\tc  d   ")), CString(_T("a b c d")));
}

TEST_P(RibbonMeasure, SeparatorsAndButtonsWithoutNodes)
{
    CExtRibbonNode node;
    StubRibbonButton separator(_T("x"), &node), noNode(_T("Text"));
    // The separator has a node and text, yet neither is measured: the mark alone decides, and the
    // size is 2 by 2.
    separator.m_bSeparator = true;
    EXPECT_EQ(Measure(separator), CSize(2, 2));
    // Without a node the size is zero although the button has text, both at its own level and at
    // level 2.
    EXPECT_EQ(Measure(noNode), CSize(0, 0));
    EXPECT_EQ(Measure(noNode, 2), CSize(0, 0));
    // Starts from a size other than zero, so the result shows that a NULL button still gets its
    // size written.
    CSize size(4, 4);
    pm().MeasureRibbonButton(&size, &dc(), 1, NULL);
    EXPECT_EQ(size, CSize(0, 0));
}

TEST_P(RibbonMeasure, LevelZeroWithAnIconMeasuresWithoutItsText)
{
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16);
    StubRibbonButton shortText(_T("Cut"), &node), longText(_T("A much longer caption"), &node);
    shortText.m_pIcon = longText.m_pIcon = &icon;
    // The least width and height of a small button: the text height plus 6, but not under 22. A
    // height of 13 gives 19 and so 22; a height of 20 gives 26.
    const int M = std::max<int>(T() + 6, 22);
    EXPECT_EQ(Measure(shortText, 0), Measure(longText, 0));
    // The icon and the side margins of 3, which a button without a parent has, make 16 + 3 + 3 =
    // 22. As M is never below 22, the size comes out as M both ways.
    EXPECT_EQ(Measure(longText, 0), CSize(std::max<int>(M, 16 + 3 + 3), std::max<int>(M, 16)));
    // Without its icon a level-0 button shows its text.
    longText.m_pIcon = NULL;
    const CSize text = Text(_T("A much longer caption"), DT_SINGLELINE);
    // The text has 4 pixels on each side, then come the margins of 3. A text 100 wide gives 4 +
    // 100 + 4 + 3 + 3 = 114.
    EXPECT_EQ(Measure(longText, 0), CSize(std::max<int>(M, 4 + text.cx + 4 + 3 + 3), std::max<int>(M, text.cy)));
}

TEST_P(RibbonMeasure, LevelOneWithTextIconAndArrow)
{
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16);
    StubGroup group;
    StubRibbonButton button(_T("Paste\r\nspecial"), &node);
    button.m_pIcon = &icon;
    button.m_pParent = &group;
    const int M = std::max<int>(T() + 6, 22);
    // Below level 2 the caption is one line, so the break in it has to be measured as a single
    // space.
    const CSize text = Text(_T("Paste special"), DT_SINGLELINE);
    // Icon 16, text with 4 on each side, the gap of 2 between icon and text, and the side margins
    // of 2 in a top group. A text 70 wide gives 16 + 4 + 70 + 4 + 2 + 2 + 2 = 100.
    EXPECT_EQ(Measure(button, 1), CSize(std::max<int>(M, 16 + 4 + text.cx + 4 + 2 + 2 + 2), std::max<int>(M, text.cy)));
    // A drop-down adds the arrow and the drop-down part.
    button.m_bTracksMenu = true;
    // The button grows by 25: 10 for the arrow beside the text and 15 for the drop-down part. The
    // example with a text 70 wide goes from 100 to 125.
    EXPECT_EQ(Measure(button, 1).cx, 16 + 4 + 10 + text.cx + 4 + 2 + 2 + 2 + 15);
}

TEST_P(RibbonMeasure, LevelOneWithoutText)
{
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16);
    StubToolGroup toolGroup;
    StubGroup group;
    const int M = std::max<int>(T() + 6, 22);
    const int nIcon = 40;  // wider than the minimum, so the rule shows
    // Icon sizes come from the manager.
    WideRibbonIcons<buttontest::CReady<CExtPaintManager>> wideIcons;

    StubRibbonButton inToolGroup(_T(""), &node), tracking(_T(""), &node);
    inToolGroup.m_pIcon = tracking.m_pIcon = &icon;
    inToolGroup.m_pParent = &toolGroup;
    tracking.m_pParent = &group;
    tracking.m_bTracksMenu = true;
    StubBarButton plain;
    // The bar buttons and the group get their node by hand. Without one they would measure as zero
    // and the table would show nothing about their kind.
    plain.m_pNode = &node;
    plain.m_pIcon = &icon;
    plain.m_bTracksMenu = true;
    StubBarButton plainStill;
    plainStill.m_pNode = &node;
    plainStill.m_pIcon = &icon;
    // A group that tracks a menu gets just its margins of 2 on each side; unlike the buttons it
    // gets no room for a drop-down part.
    StubGroup trackingGroup;
    trackingGroup.m_pNode = &node;
    trackingGroup.m_pIcon = &icon;
    trackingGroup.m_bTracksMenu = true;

    // Widths with the 40-pixel icon: 48 in the tool group, 40 + 4 + 15 = 59 for the tracking
    // ribbon button, 40 + 7 + 15 = 62 for the tracking bar button, 40 for the still one and 44 for
    // the group.
    struct Case {
        const char* name;
        CExtBarButton* pButton;
        int cx;
    } cases[] = {
        {"in tool group", &inToolGroup, nIcon + 8},
        {"tracking ribbon button", &tracking, nIcon + 2 + 2 + 15},
        {"tracking bar button", &plain, nIcon + 7 + 15},
        {"bar button", &plainStill, nIcon},
        {"tracking group", &trackingGroup, nIcon + 2 + 2},
    };
    for (const Case& c : cases) {
        CSize size(0, 0);
        wideIcons.MeasureRibbonButton(&size, &dc(), 1, c.pButton);
        // The minimum still applies, so a ribbon font tall enough to push M past these widths does
        // not make the test fail.
        EXPECT_EQ(size.cx, std::max<int>(M, c.cx)) << c.name;
        EXPECT_EQ(size.cy, std::max<int>(M, 16 + 0)) << c.name;
    }
    // The drop-down part comes on top of the 8 pixels of a tool-group member: 40 + 8 + 15 = 63.
    inToolGroup.m_bTracksMenu = true;
    CSize size(0, 0);
    wideIcons.MeasureRibbonButton(&size, &dc(), 1, &inToolGroup);
    EXPECT_EQ(size.cx, nIcon + 8 + 15);
}

TEST_P(RibbonMeasure, LevelTwoIsAtLeastTwoLinesHigh)
{
    CExtRibbonNode node;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 32);
    // No icon is set, yet the expected size below still holds the 32 pixels of a large icon: its
    // place is kept free.
    StubRibbonButton small(_T("A"), &node);
    const CSize size = Measure(small, 2);
    EXPECT_GE(size.cy, pm().ScaleDpi(2 * T() + 40, 1));
    EXPECT_EQ(size.cy, std::max<int>(2 * T() + 40, 32 + Text(_T("A"), 0).cy + 1));
    // The letter with its 4 pixels is narrower than the icon, so the sum is 3 + 32 + 3 = 38 and
    // the least width of 42 applies.
    EXPECT_EQ(size.cx, std::max<int>(42, 3 + std::max<int>(32, Text(_T("A"), 0).cx + 4) + 3));

    // Line breaks count at level 2: a long two-line text makes it wider
    // only by its longest line, and taller.
    StubRibbonButton tall(_T("Format\nPainter\nThird\nFourth\nFifth"), &node);
    tall.m_pIcon = &icon;
    tall.m_bTracksMenu = true;
    // Measured without DT_SINGLELINE, so the line breaks count and the width is that of the
    // longest line.
    const CSize text = Text(_T("Format\nPainter\nThird\nFourth\nFifth"), 0);
    const CSize measured = Measure(tall, 2);
    // Five lines of 13 pixels give 32 + 65 + 1 = 98, which exceeds the minimum of 66. The 6 is the
    // height of the arrow, which counts where the text is lower than that.
    EXPECT_EQ(measured.cy, std::max<int>(2 * T() + 40, 32 + std::max<int>(text.cy, 6) + 1));
    // The 10 pixels for the arrow are added to the widest line, and the wider of this sum and the
    // icon decides.
    EXPECT_EQ(measured.cx, std::max<int>(42, 3 + std::max<int>(32, 10 + text.cx + 4) + 3));
    DpiScope dpi(144);
    // At this DPI just the lower bound is checked, because the icon, the gaps and the minimum grow
    // together.
    EXPECT_GE(Measure(small, 2).cy, pm().ScaleDpi(2 * T() + 40, 1));
}

TEST_P(RibbonMeasure, ANegativeLevelTakesTheButtonsLevel)
{
    CExtRibbonNodeQuickAccessButtonsCollection quickAccess;
    CExtRibbonNode node;
    // Placing the node in the quick-access collection is what puts the button at level 0; no level
    // is set on the button.
    node.m_pParentNode = &quickAccess;
    CExtCmdIcon icon = SolidIcon(RGB(1, 2, 3), 16);
    StubRibbonButton button(_T("A long caption for a quick-access button"), &node);
    button.m_pIcon = &icon;
    EXPECT_EQ(button.GetRibbonSizeLevel(), 0);
    // The caption is long on purpose of the check: at level 0 a button with an icon leaves its
    // text out, so a wrong level would give a much wider size.
    EXPECT_EQ(Measure(button, -1), Measure(button, 0));
}

TEST_P(RibbonMeasure, SizeLevelOfBarButtons)
{
    CExtRibbonNodeQuickAccessButtonsCollection quickAccess;
    CExtRibbonNodeRightButtonsCollection rightButtons;
    CExtRibbonNodeGroup group;
    CExtRibbonNode inQuickAccess, inRight, inGroup, alone;
    inQuickAccess.m_pParentNode = &quickAccess;
    inRight.m_pParentNode = &rightButtons;
    inGroup.m_pParentNode = &group;
    // A node in a group answers with its own size level, whereas the quick-access and right-button
    // collections force level 0.
    inGroup.m_nSizeLevel = 1;
    StubBarButton noNode, a, b, c, d;
    a.m_pNode = &inQuickAccess;
    b.m_pNode = &inRight;
    c.m_pNode = &inGroup;
    d.m_pNode = &alone;
    // Without a node, or with a node that has no parent, the button counts as large.
    EXPECT_EQ(noNode.GetRibbonSizeLevel(), 2);
    EXPECT_EQ(a.GetRibbonSizeLevel(), 0);
    EXPECT_EQ(b.GetRibbonSizeLevel(), 0);
    EXPECT_EQ(c.GetRibbonSizeLevel(), 1);
    EXPECT_EQ(d.GetRibbonSizeLevel(), 2);
}

TEST_P(RibbonMeasure, GroupCaptionHeightAddsFiveOnlyUpTo96Dpi)
{
    // The caption has its own font, m_FontAuxiliary1, not the one of the buttons. It is measured
    // before a DPI is set, so the same height serves in both blocks.
    const int nFont = ExtRibbonFontTextHeight((HFONT)pm().m_FontAuxiliary1.GetSafeHandle(), NULL);
    {
        DpiScope dpi(96);
        EXPECT_EQ(pm().GetRibbonGroupCaptionTextHeight(), nFont + 5);
    }
    {
        DpiScope dpi(120);
        // Above 96 DPI the font height is scaled and the 5 is left out. A height of 16 gives 21 at
        // 96 DPI and 16 * 120 / 96 = 20 at 120 DPI.
        EXPECT_EQ(pm().GetRibbonGroupCaptionTextHeight(), ::MulDiv(nFont, 120, 96));
    }
    // A caption-less page shows no caption band.
    CExtRibbonPage page;
    StubRibbonButton button;
    // The page is reached through the button's bar; the calls above pass no button and so know of
    // no page flags.
    button.m_pBar = &page;
    page.m_nPageFlags = CExtRibbonPage::pageFlagBit0;
    EXPECT_EQ(pm().GetRibbonGroupCaptionTextHeight(&button), 0);
    // The second bit undoes the first: bit 0 alone takes the caption away, and both together show
    // it again.
    page.m_nPageFlags = CExtRibbonPage::pageFlagBit0 | CExtRibbonPage::pageFlagBit1;
    EXPECT_EQ(pm().GetRibbonGroupCaptionTextHeight(&button), nFont + 5);
    page.m_nPageFlags = 0;
    EXPECT_EQ(pm().GetRibbonGroupCaptionTextHeight(&button), nFont + 5);
}

TEST_P(RibbonMeasure, GroupAreaHeight)
{
    // The area is built from the height of three lines of the button font. At 96 DPI a height of
    // 13 gives 3 * 13 + 56 = 95.
    const int nRibbon = ExtRibbonFontTextHeight((HFONT)pm().m_FontAuxiliary0.GetSafeHandle(), NULL);
    {
        DpiScope dpi(96);
        EXPECT_EQ(pm().GetRibbonGroupAreaHeight(), 3 * nRibbon + 56);
        CExtRibbonPage page;
        StubRibbonButton button;
        button.m_pBar = &page;
        EXPECT_EQ(pm().GetRibbonGroupAreaHeight(&button), 3 * nRibbon + 56);
        page.m_nPageFlags = CExtRibbonPage::pageFlagBit0;
        const int nCaption = ExtRibbonFontTextHeight((HFONT)pm().m_FontAuxiliary1.GetSafeHandle(), NULL) + 5;
        // What is taken off is the band the groups would show, not the
        // caption height of the caption-less page (which is 0).
        EXPECT_EQ(pm().GetRibbonGroupAreaHeight(&button), 3 * nRibbon + 56 - nCaption);
        // With both bits set the caption is shown, so nothing is taken off the full height.
        page.m_nPageFlags = CExtRibbonPage::pageFlagBit0 | CExtRibbonPage::pageFlagBit1;
        EXPECT_EQ(pm().GetRibbonGroupAreaHeight(&button), 3 * nRibbon + 56);
    }
    {
        DpiScope dpi(144);
        // The fixed part is 93 here, while 56 scaled by 1.5 would be 84, so the height at another
        // DPI cannot be had by scaling the 96 DPI answer.
        EXPECT_EQ(pm().GetRibbonGroupAreaHeight(), 3 * nRibbon + 93);
    }
}

TEST_P(RibbonMeasure, LargeIconIsMadeFromTheSmallOne)
{
    StubRibbonButton noNode;
    EXPECT_EQ(pm().GetRibbonButtonLargeIcon(&noNode), (CExtCmdIcon*)NULL);
    EXPECT_EQ(pm().GetRibbonButtonLargeIcon(NULL), (CExtCmdIcon*)NULL);
    // A node without any icon gives NULL as well, so callers must test the result even for a
    // button that has a node.
    CExtRibbonNode empty;
    StubRibbonButton withEmpty(_T(""), &empty);
    EXPECT_EQ(pm().GetRibbonButtonLargeIcon(&withEmpty), (CExtCmdIcon*)NULL);

    CExtRibbonNode node;
    node.m_iconSmall = SolidIcon(RGB(200, 10, 10), 16);
    StubRibbonButton button(_T(""), &node);
    CExtCmdIcon* pLarge = pm().GetRibbonButtonLargeIcon(&button);
    // The answer points at the icon inside the node, so it lives as long as the node and is not
    // the caller's to delete. ASSERT stops the test before the pointer is used.
    ASSERT_EQ(pLarge, &node.m_iconBig);
    EXPECT_EQ(pLarge->GetSize(), CSize(32, 32));
    // The large icon is made from a copy; the small one must keep its size, as small buttons go on
    // using it.
    EXPECT_EQ(node.m_iconSmall.GetSize(), CSize(16, 16));
    {
        DpiScope dpi(144);
        // A new node is needed, because the first one already holds a large icon, and that would
        // be returned unchanged at the new DPI.
        CExtRibbonNode scaled;
        scaled.m_iconSmall = SolidIcon(RGB(200, 10, 10), 16);
        StubRibbonButton other(_T(""), &scaled);
        ASSERT_NE(pm().GetRibbonButtonLargeIcon(&other), (CExtCmdIcon*)NULL);
        EXPECT_EQ(scaled.m_iconBig.GetSize(), CSize(48, 48));
    }
    // A large icon of its own is kept.
    CExtRibbonNode own;
    own.m_iconBig = SolidIcon(RGB(1, 2, 3), 24);
    own.m_iconSmall = SolidIcon(RGB(4, 5, 6), 16);
    StubRibbonButton ownButton(_T(""), &own);
    // The icon stays 24 by 24: it is neither stretched to 32 nor replaced by one made from the
    // small icon.
    EXPECT_EQ(pm().GetRibbonButtonLargeIcon(&ownButton)->GetSize(), CSize(24, 24));
}

TEST_P(RibbonMeasure, DialogLauncherShowsUnlessThePageIsCaptionLess)
{
    CExtRibbonPage page;
    CExtToolControlBar toolbar;
    StubRibbonButton onPage, onToolbar, alone;
    onPage.m_pBar = &page;
    onToolbar.m_pBar = &toolbar;
    // Runs through the four combinations of the two low page flags. The launcher is hidden for the
    // value 1 alone, the same case in which the caption height is 0.
    struct Case {
        BYTE nFlags;
        bool bVisible;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        page.m_nPageFlags = c.nFlags;
        EXPECT_EQ(pm().IsRibbonDialogLauncherVisible(&onPage), c.bVisible) << int(c.nFlags);
    }
    // A toolbar is no ribbon page, and neither is a missing bar or a missing button; each of these
    // answers false.
    EXPECT_FALSE(pm().IsRibbonDialogLauncherVisible(&onToolbar));
    EXPECT_FALSE(pm().IsRibbonDialogLauncherVisible(&alone));
    EXPECT_FALSE(pm().IsRibbonDialogLauncherVisible(NULL));
}

// A ribbon bar with an extra width, and a skin whose layout is extended.
class CWideRibbonBar : public CExtRibbonBar {
public:
    int GetExtendedLayoutExtraWidth() override { return 25; }
};
class CExtendedLayout : public buttontest::CReadyXP {
public:
    // Notes what it was asked and leaves the rectangle alone, so a change of width in the test can
    // come just from RibbonAdjustExtent.
    bool RibbonIsExtendedLayout(CObject* pRibbonBar, RECT* pRect, int nValue) override
    {
        m_pAsked = pRibbonBar;
        m_nAsked = nValue;
        (void)pRect;
        return true;
    }
    CObject* m_pAsked = NULL;
    int m_nAsked = 0;
};

TEST_P(RibbonMeasure, ExtentGrowsOnlyInTheExtendedLayout)
{
    CWideRibbonBar bar;
    CRect rc(1, 2, 30, 40);
    // The ordinary managers do not use the extended layout, so the bar's extra width of 25 is
    // ignored.
    pm().RibbonAdjustExtent(&bar, &rc, 7);
    EXPECT_EQ(rc, CRect(1, 2, 30, 40));
    CExtendedLayout extended;
    extended.RibbonAdjustExtent(&bar, &rc, 7);
    // Just the right edge moves, 30 + 25 = 55; the other three sides stay.
    EXPECT_EQ(rc, CRect(1, 2, 55, 40));
    EXPECT_EQ(extended.m_pAsked, &bar);
    EXPECT_EQ(extended.m_nAsked, 7);
    // Something that is not a ribbon bar has no extra width.
    CExtRibbonPage page;
    // The layout still answers true here, so the unchanged right edge of 55 shows that the width
    // is asked of a ribbon bar and of nothing else.
    extended.RibbonAdjustExtent(&page, &rc, 0);
    EXPECT_EQ(rc, CRect(1, 2, 55, 40));
    // There is no result to compare; the call just has to return with a NULL rectangle.
    extended.RibbonAdjustExtent(&bar, NULL, 0);
}

TEST(RibbonClasses, QueriesAnswerFromTheirFlags)
{
    CExtRibbonNodeQuickAccessButtonsCollection quickAccess;
    CExtRibbonNode inQuickAccess, other;
    inQuickAccess.m_pParentNode = &quickAccess;
    StubGroup group, quickGroup;
    // This group carries no flag. Its node lies in the quick-access collection, and that alone
    // makes it count as collapsed.
    quickGroup.m_pNode = &inQuickAccess;
    group.m_pNode = &other;
    EXPECT_FALSE(group.IsCollapsed());
    EXPECT_TRUE(quickGroup.IsCollapsed());
    group.m_dwGroupFlags = CExtRibbonButtonGroup::groupFlagCollapsed;
    EXPECT_TRUE(group.IsCollapsed());
    EXPECT_TRUE(group.GetCaptionRect().IsRectEmpty());

    CExtRibbonPage page;
    EXPECT_FALSE(page.IsCaptionLess());
    // The page hands out the font of the globally installed manager. The handles are compared, so
    // it has to be the same font object and not an equal one.
    EXPECT_EQ(page.GetBarFont(false, true), (HFONT)g_PaintManagerHolder->m_FontAuxiliary0.GetSafeHandle());
    CExtRibbonBar bar;
    EXPECT_TRUE(bar.AreGroupCaptionsShown());
    EXPECT_EQ(bar.GetExtendedLayoutExtraWidth(), 0);
    // The bar is also a page for the run-time class check, so code that looks for a page through a
    // button's bar finds a ribbon bar as well.
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CExtRibbonPage)));

    StubRibbonButton button;
    EXPECT_EQ(button.GetRibbonPage(), (CExtRibbonPage*)NULL);
    button.m_pBar = &page;
    EXPECT_EQ(button.GetRibbonPage(), &page);
    // The painting mode follows from the bar being a ribbon page; the plain bar button below gets
    // the same answer.
    EXPECT_TRUE(button.IsRibbonPaintingMode());
    StubBarButton onPage;
    onPage.m_pBar = &page;
    EXPECT_TRUE(onPage.IsRibbonPaintingMode());
    onPage.m_nStateFlags = CExtBarButton::stateHover;
    EXPECT_TRUE(onPage.IsHover());
    onPage.m_bEnabled = false;
    EXPECT_TRUE(onPage.IsDisabled());

    // The base class itself, without a stub, to pin down the defaults that derived buttons start
    // from: large, no menu, no icon and no parent.
    CExtBarButton base;
    EXPECT_EQ(base.GetRibbonSizeLevel(), 2);
    EXPECT_FALSE(base.IsAbleToTrackMenu());
    EXPECT_EQ(base.GetIconImpl(), (CExtCmdIcon*)NULL);
    EXPECT_EQ(base.GetParentButtonImpl(), (CExtBarButton*)NULL);
    // The tool group is also a group at run time, so code that treats the two differently has to
    // test for the tool group first.
    EXPECT_TRUE(CExtRibbonButtonToolGroup().IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)));
    EXPECT_TRUE(CExtBarColorButton().IsKindOf(RUNTIME_CLASS(CExtBarButton)));
}

}  // namespace
