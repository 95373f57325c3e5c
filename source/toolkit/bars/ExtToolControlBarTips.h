// The toolbar's own tips: shown in the toolkit's tip window beside the
// hovered button while the mouse moves over it.
#pragma once
#include <afxwin.h>

class CExtToolControlBar;
class CExtBarButton;

// Shows the button's tip (when it has one) through the bar's tip window;
// true when the tip moved to another rectangle, which counts as a change
// of the hover state.
bool ShowToolbarButtonTip(CExtToolControlBar* pBar, CExtBarButton* pButton, CPoint point);
