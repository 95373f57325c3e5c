// Bar operations that belong to parts of docking not built yet; until then
// they keep the bar's plain answers.
#include "ExtControlBar.h"

// Docking beside a bar inside a container bar: answers false until the
// container bars exist (completed by the container bars).
bool CExtControlBar::DockBesideInContainer(CExtControlBar*, UINT, INT) { return false; }
// Docking as a tab: answers false until the tabbed containers exist
// (completed by tabbed docking).
bool CExtControlBar::DockAsTab(CExtControlBar*, INT, CFrameWnd*, bool) { return false; }
// Auto-hide mode and the frame's auto-hide areas: answer false until the
// auto-hide areas and their slider exist (completed by the auto-hide areas).
bool CExtControlBar::SetAutoHideMode(bool, bool, bool, bool) { return false; }
bool CExtControlBar::FrameInjectAutoHideAreas(CFrameWnd*) { return false; }
