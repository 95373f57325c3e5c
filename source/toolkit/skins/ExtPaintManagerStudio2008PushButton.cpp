// Push buttons of the Studio 2008 skin: menu-bar buttons are rounded, white
// edged and, when pressed, filled with the menu's gradient; every other
// button is the XP skin's.
#include "ExtPaintManagerStudio.h"

#include "ExtBarButton.h"
#include "ExtBarSliderButton.h"
#include "ExtColor.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"

namespace {

bool IsMenuBarButton(const CExtPaintManager::PushButtonPaintData& data)
{
    // A null or different helper gives null here and so counts as no menu-bar button. A slider
    // button is turned away only when lParam is 7; a button without a bar is refused too.
    CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, data.m_pHelper);
    if (pButton == NULL || (pButton->IsKindOf(RUNTIME_CLASS(CExtBarSliderButton)) && data.m_lParam == 7))
        return false;
    const CExtToolControlBar* pBar = pButton->GetBar();
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar));
}

// A rounded rectangle (2 by 2 corners) in the pen and brush colours.
void RoundedRect(CDC& dc, const CRect& rc, COLORREF clrPen, COLORREF clrBrush)
{
    // The pen draws the edge and the brush fills the inside in one call. Both old objects are
    // selected back before the new ones are destroyed.
    CPen pen(PS_SOLID, 1, clrPen);
    CBrush brush(clrBrush);
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    dc.RoundRect(&rc, CPoint(2, 2));
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

}  // namespace

void CExtPaintManagerStudio2008::PaintPushButton(CDC& dc, PushButtonPaintData& data)
{
    if (IsHighContrastFace() || !IsMenuBarButton(data)) {
        CExtPaintManagerStudio2005::PaintPushButton(dc, data);
        return;
    }
    // False ends the painting before anything below is drawn.
    if (!ExtBeginPushButton(*this, dc, data))
        return;
    const bool bRightToLeft = data.IsRightToLeft();
    ExtDcTextStateKeeper keep(dc);
    dc.SetBkMode(TRANSPARENT);
    const ExtPushButtonLayout layout = ExtLayoutPushButton(data, bRightToLeft);
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    auto color = [&](int nId) { return GetColor(nId, pHelper, lParam); };

    // A forced background overrides the state colours of both parts.
    const bool bForced = IsColorSet(data.m_clrBackground);
    const bool bIdle = !data.m_bHover && !data.m_bPressed && !data.m_bIndeterminate && !data.m_bDropDownPressed &&
                       !data.m_bDefault;
    COLORREF clrMain, clrDropDown;
    if (bForced)
        clrMain = clrDropDown = data.m_clrBackground;
    else if (bIdle)
        clrMain = clrDropDown = color(data.m_bFlat ? 1000 : COLOR_BTNFACE);
    else {
        // The order of these steps counts, since later ones overwrite earlier ones. A hovered and
        // pressed button ends with 2003 for the main part and 1001 for the drop-down part. A
        // default button with no other state gets 1001 for the main part and the lightened 2003
        // for the drop-down part.
        clrMain = clrDropDown = color(1001);
        if (data.m_bPressed || data.m_bDropDownPressed || data.m_bDefault) {
            if (data.m_bDefault)
                clrMain = clrDropDown = dc.GetNearestColor(ColorAdjustHLS(color(2003), 0.0, 0.2, 0.0));
            (data.m_bDropDownPressed ? clrDropDown : clrMain) = color(data.m_bHover ? 2003 : 1001);
        }
        if (data.m_bSeparatedDropDown && data.m_bPressed && !data.m_bHover && !data.m_bDropDownPressed)
            clrDropDown = color(1000);
        // Comes last because it lightens whatever main colour the steps above have chosen.
        if (data.m_bIndeterminate && !data.m_bHover && !data.m_bPressed)
            clrMain = dc.GetNearestColor(ColorAdjustHLS(clrMain, 0.0, 0.5, 0.5));
    }
    const COLORREF clrBorder = data.m_bHover || data.m_bPressed || data.m_bDropDownPressed || data.m_bFlat
                                   ? color(2004)
                                   : color(COLOR_BTNSHADOW);

    if (data.m_bDropDown) {
        // A transparent button gets this fill only when its background is forced.
        if ((!data.m_bTransparent && (data.m_bHover || data.m_bDropDownPressed)) || bForced)
            ExtFillSolid(dc, layout.rcDropDown, clrDropDown);
        if (data.m_bSeparatedDropDown) {
            // A part that looks pressed is framed if the button is not flat or wants a border;
            // otherwise a flat button must also be hovered.
            const bool bFramed = layout.bDropDownLooksPressed
                                     ? (!data.m_bFlat || data.m_bDrawBorder)
                                     : (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder));
            if (bFramed)
                ExtFrame3d(dc, layout.rcDropDown, clrBorder, clrBorder);
        }
    }
    // For (0, 0, 60, 20) the white shape fills all of it, the bordered one covers (1, 1, 59, 19),
    // leaving a white ring, and a pressed button's fill replaces clrMain within (2, 2, 58, 18).
    if (!data.m_bTransparent && (data.m_bHover || data.m_bPressed)) {
        CRect rc = layout.rcMainPaint;
        RoundedRect(dc, rc, RGB(255, 255, 255), RGB(255, 255, 255));
        rc.DeflateRect(1, 1);
        RoundedRect(dc, rc, clrBorder, clrMain);
        if (data.m_bPressed) {
            rc.DeflateRect(1, 1);
            if (GetScreenColorDepth() <= 8)
                ExtFillSolid(dc, rc, color(COLOR_WINDOW));
            else
                // From 3043 at the top to 3044 at the bottom.
                FillGradientRect(dc, rc, color(3044), color(3043), true, 256);
        }
    }
    // Entry 0 serves enabled buttons and entry 1 disabled ones; -1 means no colour was chosen and
    // the system colour below is used.
    int nArrowId = m_nButtonArrowIds[data.m_bEnabled ? 0 : 1];
    if (nArrowId == -1)
        nArrowId = data.m_bEnabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW;
    // The arrow and the content come after the fills, which would otherwise paint over them.
    ExtPaintPushButtonArrow(*this, dc, data, layout, bRightToLeft, false, color(nArrowId));
    ExtPaintPushButtonContent(*this, dc, data, layout, clrMain);
}
