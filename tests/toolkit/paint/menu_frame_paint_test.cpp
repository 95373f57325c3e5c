// The rest of a popup menu: separator lines, margins, gripper, caption,
// the frame and the frame open toward its menu-bar button, the expand item
// and the tear-off bar, in the classic and the flat look.
#include "ButtonPaintTestSupport.h"

#include "ExtPopupMenuWnd.h"
#include "GdiObjectCount.h"

namespace {

using namespace buttontest;

// A menu with the given track flags and items.
class CMenuStub : public CExtPopupMenuWnd {
public:
    // With no arguments this is a menu without track flags or items, the plain case that most
    // tests use.
    explicit CMenuStub(DWORD dwTrackFlags = 0, int nItems = 0) : m_dwTrackFlags(dwTrackFlags), m_nItems(nItems) {}
    DWORD GetTrackFlags() const override { return m_dwTrackFlags; }
    int ItemGetCount() const override { return m_nItems; }
    // Each read is counted and its index checked against the item count. EXPECT only records a
    // failure, so a bad index still gets a usable item and painting continues. With no items, even
    // index 0 fails.
    ItemPaintInfo GetItem(int nIndex) const override
    {
        ++m_nItemReads;
        EXPECT_GE(nIndex, 0);
        EXPECT_LT(nIndex, m_nItems);
        ItemPaintInfo info;
        info.m_nIconAreaWidth = 20;
        return info;
    }
    DWORD m_dwTrackFlags;
    int m_nItems;
    // Mutable because GetItem is const but still has to count.
    mutable int m_nItemReads = 0;
};

// Each TEST_P runs once per entry of kAllModes, and IsXp() picks which set of expected pixels
// applies.
class MenuFramePaint : public ModeTest {};
INSTANTIATE_TEST_SUITE_P(Modes, MenuFramePaint, testing::ValuesIn(kAllModes), ModeName);

TEST_P(MenuFramePaint, HorizontalSeparatorLine)
{
    mfctest::Canvas canvas(50, 9, kPaper);
    CMenuStub menu;
    pm().PaintMenuSeparator(canvas.DC(), CRect(0, 0, 50, 9), false, false, &menu, 0);
    COLORREF face = Color(1000);
    if (IsXp()) {
        // One pixel high at the middle, one pixel shorter at each end.
        EXPECT_EQ(canvas.Row(3, Color(2002)), "." + std::string(48, '#') + ".");
        // All pixels but the 48 of the line must be the face colour: 450 - 48 = 402. This also
        // proves that no paper colour shows through.
        EXPECT_EQ(canvas.Count(face), 50 * 9 - 48);
    } else {
        // The classic line is two rows in different colours, rows 3 and 4. The row above and the
        // last column keep the face colour.
        EXPECT_EQ(canvas.Pixel(10, 3), Color(1009));
        EXPECT_EQ(canvas.Pixel(10, 4), Color(1006));
        EXPECT_EQ(canvas.Pixel(10, 2), face);
        EXPECT_EQ(canvas.Pixel(49, 3), face);
    }
}

TEST_P(MenuFramePaint, MarginsGripperAndCaptionMetrics)
{
    CMenuStub plain, fileMenu(CExtPopupMenuWnd::trackRibbonFileMenu | CExtPopupMenuWnd::trackRibbonFileMenuLayout);
    CMenuStub fileSubMenu(CExtPopupMenuWnd::trackRibbonFileMenuLayout);
    // The submenu carries only the layout flag, while its parent carries both. The parent is
    // declared first, so it outlives the submenu that points to it.
    fileSubMenu.m_pWndParentMenu = &fileMenu;
    // Both looks add 28 to the plain margin at the bottom of a file menu: 1 + 28 = 29 and 2 + 28 =
    // 30.
    int n = IsXp() ? 1 : 2, nFile = IsXp() ? 29 : 30;
    RECT rc;
    EXPECT_EQ(CRect(pm().GetMenuMargins(rc, &plain, 0)), CRect(n, n, n, n));
    EXPECT_EQ(CRect(pm().GetMenuMargins(rc, &fileMenu, 0)), CRect(n, n, n, nFile));
    EXPECT_EQ(CRect(pm().GetMenuMargins(rc, &fileSubMenu, 0)), CRect(n, n, n, nFile));

    struct Case {
        DWORD dwFlags;
        int cx, cy;
    } cases[] = {{0, 0, 0},
                 {CExtPopupMenuWnd::trackResizable, 10, 10},
                 {CExtPopupMenuWnd::trackResizable | CExtPopupMenuWnd::trackResizableOneWay, 10, 0}};
    for (const Case& c : cases) {
        CMenuStub menu(c.dwFlags);
        // Starting at -1 makes the 0 by 0 case fail if the method leaves its outputs untouched.
        int cx = -1, cy = -1;
        pm().GetMenuResizingGripperSize(cx, cy, &menu);
        EXPECT_EQ(CSize(cx, cy), CSize(c.cx, c.cy)) << c.dwFlags;
    }
    // Without the resizable flag nothing is painted.
    mfctest::Canvas canvas(40, 20, kPaper);
    pm().PaintMenuResizingGripper(canvas.DC(), CRect(0, 0, 40, 20), &plain, 0);
    EXPECT_EQ(canvas.Count(kPaper), 40 * 20);

    // A non-zero start value shows that an empty or null caption really yields zero, not whatever
    // was passed in.
    CSize size(5, 5);
    EXPECT_EQ(pm().MeasureMenuCaption(size, canvas.DC(), L"", &plain, 0), CSize(0, 0));
    EXPECT_EQ(pm().MeasureMenuCaption(size, canvas.DC(), NULL, &plain, 0), CSize(0, 0));
    // The expected extent is measured here with the caption font. The old font goes back before
    // MeasureMenuCaption runs, so that method has to select the font itself.
    HGDIOBJ hOld = ::SelectObject(canvas.Handle(), pm().GetMenuCaptionFont(&plain, 0));
    SIZE text;
    ::GetTextExtentPoint32W(canvas.Handle(), L"Caption", 7, &text);
    ::SelectObject(canvas.Handle(), hOld);
    // The text extent grows by 20 pixels in width and 8 in height.
    EXPECT_EQ(pm().MeasureMenuCaption(size, canvas.DC(), L"Caption", &plain, 0), CSize(text.cx + 20, text.cy + 8));
}

TEST_P(MenuFramePaint, Frame)
{
    mfctest::Canvas canvas(40, 30, kPaper);
    // The frame has to paint without a menu, so the helper is NULL here.
    pm().PaintMenuFrame(canvas.DC(), CRect(0, 0, 40, 30), NULL, 0);
    if (IsXp()) {
        EXPECT_EQ(canvas.Pixel(0, 0), Color(2008));
        EXPECT_EQ(canvas.Pixel(39, 29), Color(2008));
        EXPECT_EQ(canvas.Pixel(1, 1), kPaper);
        return;
    }
    // Four nested frames.
    EXPECT_EQ(canvas.Pixel(0, 0), Color(1000));
    EXPECT_EQ(canvas.Pixel(39, 29), Color(1012));
    EXPECT_EQ(canvas.Pixel(1, 1), Color(1006));
    EXPECT_EQ(canvas.Pixel(38, 28), Color(1009));
    // Each frame is one pixel wide, so on a 40-pixel canvas they take columns 0 to 3 and 39 down
    // to 36. Column 4 is the first inside and keeps the paper colour.
    EXPECT_EQ(canvas.Pixel(2, 15), Color(1000));
    EXPECT_EQ(canvas.Pixel(36, 15), Color(1000));
    EXPECT_EQ(canvas.Pixel(4, 15), kPaper);
}

TEST_P(MenuFramePaint, AttachedFrameOpenAtTheBottomHasNoBottomLine)
{
    mfctest::Canvas canvas(100, 60, kPaper);
    CMenuStub menu;
    // The inner rectangle ends at 52, two rows below the frame's 50. The canvas is 60 high so that
    // the extension and the untouched rows under it can both be seen.
    const CRect rcFrame(0, 0, 100, 50), rcInner(2, 2, 98, 52);
    SetOddDcState(canvas.Handle());
    // Taken after SetOddDcState, so the painter has to put that state back; resetting the DC to
    // defaults would not be enough.
    DcState before(canvas.Handle());
    pm().PaintMenuFrameAttached(canvas.DC(), rcFrame, rcInner, 1, &menu, 0);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    // The clip region is left as it was: all of the canvas can be painted.
    RECT rcClip;
    // The region type matters as well as the box: a region with a hole could have the same
    // bounding box, but would be reported as COMPLEXREGION.
    EXPECT_EQ(::GetClipBox(canvas.Handle(), &rcClip), SIMPLEREGION);
    EXPECT_EQ(CRect(rcClip), CRect(0, 0, 100, 60));
    if (IsXp()) {
        EXPECT_EQ(canvas.Pixel(0, 25), Color(2008));
        EXPECT_EQ(canvas.Pixel(50, 0), Color(2008));
        // Extended by one pixel and open: the fill, no line.
        EXPECT_EQ(canvas.Pixel(50, 50), Color(2000));
        // Row 49 is the last row of rcFrame, where a closed frame would have its bottom line.
        EXPECT_EQ(canvas.Pixel(50, 49), Color(2000));
        return;
    }
    // Extended by the bottom margin (2) and filled, outlines on three sides.
    EXPECT_EQ(canvas.Pixel(99, 25), Color(1009));
    EXPECT_EQ(canvas.Pixel(98, 25), Color(1012));
    EXPECT_EQ(canvas.Pixel(1, 25), Color(1006));
    // Rows 48 and 49 would hold the bottom outlines of a closed frame, and 50 and 51 are the
    // extension. Row 52 must stay unpainted.
    for (int y : {48, 49, 50, 51})
        EXPECT_EQ(canvas.Pixel(50, y), Color(1000)) << y;
    EXPECT_EQ(canvas.Pixel(50, 52), kPaper);
}

TEST_P(MenuFramePaint, ExpandItemOfAMenuWithoutItemsReadsNoItem)
{
    CMenuStub empty(0, 0), full(0, 3);
    for (CMenuStub* pMenu : {&empty, &full}) {
        mfctest::Canvas canvas(120, 20, kPaper);
        pm().PaintMenuExpandItem(canvas.DC(), CRect(0, 0, 120, 20), false, false, pMenu, 0);
        EXPECT_LT(canvas.Count(kPaper), 120 * 20);
        // The chevron, centred.
        CRect chevron = ColorBox(canvas, Color(1018), CRect(0, 0, 120, 20));
        EXPECT_EQ(chevron.Size(), CSize(5, 8));
        // The chevron is centred in the width less one pixel at each side: 1 + (118 - 5) / 2 = 1 +
        // 56 = 57, with the odd pixel left over on the right.
        EXPECT_EQ(chevron.left, 1 + (118 - 5) / 2);
    }
    EXPECT_EQ(empty.m_nItemReads, 0);
    // The XP look reads exactly one item when there is one; the classic look reads none even with
    // three.
    EXPECT_EQ(full.m_nItemReads, IsXp() ? 1 : 0);
}

TEST_P(MenuFramePaint, TearOffBar)
{
    mfctest::Canvas canvas(60, 10, kPaper);
    pm().PaintMenuTearOffBar(canvas.DC(), CRect(0, 0, 60, 10), false, false, NULL, 0);
    if (!IsXp()) {
        // The classic bar leaves the left column and the bottom row unpainted, and is filled with
        // the highlight colour even when not hovered.
        EXPECT_EQ(canvas.Pixel(0, 5), kPaper);
        EXPECT_EQ(canvas.Pixel(1, 5), Color(COLOR_HIGHLIGHT));
        EXPECT_EQ(canvas.Pixel(30, 9), kPaper);
        return;
    }
    // Lines every second row in a 33-pixel strip, over the bar less a row
    // at top and bottom.
    int nLeft = (60 - 33) / 2;
    // nLeft is 27 / 2 = 13, so a line row has 13 blank pixels, 33 of line and 14 blank. Rows 1, 3,
    // 5 and 7 are lines; the even rows between must have none.
    for (int y = 1; y < 8; ++y)
        EXPECT_EQ(canvas.Row(y, Color(COLOR_3DSHADOW)),
                  y % 2 ? std::string(nLeft, '.') + std::string(33, '#') + std::string(60 - nLeft - 33, '.')
                        : std::string(60, '.'))
            << y;
    EXPECT_EQ(canvas.Pixel(2, 2), Color(2000));
}

TEST_P(MenuFramePaint, SeparatorItem)
{
    mfctest::Canvas canvas(100, 9, kPaper);
    CMenuStub menu;
    // The 24 is the icon column width. In the XP look it sets where the line starts: 24 + 3 = 27,
    // which leaves 100 - 27 = 73 pixels up to the right edge.
    pm().PaintMenuSeparatorItem(canvas.DC(), CRect(0, 0, 100, 9), 24, false, false, &menu, 0);
    if (IsXp()) {
        EXPECT_EQ(canvas.Pixel(2, 4), Color(1000));
        EXPECT_EQ(canvas.Pixel(50, 1), Color(2001));
        // From 3 pixels after the icon column, one pixel high at the middle.
        EXPECT_EQ(canvas.Row(3, Color(2002)), std::string(27, '.') + std::string(73, '#'));
        // The same 73 over the whole canvas shows that no other row has the line colour.
        EXPECT_EQ(canvas.Count(Color(2002)), 73);
        return;
    }
    // The classic line starts at half the small-icon width, not at the icon column. It is read
    // from the system because it varies; with 16-pixel icons the line starts at column 8 and
    // column 7 is still face colour.
    int nInset = ::GetSystemMetrics(SM_CXSMICON) / 2;
    EXPECT_EQ(canvas.Pixel(nInset - 1, 3), Color(1000));
    EXPECT_EQ(canvas.Pixel(nInset, 3), Color(1009));
    EXPECT_EQ(canvas.Pixel(50, 4), Color(1006));
    EXPECT_EQ(canvas.Pixel(50, 2), Color(1000));
}

TEST_P(MenuFramePaint, Caption)
{
    mfctest::Canvas canvas(100, 20, kPaper);
    CMenuStub menu;
    pm().PaintMenuCaption(canvas.DC(), CRect(0, 0, 100, 20), L"Caption", &menu, 0);
    EXPECT_EQ(canvas.Pixel(1, 10), kPaper);
    EXPECT_EQ(canvas.Pixel(50, 1), kPaper);
    // The fill is inset by two pixels at the left, top and right but reaches the bottom row, so
    // 2,19 and 97,2 are both inside it.
    EXPECT_EQ(canvas.Pixel(2, 19), Color(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.Pixel(97, 2), Color(COLOR_3DSHADOW));
    CRect text = ColorBox(canvas, Color(COLOR_3DHILIGHT), CRect(0, 0, 100, 20));
    // Without any text pixels the left edge checked next would mean nothing, so the test stops
    // here.
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_GE(text.left, 10);
}

TEST_P(MenuFramePaint, LeavesTheDcAndTheObjectCountAsItFoundThem)
{
    // Resizable, since the gripper paints nothing without that flag, and with items, so that the
    // expand item has one to read.
    CMenuStub menu(CExtPopupMenuWnd::trackResizable, 2), rtl;
    mfctest::Canvas canvas(120, 40, kPaper);
    const CRect rc(0, 0, 120, 40), rcInner(2, 2, 118, 38);
    auto paintAll = [&](int nRounds) {
        for (int i = 0; i < nRounds; ++i)
            for (int nState = 0; nState < 4; ++nState) {
                // The two low bits of nState give all four combinations: 2, for example, is
                // pressed without hover.
                bool bHover = (nState & 1) != 0, bPressed = (nState & 2) != 0;
                pm().PaintMenuSeparator(canvas.DC(), rc, bHover, bPressed, &menu, 0);
                pm().PaintMenuSeparatorItem(canvas.DC(), rc, 24, bHover, bPressed, &menu, 0);
                pm().PaintMenuExpandItem(canvas.DC(), rc, bHover, bPressed, &menu, 0);
                pm().PaintMenuTearOffBar(canvas.DC(), rc, bHover, bPressed, &menu, 0);
                pm().PaintMenuScrollButton(canvas.DC(), bHover, bPressed, nState % 2 == 0, rc, &menu, 0);
                pm().PaintMenuResizingGripper(canvas.DC(), rc, &menu, 0);
                pm().PaintMenuCaption(canvas.DC(), rc, L"Caption", &menu, 0);
                pm().PaintMenuFrame(canvas.DC(), rc, &menu, 0);
                // The open side runs through 1 to 4, one for each state.
                pm().PaintMenuFrameAttached(canvas.DC(), rc, rcInner, nState + 1, &menu, 0);
            }
    };
    SetOddDcState(canvas.Handle());
    DcState before(canvas.Handle());
    // This first round comes before the object count, so objects created once and kept are already
    // in the baseline.
    paintAll(1);
    EXPECT_TRUE(DcState(canvas.Handle()) == before);
    int nObjects = qlmtest::CountGdiObjects();
    // 125 rounds of four states make 500 passes, so an object leaked once per pass would raise the
    // count by 500.
    paintAll(500 / 4);
    EXPECT_EQ(qlmtest::CountGdiObjects(), nObjects);
}

// Keeps the push-button record that a menu part hands on.
template <class TManager>
class CButtonRecorder : public CReady<TManager> {
public:
    // Records the data before forwarding it, because it arrives by non-const reference and the
    // manager could change it. Forwarding keeps the real painting, which the arrow check needs.
    void PaintPushButton(CDC& dc, CExtPaintManager::PushButtonPaintData& data) override
    {
        ++m_nButtons;
        m_last = data;
        // The text is copied because the pointer kept in m_last may no longer be valid once the
        // call has returned.
        m_strText = data.m_pszText;
        TManager::PaintPushButton(dc, data);
    }
    int m_nButtons = 0;
    CExtPaintManager::PushButtonPaintData m_last;
    CString m_strText;
};

// bXp has to match TManager, since it selects the expected hover flag. The function returns void
// so that ASSERT_EQ can be used in it.
template <class TManager>
void ExpectScrollButtonsArePushButtonsWithAMarlettArrow(bool bXp)
{
    CButtonRecorder<TManager> pm;
    CMenuStub menu;
    struct Case {
        bool bHover, bPressed, bUp;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hover " << c.bHover << " pressed " << c.bPressed << " up " << c.bUp);
        const CRect rc(0, 0, 60, 16);
        mfctest::Canvas canvas(60, 16, kPaper);
        pm.PaintMenuScrollButton(canvas.DC(), c.bHover, c.bPressed, c.bUp, rc, &menu, 77);
        ASSERT_EQ(pm.m_nButtons, 1);
        // The recorder is shared by the cases, so the count is cleared for the next one to see
        // exactly one button again.
        pm.m_nButtons = 0;
        const CExtPaintManager::PushButtonPaintData& data = pm.m_last;
        // In the Marlett font, t is the up arrow and u the down arrow.
        EXPECT_EQ(pm.m_strText, CString(c.bUp ? L"t" : L"u"));
        EXPECT_EQ(data.m_hFont, (HFONT)pm.FontAt(21));
        EXPECT_EQ(data.m_nTextAlign, 9u);
        EXPECT_TRUE(data.m_bFlat && data.m_bEnabled && data.m_bDrawBorder && data.m_bHorizontal);
        EXPECT_EQ(data.m_pHelper, &menu);
        // 77 is an arbitrary value that must arrive unchanged.
        EXPECT_EQ(data.m_lParam, (LPARAM)77);
        EXPECT_EQ(CRect(data.m_rcButton), rc);
        // The classic look shows a hovered button pressed, never hovered.
        EXPECT_EQ(bool(data.m_bHover), bXp && c.bHover);
        // Hover alone already counts as pressed in both looks. For the second case the classic
        // look expects hover false and pressed true, the XP look both true.
        EXPECT_EQ(bool(data.m_bPressed), c.bHover || c.bPressed);
        // The arrow is drawn in the button's text colour near the middle.
        CRect box = ColorBox(canvas, pm.GetColor(COLOR_BTNTEXT), CRect(2, 2, 58, 14));
        EXPECT_FALSE(box.IsRectEmpty());
        EXPECT_NEAR(box.CenterPoint().x, 30, 3);
        EXPECT_NEAR(box.CenterPoint().y, 8, 3);
    }
}

TEST(MenuScrollButtons, ArePushButtonsWithAMarlettArrow)
{
    for (bool bBindings : {false, true}) {
        // Declared before the helper runs and alive for both calls, so each manager is built and
        // paints under these bindings.
        painttest::ScopedBindings bindings(bBindings ? painttest::PresentBindings() : painttest::AbsentBindings());
        ExpectScrollButtonsArePushButtonsWithAMarlettArrow<CExtPaintManager>(false);
        ExpectScrollButtonsArePushButtonsWithAMarlettArrow<CExtPaintManagerXP>(true);
    }
}

}  // namespace
