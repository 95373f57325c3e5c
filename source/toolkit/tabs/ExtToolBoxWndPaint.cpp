// Painting of the tool box: background, captions and items, expand signs and
// the classic mode's scroll buttons.
#include "ExtToolBoxWnd.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"

#include <algorithm>

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

namespace {

// Colour indices of the paint manager.
enum {
    // These values go to the paint manager's GetColor as they are, and the painting below uses the
    // names only, so a changed number recolours each place that uses that name.
    kColorFace = 15,
    kColorShadow = 16,
    kColorGrayText = 17,
    kColorText = 18,
    kColorHighlightLight = 20,
    kColorDarkShadow = 21,
    kColorBackground = 1000,
    kColorGlyph = 1015,
    kColorFrameText = 5,
};

} // namespace

// The paint manager's inherited background is tried first. If it is not in use or reports that it
// painted nothing, rc gets one solid colour instead.
void CExtToolBoxWnd::PaintBackground(CDC& dc, const RECT& rc)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM == NULL)
        return;
    if (pPM->UseInheritedBackground(this)) {
        // The child exclusions below stay in the DC until RestoreDC, and without the saved state
        // they would also clip the items painted after the background.
        const int nSaved = dc.SaveDC();
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(hChild))
                continue;
            CRect rcChild;
            ::GetWindowRect(hChild, &rcChild);
            // GetWindowRect answers in screen coordinates but the clip works in those of this
            // window: with the client origin at x = 100, a child at screen x = 110 is cut out at
            // 10.
            ScreenToClient(&rcChild);
            dc.ExcludeClipRect(&rcChild);
        }
        const bool bPainted = pPM->PaintWindowBackground(true, dc, this);
        // The clip is restored before the result is tested, so both the early return and the solid
        // fill continue with the caller's clip.
        dc.RestoreDC(nSaved);
        if (bPainted)
            return;
    }
    dc.FillSolidRect(&rc, pPM->GetColor(kColorBackground, this));
}

// Group mode stacks captions and the items of expanded groups. Classic mode shows the items of the
// active group and, during a switch, of the leaving one, then the captions and scroll buttons.
// Only the regions limit the drawing; the two matching rectangles are unused.
void CExtToolBoxWnd::PaintItems(CDC& dc, const RECT& rcView, const RECT& rcActive, CRgn& rgnActive,
                                const RECT& rcLeaving, CRgn& rgnLeaving)
{
    (void)rcActive, (void)rcLeaving;
    PaintBackground(dc, rcView);
    if (IsGroupMode()) {
        for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext) {
            if (!g->IsItemVisible())
                continue;
            g->Paint(dc, GetItemRect(g));
            // Several groups can be expanded at once here, while classic mode ignores this flag
            // and goes by m_pActiveGroup and m_pLeavingGroup.
            if ((g->m_dwState & itemExpanded) == 0)
                continue;
            for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
                if (p->IsItemVisible())
                    p->Paint(dc, GetItemRect(p));
        }
        return;
    }
    auto paintGroupItems = [&](Item* g, CRgn& rgn) {
        // The handle is tested because selecting a null region would switch clipping off and let
        // the group's items paint over the whole window.
        if (g == NULL || rgn.GetSafeHandle() == NULL)
            return;
        dc.SelectClipRgn(&rgn);
        for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
            if (p->IsItemVisible())
                p->Paint(dc, GetItemRect(p));
        // Clipping ends here so that this group's region does not cut the captions and buttons
        // drawn later.
        dc.SelectClipRgn(NULL);
    };
    paintGroupItems(m_pActiveGroup, rgnActive);
    paintGroupItems(m_pLeavingGroup, rgnLeaving);
    // Captions come after the items, so where the two overlap the caption stays on top.
    for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext)
        if (g->IsItemVisible())
            g->Paint(dc, GetItemRect(g));
    // A percentage of 0 already counts as a running switch and a negative one as none. While it
    // runs, the active group's buttons are drawn raised even if their over flag is set; otherwise
    // that flag gives them the pressed look.
    const bool bSwitching = m_nSwitchPercent >= 0;
    if (!m_rcUpButton.IsRectEmpty())
        PaintScrollButton(dc, m_rcUpButton, true, CanScrollGroup(true),
                          !bSwitching && (m_nWindowFlags & wndOverUpButton) != 0);
    if (!m_rcDownButton.IsRectEmpty())
        PaintScrollButton(dc, m_rcDownButton, false, CanScrollGroup(false),
                          !bSwitching && (m_nWindowFlags & wndOverDownButton) != 0);
    if (!m_rcLeavingUpButton.IsRectEmpty())
        PaintScrollButton(dc, m_rcLeavingUpButton, true, CanScrollLeavingGroup(true), false);
    if (!m_rcLeavingDownButton.IsRectEmpty())
        PaintScrollButton(dc, m_rcLeavingDownButton, false, CanScrollLeavingGroup(false), false);
}

// Fills what lies behind an item, and PaintItem calls it before it draws the icon and text. An
// item with no matching state is left unfilled, so the window's background shows through.
void CExtToolBoxWnd::PaintItemBackground(Item* pItem, const RECT& rcItem, CDC& dc)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    CRect rc(rcItem);
    if (pPM == NULL || pItem == NULL || !pItem->IsItemVisible() || rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const bool bCaption = pItem->IsGroup();
    const DWORD dwState = pItem->m_dwState;
    const bool bRowLook = bCaption || pItem->IsListViewItem();
    // Rows lose 2 pixels on each side under either style, so 0..100 becomes 2..98. PaintItem
    // repeats the same 2 for its content and item frame, and the values must change together.
    const bool bInset = (m_dwToolBoxStyle & (tbsFlatCaptions | tbsButtonLook)) != 0 && bRowLook;
    CRect rcLine(0, 0, 0, 0);
    if (bInset)
        rc.DeflateRect(2, 0);
    // A flat caption splits into a body and an underline. With a bottom of 20, the line takes row
    // 19, the body ends above row 18, and row 18 keeps the background as a gap.
    if (bCaption && (m_dwToolBoxStyle & tbsFlatCaptions) != 0) {
        rcLine.SetRect(rc.left, rc.bottom - 1, rc.right, rc.bottom);
        rc.bottom -= 2;
    }
    // In classic mode this is true for every item. In group mode only the children of the active
    // group pass, so a selection elsewhere is not shown as selected.
    const bool bInActiveGroup = !IsGroupMode() || pItem->m_pParent == m_pActiveGroup;
    const bool bHot = (dwState & itemHot) != 0, bSelected = (dwState & itemSelected) != 0,
               bPressed = (dwState & itemPressed) != 0;
    // With the button look the paint manager draws items, and the colour fills below serve
    // captions alone. An item that is neither hot nor pressed, nor selected in the active group,
    // gets no button at all.
    if ((m_dwToolBoxStyle & tbsButtonLook) != 0 && !bCaption) {
        if (!(bHot || bPressed || (bSelected && bInActiveGroup)))
            return;
        CExtPaintManager::PushButtonPaintData data(this, true, rc, L"", NULL, true, bHot || bSelected, bPressed,
                                                    false, true, true, false, false, 9);
        pPM->PaintPushButton(dc, data);
        return;
    }
    // Body and underline take the same colour; rcLine is empty except for a flat caption.
    auto fill = [&](COLORREF color) {
        dc.FillSolidRect(&rc, color);
        if (!rcLine.IsRectEmpty())
            dc.FillSolidRect(&rcLine, color);
    };
    // The first match wins: dark highlight, shadow highlight, idle selection, then hot or caption.
    // A selected item that is also hot therefore gets the plain background colour, not the blend
    // brush.
    if ((dwState & itemDarkHighlight) != 0) {
        fill(pPM->GetColor(kColorDarkShadow, this));
    } else if ((dwState & itemShadowHighlight) != 0) {
        fill(pPM->GetColor(kColorShadow, this));
    } else if (bSelected && !bHot && !bPressed && bInActiveGroup) {
        HBRUSH hBrush = (HBRUSH)pPM->m_brushBlend[0].GetSafeHandle();
        // FillRect needs a real brush, so without a handle the face colour takes its place.
        if (hBrush != NULL) {
            ::FillRect(dc, &rc, hBrush);
            if (!rcLine.IsRectEmpty())
                ::FillRect(dc, &rcLine, hBrush);
        } else {
            fill(pPM->GetColor(kColorFace, this));
        }
    } else if (bHot || bCaption) {
        // A pressed item that is not hot matches no branch and stays unfilled, while a caption
        // always ends up with some fill.
        fill(pPM->GetColor(kColorBackground, this));
    }
}

// Draws one item from back to front: background, sign, icon, text and finally the frame, which
// must come last so that the content cannot cover its edge. Nothing is drawn for an empty
// rectangle or one outside the clip.
void CExtToolBoxWnd::PaintItem(Item* pItem, const RECT& rcItem, CDC& dc)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    CRect rc(rcItem);
    if (pPM == NULL || pItem == NULL || !pItem->IsItemVisible() || rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // A true result ends the painting before the background, so the animation frame has to stand
    // for the whole item.
    if (pItem->PaintAnimationFrame(dc))
        return;
    PaintItemBackground(pItem, rc, dc);
    const bool bCaption = pItem->IsGroup();
    const DWORD dwState = pItem->m_dwState;
    const bool bHot = (dwState & itemHot) != 0, bSelected = (dwState & itemSelected) != 0,
               bPressed = (dwState & itemPressed) != 0, bEnabled = (dwState & itemEnabled) != 0;

    // The frame.
    bool bFrame = false, bSunken = false;
    // Captions start with a frame, sunken only while pressed. Items have one only when hot,
    // selected or pressed, and of these only the merely hot item is raised.
    if (bCaption) {
        bFrame = true;
        bSunken = bPressed;
    } else if (bHot || bSelected || bPressed) {
        bFrame = true;
        bSunken = bSelected || bPressed;
    }
    const bool bOutsideActive = IsGroupMode() && (bCaption || pItem->m_pParent != m_pActiveGroup);
    // Outside the active group a selected item looks unselected: idle it loses its frame, and hot
    // or pressed it gets a raised one instead of a sunken one.
    if (bOutsideActive && bSelected && !bCaption) {
        if (!bHot && !bPressed)
            bFrame = false;
        else
            bSunken = false;
    }
    // These two style tests come last because they override whatever the states chose above.
    if (bCaption && (m_dwToolBoxStyle & tbsFlatCaptions) != 0)
        bFrame = false;
    if (!bCaption && (m_dwToolBoxStyle & tbsButtonLook) != 0)
        bFrame = false;

    CExtCmdIcon& icon = pItem->GetIcon();
    CSize sizeIcon(0, 0);
    if (!icon.IsEmpty()) {
        sizeIcon = icon.GetSize();
        // The size is scaled per axis, 0 for the width and 1 for the height. Centring and the text
        // offset below both rely on the scaled values.
        sizeIcon.cx = pPM->ScaleDpi(sizeIcon.cx, 0);
        sizeIcon.cy = pPM->ScaleDpi(sizeIcon.cy, 1);
    }
    const bool bRowLook = bCaption || pItem->IsListViewItem();
    // Items outside the list view look show their icon alone, centred: a 16 pixel icon in a 40
    // pixel wide item starts 12 pixels in. Their text is not drawn.
    if (!bRowLook) {
        if (!icon.IsEmpty())
            icon.Paint(pPM, dc.GetSafeHdc(), rc.left + (rc.Width() - sizeIcon.cx) / 2,
                       rc.top + (rc.Height() - sizeIcon.cy) / 2, sizeIcon.cx, sizeIcon.cy,
                       bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled, 255);
    } else {
        CRect rcContent(rc);
        if ((m_dwToolBoxStyle & (tbsFlatCaptions | tbsButtonLook)) != 0)
            rcContent.DeflateRect(2, 0);
        if (bCaption && (m_dwToolBoxStyle & tbsExpandSigns) != 0) {
            // The sign's box is as wide as the row is high but at least 16: a height of 22 gives
            // 22, a height of 12 gives 16. The icon and text start at its right edge.
            const int nSign = std::max(16, rcContent.Height());
            const CRect rcSign(rcContent.left, rcContent.top, rcContent.left + nSign, rcContent.bottom);
            // Classic mode shows one active group's items at a time, so there the active flag
            // decides the sign.
            const bool bExpanded =
                IsGroupMode() ? (dwState & itemExpanded) != 0 : (dwState & itemActive) != 0;
            PaintGroupExpandGlyph(pItem, rc, rcSign, bExpanded, dc);
            rcContent.left = rcSign.right;
        }
        CRect rcText(rcContent);
        rcText.DeflateRect(3, 1);
        if (!icon.IsEmpty()) {
            icon.Paint(pPM, dc.GetSafeHdc(), rcText.left, rcText.top + (rcText.Height() - sizeIcon.cy) / 2,
                       sizeIcon.cx, sizeIcon.cy, bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled,
                       255);
            rcText.left += sizeIcon.cx + 3;
        }
        LPCTSTR lpszText = pItem->GetText();
        // An area of 6 pixels or less in either direction gets no text.
        if (rcText.Width() > 6 && rcText.Height() > 6 && lpszText != NULL && *lpszText != 0) {
            CFont* pFont = pItem->GetFont();
            CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            CRect rcMeasure(0, 0, 0, 0);
            // DT_CALCRECT only measures. The height alone is used: a 13 pixel line in a 21 pixel
            // area moves down by 4, and the width stays free for the ellipsis.
            dc.DrawText(lpszText, -1, &rcMeasure, DT_CALCRECT | DT_SINGLELINE);
            CRect rcDraw(rcText);
            rcDraw.top += (rcText.Height() - rcMeasure.Height()) / 2;
            rcDraw.bottom = rcDraw.top + rcMeasure.Height();
            const UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
            const bool bHighlighted = (dwState & (itemDarkHighlight | itemShadowHighlight)) != 0;
            // Disabled text is engraved: a light copy one pixel down and right, then the
            // shadow-coloured text over it. A highlighted item skips this even when disabled,
            // since its text colour must suit the highlight's fill.
            if (!bEnabled && !bHighlighted) {
                CRect rcShifted(rcDraw);
                rcShifted.OffsetRect(1, 1);
                const COLORREF clrOld = dc.SetTextColor(pPM->GetColor(kColorHighlightLight, this));
                dc.DrawText(lpszText, -1, &rcShifted, nFormat);
                dc.SetTextColor(pPM->GetColor(kColorShadow, this));
                dc.DrawText(lpszText, -1, &rcDraw, nFormat);
                dc.SetTextColor(clrOld);
            } else {
                const int nColor = (dwState & itemDarkHighlight) != 0     ? kColorFace
                                   : (dwState & itemShadowHighlight) != 0 ? kColorHighlightLight
                                                                          : kColorText;
                const COLORREF clrOld = dc.SetTextColor(pPM->GetColor(nColor, this));
                dc.DrawText(lpszText, -1, &rcDraw, nFormat);
                dc.SetTextColor(clrOld);
            }
            dc.SetBkMode(nOldMode);
            if (pOld != NULL)
                dc.SelectObject(pOld);
        }
    }
    if (!bFrame)
        return;
    CRect rcFrame(rc);
    // The item frame follows the inset used for the row's background, whereas a caption's frame
    // keeps the full width.
    if (bRowLook && !bCaption && (m_dwToolBoxStyle & (tbsFlatCaptions | tbsButtonLook)) != 0)
        rcFrame.DeflateRect(2, 0);
    const COLORREF clrLight = pPM->GetColor(kColorHighlightLight, this);
    const COLORREF clrShadow = pPM->GetColor(kColorShadow, this);
    // Light comes from the top left, so a raised frame has its light edge there and a sunken one
    // swaps the two colours.
    if (!bSunken) {
        dc.Draw3dRect(&rcFrame, clrLight, clrShadow);
    } else if (!bCaption) {
        dc.Draw3dRect(&rcFrame, clrShadow, clrLight);
    } else {
        // A pressed caption gets a double edge. From 0,0,100,20 the outer one becomes 0,-1,100,21,
        // one row beyond the item above and below, and the inner one 1,0,99,20.
        rcFrame.InflateRect(0, 1);
        dc.Draw3dRect(&rcFrame, clrShadow, clrLight);
        rcFrame.DeflateRect(1, 1);
        dc.Draw3dRect(&rcFrame, pPM->GetColor(kColorDarkShadow, this), pPM->GetColor(kColorFace, this));
    }
}

// Uses the tool box's own icons if the style asks for them, and falls back to the paint manager's
// glyph when the wanted icon is still empty after loading.
void CExtToolBoxWnd::PaintGroupExpandGlyph(Item* pItem, const RECT& rcItem, const RECT& rcSign, bool bExpanded,
                                           CDC& dc)
{
    (void)pItem, (void)rcItem;
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM == NULL)
        return;
    const CRect rc(rcSign);
    if ((m_dwToolBoxStyle & tbsOwnSigns) != 0) {
        // Each icon is loaded at the first paint that needs it and kept in its member. One that
        // stays empty is tried again at the next paint.
        if (m_iconExpanded.IsEmpty())
            pPM->LoadToolBoxExpandGlyph(m_iconExpanded, true, false);
        if (m_iconCollapsed.IsEmpty())
            pPM->LoadToolBoxExpandGlyph(m_iconCollapsed, false, false);
        CExtCmdIcon& icon = bExpanded ? m_iconExpanded : m_iconCollapsed;
        if (!icon.IsEmpty()) {
            // The icon keeps its own size here, without the DPI scaling PaintItem applies to item
            // icons.
            const CSize size = icon.GetSize();
            icon.Paint(pPM, dc.GetSafeHdc(), rc.left + (rc.Width() - size.cx) / 2,
                       rc.top + (rc.Height() - size.cy) / 2, size.cx, size.cy, CExtCmdIcon::stateNormal, 255);
            return;
        }
    }
    const COLORREF arrColors[3] = {0, pPM->GetColor(kColorGlyph, this),
                                   pPM->GetColor(kColorFrameText, this)};
    pPM->PaintGlyphCentered(dc, rc, ExtCaptionGlyph(bExpanded ? 51 : 50), arrColors);
}

void CExtToolBoxWnd::PaintScrollButtonBackground(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed)
{
    (void)bUp, (void)bEnabled, (void)bPressed;
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM != NULL)
        dc.FillSolidRect(&rc, pPM->GetColor(kColorFace, this));
}

// Draws the background, then the edge, then the arrow glyph. PaintItems passes whether the group
// can still scroll that way as bEnabled.
void CExtToolBoxWnd::PaintScrollButton(CDC& dc, const RECT& rcButton, bool bUp, bool bEnabled, bool bPressed)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM == NULL)
        return;
    PaintScrollButtonBackground(dc, rcButton, bUp, bEnabled, bPressed);
    CRect rc(rcButton);
    const COLORREF clrLight = pPM->GetColor(kColorHighlightLight, this);
    const COLORREF clrShadow = pPM->GetColor(kColorShadow, this);
    dc.Draw3dRect(&rc, bPressed ? clrShadow : clrLight, bPressed ? clrLight : clrShadow);
    // The shift follows the edge so that only the glyph moves when the button is pressed in.
    if (bPressed)
        rc.OffsetRect(1, 1);
    const PaintGlyph& glyph = ExtCaptionGlyph(bUp ? 2 : 3);
    // The light copy goes first, one pixel off, and the gray glyph then covers most of it. On a
    // pressed button the copy ends up two pixels from the unpressed position.
    if (!bEnabled) {
        CRect rcShadow(rc);
        rcShadow.OffsetRect(1, 1);
        const COLORREF arrShadow[2] = {0, clrLight};
        pPM->PaintGlyphCentered(dc, rcShadow, glyph, arrShadow);
    }
    const COLORREF arrColors[2] = {0, pPM->GetColor(bEnabled ? kColorGlyph : kColorGrayText, this)};
    pPM->PaintGlyphCentered(dc, rc, glyph, arrColors);
}
