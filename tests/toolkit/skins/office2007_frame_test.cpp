// Skinned window frames under the Office 2007 skins: which editions skin a
// frame, the caption height and borders at 96 and 120 dpi, maximized
// top-level and child windows, hit-test areas and caption-button places
// (with and without a system menu, right to left), the frame painted from
// its image with caption text and button glyphs, the window region with
// cut corners, and the shape region handed out as a copy.
#include <gtest/gtest.h>

#include "ExtCmdIcon.h"
#include "GdiObjectCount.h"
#include "Office2007PaintTest.h"
#include "paint/DpiScope.h"

namespace {

using mfctest::Canvas;
using painttest::DpiScope;
using skintest::DifferingPixels;
using skintest::Drawn;
using skintest::InstallOffice2007;

// A window of the given styles, 400 x 300.
class HostWindow {
public:
    // The rectangle is left, top, right, bottom, so 20..420 by 20..320 gives the 400 x 300 the
    // expected places below are worked out from. No caller passes WS_VISIBLE, so the windows stay
    // hidden.
    HostWindow(DWORD dwStyle, DWORD dwExStyle = 0, HWND hWndParent = NULL)
    {
        const CString strClass = AfxRegisterWndClass(0);
        m_wnd.CreateEx(dwExStyle, strClass, L"Title - Doc", dwStyle, CRect(20, 20, 420, 320),
                       hWndParent != NULL ? CWnd::FromHandle(hWndParent) : NULL, 0);
    }
    // Locals go in reverse order, so a child host declared after its parent host is destroyed
    // before it.
    ~HostWindow() { m_wnd.DestroyWindow(); }
    // Sets or clears the maximized style, which is what IsZoomed reads.
    void SetZoomed(bool bZoomed)
    {
        // Only the style bit changes. The window is not shown, moved or resized, so the same 400 x
        // 300 host can serve both as restored and as maximized.
        const LONG nStyle = ::GetWindowLongW(m_wnd.m_hWnd, GWL_STYLE);
        ::SetWindowLongW(m_wnd.m_hWnd, GWL_STYLE, bZoomed ? (nStyle | WS_MAXIMIZE) : (nStyle & ~WS_MAXIMIZE));
    }
    CWnd m_wnd;
};

// The full set of frame styles; tests mask out WS_SYSMENU or WS_THICKFRAME to see which areas and
// buttons disappear with them.
const DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class Office2007Frame : public skintest::Office2007PaintTest {};

}  // namespace

TEST_F(Office2007Frame, EditionsWithAFrameImageSkinFrames)
{
    // One host serves every skin in the loop, so a differing answer comes from the skin and not
    // from the window.
    HostWindow host(kFrameStyle);
    for (const char* name : skintest::Office2007Classes()) {
        SCOPED_TRACE(name);
        CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        // The expected answer is read from the skin's own active frame image, so no list of
        // editions has to be kept here. A missing window is refused even where that image exists.
        EXPECT_EQ(!pSkin->m_bmpNcFrameActive.IsEmpty(), pSkin->NcFrameIsSupported(&host.m_wnd));
        EXPECT_FALSE(pSkin->NcFrameIsSupported(NULL));
    }
    CExtPaintManagerOffice2007_Impl* pR1 = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_TRUE(pR1->NcFrameIsSupported(&host.m_wnd));
    // The same skin and window were accepted just above, so the colour override alone turns the
    // frame off. The caption height must then be 0 too, or layout would reserve room for a caption
    // that is not skinned.
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(0, 0, 0));
    EXPECT_FALSE(pR1->NcFrameIsSupported(&host.m_wnd));
    EXPECT_EQ(0, pR1->NcFrameGetCaptionMetric(true, &host.m_wnd));
}

TEST_F(Office2007Frame, CaptionGrowsWithTheDpiAndBordersDoNot)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    HostWindow host(kFrameStyle);
    // 26 pixels at 96 dpi scale to 26 * 120 / 96 = 32.5 at 120 dpi, which is expected as 33.
    struct Row {
        int nDpi, nCaption;
    } rows[] = {{96, 26}, {120, 33}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nDpi);
        // The scope object lives for one pass of the loop, so each row is measured under its own
        // dpi.
        DpiScope dpi(row.nDpi);
        EXPECT_EQ(row.nCaption, pSkin->NcFrameGetCaptionMetric(true, &host.m_wnd));
        RECT rcBorders = {}, rcBordersAndCaption = {};
        pSkin->GetNcFrameBorderRects(rcBorders, rcBordersAndCaption, &host.m_wnd);
        // These rectangles hold four thicknesses, not a position: 3 left, 4 top, 3 right, 2
        // bottom. The caption adds to the top one only, giving 4 + 26 = 30 at 96 dpi and 4 + 33 =
        // 37 at 120.
        EXPECT_EQ(CRect(3, 4, 3, 2), CRect(rcBorders));
        EXPECT_EQ(CRect(3, 4 + row.nCaption, 3, 2), CRect(rcBordersAndCaption));
    }
}

TEST_F(Office2007Frame, MaximizedTopLevelWindowsHaveNoRegionAndNoBordersChildrenKeepThem)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    HostWindow top(kFrameStyle);
    HostWindow parent(WS_POPUP);
    // The child is created inside a plain popup so that the maximized style can be tried on a
    // window that is not top-level.
    HostWindow child(WS_CHILD | WS_CAPTION | WS_THICKFRAME, 0, parent.m_wnd.m_hWnd);
    const CRect rcWnd(0, 0, 400, 300);
    // The first two rows differ only in the maximized bit, the last two only in the window.
    // Together they show that it takes both, maximized and top-level, to lose the region and
    // borders.
    struct Row {
        HostWindow* pHost;
        bool bZoomed, bRegion;
        CRect borders;
    } rows[] = {
        {&top, false, true, CRect(3, 4, 3, 2)},
        {&top, true, false, CRect(0, 0, 0, 0)},
        {&child, true, true, CRect(3, 4, 3, 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.pHost == &top ? "top" : "child") << " zoomed " << row.bZoomed);
        row.pHost->SetZoomed(row.bZoomed);
        // The returned region belongs to the caller, so it is deleted at the end of the block;
        // NULL means the window keeps its full rectangle.
        HRGN hRgn = pSkin->NcFrameGetRegion(rcWnd, &row.pHost->m_wnd);
        EXPECT_EQ(row.bRegion, hRgn != NULL);
        if (hRgn != NULL) {
            // The frame image's transparent corner is cut out.
            EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
            EXPECT_TRUE(::PtInRegion(hRgn, 200, 150));
            // The left edge at mid-height is still held, so the region reaches the window's border
            // and only the corner is missing.
            EXPECT_TRUE(::PtInRegion(hRgn, 0, 150));
            ::DeleteObject(hRgn);
        }
        RECT rcBorders = {}, rcBordersAndCaption = {};
        pSkin->GetNcFrameBorderRects(rcBorders, rcBordersAndCaption, &row.pHost->m_wnd);
        EXPECT_EQ(row.borders, CRect(rcBorders));
        // The caption keeps its 26 pixels when the borders vanish: the top is 0 + 26 for the
        // maximized top-level window and 4 + 26 for the others.
        EXPECT_EQ(row.borders.top + 26, rcBordersAndCaption.top);
        row.pHost->SetZoomed(false);
    }
}

TEST_F(Office2007Frame, HitTestAreas)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(0, 128, 0), CSize(16, 16)));
    // The areas follow from borders 3, 4, 3, 2 and a caption of 26 in a 400 x 300 window: the
    // caption runs from 3 to 400 - 3 = 397 and from 4 to 4 + 26 = 30. Right to left, the system
    // menu's 0..18 becomes 400 - 18 = 382..400. Without a sizing border the caption takes over the
    // border's room, and an area that does not exist is an empty rectangle.
    struct Row {
        const char* what;
        DWORD dwStyle, dwExStyle;
        UINT nHitTest;
        CRect expected;
    } rows[] = {
        {"caption", kFrameStyle, 0, HTCAPTION, CRect(3, 4, 397, 30)},
        {"system menu", kFrameStyle, 0, HTSYSMENU, CRect(0, 0, 18, 30)},
        {"system menu right to left", kFrameStyle, WS_EX_LAYOUTRTL, HTSYSMENU, CRect(382, 0, 400, 30)},
        {"no system menu", kFrameStyle & ~WS_SYSMENU, 0, HTSYSMENU, CRect(0, 0, 0, 0)},
        {"left", kFrameStyle, 0, HTLEFT, CRect(0, 4, 3, 298)},
        {"right", kFrameStyle, 0, HTRIGHT, CRect(397, 4, 400, 298)},
        {"top", kFrameStyle, 0, HTTOP, CRect(3, 0, 397, 4)},
        {"bottom", kFrameStyle, 0, HTBOTTOM, CRect(3, 298, 397, 300)},
        {"top left", kFrameStyle, 0, HTTOPLEFT, CRect(0, 0, 3, 4)},
        {"bottom right", kFrameStyle, 0, HTBOTTOMRIGHT, CRect(397, 298, 400, 300)},
        {"fixed frame: caption", kFrameStyle & ~WS_THICKFRAME, 0, HTCAPTION, CRect(0, 0, 400, 30)},
        {"fixed frame: no border", kFrameStyle & ~WS_THICKFRAME, 0, HTLEFT, CRect(0, 0, 0, 0)},
        {"other code", kFrameStyle, 0, HTCLIENT, CRect(0, 0, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs a window of its own, as the styles under test are given at creation.
        HostWindow host(row.dwStyle, row.dwExStyle);
        const CRect rc = pSkin->GetNcFrameHitAreaRect(row.nHitTest, false, true, false, &icon, &host.m_wnd, NULL);
        EXPECT_EQ(row.expected, rc);
    }
}

TEST_F(Office2007Frame, CaptionButtonAndTextPlaces)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    CExtCmdIcon icon;
    ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(0, 128, 0), CSize(16, 16)));
    // Buttons are 24 wide and placed from the right: close 372..396, maximize 348..372, minimize
    // 324..348. The text ends 4 before the leftmost button and starts 4 after the icon, or 4 after
    // the border without one. The icon is centred in the caption: 4 + (26 - 16) / 2 = 9. Right to
    // left, an edge x moves to 399 - x, so the icon's 3..19 becomes 380..396.
    struct Row {
        const char* what;
        DWORD dwStyle, dwExStyle;
        bool bIcon;
        CRect icon, text, help, minimize, maximize, close;
    } rows[] = {
        {"all buttons and an icon", kFrameStyle, 0, true, CRect(3, 9, 19, 25), CRect(23, 4, 320, 30),
         CRect(0, 0, 0, 0), CRect(324, 4, 348, 27), CRect(348, 4, 372, 27), CRect(372, 4, 396, 27)},
        {"help, no icon", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_CONTEXTHELP, false,
         CRect(0, 0, 0, 0), CRect(7, 4, 344, 30), CRect(348, 4, 372, 27), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0),
         CRect(372, 4, 396, 27)},
        {"no system menu", kFrameStyle & ~WS_SYSMENU, 0, true, CRect(0, 0, 0, 0), CRect(7, 4, 393, 30),
         CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {"right to left", kFrameStyle, WS_EX_LAYOUTRTL, true, CRect(380, 9, 396, 25), CRect(79, 4, 376, 30),
         CRect(0, 0, 0, 0), CRect(51, 4, 75, 27), CRect(27, 4, 51, 27), CRect(3, 4, 27, 27)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HostWindow host(row.dwStyle, row.dwExStyle);
        // Left without values on purpose of the check: a button the window lacks must be written
        // as an empty rectangle by the call, not merely left alone.
        RECT rcIcon, rcText, rcHelp, rcMinimize, rcMaximize, rcClose;
        pSkin->GetNcFrameButtonRects(row.bIcon ? &icon : NULL, L"Title", 0, rcIcon, rcText, rcHelp, rcMinimize,
                                     rcMaximize, rcClose, &host.m_wnd, NULL);
        EXPECT_EQ(row.icon, CRect(rcIcon));
        EXPECT_EQ(row.text, CRect(rcText));
        EXPECT_EQ(row.help, CRect(rcHelp));
        EXPECT_EQ(row.minimize, CRect(rcMinimize));
        EXPECT_EQ(row.maximize, CRect(rcMaximize));
        EXPECT_EQ(row.close, CRect(rcClose));
    }
}

TEST_F(Office2007Frame, FramePaintsItsImageCaptionTextAndButtons)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    HostWindow host(kFrameStyle);
    // The client and text rectangles repeat the places the layout tests expect for this style,
    // since the painting call takes its places from the caller.
    const CRect rcWnd(0, 0, 400, 300), rcClient(3, 30, 397, 298), rcText(23, 4, 320, 30), rcNone(0, 0, 0, 0);
    const CRect rcClose(372, 4, 396, 27);
    // nCloseState -1: no close button.
    auto paint = [&](bool bActive, LPCTSTR lpszText, int nCloseState) {
        // Each call paints on a fresh 400 x 300 drawing, so two results can be compared pixel by
        // pixel.
        return Drawn(400, 300, [&](CDC& dc) {
            pSkin->NcFramePaint(dc, NULL, lpszText, DT_VCENTER, rcWnd, rcClient, rcNone, rcText, rcNone, rcNone,
                                rcNone, nCloseState < 0 ? rcNone : rcClose, bActive, true, false, 1, 1, 1,
                                nCloseState, &host.m_wnd);
        });
    };
    for (bool bActive : {true, false}) {
        SCOPED_TRACE(bActive ? "active" : "inactive");
        CExtBitmapCache& bmp = bActive ? pSkin->m_bmpNcFrameActive : pSkin->m_bmpNcFrameInactive;
        const RECT& rcPadding = bActive ? pSkin->m_rcNcFramePaddingActive : pSkin->m_rcNcFramePaddingInactive;
        // The reference is the frame image drawn directly with the skin's padding. With no text
        // and no buttons the frame painting must match it exactly, so whatever differs later comes
        // from the text or the button.
        const auto frame = Drawn(400, 300, [&](CDC& dc) { bmp.DrawPaddedWhole(dc.GetSafeHdc(), rcWnd, rcPadding, 26, 26); });
        const auto drawn = paint(bActive, L"", -1);
        EXPECT_EQ(0, DifferingPixels(frame, drawn));
        // The caption text in the state's colour.
        const COLORREF clrText = bActive ? pSkin->m_clrNcCaptionTextActive : pSkin->m_clrNcCaptionTextInactive;
        const auto text = paint(bActive, L"Title - Doc", -1);
        int nText = 0;
        for (size_t i = 0; i < text.size(); ++i)
            nText += text[i] == clrText && frame[i] != clrText;
        // Only pixels of exactly the text colour that the bare frame did not already have are
        // counted. Blended glyph edges drop out, so the check asks for a minimum and not an exact
        // number.
        EXPECT_GT(nText, 10);
    }
    // A colour of -1 shows no caption text.
    pSkin->m_clrNcCaptionTextActive = COLORREF(-1);
    // The colour is changed only after the loop above has used the real one. Both drawings include
    // a normal close button, so the caption string is the sole difference.
    EXPECT_EQ(0, DifferingPixels(paint(true, L"", 1), paint(true, L"Title - Doc", 1)));
    // A hovered and a pressed close button differ from a normal one, and
    // the button's drawing stays inside it.
    const auto normal = paint(true, L"", 1), hovered = paint(true, L"", 2), pressed = paint(true, L"", 3);
    int nInside = 0, nOutside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Pixels lie row by row, 400 to a row: the button's first pixel (372, 4) is at 4 * 400
            // + 372 = 1972.
            const size_t i = (size_t)y * 400 + x;
            const bool bDiffers = normal[i] != hovered[i] || normal[i] != pressed[i];
            (rcClose.PtInRect(CPoint(x, y)) ? nInside : nOutside) += bDiffers;
        }
    // PtInRect leaves out the right and bottom edges, so a change at x = 396 or y = 27 already
    // counts as outside.
    EXPECT_GT(nInside, 20);
    EXPECT_EQ(0, nOutside);
}

TEST_F(Office2007Frame, ShapeRegionIsACopyTheCallerOwns)
{
    CExtPaintManagerOffice2007_Impl* pSkin = InstallOffice2007("CExtPaintManagerOffice2007_R1");
    ASSERT_NE(nullptr, pSkin);
    HostWindow host(kFrameStyle);
    const CRect rcWnd(0, 0, 400, 300);
    // Without a shape image there is no region to hand out, and callers must expect NULL.
    EXPECT_EQ(NULL, pSkin->CreateNcFrameRegion(rcWnd, &host.m_wnd));
    // A 10 x 10 shape whose top-left 2 x 2 pixels are magenta (cut off);
    // the region is those pixels, what the frame takes out of its window.
    CExtBitmap shape;
    ASSERT_TRUE(shape.CreateFilled(RGB(255, 255, 255), CSize(10, 10)));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            shape.SetPixelColorAndAlpha(x, y, RGB(255, 0, 255), 255);
    // The shape is put into the installed skin directly, so the region calls below are built from
    // it.
    pSkin->m_bmpNcFrameShape = shape;
    HRGN hFirst = pSkin->CreateNcFrameRegion(rcWnd, &host.m_wnd);
    ASSERT_NE(nullptr, hFirst);
    EXPECT_TRUE(::PtInRegion(hFirst, 0, 0));
    EXPECT_TRUE(::PtInRegion(hFirst, 1, 1));
    // (2, 0) is the first pixel past the 2 x 2 cut. This region holds what is removed, the reverse
    // of the one from NcFrameGetRegion, which holds what stays.
    EXPECT_FALSE(::PtInRegion(hFirst, 2, 0));
    EXPECT_FALSE(::PtInRegion(hFirst, 5, 5));
    // The caller may give its copy away; the next caller gets its own.
    ASSERT_NE(0, ::SetWindowRgn(host.m_wnd.m_hWnd, hFirst, FALSE));
    // After a successful SetWindowRgn the system owns the first region, so it is not deleted here;
    // only the second one is. The first is still alive at this point, so a different handle proves
    // a separate region.
    HRGN hSecond = pSkin->CreateNcFrameRegion(rcWnd, &host.m_wnd);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_NE(hFirst, hSecond);
    EXPECT_TRUE(::PtInRegion(hSecond, 0, 0));
    EXPECT_FALSE(::PtInRegion(hSecond, 5, 5));
    ::DeleteObject(hSecond);
    // A maximized top-level window gets no shape region even though a shape is set. The style is
    // cleared again so that the rounds below do get regions.
    host.SetZoomed(true);
    EXPECT_EQ(NULL, pSkin->CreateNcFrameRegion(rcWnd, &host.m_wnd));
    host.SetZoomed(false);
    // The first round builds the images' kept drawing sections.
    int nBefore = 0;
    // Round 0 only warms up. The count is taken as round 1 begins, leaving 200 measured rounds, so
    // a single handle lost per round would show as 200 extra.
    for (int i = 0; i < 201; ++i) {
        if (i == 1)
            nBefore = qlmtest::CountLiveGdiHandleTableEntries();
        HRGN hRgn = pSkin->CreateNcFrameRegion(rcWnd, &host.m_wnd);
        ::DeleteObject(hRgn);
        hRgn = pSkin->NcFrameGetRegion(rcWnd, &host.m_wnd);
        ::DeleteObject(hRgn);
        // The canvas dies with each round, so its own GDI objects are in neither count.
        Canvas canvas(40, 30);
        // A caption text and a hovered close button are included so that the text and button
        // drawing are covered by the handle count as well.
        pSkin->NcFramePaint(canvas.DC(), NULL, L"T", 0, CRect(0, 0, 40, 30), CRect(3, 20, 37, 28),
                            CRect(0, 0, 0, 0), CRect(4, 4, 20, 20), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0),
                            CRect(0, 0, 0, 0), CRect(20, 4, 36, 20), true, true, false, 1, 1, 1, 2, &host.m_wnd);
    }
    EXPECT_EQ(nBefore, qlmtest::CountLiveGdiHandleTableEntries());
}
