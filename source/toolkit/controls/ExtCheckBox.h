// The toolkit's check box and radio button: push buttons underneath (same
// state machine, keys, tips and colours) that draw a box or a circle with
// text through the paint manager. With BS_PUSHLIKE they paint as push
// buttons. The check state lives in the button, not in the window.
#pragma once
#include "ExtButton.h"

class CExtCheckBox : public CExtButton {
    DECLARE_DYNCREATE(CExtCheckBox)
public:
    CExtCheckBox();

    // Called after painting with where the box went and the state index;
    // does nothing and answers false.
    virtual bool OnPaintBoxPart(CDC& dc, const CRect& rcGlyph, int nStateIndex);

    UINT GetTextAlignment() const override;
    void OnClick(bool bSelectAny, bool bSeparatedDropDownClicked) override;
    void PaintButton(CDC& dc, bool bTransparent = false, bool bCheckRightToLeft = true) override;

    // The glyph state index (0-11): check value plus 3 times the look.
    int GetStateIndex() const;
    // Whether the control draws a circle (radio button) rather than a box.
    virtual bool IsRadioLook() const { return false; }

protected:
    // Sends the click's notification to the parent and repaints.
    void NotifyClick();
};

class CExtRadioButton : public CExtCheckBox {
    DECLARE_DYNCREATE(CExtRadioButton)
public:
    void OnClick(bool bSelectAny, bool bSeparatedDropDownClicked) override;
    bool IsRadioLook() const override { return true; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Unchecks every checked radio button of the control's dialog group.
    void UncheckRadioButtonsInGroup();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
