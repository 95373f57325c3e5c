// Popup-menu items and scroll buttons of the Office 2007 and 2010 skins:
// enabled items of a ribbon menu take the edition's ribbon-menu text colour
// unless the caller forced one, then the XP skin draws them; scroll buttons
// are flat Marlett arrows drawn pushed while hovered or pressed.
#include "ExtPaintManagerOffice2007.h"

#include "ExtPaintManagerButtonParts.h"
#include "ExtPopupMenuWnd.h"

void CExtPaintManagerOffice2007_Impl::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (data.m_rcItem.IsRectEmpty())
        return;
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, data.m_pHelper);
    if (!IsHighContrastFace() && pMenu != NULL && pMenu->IsRibbonMode() &&
        data.m_bEnabled && IsColorSet(m_clrRibbonMenuText) && !IsColorSet(data.m_clrText))
        data.m_clrText = m_clrRibbonMenuText;
    CExtPaintManagerXP::PaintMenuItem(dc, data);
}

void CExtPaintManagerOffice2007_Impl::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp,
                                                            const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintMenuScrollButton(dc, bHover, bPressed, bUp, rc, pHelperSrc, lParam);
        return;
    }
    // This family has no highlight image of its own, so a hovered button
    // is drawn pushed.
    PushButtonPaintData data(pHelperSrc, true, rc, bUp ? L"t" : L"u", NULL, true, false, bHover || bPressed, false,
                             true, true, false, false, 1 | 8, FontAt(21), false, 0, true);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
}
