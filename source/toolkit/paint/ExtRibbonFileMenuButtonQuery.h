// The record by which a ribbon file menu measures (no DC) or paints one of
// the two buttons at its foot: sent by the menu to its command receiver,
// passed on by the ribbon bar to the paint manager.
#pragma once
#include <afxwin.h>
#include "AfxString.h"
#include "ExtCmdIcon.h"

class CExtPopupMenuWnd;

struct CExtRibbonFileMenuButtonQuery {
    enum : BYTE { flagHover = 0x01, flagPressed = 0x02, flagHandled = 0x04 };
    CExtPopupMenuWnd* m_pPopup = NULL;
    DWORD m_dwButton = 0;
    CDC* m_pDC = NULL;
    int m_nWidth = 0;
    RECT m_rcButton = {0, 0, 0, 0};
    BYTE m_nFlags = 0;
    CExtCmdIcon m_icon;
    CString m_sText;
};
