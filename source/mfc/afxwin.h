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
#include "AfxGdi.h"
#include "AfxDC.h"
#include "AfxMenu.h"
#include "AfxImageList.h"
