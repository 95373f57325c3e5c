/*
 * Loads dwmapi through the given source and looks up its functions by name, so the program also
 * starts where the library or a function is missing. The wrappers test their pointer before each
 * call and return a fallback when it is null. Separately, a free function dispatches the thread's
 * pending paint messages.
 */
#include "ExtDWM.h"

CExtDWM::CExtDWM(const CExtSystemLibrarySource& source)
{
    Bind(source);
}

CExtDWM::~CExtDWM()
{
    Unbind();
}

// Clears the pointers along with the module, since they would point into unloaded code. Works on
// an object that has nothing bound.
void CExtDWM::Unbind()
{
#define QLM_DWM_CLEAR(name) m_pfn##name = NULL;
    QLM_DWM_FUNCTIONS(QLM_DWM_CLEAR)
#undef QLM_DWM_CLEAR
    if (m_hDwmApi != NULL)
        ::FreeLibrary(m_hDwmApi);
    m_hDwmApi = NULL;
}

void CExtDWM::Bind(const CExtSystemLibrarySource& source)
{
    Unbind();
    m_hDwmApi = source.Load(L"dwmapi.dll");
    if (m_hDwmApi == NULL)
        return;
// The macro argument serves as both the member's suffix and the export's name. An export that is
// not found leaves its own pointer null without affecting the others.
#define QLM_DWM_LOOKUP(name) \
    m_pfn##name = reinterpret_cast<decltype(m_pfn##name)>((void*)::GetProcAddress(m_hDwmApi, #name));
    QLM_DWM_FUNCTIONS(QLM_DWM_LOOKUP)
#undef QLM_DWM_LOOKUP
}

bool CExtDWM::DwmDefWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return m_pfnDwmDefWindowProc != NULL && m_pfnDwmDefWindowProc(hWnd, nMessage, wParam, lParam, pResult);
}

HRESULT CExtDWM::DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins)
{
    return m_pfnDwmExtendFrameIntoClientArea != NULL ? m_pfnDwmExtendFrameIntoClientArea(hWnd, pMargins) : 1;
}

HRESULT CExtDWM::DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, PVOID pvAttribute, DWORD cbAttribute)
{
    // The caller's buffer is left unwritten in this case, so the result must be checked before the
    // attribute is read.
    if (m_pfnDwmGetWindowAttribute == NULL)
        return 1;
    return m_pfnDwmGetWindowAttribute(hWnd, dwAttribute, pvAttribute, cbAttribute);
}

HRESULT CExtDWM::DwmIsCompositionEnabled(BOOL* pbEnabled) const
{
    return m_pfnDwmIsCompositionEnabled != NULL ? m_pfnDwmIsCompositionEnabled(pbEnabled) : 1;
}

HRESULT CExtDWM::DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute)
{
    if (m_pfnDwmSetWindowAttribute == NULL)
        return 1;
    return m_pfnDwmSetWindowAttribute(hWnd, dwAttribute, pvAttribute, cbAttribute);
}

bool CExtDWM::IsCompositionEnabled() const
{
    if (m_hDwmApi == NULL)
        return false;
    BOOL bEnabled = FALSE;
    // Compares with S_OK because the fallback 1 is also a success code and would pass SUCCEEDED.
    return DwmIsCompositionEnabled(&bEnabled) == S_OK && bEnabled;
}

void DispatchPendingPaintMessages(bool bNcPaint, bool bEraseBk, bool bPaint)
{
    const UINT messages[3] = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    const bool wanted[3] = {bNcPaint, bEraseBk, bPaint};
    // Handles one kind after another, frame and background before content, with a separate limit
    // of 1000 messages for each.
    for (int i = 0; i < 3; i++) {
        if (!wanted[i])
            continue;
        MSG msg;
        // WM_PAINT is generated while a window is invalid: a bounded walk
        // keeps a window that never validates from holding us here.
        for (int n = 0; n < 1000 && ::PeekMessageW(&msg, NULL, messages[i], messages[i], PM_REMOVE); n++) {
            // A quit is handed out whatever the filter: it goes back for the
            // loop that owns it.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage((int)msg.wParam);
                // Leaves the function, not just the inner loop, as a further peek would fetch the
                // reposted quit again.
                return;
            }
            ::DispatchMessageW(&msg);
        }
    }
}
