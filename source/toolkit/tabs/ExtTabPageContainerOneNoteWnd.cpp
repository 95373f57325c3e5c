// The notebook-style tab page container: pages with coloured tabs, and the
// backgrounds of the pages' controls painted in the selected tab's colours
// when asked to.
#include "ExtTabPageContainerWnd.h"

#include "ExtPaintGradients.h"
#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"

// Specialises the tab page container for a notebook strip: pages carry two colours each, and
// controls inside a page can have their background painted in them. The insert variants all narrow
// down to one InsertPage, which hands the colours on to the base class's InsertPageImpl. Painting
// starts when a control's request message reaches WindowProc with the page colour bit set in
// m_nPageBackgroundMode. The handler then reads the selected item's colours from the strip and
// fills the control's device context, solid or as a slice of one gradient.
IMPLEMENT_DYNCREATE(CExtTabPageContainerOneNoteWnd, CExtTabPageContainerWnd)

CExtTabWnd* CExtTabPageContainerOneNoteWnd::CreateTabStripObject()
{
    // InsertPageImpl passes colours on only if the strip downcasts to CExtTabOneNoteWnd; over a
    // plain strip they would be dropped.
    CExtTabWnd* pStrip = new CExtTWPC<CExtTabOneNoteWnd>;
    pStrip->m_bReflectParentSizing = true;
    return pStrip;
}

bool CExtTabPageContainerOneNoteWnd::InsertPage(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption,
                                                int nIndex, bool bSelect, COLORREF clr1, COLORREF clr2)
{
    return InsertPageImpl(hWndPage, pIcon, sCaption, nIndex, bSelect, true, clr1, clr2);
}

bool CExtTabPageContainerOneNoteWnd::InsertPageWithIcon(HWND hWndPage, LPCTSTR sCaption, HICON hIcon,
                                                        bool bCopyIcon, int nIndex, bool bSelect, COLORREF clr1,
                                                        COLORREF clr2)
{
    // Without an icon handle the page gets the address of an empty icon, not a null pointer.
    CExtCmdIcon icon;
    if (hIcon != NULL)
        icon.AssignFromIconHandle(hIcon, bCopyIcon);
    return InsertPage(hWndPage, &icon, sCaption, nIndex, bSelect, clr1, clr2);
}

bool CExtTabPageContainerOneNoteWnd::InsertPageWindow(CWnd* pWndPage, LPCTSTR sCaption, HICON hIcon, bool bCopyIcon,
                                                      int nIndex, bool bSelect, COLORREF clr1, COLORREF clr2)
{
    // A null page window becomes a null handle, which InsertPageImpl refuses with false.
    return InsertPageWithIcon(pWndPage != NULL ? pWndPage->m_hWnd : NULL, sCaption, hIcon, bCopyIcon, nIndex,
                              bSelect, clr1, clr2);
}

bool CExtTabPageContainerOneNoteWnd::InsertPageWindowIcon(CWnd* pWndPage, const CExtCmdIcon* pIcon,
                                                          LPCTSTR sCaption, int nIndex, bool bSelect, COLORREF clr1,
                                                          COLORREF clr2)
{
    return InsertPage(pWndPage != NULL ? pWndPage->m_hWnd : NULL, pIcon, sCaption, nIndex, bSelect, clr1, clr2);
}

LRESULT CExtTabPageContainerOneNoteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The test for zero keeps WM_NULL from matching while the message id has no value.
    if (message != 0 && message == CExtPaintManager::g_nMsgPaintInheritedBackground &&
        (m_nPageBackgroundMode & bkPageColors) != 0)
        return OnPaintInheritedBackground(wParam != 0 ? (LPARAM)wParam : lParam);
    return CExtTabPageContainerWnd::WindowProc(message, wParam, lParam);
}

LRESULT CExtTabPageContainerOneNoteWnd::OnPaintInheritedBackground(LPARAM lParam)
{
    InheritedBackgroundRequest* pRequest = (InheritedBackgroundRequest*)lParam;
    CExtTabOneNoteWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabOneNoteWnd, GetTabWindow());
    // Returning before flagPainted is set leaves the request marked as not painted.
    if (pRequest == NULL || pStrip == NULL || GetPageCount() == 0 || GetCurPage() < 0 || pRequest->m_pDC == NULL)
        return 0;
    if (pRequest->m_pWnd == NULL || pRequest->m_pWnd == this || pRequest->m_pWnd->m_hWnd == m_hWnd ||
        pRequest->m_pWnd->m_hWnd == pStrip->m_hWnd)
        return 0;
    pRequest->m_nFlags |= InheritedBackgroundRequest::flagPainted;
    const int nSel = GetCurPage();
    COLORREF clr1 = 0, clr2 = 0;
    pStrip->GetItemColors(nSel, true, false, pStrip->IsItemEnabled(nSel), NULL, NULL, &clr1, &clr2, NULL);
    CDC& dc = *pRequest->m_pDC;
    // Without the gradient bit the fill is colour 2, the same colour a gradient has next to the
    // strip.
    if ((m_nPageBackgroundMode & bkGradient) == 0) {
        const CRect rc = pRequest->GetTargetRect();
        dc.FillSolidRect(&rc, clr2);
        return 0;
    }
    // The gradient spans the page area, not the asking control, so neighbouring controls show
    // matching slices of one fill.
    CRect rcArea;
    GetClientRect(&rcArea);
    const int nOrientation = pStrip->GetOrientation();
    // reposQuery only computes the area the strip leaves free and moves no window. The other two
    // orientations keep the full client area.
    if (nOrientation == 0 || nOrientation == 2) {
        CRect rcQuery = rcArea;
        RepositionBars(0, 0xFFFF, kFirstPageId + (UINT)nSel, reposQuery, &rcQuery, &rcArea, TRUE);
        rcArea = rcQuery;
    }
    ClientToScreen(&rcArea);
    HWND hWndReq = pRequest->m_pWnd->m_hWnd;
    if (pRequest->IsClientArea()) {
        ::ScreenToClient(hWndReq, (POINT*)&rcArea);
        ::ScreenToClient(hWndReq, ((POINT*)&rcArea) + 1);
    } else {
        CRect rcWnd;
        ::GetWindowRect(hWndReq, &rcWnd);
        // A non-client request draws from the window's corner: with the window at (100, 50), an
        // area starting at (110, 80) moves to (10, 30).
        rcArea.OffsetRect(-rcWnd.left, -rcWnd.top);
    }
    // Colour 2 on the strip's side, colour 1 on the far side. Vertical
    // fills run from their first colour at the bottom.
    switch (nOrientation) {
    case 0: FillGradientRect(dc.GetSafeHdc(), rcArea, clr1, clr2, true, 256); break;
    case 1: FillGradientRect(dc.GetSafeHdc(), rcArea, clr2, clr1, true, 256); break;
    case 2: FillGradientRect(dc.GetSafeHdc(), rcArea, clr2, clr1, false, 256); break;
    default: FillGradientRect(dc.GetSafeHdc(), rcArea, clr1, clr2, false, 256); break;
    }
    return 0;
}
