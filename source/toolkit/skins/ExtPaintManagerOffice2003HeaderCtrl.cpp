// The Office 2003 skin's header-control background: a vertical gradient of
// the header colour, light at the top and dark at the bottom. Items keep
// the XP look's flat drawing.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintGradients.h"

namespace {

const int kColorHeaderFace = 2001;

}  // namespace

void CExtPaintManagerOffice2003::PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintHeaderCtrlBackground(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (dc.GetSafeHdc() == NULL || rc.right <= rc.left || rc.bottom <= rc.top || !dc.RectVisible(&rc))
        return;
    const COLORREF clrFace = GetColor(kColorHeaderFace, pHelperSrc, lParam);
    const COLORREF clrTop = AdjustColorHLS(clrFace, 0.0, 0.05, 0.0);
    const COLORREF clrBottom = AdjustColorHLS(clrFace, 0.0, -0.25, 0.0);
    // Vertical gradients run from the first colour at the bottom.
    FillGradientRect(dc.GetSafeHdc(), rc, clrBottom, clrTop, true, 256);
}
