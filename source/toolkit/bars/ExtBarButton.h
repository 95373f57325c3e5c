// A button on a toolkit toolbar, as far as painting asks it now: the bar it
// sits on. The command bars give it its state, layout and drawing.
#pragma once
#include <afxwin.h>

class CExtToolControlBar;

class CExtBarButton : public CObject {
    DECLARE_DYNCREATE(CExtBarButton)
public:
    CExtBarButton() {}
    // The toolbar the button belongs to; null while buttons are not placed
    // on bars.
    virtual CExtToolControlBar* GetBar() { return NULL; }
    // Whether the button is painted as a ribbon button: here, when its bar
    // is a ribbon page.
    virtual bool IsPaintedAsRibbonButton();
    // Whether the button's command is enabled; the command bars answer it
    // from the button's state.
    virtual bool IsEnabled() const { return true; }
};
