// The command manager's view of the framework's bars.
#include "ExtCmdManagerDockSite.h"
#include "AfxControlBar.h"
#include "AfxFrameWnd.h"

HWND ExtCmdDockSiteOfBar(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
        return NULL;
    CControlBar* pBar = static_cast<CControlBar*>(pWnd);
    if (pBar->IsDockBar() || pBar->m_pDockSite == NULL)
        return NULL;
    return pBar->m_pDockSite->GetSafeHwnd();
}

// With no toolkit status bar, outer dock bar or tab window in existence yet,
// every window answers for its frame (completed with the paint manager).
bool ExtCmdIsSystemChangeResponder(CWnd* pWnd)
{
    (void)pWnd;
    return true;
}
