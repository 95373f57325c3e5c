#include "ExtControlBar.h"

IMPLEMENT_DYNAMIC(CExtControlBar, CControlBar)
