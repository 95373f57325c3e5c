/*
 * Decides whether a toolbar gets the Office look and how round its corners are. ShowsOfficeLook
 * asks the two smaller tests first and then looks at dock site, parent and frame; the first rule
 * that fits settles the answer.
 */
#include "ExtOffice2003BarLook.h"

#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPanelControlBar.h"
#include "ExtToolControlBar.h"

namespace office2003 {

bool AsksForBarLook(const CExtToolControlBar& bar)
{
    return (bar.m_nToolbarOptions & CExtToolControlBar::optionRibbonBar) != 0;
}

bool IsMenuOrPanelBar(CExtToolControlBar& bar)
{
    return bar.IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) || bar.IsKindOf(RUNTIME_CLASS(CExtPanelControlBar)) ||
           bar.IsPanelMode();
}

bool ShowsOfficeLook(CExtToolControlBar& bar)
{
    if (IsMenuOrPanelBar(bar))
        return true;
    if (bar.m_pDockSite != NULL) {
        // With a dock site, being docked is enough; a floating bar, or one without a dock bar,
        // must ask for the look.
        if (bar.m_pDockBar != NULL && !bar.IsFloating())
            return true;
        return AsksForBarLook(bar);
    }
    CWnd* pParent = bar.GetParent();
    if (pParent == NULL || AsksForBarLook(bar))
        return true;
    const bool bFrame = pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd));
    // A parent that is neither a frame nor a child window, such as a top-level dialog, needs no
    // further test.
    if (!bFrame && (pParent->GetStyle() & WS_CHILD) == 0)
        return true;
    CFrameWnd* pFrame = bar.GetParentFrame();
    if (pFrame == NULL || pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        return true;
    CWnd* pTopDockBar = pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    return pTopDockBar != NULL && pTopDockBar->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar));
}

CSize GrownCornerRadii(CSize sizeRadius, int nGrowUpTo)
{
    if (!g_PaintManagerHolder.Is95Family())
        return sizeRadius;
    // With nGrowUpTo 2, radii 1 and 2 become 4 and 5, while 0 and 3 stay as they are.
    auto Grow = [nGrowUpTo](LONG n) { return n >= 1 && n <= nGrowUpTo ? n + 3 : n; };
    return CSize(Grow(sizeRadius.cx), Grow(sizeRadius.cy));
}

}  // namespace office2003
