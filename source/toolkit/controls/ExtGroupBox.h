// The toolkit's group box: a subclassed "Button" of the group-box type that
// paints itself through the paint manager (background, a frame in one of
// five styles and a caption that interrupts the frame's top edge), never over
// the sibling windows that lie above it in the Z order.
#pragma once
#include <afxwin.h>

#include "ExtPmBridge.h"

class CExtGroupBox : public CButton, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtGroupBox)
public:
    // Caption alignments.
    enum : int { alignByStyle = 0, alignLeft = 1, alignRight = 2, alignCenter = 3 };
    // Frame styles.
    enum : int {
        frameByPaintManager = 0,
        frameEtched = 1,
        frameRounded = 2,
        frameFlat = 3,
        frameHeaderBand = 4,
    };
    // The window class of the resizable dialog's size gripper, which the
    // group box paints over.
    static const wchar_t* const kSizeGripperClass;

    CExtGroupBox();
    ~CExtGroupBox() override;

    int m_nCaptionAlign = alignByStyle;
    int m_nFrameStyle = frameByPaintManager;
    // Height of the band of the header-band frame style.
    int m_nHeaderHeight = 18;
    // -1: the paint manager chooses.
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrTextNormal = COLORREF(-1);
    COLORREF m_clrTextDisabled = COLORREF(-1);
    COLORREF m_clrFrameNormal = COLORREF(-1);
    COLORREF m_clrFrameDisabled = COLORREF(-1);

    // Setters repaint a group box that has a window.
    void SetCaptionAlignment(int nAlign);
    int GetCaptionAlignment() const { return m_nCaptionAlign; }
    void SetFrameStyle(int nStyle);
    int GetFrameStyle() const { return m_nFrameStyle; }
    void SetHeaderHeight(int nHeight);
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    void SetBkColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_clrBackground; }
    void SetTextColor(bool bEnabled, COLORREF clr);
    void SetFrameColor(bool bEnabled, COLORREF clr);

    virtual void DoPaint(CDC& dc, const CRect& rcClient);
    virtual HFONT GetWindowFontOrDefault();
    virtual void PaintCaption(CDC& dc, const CRect& rcCaption, const CString& strText, UINT nDrawTextFlags,
                              bool bEnabled);
    virtual void PaintFrame(CDC& dc, const CRect& rcFrame, bool bEnabled);
    // The stored colours; -1 lets the paint manager choose.
    virtual COLORREF GetTextColor(bool bEnabled);
    virtual COLORREF GetFrameColor(bool bEnabled);

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The DrawText alignment flag of an alignment value (alignByStyle reads
    // BS_RIGHT and BS_CENTER from the style).
    static UINT AlignmentFlag(int nAlign, DWORD dwStyle);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    // Keeps the visible siblings above this window in the Z order (the size
    // gripper excepted) out of the DC's clip region.
    void ExcludeSiblingsAbove(CDC& dc, const CRect& rcPaint);
    void PaintBackground(CDC& dc, const CRect& rc);
    // The header-band style's band and bold caption.
    void PaintHeaderBand(CDC& dc, const CRect& rcClient, COLORREF clrFrame, bool bEnabled);
    void Repaint();
};
