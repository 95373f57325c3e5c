// Registered messages of the date picker, page container and duration
// window, and the progress window; the tabs issue gives them their windows.
#pragma once
#include <afxwin.h>

#include "ExtDatePickerWnd.h"

#include "ExtPageContainerWnd.h"

#include "ExtDurationWnd.h"

#include "ExtProgressWnd.h"
