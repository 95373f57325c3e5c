// The command a receiver window's command profile keeps for an id; NULL
// without a window, an id or a profile.
#pragma once
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"

inline CExtCmdItem* CommandOf(HWND hWndCmdRecv, UINT nCmdId)
{
    if (hWndCmdRecv == NULL || nCmdId == 0)
        return NULL;
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(hWndCmdRecv);
    return sProfile != NULL ? g_CmdManager->GetCommand(sProfile, nCmdId) : NULL;
}
