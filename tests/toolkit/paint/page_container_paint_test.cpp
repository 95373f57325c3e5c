// Page-container painting: captions too small to paint, disabled caption
// text per look, page borders of collapsed and expanded pages, the scroll
// indicator's size and travel, button-like caption backgrounds and the
// placement of rotated caption text.
#include "ButtonPaintTestSupport.h"
#include "SwitchableTestSkin.h"

#include "ExtPageContainerWnd.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintInheritedBackground.h"
#include "WindowTestSupport.h"
#include "GdiObjectCount.h"
#include "PngWriter.h"


namespace {

using namespace buttontest;
using painttest::CSwitchableTestSkin;
// The page record that the painters read. Its window handle decides whether the page counts as
// enabled, and its flag bits pageHot, pagePressed and pageExpanded choose the frame, the border
// and the glyph state.
typedef CExtPageContainerWnd::PAGE_ITEM_INFO PageInfo;

class CStyledContainer : public CExtPageContainerWnd {
public:
    // Sets the style bits without creating a window, which is all that most painters need. As the
    // tests below show, 0x1 turns captions vertical and the scroll indicator horizontal, 0x20 adds
    // page borders, 0x200 selects the flat caption frame, 0x1000 the expand glyph, 0x2000 centred
    // text, and 0x10000 vertical text that reads downward.
    explicit CStyledContainer(DWORD dwStyle) { m_dwContainerStyle = dwStyle; }
};

// A window that makes a page count as enabled.
class PageWindow {
public:
    // A popup without WS_VISIBLE, so nothing appears on the screen. A record whose handle stays
    // NULL is painted as disabled.
    PageWindow() { m_hWnd = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL); }
    ~PageWindow() { ::DestroyWindow(m_hWnd); }
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// Counts exact matches, with the right and bottom edges left out as usual for a CRect; an empty
// rectangle gives 0. The rectangle should lie inside the canvas.
int CountIn(const mfctest::Canvas& canvas, const CRect& rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.Pixel(x, y) == clr;
    return n;
}

// Holds the bindings for every test here. A test paints with a manager it creates itself, mostly
// CReadyBase for the classic look or CSwitchableTestSkin with an option byte, and compares pixels
// or whole canvases.
class PageContainerPaint : public ::testing::Test {
protected:
    // As a member, the bindings exist before the test body creates a paint manager and last until
    // after the body has destroyed it. Moving them into the body would make that order depend on
    // each test.
    PageContainerPaint() : m_bindings(painttest::AbsentBindings()) {}
    painttest::ScopedBindings m_bindings;
};

// ---- captions ----------------------------------------------------------

TEST_F(PageContainerPaint, CaptionsOfFourPixelsOrLessAreNotPainted)
{
    struct Case {
        int cx, cy;
        bool bPainted;
    };
    // The limit applies to each dimension on its own: 100 x 4 and 4 x 40 stay blank although one
    // side is long, and a fifth pixel on the short side is enough to paint.
    const Case cases[] = {{100, 4, false}, {4, 40, false}, {100, 5, true}, {5, 40, true}, {2, 2, false}};
    PageWindow page;
    for (BYTE nOptions : {BYTE(0), BYTE(CExtPaintManager::styleButtonLikeCaptions)}) {
        CSwitchableTestSkin pm(nOptions);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " options " << int(nOptions));
            PageInfo info;
            info.m_hWndPage = page.Handle();
            info.m_strText = _T("Page");
            CStyledContainer container(0);
            mfctest::Canvas canvas(120, 60, kPaper);
            CRect rc(10, 10, 10 + c.cx, 10 + c.cy);
            // The two calls share the work of a caption. With button-like captions the frame is
            // left out and only the background call draws, so both are made before the canvas is
            // judged.
            pm.PaintPageContainerItemImage(canvas.DC(), &info, rc, &container);
            pm.PaintPageContainerItem(canvas.DC(), &info, &rc, &container);
            EXPECT_EQ(c.bPainted, canvas.Count(kPaper) != 120 * 60);
        }
    }
}

TEST_F(PageContainerPaint, CaptionFramesFollowTheStateAndAreLeftOutForButtonLikeCaptions)
{
    struct Case {
        DWORD dwStyle;
        BYTE nFlags;
        // Colour numbers for the outermost ring and the ring inside it, each split into the top
        // and left edges and the bottom and right edges.
        int nOuterTopLeft, nOuterBottomRight, nInnerTopLeft, nInnerBottomRight; // -1: not checked
    };
    // A pressed caption has the hot caption's colours with the sides exchanged: 20, 21, 1000, 16
    // becomes 21, 20, 16, 1000. The flat style does the same with one ring, 20 and 16 becoming 16
    // and 20.
    const Case cases[] = {
        {0, 0, 20, 16, -1, -1},
        {0, PageInfo::pageHot, 20, 21, 1000, 16},
        {0, PageInfo::pagePressed, 21, 20, 16, 1000},
        {0x200, 0, 21, 21, -1, -1},
        {0x200, PageInfo::pageHot, 20, 16, -1, -1},
        {0x200, PageInfo::pagePressed, 16, 20, -1, -1},
    };
    PageWindow page;
    CReadyBase pm;
    const CRect rc(10, 10, 110, 34);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " flags " << int(c.nFlags));
        PageInfo info;
        info.m_hWndPage = page.Handle();
        info.m_nFlags = c.nFlags;
        CStyledContainer container(c.dwStyle);
        mfctest::Canvas canvas(120, 44, kPaper);
        // The painter takes a pointer to a rectangle it could change, so it gets a copy and rc
        // stays reliable for the checks.
        CRect rcCaption(rc);
        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
        // The edges are read away from the corners, where two colours meet. The record has no text
        // or icon that could cover them.
        EXPECT_EQ(pm.GetColor(c.nOuterTopLeft), canvas.Pixel(50, rc.top));
        EXPECT_EQ(pm.GetColor(c.nOuterTopLeft), canvas.Pixel(rc.left, 20));
        EXPECT_EQ(pm.GetColor(c.nOuterBottomRight), canvas.Pixel(50, rc.bottom - 1));
        EXPECT_EQ(pm.GetColor(c.nOuterBottomRight), canvas.Pixel(rc.right - 1, 20));
        if (c.nInnerTopLeft >= 0) {
            EXPECT_EQ(pm.GetColor(c.nInnerTopLeft), canvas.Pixel(50, rc.top + 1));
            EXPECT_EQ(pm.GetColor(c.nInnerBottomRight), canvas.Pixel(50, rc.bottom - 2));
        }
        EXPECT_EQ(kPaper, canvas.Pixel(rc.left - 1, 20)); // clipped to the caption
    }

    // A disabled flat caption gets colour 16; button-like captions no frame.
    PageInfo disabled;
    // The record has no page window and so is disabled. An enabled flat caption at rest would show
    // 21 here.
    CStyledContainer flat(0x200);
    mfctest::Canvas canvas(120, 44, kPaper);
    CRect rcCaption(rc);
    pm.PaintPageContainerItem(canvas.DC(), &disabled, &rcCaption, &flat);
    EXPECT_EQ(pm.GetColor(16), canvas.Pixel(50, rc.top));

    CSwitchableTestSkin buttonLike(CExtPaintManager::styleButtonLikeCaptions);
    mfctest::Canvas plain(120, 44, kPaper);
    buttonLike.PaintPageContainerItem(plain.DC(), &disabled, &rcCaption, &flat);
    // A button-like caption gets its whole look from PaintPageContainerItemImage, which isn't
    // called here, so the canvas has to stay paper.
    EXPECT_EQ(120 * 44, plain.Count(kPaper));
}

TEST_F(PageContainerPaint, DisabledCaptionTextIsInReliefInTheClassicLookAndFlatInXp)
{
    const CRect rc(0, 0, 160, 30);
    // Colour 20 is also used by the caption's frame, so the frame is cut away before the light
    // pass of the text is searched for.
    const CRect rcInner(3, 3, 157, 27); // inside the frame
    PageInfo info; // no page window: disabled
    // A row of wide letters gives both passes plenty of pixels, even where the second one covers
    // the first.
    info.m_strText = _T("WWWWWWWW");
    CStyledContainer container(0);

    CReadyBase base;
    mfctest::Canvas classic(160, 30, kPaper);
    CRect rcCaption(rc);
    base.PaintPageContainerItem(classic.DC(), &info, &rcCaption, &container);
    const CRect light = ColorBox(classic, base.GetColor(20), rcInner);
    const CRect grey = ColorBox(classic, base.GetColor(1017), rcInner);
    ASSERT_FALSE(light.IsRectEmpty());
    ASSERT_FALSE(grey.IsRectEmpty());
    // The second pass lies one pixel up and to the left of the first.
    EXPECT_EQ(light.left - 1, grey.left);
    EXPECT_EQ(light.top - 1, grey.top);

    // The option decides this, not the skin class: the same skin without styleFlatDisabledText
    // still draws the light pass. The grey pass is expected both times, so a text that isn't drawn
    // at all can't pass as flat.
    for (BYTE nOptions : {BYTE(CExtPaintManager::styleFlatDisabledText), BYTE(0)}) {
        SCOPED_TRACE(int(nOptions));
        CSwitchableTestSkin xp(nOptions);
        mfctest::Canvas canvas(160, 30, kPaper);
        CRect rcXp(rc);
        xp.PaintPageContainerItem(canvas.DC(), &info, &rcXp, &container);
        const int nLight = CountIn(canvas, rcInner, xp.GetColor(20));
        EXPECT_GT(CountIn(canvas, rcInner, xp.GetColor(1017)), 0);
        if (nOptions != 0)
            EXPECT_EQ(0, nLight);
        else
            EXPECT_GT(nLight, 0);
    }

    // Enabled text is in colour 18.
    PageWindow page;
    // The same record becomes enabled just by receiving a window handle.
    info.m_hWndPage = page.Handle();
    mfctest::Canvas enabled(160, 30, kPaper);
    CRect rcEnabled(rc);
    base.PaintPageContainerItem(enabled.DC(), &info, &rcEnabled, &container);
    EXPECT_GT(CountIn(enabled, rcInner, base.GetColor(18)), 0);
}

TEST_F(PageContainerPaint, ButtonLikeCaptionBackgroundIsAFlatPushButtonOfTheSameRecord)
{
    PageWindow page;
    const CRect rc(5, 5, 105, 29);
    struct Case {
        DWORD dwStyle;
        BYTE nFlags;
        bool bEnabled;
    };
    const Case cases[] = {{0, 0, true},
                          {0x200, PageInfo::pageHot, true},
                          {0, PageInfo::pagePressed, true},
                          {0x200, 0, false}};
    CSwitchableTestSkin pm(CExtPaintManager::styleButtonLikeCaptions);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " flags " << int(c.nFlags));
        PageInfo info;
        // The window handle is the page's way to say enabled, while the push button takes it as a
        // flag; both sides of the comparison come from bEnabled.
        info.m_hWndPage = c.bEnabled ? page.Handle() : NULL;
        info.m_nFlags = c.nFlags;
        CStyledContainer container(c.dwStyle);
        mfctest::Canvas caption(110, 34, kPaper), direct(110, 34, kPaper);
        pm.PaintPageContainerItemImage(caption.DC(), &info, rc, &container);
        // Builds by hand the button that the caption should look like. The flat flag comes from
        // style 0x200, hot and pressed from the page's bits, and text and icon stay empty, because
        // the background call doesn't draw them.
        CExtPaintManager::PushButtonPaintData data(&container, true, rc, _T(""), NULL, c.dwStyle == 0x200,
                                                   (c.nFlags & PageInfo::pageHot) != 0,
                                                   (c.nFlags & PageInfo::pagePressed) != 0, false, c.bEnabled,
                                                   true, false, false, 1);
        pm.PaintPushButton(direct.DC(), data);
        EXPECT_TRUE(DifferenceBox(caption, direct, 110, 34).IsRectEmpty());
        // Two blank canvases would be equal too, so this makes sure that something was painted.
        EXPECT_NE(110 * 34, caption.Count(kPaper));
    }

    // Without the option: a plain fill with colour 1000.
    CSwitchableTestSkin plain(0);
    PageInfo info;
    CStyledContainer container(0);
    mfctest::Canvas canvas(110, 34, kPaper);
    plain.PaintPageContainerItemImage(canvas.DC(), &info, rc, &container);
    // Exactly 100 x 24 = 2400 pixels: fewer would mean a gap or a frame, more would mean paint
    // outside the caption.
    EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(plain.GetColor(1000)));
}

TEST_F(PageContainerPaint, VerticalCaptionTextIsPlacedByTheStyleBits)
{
    PageWindow page;
    CReadyBase pm;
    const CRect rc(10, 10, 34, 210);
    struct Case {
        DWORD dwStyle;
    };
    PageInfo info;
    info.m_hWndPage = page.Handle();
    info.m_strText = _T("Caption");
    int nDescent = 0;
    {
        CClientDC measure(NULL);
        // The text is measured in the font the captions use, so that the record's extent and
        // height fit the glyphs drawn later. The old font goes back before the DC is released,
        // since the paint manager still owns the other one.
        HGDIOBJ hOld = ::SelectObject(measure.GetSafeHdc(), pm.FontAt(3).GetSafeHandle());
        SIZE size;
        ::GetTextExtentPoint32(measure.GetSafeHdc(), info.m_strText, info.m_strText.GetLength(), &size);
        TEXTMETRIC tm;
        ::GetTextMetrics(measure.GetSafeHdc(), &tm);
        ::SelectObject(measure.GetSafeHdc(), hOld);
        info.m_nTextExtent = size.cx;
        info.m_nTextHeight = size.cy;
        nDescent = tm.tmDescent;
    }
    // The caption inset by 2, and by 2 more at the top and bottom.
    const CRect rcArea(12, 14, 32, 206);
    const COLORREF clrText = pm.GetColor(18);
    CRect boxes[3];
    // Reading upward, reading downward, and upward but centred. The boxes keep this order in the
    // checks after the loop.
    const DWORD styles[3] = {0x1, 0x1 | 0x10000, 0x1 | 0x2000};
    for (int i = 0; i < 3; ++i) {
        CStyledContainer container(styles[i]);
        mfctest::Canvas canvas(44, 220, kPaper);
        CRect rcCaption(rc);
        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
        boxes[i] = ColorBox(canvas, clrText, rc);
        SCOPED_TRACE(styles[i]);
        ASSERT_FALSE(boxes[i].IsRectEmpty());
        // Rotated: taller than wide, and inside the caption's content.
        EXPECT_GT(boxes[i].Height(), boxes[i].Width());
        EXPECT_GE(boxes[i].left, rc.left);
        EXPECT_LE(boxes[i].right, rc.right);
    }
    // Reading upward it starts at the area's top + text length - 4 and is
    // cut at the area's top; reading downward it starts 4 below the top;
    // centred, its middle is the area's middle.
    const int nUpwardStart = rcArea.top + info.m_nTextExtent - 4;
    EXPECT_LE(boxes[0].bottom, nUpwardStart + 1);
    EXPECT_GE(boxes[0].bottom, nUpwardStart - 3);
    EXPECT_GE(boxes[0].top, rcArea.top);
    EXPECT_LE(boxes[0].top, rcArea.top + 3);
    // Reading downward, the text starts at 14 + 4 = 18 and is not cut; the allowances cover blank
    // space in the font.
    EXPECT_GE(boxes[1].top, rcArea.top + 4);
    EXPECT_LE(boxes[1].top, rcArea.top + 7);
    EXPECT_NEAR(boxes[1].bottom, rcArea.top + 4 + info.m_nTextExtent, 4);
    EXPECT_NEAR((boxes[2].top + boxes[2].bottom) / 2, (rcArea.top + rcArea.bottom) / 2, 3);
    // Across the caption the baseline lies half the text height beside the
    // text area's middle (the content widened by 3 and moved 2 left), so the
    // glyphs' middle lies the descent beside it: to the right reading upward,
    // to the left reading downward.
    const int nMiddle = rcArea.CenterPoint().x - 2;
    EXPECT_NEAR((boxes[0].left + boxes[0].right) / 2, nMiddle + nDescent, 2);
    EXPECT_NEAR((boxes[1].left + boxes[1].right) / 2, nMiddle - nDescent, 2);
    EXPECT_NEAR((boxes[2].left + boxes[2].right) / 2, nMiddle + nDescent, 2);
}

TEST_F(PageContainerPaint, HorizontalCaptionTextStartsAtTheContentOrIsCentred)
{
    PageWindow page;
    CReadyBase pm;
    const CRect rc(0, 0, 200, 24);
    PageInfo info;
    info.m_hWndPage = page.Handle();
    info.m_strText = _T("Page");
    CRect boxes[2];
    // Both captions carry the same text and differ in the centring bit alone, so the distance
    // between the two boxes is the effect of centring.
    const DWORD styles[2] = {0, 0x2000};
    for (int i = 0; i < 2; ++i) {
        CStyledContainer container(styles[i]);
        mfctest::Canvas canvas(200, 24, kPaper);
        CRect rcCaption(rc);
        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
        boxes[i] = ColorBox(canvas, pm.GetColor(18), rc);
        ASSERT_FALSE(boxes[i].IsRectEmpty()) << styles[i];
        EXPECT_NEAR((boxes[i].top + boxes[i].bottom) / 2, rc.CenterPoint().y, 2) << styles[i];
    }
    // The content starts 4 pixels in; centred, the text moves by half the
    // room left in the content area (4 to 196).
    EXPECT_GE(boxes[0].left, 4);
    EXPECT_LE(boxes[0].left, 6);
    SIZE size;
    {
        CClientDC measure(NULL);
        HGDIOBJ hOld = ::SelectObject(measure.GetSafeHdc(), pm.FontAt(3).GetSafeHandle());
        ::GetTextExtentPoint32(measure.GetSafeHdc(), info.m_strText, info.m_strText.GetLength(), &size);
        ::SelectObject(measure.GetSafeHdc(), hOld);
    }
    // The content is 196 - 4 = 192 wide. A text 32 wide would have 160 to spare and move by 80.
    // Comparing two painted boxes cancels the blank space before the first glyph, which leaves
    // just a rounding pixel.
    EXPECT_NEAR(boxes[1].left - boxes[0].left, (192 - size.cx) / 2, 1);

    // A long text ends in an ellipsis inside the content area.
    info.m_strText = _T("A caption text far too long for its narrow caption bar");
    CStyledContainer container(0);
    mfctest::Canvas canvas(200, 24, kPaper);
    CRect rcNarrow(0, 0, 80, 24);
    pm.PaintPageContainerItem(canvas.DC(), &info, &rcNarrow, &container);
    // The caption is 80 wide and its content ends at 76. The search covers the full 200 pixels, so
    // text that ran out of the caption would be found.
    EXPECT_LE(ColorBox(canvas, pm.GetColor(18), rc).right, 76);
}

// A container that shows a glyph for the expanded state of its pages.
class CGlyphContainer : public CStyledContainer {
public:
    // The glyph is 6 wide and 4 high, which matches the 24 entries of kPattern; changing one means
    // changing the other.
    explicit CGlyphContainer(DWORD dwStyle) : CStyledContainer(dwStyle), m_glyph(6, 4, 2, kPattern) {}
    // Writes down what it was asked, so that a test can check the painter's question as well as
    // the drawing. The method is const, hence the mutable members. The returned pointer leads into
    // this object and is valid as long as the container lives.
    const PaintGlyph* OnQueryItemExpandStateGlyph(const PageInfo* pPage, bool bExpanded) const override
    {
        m_pAskedPage = pPage;
        m_bAskedExpanded = bExpanded;
        return &m_glyph;
    }
    static const UINT kPattern[24];
    PaintGlyph m_glyph;
    // NULL means that no painter has asked yet. The test uses this for the style without a glyph.
    mutable const PageInfo* m_pAskedPage = NULL;
    mutable bool m_bAskedExpanded = false;
};
// Every entry is set, so the glyph's painted box is its full rectangle and can be compared
// exactly.
const UINT CGlyphContainer::kPattern[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

TEST_F(PageContainerPaint, GlyphAndIconTakeTheCaptionsStartOrBottom)
{
    PageWindow page;
    CReadyBase pm;
    const COLORREF clrIcon = RGB(200, 30, 40);
    struct Case {
        DWORD dwStyle;
        bool bEnabled;
        CRect rcCaption, rcGlyph, rcIcon;
    };
    // The horizontal glyph spans x 4 to 10, and the icon follows after a gap of 2 at 12; across
    // the caption they are centred at (24 - 4) / 2 = 10 and (24 - 16) / 2 = 4. In the vertical
    // caption the order runs upward: the glyph ends at 120 - 4 = 116, and the icon ends at 110, 2
    // above the glyph's top at 112.
    const Case cases[] = {
        // Horizontal caption: content from x 4, centred vertically.
        {0x1000, true, CRect(0, 0, 120, 24), CRect(4, 10, 10, 14), CRect(12, 4, 28, 20)},
        {0x1000, false, CRect(0, 0, 120, 24), CRect(4, 10, 10, 14), CRect(12, 4, 28, 20)},
        // Vertical caption: content ends 4 above the bottom, centred across.
        {0x1001, true, CRect(0, 0, 24, 120), CRect(9, 112, 15, 116), CRect(4, 94, 20, 110)},
        // Without the glyph style the icon comes first.
        {0x0, true, CRect(0, 0, 120, 24), CRect(), CRect(4, 4, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << (c.bEnabled ? " enabled" : " disabled"));
        PageInfo info;
        info.m_hWndPage = c.bEnabled ? page.Handle() : NULL;
        // Enabled cases are expanded and the disabled one is not, so the container's question is
        // tested with both values.
        info.m_nFlags = c.bEnabled ? PageInfo::pageExpanded : 0;
        ASSERT_TRUE(info.m_icon.CreateSquareMark(&pm, clrIcon, RGB(255, 0, 255), CSize(16, 16)));
        CGlyphContainer container(c.dwStyle);
        mfctest::Canvas canvas(130, 130, kPaper);
        CRect rcCaption(c.rcCaption);
        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
        const COLORREF clrGlyph = pm.GetColor(c.bEnabled ? 18 : 1017);
        CRect rcInside(c.rcCaption); // without the frame
        rcInside.DeflateRect(1, 1);
        if (c.rcGlyph.IsRectEmpty()) {
            EXPECT_EQ(NULL, container.m_pAskedPage);
        } else {
            EXPECT_EQ(&info, container.m_pAskedPage);
            EXPECT_EQ(c.bEnabled, container.m_bAskedExpanded); // asked with the page's expanded bit
            EXPECT_EQ(c.rcGlyph, ColorBox(canvas, clrGlyph, rcInside));
        }
        // The icon, in the page's state, as if painted there directly.
        mfctest::Canvas direct(130, 130, kPaper);
        // The reference icon is painted on bare paper. That works as a comparison because
        // PaintPageContainerItem leaves the background alone and the caption's inside is paper
        // too.
        info.m_icon.Paint(&pm, direct.Handle(), c.rcIcon.left, c.rcIcon.top, 16, 16,
                          c.bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled, 255);
        // Makes sure that the reference has pixels of its own; otherwise an icon that was drawn
        // nowhere would match it.
        EXPECT_GT(CountOther(direct, kPaper, c.rcIcon), 0);
        for (int y = c.rcIcon.top; y < c.rcIcon.bottom; ++y)
            for (int x = c.rcIcon.left; x < c.rcIcon.right; ++x)
                ASSERT_EQ(direct.Pixel(x, y), canvas.Pixel(x, y)) << x << "," << y;
        EXPECT_EQ(c.bEnabled, !ColorBox(canvas, clrIcon, rcInside).IsRectEmpty()); // disabled: grey
    }
}

TEST_F(PageContainerPaint, CaptionLeavesTheDcAsItFoundIt)
{
    PageWindow page;
    for (BYTE nOptions : {BYTE(0), BYTE(CExtPaintManager::styleButtonLikeCaptions)}) {
        CSwitchableTestSkin pm(nOptions);
        for (DWORD dwStyle : {0x0ul, 0x1ul, 0x1ul | 0x2000ul}) {
            SCOPED_TRACE(testing::Message() << "style " << dwStyle << " options " << int(nOptions));
            PageInfo info;
            info.m_strText = _T("Page"); // disabled: two passes in the classic look
            // The sizes are fixed here instead of measured, since this test looks at the DC and
            // not at where the text lands.
            info.m_nTextExtent = 30;
            info.m_nTextHeight = 13;
            CStyledContainer container(dwStyle);
            mfctest::Canvas canvas(120, 120, kPaper);
            HDC hDC = canvas.Handle();
            // The odd settings and the clip come first and the snapshot after them, so that the
            // snapshot describes the state the painters receive.
            SetOddDcState(hDC);
            ::IntersectClipRect(hDC, 0, 0, 100, 100);
            const DcState before(hDC);
            CRect rcCaption = (dwStyle & 0x1) != 0 ? CRect(10, 10, 34, 110) : CRect(10, 10, 110, 34);
            pm.PaintPageContainerItemImage(canvas.DC(), &info, rcCaption, &container);
            pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
            EXPECT_TRUE(before == DcState(hDC));
            CRect rcClip;
            ::GetClipBox(hDC, &rcClip);
            EXPECT_EQ(CRect(0, 0, 100, 100), rcClip); // the caller's clip is back
            // For a horizontal caption this point lies inside the caption, which reaches to x 110,
            // but outside the clip, which ends at 100. A painter that replaced the caller's clip
            // by the caption's rectangle would colour it.
            EXPECT_EQ(kPaper, canvas.Pixel(105, 20)); // and was kept while painting
        }
    }
}

TEST_F(PageContainerPaint, BackgroundComesFromTheParentWhenInherited)
{
    // A host that paints the background its children ask for.
    class CPaintingHost : public CWnd {
    public:
        // Answers a child's request by filling the rectangle that the request gives for its
        // target, and sets flagPainted to report that the background is done. Other messages go on
        // to CWnd.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == CExtPaintManager::g_nMsgPaintInheritedBackground) {
                InheritedBackgroundRequest* pRequest = (InheritedBackgroundRequest*)wParam;
                pRequest->m_nFlags |= InheritedBackgroundRequest::flagPainted;
                const CRect rc = pRequest->GetTargetRect();
                pRequest->m_pDC->FillSolidRect(&rc, RGB(10, 200, 30));
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    class CInheritingSkin : public CReadyXP {
    public:
        bool IsInheritedBackgroundOn() override { return true; }
    };
    CPaintingHost host;
    // The request travels between windows, so this test needs a real host and a real child, unlike
    // the tests that work with a bare container.
    ASSERT_TRUE(mfctest::CreateHost(host));
    CStyledContainer container(0);
    ASSERT_TRUE(container.CreateEx(0, NULL, L"pages", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &host, 1));
    CInheritingSkin inheriting;
    mfctest::Canvas canvas(40, 30, kPaper);
    inheriting.PaintPageContainerBackground(canvas.DC(), CRect(0, 0, 40, 30), &container);
    EXPECT_EQ(40 * 30, canvas.Count(RGB(10, 200, 30)));

    // Without the inherited background the face colour fills it.
    CReadyXP plain;
    mfctest::Canvas filled(40, 30, kPaper);
    // The same container with the same willing parent, but a skin that doesn't override
    // IsInheritedBackgroundOn. The skin's answer, not the presence of a parent, has to decide.
    plain.PaintPageContainerBackground(filled.DC(), CRect(0, 0, 40, 30), &container);
    EXPECT_EQ(40 * 30, filled.Count(plain.GetColor(1000)));
    // The child goes before its host, and both windows are destroyed while their C++ objects are
    // still whole.
    container.DestroyWindow();
    host.DestroyWindow();
}

// ---- borders and frames -----------------------------------------------

TEST_F(PageContainerPaint, OnlyExpandedPagesOfBorderedContainersGetABorder)
{
    PageWindow page;
    const CRect rcPage(10, 40, 110, 140), rcCaption(10, 10, 110, 34);
    // The top is (40 + 10) / 2 = 25 and the bottom (140 + 34) / 2 = 87, so the border starts
    // halfway down the caption; left and right are equal in both rectangles.
    const CRect rcBorder(10, 25, 110, 87); // the average of the two
    struct Case {
        DWORD dwStyle;
        BYTE nFlags;
        bool bBorder;
    };
    // The border needs style 0x20 and the expanded flag together: each is missing once. The last
    // case adds 0x200, which changes the kind of line and not whether there is one.
    const Case cases[] = {{0x20, PageInfo::pageExpanded, true},
                          {0x20, 0, false},
                          {0, PageInfo::pageExpanded, false},
                          {0x20 | 0x200, PageInfo::pageExpanded, true}};
    CReadyBase pm;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " flags " << int(c.nFlags));
        PageInfo info;
        info.m_hWndPage = page.Handle();
        info.m_nFlags = c.nFlags;
        CStyledContainer container(c.dwStyle);
        mfctest::Canvas canvas(120, 150, kPaper);
        pm.PaintPageContainerCaption(canvas.DC(), &info, rcPage, rcCaption, &container);
        if (!c.bBorder) {
            EXPECT_EQ(120 * 150, canvas.Count(kPaper));
            continue;
        }
        if ((c.dwStyle & 0x200) != 0) {
            // The flat border is a single line, so the row below it is still paper.
            EXPECT_EQ(pm.GetColor(21), canvas.Pixel(50, rcBorder.top));
            EXPECT_EQ(pm.GetColor(21), canvas.Pixel(rcBorder.right - 1, 50));
            EXPECT_EQ(kPaper, canvas.Pixel(50, rcBorder.top + 1));
        } else {
            // The other border is two lines thick, 16 outside and 20 inside at the top but 20
            // outside and 16 inside at the bottom, which gives an etched look.
            EXPECT_EQ(pm.GetColor(16), canvas.Pixel(50, rcBorder.top));
            EXPECT_EQ(pm.GetColor(20), canvas.Pixel(50, rcBorder.top + 1));
            EXPECT_EQ(pm.GetColor(20), canvas.Pixel(50, rcBorder.bottom - 1));
            EXPECT_EQ(pm.GetColor(16), canvas.Pixel(50, rcBorder.bottom - 2));
        }
        EXPECT_EQ(kPaper, canvas.Pixel(50, rcBorder.bottom));
    }

    // Group-box borders paint like the group-box frame slot.
    CSwitchableTestSkin skin(CExtPaintManager::styleGroupBoxPageBorders);
    PageInfo info;
    info.m_hWndPage = page.Handle();
    info.m_nFlags = PageInfo::pageExpanded;
    CStyledContainer container(0x20);
    mfctest::Canvas viaPage(120, 150, kPaper), direct(120, 150, kPaper);
    skin.PaintPageContainerCaption(viaPage.DC(), &info, rcPage, rcCaption, &container);
    // The expected picture comes from the group-box painter itself, called with the averaged
    // rectangle, so the test holds whatever that frame looks like.
    skin.PaintGroupBoxFrame(direct.DC(), rcBorder, COLORREF(-1), &container);
    EXPECT_TRUE(DifferenceBox(viaPage, direct, 120, 150).IsRectEmpty());
}

TEST_F(PageContainerPaint, PageFrameIsFilledAndFramed)
{
    CReadyBase pm;
    mfctest::Canvas canvas(40, 40, kPaper);
    // The left edge, the right edge and the middle must show three different colours. The
    // container argument is NULL here, which this painter has to accept.
    pm.PaintPageContainerItemFrame(canvas.DC(), CRect(5, 5, 25, 25), NULL);
    EXPECT_EQ(pm.GetColor(21), canvas.Pixel(5, 10));
    EXPECT_EQ(pm.GetColor(20), canvas.Pixel(24, 10));
    EXPECT_EQ(pm.GetColor(16), canvas.Pixel(15, 15));
    mfctest::Canvas thin(40, 40, kPaper);
    // One pixel of width leaves no room for two edges and a fill, and nothing may be drawn.
    pm.PaintPageContainerItemFrame(thin.DC(), CRect(5, 5, 6, 25), NULL);
    EXPECT_EQ(40 * 40, thin.Count(kPaper));

    mfctest::Canvas background(40, 40, kPaper);
    pm.PaintPageContainerBackground(background.DC(), CRect(0, 0, 40, 40), NULL);
    EXPECT_EQ(40 * 40, background.Count(pm.GetColor(1000)));
}

// ---- scroll indicator --------------------------------------------------

TEST_F(PageContainerPaint, ScrollIndicatorKeepsTenPixelsAndNeverReachesTheOuterEnd)
{
    CReadyBase pm;
    struct Case {
        DWORD dwStyle;
        int nPosition, nTotal;
        // The cases can be worked out by hand. A range of 200 beside a 200-pixel view gives a
        // thumb of 200 x 200 / 400 = 100. At position 100, half the range, it moves by (200 - 100)
        // / 2 = 50 and covers 51 to 151. At 900, taken as 200, it would run from 101 to 201 and is
        // cut at 199. For a range of 10000 the share is about 4 pixels, so the minimum of 10
        // applies.
        int nStart, nEnd; // along the axis, end exclusive
    };
    // Outer 0..200, inner 1..199.
    const Case cases[] = {
        {0, 0, 10000, 1, 11},      // tiny share: 10 pixels at the start
        {0, 10000, 10000, 191, 199}, // at the end: clamped before the outer end
        {0, 0, 200, 1, 101},        // half the content visible
        {0, 100, 200, 51, 151},     // 50 %
        {0x1, 0, 10000, 1, 11},     // horizontal stacking scrolls along x
        {0, 0, 0, 1, 199},          // nothing to scroll: the whole inner part
        {0, -50, 200, 1, 101},      // out-of-range positions stay inside
        {0, 900, 200, 101, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " " << c.nPosition << "/" << c.nTotal);
        CStyledContainer container(c.dwStyle);
        const bool bHorizontal = c.dwStyle == 0x1;
        const CRect rc = bHorizontal ? CRect(0, 0, 200, 12) : CRect(0, 0, 12, 200);
        const int cx = rc.Width(), cy = rc.Height();
        mfctest::Canvas canvas(cx, cy, kPaper), blank(cx, cy, kPaper);
        pm.PaintPageContainerScrollBar(canvas.DC(), rc, c.nPosition, c.nTotal, &container);
        // The painter leaves the track untouched, so the difference from a blank canvas is the
        // thumb alone.
        const CRect painted = DifferenceBox(canvas, blank, cx, cy);
        EXPECT_EQ(c.nStart, bHorizontal ? painted.left : painted.top);
        EXPECT_EQ(c.nEnd, bHorizontal ? painted.right : painted.bottom);
        // Across the bar the thumb keeps one pixel from the edge as well.
        EXPECT_EQ(1, bHorizontal ? painted.top : painted.left);
        const CPoint mid = painted.CenterPoint();
        EXPECT_EQ(pm.GetColor(15), canvas.Pixel(mid.x, mid.y));
        EXPECT_EQ(pm.GetColor(20), canvas.Pixel(painted.left, mid.y));
        EXPECT_EQ(pm.GetColor(21), canvas.Pixel(painted.right - 1, mid.y));
    }

    mfctest::Canvas narrow(12, 200, kPaper);
    // A bar 3 pixels wide is too narrow for a thumb and stays blank.
    pm.PaintPageContainerScrollBar(narrow.DC(), CRect(0, 0, 3, 200), 0, 100, NULL);
    EXPECT_EQ(12 * 200, narrow.Count(kPaper));
}

// ---- leaks and picture -------------------------------------------------

TEST_F(PageContainerPaint, RepeatedPaintingInEveryStateLeavesTheGdiCount)
{
    PageWindow page;
    CSwitchableTestSkin classicLike(0), buttonLike(0x0E);
    mfctest::Canvas canvas(200, 200, kPaper);
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.CreateSquareMark(&classicLike, RGB(200, 30, 40), RGB(255, 0, 255), CSize(16, 16)));
    const DWORD styles[] = {0x0, 0x20 | 0x200 | 0x1000, 0x1 | 0x20 | 0x1000, 0x1 | 0x2000, 0x1 | 0x10000 | 0x200};
    const BYTE flags[] = {0, PageInfo::pageExpanded, PageInfo::pageHot, PageInfo::pagePressed,
                          PageInfo::pageExpanded | PageInfo::pageHot, PageInfo::pageExpanded | PageInfo::pagePressed};
    // Goes through 2 skins, 5 styles, 6 flag sets and both enabled states, which makes 120
    // combinations with six painters each. Container and record are built anew in every step, so
    // their own objects are released within the round.
    auto paintAll = [&]() {
        for (CSwitchableTestSkin* pSkin : {&classicLike, &buttonLike})
            for (DWORD dwStyle : styles)
                for (BYTE nFlags : flags)
                    for (bool bEnabled : {true, false}) {
                        CSwitchableTestSkin& pm = *pSkin;
                        CGlyphContainer container(dwStyle);
                        PageInfo info;
                        info.m_hWndPage = bEnabled ? page.Handle() : NULL;
                        info.m_nFlags = nFlags;
                        info.m_icon = icon;
                        info.m_strText = _T("Page");
                        info.m_nTextExtent = 30;
                        info.m_nTextHeight = 13;
                        const bool bVertical = (dwStyle & 0x1) != 0;
                        CRect rcCaption = bVertical ? CRect(10, 10, 34, 150) : CRect(10, 10, 150, 34);
                        pm.PaintPageContainerBackground(canvas.DC(), CRect(0, 0, 200, 200), &container);
                        pm.PaintPageContainerItemFrame(canvas.DC(), CRect(5, 5, 170, 195), &container);
                        pm.PaintPageContainerItemImage(canvas.DC(), &info, rcCaption, &container);
                        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
                        pm.PaintPageContainerCaption(canvas.DC(), &info, CRect(10, 40, 150, 190), rcCaption,
                                                     &container);
                        pm.PaintPageContainerScrollBar(canvas.DC(), CRect(180, 0, 192, 200), 40, 300, &container);
                    }
    };
    paintAll();
    // The first round has already created whatever is made once and kept. After it, five more
    // rounds must leave the count equal, and one lost object in one combination would raise it by
    // 5.
    const int nObjects = qlmtest::CountGdiObjects();
    for (int i = 0; i < 5; ++i)
        paintAll();
    EXPECT_EQ(nObjects, qlmtest::CountGdiObjects());
}

TEST_F(PageContainerPaint, NothingIsDrawnOutsideTheClip)
{
    PageWindow page;
    CSwitchableTestSkin classicLike(0), buttonLike(0x0E);
    for (CSwitchableTestSkin* pSkin : {&classicLike, &buttonLike}) {
        CSwitchableTestSkin& pm = *pSkin;
        CGlyphContainer container(0x20 | 0x1000);
        PageInfo info;
        info.m_hWndPage = page.Handle();
        info.m_nFlags = PageInfo::pageExpanded | PageInfo::pageHot;
        info.m_strText = _T("Page");
        mfctest::Canvas canvas(200, 200, kPaper);
        // Only the right-hand strip is visible; every part lies left of it.
        ::IntersectClipRect(canvas.Handle(), 190, 0, 200, 200);
        CRect rcCaption(10, 10, 150, 34);
        // The right edges of the rectangles below are at most 180, and the clip begins at 190.
        // Nothing can show unless a painter widens or replaces the clip it was given.
        pm.PaintPageContainerBackground(canvas.DC(), CRect(0, 0, 180, 200), &container);
        pm.PaintPageContainerItemFrame(canvas.DC(), CRect(5, 5, 170, 195), &container);
        pm.PaintPageContainerItemImage(canvas.DC(), &info, rcCaption, &container);
        pm.PaintPageContainerItem(canvas.DC(), &info, &rcCaption, &container);
        pm.PaintPageContainerCaption(canvas.DC(), &info, CRect(10, 40, 150, 190), rcCaption, &container);
        pm.PaintPageContainerScrollBar(canvas.DC(), CRect(160, 0, 172, 200), 40, 300, &container);
        ::SelectClipRgn(canvas.Handle(), NULL);
        // The clip was lifted first, so that it can't hide a stray pixel from the count.
        EXPECT_EQ(200 * 200, canvas.Count(kPaper));
    }
}

TEST_F(PageContainerPaint, WritesThePicture)
{
    PageWindow page;
    const int cx = 420, cy = 430;
    mfctest::Canvas canvas(cx, cy, RGB(255, 255, 255));
    CReadyBase base;
    CSwitchableTestSkin buttonLike(0x0E);
    CExtPaintManager* managers[2] = {&base, &buttonLike};
    for (int m = 0; m < 2; ++m) {
        CExtPaintManager& pm = *managers[m];
        // The columns start at x 10 and 215. The widest row reaches 190 further, to 405, and so
        // stays inside the 420 pixels of the canvas.
        const int x0 = 10 + m * 205;
        int y = 10;
        const BYTE flags[] = {0, PageInfo::pageHot, PageInfo::pagePressed, PageInfo::pageExpanded};
        for (DWORD dwStyle : {0x0ul, 0x200ul}) {
            for (BYTE nFlags : flags) {
                for (bool bEnabled : {true, false}) {
                    CStyledContainer container(dwStyle | 0x20);
                    PageInfo info;
                    info.m_hWndPage = bEnabled ? page.Handle() : NULL;
                    info.m_nFlags = nFlags;
                    info.m_strText = bEnabled ? _T("Page") : _T("Disabled");
                    CRect rc(x0 + (bEnabled ? 0 : 95), y, x0 + (bEnabled ? 90 : 185), y + 20);
                    pm.PaintPageContainerItemImage(canvas.DC(), &info, rc, &container);
                    pm.PaintPageContainerItem(canvas.DC(), &info, &rc, &container);
                }
                // Eight rows of 24 take y from 10 to 202. The border and scroll samples use the
                // next 84, and the vertical captions run from 286 to 406 of the 430 available, so
                // a further row needs a taller canvas.
                y += 24;
            }
        }
        CStyledContainer bordered(0x20), horizontal(0x1);
        PageInfo expanded;
        expanded.m_hWndPage = page.Handle();
        expanded.m_nFlags = PageInfo::pageExpanded;
        // The border lies at the average of the two rectangles, from y + 10 to y + 40, and the
        // three scroll samples around it show a part of the range, nothing to scroll, and the
        // horizontal direction.
        pm.PaintPageContainerCaption(canvas.DC(), &expanded, CRect(x0, y + 20, x0 + 150, y + 60),
                                     CRect(x0, y, x0 + 150, y + 20), &bordered);
        pm.PaintPageContainerScrollBar(canvas.DC(), CRect(x0 + 160, y, x0 + 172, y + 60), 30, 100, &bordered);
        pm.PaintPageContainerScrollBar(canvas.DC(), CRect(x0 + 176, y, x0 + 188, y + 60), 0, 0, &bordered);
        pm.PaintPageContainerScrollBar(canvas.DC(), CRect(x0 + 100, y + 66, x0 + 190, y + 78), 70, 100,
                                       &horizontal);

        // Vertical captions: reading upward, downward and centred, with
        // the expand glyph and an icon.
        y += 84;
        const DWORD vertical[] = {0x1, 0x1 | 0x10000, 0x1 | 0x2000, 0x1 | 0x1000};
        for (int i = 0; i < 4; ++i) {
            CGlyphContainer container(vertical[i]);
            PageInfo info;
            info.m_hWndPage = page.Handle();
            info.m_nFlags = i == 3 ? PageInfo::pageHot : 0;
            info.m_strText = _T("Caption");
            CClientDC measure(NULL);
            // Each caption is measured in the current manager's own font, because the two skins
            // need not share one. The font is taken out of the DC again before the loop step ends
            // and the DC is released.
            HGDIOBJ hOld = ::SelectObject(measure.GetSafeHdc(), pm.FontAt(3).GetSafeHandle());
            SIZE size;
            ::GetTextExtentPoint32(measure.GetSafeHdc(), info.m_strText, info.m_strText.GetLength(), &size);
            ::SelectObject(measure.GetSafeHdc(), hOld);
            info.m_nTextExtent = size.cx;
            info.m_nTextHeight = size.cy;
            info.m_icon.CreateSquareMark(&pm, RGB(200, 30, 40), RGB(255, 0, 255), CSize(16, 16));
            // The captions are 22 wide and set 24 apart, which leaves 2 pixels of white between
            // neighbours.
            CRect rc(x0 + i * 24, y, x0 + i * 24 + 22, y + 120);
            pm.PaintPageContainerItemImage(canvas.DC(), &info, rc, &container);
            pm.PaintPageContainerItem(canvas.DC(), &info, &rc, &container);
        }
    }
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"paint", L"page-container.png"), canvas.Handle(),
                                        cx, cy, 2));
}

} // namespace
