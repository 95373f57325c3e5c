// dwmapi is bound by name: it is missing on older systems.
#include "ExtDWM.h"

bool CExtDWM::IsCompositionEnabled()
{
    typedef HRESULT(WINAPI * IsCompositionEnabledFn)(BOOL*);
    static HMODULE s_hDwmApi = ::LoadLibraryW(L"dwmapi.dll");
    if (s_hDwmApi == NULL)
        return false;
    IsCompositionEnabledFn pfn = (IsCompositionEnabledFn)(void*)::GetProcAddress(s_hDwmApi, "DwmIsCompositionEnabled");
    BOOL bEnabled = FALSE;
    return pfn != NULL && SUCCEEDED(pfn(&bEnabled)) && bEnabled;
}

void DispatchPendingPaintMessages(bool bNcPaint, bool bEraseBk, bool bPaint)
{
    const UINT messages[3] = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    const bool wanted[3] = {bNcPaint, bEraseBk, bPaint};
    for (int i = 0; i < 3; i++) {
        if (!wanted[i])
            continue;
        MSG msg;
        // WM_PAINT is generated while a window is invalid: a bounded walk
        // keeps a window that never validates from holding us here.
        for (int n = 0; n < 1000 && ::PeekMessageW(&msg, NULL, messages[i], messages[i], PM_REMOVE); n++)
            ::DispatchMessageW(&msg);
    }
}
