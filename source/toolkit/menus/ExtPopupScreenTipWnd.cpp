#include "ExtPopupScreenTipWnd.h"

IMPLEMENT_DYNCREATE(CExtPopupScreenTipWnd, CExtPopupMenuTipWnd)

CExtPopupScreenTipWnd::CExtPopupScreenTipWnd()
{
    m_nQuickShowDelay = 500;
    m_nNormalShowDelay = 900;
    m_sizeTextMargins = CSize(0, 0);
    m_nTipStyle = styleRectBelowNoIcon;
}
