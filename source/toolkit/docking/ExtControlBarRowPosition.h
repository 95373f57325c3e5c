// A toolbar's remembered place in its row: the order in which the bars of a
// row keep their lengths, the rectangle the user gave the bar and its
// remembered lengths for horizontal and vertical docking.
#pragma once
#include "ExtControlBar.h"

struct CExtControlBar::ROW_POSITION_DATA {
    // Place among the bars of the row (1 keeps its length longest); 0 unset.
    int m_nOrder = 0;
    RECT m_rcRow = {0, 0, 0, 0};
    // Remembered length for horizontal docking, then for vertical docking.
    int m_nExtra[2] = {0, 0};
    // Bit 0 set until the first docking of the bar reset the record.
    int m_nFreshFlags = 1;

    void Reset()
    {
        m_nOrder = 0;
        m_rcRow = RECT{0, 0, 0, 0};
        m_nExtra[0] = m_nExtra[1] = 0;
        m_nFreshFlags = 1;
    }
    bool IsRectEmpty() const { return m_rcRow.right <= m_rcRow.left || m_rcRow.bottom <= m_rcRow.top; }
    int& RememberedLength(bool bHorz) { return m_nExtra[bHorz ? 0 : 1]; }
};
static_assert(sizeof(CExtControlBar::ROW_POSITION_DATA) == 32, "the record keeps its 32 bytes");
