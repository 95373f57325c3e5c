// Runs a step of a ribbon window procedure, hook callback or timer so that
// no exception crosses it: an application's override (a gallery
// notification, a button's creation) may throw, and an exception through a
// window procedure or hook unwinds past the system. A framework exception
// is deleted, any other swallowed; then all tracking ends and the tracked
// menus close, and the caller undoes its own state.
#pragma once
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

// True when fn returned normally.
template <class F>
bool RibbonGuardedCall(F fn) noexcept
{
    try {
        fn();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    try {
        CExtToolControlBar::CancelAllTracking();
        CExtPopupMenuWnd::CloseTrackedMenus();
    } catch (...) {
    }
    return false;
}
