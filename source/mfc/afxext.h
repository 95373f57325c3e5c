// The framework's extension bars: status bar and toolbar.
#pragma once
#include "afxwin.h"
#include "AfxStatusBar.h"
#include "AfxToolBar.h"
