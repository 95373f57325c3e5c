// The toolkit's static text control: a subclassed "Static" window that the
// label paints itself through the paint manager (background, then an image,
// the static icon or the text) with its own colours, font variations, text
// margins and a tip in the toolkit's shared tip window. It keeps its own copy
// of the window text.
#pragma once
#include <afxwin.h>

#include "ExtBitmap.h"
#include "ExtPmBridge.h"

class CExtPopupMenuTipWnd;

class CExtLabel : public CStatic, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtLabel)
public:
    // Image placement modes.
    enum : int { imageNaturalSize = 0, imageTile = 1, imageStretch = 2, imageFit = 3, imageFill = 4 };
    // Font variation bits.
    enum : BYTE { fontBold = 1, fontItalic = 2, fontUnderline = 4, fontStrikeOut = 8 };

    CExtLabel();
    ~CExtLabel() override;

    // Insets of the text rectangle.
    CRect m_rcTextMargins{0, 0, 0, 0};
    // Kind of tip window; 0: the label shows no tip.
    int m_nTipStyle = 4;
    // Keeps SS_NOTIFY in step with the tip text.
    bool m_bTipNotifyStyle : 1;
    CString m_strTipText;
    // fontBold, fontItalic, fontUnderline, fontStrikeOut.
    BYTE m_nFontFlags : 4;
    // -1: the paint manager chooses.
    COLORREF m_clrTextNormal = COLORREF(-1);
    COLORREF m_clrTextDisabled = COLORREF(-1);
    COLORREF m_clrBackground = COLORREF(-1);
    // The label's own copy of the window text, valid when m_bTextCached.
    CString m_strCachedText;
    bool m_bTextCached : 1;
    // Shown instead of text and icon when not empty.
    CExtBitmap m_bitmap;
    int m_nImageMode = imageNaturalSize;

    void SetTextColor(bool bEnabled, COLORREF clr);
    COLORREF GetTextColor(bool bEnabled) const { return bEnabled ? m_clrTextNormal : m_clrTextDisabled; }
    void SetBkColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_clrBackground; }
    // Null empties the tip text; with m_bTipNotifyStyle, SS_NOTIFY follows.
    void SetTipText(LPCTSTR lpszText);
    CString GetTipText() const { return m_strTipText; }
    // A null or empty image removes the image (true); otherwise the image is
    // copied and the copy's result answered.
    bool SetBitmap(const CExtBitmap* pBitmap);
    int GetImageMode() const { return m_nImageMode; }
    // Answers the previous mode.
    int SetImageMode(int nMode);
    void SetTextMargins(const RECT& rcMargins);
    const CRect& GetTextMargins() const { return m_rcTextMargins; }
    void SetTipStyle(int nTipStyle) { m_nTipStyle = nTipStyle; }
    int GetTipStyle() const { return m_nTipStyle; }
    void SetFontFlags(BYTE nFlags);
    BYTE GetFontFlags() const { return m_nFontFlags; }

    // The popup-menu site's shared tip window, null with tip style 0.
    virtual CExtPopupMenuTipWnd* GetTipWnd();
    // Hands the tip window the tip text and style and shows it for this
    // label beside the rectangle (screen coordinates); nothing without text.
    virtual void ShowTip(CExtPopupMenuTipWnd* pTipWnd, const CRect& rcExclude);
    virtual void PaintBackground(CDC& dc, const CRect& rc);
    virtual void PaintLabelText(CDC& dc, const CRect& rc, const CString& strText, UINT nDrawTextFlags,
                                bool bEnabled);
    virtual COLORREF GetEffectiveTextColor(bool bEnabled);
    virtual HFONT GetWindowFontOrDefault();
    virtual void DoPaint(CDC& dc, const CRect& rcClient);

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The DrawText flags the label draws a text of the given style with.
    static UINT DrawTextFlagsFromStyle(DWORD dwStyle, const CString& strText);
    // Static types that Windows paints (frames, rectangles, images, etched
    // lines, owner drawn) and whose text Windows keeps.
    static bool IsSystemPaintedType(DWORD dwStyle);
    static bool IsSystemTextType(DWORD dwStyle);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    void PaintImage(CDC& dc, const CRect& rcClient);
    void PaintIcon(CDC& dc, const CRect& rcClient);
    void SyncNotifyStyle();
    LRESULT OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam);
};
