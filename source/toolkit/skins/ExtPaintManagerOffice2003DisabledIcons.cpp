// Disabled command icons of the Office 2003 skin: a grey copy of the icon,
// tinted and made partly transparent.
#include "ExtPaintManagerOffice2003.h"

#include "ExtCmdIcon.h"
#include "ExtColor.h"

COLORREF CExtPaintManagerOffice2003::GetDisabledIconTintColor()
{
    // The value -1 means no tint; MakeDisabledIcon tests for it.
    return IsHighContrastFace() ? COLORREF(-1) : GetColor(COLOR_BTNFACE, this);
}

double CExtPaintManagerOffice2003::GetDisabledIconAlphaFactor() { return IsHighContrastFace() ? 0.0 : -0.5; }

bool CExtPaintManagerOffice2003::MakeDisabledIcon(CExtCmdIcon* pIcon)
{
    // An icon flagged as bringing its own disabled picture keeps it, and false reports that
    // nothing was made.
    if (pIcon == NULL || (pIcon->m_dwFlags & CExtCmdIcon::flagDisabledSupplied) != 0)
        return false;
    CExtBitmap& disabled = pIcon->m_bmpDisabled;
    // Works on a copy, so the normal picture stays intact; AdjustAlpha below relies on the 32-bit
    // format.
    if (!disabled.AssignFromBitmap(pIcon->m_bmpNormal) || !disabled.ConvertTo32Bit())
        return false;
    const COLORREF clrTint = GetDisabledIconTintColor();
    if (clrTint == COLORREF(-1)) {
        disabled.ConvertToGrayscale(GetColor(COLOR_BTNFACE, this));
        disabled.AdjustAlpha(-0.7);
        return true;
    }
    double fHue, fSaturation, fLightness;
    ColorRGBtoHLS(clrTint, &fHue, &fSaturation, &fLightness);
    // The tint keeps the button face's hue and lightness, but its saturation is always 0.3.
    disabled.ConvertToGrayscale(ColorHLStoRGB(fHue, fLightness, 0.3));
    disabled.AdjustAlpha(GetDisabledIconAlphaFactor());
    return true;
}
