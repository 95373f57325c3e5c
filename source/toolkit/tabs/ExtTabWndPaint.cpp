// The tab strip's painting: one off-screen DC per paint, the background,
// the items in view (the selected one last, over its neighbours), the
// buttons, the drag image, and the notebook-style items whose slanted shape
// the strip draws itself. Every region and font made for a paint is deleted
// before the paint returns and the DC's state is restored.
#include "ExtTabWnd.h"
#include <algorithm>

using std::max;
using std::min;

#include "ExtContentExpandWnd.h"
#include "ExtMemoryDC.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"

namespace {

// Restores a DC's objects, colours, mode and clipping when it goes.
class SavedDC {
public:
    // The saved level is kept by its number, so RestoreDC returns to exactly this state and also
    // discards any later saves left open above it.
    explicit SavedDC(CDC& dc) : m_hDC(dc.GetSafeHdc()), m_nSaved(::SaveDC(m_hDC)) {}
    ~SavedDC()
    {
        // SaveDC returns 0 on failure, and then there is no level to go back to.
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    // A copy would restore the same saved level a second time, so copying is ruled out.
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    // m_hDC must stay declared before m_nSaved: members are initialised in declaration order, and
    // SaveDC reads m_hDC.
    HDC m_hDC;
    int m_nSaved;
};

// A region handle deleted when it goes.
class OwnedRgn {
public:
    // Takes ownership of the handle. NULL is allowed, as the region-creating calls return it on
    // failure, so users test Get() first.
    explicit OwnedRgn(HRGN hRgn = NULL) : m_hRgn(hRgn) {}
    ~OwnedRgn()
    {
        if (m_hRgn != NULL)
            ::DeleteObject(m_hRgn);
    }
    // Two owners of one handle would delete it twice.
    OwnedRgn(const OwnedRgn&) = delete;
    OwnedRgn& operator=(const OwnedRgn&) = delete;
    HRGN Get() const { return m_hRgn; }

private:
    HRGN m_hRgn;
};

} // namespace

void CExtTabWnd::DoPaint(CDC* pDC, CRect& rcClient)
{
    CExtPaintManager* pPM = GetPaintManager();
    CRuntimeClass* pClass = pPM != NULL ? pPM->GetRuntimeClass() : NULL;
    // The paint manager is compared by runtime class, so swapping in one of a different class
    // marks the layout dirty before RecalcLayout runs below.
    if (pClass != m_pLastSkinClass) {
        m_pLastSkinClass = pClass;
        m_nStateFlags |= stateLayoutDirty;
    }
    // A layout made in another rectangle (a parent's layout query) is
    // not this paint's.
    if (!IsLayoutCurrent())
        m_nStateFlags |= stateLayoutDirty;
    // Runs before the DC check, so a call with a null DC still brings the layout up to date and
    // then draws nothing.
    RecalcLayout();
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    {
        // The inner block ends the memory DC's life before DoPaint returns. If it could not get a
        // handle, the strip is painted straight onto pDC instead.
        CExtMemoryDC dc(pDC, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        PaintStrip(dc.GetSafeHdc() != NULL ? (CDC&)dc : *pDC, rcClient);
        pPM->OnBeforePaint(this, 0);
    }
}

// Draws back to front: background, unselected items, selected item, then buttons. It relies on the
// item area, frame and view range left by RecalcLayout.
void CExtTabWnd::PaintStrip(CDC& dc, CRect& rcClient)
{
    const DWORD dwStyle = GetTabStyle();
    const bool bGroupMode = (dwStyle & tabGroupMode) != 0;
    const int nOrientation = GetOrientation();
    PaintBackground(dc, rcClient, m_rcItemArea, m_rcFrame, (DWORD)nOrientation, bGroupMode);
    const int nCount = GetItemCount();
    // An empty or out-of-range view skips the items but still lets the buttons be drawn.
    if (nCount > 0 && m_nVisibleCount > 0 && m_nFirstInView >= 0 && m_nLastInView >= m_nFirstInView &&
        m_nLastInView < nCount) {
        // Items may draw slightly outside the item area. With orientation 0 and no group mode, an
        // area of (10,0)-(200,24) gives a clip of (9,0)-(201,25): one pixel at each end and one
        // more on the side away from the tabs' outer edge.
        CRect rcClip = m_rcItemArea;
        const bool bHorizontal = nOrientation < 2;
        if (bHorizontal)
            rcClip.InflateRect(1, bGroupMode ? 1 : 0);
        else
            rcClip.InflateRect(bGroupMode ? 1 : 0, 1);
        // The extra pixel goes to the bottom, top, right or left for orientations 0 to 3.
        // DrawNotebookItem's shape reaches one pixel past the item on this same side.
        switch (nOrientation) {
        case 0: rcClip.bottom += 1; break;
        case 1: rcClip.top -= 1; break;
        case 2: rcClip.right += 1; break;
        default: rcClip.left -= 1; break;
        }
        OwnedRgn rgn(::CreateRectRgnIndirect(&rcClip));
        if (rgn.Get() == NULL)
            return;
        {
            // Gives the DC back its earlier clip at the end of the block, so the buttons are not
            // cut to the item area.
            SavedDC saved(dc);
            ::SelectClipRgn(dc.GetSafeHdc(), rgn.Get());
            for (int i = m_nFirstInView; i <= m_nLastInView; ++i) {
                // Left for after the loop, because a selected notebook item slants back over the
                // item before it and must not be overdrawn.
                if (i == m_nSelIndex)
                    continue;
                // The clip is selected again after each item, so the next one starts from the full
                // item clip whatever the last one did to it.
                PaintItem(dc, i);
                ::SelectClipRgn(dc.GetSafeHdc(), rgn.Get());
            }
            if (m_nSelIndex >= m_nFirstInView && m_nSelIndex <= m_nLastInView)
                PaintItem(dc, m_nSelIndex);
            ::SelectClipRgn(dc.GetSafeHdc(), NULL);
        }
    }
    // Hover is worked out from the live cursor position at paint time, not from a stored hover
    // state.
    CPoint ptCursor(0, 0);
    ::GetCursorPos(&ptCursor);
    if (m_hWnd != NULL)
        ScreenToClient(&ptCursor);
    static const int kOrder[] = {hitPrevious, hitNext, hitHelp, hitClose, hitTabList, hitHome, hitEnd};
    const bool bTopLeft = IsAlignedTopOrLeft();
    const bool bHorizontal = IsHorizontal();
    // Buttons without a place in the current layout have an empty rectangle and are skipped, as
    // are those outside the area being painted.
    for (int nCode : kOrder) {
        const CRect rc(GetButtonRect(nCode));
        if (rc.IsRectEmpty() || !dc.RectVisible(rc))
            continue;
        const bool bEnabled = IsButtonEnabled(nCode);
        // A disabled button never shows hover. PtInRect counts the left and top edges as inside
        // but not the right and bottom ones.
        const bool bHover = bEnabled && rc.PtInRect(ptCursor);
        DrawButton(dc, rc, nCode, bTopLeft, bHorizontal, bEnabled, bHover, IsButtonPressed(nCode), bGroupMode);
    }
}

// Availability comes from the style bits alone, except for the tab list button, which also needs
// at least one item to list. An unknown code counts as disabled.
bool CExtTabWnd::IsButtonEnabled(int nHitCode) const
{
    const DWORD dwStyle = GetTabStyle();
    switch (nHitCode) {
    case hitPrevious: return (dwStyle & tabPrevEnabled) != 0;
    case hitNext: return (dwStyle & tabNextEnabled) != 0;
    case hitHelp: return (dwStyle & tabHelpEnabled) != 0;
    case hitClose: return (dwStyle & tabCloseEnabled) != 0;
    case hitTabList: return (dwStyle & tabTabListEnabled) != 0 && GetItemCount() > 0;
    case hitHome: return (dwStyle & tabHomeEnabled) != 0;
    case hitEnd: return (dwStyle & tabEndEnabled) != 0;
    default: return false;
    }
}

// Shared by the strip and the drag image, which pass different rectangles for the client and item
// areas.
void CExtTabWnd::PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemArea, const CRect& rcFrame,
                                 DWORD dwOrientation, bool bGroupMode)
{
    GetPaintManager()->PaintTabClientArea(dc, rcClient, rcItemArea, rcFrame, dwOrientation, bGroupMode, this, 0);
}

// Collects an item's state, font and text for DrawItem. Hidden items and those outside the DC's
// clip return before a font is made.
void CExtTabWnd::PaintItem(CDC& dc, int nIndex)
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL || !pItem->IsVisible())
        return;
    const CRect rcItem = GetItemClientRect(nIndex);
    if (!dc.RectVisible(rcItem))
        return;
    const bool bSelected = pItem->IsSelected();
    CFont font;
    CreateItemFont(font, bSelected, -1);
    const CString sText = pItem->GetText();
    CExtCmdIcon* pIcon = pItem->GetIcon();
    const DWORD dwStyle = GetTabStyle();
    DrawItem(dc, m_rcItemArea, nIndex, pItem, IsAlignedTopOrLeft(), IsHorizontal(), bSelected,
             (dwStyle & tabCenteredText) != 0, (dwStyle & tabGroupMode) != 0, pItem->IsGroupActive(),
             (dwStyle & tabInvertedVerticalText) != 0, rcItem, pItem->GetTextExtent(), &font, sText, pIcon);
    // DrawItem has already restored the DC, so the font is no longer selected there; GDI objects
    // must not be deleted while selected.
    font.DeleteObject();
}

void CExtTabWnd::DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                          bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                          bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                          const CString& sText, CExtCmdIcon* pIcon)
{
    // The item's own style can turn centring on, but it cannot turn it off when the whole strip is
    // centred.
    if (pItem != NULL && (pItem->GetStyle() & TAB_ITEM_INFO::styleCentered) != 0)
        bCenteredText = true;
    // Undoes whatever the painter selects or clips, which also releases pFont for the caller to
    // delete.
    SavedDC saved(dc);
    GetPaintManager()->PaintTabItem(dc, rcItemArea, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupMode,
                                    bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont, sText,
                                    pIcon, this, nIndex);
}

void CExtTabWnd::DrawButton(CDC& dc, const CRect& rcButton, int nHitCode, bool bTopLeft, bool bHorizontal,
                            bool bEnabled, bool bHover, bool bPressed, bool bGroupMode)
{
    GetPaintManager()->PaintTabButton(dc, rcButton, nHitCode, bTopLeft, bHorizontal, bEnabled, bHover, bPressed,
                                      bGroupMode, this, 0);
}

// Draws the selected item alone into the caller's DC. The untyped pointer must be a
// PAINT_ITEM_CONTENT_DATA; false means nothing was drawn.
bool CExtTabWnd::PaintDragImage(void* pPaintRequest)
{
    CExtContentExpandWnd::PAINT_ITEM_CONTENT_DATA* pData =
        (CExtContentExpandWnd::PAINT_ITEM_CONTENT_DATA*)pPaintRequest;
    TAB_ITEM_INFO* pItem = GetSelectedItem();
    if (pData == NULL || pData->m_pDC == NULL || pItem == NULL)
        return false;
    CDC& dc = *pData->m_pDC;
    const CRect rc = pData->m_rcExpandedItem;
    const DWORD dwStyle = GetTabStyle();
    // The image rectangle serves as both client and item area, so the background is laid out for
    // the image rather than for the strip. The frame is still the strip's own.
    PaintBackground(dc, rc, rc, m_rcFrame, (DWORD)GetOrientation(), (dwStyle & tabGroupMode) != 0);
    CFont font;
    // The font is made for the selected state, matching the true passed to DrawItem, and is freed
    // by its destructor on return.
    CreateItemFont(font, true, -1);
    DrawItem(dc, rc, m_nSelIndex, pItem, IsAlignedTopOrLeft(), IsHorizontal(), true,
             (dwStyle & tabCenteredText) != 0, (dwStyle & tabGroupMode) != 0, pItem->IsGroupActive(),
             (dwStyle & tabInvertedVerticalText) != 0, rc, pItem->GetTextExtent(), &font, pItem->GetText(),
             pItem->GetIcon());
    return true;
}

// ---- notebook-style items ----

void CExtTabWnd::GetNotebookItemColors(int nIndex, COLORREF* pclrLight, COLORREF* pclrDark)
{
    // Each row is a light and a dark shade. COLORREF holds blue, green, red from the high byte
    // down, so 0xF7E6DD is red DD, green E6, blue F7, a pale blue.
    static const COLORREF kPairs[7][2] = {
        {0xF7E6DD, 0xE4A88A}, {0xD5F4FF, 0x69D8FF}, {0xE2F0EA, 0x97C9B7}, {0xE2E1F9, 0x9795EE},
        {0xF5E3EA, 0xDE9EB4}, {0xE8ECE0, 0xAEBA91}, {0xD9E9FC, 0x78B0F6},
    };
    COLORREF clrLight, clrDark;
    // A negative index gets plain button-face colour for both shades. It must be caught here,
    // since a negative value % 7 would index before the table.
    if (nIndex < 0) {
        clrLight = clrDark = ::GetSysColor(COLOR_BTNFACE);
    } else {
        // Colours repeat every seven items: index 9 gives 9 % 7 = 2, the pair 0xE2F0EA and
        // 0x97C9B7.
        clrLight = kPairs[nIndex % 7][0];
        clrDark = kPairs[nIndex % 7][1];
    }
    // Either output pointer may be null when the caller wants just one shade.
    if (pclrLight != NULL)
        *pclrLight = clrLight;
    if (pclrDark != NULL)
        *pclrDark = clrDark;
}

// Fetches all five colours from the paint manager and hands out those with a non-null pointer. The
// index plays no part in the choice.
void CExtTabWnd::GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled, COLORREF* pclrBorderLight,
                               COLORREF* pclrBorderDark, COLORREF* pclrFill1, COLORREF* pclrFill2,
                               COLORREF* pclrText)
{
    (void)nIndex;
    COLORREF c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    GetPaintManager()->GetOneNoteTabItemColors(bSelected, bHover, bEnabled, c1, c2, c3, c4, c5);
    if (pclrBorderLight != NULL)
        *pclrBorderLight = c1;
    if (pclrBorderDark != NULL)
        *pclrBorderDark = c2;
    if (pclrFill1 != NULL)
        *pclrFill1 = c3;
    if (pclrFill2 != NULL)
        *pclrFill2 = c4;
    if (pclrText != NULL)
        *pclrText = c5;
}

namespace {

// Maps a point of the top-strip shape (x along, y across from the strip's
// attached edge) into the item rectangle of another orientation.
struct ShapeMapper {
    int nOrientation;
    CRect rc;
    // The - 1 is there because a rectangle's right and bottom lie just outside it. For
    // (10,5)-(90,29), Map(6, 0) gives (16,5) in orientation 0 and (16,28) in orientation 1, the
    // last row inside.
    POINT Map(int x, int y) const
    {
        // x: offset from rc's start along the strip; y: offset from the
        // attached edge across it.
        switch (nOrientation) {
        case 0: return {rc.left + x, rc.top + y};
        case 1: return {rc.left + x, rc.bottom - 1 - y};
        case 2: return {rc.left + y, rc.top + x};
        default: return {rc.right - 1 - y, rc.top + x};
        }
    }
};

} // namespace

// Builds one shape in top-strip terms, maps it to the real orientation, then draws lines, fill and
// content in that order. Passing COLORREF(-1) for a colour keeps the one from GetItemColors.
void CExtTabWnd::DrawNotebookItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                                  bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode,
                                  bool bInGroupActive, bool bInvertedVerticalText, const CRect& rcItem,
                                  CSize sizeTextMeasured, CFont* pFont, const CString& sText, CExtCmdIcon* pIcon,
                                  COLORREF clrTextIn, COLORREF clrFill1In, COLORREF clrFill2In)
{
    (void)rcItemArea;
    (void)bInGroupActive;
    (void)sizeTextMeasured;
    if (pItem == NULL)
        return;
    const int nOrientation = GetOrientation();
    CExtCmdIcon* pCloseIcon = GetItemCloseButtonIcon(pItem);
    const int nCloseState = GetItemCloseButtonState(pItem);
    const CRect rcClose(pItem->GetCloseButtonRect());
    const bool bEnabled = pItem->IsEnabled();
    // Hover is held off while an item is being dragged.
    const bool bHover = GetHoverIndex() == nIndex && !IsItemDragging();
    if ((pItem->GetStyle() & TAB_ITEM_INFO::styleCentered) != 0)
        bCenteredText = true;
    // Looks back for an earlier visible item, so hidden items at the front do not stop this one
    // from counting as first.
    bool bFirstVisible = true;
    for (TAB_ITEM_INFO* p = pItem->GetPrev(); p != NULL; p = p->GetPrev())
        if (p->IsVisible()) {
            bFirstVisible = false;
            break;
        }
    // Only these items get the slanted start; the others begin with a straight edge at s + 1.
    const bool bSlant = bSelected || bFirstVisible || (bGroupMode && pItem->IsGroupStart());

    // The shape in top-strip terms: along offsets from the item's start,
    // across offsets from the edge where the tabs hang.
    const int nLength = bHorizontal ? rcItem.Width() : rcItem.Height();
    const int nThick = bHorizontal ? rcItem.Height() : rcItem.Width();
    // R is the last pixel along the item, while B is one pixel past it across the strip.
    const int R = nLength - 1, T = 0, B = nThick;
    // The slant's foot is at s - 15. For index 0 shown first, s is 15 and the foot lands on the
    // item's start. For a selected item further on, s is 0 and the foot lies 15 pixels back, over
    // its neighbour.
    const int s = (nIndex == 0 ? -1 : 0) + (bFirstVisible ? 16 : 0);
    // A selected item's clip goes one pixel deeper, so its fill can cover the line where the strip
    // meets the page.
    const int Bp = bSelected ? B + 1 : B;
    ShapeMapper m{nOrientation, rcItem};
    // Runs from the far end's foot up to the outer edge, along it, and down the stepped corner to
    // the start. Without a slant the last two points coincide, which keeps the count at 11.
    POINT outline[11] = {
        m.Map(R + 1, B), m.Map(R + 1, T + 2), m.Map(R - 1, T), m.Map(s + 6, T), m.Map(s + 5, T + 1),
        m.Map(s + 4, T + 1), m.Map(s + 3, T + 2), m.Map(s + 2, T + 2), m.Map(s + 1, T + 3),
        bSlant ? m.Map(s - 14, B - 1) : m.Map(s + 1, B - 1), bSlant ? m.Map(s - 15, B - 1) : m.Map(s + 1, B - 1),
    };
    // The same path one pixel further in: its long edge lies at T + 1 where the outline's is at T.
    POINT inner[10] = {
        m.Map(R, B), m.Map(R, T + 2), m.Map(R - 1, T + 1), m.Map(s + 6, T + 1), m.Map(s + 5, T + 2),
        m.Map(s + 4, T + 2), m.Map(s + 3, T + 3), m.Map(s + 2, T + 3), m.Map(s + 1, T + 4),
        bSlant ? m.Map(s - 13, B - 1) : m.Map(s + 1, B - 1),
    };
    // One pixel further in again, at T + 2, so the fill leaves both lines visible. The closing
    // points add the deeper strip that Bp allows.
    POINT clip[13] = {
        m.Map(R - 1, B), m.Map(R - 1, T + 2), m.Map(s + 6, T + 2), m.Map(s + 5, T + 3), m.Map(s + 4, T + 3),
        m.Map(s + 3, T + 4), m.Map(s + 2, T + 4), m.Map(s + 1, T + 5),
        bSlant ? m.Map(s - 13, B) : m.Map(s + 1, B), bSlant ? m.Map(s - 15, B) : m.Map(s + 1, B),
        bSlant ? m.Map(s - 15, Bp) : m.Map(s + 1, B), bSlant ? m.Map(R + 1, Bp) : m.Map(R - 1, B),
        m.Map(R + 1, B - 1),
    };
    OwnedRgn rgnOutline(::CreatePolygonRgn(outline, 11, ALTERNATE));
    OwnedRgn rgnInner(::CreatePolygonRgn(inner, 10, ALTERNATE));
    OwnedRgn rgnClip(::CreatePolygonRgn(clip, 13, ALTERNATE));

    COLORREF clrOutline = 0, clrInner = 0, clrFill1 = 0, clrFill2 = 0, clrText = 0;
    GetItemColors(nIndex, bSelected, bHover, bEnabled, &clrOutline, &clrInner, &clrFill1, &clrFill2, &clrText);
    // Caller colours replace the defaults one by one, so a caller may override just the text or a
    // single fill.
    if (clrTextIn != COLORREF(-1))
        clrText = clrTextIn;
    if (clrFill1In != COLORREF(-1))
        clrFill1 = clrFill1In;
    if (clrFill2In != COLORREF(-1))
        clrFill2 = clrFill2In;
    // This shape uses fixed greys for its two lines whatever the paint manager returned; text and
    // fill colours are unaffected.
    clrOutline = 0xBEBEBE;
    clrInner = 0xF0F0F0;

    // Undoes the clip, text colour and background mode set below.
    SavedDC saved(dc);
    HDC hDC = dc.GetSafeHdc();
    CExtPaintManager* pPM = GetPaintManager();
    // The lines first, then the fill inside the clip shape, which starts
    // below them; the clip stays selected for the content.
    {
        // FrameRgn takes the brush as an argument and never selects it into the DC, so the brushes
        // can go at the end of this block.
        CBrush brushOutline(clrOutline), brushInner(clrInner);
        if (rgnOutline.Get() != NULL)
            ::FrameRgn(hDC, rgnOutline.Get(), (HBRUSH)brushOutline.GetSafeHandle(), 1, 1);
        if (rgnInner.Get() != NULL)
            ::FrameRgn(hDC, rgnInner.Get(), (HBRUSH)brushInner.GetSafeHandle(), 1, 1);
    }
    // RGN_AND narrows the existing clip instead of replacing it, so the item stays within the
    // limits set by PaintStrip. If the region could not be made, the fill is skipped but the
    // content is still drawn.
    if (rgnClip.Get() != NULL) {
        ::ExtSelectClipRgn(hDC, rgnClip.Get(), RGN_AND);
        // The slant can start 15 pixels before the item, so 20 pixels are added at both ends and
        // the clip trims the excess. With rcItem.left at 100 and s at 0, the foot is at 85 and the
        // fill starts at 80.
        CRect rcFill = rcItem;
        if (bHorizontal)
            rcFill.InflateRect(20, 0);
        else
            rcFill.InflateRect(0, 20);
        // For an item from top 0 to bottom 24, this lets the fill reach row 24, the extra row in a
        // selected item's clip.
        if (nOrientation == 0)
            rcFill.bottom += 1;
        else if (nOrientation == 2)
            rcFill.right += 1;
        // At 8 bits per pixel or fewer a gradient would show as bands or dither, so a solid system
        // colour is used and the fill colours are ignored.
        if (dc.GetDeviceCaps(BITSPIXEL) <= 8) {
            dc.FillSolidRect(&rcFill, pPM->GetColor(bSelected ? COLOR_WINDOW : COLOR_3DFACE, this));
        } else {
            COLORREF clrFrom = clrFill2, clrTo = clrFill1;
            // Orientations 1 and 2 swap the two ends of the gradient relative to 0 and 3.
            if (nOrientation == 1 || nOrientation == 2)
                std::swap(clrFrom, clrTo);
            FillGradientRect(hDC, rcFill, clrFrom, clrTo, bHorizontal, 256);
        }
    }

    // Content: icon, text, close button.
    CRect rcContent = rcItem;
    if (bHorizontal)
        rcContent.right -= 4;
    else
        rcContent.bottom -= 4;
    if (nOrientation == 0)
        rcContent.top += 1;
    else if (nOrientation == 2)
        rcContent.left += 2;
    else if (nOrientation == 3)
        rcContent.left += 1;
    // Matches the 16 pixels added to s, which keeps the content clear of the slant that lies
    // inside the first visible item.
    if (bFirstVisible) {
        if (bHorizontal)
            rcContent.left += 16;
        else
            rcContent.top += 16;
    }
    const bool bDrawIcon = pIcon != NULL && !pIcon->IsEmpty() && (GetTabStyle() & tabNoIcons) == 0;
    CSize sizeIcon(0, 0);
    if (bDrawIcon) {
        sizeIcon = pIcon->GetSize();
        CRect rcIcon;
        // An icon without text is centred in the whole item, ignoring the content margins: a
        // 16-pixel icon in a 60-pixel item starts (60 - 16) / 2 = 22 pixels in.
        if (sText.IsEmpty() && bCenteredText) {
            rcIcon.left = rcItem.left + (rcItem.Width() - sizeIcon.cx) / 2;
            rcIcon.top = rcItem.top + (rcItem.Height() - sizeIcon.cy) / 2;
        } else if (bHorizontal) {
            rcIcon.left = rcContent.left + 2;
            rcIcon.top = rcContent.top + (rcContent.Height() - sizeIcon.cy) / 2;
        } else {
            rcIcon.left = rcContent.left + (rcContent.Width() - sizeIcon.cx) / 2;
            rcIcon.top = rcContent.top + 2;
        }
        rcIcon.right = rcIcon.left + sizeIcon.cx;
        rcIcon.bottom = rcIcon.top + sizeIcon.cy;
        // The icon is drawn in its normal state even when the item is hovered or disabled.
        pIcon->Paint(pPM, hDC, rcIcon.left, rcIcon.top, -1, -1, CExtCmdIcon::stateNormal);
    } else if (bHorizontal && !bCenteredText) {
        // Without an icon, left-aligned text needs its own margin; with one, the icon's offset
        // provides it.
        rcContent.left += 4;
    }
    const bool bNoPrefix = (GetTabStyleEx() & tabExNoMnemonics) != 0;
    const bool bHasClose = pCloseIcon != NULL && !CRect(rcClose).IsRectEmpty();
    if (!sText.IsEmpty()) {
        dc.SetTextColor(clrText);
        dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont = pFont != NULL ? dc.SelectObject(pFont) : NULL;
        CRect rcText = rcContent;
        if (bHorizontal) {
            // A 16-pixel icon sits 2 pixels in and ends at 18; the text starts at 16 + 6 = 22,
            // leaving a gap of 4.
            if (bDrawIcon)
                rcText.left += sizeIcon.cx + 6;
            // Text stops where the close button begins, and DT_END_ELLIPSIS shortens whatever does
            // not fit.
            if (bHasClose)
                rcText.right = min(rcText.right, rcClose.left);
            UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
            if (bCenteredText)
                nFormat |= DT_CENTER;
            if (bNoPrefix)
                nFormat |= DT_NOPREFIX;
            ::DrawTextW(hDC, sText, sText.GetLength(), &rcText, nFormat);
        } else {
            if (bDrawIcon)
                rcText.top += sizeIcon.cy + 3;
            if (bHasClose)
                rcText.bottom = min(rcText.bottom, rcClose.top);
            // Widening one side by 6 shifts the text's centre across the strip. With rcText from 0
            // to 24 and a text height of 14, x is 30 - (30 - 14) / 2 = 22, or -6 + 8 = 2 when
            // inverted.
            if (bInvertedVerticalText)
                rcText.left -= 6;
            else
                rcText.right += 6;
            CString sShown = sText;
            // The rotated text is drawn with DT_NOPREFIX, so prefixes are stripped by hand. Double
            // ampersands are set aside first, or Remove would take them too: "A&&B &C" becomes
            // "A&B C".
            if (!bNoPrefix) {
                sShown.Replace(L"&&", L"\x1");
                sShown.Remove(L'&');
                sShown.Replace(L"\x1", L"&");
            }
            // Rotated text starts at the rectangle's far side across it.
            const int x = bInvertedVerticalText ? rcText.left + (rcText.Width() - sizeTextMeasured.cy) / 2
                                                : rcText.right - (rcText.Width() - sizeTextMeasured.cy) / 2;
            const int y = bInvertedVerticalText ? rcText.bottom : rcText.top;
            // With DT_NOCLIP this rectangle only fixes where the text starts; the clip set from
            // rcText does the cutting.
            CRect rcDraw(x, y, x + rcText.Height(), y + rcText.Height());
            ::IntersectClipRect(hDC, rcText.left, rcText.top, rcText.right, rcText.bottom);
            ::DrawTextW(hDC, sShown, sShown.GetLength(), &rcDraw, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
        // Puts the earlier font back so that pFont, which belongs to the caller, is not left
        // selected.
        if (pOldFont != NULL)
            dc.SelectObject(pOldFont);
    }
    if (bHasClose && dc.RectVisible(&rcClose)) {
        // The nudge is made on a copy and follows the one-pixel shift of the fill in orientations
        // 0 and 2.
        CRect rc = rcClose;
        if (nOrientation == 0)
            rc.OffsetRect(0, 1);
        else if (nOrientation == 2)
            rc.OffsetRect(1, 0);
        pCloseIcon->Paint(pPM, hDC, rc.left, rc.top, -1, -1, nCloseState, 255);
    }
}
