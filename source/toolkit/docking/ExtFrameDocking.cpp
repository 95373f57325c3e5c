// A frame's docking set-up: the framework's dock bars on the four sides are
// replaced by the toolkit's outer dock bars, and bars float in the toolkit's
// mini frame when the frame asks for it.
#include "ExtControlBar.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBarGlobals.h"
#include "ExtDockBar.h"
#include "ExtMiniDockFrameWnd.h"

bool CExtControlBar::FrameEnableDocking(CFrameWnd* pFrame, DWORD dwDockStyle, bool bReplaceFloatingWnd)
{
    return FrameEnableDockingImpl(pFrame, dwDockStyle, bReplaceFloatingWnd);
}

bool CExtControlBar::FrameEnableDockingImpl(CFrameWnd* pFrame, DWORD dwDockStyle, bool bReplaceFloatingWnd)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    // The toolkit's bars come first: the framework then makes only the
    // sides still missing, instead of four bars to be destroyed at once.
    static const UINT kSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                   AFX_IDW_DOCKBAR_RIGHT};
    bool bReplaced = true;
    for (UINT nID : kSides)
        if (!ReplaceFrameDockBar(nID, dwDockStyle, pFrame)) {
            bReplaced = false;
            break;
        }
    pFrame->EnableDocking(dwDockStyle);
    // The framework keeps its own floating-frame class unless asked.
    pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    if (!bReplaced)
        return false;
    if (bReplaceFloatingWnd)
        SetFloatingFrameClass(pFrame);
    return true;
}

bool CExtControlBar::ReplaceFrameDockBar(UINT nDockBarID, DWORD dwDockStyle, CFrameWnd* pFrame)
{
    DWORD dwSideStyle = 0;
    if (pFrame == NULL || !g_mapExtDockBarStyles.Lookup(nDockBarID, dwSideStyle))
        return false;
    if ((dwSideStyle & CBRS_ALIGN_ANY & dwDockStyle) == 0)
        return false;
    CControlBar* pOld = pFrame->GetControlBar(nDockBarID);
    if (pOld != NULL && pOld->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)))
        return true;
    if (pOld != NULL) {
        pFrame->RemoveControlBar(pOld);
        pOld->m_pDockSite = NULL;
        const BOOL bAutoDelete = pOld->m_bAutoDelete;
        pOld->DestroyWindow();
        if (!bAutoDelete)
            delete pOld;
    }
    CExtDockOuterBar* pDockBar = new CExtDockOuterBar;
    // A failed creation has deleted the auto-deleting object.
    return pDockBar->Create(pFrame, dwSideStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            nDockBarID) != FALSE;
}

bool CExtControlBar::SetFloatingFrameClass(CFrameWnd* pFrame)
{
    if (pFrame != NULL)
        pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
    return true;
}
