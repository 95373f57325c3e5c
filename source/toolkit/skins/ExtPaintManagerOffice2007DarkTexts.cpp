// The text colour of controls on the dark editions (Office 2007 Obsidian and
// its third release and short name, Office 2010 Black): light text on their
// dark faces unless the control names a colour of its own.
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerOffice2010.h"
#include "ExtPaintManagerButtonParts.h"

#include "ExtButton.h"
#include "ExtGroupBox.h"
#include "ExtTabWnd.h"

namespace {

// Both overrides ask one function and give it only their light colour. It goes from the special
// kinds of control to the general: button, group box, tab window, then anything else. A colour set
// on the control comes before the skin's.
const COLORREF kDisabledGrey = 0x8D8D8D;

// -1: the control's own default.
COLORREF DarkControlTextColor(CExtPaintManager& pm, CObject* pHelperSrc, COLORREF clrLight)
{
    if (pm.IsHighContrastFace() || pHelperSrc == NULL)
        return COLORREF(-1);
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pHelperSrc);
    // IsWindowEnabled needs a live window, so an object that is no window, or has no handle yet,
    // counts as enabled.
    const bool bEnabled = pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pWnd->IsWindowEnabled();
    if (CExtButton* pButton = DYNAMIC_DOWNCAST(CExtButton, pHelperSrc)) {
        if (!bEnabled)
            return IsColorSet(pButton->GetDisabledTextColor()) ? pButton->GetDisabledTextColor() : kDisabledGrey;
        const bool bPressed = (pButton->m_nStateFlags & CExtButton::statePressed) != 0;
        const bool bHover = (pButton->m_nStateFlags & CExtButton::stateHover) != 0;
        if (bPressed && IsColorSet(pButton->GetPressedTextColor()))
            return pButton->GetPressedTextColor();
        // A pressed button without a pressed colour skips the hover colour and takes the normal
        // one, even with the mouse over it.
        if (bHover && !bPressed && IsColorSet(pButton->GetHoverTextColor()))
            return pButton->GetHoverTextColor();
        return IsColorSet(pButton->GetNormalTextColor()) ? pButton->GetNormalTextColor() : clrLight;
    }
    if (CExtGroupBox* pGroupBox = DYNAMIC_DOWNCAST(CExtGroupBox, pHelperSrc)) {
        const COLORREF clr = pGroupBox->GetTextColor(bEnabled);
        return IsColorSet(clr) ? clr : bEnabled ? clrLight : kDisabledGrey;
    }
    // An enabled tab window keeps its default colour, so this test must come before the last line,
    // which would give it the light one.
    if (pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd)))
        return bEnabled ? COLORREF(-1) : kDisabledGrey;
    return bEnabled ? clrLight : kDisabledGrey;
}

}  // namespace

COLORREF CExtPaintManagerOffice2007_R2_Obsidian::GetControlTextColor(CObject* pHelperSrc, LPARAM)
{
    return DarkControlTextColor(*this, pHelperSrc, 0xFFFFFF);
}

COLORREF CExtPaintManagerOffice2010_R2_Black::GetControlTextColor(CObject* pHelperSrc, LPARAM)
{
    return DarkControlTextColor(*this, pHelperSrc, 0xDCDCDC);
}
