// The small scroll bar at the right edge of a gallery that sits in a ribbon
// row: three stacked buttons (up, down, open the whole gallery in a popup),
// each with its own state. The ribbon gives it its mouse handling and
// scrolling; painting reads the rectangles and states.
#pragma once
#include "ExtScrollBar.h"

class CExtRibbonGalleryInplaceScrollBar : public CExtScrollBar {
    DECLARE_DYNCREATE(CExtRibbonGalleryInplaceScrollBar)
public:
    // Button indexes.
    enum : int { buttonUp = 0, buttonDown = 1, buttonPopup = 2, buttonCount = 3, buttonNone = 3 };
    // Button states.
    enum : int { stateDisabled = 0, stateNormal = 1, stateHover = 2, statePressed = 3 };

    CExtRibbonGalleryInplaceScrollBar() {}

    int m_arrButtonStates[buttonCount] = {stateDisabled, stateDisabled, stateDisabled};

    // The client area cut into three bands of a third of its height each
    // (the last one reaching the bottom), top to bottom; empty for an index
    // outside 0-2 or without a window.
    virtual CRect GetButtonRect(int nButton) const;
};
