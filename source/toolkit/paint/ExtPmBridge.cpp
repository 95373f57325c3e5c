/*
 * Forwards attaching, detaching and manager lookup to the global holder, and answers a manager
 * change by refreshing the object's window.
 */
#include "ExtPmBridge.h"

#include "ExtPaintManager.h"

void CExtPmBridge::AttachToPaintManager(bool bAtTail) { g_PaintManagerHolder.AddBridge(this, bAtTail); }

void CExtPmBridge::DetachFromPaintManager() { g_PaintManagerHolder.RemoveBridge(this); }

CExtPaintManager* CExtPmBridge::GetPaintManager() { return g_PaintManagerHolder.GetPaintManager(); }

void CExtPmBridge::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // GetPaintManager is virtual: a bridge whose override returns another manager ignores this
    // change.
    if (pGlobalPM == NULL || pGlobalPM != GetPaintManager())
        return;
    HWND hWnd = GetBridgeWindow();
    if (hWnd != NULL && ::IsWindow(hWnd))
        RefreshWindow(hWnd);
}

void CExtPmBridge::RefreshWindow(HWND hWnd)
{
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, kRefreshFlags);
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
