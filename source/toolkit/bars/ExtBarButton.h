// A button on a toolkit toolbar, as far as painting asks it now: the bar it
// sits on, its state and text, and what ribbon measuring and painting read.
// The command bars give it its layout and drawing; until then the queries
// give neutral answers that later classes (and tests) override.
#pragma once
#include <afxwin.h>

class CExtToolControlBar;
class CExtCmdIcon;
class CExtRibbonNode;

class CExtBarButton : public CObject {
    DECLARE_DYNCREATE(CExtBarButton)
public:
    // State flag bits painting reads.
    enum : UINT { stateHover = 0x10 };

    CExtBarButton() {}
    // The toolbar the button belongs to; null while buttons are not placed
    // on bars.
    virtual CExtToolControlBar* GetBar() { return NULL; }
    virtual CExtToolControlBar* GetBarImpl() { return GetBar(); }
    // Whether the button is painted as a ribbon button: here, when its bar
    // is a ribbon page.
    virtual bool IsPaintedAsRibbonButton();
    // Whether the button's command is enabled; the command bars answer it
    // from the button's state.
    virtual bool IsEnabled() const { return true; }
    virtual bool IsDisabled() const { return !IsEnabled(); }
    virtual bool IsSeparator() const { return false; }
    virtual bool IsPressed() const { return false; }
    bool IsHover() const { return (m_nStateFlags & stateHover) != 0; }
    virtual CString GetText() const { return CString(); }
    // The button's rectangle in its bar's client coordinates.
    virtual CRect Rect() const { return CRect(0, 0, 0, 0); }
    // Whether the button opens a drop-down menu.
    virtual bool IsAbleToTrackMenu(bool bCustomizeMode = false) const
    {
        (void)bCustomizeMode;
        return false;
    }
    virtual CExtCmdIcon* GetIconImpl() { return NULL; }
    // The button this one is nested in (a ribbon group), or null.
    virtual CExtBarButton* GetParentButtonImpl() { return NULL; }
    // The ribbon node the button was made from, or null.
    virtual CExtRibbonNode* GetRibbonNodeImpl() { return NULL; }
    // The layout level the bar currently lays its ribbon out at; the node's
    // level rule turns it into the button's size level.
    virtual int GetRibbonLayoutLevel() const { return 0; }
    // 0 icon only, 1 small icon and one text line, 2 large: 2 without a
    // ribbon node, 0 inside the quick-access or right-side collections, else
    // the node's rule for the current layout level.
    virtual int GetRibbonSizeLevel();
    // The outer margins the bar's paint manager gives this button.
    virtual CRect GetRibbonMargins();

    // Bit stateHover: the mouse is over the button.
    UINT m_nStateFlags = 0;
};
