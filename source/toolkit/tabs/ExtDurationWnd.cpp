#include "ExtDurationWnd.h"

IMPLEMENT_DYNCREATE(CExtDurationWnd, CWnd)
