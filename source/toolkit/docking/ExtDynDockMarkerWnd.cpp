#include "ExtDynDockMarkerWnd.h"

#include "AfxArray.h"
#include "AfxWndClass.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerDockMarkers.h"

IMPLEMENT_DYNAMIC(CExtDynDockMarkerWnd, CWnd)

CExtDynDockMarkerWnd::CExtDynDockMarkerWnd(CWnd* pWndOwner, bool bOuterSet, int nMarkerType,
                                           const CExtBitmap& bmpNormal, const CExtBitmap& bmpHover, HRGN hRgn,
                                           const RECT& rcScreen, const CExtBitmap& bmpFrame, int nFrameOffsetX,
                                           int nFrameOffsetY, bool bOuter)
    : m_bOuterSet(bOuterSet),
      m_nMarkerType(nMarkerType),
      m_ptFrameOffset(nFrameOffsetX, nFrameOffsetY),
      m_rcScreen(rcScreen),
      m_bOuter(bOuter)
{
    AttachToPaintManager();
    CopyKeyed(m_bmpNormal, bmpNormal);
    CopyKeyed(m_bmpHover, bmpHover);
    CopyKeyed(m_bmpFrame, bmpFrame);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW));
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, lpszClass, L"", WS_POPUP | WS_CLIPSIBLINGS, m_rcScreen.left,
                  m_rcScreen.top, m_rcScreen.Width(), m_rcScreen.Height(), pWndOwner->GetSafeHwnd(), NULL)) {
        if (hRgn != NULL)
            ::DeleteObject(hRgn);
        return;
    }
    m_bAutoDelete = true;
    // The system owns the region from here on.
    if (hRgn != NULL && !::SetWindowRgn(m_hWnd, hRgn, FALSE))
        ::DeleteObject(hRgn);
}

CExtDynDockMarkerWnd::~CExtDynDockMarkerWnd()
{
    DetachFromPaintManager();
    // Reached by a caller's delete only when the window never existed or is
    // already gone; a live window must not outlive its object.
    if (m_hWnd != NULL) {
        m_bAutoDelete = false;
        DestroyWindow();
    }
}

void CExtDynDockMarkerWnd::CopyKeyed(CExtBitmapCache& bmpTo, const CExtBitmap& bmpFrom)
{
    bmpTo.Empty();
    if (bmpFrom.IsEmpty() || !bmpTo.AssignFromBitmap(bmpFrom) || !bmpTo.ConvertTo32Bit())
        return;
    const CSize size = bmpTo.GetSize();
    const RECT rcAll = {0, 0, size.cx, size.cy};
    bmpTo.SetAlphaByColorKeys(rcAll, 255, kDockMarkerKeyColor);
}

void CExtDynDockMarkerWnd::DrawKeyed(CExtBitmapCache& bmp, HDC hDC, int x, int y)
{
    if (bmp.IsEmpty())
        return;
    const CSize size = bmp.GetSize();
    bmp.AlphaBlendAt(hDC, x, y, size.cx, size.cy);
}

void CExtDynDockMarkerWnd::DestroyAllMarkers(CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds, bool)
{
    // Each window of a set may own the next ones, and destroying an owner
    // destroys (and so deletes) what it owns: the handles are taken first and
    // the windows go from the last to the first, each only while its handle
    // still belongs to its object.
    const INT_PTR nCount = arrMarkerWnds.GetSize();
    CArray<HWND, HWND> arrHandles;
    arrHandles.SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        arrHandles[i] = arrMarkerWnds[i] != NULL ? arrMarkerWnds[i]->GetSafeHwnd() : NULL;
    CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*> arrGoing;
    arrGoing.Append(arrMarkerWnds);
    arrMarkerWnds.RemoveAll();
    for (INT_PTR i = nCount - 1; i >= 0; --i) {
        const HWND hWnd = arrHandles[i];
        if (hWnd == NULL || !::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != arrGoing[i])
            continue;
        ::ShowWindow(hWnd, SW_HIDE);
        arrGoing[i]->DestroyWindow();
    }
}

void CExtDynDockMarkerWnd::SetHotState(int nHotState, int nHotPart)
{
    if (m_nHotState == nHotState && m_nHotPart == nHotPart)
        return;
    m_nHotState = nHotState;
    m_nHotPart = nHotPart;
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CExtDynDockMarkerWnd::PaintMarker(CDC& dc)
{
    CRect rcClient(0, 0, m_rcScreen.Width(), m_rcScreen.Height());
    DrawKeyed(m_bmpFrame, dc.GetSafeHdc(), 0, 0);
    const bool bHot = m_nHotState == 1;
    DrawKeyed(bHot ? m_bmpHover : m_bmpNormal, dc.GetSafeHdc(), m_ptFrameOffset.x, m_ptFrameOffset.y);
    if (CExtPaintManager* pPM = GetPaintManager())
        pPM->PaintDockMarker(dc, rcClient, m_nMarkerType, bHot, this, 0);
}

LRESULT CExtDynDockMarkerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        if (pDC != NULL) {
            CRect rcClient;
            GetClientRect(&rcClient);
            CExtMemoryDC dcMem(pDC, &rcClient);
            PaintMarker(dcMem.IsMemoryDC() ? static_cast<CDC&>(dcMem) : *pDC);
        }
        EndPaint(&ps);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            PaintMarker(*pDC);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CExtDynDockMarkerWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
