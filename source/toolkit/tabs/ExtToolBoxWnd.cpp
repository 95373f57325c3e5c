#include "ExtToolBoxWnd.h"

IMPLEMENT_DYNCREATE(CExtToolBoxWnd, CWnd)
