#include "ExtPopupKeyTipWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

IMPLEMENT_DYNCREATE(CExtPopupKeyTipWnd, CExtPopupMenuTipWnd)

CExtPopupKeyTipWnd::CExtPopupKeyTipWnd()
{
    m_nLayeredFlags = layeredTip;
    m_nTipShadowSize = 0;
    m_nTipStyle = styleRectBelowNoIcon;
}

bool CExtPopupKeyTipWnd::ShowKeyTip(CWnd* pWndOwner, const POINT& ptCentre, LPCTSTR sText, bool bEnabled,
                                    HDWP* pHDWP)
{
    SetText(sText);
    m_ptCentre = ptCentre;
    m_nLayeredFlags |= layeredApplyAlpha;
    m_nAlpha = (!bEnabled && g_PaintManagerHolder.IsWin2000OrLater()) ? 128 : 255;
    const RECT rcAround = {ptCentre.x - 1, ptCentre.y - 1, ptCentre.x + 1, ptCentre.y + 1};
    return ShowTip(pWndOwner, rcAround, true, pHDWP);
}
