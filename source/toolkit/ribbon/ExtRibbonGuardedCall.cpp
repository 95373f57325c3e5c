/*
 * Walks the calling thread's top-level windows and, for each that maps to a ribbon popup object,
 * unregisters its spy before posting the close.
 */
#include "ExtRibbonGuardedCall.h"

#include "ExtRibbonPopupMenuWnd.h"

void RibbonCloseThreadPopups() noexcept
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            CExtRibbonPopupMenuWnd* pPopup =
                DYNAMIC_DOWNCAST(CExtRibbonPopupMenuWnd, CWnd::FromHandlePermanent(hWnd));
            if (pPopup != NULL) {
                pPopup->UnregisterSpy();
                ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
            }
            return TRUE;
        },
        0);
}
