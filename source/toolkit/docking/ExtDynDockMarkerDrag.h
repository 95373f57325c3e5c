// What a drag in marker style asks of the dock markers: the kind a marker
// under the cursor means, the sets made at the drag's start and kept up to
// date at each step, and the highlight of the marker a state points at.
#pragma once
#include "ExtControlBarDraggingState.h"

// The marker under the cursor decides the state: true when it gave a kind
// (the computation ends); bRefused when docking is refused for this step.
bool ExtCalcMarkerDraggingState(CExtControlBar::InternalDraggingState_t& state, CPoint ptScreen, bool& bRefused);
// Both sets made hidden at the start of a marker-style drag.
void ExtCreateDragMarkers(CExtControlBar* pBar);
// A step's marker work: bSameState when the new state equals the shown one.
void ExtUpdateDragMarkers(CExtControlBar* pBar, const CExtControlBar::InternalDraggingState_t& state, bool bNoDock,
                          bool bSameState);
// The marker under the cursor is highlighted when it means the state's kind.
void ExtHighlightMarkerAtCursor(int nKind);
