// The pointer over a menu item with a text field: an I-beam over the field.
#pragma once
#include "ExtPopupMenuWnd.h"

// Outside help and customize mode, over an in-place edit item that shows its
// edit on activation and is no check-box item: sets the I-beam inside the
// item's edit rectangle and answers true; elsewhere on such an item sets the
// arrow and answers false, as it does for every other place, so the menu's
// own cursor handling follows.
bool SetInplaceEditItemCursor(CExtPopupMenuWnd* pMenu);
