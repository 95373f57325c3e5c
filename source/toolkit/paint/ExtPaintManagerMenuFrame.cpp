// The rest of a popup menu: separators, the expand item, the tear-off bar,
// scroll buttons, margins, the resizing gripper, the caption, and the
// border, closed or open toward its menu-bar button.
#include "ExtPaintManagerMenuParts.h"

#include "ExtPaintGlyph.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"

namespace {

// The helper can be null or an object of another class, and both give NULL here. The cast happens
// only after the class test, so callers need just a null check.
CExtPopupMenuWnd* AsMenu(CObject* pHelper)
{
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) ? static_cast<CExtPopupMenuWnd*>(pHelper)
                                                                                : NULL;
}

bool IsRightToLeftMenu(CObject* pHelper)
{
    CExtPopupMenuWnd* pMenu = AsMenu(pHelper);
    // Anything that is not a popup menu counts as left-to-right.
    return pMenu != NULL && pMenu->IsRightToLeft();
}

// A ribbon gallery popup with items, not laid out as a file menu: its
// separators span the client width.
bool IsWideSeparatorMenu(CObject* pHelper)
{
    // The null and class tests must stay in front, because the casts after them rely on the
    // gallery class being a popup menu.
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtRibbonGalleryPopupMenuWnd)) &&
           static_cast<CExtPopupMenuWnd*>(pHelper)->ItemGetCount() > 0 &&
           (static_cast<CExtPopupMenuWnd*>(pHelper)->GetTrackFlags() & CExtPopupMenuWnd::trackRibbonFileMenuLayout) ==
               0;
}

DWORD TrackFlags(CObject* pHelper)
{
    CExtPopupMenuWnd* pMenu = AsMenu(pHelper);
    // Zero flags make each later flag test fail, so a missing menu behaves like one with no
    // options set.
    return pMenu != NULL ? pMenu->GetTrackFlags() : 0;
}

// The 8 x 5 double chevron turned to point down; built once.
const PaintGlyph& ExpandChevron()
{
    // Both skins share this one glyph. It holds no colour of its own, since PaintChevron supplies
    // the colours at each paint, so a colour change needs no rebuild.
    static const PaintGlyph turned(ExtPaintManagerGlyph(2), 90);
    return turned;
}

void PaintChevron(CExtPaintManager& pm, CDC& dc, const CRect& rc, CObject* pHelper, LPARAM lParam)
{
    const COLORREF colors[2] = {COLORREF(-1), pm.GetColor(1018, pHelper, lParam)};
    pm.PaintGlyphCentered(dc, rc, ExpandChevron(), colors);
}

// Paints an outline of one pixel on every side but the open one.
void OutlineExceptSide(HDC hDC, const CRect& rc, int nOpenSide, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Side codes are 1 bottom, 2 top, 3 left and 4 right; another value closes all four sides. The
    // right and bottom lines come last and therefore own the top-right and bottom-left corner
    // pixels.
    if (nOpenSide != 2)
        ExtFillSolid(hDC, CRect(rc.left, rc.top, rc.right, rc.top + 1), clrTopLeft);
    if (nOpenSide != 3)
        ExtFillSolid(hDC, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), clrTopLeft);
    if (nOpenSide != 4)
        ExtFillSolid(hDC, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), clrBottomRight);
    if (nOpenSide != 1)
        ExtFillSolid(hDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), clrBottomRight);
}

// Grows the rectangle by n on the open side.
void ExtendOpenSide(CRect& rc, int nOpenSide, int n)
{
    // Uses the same side codes as OutlineExceptSide. A code outside 1 to 4 leaves the rectangle
    // alone.
    switch (nOpenSide) {
    case 1: rc.bottom += n; break;
    case 2: rc.top -= n; break;
    case 3: rc.left -= n; break;
    case 4: rc.right += n; break;
    default: break;
    }
}

int MarginOnSide(const RECT& rcMargins, int nOpenSide)
{
    // Zero for a code that names no side, so extending by the result changes nothing.
    switch (nOpenSide) {
    case 1: return rcMargins.bottom;
    case 2: return rcMargins.top;
    case 3: return rcMargins.left;
    case 4: return rcMargins.right;
    default: return 0;
    }
}

// Keeps the DC's clip region and restores it.
class ClipKeeper {
public:
    // GetClipRgn copies into a region that already exists, which is why an empty one is created
    // before the body runs.
    explicit ClipKeeper(HDC hDC) : m_hDC(hDC), m_hRgn(::CreateRectRgn(0, 0, 0, 0))
    {
        m_bHadClip = ::GetClipRgn(hDC, m_hRgn) == 1;
    }
    // Selecting NULL removes clipping altogether, which is the right way back for a DC that had no
    // clip region at the start.
    ~ClipKeeper()
    {
        ::SelectClipRgn(m_hDC, m_bHadClip ? m_hRgn : NULL);
        ::DeleteObject(m_hRgn);
    }
    // A copy would restore the clip twice and delete the same region twice.
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;

private:
    HDC m_hDC;
    HRGN m_hRgn;
    // Tells a DC without a clip region from one whose region is empty; m_hRgn is empty in both
    // cases.
    bool m_bHadClip;
};

}  // namespace

// ---------------------------------------------------------------- separators

void CExtPaintManager::PaintMenuSeparator(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                          CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // With bNoFill set, whatever the caller painted stays visible around the line.
    if (!bNoFill)
        ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
    COLORREF clrTopLeft = GetColor(1009, pHelperSrc, lParam), clrBottomRight = GetColor(1006, pHelperSrc, lParam);
    if (bVertical) {
        // Starts a two-pixel groove at the middle: a width of 9 from 0 gives 4 - 1 = 3, so it
        // spans 3 to 5. The horizontal case does the same with the height.
        int x = rc.left + rc.Width() / 2 - 1;
        ExtFrame3d(dc, CRect(x, rc.top, x + 2, rc.bottom - 1), clrTopLeft, clrBottomRight);
    } else {
        int y = rc.top + rc.Height() / 2 - 1;
        ExtFrame3d(dc, CRect(rc.left, y, rc.right - 1, y + 2), clrTopLeft, clrBottomRight);
    }
}

void CExtPaintManagerXP::PaintMenuSeparator(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                            CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    if (!bNoFill)
        ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
    COLORREF clr = GetColor(2002, pHelperSrc, lParam);
    if (bVertical) {
        // The same starting point as in the base skin, but one pixel wide and in a single colour.
        // It stops one pixel short of both ends.
        int x = rc.left + rc.Width() / 2 - 1;
        ExtFillSolid(dc, CRect(x, rc.top + 1, x + 1, rc.bottom - 1), clr);
    } else {
        int y = rc.top + rc.Height() / 2 - 1;
        ExtFillSolid(dc, CRect(rc.left + 1, y, rc.right - 1, y + 1), clr);
    }
}

void CExtPaintManager::PaintMenuSeparatorItem(CDC& dc, const RECT& rcArg, int, bool bRarelyUsed, bool,
                                              CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // The wide form draws its groove at the top of the item rather than the middle, and returns
    // before any background is painted.
    if (IsWideSeparatorMenu(pHelperSrc)) {
        CRect rcClient;
        static_cast<CExtPopupMenuWnd*>(pHelperSrc)->GetMenuClientRect(rcClient);
        // Ends come from the menu's client area, not the item: a client from 0 to 200 gives a
        // groove from 3 to 197.
        ExtFrame3d(dc, CRect(rcClient.left + 3, rc.top, rcClient.right - 3, rc.top + 2),
                   GetColor(COLOR_3DSHADOW, pHelperSrc, lParam), GetColor(COLOR_3DHILIGHT, pHelperSrc, lParam));
        return;
    }
    if (bRarelyUsed)
        ::FillRect(dc, &rc, m_brushBlend[0]);
    else
        ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
    // Half a small icon on either side: 16-pixel icons inset the groove by 8.
    int nInset = ::GetSystemMetrics(SM_CXSMICON) / 2;
    int y = rc.top + rc.Height() / 2 - 1;
    ExtFrame3d(dc, CRect(rc.left + nInset, y, rc.right - nInset, y + 2),
               GetColor(bRarelyUsed ? 1000 : 1009, pHelperSrc, lParam), GetColor(1006, pHelperSrc, lParam));
}

void CExtPaintManagerXP::PaintMenuSeparatorItem(CDC& dc, const RECT& rcArg, int nIconAreaWidth, bool bRarelyUsed,
                                                bool bNoBackground, CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    bool bRightToLeft = IsRightToLeftMenu(pHelperSrc);
    // Both parts are worked out for a left-to-right menu. ExtMirrorIn gets the reading direction
    // when they are painted, so the arithmetic exists once.
    CRect rcColumn(rc.left, rc.top, rc.left + nIconAreaWidth, rc.bottom), rcRest(rcColumn.right, rc.top, rc.right,
                                                                                  rc.bottom);
    if (!bNoBackground) {
        ExtFillMenuIconColumn(*this, dc, ExtMirrorIn(rcColumn, rc, bRightToLeft), bRarelyUsed, bRightToLeft,
                              pHelperSrc, lParam);
        ExtFillSolid(dc, ExtMirrorIn(rcRest, rc, bRightToLeft), GetColor(2001, pHelperSrc, lParam));
    }
    // The separator is presented as a menu item without icon or text, so that the step after the
    // background can treat it like the others. That step has to run before the line is drawn, or
    // it could paint over it.
    PAINTMENUITEMDATA item(pHelperSrc, rc, rc, nIconAreaWidth, NULL, NULL, NULL, false, false, false, false, false,
                           true, bRarelyUsed, false, false, 0);
    item.m_lParam = lParam;
    item.m_bNoBackground = bNoBackground;
    PaintMenuItemAfterBackground(dc, item);
    int y = rc.top + rc.Height() / 2 - 1;
    // The line begins three pixels past the icon column and runs to the far edge: a 24-pixel
    // column at 0 gives a start of 27.
    CRect rcLine(rcColumn.right + 3, y, rc.right, y + 1);
    if (IsWideSeparatorMenu(pHelperSrc)) {
        CRect rcClient;
        static_cast<CExtPopupMenuWnd*>(pHelperSrc)->GetMenuClientRect(rcClient);
        // Replaces both ends with the client area less one pixel each. This span is the same in
        // either reading direction, so mirroring is left to the other branch.
        rcLine.left = rcClient.left + 1;
        rcLine.right = rcClient.right - 1;
    } else
        rcLine = ExtMirrorIn(rcLine, rc, bRightToLeft);
    ExtFillSolid(dc, rcLine, GetColor(2002, pHelperSrc, lParam));
}

// ---------------------------------------------------------------- expand item, tear-off bar, scroll buttons

void CExtPaintManager::PaintMenuExpandItem(CDC& dc, const RECT& rcArg, bool bHover, bool, CObject* pHelperSrc,
                                           LPARAM lParam)
{
    CRect rc(rcArg);
    // The size test comes after this, so an item two pixels wide or less paints nothing.
    rc.DeflateRect(1, 0);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    if (!bHover) {
        // At rest the item looks like an ordinary menu row with no icon or text, and the chevron
        // goes on top of it.
        PAINTMENUITEMDATA item(pHelperSrc, rc, rc, 0, NULL, NULL, NULL, false, false, false, false, false, true, false,
                               false, false, 0);
        item.m_lParam = lParam;
        PaintMenuItem(dc, item);
    } else {
        ::FillRect(dc, &rc, m_brushBlend[0]);
        // Light and dark swap places compared with the separator's groove: 1006 comes first and
        // 1009 second.
        ExtFrame3d(dc, rc, GetColor(1006, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
    }
    PaintChevron(*this, dc, rc, pHelperSrc, lParam);
}

void CExtPaintManagerXP::PaintMenuExpandItem(CDC& dc, const RECT& rcArg, bool bHover, bool, CObject* pHelperSrc,
                                             LPARAM lParam)
{
    CRect rc(rcArg);
    rc.DeflateRect(1, 0);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    if (!bHover) {
        // The icon column goes on under the expand item; only a menu with
        // items has a last item to take its width from.
        int nIconAreaWidth = 0;
        CExtPopupMenuWnd* pMenu = AsMenu(pHelperSrc);
        if (pMenu != NULL && pMenu->ItemGetCount() > 0) {
            CExtPopupMenuWnd::ItemPaintInfo last = pMenu->GetItem(pMenu->ItemGetCount() - 1);
            // Zero stays in force for an empty menu, a helper that is not a menu, or a last item
            // without an icon column.
            if (!last.m_bNoIconColumn)
                nIconAreaWidth = last.m_nIconAreaWidth;
        }
        PAINTMENUITEMDATA item(pHelperSrc, rc, rc, nIconAreaWidth, NULL, NULL, NULL, false, false, false, false, false,
                               true, false, false, false, 0);
        item.m_lParam = lParam;
        PaintMenuItem(dc, item);
    } else {
        PAINTMENUITEMDATA item(pHelperSrc, rc, rc, 0, NULL, NULL, NULL, false, true, false, false, false, true, false,
                               false, false, 0);
        item.m_lParam = lParam;
        // Three ways to show the highlight, tried in order: the first call that returns true ends
        // the search, and the push button is the fallback when both decline.
        if (!ClaimMenuItemSelection(dc, item) && !PaintMenuItemSelection(dc, item, rc)) {
            PushButtonPaintData button(pHelperSrc, true, rc, L"", NULL, true, true, true, false, true, true, false,
                                       false, 1 | 8);
            button.m_lParam = lParam;
            PaintPushButton(dc, button);
        }
        // Only the chevron follows this offset, as the highlight is already on the DC. It applies
        // whichever way the highlight was drawn.
        rc.OffsetRect(GetPushButtonTextOffset(pHelperSrc, lParam));
    }
    PaintChevron(*this, dc, rc, pHelperSrc, lParam);
}

void CExtPaintManager::PaintMenuTearOffBar(CDC& dc, const RECT& rcArg, bool, bool, CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    // The leftmost column and the bottom row keep what was there before. Hover and pressed make no
    // difference in this skin.
    rc.left += 1;
    rc.bottom -= 1;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    ExtFillSolid(dc, rc, GetColor(COLOR_HIGHLIGHT, pHelperSrc, lParam));
}

void CExtPaintManagerXP::PaintMenuTearOffBar(CDC& dc, const RECT& rcArg, bool bHover, bool bPressed,
                                             CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    rc.bottom -= 1;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // Pressed and hovered look alike; the two are not told apart below.
    bool bHot = bHover || bPressed;
    ExtFillSolid(dc, rc, GetColor(bHot ? 1001 : 2000, pHelperSrc, lParam));
    CRect rcLines = rc;
    if (bHot) {
        COLORREF clrFrame = GetColor(2004, pHelperSrc, lParam);
        ExtFrame3d(dc, rc, clrFrame, clrFrame);
        // One pixel more than at rest, which keeps the grip lines off the frame just drawn.
        rcLines.DeflateRect(0, 2);
    } else
        rcLines.DeflateRect(0, 1);
    // The lines are 33 pixels wide and centred: a bar from 0 to 100 puts them at 33 to 66.
    rcLines.left = rc.left + (rc.Width() - 33) / 2;
    rcLines.right = rcLines.left + 33;
    COLORREF clrLine = GetColor(bHot ? COLOR_BTNTEXT : COLOR_3DSHADOW, pHelperSrc, lParam);
    // Paints alternate rows. A bar 8 pixels high at rest covers rows 1 to 6 and gets lines at 1, 3
    // and 5.
    for (int y = rcLines.top; y < rcLines.bottom; y += 2)
        ExtFillSolid(dc, CRect(rcLines.left, y, rcLines.right, y + 1), clrLine);
}

namespace {

CExtPaintManager::PushButtonPaintData ScrollButtonRecord(CObject* pHelperSrc, const RECT& rc, bool bUp, LPARAM lParam)
{
    // The arrow is a letter of text, so it depends on the font. Both callers set m_hFont to
    // FontAt(21) before painting, and letters and font have to change together.
    CExtPaintManager::PushButtonPaintData data(pHelperSrc, true, rc, bUp ? L"t" : L"u", NULL, true, false, false,
                                               false, true, true, false, false, 1 | 8);
    data.m_lParam = lParam;
    return data;
}

}  // namespace

void CExtPaintManager::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp, const RECT& rc,
                                             CObject* pHelperSrc, LPARAM lParam)
{
    PushButtonPaintData data = ScrollButtonRecord(pHelperSrc, rc, bUp, lParam);
    data.m_hFont = FontAt(21);
    // A hovered button already looks pressed, since this skin passes on no separate hover state.
    data.m_bPressed = bHover || bPressed;
    PaintPushButton(dc, data);
}

void CExtPaintManagerXP::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp, const RECT& rc,
                                               CObject* pHelperSrc, LPARAM lParam)
{
    PushButtonPaintData data = ScrollButtonRecord(pHelperSrc, rc, bUp, lParam);
    data.m_hFont = FontAt(21);
    data.m_bHover = bHover;
    data.m_bPressed = bHover || bPressed;
    // Describes the button as a menu item too, so that the menu's selection painting can be
    // offered the same rectangle.
    PAINTMENUITEMDATA item(pHelperSrc, rc, rc, 0, NULL, NULL, NULL, false, bHover || bPressed, false, false, false,
                           true, false, false, false, 0);
    item.m_lParam = lParam;
    // A painted selection already serves as the button's background. The border and transparency
    // settings from ScrollButtonRecord are then inverted for the button that goes on top.
    if (ClaimMenuItemSelection(dc, item) || PaintMenuItemSelection(dc, item, rc)) {
        data.m_bDrawBorder = !data.m_bDrawBorder;
        data.m_bTransparent = !data.m_bTransparent;
    }
    PaintPushButton(dc, data);
}

// ---------------------------------------------------------------- margins, gripper, caption

RECT& CExtPaintManager::GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc, LPARAM)
{
    ::SetRect(&rcMargins, 2, 2, 2, 2);
    // The deep bottom margin of 30 needs both a ribbon file menu and its layout flag. Any other
    // helper, null included, keeps 2 on all sides.
    CExtPopupMenuWnd* pMenu = AsMenu(pHelperSrc);
    if (pMenu != NULL && pMenu->IsRibbonFileMenu() &&
        (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackRibbonFileMenuLayout) != 0)
        rcMargins.bottom = 30;
    // This is the caller's own rectangle, so the result can be used directly without a copy.
    return rcMargins;
}

RECT& CExtPaintManagerXP::GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc, LPARAM)
{
    ::SetRect(&rcMargins, 1, 1, 1, 1);
    // The same rule as in the base skin, with margins of 1 and a deep bottom of 29.
    CExtPopupMenuWnd* pMenu = AsMenu(pHelperSrc);
    if (pMenu != NULL && pMenu->IsRibbonFileMenu() &&
        (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackRibbonFileMenuLayout) != 0)
        rcMargins.bottom = 29;
    return rcMargins;
}

void CExtPaintManager::GetMenuResizingGripperSize(int& nWidth, int& nHeight, CObject* pHelperSrc)
{
    DWORD dwFlags = TrackFlags(pHelperSrc);
    nWidth = nHeight = 0;
    // Returns zero for both sizes when the menu cannot be resized or the helper is not a menu.
    if ((dwFlags & CExtPopupMenuWnd::trackResizable) == 0)
        return;
    nWidth = 10;
    // A menu that resizes one way reports 10 by 0; one that resizes both ways reports 10 by 10.
    nHeight = (dwFlags & CExtPopupMenuWnd::trackResizableOneWay) != 0 ? 0 : 10;
}

void CExtPaintManager::PaintMenuResizingGripper(CDC& dc, const RECT& rcArg, CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    DWORD dwFlags = TrackFlags(pHelperSrc);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc) || (dwFlags & CExtPopupMenuWnd::trackResizable) == 0)
        return;
    // One-way resizing has no corner to grip, so the whole strip is painted as an idle tear-off
    // bar.
    if ((dwFlags & CExtPopupMenuWnd::trackResizableOneWay) != 0) {
        PaintMenuTearOffBar(dc, rc, false, false, pHelperSrc, lParam);
        return;
    }
    int nWidth = 0, nHeight = 0;
    GetMenuResizingGripperSize(nWidth, nHeight, pHelperSrc);
    CRect rcGrip = rc;
    // Only the width is taken from the measured size: a strip from 0 to 200 puts the grip at 190
    // to 200, over the strip's full height.
    rcGrip.left = rc.right - nWidth;
    if (dc.RectVisible(&rcGrip))
        PaintResizingGrip(dc, rcGrip, pHelperSrc, lParam);
}

CSize CExtPaintManager::MeasureMenuCaption(CSize& size, CDC& dc, LPCTSTR lpszText, CObject* pHelperSrc, LPARAM lParam)
{
    // Cleared first, so a null or empty caption measures 0 by 0 through both the parameter and the
    // return value.
    size = CSize(0, 0);
    if (lpszText == NULL || lpszText[0] == 0)
        return size;
    // Must be the font that PaintMenuCaption selects, or the measured width will not fit the
    // painted text.
    HGDIOBJ hOld = ::SelectObject(dc, GetMenuCaptionFont(pHelperSrc, lParam));
    CRect rcCalc(0, 0, 0, 0);
    ::DrawText(dc, lpszText, -1, &rcCalc, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(dc, hOld);
    // The 20 extra pixels match PaintMenuCaption, which takes 2 for the band and 8 for the text on
    // each side. Text of 60 by 13 gives 80 by 21.
    size = CSize(rcCalc.Width() + 20, rcCalc.Height() + 8);
    return size;
}

void CExtPaintManager::PaintMenuCaption(CDC& dc, const RECT& rcArg, LPCTSTR lpszText, CObject* pHelperSrc,
                                        LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // Inset on three sides only; the band runs down to the bottom edge so that no gap opens
    // beneath it.
    CRect rcBand(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom);
    ExtFillSolid(dc, rcBand, GetColor(COLOR_3DSHADOW, pHelperSrc, lParam));
    // An empty caption still shows its band, which is why this test follows the fill.
    if (lpszText == NULL || lpszText[0] == 0)
        return;
    CRect rcText = rcBand;
    rcText.DeflateRect(8, 0);
    ExtDcTextStateKeeper keep(dc);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetColor(COLOR_3DHILIGHT, pHelperSrc, lParam));
    HGDIOBJ hOld = ::SelectObject(dc, GetMenuCaptionFont(pHelperSrc, lParam));
    ::DrawText(dc, lpszText, -1, &rcText,
               DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS | (IsRightToLeftMenu(pHelperSrc) ? DT_RIGHT : 0));
    ::SelectObject(dc, hOld);
}

// ---------------------------------------------------------------- frames

void CExtPaintManager::PaintMenuFrame(CDC& dc, const RECT& rcArg, CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    COLORREF clrFace = GetColor(1000, pHelperSrc, lParam);
    // Four nested frames, each one pixel inside the last: a coloured outer pair, then two in the
    // face colour. The order of the colour pairs against the deflations gives the raised edge.
    ExtFrame3d(dc, rc, clrFace, GetColor(1012, pHelperSrc, lParam));
    rc.DeflateRect(1, 1);
    ExtFrame3d(dc, rc, GetColor(1006, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
    rc.DeflateRect(1, 1);
    ExtFrame3d(dc, rc, clrFace, clrFace);
    rc.DeflateRect(1, 1);
    ExtFrame3d(dc, rc, clrFace, clrFace);
}

void CExtPaintManagerXP::PaintMenuFrame(CDC& dc, const RECT& rcArg, CObject* pHelperSrc, LPARAM lParam)
{
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    COLORREF clr = GetColor(2008, pHelperSrc, lParam);
    // One colour for both halves makes a flat border, and a single ring fits the one-pixel margins
    // of this skin.
    ExtFrame3d(dc, rc, clr, clr);
}

void CExtPaintManager::PaintMenuFrameAttached(CDC& dc, const RECT& rcFrameArg, const RECT& rcInner, int nOpenSide,
                                              CObject* pHelperSrc, LPARAM lParam)
{
    CRect rcFrame(rcFrameArg);
    if (rcFrame.IsRectEmpty())
        return;
    RECT rcMargins;
    GetMenuMargins(rcMargins, pHelperSrc, lParam);
    // Stretches the frame across the menu's own margin on the open side, 2 pixels with the usual
    // margins. A code that names no side adds nothing.
    ExtendOpenSide(rcFrame, nOpenSide, MarginOnSide(rcMargins, nOpenSide));
    if (!dc.RectVisible(&rcFrame))
        return;
    ExtFillSolid(dc, rcFrame, GetColor(1000, pHelperSrc, lParam));
    // Created after the fill and before the exclusion: the fill covers rcInner as well, the
    // outlines stay out of it, and the old clip returns when the function ends.
    ClipKeeper keepClip(dc);
    ::ExcludeClipRect(dc, rcInner.left, rcInner.top, rcInner.right, rcInner.bottom);
    OutlineExceptSide(dc, rcFrame, nOpenSide, GetColor(1000, pHelperSrc, lParam), GetColor(1009, pHelperSrc, lParam));
    CRect rcIn = rcFrame;
    rcIn.DeflateRect(1, 1);
    // Undoes the deflation on the open side, so the inner side lines run to the same edge as the
    // outer ones. A frame from 0 to 52 that is open at the bottom gives an inner one from 1 to 52
    // rather than 51.
    ExtendOpenSide(rcIn, nOpenSide, 1);
    OutlineExceptSide(dc, rcIn, nOpenSide, GetColor(1006, pHelperSrc, lParam), GetColor(1012, pHelperSrc, lParam));
}

void CExtPaintManagerXP::PaintMenuFrameAttached(CDC& dc, const RECT& rcFrameArg, const RECT& rcInner, int nOpenSide,
                                                CObject* pHelperSrc, LPARAM lParam)
{
    CRect rcFrame(rcFrameArg);
    if (rcFrame.IsRectEmpty())
        return;
    // Here the open side grows by a fixed pixel and GetMenuMargins is not asked: a bottom of 50
    // becomes 51.
    ExtendOpenSide(rcFrame, nOpenSide, 1);
    if (!dc.RectVisible(&rcFrame))
        return;
    ExtFillSolid(dc, rcFrame, GetColor(2000, pHelperSrc, lParam));
    ClipKeeper keepClip(dc);
    CRect rcKeep(rcInner);
    // Leaves the outermost ring of rcInner open to painting, so a border line that falls on it is
    // not clipped away.
    rcKeep.DeflateRect(1, 1);
    ::ExcludeClipRect(dc, rcKeep.left, rcKeep.top, rcKeep.right, rcKeep.bottom);
    COLORREF clr = GetColor(2008, pHelperSrc, lParam);
    // All four sides are drawn, unlike in the base skin; the open side shows only in where its
    // line falls, one pixel further out.
    ExtFrame3d(dc, rcFrame, clr, clr);
}
