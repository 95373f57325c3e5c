// Header controls: the background and the items, raised in the classic look
// and flat in the XP look.
#include "ExtCmdIcon.h"
#include "ExtColorIds.h"
#include "ExtEmptyRect.h"
#include "ExtHeaderCtrlItem.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtSolidFill.h"

namespace {

// Ids for GetColor that are used next to the system COLOR_ values.
const int kColorShadowDarker = 1009;
const int kColorItemText = 1015;
const int kColorXpHeaderFace = 2000;

// A one-pixel frame: top and left in one colour, right and bottom in the
// other.
void Frame(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return;
    // The top and left strips stop one pixel short, so the second colour owns the top right and
    // bottom left corners. In a rectangle 10 wide, the top strip covers x 0 to 8 and the right
    // strip x 9.
    FillColor(hDC, RECT{rc.left, rc.top, rc.right - 1, rc.top + 1}, clrTopLeft);
    FillColor(hDC, RECT{rc.left, rc.top, rc.left + 1, rc.bottom - 1}, clrTopLeft);
    FillColor(hDC, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, clrBottomRight);
    FillColor(hDC, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, clrBottomRight);
}

// The fill of a hovered or pressed item (blend brush), or none (-1).
int StateBrush(bool bHover, bool bPressed, int nHoverBrush)
{
    // A pressed item keeps a fill when the pointer is not over it, but a different one: brush 2
    // instead of 6.
    if (bPressed)
        return bHover ? 6 : 2;
    return bHover ? nHoverBrush : -1;
}

void PaintIconInRect(CExtPaintManager* pPM, CDC& dc, CExtCmdIcon* pIcon, const RECT& rc)
{
    // All conditions for skipping an icon sit here, so callers may pass a null icon or an empty
    // rectangle.
    if (pIcon == NULL || pIcon->IsEmpty() || IsEmptyRect(rc) || !dc.RectVisible(&rc))
        return;
    pIcon->PaintInRect(pPM, dc, rc);
}

typedef ExtHeaderCtrlItem HeaderItem;

// One face of an item or of its drop part, in the classic or the flat look.
void PaintFace(CExtPaintManager* pPM, CDC& dc, const RECT& rc, bool bHover, bool bPressed, bool bFlat,
               const HeaderItem& item, const ExtHeaderFacePainter& paintFace)
{
    if (IsEmptyRect(rc) || !dc.RectVisible(&rc))
        return;
    // A caller's painter gets the first chance; when it returns false, the standard face below is
    // drawn instead.
    if (paintFace && paintFace(dc, rc, bHover, bPressed))
        return;
    auto color = [&](int n) { return pPM->GetColor(n, item.pHelper, item.lParam); };
    // Only the hover brush depends on the look: 4 when flat, 0 when classic. The pressed brushes
    // are shared.
    const int nBrush = StateBrush(bHover, bPressed, bFlat ? 4 : 0);
    // An item neither hovered nor pressed gets no fill, so the header background painted before
    // stays visible.
    if (nBrush >= 0)
        ::FillRect(dc, &rc, (HBRUSH)pPM->m_brushBlend[nBrush].GetSafeHandle());
    if (bFlat) {
        // In the flat look a pressed face is marked by its fill alone, without a frame.
        if (!bPressed)
            Frame(dc, rc, color(COLOR_3DHIGHLIGHT), color(COLOR_3DSHADOW));
        return;
    }
    const COLORREF clrOuterLight = color(COLOR_3DHIGHLIGHT), clrOuterDark = color(COLOR_3DDKSHADOW);
    const COLORREF clrInnerLight = color(COLOR_3DFACE), clrInnerDark = color(kColorShadowDarker);
    RECT rcInner = rc;
    ::InflateRect(&rcInner, -1, -1);
    // Pressing exchanges light and dark in both nested frames, which turns the raised edge into a
    // sunken one.
    if (bPressed) {
        Frame(dc, rc, clrOuterDark, clrOuterLight);
        Frame(dc, rcInner, clrInnerDark, clrInnerLight);
    } else {
        Frame(dc, rc, clrOuterLight, clrOuterDark);
        Frame(dc, rcInner, clrInnerLight, clrInnerDark);
    }
}

// Paints the faces first, then the icons, the sort arrow and the text, because a face's fill would
// cover them. Each part is skipped when its rectangle is empty.
void PaintItem(CExtPaintManager* pPM, CDC& dc, const HeaderItem& item, bool bFlat,
               const ExtHeaderFacePainter& paintFace = nullptr)
{
    if (IsEmptyRect(item.rcItem) || !dc.RectVisible(&item.rcItem))
        return;
    // The text colour, background mode and font set below are undone together by RestoreDC, so no
    // return may be added in between without it.
    const int nSaved = ::SaveDC(dc);
    auto color = [&](int n) { return pPM->GetColor(n, item.pHelper, item.lParam); };
    const bool bHasDropPart = !IsEmptyRect(item.rcDropPart);
    RECT rcFace = item.rcItem;
    // The main face ends where the drop part starts: an item from 0 to 100 with a drop part at 84
    // gets a face from 0 to 84, so the two frames do not overlap.
    if (bHasDropPart)
        rcFace.right = item.rcDropPart.left;
    // bDropPartState tells which part the hover and pressed flags belong to, so only one of the
    // two faces shows them.
    const bool bItemHover = item.bHover && !item.bDropPartState;
    const bool bItemPressed = item.bPressed && !item.bDropPartState;
    PaintFace(pPM, dc, rcFace, bItemHover, bItemPressed, bFlat, item, paintFace);
    if (bHasDropPart && dc.RectVisible(&item.rcDropPart)) {
        PaintFace(pPM, dc, item.rcDropPart, item.bHover && item.bDropPartState, item.bPressed && item.bDropPartState,
                  bFlat, item, paintFace);
        PaintIconInRect(pPM, dc, item.pDropPartIcon, item.rcDropPartIcon);
    }
    PaintIconInRect(pPM, dc, item.pIcon, item.rcIcon);
    if (item.bShowSortArrow && !IsEmptyRect(item.rcSortArrow) && dc.RectVisible(&item.rcSortArrow)) {
        const PaintGlyph& glyph =
            ExtItemGlyph(item.bSortAscending ? EXT_ITEM_GLYPH_ARROW_UP : EXT_ITEM_GLYPH_ARROW_DOWN);
        if (bFlat) {
            // The arrow follows the main face: pressing the drop part leaves it in the shadow
            // colour.
            const COLORREF clrArrow = color(bItemPressed ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW);
            // PaintGlyphPixels skips index 0, so the first entry is never painted. Giving the
            // other three one colour flattens a glyph that the classic look shades. An arrow
            // larger than its rectangle is not drawn at all.
            COLORREF colors[4] = {0, clrArrow, clrArrow, clrArrow};
            pPM->PaintGlyphCentered(dc, item.rcSortArrow, glyph, colors);
        } else {
            COLORREF colors[4] = {0, color(COLOR_3DSHADOW), color(COLOR_3DHIGHLIGHT), color(COLOR_3DDKSHADOW)};
            pPM->PaintGlyphCentered(dc, item.rcSortArrow, glyph, colors);
        }
    }
    if (item.lpszText != NULL && item.lpszText[0] != 0 && !IsEmptyRect(item.rcText)) {
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, color(kColorItemText));
        ::SelectObject(dc, pPM->m_FontNormal.GetSafeHandle());
        // DrawTextW wants a writable rectangle, and the item is const.
        RECT rcText = item.rcText;
        ::DrawTextW(dc, item.lpszText, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    ::RestoreDC(dc, nSaved);
}

} // namespace

// The entry for callers that bring their own face painter; the XP manager calls it without one.
// The manager is checked here because PaintItem uses it unchecked.
void ExtPaintFlatHeaderCtrlItem(CExtPaintManager* pPM, CDC& dc, const ExtHeaderCtrlItem& item,
                                const ExtHeaderFacePainter& paintFace)
{
    if (pPM == NULL || dc.GetSafeHdc() == NULL)
        return;
    PaintItem(pPM, dc, item, true, paintFace);
}

// Has to run before the items are painted, since idle items rely on this fill.
void CExtPaintManager::PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (dc.GetSafeHdc() == NULL || IsEmptyRect(rc) || !dc.RectVisible(&rc))
        return;
    FillColor(dc, rc, GetColor(kColorDialogFace, pHelperSrc, lParam));
}

// Gathers the loose arguments into one item for the shared PaintItem; the unnamed rectangle and
// the two unnamed integers play no part.
void CExtPaintManager::PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT, RECT rcIcon, RECT rcText, RECT rcSortArrow,
                                           RECT rcDropPart, RECT rcDropPartIcon, bool bShowSortArrow,
                                           bool bSortAscending, int, int, CExtCmdIcon* pIcon,
                                           CExtCmdIcon* pDropPartIcon, bool bHover, bool bPressed,
                                           bool bDropPartState, LPCTSTR lpszText, CObject* pHelperSrc, LPARAM lParam)
{
    if (dc.GetSafeHdc() == NULL)
        return;
    // The values are matched to the item's fields by position, so their order must follow the
    // struct's declaration.
    const HeaderItem item = {rcItem,         rcIcon, rcText, rcSortArrow, rcDropPart, rcDropPartIcon,
                             bShowSortArrow, bSortAscending, pIcon, pDropPartIcon, bHover, bPressed,
                             bDropPartState, lpszText, pHelperSrc, lParam};
    PaintItem(this, dc, item, false);
}

void CExtPaintManagerXP::PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc, LPARAM lParam)
{
    // High contrast takes the classic background here and the classic items in
    // PaintHeaderCtrlItem; both tests must agree or the two looks would mix.
    if (IsHighContrastFace()) {
        CExtPaintManager::PaintHeaderCtrlBackground(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (dc.GetSafeHdc() == NULL || IsEmptyRect(rc) || !dc.RectVisible(&rc))
        return;
    FillColor(dc, rc, GetColor(kColorXpHeaderFace, pHelperSrc, lParam));
}

void CExtPaintManagerXP::PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT rcUnused, RECT rcIcon, RECT rcText,
                                             RECT rcSortArrow, RECT rcDropPart, RECT rcDropPartIcon,
                                             bool bShowSortArrow, bool bSortAscending, int nUnused1, int nUnused2,
                                             CExtCmdIcon* pIcon, CExtCmdIcon* pDropPartIcon, bool bHover,
                                             bool bPressed, bool bDropPartState, LPCTSTR lpszText,
                                             CObject* pHelperSrc, LPARAM lParam)
{
    // The base method is named explicitly to avoid a virtual call back into this one; the unused
    // arguments are handed on unchanged.
    if (IsHighContrastFace()) {
        CExtPaintManager::PaintHeaderCtrlItem(dc, rcItem, rcUnused, rcIcon, rcText, rcSortArrow, rcDropPart,
                                              rcDropPartIcon, bShowSortArrow, bSortAscending, nUnused1, nUnused2,
                                              pIcon, pDropPartIcon, bHover, bPressed, bDropPartState, lpszText,
                                              pHelperSrc, lParam);
        return;
    }
    const HeaderItem item = {rcItem,         rcIcon, rcText, rcSortArrow, rcDropPart, rcDropPartIcon,
                             bShowSortArrow, bSortAscending, pIcon, pDropPartIcon, bHover, bPressed,
                             bDropPartState, lpszText, pHelperSrc, lParam};
    ExtPaintFlatHeaderCtrlItem(this, dc, item);
}
