// The Office 2003 skin's expand item at the end of a truncated popup menu:
// the item's background, a shaded orb and the double chevron over it.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintGlyph.h"
#include "ExtPopupMenuWnd.h"

namespace {

// Intensities of the 16 x 16 orb, row by row; 0xFF pixels stay untouched.
// 0 gives colour 3038, 0xFF would give 3037.
const BYTE kOrb[16][16] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEA, 0xEA, 0xC6, 0xC6, 0xC6, 0xC6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x90, 0xC6, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0xB4, 0xFF, 0xFF},
    {0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x6C, 0xC6, 0xFF},
    {0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0xFF},
    {0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x48, 0xB4},
    {0xC6, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x6C},
    {0xB4, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x48, 0x48},
    {0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x36, 0x36},
    {0xB4, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x6C, 0x5A, 0x48, 0x36, 0x24, 0x5A},
    {0xC6, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x36, 0x36, 0x24, 0x24, 0x7E},
    {0xFF, 0x7E, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0xFF},
    {0xFF, 0xC6, 0x5A, 0x5A, 0x5A, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x00, 0x6C, 0xFF},
    {0xFF, 0xFF, 0x90, 0x36, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x36, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0x7E, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x00, 0x48, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0x24, 0x12, 0x00, 0x00, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

// Gives NULL for a null helper or one that is not a popup menu, so callers test the result before
// using it.
CExtPopupMenuWnd* AsMenu(CObject* pHelper)
{
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) ? static_cast<CExtPopupMenuWnd*>(pHelper)
                                                                                : NULL;
}

// The icon column continues under the expand item: its width is the menu's
// last item's, unless that item has no icon column.
int IconAreaWidthOfLastItem(CObject* pHelper)
{
    CExtPopupMenuWnd* pMenu = AsMenu(pHelper);
    // Another kind of helper or an empty menu gives width 0. The count test also keeps the index
    // below, count less one, from going negative.
    if (pMenu == NULL || pMenu->ItemGetCount() <= 0)
        return 0;
    const CExtPopupMenuWnd::ItemPaintInfo last = pMenu->GetItem(pMenu->ItemGetCount() - 1);
    return last.m_bNoIconColumn ? 0 : last.m_nIconAreaWidth;
}

// Blends linearly from nDark at intensity 0 to nLight at 255. With light 200, dark 50 and
// intensity 0x90 (144), 144 * (50 - 200) / 255 truncates to -84, giving 134. For intensities 0 to
// 255 the result stays between the two channels, so the cast to BYTE cannot wrap.
BYTE OrbChannel(int nLight, int nDark, int nIntensity) { return BYTE(nDark - nIntensity * (nDark - nLight) / 255); }

}  // namespace

// The table is indexed row first, so y comes before x, and both must be 0 to 15 because nothing
// checks them here. COLORREF(-1) marks a pixel to leave alone; it cannot be mistaken for a blended
// colour, since RGB leaves the top byte zero.
COLORREF CExtPaintManagerOffice2003::MenuExpandOrbColor(COLORREF clrLight, COLORREF clrDark, int x, int y)
{
    const int nIntensity = kOrb[y][x];
    if (nIntensity == 0xFF)
        return COLORREF(-1);
    return RGB(OrbChannel(GetRValue(clrLight), GetRValue(clrDark), nIntensity),
               OrbChannel(GetGValue(clrLight), GetGValue(clrDark), nIntensity),
               OrbChannel(GetBValue(clrLight), GetBValue(clrDark), nIntensity));
}

void CExtPaintManagerOffice2003::PaintMenuExpandItem(CDC& dc, const RECT& rcItem, bool bHover, bool bPressed,
                                                     CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintMenuExpandItem(dc, rcItem, bHover, bPressed, pHelperSrc, lParam);
        return;
    }
    // The orb and the chevron are centred in an even width.
    CRect rcWork(rcItem);
    // An odd width loses one pixel, at the left in a right-to-left menu and otherwise at the
    // right, also when the helper is no menu. An item from 0 to 101 is thus centred in 0 to 100,
    // and a 16-pixel orb starts at x = 42.
    if (rcWork.Width() % 2 != 0) {
        CExtPopupMenuWnd* pMenu = AsMenu(pHelperSrc);
        if (pMenu != NULL && pMenu->IsRightToLeft())
            rcWork.left += 1;
        else
            rcWork.right -= 1;
    }
    CRect rcBack(rcItem);
    // The background starts from the full item, not the evened rectangle, so the odd column is
    // painted too; only one pixel at each side is left out.
    rcBack.DeflateRect(1, 0);
    if (bPressed) {
        PAINTMENUITEMDATA item(pHelperSrc, rcBack, rcBack, 0, NULL, NULL, NULL, false, true, false, false, false, true,
                               false, false, false, 0);
        item.m_lParam = lParam;
        // The order matters: the second call runs only if the first returns false, and the push
        // button is drawn only if both do. A true from either ends the background drawing.
        if (!ClaimMenuItemSelection(dc, item) && !PaintMenuItemSelection(dc, item, rcBack)) {
            PushButtonPaintData button(pHelperSrc, true, rcBack, L"", NULL, true, false, true, false, false, true,
                                       false, false, 1 | 8);
            button.m_lParam = lParam;
            PaintPushButton(dc, button);
        }
    } else {
        // Unpressed, hovered or not, the expand item is drawn as an ordinary menu item with empty
        // texts, passing on the last item's icon area width so that the column lines up.
        PAINTMENUITEMDATA item(pHelperSrc, rcBack, rcBack, IconAreaWidthOfLastItem(pHelperSrc), L"", L"", NULL,
                               false, bHover, false, false, false, true, false, false, false, 0);
        item.m_lParam = lParam;
        PaintMenuItem(dc, item);
    }
    const COLORREF clrLight = GetColor(3037, pHelperSrc, lParam), clrDark = GetColor(3038, pHelperSrc, lParam);
    const int x0 = rcWork.left + (rcWork.Width() - kMenuExpandOrbSize) / 2;
    const int y0 = rcWork.top + (rcWork.Height() - kMenuExpandOrbSize) / 2;
    // The pixels are set one by one over the finished background, which keeps showing wherever the
    // table says untouched. The orb size must not exceed the table's 16 rows and columns.
    for (int y = 0; y < kMenuExpandOrbSize; ++y)
        for (int x = 0; x < kMenuExpandOrbSize; ++x) {
            const COLORREF clr = MenuExpandOrbColor(clrLight, clrDark, x, y);
            if (clr != COLORREF(-1))
                dc.SetPixel(x0 + x, y0 + y, clr);
        }
    static const PaintGlyph chevron(ExtPaintManagerGlyph(2), 90);
    const COLORREF colors[2] = {COLORREF(-1), GetColor(1018, pHelperSrc, lParam)};
    // Drawn last to lie over the orb, and centred in the same evened rectangle so that both share
    // one middle.
    PaintGlyphCentered(dc, rcWork, chevron, colors);
}
