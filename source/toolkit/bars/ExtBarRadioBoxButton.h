// A toolbar button that draws a radio circle before its text; checked
// when its style has the checked bit or, outside customize mode, the
// indeterminate bit.
#pragma once
#include "ExtBarCheckBoxButton.h"

class CExtBarRadioBoxButton : public CExtBarCheckBoxButton {
    DECLARE_DYNCREATE(CExtBarRadioBoxButton)
public:
    CExtBarRadioBoxButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0)
        : CExtBarCheckBoxButton(pBar, nCmdID, nStyle)
    {
    }

    int GetBoxState() override;
    CSize MeasureBox(CDC& dc) override;
    void PaintBox(CDC& dc, const RECT& rcBox) override;
};
