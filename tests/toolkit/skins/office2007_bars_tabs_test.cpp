// Status bars and tab strips under the Office 2007 skins: the bar painted
// first with the image of its last pane's kind and the other panes over it
// (the Office 2003 drawing where an edition has no pane images), pane
// separators, pane texts, the size grip, tab item rows by state and side,
// flipped items, the separator's end in the Obsidian editions, the border
// band toward the page, separators and item sizes.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtStatusControlBar.h"
#include "ExtTabWnd.h"
#include "GdiObjectCount.h"
#include "Office2007PaintTest.h"

#include <memory>

namespace {

using mfctest::Canvas;
using skintest::DifferingPixels;
using skintest::Drawn;
using skintest::InstallOffice2007;

void PumpPending()
{
    MSG msg;
    // PeekMessage returns at once when the queue is empty, which ends the loop instead of waiting
    // for input. Each message must be removed, or the same one would be found again without end;
    // the NULL window takes those of every window of the thread.
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A frame with a status bar of a message pane and two indicator panes
// (or the other way round).
class StatusHost {
public:
    explicit StatusHost(bool bMessageLast)
    {
        m_frame.Create(NULL, L"Status", WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 440, 140));
        m_bar.Create(&m_frame);
        // The id 0 marks the message pane here and in the tests. It is pane 0 in the first order
        // and pane 2 in the second.
        static const UINT kMessageFirst[] = {0, 101, 102}, kMessageLast[] = {101, 102, 0};
        m_bar.SetIndicators(bMessageLast ? kMessageLast : kMessageFirst, 3);
        // Only the indicator panes get a fixed width of 60; the message pane is left as
        // SetIndicators made it.
        for (int i = 0; i < 3; ++i)
            if (m_bar.GetItemID(i) != 0)
                m_bar.SetPaneInfo(i, m_bar.GetItemID(i), SBPS_NORMAL, 60);
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        m_frame.RecalcLayout();
        // The bar of a bare frame is laid out flat: it gets its height and
        // its parts here.
        m_bar.SetWindowPos(NULL, 0, 0, 400, 24, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // The panes are updated only after the bar has its size of 400 by 24, since their
        // rectangles depend on it.
        m_bar.UpdateAllPanes(TRUE, FALSE);
        PumpPending();
    }
    ~StatusHost()
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        PumpPending();
    }
    CRect Client()
    {
        CRect rc;
        m_bar.GetClientRect(&rc);
        return rc;
    }
    CFrameWnd m_frame;
    CExtStatusControlBar m_bar;
};

// A toolbar button whose hover and press the test sets.
class StateButton : public CExtBarButton {
public:
    // Both answers come from plain fields, so a test reaches any state without a mouse or a window
    // for the button.
    bool IsHover() const override { return m_bHover; }
    bool IsPressed() const override { return m_bPressed; }
    bool m_bHover = false, m_bPressed = false;
};

class Office2007BarsTabs : public skintest::Office2007PaintTest {};

}  // namespace

TEST_F(Office2007BarsTabs, StatusBarIsPaintedInTheLastPanesKindThenTheOtherPanes)
{
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        // Both images are needed. An edition that lacks either one must return false from
        // PaintStatusBarSkin, and there is then no picture to compare.
        const bool bImages = !pSkin->m_bmpStatusBarMessagePane.IsEmpty() &&
                             !pSkin->m_bmpStatusBarIndicatorPane.IsEmpty();
        for (bool bMessageLast : {false, true}) {
            SCOPED_TRACE(bMessageLast ? "message pane last" : "message pane first");
            StatusHost host(bMessageLast);
            const CRect rc = host.Client();
            ASSERT_FALSE(rc.IsRectEmpty());
            bool bPainted = false;
            const auto drawn = Drawn(rc.Width(), rc.Height(),
                                     [&](CDC& dc) { bPainted = pSkin->PaintStatusBarSkin(dc, rc, &host.m_bar); });
            EXPECT_EQ(bImages, bPainted);
            if (!bImages)
                continue;
            // The last pane decides which image fills the bar: with the panes 101, 102, 0 it is
            // the message image, with 0, 101, 102 the indicator image.
            CExtBitmapCache& bmpBar = bMessageLast ? pSkin->m_bmpStatusBarMessagePane
                                                   : pSkin->m_bmpStatusBarIndicatorPane;
            CExtBitmapCache& bmpOther = bMessageLast ? pSkin->m_bmpStatusBarIndicatorPane
                                                     : pSkin->m_bmpStatusBarMessagePane;
            const auto expected = Drawn(rc.Width(), rc.Height(), [&](CDC& dc) {
                const CSize size = bmpBar.GetSize();
                bmpBar.DrawSkin(dc.GetSafeHdc(), rc, CRect(0, 0, size.cx, size.cy), pSkin->m_rcStatusBarPadding, 2);
                for (int i = 0; i < 3; ++i) {
                    // Panes of the bar image's own kind are skipped, not just the last one. With
                    // the message pane first, panes 1 and 2 already show the indicator image and
                    // only pane 0 is drawn; with it last, panes 0 and 1 are drawn.
                    if ((host.m_bar.GetItemID(i) == 0) == bMessageLast)
                        continue;
                    CRect rcPane;
                    host.m_bar.GetItemRect(i, &rcPane);
                    // The image is stretched over the bar's full height, so only the left and
                    // right edges of the pane's rectangle are used.
                    rcPane.top = rc.top;
                    rcPane.bottom = rc.bottom;
                    const CSize sizeOther = bmpOther.GetSize();
                    bmpOther.DrawSkin(dc.GetSafeHdc(), rcPane, CRect(0, 0, sizeOther.cx, sizeOther.cy),
                                      pSkin->m_rcStatusBarPadding, 2);
                }
            });
            EXPECT_EQ(0, DifferingPixels(expected, drawn));
            // The message pane shows the message image wherever it lies.
            CRect rcMessage;
            host.m_bar.GetItemRect(bMessageLast ? 2 : 0, &rcMessage);
            rcMessage.top = rc.top;
            rcMessage.bottom = rc.bottom;
            ASSERT_FALSE(rcMessage.IsRectEmpty());
            // A single point in the middle of the pane is compared. The picture below stretches
            // the message image over the whole bar, while a message pane that comes first has it
            // stretched over the pane alone, so the image's edges lie in different places.
            const CPoint pt(rcMessage.CenterPoint().x, rc.Height() / 2);
            const auto message = Drawn(rc.Width(), rc.Height(), [&](CDC& dc) {
                const CSize size = pSkin->m_bmpStatusBarMessagePane.GetSize();
                pSkin->m_bmpStatusBarMessagePane.DrawSkin(dc.GetSafeHdc(), rc, CRect(0, 0, size.cx, size.cy),
                                                          pSkin->m_rcStatusBarPadding, 2);
            });
            EXPECT_EQ(message[pt.y * rc.Width() + pt.x], drawn[pt.y * rc.Width() + pt.x]);
            // A pane repaints its own part of the same background.
            const auto pane = Drawn(rc.Width(), rc.Height(), [&](CDC& dc) {
                // Only the pane is painted, on a fresh canvas, and its middle must have the colour
                // that painting the whole bar gave it. A pane repainted alone would otherwise
                // stand out from the rest.
                pSkin->PaintStatusBarPaneBackground(dc, bMessageLast ? 2 : 0, rcMessage, &host.m_bar);
            });
            EXPECT_EQ(drawn[pt.y * rc.Width() + pt.x], pane[pt.y * rc.Width() + pt.x]);
        }
    }
}

TEST_F(Office2007BarsTabs, PaneSeparatorTextsAndSizeGrip)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    StatusHost host(false);
    const CRect rc = host.Client();

    // The separator image keeps its width in the middle of a wider gap.
    ASSERT_FALSE(pSkin->m_bmpStatusBarSeparator.IsEmpty());
    const int cxSeparator = pSkin->m_bmpStatusBarSeparator.GetSize().cx;
    // The odd colour marks untouched pixels. It tells them apart from the separator as long as the
    // image itself does not contain it.
    Canvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
    EXPECT_TRUE(pSkin->PaintStatusBarSeparator(canvas.DC(), 1, CRect(100, 1, 110, rc.bottom - 1), &host.m_bar));
    // The gap runs from 100 to 110, and half of what the image leaves free goes to its left. An
    // image 2 pixels wide would start at 100 + (10 - 2) / 2 = 104 and fill columns 104 and 105.
    const int nLeft = 100 + (10 - cxSeparator) / 2;
    for (int x = 0; x < rc.Width(); ++x) {
        // Every column of the middle line is checked, so a separator stretched over the gap fails
        // as surely as a missing one.
        const bool bInside = x >= nLeft && x < nLeft + cxSeparator;
        EXPECT_EQ(!bInside, canvas.Pixel(x, rc.Height() / 2) == RGB(1, 2, 3)) << x;
    }

    // Pane texts: a disabled pane shows none while the bar hides disabled
    // texts; otherwise the skin's colours.
    pSkin->m_clrStatusBarText = RGB(200, 0, 0);
    pSkin->m_clrStatusBarTextDisabled = RGB(0, 0, 200);
    // COLORREF(-1) stands for no text at all. The first row hides disabled texts as well, which
    // must not touch a normal pane.
    struct Row {
        UINT nStyle;
        bool bHideDisabled;
        COLORREF clrExpected;
    } rows[] = {
        {SBPS_NORMAL, true, RGB(200, 0, 0)},
        {SBPS_DISABLED, true, COLORREF(-1)},
        {SBPS_DISABLED, false, RGB(0, 0, 200)},
    };
    CRect rcPane;
    host.m_bar.GetItemRect(1, &rcPane);
    // The native control reports its parts flat; they span the bar's height.
    rcPane.top = rc.top;
    rcPane.bottom = rc.bottom;
    ASSERT_FALSE(rcPane.IsRectEmpty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nStyle);
        host.m_bar.SetPaneStyle(1, row.nStyle);
        // The flag is set or cleared afresh for each row, so no row depends on the one before it.
        DWORD& dwFlags = host.m_bar.m_dwStatusFlags;
        dwFlags = row.bHideDisabled ? (dwFlags | CExtStatusControlBar::statusHideDisabledText)
                                    : (dwFlags & ~CExtStatusControlBar::statusHideDisabledText);
        Canvas text(rc.Width(), rc.Height());
        // The result is true even when the text is hidden: the skin has dealt with the pane, and
        // the caller has nothing left to draw.
        EXPECT_TRUE(pSkin->PaintStatusBarPaneText(text.DC(), 1, rcPane, L"CAPS", &host.m_bar));
        // The other state's colour must not appear at all. For the hidden text this looks for the
        // normal colour, and the check for an all-white canvas below covers the rest. Visible text
        // needs only more than 5 pixels of its pure colour, as the exact number depends on the
        // font.
        EXPECT_EQ(0, text.Count(row.clrExpected == RGB(200, 0, 0) ? RGB(0, 0, 200) : RGB(200, 0, 0)));
        if (row.clrExpected != COLORREF(-1))
            EXPECT_GT(text.Count(row.clrExpected), 5);
        else
            EXPECT_EQ(rc.Width() * rc.Height(), text.Count(RGB(255, 255, 255)));
    }

    // The size grip is the dots image in the corner; an 8-bit screen keeps
    // the Office 2003 grip.
    const CSize sizeDots = pSkin->m_bmpMenuGripperDots.GetSize();
    const CRect rcGrip(0, 0, 20, 20);
    // The dots keep their own size and end at the bottom right corner of the 20 by 20 area.
    // Comparing the whole picture also shows that nothing else is drawn.
    const auto grip = Drawn(20, 20, [&](CDC& dc) { pSkin->PaintResizingGrip(dc, rcGrip, &host.m_bar); });
    const auto dots = Drawn(20, 20, [&](CDC& dc) {
        pSkin->m_bmpMenuGripperDots.AlphaBlendWhole(dc.GetSafeHdc(), CRect(20 - sizeDots.cx, 20 - sizeDots.cy, 20, 20));
    });
    EXPECT_EQ(0, DifferingPixels(dots, grip));
    CExtSystemColors::SetTestScreenColorDepth(8);
    const auto grip8 = Drawn(20, 20, [&](CDC& dc) { pSkin->PaintResizingGrip(dc, rcGrip, &host.m_bar); });
    // The qualified call runs the Office 2003 drawing on the same skin object. The skin was
    // installed before the depth changed, so it has to look at the depth when it paints.
    const auto base8 = Drawn(20, 20, [&](CDC& dc) {
        pSkin->CExtPaintManagerOffice2003::PaintResizingGrip(dc, rcGrip, &host.m_bar);
    });
    EXPECT_EQ(0, DifferingPixels(base8, grip8));
}

TEST_F(Office2007BarsTabs, TabItemRowsBySideStateAndFlip)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    ASSERT_FALSE(pSkin->m_bmpTabItem[0].IsEmpty());
    // nOrientation picks the image: 0 top, 1 bottom, 2 left, 3 right. nRow picks one of the states
    // stacked in it: 0 hovered, 1 pressed, 2 selected, 3 selected and hovered, with -1 for no
    // background. A grouped item takes the opposite side's image and loses its selection, so a
    // selected and hovered one shows row 0 instead of 3.
    struct Row {
        const char* what;
        bool bTopLeft, bHorizontal, bSelected, bGrouped, bHover, bPressed;
        int nOrientation, nRow;
    } rows[] = {
        {"top, normal: no background", true, true, false, false, false, false, 0, -1},
        {"top, hovered", true, true, false, false, true, false, 0, 0},
        {"top, pressed", true, true, false, false, true, true, 0, 1},
        {"top, selected", true, true, true, false, false, false, 0, 2},
        {"top, selected and hovered", true, true, true, false, true, false, 0, 3},
        {"bottom, selected", false, true, true, false, false, false, 1, 2},
        {"left, hovered", true, false, false, false, true, false, 2, 0},
        {"right, selected", false, false, true, false, false, false, 3, 2},
        {"top, flipped: bottom images, not selected", true, true, true, true, true, false, 1, 0},
        {"left, flipped: right images", true, false, true, true, true, false, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StateButton button;
        button.m_bHover = row.bHover;
        button.m_bPressed = row.bPressed;
        const CRect rcItem = row.bHorizontal ? CRect(0, 0, 80, 25) : CRect(0, 0, 25, 80);
        const auto drawn = Drawn(rcItem.Width(), rcItem.Height(), [&](CDC& dc) {
            // With no font, an empty text and a text size of zero, the background is what is left
            // to compare.
            pSkin->PaintTabItem(dc, rcItem, row.bTopLeft, row.bHorizontal, row.bSelected, true, row.bGrouped, false,
                                false, rcItem, CSize(0, 0), NULL, L"", NULL, &button, 0);
        });
        const auto expected = Drawn(rcItem.Width(), rcItem.Height(), [&](CDC& dc) {
            if (row.nRow < 0)
                return;
            const SIZE size = pSkin->m_sizeTabItem[row.nOrientation];
            // The background stops one pixel short of the item's end, on the right for a
            // horizontal item and at the bottom for a vertical one. An 80 by 25 item thus has a
            // background 79 wide.
            CRect rcBack = rcItem;
            (row.bHorizontal ? rcBack.right : rcBack.bottom) -= 1;
            // The states lie below one another, each size.cy high, so row 2 is cut from 2 *
            // size.cy to 3 * size.cy.
            pSkin->m_bmpTabItem[row.nOrientation].AlphaBlendSkin(
                dc.GetSafeHdc(), rcBack, CRect(0, row.nRow * size.cy, size.cx, (row.nRow + 1) * size.cy),
                pSkin->m_rcTabItemPadding[row.nOrientation], 2);
        });
        // The centre and a point near the top left corner are compared instead of the whole
        // picture, because the expected one has no separator at the item's end.
        const CPoint pt = rcItem.CenterPoint();
        EXPECT_EQ(expected[pt.y * rcItem.Width() + pt.x], drawn[pt.y * rcItem.Width() + pt.x]);
        EXPECT_EQ(expected[5 * rcItem.Width() + 5], drawn[5 * rcItem.Width() + 5]);
    }
    // The third argument flips the side: top becomes bottom (1), and right becomes left (2).
    EXPECT_EQ(1, CExtPaintManagerOffice2007_Impl::TabOrientation(true, true, true));
    EXPECT_EQ(2, CExtPaintManagerOffice2007_Impl::TabOrientation(false, false, true));
}

TEST_F(Office2007BarsTabs, Office2010TabItemsTakeTheirEditionsRowsHoveredAndSelected)
{
    // The first edition shows row 1 for a hovered item and row 0 for a
    // selected one; the second editions the other way round.
    const struct {
        const char* name;
        int nHoverRow, nSelectedRow;
    } editions[] = {
        {"CExtPaintManagerOffice2010_R1", 1, 0},
        {"CExtPaintManagerOffice2010_R2_Blue", 0, 1},
        {"CExtPaintManagerOffice2010_R2_Silver", 0, 1},
        {"CExtPaintManagerOffice2010_R2_Black", 0, 1},
    };
    for (const auto& edition : editions) {
        SCOPED_TRACE(edition.name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(edition.name);
        ASSERT_NE(nullptr, pSkin);
        ASSERT_FALSE(pSkin->m_bmpTabItem[0].IsEmpty());
        const SIZE size = pSkin->m_sizeTabItem[0];
        const CRect rcItem(0, 0, 80, 25);
        // Paints one image row alone, over the same 79 by 25 area that the skin leaves for the
        // background, to give the colour expected in the middle.
        auto row = [&](int nRow) {
            return Drawn(80, 25, [&](CDC& dc) {
                pSkin->m_bmpTabItem[0].AlphaBlendSkin(dc.GetSafeHdc(), CRect(0, 0, 79, 25),
                                                      CRect(0, nRow * size.cy, size.cx, (nRow + 1) * size.cy),
                                                      pSkin->m_rcTabItemPadding[0], 2);
            });
        };
        const CPoint pt = rcItem.CenterPoint();
        const int nCentre = pt.y * 80 + pt.x;
        // The two rows can be told apart where the test looks.
        ASSERT_NE(row(0)[nCentre], row(1)[nCentre]);
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(bSelected ? "selected" : "hovered");
            StateButton button;
            // Just one of the two states is on in each pass, so the row for an item both selected
            // and hovered does not come into it.
            button.m_bHover = !bSelected;
            const auto drawn = Drawn(80, 25, [&](CDC& dc) {
                pSkin->PaintTabItem(dc, rcItem, true, true, bSelected, true, false, false, false, rcItem,
                                    CSize(0, 0), NULL, L"", NULL, &button, 0);
            });
            EXPECT_EQ(row(bSelected ? edition.nSelectedRow : edition.nHoverRow)[nCentre], drawn[nCentre]);
        }
    }
}

TEST_F(Office2007BarsTabs, EditionsWithoutTabImagesDrawTabsAsOffice2003)
{
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        // Editions with an image for top tabs are passed over here, since they draw their own
        // backgrounds.
        if (!pSkin->m_bmpTabItem[0].IsEmpty())
            continue;
        StateButton button;
        const CRect rcItem(0, 0, 80, 25);
        // Both pictures come from the same skin object with the same arguments; only the qualified
        // call differs. Font and text are passed too, so the comparison covers the content as well
        // as the background.
        auto item = [&](bool bBase) {
            return Drawn(80, 25, [&](CDC& dc) {
                if (bBase)
                    pSkin->CExtPaintManagerOffice2003::PaintTabItem(dc, rcItem, true, true, true, true, false, false,
                                                                    false, rcItem, CSize(30, 13), &pSkin->m_FontNormal,
                                                                    L"Tab", NULL, &button, 0);
                else
                    pSkin->PaintTabItem(dc, rcItem, true, true, true, true, false, false, false, rcItem,
                                        CSize(30, 13), &pSkin->m_FontNormal, L"Tab", NULL, &button, 0);
            });
        };
        EXPECT_EQ(0, DifferingPixels(item(true), item(false)));
    }
}

TEST_F(Office2007BarsTabs, TabRowOfMinusOneLeavesTheBackgroundButDrawsTheContent)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    // A pure red makes the text's pixels easy to count and cannot be mistaken for the canvas
    // colour.
    pSkin->m_clrTabText = RGB(200, 0, 0);
    StateButton button;
    const CRect rcItem(0, 0, 80, 25);
    Canvas canvas(80, 25, RGB(1, 2, 3));
    // The item is neither selected, hovered nor pressed, the state that has no background row in
    // this edition. The text measures 30 by 13 in an item of 80 by 25, which leaves room around it
    // for the two points checked below.
    pSkin->PaintTabItem(canvas.DC(), rcItem, true, true, false, true, false, false, false, rcItem, CSize(30, 13),
                        &pSkin->m_FontNormal, L"Tab", NULL, &button, 0);
    EXPECT_GT(canvas.Count(RGB(200, 0, 0)), 5);
    // Only the text and the trailing separator touch the canvas.
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(5, 12));
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(40, 2));
}

TEST_F(Office2007BarsTabs, SeparatorsOfTheSecondReleaseObsidianEndHigher)
{
    // This installed skin only lends its images to the skins created below.
    CExtPaintManagerOffice2007_Impl* pR1 = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pR1);
    ASSERT_FALSE(pR1->m_bmpTabItemSeparator[0].IsEmpty());
    struct Row {
        const char* name;
        int nBottomGap;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R2_Obsidian", 3},
        {"CExtPaintManagerOffice2007_R3_Obsidian", 1},
        {"CExtPaintManagerOffice2007_Black", 1},
        {"CExtPaintManagerOffice2007_R1", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The skins are made by class name and are not installed, so the unique_ptr deletes each
        // one at the end of its pass. An unknown name or a class of another kind gives a null
        // pointer, which the next check catches.
        std::unique_ptr<CExtPaintManagerOffice2007_Impl> pSkin(
            dynamic_cast<CExtPaintManagerOffice2007_Impl*>(CRuntimeClass::CreateObject(row.name)));
        ASSERT_NE(nullptr, pSkin);
        // Every skin gets the same tab and separator images, so a difference in where the
        // separator ends can come only from the skin's class.
        pSkin->m_bmpTabItem[0] = pR1->m_bmpTabItem[0];
        pSkin->m_sizeTabItem[0] = pR1->m_sizeTabItem[0];
        pSkin->m_bmpTabItemSeparator[0] = pR1->m_bmpTabItemSeparator[0];
        pSkin->m_sizeTabItemSeparator[0] = pR1->m_sizeTabItemSeparator[0];
        pSkin->m_rcTabItemSeparatorPadding[0] = {0, 0, 0, 0};
        // Without a background for the normal state, the separator is all that can change the last
        // column.
        pSkin->m_nTabRowNormal = -1;
        StateButton button;
        const CRect rcItem(0, 0, 40, 25);
        Canvas canvas(40, 25, RGB(1, 2, 3));
        pSkin->PaintTabItem(canvas.DC(), rcItem, true, true, false, true, false, false, false, rcItem, CSize(0, 0),
                            NULL, L"", NULL, &button, 0);
        // The separator is the last column, down to its end above the
        // item's bottom.
        int nLast = -1;
        // Going from top to bottom, nLast ends as the lowest row that was painted, or stays -1
        // when there is no separator.
        for (int y = 0; y < 25; ++y)
            if (canvas.Pixel(39, y) != RGB(1, 2, 3))
                nLast = y;
        // Rows count from 0, so the last one of the item is 24. A gap of 3 makes the separator end
        // at row 21, a gap of 1 at row 23.
        EXPECT_EQ(25 - 1 - row.nBottomGap, nLast);
    }
}

TEST_F(Office2007BarsTabs, BorderBandSeparatorAndItemSize)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtTabWnd strip;
    // The items take the upper 25 rows of the 40, which leaves the page's side below them for the
    // border band.
    const CRect rcClient(0, 0, 60, 40), rcItems(0, 0, 60, 25);
    // The first release has no border image: only the background.
    ASSERT_TRUE(pSkin->m_bmpTabStripBorder[0].IsEmpty());
    const auto plain = Drawn(60, 40, [&](CDC& dc) {
        pSkin->PaintTabClientArea(dc, rcClient, rcItems, rcClient, 0, false, &strip);
    });
    const auto background = Drawn(60, 40, [&](CDC& dc) { pSkin->PaintDefaultBackground(false, dc, rcClient); });
    EXPECT_EQ(0, DifferingPixels(background, plain));
    // With a border image: a band from the items' bottom less its width,
    // cut to the image's height.
    CExtBitmap band;
    // The image is 6 high and the border width set below is 2. The band therefore starts at 25 - 2
    // = 23 and its 6 rows end at 28. Without a border no blue row is found, and both values stay
    // at -1.
    ASSERT_TRUE(band.CreateFilled(RGB(0, 0, 255), CSize(8, 6)));
    pSkin->m_bmpTabStripBorder[0] = band;
    pSkin->m_nTabStripBorderWidth[0] = 2;
    struct Row {
        bool bNoBorder;
        int nFirst, nLast;
    } rows[] = {{false, 23, 28}, {true, -1, -1}};
    for (const Row& row : rows) {
        Canvas canvas(60, 40);
        pSkin->PaintTabClientArea(canvas.DC(), rcClient, rcItems, rcClient, 0, row.bNoBorder, &strip);
        int nFirst = -1, nLast = -1;
        // One column in the middle is enough, as the band runs along the whole strip. The first
        // blue row is kept once, the last one moves on with each hit.
        for (int y = 0; y < 40; ++y)
            if (canvas.Pixel(30, y) == RGB(0, 0, 255)) {
                nLast = y;
                if (nFirst < 0)
                    nFirst = y;
            }
        EXPECT_EQ(row.nFirst, nFirst);
        EXPECT_EQ(row.nLast, nLast);
    }
    // The image was put into the installed skin, so it is taken out again before the remaining
    // checks use that skin.
    pSkin->m_bmpTabStripBorder[0].Empty();

    // Separators of a tab window are filled with colour 3001.
    Canvas separator(4, 20);
    // Filling all 80 pixels shows that the separator has neither margins nor a line of another
    // colour.
    pSkin->PaintTabSeparator(separator.DC(), CRect(0, 0, 4, 20), false, false, &strip);
    EXPECT_EQ(4 * 20, separator.Count(pSkin->GetColor(3001)));

    // Items grow by 6 both ways; a white face keeps the measure.
    Canvas dcCanvas(4, 4);
    // The size is passed in as measured and changed in place: 50 by 20 becomes 56 by 26.
    CSize size(50, 20);
    pSkin->AdjustTabItemSize(&strip, NULL, dcCanvas.DC(), size);
    EXPECT_EQ(CSize(56, 26), size);
    // The skin is neither installed again nor rebuilt after the colour changes, so it must look at
    // the face colour during the call.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(255, 255, 255));
    size = CSize(50, 20);
    pSkin->AdjustTabItemSize(&strip, NULL, dcCanvas.DC(), size);
    EXPECT_EQ(CSize(50, 20), size);
}

TEST_F(Office2007BarsTabs, ManyPaintsKeepTheGdiObjectCountFlat)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    StatusHost host(false);
    StateButton button;
    // A hovered item has a background row, so the loop goes through the image drawing; a normal
    // one would skip it in this edition.
    button.m_bHover = true;
    const CRect rc = host.Client();
    // The canvas is wide enough for the status bar and, at 40 rows, high enough for both the bar
    // and the 25-pixel tab item.
    Canvas canvas(rc.Width(), 40);
    auto paint = [&]() {
        pSkin->PaintStatusBarSkin(canvas.DC(), rc, &host.m_bar);
        pSkin->PaintStatusBarPaneBackground(canvas.DC(), 0, CRect(0, 0, 30, rc.Height()), &host.m_bar);
        pSkin->PaintStatusBarPaneText(canvas.DC(), 1, CRect(100, 0, 160, rc.Height()), L"NUM", &host.m_bar);
        pSkin->PaintTabItem(canvas.DC(), CRect(0, 0, 80, 25), true, true, false, true, false, false, false,
                            CRect(0, 0, 80, 25), CSize(0, 0), NULL, L"", NULL, &button, 0, RGB(0, 0, 0),
                            RGB(0, 128, 0));
    };
    // One round runs before the first count, so that objects created once and then kept do not
    // count as growth.
    paint();
    const int nBefore = qlmtest::CountLiveGdiHandleTableEntries();
    // Even a single object left behind in each round would add 200 handles, and the counts must be
    // exactly equal.
    for (int i = 0; i < 200; ++i)
        paint();
    EXPECT_EQ(nBefore, qlmtest::CountLiveGdiHandleTableEntries());
}
