#include "ExtPaintMessages.h"

namespace {

// WM_PAINT stays queued while a window is invalid: a bounded walk keeps a
// window that never validates from holding the caller here.
const UINT kMostMessagesOfAKind = 1000;

} // namespace

UINT DispatchWindowPaintMessages(HWND hWnd, bool bNcPaint, bool bEraseBk, bool bPaint)
{
    if (hWnd == NULL)
        return 0;
    const UINT messages[3] = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    const bool wanted[3] = {bNcPaint, bEraseBk, bPaint};
    UINT nCount = 0;
    for (int i = 0; i < 3; i++) {
        if (!wanted[i])
            continue;
        MSG msg;
        for (UINT n = 0; n < kMostMessagesOfAKind && ::PeekMessageW(&msg, hWnd, messages[i], messages[i], PM_NOREMOVE);
             n++) {
            if (!::PeekMessageW(&msg, hWnd, messages[i], messages[i], PM_REMOVE))
                break;
            ::DispatchMessageW(&msg);
            nCount++;
        }
    }
    return nCount;
}
