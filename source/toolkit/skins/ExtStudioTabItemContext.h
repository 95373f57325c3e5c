// What the Studio skins' tab-item painters learn about an item from its
// source object: a tab strip (index, selection, close button, group, pane
// colours), a toolbar button (enabled) or nothing.
#pragma once
#include "ExtCmdIcon.h"
#include "ExtPaintManager.h"

namespace studiotabs {

// What the item's source object tells about it.
struct ItemContext {
    int nIndex = 1, nSelection = -1, nCount = 0;
    bool bStrip = false, bEnabled = true, bFirstInGroup = false, bLastInGroup = false, bNoPrefix = false,
         bNoIcons = false, bPaneColors = false, bOverrideSource = false, bHover = false, bPressed = false;
    CExtCmdIcon* pIconClose = NULL;
    int nCloseState = CExtCmdIcon::stateNormal;
    CRect rcClose = CRect(0, 0, 0, 0);
    COLORREF clrPaneText = COLORREF(-1), clrPaneBk = COLORREF(-1);
};

ItemContext ReadItemContext(CObject* pHelperSrc, LPARAM lParam);

}  // namespace studiotabs
