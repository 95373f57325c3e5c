// Window-message entries whose handlers take device contexts or menus: the
// handles in the message become (temporary) wrapper objects.
#include "AfxWnd.h"
#include "AfxDC.h"
#include "AfxMenu.h"

// Finishes the signature switch of AfxInvokeWndMsgEntry, which passes on the entries it has no
// case for. The signature picks the handler's parameter types; wParam and lParam are unpacked to
// match and the handler's answer is turned into an LRESULT. An unknown signature runs no handler
// and yields 0.
LRESULT AFXAPI AfxInvokeGdiWndMsgEntry(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, UINT, WPARAM wParam,
                                       LPARAM lParam)
{
    const AFX_PMSG pfn = pEntry->pfn;
    switch (pEntry->nSig) {
    case AfxSig_bD:
        return AfxCallMsgHandler<BOOL, CWnd, CDC*>(pWnd, pfn, CDC::FromHandle((HDC)wParam));
    case AfxSig_hDWw: {
        // lParam points to a structure that the dispatching function built on its stack, so it is
        // valid only until the handler returns.
        const AFX_CTLCOLOR* pCtl = (const AFX_CTLCOLOR*)lParam;
        return (LRESULT)AfxCallMsgHandler<HBRUSH, CWnd, CDC*, CWnd*, UINT>(
            pWnd, pfn, CDC::FromHandle(pCtl->hDC), CWnd::FromHandle(pCtl->hWnd), pCtl->nCtlType);
    }
    case AfxSig_hDw: {
        const AFX_CTLCOLOR* pCtl = (const AFX_CTLCOLOR*)lParam;
        return (LRESULT)AfxCallMsgHandler<HBRUSH, CWnd, CDC*, UINT>(pWnd, pfn, CDC::FromHandle(pCtl->hDC),
                                                                     pCtl->nCtlType);
    }
    case AfxSig_vMwb:
        AfxCallMsgHandler<void, CWnd, CMenu*, UINT, BOOL>(pWnd, pfn, CMenu::FromHandle((HMENU)wParam),
                                                           (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam));
        return 0;
    default:
        return 0;
    }
}
