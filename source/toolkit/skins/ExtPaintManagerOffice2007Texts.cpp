// The Office 2007 skins' framed state boxes, bold captions, item headers,
// panels, grips, glyphs and item texts of the toolkit's list-like windows
// (tool boxes, page containers).
#include "ExtPaintManagerOffice2007.h"

#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"

namespace {

// A vertical gradient from the top colour to the bottom one.
void FillTopToBottom(CDC& dc, const RECT& rc, COLORREF clrTop, COLORREF clrBottom)
{
    // The gradient helper takes the bottom colour before the top one, so the arguments are swapped
    // here and callers can name their colours from top to bottom.
    FillGradientRect(dc.GetSafeHdc(), rc, clrBottom, clrTop, true, 256);
}

// The system's icon-title font in another face (when given) and weight;
// the caller deletes it.
HFONT CreateItemFont(LPCTSTR lpszFace, LONG nWeight)
{
    // Size, character set and the other attributes come from the system font; only face and weight
    // are replaced below, so item texts follow the user's icon-title size. If the system query
    // fails, the stock GUI font supplies them instead.
    LOGFONTW lf = {};
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // The copy is cut to LF_FACESIZE characters including the terminator, so a longer face name is
    // truncated and cannot overrun lfFaceName.
    if (lpszFace != NULL && lpszFace[0] != _T('\0'))
        ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    lf.lfWeight = nWeight;
    // This can return NULL; ItemTextScope accepts that and leaves the DC's current font selected.
    return ::CreateFontIndirectW(&lf);
}

// Selects a font it owns and a text colour while it lives.
class ItemTextScope {
public:
    // Takes ownership of hFont, so the caller must not delete it. The DC has to outlive this
    // object, because the destructor restores the colour and font through the saved handle.
    ItemTextScope(CDC& dc, HFONT hFont, COLORREF clrText) : m_hDC(dc.GetSafeHdc()), m_hFont(hFont)
    {
        m_hOldFont = m_hFont != NULL ? ::SelectObject(m_hDC, m_hFont) : NULL;
        m_clrOld = ::SetTextColor(m_hDC, clrText);
    }
    ~ItemTextScope()
    {
        ::SetTextColor(m_hDC, m_clrOld);
        // The old font goes back before the delete: GDI does not properly free a font that is
        // still selected into a DC.
        if (m_hOldFont != NULL)
            ::SelectObject(m_hDC, m_hOldFont);
        if (m_hFont != NULL)
            ::DeleteObject(m_hFont);
    }
    // A copy would delete the same font a second time and restore the DC twice.
    ItemTextScope(const ItemTextScope&) = delete;
    ItemTextScope& operator=(const ItemTextScope&) = delete;

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOldFont;
    COLORREF m_clrOld;
};

// State-box states: normal, checked, hovered, pressed, pressed and checked.
int StateBoxState(bool bHover, bool bPressed, bool bChecked)
{
    // The result indexes the five-entry image, padding and text colour arrays. Pressed wins over
    // hovered, and hovered wins over checked: a checked box under the mouse gives 2, the same as
    // an unchecked one, while a pressed and checked box gives 4.
    if (bPressed)
        return bChecked ? 4 : 3;
    if (bHover)
        return 2;
    return bChecked ? 1 : 0;
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintFramedStateBox(CDC& dc, const RECT& rcItem, LPCTSTR lpszText,
                                                          CExtCmdIcon* pIcon, bool bFramed, bool bHover,
                                                          bool bPressed, bool bSelected)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8) {
        CExtPaintManagerOffice2003::PaintFramedStateBox(dc, rcItem, lpszText, pIcon, bFramed, bHover, bPressed,
                                                        bSelected);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    const int nState = StateBoxState(bHover, bPressed, bSelected);
    CExtBitmap& bmp = bFramed ? m_bmpStateBoxFramed[nState] : m_bmpStateBox[nState];
    const RECT& rcPadding = bFramed ? m_rcStateBoxFramedPadding[nState] : m_rcStateBoxPadding[nState];
    CRect rc(rcItem);
    COLORREF clrText = COLORREF(-1);
    // Without an image for this state the box is built from plain gradients, and a framed box then
    // gets its one-pixel frame first so that the gradients stay inside it.
    if (bmp.IsEmpty()) {
        if (bFramed) {
            const COLORREF clrFrame = GetColor(3027, this);
            ExtFrame3d(dc, rc, clrFrame, clrFrame);
            rc.DeflateRect(1, 1);
        }
        const bool bHot = bHover || bPressed;
        // The colours lie in sets of four: normal, hot, selected, selected and hot. A selected,
        // hovered box takes set 2 + 1 = 3, that is entries 12 to 15. Unlike the image index, this
        // keeps selected and hot apart from merely hot.
        const COLORREF* pSet = m_clrStateBoxGradient + 4 * ((bSelected ? 2 : 0) + (bHot ? 1 : 0));
        CRect rcTop(rc), rcBottom(rc);
        // The upper band takes two fifths of the height, rounded: 20 pixels split into 8 and 12.
        // Both bands share this edge, so no row is left unpainted between them.
        rcTop.bottom = rcBottom.top = rc.top + ::MulDiv(rc.Height(), 2, 5);
        FillTopToBottom(dc, rcTop, pSet[0], pSet[1]);
        FillTopToBottom(dc, rcBottom, pSet[2], pSet[3]);
    } else {
        CRect rcImage(rc);
        // A framed image stops one pixel above the item's bottom; an unframed one keeps its full
        // height but is shifted up, so its first row lies above rcItem.
        if (bFramed)
            rcImage.bottom -= 1;
        else
            rcImage.OffsetRect(0, -1);
        bmp.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcImage, rcPadding, 2, true, true, 255);
        // The side lines go over the image, so they must be drawn after it. Only this path picks a
        // text colour by state; the others pass COLORREF(-1) on.
        if (bFramed) {
            const COLORREF clrLine = GetColor(3027, this);
            ExtFillSolid(dc, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), clrLine);
            ExtFillSolid(dc, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), clrLine);
            clrText = m_clrStateBoxText[nState];
        }
    }
    // For a framed box drawn without an image, rc has already been shrunk by the frame, so icon
    // and text are laid out inside it.
    PaintItemIconAndText(dc, rc, lpszText, pIcon, true, bHover, bPressed, true, bSelected, clrText);
}

void CExtPaintManagerOffice2007_Impl::PaintBoldCaption(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintBoldCaption(dc, rcItem, lpszText);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    const CRect rc(rcItem);
    // The white stays visible only as the top row and left column, since the inner rectangle
    // starts one pixel in from both and the bottom row is overdrawn by the line.
    ExtFillSolid(dc, rc, RGB(255, 255, 255));
    ExtFillSolid(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), GetColor(3027, this));
    const CRect rcInner(rc.left + 1, rc.top + 1, rc.right, rc.bottom - 1);
    if (GetScreenColorDepth() <= 8)
        ExtFillSolid(dc, rcInner, GetColor(COLOR_3DSHADOW, this));
    else
        FillTopToBottom(dc, rcInner, GetColor(3028, this), GetColor(3029, this));
    PaintBoldCaptionText(dc, rcInner, lpszText);
}

void CExtPaintManagerOffice2007_Impl::PaintItemHeader(CDC& dc, const RECT& rcItem, LPCTSTR lpszText,
                                                      int nIgnored1, int nIgnored2, bool bArrow, bool bArrowDown)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintItemHeader(dc, rcItem, lpszText, nIgnored1, nIgnored2, bArrow, bArrowDown);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    // The callers pass neither a hot state nor a top line: a header is
    // drawn cold and without one.
    const CRect rc(rcItem);
    ExtFillSolid(dc, rc, RGB(255, 255, 255));
    ExtFillSolid(dc, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), GetColor(3034, this));
    // Unlike in the bold caption, the fill starts at the left and top edges and covers everything
    // except the bottom line.
    const CRect rcInner(rc.left, rc.top, rc.right, rc.bottom - 1);
    if (GetScreenColorDepth() <= 8)
        ExtFillSolid(dc, rcInner, GetColor(COLOR_3DSHADOW, this));
    else
        FillTwoPartGradientRect(dc.GetSafeHdc(), rcInner, GetColor(3031, this), GetColor(3030, this),
                                GetColor(3031, this), false, 1, 2, 256);
    CRect rcText(rc);
    if (bArrow) {
        const PaintGlyph& glyph = ExtItemGlyph(bArrowDown ? EXT_ITEM_GLYPH_ARROW_DOWN : EXT_ITEM_GLYPH_ARROW_UP);
        // The glyph's box ends 6 pixels from the right edge and is 2 pixels wider than the glyph.
        // With a right edge of 200 and a glyph 9 wide it spans 183 to 194, and the text then has
        // to end at 183.
        CRect rcGlyph(rc);
        rcGlyph.right -= 6;
        rcGlyph.left = rcGlyph.right - (int)glyph.GetWidth() - 2;
        const COLORREF colors[2] = {0, GetColor(COLOR_3DDKSHADOW, this)};
        PaintGlyphCentered(dc, rcGlyph, glyph, colors);
        rcText.right = rcGlyph.left;
    }
    PaintItemText(dc, rcText, lpszText);
}

void CExtPaintManagerOffice2007_Impl::PaintItemGlyph(CDC& dc, const RECT& rcItem, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintItemGlyph(dc, rcItem, lParam);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    // A light copy, and the glyph one pixel above it.
    const PaintGlyph& glyph = ExtItemGlyph(EXT_ITEM_GLYPH_ITEM);
    const COLORREF colorsLight[2] = {0, GetColor(COLOR_WINDOW, this)};
    // The light copy must come first: the coloured glyph then covers most of it, and what still
    // shows below reads as a highlight.
    PaintGlyphCentered(dc, rcItem, glyph, colorsLight);
    CRect rcAbove(rcItem);
    rcAbove.OffsetRect(0, -1);
    const COLORREF colors[2] = {0, m_clrItemGlyph};
    PaintGlyphCentered(dc, rcAbove, glyph, colors);
}

void CExtPaintManagerOffice2007_Impl::PaintItemPanel(CDC& dc, const RECT& rcItem, bool bGrip)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8) {
        CExtPaintManagerOffice2003::PaintItemPanel(dc, rcItem, bGrip);
        return;
    }
    if (!dc.RectVisible(&rcItem))
        return;
    const CRect rc(rcItem);
    FillTopToBottom(dc, rc, m_clrItemPanel[0], m_clrItemPanel[1]);
    ExtFillSolid(dc, CRect(rc.left, rc.top, rc.right, rc.top + 1), GetColor(3027, this));
    // The grip is painted last, over the gradient, and through a virtual call, so a skin that
    // overrides PaintItemGrip changes its panels as well.
    if (bGrip)
        PaintItemGrip(dc, rc, 0);
}

void CExtPaintManagerOffice2007_Impl::PaintItemGrip(CDC& dc, const RECT& rcItem, int nOffsetY)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintItemGrip(dc, rcItem, nOffsetY);
        return;
    }
    PaintDotGrip(dc, rcItem, m_clrItemGrip, GetColor(COLOR_WINDOW, this), nOffsetY, 5);
}

void CExtPaintManagerOffice2007_Impl::PaintBoldItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, bool bFlag1,
                                                        bool bFlag2, bool bFlag3, bool bFlag4, COLORREF clrText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintBoldItemText(dc, rcItem, lpszText, bFlag1, bFlag2, bFlag3, bFlag4, clrText);
        return;
    }
    // A null text draws nothing, and no font is created for it.
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // The first two flags: the item is selected, or focused.
    if (!IsColorSet(clrText))
        clrText = bFlag1 || bFlag2 ? m_clrBoldItemTextSelected : m_clrBoldItemText;
    // The scope must stay a named local: it keeps the font selected until the text is drawn, then
    // restores the DC and deletes the font on return.
    ItemTextScope scope(dc, CreateItemFont(_T("Arial"), FW_BOLD), clrText);
    DrawBoldItemText(dc, rcItem, lpszText);
}

void CExtPaintManagerOffice2007_Impl::PaintItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintItemText(dc, rcItem, lpszText);
        return;
    }
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // An empty face name keeps the system's icon-title face. Face and weight are members, so a
    // derived skin changes item texts by setting them in its constructor, as the Office 2010 base
    // does.
    ItemTextScope scope(dc, CreateItemFont(m_strItemFontFace, m_bItemTextBold ? FW_BOLD : FW_NORMAL),
                        m_clrItemText);
    DrawItemText(dc, rcItem, lpszText);
}
