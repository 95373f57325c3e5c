// The tabbed container for dynamic bars: a tabbed container that takes a
// dynamic bar as a page (or docks beside one) only while that bar is in its
// dockable state, and whose caption carries the dynamic bars' Close,
// AutoHide and state-menu buttons. Nothing in the toolkit creates it; an
// application makes it, for example when asked for a tabbed container.
#pragma once
#include "ExtDynTabControlBar.h"

class CExtDynamicTabbedControlBar : public CExtDynTabControlBar {
    DECLARE_DYNCREATE(CExtDynamicTabbedControlBar)
public:
    CExtDynamicTabbedControlBar();
    ~CExtDynamicTabbedControlBar() override;

    bool CanTabWith(CExtControlBar* pBar) const override { return CanDockBeside(pBar); }
    // A dynamic bar only in its dockable state; any other bar.
    bool CanDockBeside(CExtControlBar* pBar) const override;
    void CreateCaptionButtons() override;
};
