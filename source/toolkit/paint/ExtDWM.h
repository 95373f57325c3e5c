// Desktop composition, bound by name at run time (dwmapi is missing on
// older systems), and the pumping of pending paint messages.
#pragma once
#include <windows.h>
#include <dwmapi.h>

#include "ExtSystemLibrary.h"

// The bound functions, in the order they are looked up.
#define QLM_DWM_FUNCTIONS(X)                                                                                          \
    X(DwmDefWindowProc)                                                                                                \
    X(DwmEnableBlurBehindWindow)                                                                                       \
    X(DwmEnableComposition)                                                                                            \
    X(DwmEnableMMCSS)                                                                                                  \
    X(DwmExtendFrameIntoClientArea)                                                                                    \
    X(DwmGetColorizationColor)                                                                                         \
    X(DwmGetCompositionTimingInfo)                                                                                     \
    X(DwmGetWindowAttribute)                                                                                           \
    X(DwmIsCompositionEnabled)                                                                                         \
    X(DwmModifyPreviousDxFrameDuration)                                                                                \
    X(DwmQueryThumbnailSourceSize)                                                                                     \
    X(DwmRegisterThumbnail)                                                                                            \
    X(DwmSetDxFrameDuration)                                                                                           \
    X(DwmSetPresentParameters)                                                                                         \
    X(DwmSetWindowAttribute)                                                                                           \
    X(DwmUnregisterThumbnail)                                                                                          \
    X(DwmUpdateThumbnailProperties)

class CExtDWM {
public:
    // Binds the system's dwmapi.dll unless told otherwise.
    explicit CExtDWM(const CExtSystemLibrarySource& source = CExtSystemLibrarySource());
    virtual ~CExtDWM();
    CExtDWM(const CExtDWM&) = delete;
    CExtDWM& operator=(const CExtDWM&) = delete;

    // Lets the module go and binds again from the source.
    void Bind(const CExtSystemLibrarySource& source);
    bool IsModuleLoaded() const { return m_hDwmApi != NULL; }

    // Wrappers: false (not handled) or 1 (S_FALSE: callers compare with
    // S_OK) when the function is missing.
    bool DwmDefWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMargins);
    HRESULT DwmGetWindowAttribute(HWND hWnd, DWORD dwAttribute, PVOID pvAttribute, DWORD cbAttribute);
    HRESULT DwmIsCompositionEnabled(BOOL* pbEnabled) const;
    HRESULT DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
    // True when dwmapi is there and reports desktop composition on.
    bool IsCompositionEnabled() const;

    // The bound functions; null when missing.
#define QLM_DWM_POINTER(name) decltype(&::name) m_pfn##name = NULL;
    QLM_DWM_FUNCTIONS(QLM_DWM_POINTER)
#undef QLM_DWM_POINTER

private:
    void Unbind();

    // The module, with our own reference.
    HMODULE m_hDwmApi = NULL;
};

// Dispatches the calling thread's queued non-client paint, erase and paint
// messages of all its windows.
void DispatchPendingPaintMessages(bool bNcPaint = true, bool bEraseBk = true, bool bPaint = true);
