// The toolkit's scroll-bar control and its zoom variant: what painting reads
// of them so far. The bars keep their scroll information in the system
// control; the paint manager lays them out and paints them from a record.
#pragma once
#include <afxwin.h>

class CExtScrollBar : public CScrollBar {
    DECLARE_DYNCREATE(CExtScrollBar)
public:
    CExtScrollBar() {}

    // 0 bar at the top, 1 at the bottom, 2 at the left, 3 at the right; 4
    // derives it from the window style.
    int m_nOrientationCode = 4;
    // Selects the second image set of a skin.
    bool m_bUseAlternateSkin = true;
    // Metrics in pixels, read by the paint record and the layout.
    int m_nHorzBarHeight = 0;
    int m_nVertBarWidth = 0;
    int m_nHorzArrowWidth = 0;
    int m_nVertArrowHeight = 0;
    int m_nHorzThumbMin = 0;
    int m_nVertThumbMin = 0;

    // m_nOrientationCode, or the code the style gives when that is 4.
    virtual int GetOrientationCode() const;
    // The code the style bits give: top or bottom alignment of horizontal
    // bars, left or right of vertical ones; unaligned bars count as bottom
    // or right.
    static int OrientationCodeFromStyle(DWORD dwStyle);
};

// A scroll bar with a slider look: its thumb has a fixed length.
class CExtZoomScrollBar : public CExtScrollBar {
    DECLARE_DYNCREATE(CExtZoomScrollBar)
public:
    CExtZoomScrollBar() {}
};
