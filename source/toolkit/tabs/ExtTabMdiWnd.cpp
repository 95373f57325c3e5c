// The concrete MDI tab strip's run-time class.
#include "ExtTabMdiWnd.h"

IMPLEMENT_DYNCREATE(CExtTabMdiWnd, CExtTabWnd)
