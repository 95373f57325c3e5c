// The toolkit's progress bar: a standard progress control that paints itself
// (horizontal or vertical, continuous or in blocks, framed, with a gradient,
// or as an endless bar whose block of fixed length moves with the position).
// The paint manager is offered the painting first; the default skin leaves
// it to the bar's own drawing.
#pragma once
#include <afxwin.h>
#include "AfxCtrlCommon.h"

#include "ExtPmBridge.h"

class CExtProgressWnd : public CProgressCtrl, public CExtPmBridge {
    DECLARE_SERIAL(CExtProgressWnd)
public:
    CExtProgressWnd();
    ~CExtProgressWnd() override;

    // Bits of m_nProgressOptions.
    enum : BYTE {
        // A frame of the two border colours.
        progressFramed = 0x01,
        // The gradient runs from the bottom to the top.
        progressVerticalGradient = 0x02,
        // Range and position changes repaint at once.
        progressRepaintAtOnce = 0x04,
        // The paint manager may paint the bar.
        progressPaintManagerFirst = 0x08,
        // A block of fixed length moves along the bar.
        progressEndless = 0x10,
    };

    // What the paint manager receives when it is offered the painting (its
    // address as the LPARAM of PaintProgressBar).
    struct PROGRESS_PAINT_DATA {
        enum : DWORD { flagHorizontal = 0x1, flagSmooth = 0x2, flagFramed = 0x4 };
        int m_nPos = 0; // position above the lower bound
        int m_nRange = 0; // upper bound less lower bound
        CRect m_rcClient;
        DWORD m_dwFlags = 0;
        CObject* m_pHelperSrc = NULL;
        LPARAM m_lParam = 0;
        bool m_bEndless = false;
        int m_nEndlessNominator = 1;
        int m_nEndlessDenominator = 3;
    };

    // -1 colours: the paint manager's (bar 13, background 15, border 21);
    // the second bar and border colours default to the first.
    COLORREF m_clrProgressBarFrom = COLORREF(-1);
    COLORREF m_clrProgressBarTo = COLORREF(-1);
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBorderLT = COLORREF(-1);
    COLORREF m_clrBorderRB = COLORREF(-1);
    // Lightness changes: the first makes the bar's first colour, the second
    // the second colour from the changed first one; 0 changes nothing.
    double m_lfLuminanceFrom = -0.25;
    double m_lfLuminanceTo = 0.25;
    // Insets inside the frame, before DPI scaling.
    int m_nBorderWidth = 2;
    int m_nBorderHeight = 2;
    // Gaps between blocks.
    int m_nBlockGapHorz = 2;
    int m_nBlockGapVert = 2;
    // Block length as a fraction of the bar's thickness.
    int m_nBlockWidthNominator = 7;
    int m_nBlockWidthDenominator = 10;
    int m_nBlockHeightNominator = 7;
    int m_nBlockHeightDenominator = 10;
    BYTE m_nProgressOptions = progressFramed | progressVerticalGradient | progressRepaintAtOnce |
                              progressPaintManagerFirst;
    // Length of the endless block as a fraction of the bar.
    int m_nEndlessNominator = 1;
    int m_nEndlessDenominator = 3;

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // Paints the bar into the rectangle of the DC.
    virtual void OnPaintProgress(CDC& dc, const RECT& rect);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);

    DECLARE_MESSAGE_MAP()
};
