#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNAMIC(CExtPopupBaseWnd, CWnd)
IMPLEMENT_DYNAMIC(CExtPopupMenuWnd, CExtPopupBaseWnd)
