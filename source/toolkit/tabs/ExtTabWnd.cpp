#include "ExtTabWnd.h"

IMPLEMENT_DYNCREATE(CExtTabWnd, CWnd)
IMPLEMENT_DYNCREATE(CExtTabMdiWnd, CExtTabWnd)
