// What a scroll bar asks of its parent window: a scroll window's line and
// page steps, a scroll item window's virtual axis, a non-client container's
// host. The parents that answer are not linked into the toolkit yet: every
// parent counts as a plain window.
#include "ExtScrollBar.h"

bool CExtScrollBar::GetParentStep(bool, int, int&) const { return false; }

bool CExtScrollBar::IsVirtualItemParent() const { return false; }

HWND CExtScrollBar::GetNcContainerHost() const { return NULL; }
