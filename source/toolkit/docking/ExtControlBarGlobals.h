// The control bars' process-wide objects that the toolkit's start-up builds:
// the registry of bars, the dock-bar style map, the per-frame flag map, the
// two drag-state records, the dock-marker registries and the bars' cursors.
// The docking issue fills and reads them.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxCollections.h"
#include "AfxMap.h"
#include "AfxTypedPtr.h"
#include "ExtControlBar.h"
#include "ExtControlBarDraggingState.h"

class CExtDynDockMarkerWnd;

// The bar dragging code's state; bit 0 of the flags set, bit 1 clear at start.
using CExtControlBarDraggingState = CExtControlBar::InternalDraggingState_t;

// Dock-bar id to bar style: each side's alignment with the opposite border.
void InitDockBarStyleMap();

extern CArray<CExtControlBar*, CExtControlBar*> g_arrExtControlBars;
extern CMap<UINT, UINT, DWORD, DWORD> g_mapExtDockBarStyles;
extern CTypedPtrMap<CMapPtrToWord, CFrameWnd*, unsigned short> g_mapExtFrameFlags;
extern CExtControlBarDraggingState g_ExtDraggingState[2];
extern CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*> g_arrExtDockMarkers[2];
extern HCURSOR g_hCursorExtBarArrow;
extern HCURSOR g_hCursorExtBarSizeAll;
extern HCURSOR g_hCursorExtBarSizeNS;
extern HCURSOR g_hCursorExtBarSizeWE;
