// Keys typed into a hosted OLE control reach the control's accelerators:
// a window that hosts such controls (its framework flag WF_OLECTLCONTAINER
// is set) offers a keyboard message to every control between the focus
// and itself before the message is dispatched.
#pragma once
#include <afxwin.h>
#include <ole2.h>

#include "AfxWinConst.h"
#include "ExtWA.h"

// True when one of the controls from the focus up to the host took the
// message (its window's PreTranslateMessage, then the control's in-place
// active object's TranslateAccelerator).
inline bool ExtRelayKeyToOleControls(CWnd* pHost, MSG* pMsg)
{
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pMsg == NULL ||
        (pHost->m_nFlags & WF_OLECTLCONTAINER) == 0 || pMsg->message < WM_KEYFIRST || pMsg->message > 0x108)
        return false;
    const HWND hWndHost = pHost->m_hWnd;
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus == NULL || !::IsChild(hWndHost, hWndFocus))
        return false;
    for (HWND hWnd = hWndFocus; hWnd != NULL && hWnd != hWndHost && ::IsWindow(hWndHost);
         hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL || pWnd->m_pCtrlSite == NULL)
            continue;
        if (pWnd->PreTranslateMessage(pMsg))
            return true;
        IUnknown* pControl = ExtWaControlOfSite(pWnd);
        if (pControl == NULL)
            continue;
        IOleInPlaceActiveObject* pActive = NULL;
        const HRESULT hr = pControl->QueryInterface(IID_IOleInPlaceActiveObject, (void**)&pActive);
        pControl->Release();
        if (FAILED(hr) || pActive == NULL)
            continue;
        const bool bTaken = pActive->TranslateAccelerator(pMsg) == S_OK;
        pActive->Release();
        if (bTaken)
            return true;
    }
    return false;
}
