// The menu bar's last button while the active MDI child is maximized: one
// button object that draws and handles the child's minimize, restore (or
// maximize), context-help and close boxes, placed at the far end of the
// bar's row.
#pragma once
#include "ExtBarMdiDocButton.h"

class CExtBarMdiRightButton : public CExtBarMdiDocButton {
    DECLARE_DYNCREATE(CExtBarMdiRightButton)
public:
    CExtBarMdiRightButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0)
        : CExtBarMdiDocButton(pBar, nCmdID, nStyle)
    {
    }

    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override;
    void Paint(CDC& dc) override;
    void OnClick(CPoint point, bool bDown) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    int OnHelpHitTest(CPoint point) override;

    // The system command of the box under the point (client coordinates of
    // the bar), 0 outside every box.
    UINT HitTestBox(CPoint point, CRect* pRectBox = NULL);
};
