// The command manager's view of the framework's bars.
#include "ExtCmdManagerDockSite.h"
#include "AfxControlBar.h"
#include "AfxFrameWnd.h"
#include "ExtPaintManager.h"

// Lets the command manager query control bars and the paint-manager holder through plain
// functions. FromHandlePermanent creates no temporary wrapper, so the class test sees the real
// object; other windows yield null.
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

bool ExtCmdIsSystemChangeResponder(CWnd* pWnd)
{
    return g_PaintManagerHolder.IsSystemChangeResponder(pWnd);
}
