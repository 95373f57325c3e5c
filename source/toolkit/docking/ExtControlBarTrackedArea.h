// The record of one outline drawing pass (splitter or drag outline): the
// frame may draw the area itself when told; otherwise the area is inverted
// with the halftone brush, so a second pass with the same record removes it.
#pragma once
#include "ExtControlBar.h"

struct CExtControlBar::DRAW_TRACKED_AREA_DATA {
    enum : BYTE { flagErasing = 0x01, flagDrawnByReceiver = 0x02 };
    // Kinds: 0 and 1 a splitter band, 2 a floating-frame outline, 3 a
    // tabbed-container outline.
    DRAW_TRACKED_AREA_DATA(CExtControlBar* pBar, HDC hDC, int nKind, const RECT& rcDraw, bool bErasing)
        : m_pBar(pBar), m_hDC(hDC), m_nKind(nKind), m_rcDraw(rcDraw), m_nFlags(bErasing ? flagErasing : 0)
    {
    }
    CExtControlBar* m_pBar;
    HDC m_hDC;
    int m_nKind;
    RECT m_rcDraw;
    BYTE m_nFlags;

    bool IsErasing() const { return (m_nFlags & flagErasing) != 0; }
    // The frame first, then the default drawing.
    void Draw();
    // Sends the record to the bar's frame; true when the frame drew it.
    bool NotifyFrame();
    void DrawDefault();
    void DrawWithBrush(HBRUSH hBrush, DWORD dwRop);
};
