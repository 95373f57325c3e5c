/*
 * Works out the screen rectangle a dragged pane would take if released on a marker, and shows a
 * popup there. The constructor does this in one pass: rectangle, window class, window, tab
 * outline, picture, display. A layered window gets its picture from the paint manager before it is
 * shown; any other builds it at the first WM_PAINT and keeps a bitmap that later paints copy. The
 * pane comes from CExtControlBar::GetDraggedBar, so a drag must be under way when the object is
 * made.
 */
#include "ExtDynDockHighlightWnd.h"

#include "AfxWndClass.h"
#include "ExtControlBar.h"
#include "ExtDynDockMarkerWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerDockMarkers.h"
#include "ExtPaintManagerHolder.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CExtDynDockHighlightWnd, CWnd)

bool CExtDynDockHighlightWnd::g_bTabsAtTop = false;

namespace {
const wchar_t kHighlightClassName[] = L"DaraVUD-DynDockHighlightWnd";
bool g_bHighlightClassRegistered = false;
// The least depth of a band along a frame or client edge.
const int kMinHighlightDepthHorz = 30;
const int kMinHighlightDepthVert = 30;
// Pixel sizes of the tab outline; CalcTabShape shrinks them for a small window.
const int kTabStripHeight = 18;
const int kTabLeft = 8;
const int kTabRight = 44;
} // namespace

// Remembers success only, so a failed registration is tried again for the next highlight. A class
// already known under this name is accepted as it stands.
bool CExtDynDockHighlightWnd::RegisterHighlightClass()
{
    if (g_bHighlightClassRegistered)
        return true;
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoW(hInst, kHighlightClassName, &wc)) {
        wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = kHighlightClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    g_bHighlightClassRegistered = true;
    return true;
}

// Starts from the target window's rectangle or, without a target, from the area the four edge
// markers span, then trims it to the marker's side. R is empty whenever the answer is false.
bool CExtDynDockHighlightWnd::CalcHighlightRect(CExtDynDockMarkerWnd* pMarker, CRect& R)
{
    R.SetRectEmpty();
    CExtControlBar* pDragged = CExtControlBar::GetDraggedBar();
    if (pMarker == NULL || pDragged == NULL)
        return false;
    bool bBarTarget = false;
    const HWND hWndTarget = pMarker->GetTargetHwnd();
    if (hWndTarget != NULL) {
        if (!::IsWindow(hWndTarget))
            return false;
        ::GetWindowRect(hWndTarget, &R);
        // A toolkit bar is split in half below; a target window of another kind gets a band of the
        // pane's docked depth.
        bBarTarget = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hWndTarget)) != NULL;
    } else {
        // The band inside the four frame-edge markers.
        CExtDynDockMarkerWnd::MarkerSet& arrEdge = CExtDynDockMarkerWnd::FrameEdgeSet();
        if (arrEdge.GetSize() != 4)
            return false;
        CRect rc[4];
        for (int i = 0; i < 4; ++i) {
            if (arrEdge[i] == NULL || arrEdge[i]->GetSafeHwnd() == NULL)
                return false;
            arrEdge[i]->GetWindowRect(&rc[i]);
        }
        // The set is ordered top, bottom, left, right, and each marker gives its outer edge. The
        // paint manager's offsets then widen the area: a left marker at x 110 with a left offset
        // of 10 puts R.left at 100.
        R.SetRect(rc[2].left, rc[0].top, rc[3].right, rc[1].bottom);
        CExtPaintManager* pPM = pMarker->GetPaintManager();
        if (pPM != NULL) {
            const RECT rcMargins = pPM->GetDockMarkerOffsets();
            R.left -= rcMargins.left;
            R.top -= rcMargins.top;
            R.right += rcMargins.right;
            R.bottom += rcMargins.bottom;
        }
    }
    const int H = R.Height(), W = R.Width();
    // A docked height of 12 gives a band of 30, one of 200 a band of 200. Top and bottom bands use
    // the height docked horizontally, side bands the width docked vertically.
    const int nDepthH = std::max(kMinHighlightDepthHorz, (int)pDragged->m_sizeDockedH.cy);
    const int nDepthV = std::max(kMinHighlightDepthVert, (int)pDragged->m_sizeDockedV.cx);
    // The edge on the marker's side stays put and the opposite one moves. For a bar from y 100 to
    // 401, H / 2 is 150, so the top marker gives 100 to 250.
    switch (pMarker->GetMarkerType()) {
    case dockMarkerTop: R.bottom = R.top + (bBarTarget ? H / 2 : nDepthH); break;
    case dockMarkerBottom: R.top = R.bottom - (bBarTarget ? H / 2 : nDepthH); break;
    case dockMarkerLeft: R.right = R.left + (bBarTarget ? W / 2 : nDepthV); break;
    case dockMarkerRight: R.left = R.right - (bBarTarget ? W / 2 : nDepthV); break;
    case dockMarkerTabCentre: break;
    default: R.SetRectEmpty(); return false;
    }
    return true;
}

void CExtDynDockHighlightWnd::CalcTabShape(int w, int h, bool bTabsAtTop, bool bRtl, CRect& rcBody, CRect& rcTab)
{
    // Below 36 pixels the strip takes half the height, so the body keeps the rest: h 20 gives 10
    // and 10, h 100 gives 18 and 82.
    const int s = h < 36 ? h / 2 : kTabStripHeight;
    if (bTabsAtTop) {
        rcBody.SetRect(0, s, w, h);
        rcTab.SetRect(0, 0, 0, s);
    } else {
        rcBody.SetRect(0, 0, w, h - s);
        rcTab.SetRect(0, h - s, 0, h);
    }
    rcTab.left = kTabLeft;
    // A window narrower than 44 gives the tab half the width beyond its left inset: w 30 puts the
    // right edge at 8 + 22 / 2 = 19.
    rcTab.right = kTabRight > w ? kTabLeft + (w - kTabLeft) / 2 : kTabRight;
    // Mirrors the tab so that it ends 8 pixels short of the right edge: with w 200, the span 8 to
    // 44 moves by 148 to 156 to 192.
    if (bRtl)
        rcTab.OffsetRect((w - kTabLeft) - rcTab.right, 0);
}

// After an early return m_hWnd is null and m_rcHighlight is still empty.
CExtDynDockHighlightWnd::CExtDynDockHighlightWnd(CExtDynDockMarkerWnd* pMarker) : m_pMarker(pMarker)
{
    // Comes before the early returns because the destructor detaches in every case.
    AttachToPaintManager();
    CRect R;
    if (!CalcHighlightRect(pMarker, R))
        return;
    if (!RegisterHighlightClass())
        return;
    CWnd* pOwner = CExtDynDockMarkerWnd::GetSharedOwner(true);
    if (pOwner == NULL)
        return;
    const bool bLayered = CExtDynDockMarkerWnd::CanUseLayered();
    // Without WS_VISIBLE the popup starts hidden; the closing SetWindowPos shows it, without
    // activation, once outline and picture are ready.
    if (!CreateEx(bLayered ? (WS_EX_LAYERED | WS_EX_TOPMOST) : WS_EX_TOPMOST, kHighlightClassName, L"", WS_POPUP,
                  R.left, R.top, R.Width(), R.Height(), pOwner->GetSafeHwnd(), NULL))
        return;
    m_rcHighlight = R;
    if (pMarker->GetMarkerType() == dockMarkerTabCentre) {
        m_bTabShape = true;
        bool bRtl = false;
        if (CExtControlBar* pDragged = CExtControlBar::GetDraggedBar()) {
            // The parent frame of a floating pane is its mini frame, so the dock site is asked
            // first for the layout direction.
            CFrameWnd* pFrame = pDragged->m_pDockSite != NULL ? pDragged->m_pDockSite : pDragged->GetParentFrame();
            bRtl = pFrame != NULL && pFrame->GetSafeHwnd() != NULL && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        }
        CalcTabShape(R.Width(), R.Height(), g_bTabsAtTop, bRtl, m_rcBody, m_rcTab);
    }
    if (bLayered) {
        if (CExtPaintManager* pPM = GetPaintManager())
            pPM->CreateDockHighlightBitmap(m_hWnd, R.Width(), R.Height(), m_bTabShape, g_bTabsAtTop,
                                           m_bTabShape ? &m_rcBody : NULL, m_bTabShape ? &m_rcTab : NULL,
                                           COLORREF(-1), COLORREF(-1), 2);
    }
    ::SetWindowPos(m_hWnd, pOwner->GetSafeHwnd(), 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CExtDynDockHighlightWnd::~CExtDynDockHighlightWnd()
{
    DetachFromPaintManager();
    // Destroyed while this class's WindowProc still answers, and before the cached bitmap it
    // paints from is deleted.
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_hCachedImage != NULL)
        ::DeleteObject(m_hCachedImage);
}

// The first paint copies the screen pixels under the window, has the paint manager draw over them
// and caches the result. Later paints must use the cache: a fresh copy would already contain the
// highlight and blend it a second time.
void CExtDynDockHighlightWnd::PaintNonLayered(HDC hDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    if (w <= 0 || h <= 0)
        return;
    if (m_hCachedImage == NULL) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        // A positive height makes the rows run from the bottom up. At 32 bits per pixel they have
        // no padding, so pBits serves as an array of w * h pixels.
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = NULL;
        HBITMAP hDib = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
        HDC hMemDC = hDib != NULL ? ::CreateCompatibleDC(hDC) : NULL;
        if (hDib == NULL || hMemDC == NULL) {
            if (hDib != NULL)
                ::DeleteObject(hDib);
            return;
        }
        HGDIOBJ hOld = ::SelectObject(hMemDC, hDib);
        ::BitBlt(hMemDC, 0, 0, w, h, hDC, 0, 0, SRCCOPY);
        ::GdiFlush();
        // The paint manager works on the bits in memory, so GdiFlush has to complete the batched
        // copy first.
        if (CExtPaintManager* pPM = GetPaintManager())
            pPM->PaintDockHighlight(static_cast<COLORREF*>(pBits), w, h, m_bTabShape, g_bTabsAtTop,
                                    m_bTabShape ? &m_rcBody : NULL, m_bTabShape ? &m_rcTab : NULL, COLORREF(-1),
                                    COLORREF(-1), 2);
        // The cache is a device bitmap of the screen's format.
        HBITMAP hCache = ::CreateCompatibleBitmap(hDC, w, h);
        HDC hCacheDC = hCache != NULL ? ::CreateCompatibleDC(hDC) : NULL;
        if (hCacheDC != NULL) {
            HGDIOBJ hOldCache = ::SelectObject(hCacheDC, hCache);
            ::BitBlt(hCacheDC, 0, 0, w, h, hMemDC, 0, 0, SRCCOPY);
            ::SelectObject(hCacheDC, hOldCache);
            ::DeleteDC(hCacheDC);
            // The member now owns the bitmap, and the destructor deletes it.
            m_hCachedImage = hCache;
        } else if (hCache != NULL) {
            ::DeleteObject(hCache);
        }
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
        ::DeleteObject(hDib);
        // With nothing cached, the next WM_PAINT starts over from the screen copy.
        if (m_hCachedImage == NULL)
            return;
    }
    HDC hCacheDC = ::CreateCompatibleDC(hDC);
    if (hCacheDC == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(hCacheDC, m_hCachedImage);
    ::BitBlt(hDC, 0, 0, w, h, hCacheDC, 0, 0, SRCCOPY);
    ::SelectObject(hCacheDC, hOld);
    ::DeleteDC(hCacheDC);
}

LRESULT CExtDynDockHighlightWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Leaves no non-client area, so the body and tab rectangles hold in window and client
    // coordinates alike.
    case WM_NCCALCSIZE:
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATEANDEAT;
    case WM_NCHITTEST:
        // The pointer is over the marker beneath, never over the highlight.
        return HTTRANSPARENT;
    case WM_ERASEBKGND:
        // Reports the background as erased without drawing, which leaves the screen pixels in
        // place for PaintNonLayered to copy.
        if ((GetExStyle() & WS_EX_LAYERED) == 0)
            return 1;
        break;
    case WM_PAINT:
        if ((GetExStyle() & WS_EX_LAYERED) == 0) {
            PAINTSTRUCT ps;
            HDC hDC = ::BeginPaint(m_hWnd, &ps);
            if (hDC != NULL)
                PaintNonLayered(hDC);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
