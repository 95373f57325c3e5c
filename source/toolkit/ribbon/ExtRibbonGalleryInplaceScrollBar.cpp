#include "ExtRibbonGalleryInplaceScrollBar.h"

IMPLEMENT_DYNCREATE(CExtRibbonGalleryInplaceScrollBar, CExtScrollBar)

CRect CExtRibbonGalleryInplaceScrollBar::GetButtonRect(int nButton) const
{
    if (nButton < 0 || nButton >= buttonCount || GetSafeHwnd() == NULL)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const int nBand = rcClient.Height() / buttonCount;
    CRect rc(rcClient);
    rc.top = rcClient.top + nBand * nButton;
    if (nButton != buttonCount - 1)
        rc.bottom = rc.top + nBand;
    return rc;
}
