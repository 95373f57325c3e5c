// A toolbar button that draws a check-box square before its text. It is
// checked when its style has the checked bit (the command-UI update sets
// it); clicking delivers its command like any button, and the command's
// handler decides the new check.
#pragma once
#include "ExtBarButton.h"
#include "ExtPaintManager.h"

class CExtBarCheckBoxButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarCheckBoxButton)
public:
    CExtBarCheckBoxButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0)
        : CExtBarButton(pBar, nCmdID, nStyle)
    {
    }
    ~CExtBarCheckBoxButton() override {}

    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    CExtCmdIcon* GetIconImpl() override { return NULL; }
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    bool IsNoRibbonLayout() override { return true; }
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    int RibbonILV_Effective() override { return 1; }

    // Glyph state: the look (0 not checked, 1 checked, 2 indeterminate)
    // plus 3 for pressed, 6 for hover, 9 for disabled.
    virtual int GetBoxState();
    // Size of the glyph.
    virtual CSize MeasureBox(CDC& dc);
    // Paints the glyph in a rectangle.
    virtual void PaintBox(CDC& dc, const RECT& rcBox);

protected:
    // The glyph column of the state: hot, pressed, disabled.
    int GetBoxStateColumn();
    // The glyph record: the bar as its object, the state, the alignment and
    // text margins for the orientation, and the rectangle.
    void FillBoxRecord(CExtPaintManager::CheckRadioPaintData& data, const RECT& rcBox);
};
