// Bar operations that belong to parts of docking not built yet; until then
// they keep the bar's plain answers.
#include "ExtControlBar.h"

// Docking as a tab: answers false until the tabbed containers exist
// (completed by tabbed docking).
bool CExtControlBar::DockAsTab(CExtControlBar*, INT, CFrameWnd*, bool) { return false; }
