// Window-class registration for the framework's windows and the program's.
#pragma once
#include "AfxDefs.h"

// Classes AfxDeferRegisterClass registers on first need.
#define AFX_WND_REG 0x00001
#define AFX_WNDCONTROLBAR_REG 0x00002
#define AFX_WNDFRAMEORVIEW_REG 0x00008
#define AFX_WNDCOMMCTLS_REG 0x00010

// The framework's own class names.
#define AFX_WND_CLASS L"AfxWnd"
#define AFX_WNDCONTROLBAR_CLASS L"AfxControlBar"
#define AFX_WNDFRAMEORVIEW_CLASS L"AfxFrameOrView"

// A class with these attributes and DefWindowProc as its procedure. The
// same arguments always give the same name, registered once per process;
// the returned text stays valid for the process's lifetime.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = NULL, HBRUSH hbrBackground = NULL,
                                   HICON hIcon = NULL);
// TRUE when the class is registered now or already was.
BOOL AFXAPI AfxRegisterClass(WNDCLASSW* lpWndClass);
// Registers the named framework classes (and loads the common controls for
// AFX_WNDCOMMCTLS_REG) once; TRUE when all of them are available.
BOOL AFXAPI AfxDeferRegisterClass(LONG fToRegister);
