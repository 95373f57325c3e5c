// The native skin's tab-strip metrics: themed tabs of a plain strip stand
// side by side without gaps, and each strip metric is one pixel.
#include "ExtPaintManagerNativeXP.h"

#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"

namespace {

bool IsGroupedStrip(CObject* pHelperSrc)
{
    return pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd)) &&
           (static_cast<CExtTabWnd*>(pHelperSrc)->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0;
}

}  // namespace

void CExtPaintManagerNativeXP::GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird)
{
    if (!IsControlsThemed() || IsGroupedStrip(pHelperSrc)) {
        CExtPaintManager::GetTabItemSpacing(pHelperSrc, nFirst, nSecond, nThird);
        return;
    }
    nFirst = nSecond = nThird = 0;
}

bool CExtPaintManagerNativeXP::QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed() || (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabOneNoteWnd))))
        return CExtPaintManager::QueryTabStripMetric(nMetric, nValue, pHelperSrc, lParam);
    nValue = 1;
    return true;
}
