// What the command manager asks of the framework's bars and of the
// paint-manager holder.
#pragma once
#include <afxwin.h>

// The dock site's window of a permanent control bar that is not a dock bar,
// or null for any other window.
HWND ExtCmdDockSiteOfBar(HWND hWnd);
// Whether the window is the one that passes system changes on.
bool ExtCmdIsSystemChangeResponder(CWnd* pWnd);
