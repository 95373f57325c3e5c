// Measuring rules every ribbon button measure shares, the core's and the
// skins' alike, and the node icons made at an icon box.
#pragma once
#include <afxwin.h>

class CExtPaintManager;
class CExtBarButton;
class CExtCmdIcon;

// Sizes a button that has nothing to measure: none without a button or a
// ribbon node, 2 x 2 for a separator. False for every other button.
bool ExtRibbonFixedButtonSize(SIZE* pSize, CExtBarButton* pButton);
// The width of a button in a row (size levels 0 and 1) without its margins:
// icon, text and arrow side by side, or the icon with the room a tool-group
// member or a menu button keeps beside it, and the drop-down part of a
// button that tracks a menu. sizeText includes the text's room (0 without text).
int ExtRibbonRowButtonWidth(CExtPaintManager& pm, CExtBarButton* pButton, SIZE sizeIcon, bool bHasIcon, SIZE sizeText,
                            SIZE sizeArrow, int nGap, LPARAM lParam);
// The button's ribbon node's large icon (at the manager's large icon box)
// or small icon (at the level-0 box), made once from the node's other icon
// scaled to that box and kept in the node; null without a node or icons.
CExtCmdIcon* ExtRibbonNodeIcon(CExtPaintManager& pm, CExtBarButton* pButton, bool bLarge, LPARAM lParam);
