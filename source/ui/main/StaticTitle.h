// A title label with a background brush, a font and a text colour of its
// own (white on dark blue once CreateFontAndBrush ran).
#pragma once
#include <afxwin.h>

class CStaticTitle : public CStatic {
public:
    CStaticTitle() = default;
    ~CStaticTitle() override;

    // Gives the label its dark-blue look ("Segoe UI" bold 16, white text)
    // when it has no font yet.
    void CreateFontAndBrush();

    HBRUSH m_hBackgroundBrush = nullptr;
    CFont m_font;
    COLORREF m_clrText = RGB(255, 255, 255);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
