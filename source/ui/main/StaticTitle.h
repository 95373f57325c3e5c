// A title label with a background brush, a font and a text colour of its
// own (white on dark blue once CreateFontAndBrush ran), or shown over a
// picture.
#pragma once
#include <afxwin.h>

class CStaticTitle : public CStatic {
public:
    CStaticTitle() = default;
    ~CStaticTitle() override;

    // Gives the label its dark-blue look ("Segoe UI" bold 16, white text)
    // when it has no font yet.
    void CreateFontAndBrush();

    // A picture (a bitmap static) the title lies over: the title draws the
    // part of it that it covers under its text, where the brush would cover
    // the picture with a box of one colour. The brush fills what lies
    // outside the picture.
    void ShowOver(HWND hWndPicture) { m_hWndPicture = hWndPicture; }

    HBRUSH m_hBackgroundBrush = nullptr;
    CFont m_font;
    COLORREF m_clrText = RGB(255, 255, 255);

protected:
    // Draws the part of the picture the title covers.
    void PaintPicture(CDC& dc, const CRect& rcClient);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HWND m_hWndPicture = NULL;
};
