#pragma once
#include "ExtPopupMenuTipWnd.h"

// A rich tip; without content it behaves as a menu tip with longer delays.
// It may be given a rectangle to keep clear (a ribbon page keeps its whole
// height clear above and below a button): the tip then goes below that
// rectangle, or above it when the screen has no room below.
class CExtPopupScreenTipWnd : public CExtPopupMenuTipWnd {
    DECLARE_DYNCREATE(CExtPopupScreenTipWnd)
public:
    CExtPopupScreenTipWnd();

    // Screen coordinates; an empty rectangle keeps nothing clear.
    void SetExcludeRect(const RECT& rcExclude) { m_rcExclude = rcExclude; }
    const CRect& GetExcludeRect() const { return m_rcExclude; }

    bool ShowTip(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow = false, HDWP* pHDWP = NULL) override;

protected:
    // Moves the placed (still hidden) window off the rectangle to keep clear.
    void KeepOutOfExcludeRect();

    CRect m_rcExclude = CRect(0, 0, 0, 0);
};
