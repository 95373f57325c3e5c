// A tab that stands for a bar (an auto-hide area's item, a tabbed
// container's page) is drawn highlighted while the bar's caption flash is
// in its highlighted phase: selected, in the flash text and background
// colours, as the bar's caption is.
#pragma once
#include <afxwin.h>

#include "ExtControlBar.h"
#include "ExtPaintManager.h"
#include "ExtTabWnd.h"

// Draws the item in the flash look when the bar flashes in its highlighted
// phase; false (nothing drawn) otherwise.
inline bool ExtDrawFlashingTabItem(CExtTabWnd& strip, CExtControlBar* pBar, CDC& dc, const CRect& rcItemArea,
                                   int nIndex, CExtTabWnd::TAB_ITEM_INFO* pItem, bool bTopLeft, bool bHorizontal,
                                   bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                                   bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured,
                                   CFont* pFont, const CString& sText, CExtCmdIcon* pIcon)
{
    bool bHighlighted = false;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->QueryCaptionFlash(bHighlighted) || !bHighlighted)
        return false;
    if (pItem != NULL && (pItem->GetStyle() & CExtTabWnd::TAB_ITEM_INFO::styleCentered) != 0)
        bCenteredText = true;
    const int nSaved = dc.SaveDC();
    strip.GetPaintManager()->PaintTabItem(dc, rcItemArea, bTopLeft, bHorizontal, true, bCenteredText, bGroupMode,
                                          bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont,
                                          sText, pIcon, &strip, nIndex, pBar->m_clrFlashText, pBar->m_clrFlashBk);
    dc.RestoreDC(nSaved);
    return true;
}
