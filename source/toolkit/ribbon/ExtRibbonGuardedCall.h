// Runs a step of a ribbon window procedure, hook callback or timer so that
// no exception crosses it: an application's override (a gallery
// notification, a button's creation) may throw, and an exception through a
// window procedure or hook unwinds past the system. A framework exception
// is deleted, any other swallowed; then all tracking ends, the tracked
// menus and the ribbon popups close, and the caller undoes its own state.
#pragma once
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

// Closes every ribbon popup of the calling thread: their hook spies stop at
// once, their windows close from the message queue (one of them may be
// running the failed step).
void RibbonCloseThreadPopups() noexcept;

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
        RibbonCloseThreadPopups();
    } catch (...) {
    }
    return false;
}
