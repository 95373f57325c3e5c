// The default look's disabled command icons: near-white turns transparent,
// the rest becomes a flat tint of the look's face colour at half opacity.
#include "ExtPaintManager.h"
#include "ExtCmdIcon.h"
#include "ExtColor.h"

bool CExtPaintManagerXP::MakeDisabledIcon(CExtCmdIcon* pIcon)
{
    if (pIcon == NULL || (pIcon->m_dwFlags & CExtCmdIcon::flagDisabledSupplied) != 0)
        return false;
    CExtBitmap& disabled = pIcon->m_bmpDisabled;
    if (!disabled.AssignFromBitmap(pIcon->m_bmpNormal) || !disabled.ConvertTo32Bit())
        return false;
    // Every channel within 0x20 of white turns transparent. The range runs
    // upwards from its base colour, so the base is white less the tolerance.
    const COLORREF clrTolerance = RGB(0x20, 0x20, 0x20);
    disabled.SetAlphaByColorRange(RGB(0xFF - 0x20, 0xFF - 0x20, 0xFF - 0x20), clrTolerance, 0);
    disabled.AdjustHLS(COLORREF(-1), 0, 0.0, -1.0, -1.0);
    double h, s, l;
    ColorRGBtoHLS(GetColor(2001, this), &h, &s, &l);
    disabled.ConvertToGrayscale(ColorHLStoRGB(h, l, s));
    disabled.AdjustHLS(COLORREF(-1), 0, 0.0, 0.5, 0.0);
    disabled.AdjustAlpha(-0.5);
    return true;
}
