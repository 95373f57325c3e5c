// Captions, item texts and item headers of the toolkit's lists, tool boxes
// and property panes.
#include "ExtPaintManager.h"
#include "ExtPaintGlyph.h"

namespace {

// The text colour of bold captions.
const int kColorCaptionText = 1031;

// The icon-title font, with another face, weight and height where given.
HFONT CreateIconTitleFont(LPCWSTR lpszFace, LONG nWeight, LONG nHeight)
{
    // Zeroed first, so the structure holds defined values even where neither query below fills it.
    LOGFONTW lf = {};
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // lstrcpynW cuts an overlong name to LF_FACESIZE - 1 characters and still ends it with a null,
    // so lfFaceName cannot overflow.
    if (lpszFace != NULL)
        ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    // Only a negative weight means "keep"; 0 would be stored as a weight. Height differs: there 0
    // means "keep", because negative heights are valid in a LOGFONT.
    if (nWeight >= 0)
        lf.lfWeight = nWeight;
    if (nHeight != 0)
        lf.lfHeight = nHeight;
    // The caller owns the returned font. The painters here hand it to a TextState with bOwnsFont
    // set, which deletes it.
    return ::CreateFontIndirectW(&lf);
}

// Needs a non-null text, so callers test for null before they build the format flags.
UINT TabFlag(LPCTSTR lpszText) { return ::wcschr(lpszText, L'\t') != NULL ? DT_EXPANDTABS : 0; }

// Selects a font, text colour and transparent mode, and puts back what was
// there before; deletes the font when it made one.
class TextState {
public:
    // A colour of -1 leaves the text colour of the DC alone. The background mode is not touched
    // here; DrawMeasuredText switches and restores it.
    TextState(CDC& dc, HFONT hFont, bool bOwnsFont, COLORREF clrText)
        : m_dc(dc), m_hFont(hFont), m_bOwnsFont(bOwnsFont)
    {
        m_hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
        m_bColor = clrText != COLORREF(-1);
        if (m_bColor)
            m_clrOld = dc.SetTextColor(clrText);
    }
    ~TextState()
    {
        if (m_bColor)
            m_dc.SetTextColor(m_clrOld);
        // The old font must go back before the delete below, since a font should not be deleted
        // while it is selected into a DC.
        if (m_hOldFont != NULL)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont);
        if (m_bOwnsFont && m_hFont != NULL)
            ::DeleteObject(m_hFont);
    }
    // A copy would restore the DC and delete the font a second time.
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    // Held by reference, so the DC must outlive this object.
    CDC& m_dc;
    HFONT m_hFont;
    bool m_bOwnsFont;
    HGDIOBJ m_hOldFont;
    bool m_bColor = false;
    COLORREF m_clrOld = 0;
};

// Measures the text in the rectangle, then draws it in a box of the
// measured size at (left + nIndent), centred vertically, cut to the
// rectangle. The background mode is transparent while it draws.
void DrawMeasuredText(CDC& dc, const RECT& rc, LPCTSTR lpszText, UINT nFormat, UINT nDrawExtra, int nIndent)
{
    // A copy, because DT_CALCRECT overwrites the rectangle. Its width on entry is the wrapping
    // width when nFormat has DT_WORDBREAK.
    CRect rcMeasure(rc);
    dc.DrawText(lpszText, -1, &rcMeasure, nFormat | DT_CALCRECT);
    // For a rectangle from 10 to 40 and a text 16 high, the top is 10 + (30 - 16) / 2 = 17. A text
    // 40 high gives 5, above the rectangle, and the intersection below cuts it back to 10.
    int nTop = rc.top + (rc.bottom - rc.top - rcMeasure.Height()) / 2;
    CRect rcText(rc.left + nIndent, nTop, rc.left + nIndent + rcMeasure.Width(), nTop + rcMeasure.Height());
    // Cutting the box makes it narrower than a long text, which is what lets DT_END_ELLIPSIS take
    // effect. With left 0, right 100, indent 4 and a measured width of 120, the box 4..124 becomes
    // 4..100.
    rcText.IntersectRect(&rcText, &rc);
    if (rcText.IsRectEmpty())
        return;
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    // nDrawExtra is added only here, so those flags do not influence the measured size.
    dc.DrawText(lpszText, -1, &rcText, nFormat | nDrawExtra);
    dc.SetBkMode(nOldMode);
}

}  // namespace

void CExtPaintManager::PaintBoldCaptionText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // The state must stay alive until the text is drawn; its destructor then restores the DC and
    // deletes the font.
    TextState state(dc, CreateIconTitleFont(L"Arial", 700, 20), true, GetColor(kColorCaptionText, this));
    DrawMeasuredText(dc, rcItem, lpszText, DT_END_ELLIPSIS | TabFlag(lpszText), 0, 4);
}

void CExtPaintManager::PaintBoldCaption(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (!dc.RectVisible(&rcItem))
        return;
    dc.FillSolidRect(&rcItem, GetColor(COLOR_3DSHADOW, this));
    // A null text returns at once there, which leaves just the filled bar.
    PaintBoldCaptionText(dc, rcItem, lpszText);
}

void CExtPaintManager::DrawBoldItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // Uses the font and text colour already selected in the DC; PaintBoldItemText sets them up
    // before it calls this.
    DrawMeasuredText(dc, rcItem, lpszText, DT_WORDBREAK | TabFlag(lpszText), DT_END_ELLIPSIS, 0);
}

void CExtPaintManager::PaintBoldItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, bool bFlag1, bool bFlag2,
                                         bool bFlag3, bool bFlag4, COLORREF clrText)
{
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // A colour given by the caller wins over the flags. Otherwise bFlag2, bFlag3 and bFlag4 set
    // give COLOR_WINDOW, while the same set without bFlag4 gives COLOR_BTNTEXT.
    if (clrText == COLORREF(-1))
        clrText = ((bFlag1 || bFlag2) && bFlag3 && bFlag4) ? GetColor(COLOR_WINDOW, this)
                                                          : GetColor(COLOR_BTNTEXT, this);
    TextState state(dc, CreateIconTitleFont(L"Arial", 700, 0), true, clrText);
    DrawBoldItemText(dc, rcItem, lpszText);
}

void CExtPaintManager::DrawItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // The indent of 7 is taken from the room for the text: in a rectangle 50 wide, a text of 60
    // gets the box 7..50.
    DrawMeasuredText(dc, rcItem, lpszText, TabFlag(lpszText), DT_END_ELLIPSIS, 7);
}

void CExtPaintManager::PaintItemText(CDC& dc, const RECT& rcItem, LPCTSTR lpszText)
{
    if (lpszText == NULL || !dc.RectVisible(&rcItem))
        return;
    // NULL, -1 and 0 keep the face, weight and height of the icon-title font.
    TextState state(dc, CreateIconTitleFont(NULL, -1, 0), true, GetColor(COLOR_WINDOWTEXT, this));
    DrawItemText(dc, rcItem, lpszText);
}

void CExtPaintManager::PaintItemHeader(CDC& dc, const RECT& rcItem, LPCTSTR lpszText, int, int, bool bArrow,
                                       bool bArrowDown)
{
    if (!dc.RectVisible(&rcItem))
        return;
    dc.FillSolidRect(&rcItem, GetColor(COLOR_3DFACE, this));
    // The bottom edge of a RECT is exclusive, so bottom - 1 is the last row inside the item.
    dc.FillSolidRect(rcItem.left, rcItem.bottom - 1, rcItem.right - rcItem.left, 1, GetColor(COLOR_3DSHADOW, this));
    CRect rcText(rcItem);
    if (bArrow) {
        const PaintGlyph& glyph = ExtItemGlyph(bArrowDown ? EXT_ITEM_GLYPH_ARROW_DOWN : EXT_ITEM_GLYPH_ARROW_UP);
        CRect rcGlyph(rcItem);
        rcGlyph.right -= 6;
        // With a right edge of 200 and a glyph 8 wide, the arrow's box is 184..194. The text then
        // ends at 184, so it cannot run under the arrow.
        rcGlyph.left = rcGlyph.right - (int)glyph.GetWidth() - 2;
        COLORREF colors[2] = {0, GetColor(COLOR_3DDKSHADOW, this)};
        PaintGlyphCentered(dc, rcGlyph, glyph, colors);
        rcText.right = rcGlyph.left;
    }
    PaintItemText(dc, rcText, lpszText);
}

void CExtPaintManager::PaintItemGlyph(CDC& dc, const RECT& rcItem, LPARAM)
{
    if (!dc.RectVisible(&rcItem))
        return;
    COLORREF colors[2] = {0, GetColor(COLOR_BTNTEXT, this)};
    PaintGlyphCentered(dc, rcItem, ExtItemGlyph(EXT_ITEM_GLYPH_ITEM), colors);
}
