// Entries whose handlers take device contexts or menus.
#include "AfxWnd.h"

LRESULT AFXAPI AfxInvokeGdiWndMsgEntry(CWnd*, const AFX_MSGMAP_ENTRY*, UINT, WPARAM, LPARAM)
{
    // Device-context and menu wrappers come with the drawing layer.
    return 0;
}
