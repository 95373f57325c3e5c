// The rounded corners of popup menus under the Office 2007 skins: a skinned
// menu (opened from a menu bar) has its corner pixels cut out of the clip
// before its buffer reaches its window.
#include "ExtPaintManagerOffice2007.h"

#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPopupMenuWnd.h"

namespace {

// The grey of the shadow's inner corner, under the cut pixels.
const COLORREF kShadowCornerGrey = RGB(0xA4, 0xA4, 0xA4);

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintMenuItemExtras(CDC& dc, PAINTMENUITEMDATA& data)
{
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, data.m_pHelper);
    // Phase 1 paints the off-screen buffer: only the window's own DC (phase
    // 0) gets the corners cut. The first release keeps ribbon menus square.
    const bool bCorners = !IsHighContrastFace() && data.m_lParam == 0 && pMenu != NULL &&
                          pMenu->GetSafeHwnd() != NULL &&
                          pMenu->IsRibbonMode() &&
                          !(IsR1() && pMenu->IsKindOf(RUNTIME_CLASS(CExtRibbonPopupMenuWnd)));
    if (!bCorners) {
        CExtPaintManagerOffice2003::PaintMenuItemExtras(dc, data);
        return;
    }
    CRect rcWnd;
    pMenu->GetWindowRect(&rcWnd);
    const CRect R(0, 0, rcWnd.Width(), rcWnd.Height());
    auto cut = [&](int x, int y) { dc.ExcludeClipRect(x, y, x + 1, y + 1); };
    cut(R.left, R.top);
    cut(R.left, R.bottom - 1);
    cut(R.right - 1, R.top);
    if (pMenu->UsePaintedShadow() || pMenu->UseLayeredShadow()) {
        const POINT ptInner[] = {{R.right - 1, R.bottom - 1}, {R.right - 2, R.bottom - 1}, {R.right - 1, R.bottom - 2}};
        const COLORREF clrGrey = dc.GetNearestColor(kShadowCornerGrey);
        for (const POINT& pt : ptInner)
            dc.SetPixel(pt, clrGrey);
        for (const POINT& pt : ptInner)
            cut(pt.x, pt.y);
    }
}
