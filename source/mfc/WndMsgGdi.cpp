// Entries whose handlers take device contexts or menus.
#include "AfxWnd.h"

LRESULT AFXAPI AfxInvokeGdiWndMsgEntry(CWnd*, const AFX_MSGMAP_ENTRY*, UINT, WPARAM, LPARAM)
{
    // Device-context and menu wrappers come with the drawing layer.
    return 0;
}

BOOL AFXAPI AfxInvokeOnEraseBkgnd(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, CDC* pDC)
{
    return AfxCallMsgHandler<BOOL, CWnd, CDC*>(pWnd, pEntry->pfn, pDC);
}
