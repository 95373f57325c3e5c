// The command manager's view of bars. The framework's control bars come
// with its docking layer; until then no window is a bar.
#include "ExtCmdManagerDockSite.h"

HWND ExtCmdDockSiteOfBar(HWND hWnd)
{
    (void)hWnd;
    return NULL;
}

// With no toolkit status bar, outer dock bar or tab window in existence yet,
// every window answers for its frame (completed with the paint manager).
bool ExtCmdIsSystemChangeResponder(CWnd* pWnd)
{
    (void)pWnd;
    return true;
}
