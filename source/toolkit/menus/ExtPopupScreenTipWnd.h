#pragma once
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtPopupMenuTipWnd.h"

// A rich tip: captions, texts and images of a command's screen tip,
// measured and painted by the skin. Without such content it behaves as a
// menu tip with longer delays.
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

    // The content shown; an empty one leaves the plain text.
    CExtCustomizeCmdScreenTip& GetScreenTip() { return m_screenTip; }
    const CExtCustomizeCmdScreenTip& GetScreenTip() const { return m_screenTip; }
    void SetScreenTip(const CExtCustomizeCmdScreenTip& tip) { m_screenTip.Assign(tip); }
    bool HasScreenTipContent() const { return !m_screenTip.IsEmpty(); }

    bool ShowTip(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow = false, HDWP* pHDWP = NULL) override;
    HRGN CalcLayout(CDC& dc, CSize& size) override;
    void PaintPopup(CDC& dc, bool bFinal) override;

protected:
    // Moves the placed (still hidden) window off the rectangle to keep clear.
    void KeepOutOfExcludeRect();

    CRect m_rcExclude = CRect(0, 0, 0, 0);
    CExtCustomizeCmdScreenTip m_screenTip;
};
