#include "ExtRibbonGalleryWnd.h"

IMPLEMENT_DYNCREATE(CExtRibbonGalleryWnd, CExtToolBoxWnd)

CScrollBar* CExtRibbonGalleryWnd::GetScrollBarCtrl(int nBar) const
{
    if (!IsInplaceMode())
        return CExtToolBoxWnd::GetScrollBarCtrl(nBar);
    if (nBar != SB_VERT || GetSafeHwnd() == NULL || m_wndScrollBarInplace.GetSafeHwnd() == NULL)
        return NULL;
    return const_cast<CExtRibbonGalleryInplaceScrollBar*>(&m_wndScrollBarInplace);
}
