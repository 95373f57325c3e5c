// Registered messages of the toolkit's windows and controls.
#pragma once
#include <afxwin.h>

#include "ExtContentExpandWnd.h"
#include "ExtNcFrameImpl.h"
