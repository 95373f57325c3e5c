// The overflow button at the end of the quick access toolbar: no text, never
// a separator nor disabled; the ribbon bar measures and paints it.
#pragma once
#include "ExtRibbonButton.h"

class CExtRibbonButtonQuickAccessContentExpand : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonQuickAccessContentExpand)
public:
    CExtRibbonButtonQuickAccessContentExpand(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);

    bool IsSeparator() const override { return false; }
    bool IsDisabled() const override { return false; }
    CString GetText() const override { return CString(); }
    // No room of its own off a ribbon bar.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // Nothing off a ribbon bar.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
};
