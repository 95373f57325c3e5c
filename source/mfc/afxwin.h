// The framework's window layer: message maps, command targets, windows and
// their state per thread. Each concept has its own header; this one gathers
// them for the program.
#pragma once
#include "afx.h"
#include "AfxMsgMap.h"
#include "AfxCmdTarget.h"
#include "AfxWinConst.h"
#include "AfxThreadState.h"
#include "AfxHandleMap.h"
#include "AfxWnd.h"
#include "afxres.h"
#include "AfxCmdUI.h"
#include "AfxWinThread.h"
#include "AfxWinApp.h"
#include "AfxWaitCursor.h"
#include "AfxWndClass.h"
#include "AfxDialog.h"
#include "AfxDataExchange.h"
#include "AfxPropertySheet.h"
#include "AfxCtrlStd.h"
#include "AfxCtrlCommon.h"
