// Push-like buttons: dialog buttons, bar buttons, MDI buttons of a menu bar
// and the small buttons of other controls, in the classic 3-D look and the
// flat XP look.
#include "ExtPaintManager.h"

#include "ExtBarMdiRightButton.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonButton.h"

// Settles the state and layout first, then paints the drop-down part, the main part, the arrow and
// the content. It may change the caller's record, so a record used again must have its flags set
// anew.
void CExtPaintManager::PaintPushButton(CDC& dc, PushButtonPaintData& data)
{
    if (!ExtBeginPushButton(*this, dc, data))
        return;
    bool bRightToLeft = data.IsRightToLeft();
    ExtDcTextStateKeeper keep(dc);
    dc.SetBkMode(TRANSPARENT);

    // While either half of a split button is pressed, hover is dropped from the record. This must
    // come before the colours are chosen: the main part then gets a solid fill instead of the
    // brush for pressed and hovered together.
    if (data.m_bSeparatedDropDown && (data.m_bPressed || data.m_bDropDownPressed))
        data.m_bHover = false;
    ExtPushButtonLayout layout = ExtLayoutPushButton(data, bRightToLeft);

    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    // A background colour set in the record wins over each state, rules out the pattern brushes
    // below and is filled even on a transparent button.
    bool bOwnBackground = IsColorSet(data.m_clrBackground);
    bool bIndeterminatePattern = false;
    COLORREF clrBackground;
    if (bOwnBackground)
        clrBackground = data.m_clrBackground;
    else if (data.m_bHover || data.m_bPressed)
        clrBackground = GetColor(1001, pHelper, lParam);
    else if (data.m_bIndeterminate) {
        // The pattern is used only when the button is neither hovered nor pressed; otherwise the
        // earlier branch gives a solid fill. The colour is still needed, because the content
        // painting receives it.
        clrBackground = GetColor(1001, pHelper, lParam);
        bIndeterminatePattern = true;
    } else
        clrBackground = GetColor(1000, pHelper, lParam);
    // Affects fills alone: a transparent button still gets its frames, arrow and content.
    bool bFill = !data.m_bTransparent || bOwnBackground;
    // Blend brush 0 and the indeterminate pattern (blend brush 9).
    CBrush& brushPressedHover = m_brushBlend[0];
    CBrush& brushIndeterminate = m_brushBlend[9];

    // A separate drop-down part is filled and framed on its own, so it can look pressed while the
    // main part does not.
    if (data.m_bDropDown && data.m_bSeparatedDropDown) {
        if (bFill) {
            if (data.m_bEnabled && layout.bDropDownLooksPressed && data.m_bHover && !bOwnBackground)
                ::FillRect(dc, &layout.rcDropDown, brushPressedHover);
            else
                ExtFillSolid(dc, layout.rcDropDown, clrBackground);
        }
        if (layout.bDropDownLooksPressed) {
            // The same rule holds for both parts: a flat button is framed only if borders are
            // asked for, and its raised frame also needs hover, so an idle flat button shows none.
            if (!data.m_bFlat || data.m_bDrawBorder)
                ExtFrame3d(dc, layout.rcDropDown, GetColor(1010, pHelper, lParam), GetColor(1007, pHelper, lParam));
        } else if (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder))
            ExtFrame3d(dc, layout.rcDropDown, GetColor(1006, pHelper, lParam), GetColor(1009, pHelper, lParam));
    }

    if (bFill) {
        if (data.m_bEnabled && data.m_bPressed && data.m_bHover && !bOwnBackground)
            ::FillRect(dc, &layout.rcMainPaint, brushPressedHover);
        else if (bIndeterminatePattern)
            ::FillRect(dc, &layout.rcMainPaint, brushIndeterminate);
        else
            ExtFillSolid(dc, layout.rcMainPaint, clrBackground);
    }

    // An indeterminate button is framed like a pressed one, whatever its hover state.
    if (data.m_bPressed || data.m_bIndeterminate) {
        if (!data.m_bFlat || data.m_bDrawBorder)
            ExtFrame3d(dc, layout.rcMainPaint, GetColor(1010, pHelper, lParam), GetColor(1007, pHelper, lParam));
    } else if (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder)) {
        COLORREF clrLight = GetColor(1006, pHelper, lParam), clrShadow = GetColor(1009, pHelper, lParam);
        ExtFrame3d(dc, layout.rcMainPaint, clrLight, clrShadow);
        if (data.m_bHover && !data.m_bFlat) {
            // A hovered button that is not flat gets two more rings, laid on the whole button
            // rectangle rather than the main part. They come after the fills, which would
            // otherwise cover them.
            CRect rcRing = data.m_rcButton;
            ExtFrame3d(dc, rcRing, clrShadow, GetColor(1012, pHelper, lParam));
            rcRing.DeflateRect(1, 1);
            ExtFrame3d(dc, rcRing, clrLight, clrShadow);
        }
    }

    ExtPaintPushButtonArrow(*this, dc, data, layout, bRightToLeft, true,
                            GetColor(data.m_bEnabled ? 1015 : 1009, pHelper, lParam));
    // Runs last so the icon and text lie over the fills and frames.
    ExtPaintPushButtonContent(*this, dc, data, layout, clrBackground);
}

// The classic look treats these as ordinary push buttons. Their own glyph colours are picked
// later, in PaintPushButtonIcon.
void CExtPaintManager::PaintMdiRightButton(CDC& dc, PushButtonPaintData& data) { PaintPushButton(dc, data); }

// Paints the icon, or a system command glyph when there is none, and narrows rcText to what the
// text may use. The focus rectangle changes only on the path with an icon and focus mode 0, so the
// caller must set it beforehand.
void CExtPaintManager::PaintPushButtonIcon(CDC& dc, const RECT& rcArea, RECT& rcText, RECT& rcFocus,
                                           PushButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    // Forced right-to-left mirrors the icon placement of horizontal buttons only.
    bool bMirrored = data.m_bForceRightToLeft && data.m_bHorizontal;
    if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtRibbonButton))) {
        CExtRibbonButton* pButton = static_cast<CExtRibbonButton*>(data.m_pHelper);
        if (pButton->GetRibbonSizeKind() == CExtRibbonButton::sizeKindLarge) {
            int nGap = GetRibbonIconTextGap(&dc, CExtRibbonButton::sizeKindLarge, pButton, data.m_lParam);
            SIZE sizeIcon = {0, 0};
            GetRibbonIconSize(&sizeIcon, pButton, CExtRibbonButton::sizeKindLarge, data.m_lParam);
            CRect m;
            pButton->GetRibbonIconMargins(m);
            // The incoming rectangle is copied because rcText is rewritten edge by edge while its
            // old edges are still needed.
            CRect rcIn = rcText;
            CRect rcIcon(rcIn.left + m.left, rcIn.top + m.top, rcIn.right - m.right,
                         rcIn.top + m.bottom + sizeIcon.cx + nGap);
            rcText.left = rcIn.left + m.left;
            rcText.right = rcIn.right - m.right;
            // Large ribbon buttons put the text below the icon. With a top of 0, margins of 2, an
            // icon 32 high and a gap of 3, the text starts at 39. The general text margins further
            // down are not applied on this path.
            rcText.top = rcIn.top + m.top + sizeIcon.cy + m.bottom + nGap;
            rcText.bottom = rcIn.bottom - m.bottom;
            if (!rcIcon.IsRectEmpty())
                PaintIconOnButton(dc, data.m_bHorizontal, data.m_pIcon, rcIcon, data.m_bPressed, data.m_bEnabled,
                                  data.m_bHover, data.m_nIconAlign, bMirrored, NULL, NULL, &data.m_rcIconMargins,
                                  data.m_clrIconTint);
            return;
        }
    }
    if (::IsRectEmpty(&rcArea))
        return;
    bool bPopupMenu = data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
    if (data.m_pIcon == NULL || data.m_pIcon->IsEmpty()) {
        // Without an icon, a popup menu's text gives up 3 pixels at both ends of its reading
        // direction; with one, only the leading side of a horizontal item does.
        if (bPopupMenu) {
            if (data.m_bHorizontal)
                ::InflateRect(&rcText, -3, 0);
            else
                ::InflateRect(&rcText, 0, -3);
        }
        COLORREF clrGlyph = COLORREF(-1);
        // The record's text colours reach the glyph only for this button class, and only if at
        // least one is set. Disabled goes before pressed, pressed before hover, and the colour for
        // the state is passed on even if that one is unset.
        if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)) &&
            (IsColorSet(data.m_clrTextDisabled) || IsColorSet(data.m_clrTextPressed) || IsColorSet(data.m_clrTextHover) ||
             IsColorSet(data.m_clrTextNormal))) {
            if (!data.m_bEnabled)
                clrGlyph = data.m_clrTextDisabled;
            else if (data.m_bPressed)
                clrGlyph = data.m_clrTextPressed;
            else if (data.m_bHover)
                clrGlyph = data.m_clrTextHover;
            else
                clrGlyph = data.m_clrTextNormal;
        }
        PaintSysCommandGlyph(dc, data.m_nSysCmd, rcArea, data.m_bHover, data.m_bPressed, data.m_bEnabled, clrGlyph);
        return;
    }
    PaintIconOnButton(dc, data.m_bHorizontal, data.m_pIcon, rcArea, data.m_bPressed, data.m_bEnabled, data.m_bHover,
                      data.m_nIconAlign, bMirrored, NULL, &rcText, &data.m_rcIconMargins, data.m_clrIconTint);
    // Taken before the menu gap and text margins are removed, so the focus rectangle stays wider
    // than the text.
    if (data.m_nFocusMode == 0)
        rcFocus = rcText;
    if (bPopupMenu && data.m_bHorizontal) {
        if (data.IsRightToLeft())
            rcText.right -= 3;
        else
            rcText.left += 3;
    }
    // An empty rectangle is left alone, since taking margins off would turn it inside out.
    if (::IsRectEmpty(&rcText))
        return;
    const CRect& m = data.m_rcTextMargins;
    if (data.m_bHorizontal) {
        rcText.left += m.left;
        rcText.top += m.top;
        rcText.right -= m.right;
        rcText.bottom -= m.bottom;
    } else {
        // On a vertical button the margins turn with the text, so its left margin ends up at the
        // bottom. Margins of left 4, top 1, right 2 and bottom 3 take 1 from the left, 2 from the
        // top, 3 from the right and 4 from the bottom.
        rcText.left += m.top;
        rcText.top += m.right;
        rcText.right -= m.bottom;
        rcText.bottom -= m.left;
    }
}
