// What a scroll bar asks of its parent window: a scroll window's line and
// page steps, a scroll item window's virtual axis, a non-client container's
// host.
#include "ExtScrollBar.h"
#include "ExtNCSBScrollContainer.h"
#include "ExtScrollItemWnd.h"
#include "ExtScrollWnd.h"

bool CExtScrollBar::GetParentStep(bool bPage, int nDirection, int& nStep) const
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtScrollWnd)))
        return false;
    CExtScrollWnd* pScrollWnd = static_cast<CExtScrollWnd*>(pParent);
    CSize size(0, 0);
    if (bPage)
        pScrollWnd->GetPageExtent(size, nDirection);
    else
        pScrollWnd->GetLineExtent(size, nDirection);
    nStep = IsHorizontalBar() ? size.cx : size.cy;
    return true;
}

bool CExtScrollBar::IsVirtualItemParent() const
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtScrollItemWnd)))
        return false;
    return static_cast<CExtScrollItemWnd*>(pParent)->GetScrollMode(IsHorizontalBar()) == 3;
}

HWND CExtScrollBar::GetNcContainerHost() const
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtNCSB_ScrollContainer)))
        return NULL;
    return static_cast<CExtNCSB_ScrollContainer*>(pParent)->GetHostWindow();
}
