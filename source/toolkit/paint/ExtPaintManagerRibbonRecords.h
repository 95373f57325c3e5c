// The record of a button in a ribbon frame's caption area, which the ribbon
// hands to the paint manager to measure the button or, with a DC, paint it.
//
// Included by ExtPaintManager.h after the CExtPaintManager class body,
// which forward-declares this nested type.
#pragma once

struct CExtPaintManager::RibbonCaptionButtonData {
    // Bits of m_nFlags.
    enum : BYTE {
        flagHover = 0x01,
        flagPressed = 0x02,
        // Set by the paint manager once it has measured or painted the button.
        flagLaidOut = 0x04,
    };

    CObject* m_pHelper = NULL;
    // Null: measure only and store the width.
    CDC* m_pDC = NULL;
    CRect m_rcButton;
    BYTE m_nFlags = 0;
    // The measured width.
    int m_nWidth = 0;
};
