#include "ExtWSGripper.h"

IMPLEMENT_DYNCREATE(CExtWSGripper, CWnd)
