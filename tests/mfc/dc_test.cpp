// CDC: the two-handle model, temporaries, drawing read back from pixels.
#include "CanvasTestSupport.h"
#include <AfxHandleMap.h>
#include <thread>

using namespace mfctest;

namespace {
// The fills and pens below use pure colours so that an exact pixel count or row pattern can tell
// one drawing call from another.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Borrows another DC's handles, as the toolkit's memory DC does.
class CBorrowingDC : public CDC {
public:
    // The handles are copied straight into the fields without Attach, so this object does not
    // enter itself in the handle map and the target remains the wrapper of its DC.
    explicit CBorrowingDC(CDC* pTarget)
    {
        m_hDC = pTarget->m_hDC;
        m_hAttribDC = pTarget->m_hAttribDC;
        m_bPrinting = pTarget->m_bPrinting;
    }
    // The CDC destructor deletes a DC it still holds, as OwnDCsAreDeleted shows. Clearing both
    // fields first leaves the DC to the target it was borrowed from.
    ~CBorrowingDC() override { m_hDC = m_hAttribDC = NULL; }
};
}  // namespace

TEST(DC, AttachSetsBothHandlesAndIsPermanent)
{
    Canvas canvas(4, 4);
    CDC dc;
    EXPECT_EQ(nullptr, dc.GetSafeHdc());
    CDC* volatile none = NULL;  // callers use the safe getters on null pointers
    EXPECT_EQ(nullptr, none->GetSafeHdc());
    ASSERT_TRUE(dc.Attach(canvas.Handle()));
    // A second Attach is refused while the object already holds a handle; the checks that follow
    // show that the first handle is still in place.
    EXPECT_FALSE(dc.Attach(canvas.Handle()));
    EXPECT_EQ(canvas.Handle(), dc.m_hDC);
    EXPECT_EQ(canvas.Handle(), dc.m_hAttribDC);
    EXPECT_EQ(canvas.Handle(), (HDC)dc);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(&dc, CDC::FromHandle(canvas.Handle()));
    // A permanent wrapper is found from another thread too, unlike the temporary ones, which each
    // thread makes for itself.
    std::thread([&] { EXPECT_EQ(&dc, CDC::FromHandle(canvas.Handle())); }).join();
    EXPECT_EQ(canvas.Handle(), dc.Detach());
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_EQ(nullptr, dc.m_hAttribDC);
    // Detach takes dc out of the map, so this lookup has to make a temporary wrapper. It is
    // dropped on the next line because a later test counts this thread's temporary DCs and expects
    // exactly one.
    EXPECT_NE(&dc, CDC::FromHandle(canvas.Handle()));
    AfxDeleteTempMaps();
}

TEST(DC, SettersReachBothHandlesQueriesUseTheAttributeHandle)
{
    Canvas output(8, 8);
    Canvas attributes(8, 8);
    CDC dc;
    // Two separate canvases make it visible which handle a call reached. SetOutputDC and
    // SetAttribDC fill one field each, where Attach fills both with the same handle.
    dc.SetOutputDC(output.Handle());
    dc.SetAttribDC(attributes.Handle());
    ::SetTextColor(output.Handle(), kBlue);
    ::SetTextColor(attributes.Handle(), kRed);

    // The previous value answered is the attribute handle's.
    EXPECT_EQ(kRed, dc.SetTextColor(RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(output.Handle()));
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(attributes.Handle()));
    dc.SetBkColor(RGB(4, 5, 6));
    EXPECT_EQ(RGB(4, 5, 6), ::GetBkColor(output.Handle()));
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(output.Handle()));
    dc.SetTextAlign(TA_RIGHT);
    EXPECT_EQ((UINT)TA_RIGHT, ::GetTextAlign(output.Handle()));
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(MM_ANISOTROPIC, ::GetMapMode(output.Handle()));
    EXPECT_EQ(CPoint(0, 0), dc.SetViewportOrg(3, 4));
    // Each origin call answers the origin before the change: first (0, 0), then (3, 4). The offset
    // of (1, 1) leaves (4, 5) on the output handle.
    EXPECT_EQ(CPoint(3, 4), dc.OffsetViewportOrg(1, 1));
    POINT origin;
    ::GetViewportOrgEx(output.Handle(), &origin);
    EXPECT_EQ(CPoint(4, 5), CPoint(origin));
    // The window origin goes to (1, 1) and the offset of (1, 0) moves it to (2, 1).
    dc.SetWindowOrg(1, 1);
    dc.OffsetWindowOrg(1, 0);
    ::GetWindowOrgEx(output.Handle(), &origin);
    EXPECT_EQ(CPoint(2, 1), CPoint(origin));
    dc.SetLayout(LAYOUT_RTL);
    EXPECT_EQ((DWORD)LAYOUT_RTL, ::GetLayout(output.Handle()));
    // Back to left-to-right, because GetLayout is expected to answer 0 further down.
    dc.SetLayout(0);
    dc.SetStretchBltMode(HALFTONE);
    EXPECT_EQ(HALFTONE, ::GetStretchBltMode(output.Handle()));

    CFont big;
    // A positive height asks for the whole character cell, so the metrics read later should be
    // close to 40. The bound of 38 there leaves some room for the font mapper.
    ASSERT_TRUE(big.CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    CFont* old = dc.SelectObject(&big);
    ASSERT_NE(nullptr, old);
    EXPECT_TRUE(old->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(big.m_hObject, ::GetCurrentObject(output.Handle(), OBJ_FONT));
    EXPECT_EQ(big.m_hObject, ::GetCurrentObject(attributes.Handle(), OBJ_FONT));

    // Queries read the attribute handle only.
    ::SetMapMode(output.Handle(), MM_TEXT);
    // The output handle was just switched to MM_TEXT behind the object's back, so MM_ANISOTROPIC
    // can come only from the attribute handle.
    EXPECT_EQ(MM_ANISOTROPIC, dc.GetMapMode());
    ::SelectObject(output.Handle(), ::GetStockObject(SYSTEM_FONT));
    // The output handle now has the system font while the attribute handle still has the 40-unit
    // one. The lambda measures the same nine characters directly on the attribute handle for
    // comparison.
    EXPECT_EQ(dc.GetTextExtent(L"Wide text").cy, [&] {
        SIZE size;
        ::GetTextExtentPoint32W(attributes.Handle(), L"Wide text", 9, &size);
        return size.cy;
    }());
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_GE(metrics.tmHeight, 38);
    EXPECT_EQ(32, dc.GetDeviceCaps(BITSPIXEL));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
    EXPECT_EQ(CPoint(4, 5), dc.GetViewportOrg());
    EXPECT_EQ(0u, dc.GetLayout());

    // The font must leave both DCs before big is destroyed, since a GDI font should not be deleted
    // while it is selected.
    dc.SelectObject(old);
    // The origins are reset so that the fill lands where the pixel check looks. With viewport (4,
    // 5) and window (2, 1), logical (0, 0) would fall on device (2, 4) and pixel (1, 1) would stay
    // white.
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    dc.ReleaseAttribDC();
    EXPECT_EQ(nullptr, dc.m_hAttribDC);
    // Output still works without an attribute handle.
    dc.FillSolidRect(0, 0, 2, 2, kRed);
    EXPECT_EQ(kRed, output.Pixel(1, 1));
    EXPECT_EQ(kWhite, attributes.Pixel(1, 1));
    // With both fields empty the destructor of dc has nothing to delete, and the canvases keep
    // their DCs.
    dc.ReleaseOutputDC();
    EXPECT_EQ(nullptr, dc.m_hDC);
}

TEST(DC, OutputGoesToTheOutputHandleOnly)
{
    Canvas output(6, 6);
    Canvas attributes(6, 6);
    CDC dc;
    dc.SetOutputDC(output.Handle());
    dc.SetAttribDC(attributes.Handle());
    dc.SetPixel(1, 1, kRed);
    dc.SetPixelV(2, 2, kBlue);
    // The block covers columns and rows 3 and 4, so pixel (4, 4), checked below, is its far
    // corner.
    dc.PatBlt(3, 3, 2, 2, BLACKNESS);
    // GetPixel is an exception among the queries: it reads the output handle. The attribute canvas
    // holds no red at all, as its 36 white pixels (6 by 6) prove.
    EXPECT_EQ(kRed, dc.GetPixel(1, 1));
    EXPECT_EQ(kBlue, output.Pixel(2, 2));
    EXPECT_EQ(kBlack, output.Pixel(4, 4));
    EXPECT_EQ(36, attributes.Count(kWhite));
    dc.ReleaseAttribDC();
    dc.ReleaseOutputDC();
}

TEST(DC, BorrowedHandlesAreReadEveryTime)
{
    Canvas first(4, 4);
    Canvas second(4, 4);
    CDC& target = first.DC();
    // The borrowing object shares the handles of first, so its fill shows up there although
    // nothing was attached.
    CBorrowingDC borrowing(&target);
    borrowing.FillSolidRect(0, 0, 4, 4, kRed);
    EXPECT_EQ(16, first.Count(kRed));
    // Switching the fields switches the device at once.
    borrowing.m_hDC = borrowing.m_hAttribDC = second.Handle();
    borrowing.FillSolidRect(0, 0, 4, 4, kBlue);
    EXPECT_EQ(16, second.Count(kBlue));
    // The first canvas keeps its 16 red pixels, which shows that the blue fill did not go to the
    // old handle as well.
    EXPECT_EQ(16, first.Count(kRed));
}

TEST(DC, FillSolidRectLeavesTheBackgroundColour)
{
    Canvas canvas(6, 4);
    CDC& dc = canvas.DC();
    // White is set beforehand so that the red background found after the fill can be put down to
    // FillSolidRect itself. Callers that need their own background colour have to set it again.
    dc.SetBkColor(kWhite);
    // Right and bottom are exclusive: the rectangle covers columns 1 to 3 and rows 1 to 2.
    CRect rect(1, 1, 4, 3);
    dc.FillSolidRect(&rect, kRed);
    EXPECT_EQ(kRed, dc.GetBkColor());
    EXPECT_EQ("......", canvas.Row(0, kRed));
    EXPECT_EQ(".###..", canvas.Row(1, kRed));
    EXPECT_EQ(".###..", canvas.Row(2, kRed));
    EXPECT_EQ("......", canvas.Row(3, kRed));
}

TEST(DC, Draw3dRectEdges)
{
    Canvas canvas(7, 6);
    CDC& dc = canvas.DC();
    dc.Draw3dRect(CRect(1, 1, 6, 5), kRed, kBlue);
    // The first colour draws the top and left edges, each stopping one pixel short of the far
    // corner: columns 1 to 4 and rows 1 to 3. The second colour owns the full right and bottom
    // edges, so the corners (5, 1) and (1, 4) are blue.
    const char* red[] = {".......", ".####..", ".#.....", ".#.....", ".......", "......."};
    const char* blue[] = {".......", ".....#.", ".....#.", ".....#.", ".#####.", "......."};
    for (int y = 0; y < 6; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(red[y], canvas.Row(y, kRed));
        EXPECT_EQ(blue[y], canvas.Row(y, kBlue));
    }
}

TEST(DC, FramesFocusAndEdges)
{
    Canvas canvas(8, 8);
    CDC& dc = canvas.DC();
    CBrush red(kRed);
    // The frame is one pixel wide and lies inside the rectangle, so row 1 shows red at columns 0
    // and 3 only.
    dc.FrameRect(CRect(0, 0, 4, 4), &red);
    EXPECT_EQ("####....", canvas.Row(0, kRed));
    EXPECT_EQ("#..#....", canvas.Row(1, kRed));
    dc.FillRect(CRect(5, 5, 7, 7), &red);
    EXPECT_EQ(".....##.", canvas.Row(6, kRed));

    CRgn region;
    region.CreateRectRgn(4, 0, 8, 4);
    CBrush blue(kBlue);
    EXPECT_TRUE(dc.FrameRgn(&region, &blue, 1, 1));
    EXPECT_EQ("....####", canvas.Row(0, kBlue));

    CRect edge(0, 4, 4, 8);
    EXPECT_TRUE(dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT));
    // The edge colours come from the system settings, so the test asks just for a pixel that is no
    // longer white. The focus rectangle below is checked as loosely, by its count of white pixels.
    EXPECT_NE(kWhite, canvas.Pixel(0, 4));
    Canvas focus(6, 6);
    CDC& focusDC = focus.DC();
    focusDC.DrawFocusRect(CRect(0, 0, 6, 6));
    EXPECT_LT(focus.Count(kWhite), 36);
}

TEST(DC, HalftoneBrushIsACheckerboardThatInvertsAway)
{
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CBrush* halftone = CDC::GetHalftoneBrush();
    ASSERT_NE(nullptr, halftone);
    // Repeated calls answer the same shared object, so a caller must not delete it.
    EXPECT_EQ(halftone, CDC::GetHalftoneBrush());
    LOGBRUSH logBrush;
    ASSERT_TRUE(halftone->GetLogBrush(&logBrush));
    EXPECT_EQ((UINT)BS_PATTERN, logBrush.lbStyle);

    // GDI paints a monochrome pattern brush in the DC's text and background colours. They are set
    // before the brush is used, so that the expected rows are black and white.
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    CBrush* old = dc.SelectObject(halftone);
    dc.PatBlt(0, 0, 10, 10, PATCOPY);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(y % 2 == 0 ? "#.#.#.#.#." : ".#.#.#.#.#", canvas.Row(y, kBlack)) << y;

    // PATINVERT twice leaves what was there.
    dc.FillSolidRect(0, 0, 10, 10, kRed);
    // FillSolidRect left the background red, so the brush now paints black and red. Red XOR black
    // stays red and red XOR red turns black, which leaves about half of the 100 pixels red. The
    // second pass XORs the same values and brings all of them back.
    dc.PatBlt(0, 0, 10, 10, PATINVERT);
    EXPECT_LT(canvas.Count(kRed), 100);
    dc.PatBlt(0, 0, 10, 10, PATINVERT);
    EXPECT_EQ(100, canvas.Count(kRed));
    dc.SelectObject(old);
}

TEST(DC, SelectionAnswersTemporariesThatNeverDeleteHandles)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.DC();
    // The raw pen has no CPen of its own, so selecting it away has to produce a temporary wrapper.
    HPEN rawPen = ::CreatePen(PS_SOLID, 1, kRed);
    ::SelectObject(canvas.Handle(), rawPen);

    CPen pen(PS_SOLID, 2, kBlue);
    CPen* previous = dc.SelectObject(&pen);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(rawPen, previous->m_hObject);
    EXPECT_TRUE(previous->IsKindOf(RUNTIME_CLASS(CPen)));
    // As long as the temporary map is not cleared, the same handle leads to the same wrapper.
    EXPECT_EQ(previous, CPen::FromHandle(rawPen));
    // The permanent object comes back for our own pen.
    EXPECT_EQ(&pen, dc.SelectObject(previous));
    EXPECT_GE(AfxGetTempMapCount(afxHandleGdiObject), 1);
    // This destroys the wrapper objects but not their handles. The pointer previous must not be
    // used from here on, while the raw pen still exists and is still selected.
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleGdiObject));
    EXPECT_EQ(OBJ_PEN, (int)::GetObjectType(rawPen));
    EXPECT_EQ(rawPen, ::GetCurrentObject(canvas.Handle(), OBJ_PEN));

    // The answer is declared as CGdiObject but is really the class that fits the replaced object,
    // here a brush.
    CGdiObject* stock = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_TRUE(stock->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), ::GetCurrentObject(canvas.Handle(), OBJ_BRUSH));
    EXPECT_EQ(nullptr, dc.SelectObject((CPen*)NULL));

    ::SelectObject(canvas.Handle(), ::GetStockObject(BLACK_PEN));
    ::DeleteObject(rawPen);
    // The raw pen was replaced by a stock pen before it was deleted. Clearing the map drops the
    // wrapper that SelectStockObject answered.
    AfxDeleteTempMaps();
}

TEST(DC, TemporaryDCsArePerThreadAndKeepTheirHandle)
{
    // A DC without a permanent wrapper.
    HDC raw = ::CreateCompatibleDC(NULL);
    CDC* temporary = CDC::FromHandle(raw);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(temporary, CDC::FromHandle(raw));
    EXPECT_EQ(raw, temporary->m_hAttribDC);
    EXPECT_EQ(nullptr, CDC::FromHandle(NULL));
    CDC* other = NULL;
    // The worker gets its own wrapper for the same handle and clears its own map before it ends.
    std::thread([&] {
        other = CDC::FromHandle(raw);
        AfxDeleteTempMaps();
    }).join();
    // Only the addresses are compared, because the worker's wrapper is gone by now. They must
    // differ, since this thread's wrapper was alive when the other was made.
    EXPECT_NE(temporary, other);
    // The count of 1 shows that the worker's cleanup did not touch this thread's map. It also
    // relies on earlier tests having cleared their temporaries.
    EXPECT_EQ(1, AfxGetTempMapCount(afxHandleDC));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleDC));
    EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(raw));

    // A detached temporary is the caller's, and no longer in the map.
    CDC* kept = CDC::FromHandle(raw);
    // Detach takes the wrapper out of the map, so AfxDeleteTempMaps would no longer free it and
    // the caller has to delete it. The DC itself survives both steps.
    EXPECT_EQ(raw, kept->Detach());
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleDC));
    delete kept;
    EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(raw));
    ::DeleteDC(raw);
}

TEST(DC, OwnDCsAreDeleted)
{
    CDC screen;
    HDC hScreen = ::GetDC(NULL);
    // A DC from GetDC must go back through ReleaseDC, so it is detached at the end, before the
    // destructor of screen could delete it.
    screen.Attach(hScreen);
    HDC hMemory = NULL;
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
        hMemory = memory.m_hDC;
        EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(hMemory));
        EXPECT_EQ(&memory, CDC::FromHandle(hMemory));
    }
    // GetObjectType answers 0 for a handle that no longer exists: leaving the block deleted the
    // memory DC.
    EXPECT_EQ(0u, ::GetObjectType(hMemory));
    CDC deleted;
    ASSERT_TRUE(deleted.CreateCompatibleDC(NULL));
    HDC hDeleted = deleted.m_hDC;
    EXPECT_TRUE(deleted.DeleteDC());
    // The first call gave up the handle, so the second has nothing to delete and answers FALSE.
    EXPECT_FALSE(deleted.DeleteDC());
    EXPECT_EQ(0u, ::GetObjectType(hDeleted));
    ::ReleaseDC(NULL, screen.Detach());
}

TEST(DC, SaveAndRestoreCoverBothHandles)
{
    Canvas output(2, 2);
    Canvas attributes(2, 2);
    CDC& single = output.DC();
    single.SetTextColor(kRed);
    int saved = single.SaveDC();
    EXPECT_GT(saved, 0);
    single.SetTextColor(kBlue);
    EXPECT_TRUE(single.RestoreDC(saved));
    EXPECT_EQ(kRed, single.GetTextColor());

    CDC both;
    both.SetOutputDC(output.Handle());
    both.SetAttribDC(attributes.Handle());
    both.SetTextColor(kRed);
    // Two different handles have no common level number, so SaveDC answers -1. RestoreDC takes -1
    // as the most recently saved state, which fits each handle whatever its own level is.
    EXPECT_EQ(-1, both.SaveDC());
    both.SetTextColor(kBlue);
    EXPECT_TRUE(both.RestoreDC(-1));
    EXPECT_EQ(kRed, ::GetTextColor(output.Handle()));
    EXPECT_EQ(kRed, ::GetTextColor(attributes.Handle()));
    both.ReleaseAttribDC();
    both.ReleaseOutputDC();
}

TEST(DC, BlitsCopyPixels)
{
    Canvas source(4, 4, kRed);
    Canvas target(8, 8);
    EXPECT_TRUE(target.DC().BitBlt(1, 1, 2, 2, &source.DC(), 0, 0, SRCCOPY));
    EXPECT_EQ(4, target.Count(kRed));
    EXPECT_TRUE(target.DC().StretchBlt(4, 4, 4, 4, &source.DC(), 0, 0, 2, 2, SRCCOPY));
    // The 2 by 2 copy gives 4 red pixels. The stretched copy turns 2 by 2 into 4 by 4 and adds 16
    // more, without overlapping the first.
    EXPECT_EQ(20, target.Count(kRed));
}

TEST(DC, ShapesAndLines)
{
    Canvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&blue);

    EXPECT_EQ(CPoint(0, 0), dc.MoveTo(0, 0));
    // MoveTo answers the position before the move, so this still gives (0, 0).
    EXPECT_EQ(CPoint(0, 0), dc.MoveTo(CPoint(1, 0)));
    // LineTo leaves out its end point: from 1 to 5 it paints columns 1 to 4.
    EXPECT_TRUE(dc.LineTo(5, 0));
    EXPECT_EQ(".####.....", canvas.Row(0, kRed));

    // The pen outlines columns 1 to 4 and rows 2 to 5, and the brush fills what lies between,
    // columns 2 and 3.
    EXPECT_TRUE(dc.Rectangle(CRect(1, 2, 5, 6)));
    EXPECT_EQ(".####.....", canvas.Row(2, kRed));
    EXPECT_EQ(".#..#.....", canvas.Row(3, kRed));
    EXPECT_EQ("..##......", canvas.Row(3, kBlue));

    POINT line[] = {{6, 2}, {9, 2}};
    EXPECT_TRUE(dc.Polyline(line, 2));
    EXPECT_EQ(kRed, canvas.Pixel(7, 2));
    POINT triangle[] = {{6, 4}, {9, 4}, {6, 9}};
    EXPECT_TRUE(dc.Polygon(triangle, 3));
    EXPECT_EQ(kBlue, canvas.Pixel(7, 5));
    EXPECT_TRUE(dc.Ellipse(0, 6, 5, 10));
    EXPECT_EQ(kBlue, canvas.Pixel(2, 8));
    EXPECT_TRUE(dc.RoundRect(CRect(0, 0, 10, 10), CPoint(4, 4)));

    // The pen and brush are taken out of the DC before their destructors run. The old objects may
    // be temporaries, so the map is cleared last.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    AfxDeleteTempMaps();
}

TEST(DC, TextIsMeasuredAndDrawn)
{
    Canvas canvas(120, 40);
    CDC& dc = canvas.DC();
    CFont font;
    // A negative height asks for the character height without internal leading. This is why the
    // metrics check subtracts the leading to get 16.
    ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);

    CSize extent = dc.GetTextExtent(CString(L"Hello"));
    EXPECT_GT(extent.cx, 10);
    EXPECT_GT(extent.cy, 10);
    // The count of 5 stops before the exclamation mark, so the size equals that of the whole word
    // Hello.
    EXPECT_EQ(extent, dc.GetTextExtent(L"Hello!", 5));

    CRect measured(0, 0, 0, 0);
    // DT_CALCRECT sets the rectangle and draws nothing, which the missing black pixels confirm.
    dc.DrawText(CString(L"Hello"), &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(extent.cx, measured.Width());
    EXPECT_EQ(0, canvas.Count(kBlack));

    CRect box(0, 0, 120, 20);
    EXPECT_GT(dc.DrawText(L"Hello", -1, &box, DT_LEFT | DT_SINGLELINE), 0);
    int afterDrawText = canvas.Count(kBlack);
    EXPECT_GT(afterDrawText, 0);
    EXPECT_TRUE(dc.TextOut(0, 20, CString(L"W")));
    EXPECT_GT(canvas.Count(kBlack), afterDrawText);
    CRect opaque(60, 20, 70, 30);
    dc.SetBkColor(kRed);
    // The empty string draws no glyphs. ETO_OPAQUE fills the 10 by 10 rectangle with the
    // background colour even in TRANSPARENT mode, giving 100 red pixels.
    EXPECT_TRUE(dc.ExtTextOut(60, 20, ETO_OPAQUE, &opaque, CString(), NULL));
    EXPECT_EQ(100, canvas.Count(kRed));

    TEXTMETRIC metrics;
    EXPECT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(16, metrics.tmHeight - metrics.tmInternalLeading);
    EXPECT_EQ(metrics.tmCharSet, dc.GetTextCharset());

    // DrawState with a prefix text, disabled.
    Canvas state(60, 20);
    CDC& stateDC = state.DC();
    stateDC.SelectObject(&font);
    EXPECT_TRUE(stateDC.DrawState(CPoint(0, 0), CSize(60, 20), L"&File", DSS_DISABLED, TRUE, 0, (CBrush*)NULL));
    EXPECT_LT(state.Count(kWhite), 60 * 20);
    // The font is shared by both canvases, so it is taken out of this DC too before it is
    // destroyed.
    stateDC.SelectStockObject(SYSTEM_FONT);

    dc.SelectObject(old);
    AfxDeleteTempMaps();
}

TEST(DC, DrawStateDrawsBitmapsAndIcons)
{
    Canvas source(3, 3, kBlue);
    CBitmap bitmap;
    // The bitmap is made compatible with the source canvas and not with the memory DC, because a
    // fresh memory DC holds a monochrome bitmap and would yield a monochrome one.
    bitmap.CreateCompatibleBitmap(&source.DC(), 3, 3);
    CDC memory;
    memory.CreateCompatibleDC(&source.DC());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, 3, 3, &source.DC(), 0, 0, SRCCOPY);
    // A bitmap can be selected into one DC at a time, so it is released here before DrawState has
    // to use it.
    memory.SelectObject(old);

    Canvas canvas(40, 40);
    CDC& dc = canvas.DC();
    EXPECT_TRUE(dc.DrawState(CPoint(1, 1), CSize(3, 3), &bitmap, DSS_NORMAL));
    EXPECT_EQ(9, canvas.Count(kBlue));
    EXPECT_EQ(kBlue, canvas.Pixel(3, 3));
    // LR_SHARED leaves the icon with the system, so the test does not destroy it.
    HICON icon = (HICON)::LoadImageW(NULL, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(dc.DrawState(CPoint(20, 20), CSize(16, 16), icon, DSS_NORMAL));
    // The bitmap alone would leave 1600 - 9 = 1591 white pixels. Fewer means that the icon painted
    // something as well.
    EXPECT_LT(canvas.Count(kWhite), 40 * 40 - 9);
    AfxDeleteTempMaps();
}

TEST(DC, ClippingAndRegions)
{
    Canvas canvas(8, 8);
    CDC& dc = canvas.DC();
    CRgn clip;
    clip.CreateRectRgn(2, 2, 6, 6);
    EXPECT_EQ(SIMPLEREGION, dc.SelectObject(&clip));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, dc.GetClipBox(&box));
    EXPECT_EQ(CRect(2, 2, 6, 6), box);
    EXPECT_TRUE(dc.PtVisible(3, 3));
    EXPECT_FALSE(dc.PtVisible(CPoint(1, 1)));
    // This rectangle shares pixel (2, 2) with the clip region. The next one ends before column and
    // row 2 and shares nothing.
    EXPECT_TRUE(dc.RectVisible(CRect(0, 0, 3, 3)));
    EXPECT_FALSE(dc.RectVisible(CRect(0, 0, 2, 2)));
    // Cutting a corner out of the square leaves an L shape, hence COMPLEXREGION. The fill then
    // reaches 16 - 4 = 12 pixels.
    EXPECT_EQ(COMPLEXREGION, dc.ExcludeClipRect(CRect(2, 2, 4, 4)));
    dc.FillSolidRect(0, 0, 8, 8, kRed);
    EXPECT_EQ(12, canvas.Count(kRed));

    EXPECT_EQ(SIMPLEREGION, dc.SelectClipRgn(NULL));
    EXPECT_EQ(SIMPLEREGION, dc.IntersectClipRect(0, 0, 1, 8));
    CRgn more;
    more.CreateRectRgn(0, 0, 8, 1);
    // The clip is column 0 over eight rows, and the added region is row 0 over eight columns.
    // RGN_AND keeps the one pixel they share.
    EXPECT_EQ(SIMPLEREGION, dc.SelectClipRgn(&more, RGN_AND));
    dc.FillSolidRect(0, 0, 8, 8, kBlue);
    EXPECT_EQ(1, canvas.Count(kBlue));
    dc.SelectClipRgn(NULL);
}

TEST(DC, CoordinatesFollowMappingAndOrigins)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.DC();
    dc.SetViewportOrg(10, 20);
    CPoint p(1, 2);
    // In MM_TEXT a viewport origin is simply added: (1, 2) becomes (11, 22), and DPtoLP subtracts
    // it again.
    dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(11, 22), p);
    dc.DPtoLP(&p);
    EXPECT_EQ(CPoint(1, 2), p);
    CRect r(0, 0, 1, 1);
    dc.LPtoDP(&r);
    EXPECT_EQ(CRect(10, 20, 11, 21), r);
    EXPECT_EQ(MM_TEXT, dc.SetMapMode(MM_LOMETRIC));
    EXPECT_EQ(MM_LOMETRIC, dc.GetMapMode());
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(kRed, dc.GetNearestColor(kRed));
}

TEST(DC, PalettesAreSelectedAndRealized)
{
    Canvas canvas(2, 2);
    CDC& dc = canvas.DC();
    // LOGPALETTE declares room for one entry. The extra member lies directly behind it and
    // supplies the second of the two entries announced in the header.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } log = {{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&log.header));
    CPalette* old = dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(::GetStockObject(DEFAULT_PALETTE), old->m_hObject);
    dc.RealizePalette();
    EXPECT_EQ(palette.m_hObject, ::GetCurrentObject(canvas.Handle(), OBJ_PAL));
    // The previous palette goes back into the DC before palette is destroyed, and while its
    // temporary wrapper still exists.
    dc.SelectPalette(old, FALSE);
    AfxDeleteTempMaps();
}
