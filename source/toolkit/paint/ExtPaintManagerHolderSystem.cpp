// The holder's optional system functions (msimg32, user32), the screen DPI
// and the rebinding of the system libraries.
#include "ExtPaintManager.h"

// Optional Windows functions are looked up at run time here, and their pointers stay null where
// the system lacks them, so a caller has to test a pointer before using it. The holder owns its
// msimg32 handle and frees it on unbinding, but merely borrows the one for user32.
// RebindSystemLibraries renews the theme, DWM and msimg32 bindings and then reads the theme again.
// The DPI values and the layered-window test come from the screen DC.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

namespace {

template <class Fn>
void Bind(Fn& pfn, HMODULE hModule, LPCSTR lpszName)
{
    // A library that failed to load passes NULL here, which leaves each of its pointers null.
    pfn = hModule != NULL ? (Fn)(void*)::GetProcAddress(hModule, lpszName) : NULL;
}

}  // namespace

void Holder::BindMsImg32(const CExtSystemLibrarySource& source)
{
    // Releasing first keeps a repeated bind from leaking a library reference, and leaves null
    // pointers if the version test returns early.
    UnbindMsImg32();
    if (!IsWin2000OrLater())
        return;
    // Only the system's own copy: a msimg32.dll placed beside the program
    // must never be loaded.
    m_hMsImg32 = source.Load(L"msimg32.dll");
    Bind(m_pfnMsImgGradientFill, m_hMsImg32, "GradientFill");
    Bind(m_pfnMsImgAlphaBlend, m_hMsImg32, "AlphaBlend");
    Bind(m_pfnMsImgAlphaDIBBlend, m_hMsImg32, "AlphaDIBBlend");
    Bind(m_pfnMsImgTransparentBlt, m_hMsImg32, "TransparentBlt");
    Bind(m_pfnMsImgTransparentDIBits, m_hMsImg32, "TransparentDIBits");
}

void Holder::UnbindMsImg32()
{
    // The pointers go before the library does, so none of them outlives the code it points to.
    m_pfnMsImgGradientFill = NULL;
    m_pfnMsImgAlphaBlend = NULL;
    m_pfnMsImgAlphaDIBBlend = NULL;
    m_pfnMsImgTransparentBlt = NULL;
    m_pfnMsImgTransparentDIBits = NULL;
    if (m_hMsImg32 != NULL)
        ::FreeLibrary(m_hMsImg32);
    m_hMsImg32 = NULL;
}

void Holder::BindUser32()
{
    // The copy the process already has; no reference of our own to free.
    m_hUser32 = ::GetModuleHandleW(L"user32.dll");
    Bind(m_pfnAnimateWindow, m_hUser32, "AnimateWindow");
    Bind(m_pfnSetLayeredWindowAttributes, m_hUser32, "SetLayeredWindowAttributes");
    Bind(m_pfnUpdateLayeredWindow, m_hUser32, "UpdateLayeredWindow");
    Bind(m_pfnPrintWindow, m_hUser32, "PrintWindow");
    typedef BOOL(WINAPI * SetProcessDPIAwareFn)();
    SetProcessDPIAwareFn pfnSetProcessDPIAware = NULL;
    Bind(pfnSetProcessDPIAware, m_hUser32, "SetProcessDPIAware");
    if (pfnSetProcessDPIAware != NULL)
        pfnSetProcessDPIAware();
}

void Holder::RebindSystemLibraries(const CExtSystemLibrarySource& source)
{
    m_UxTheme.Bind(source);
    m_DWM.Bind(source);
    BindMsImg32(source);
    // Comes last because it queries the theme through m_UxTheme, which must be bound by then.
    DetectThemeName();
}

void Holder::MeasureDpi()
{
    HDC hDC = ::GetDC(NULL);
    // On failure the DPI values already held stay in place.
    if (hDC == NULL)
        return;
    SetDpi(::GetDeviceCaps(hDC, LOGPIXELSX), ::GetDeviceCaps(hDC, LOGPIXELSY));
    ::ReleaseDC(NULL, hDC);
}

void Holder::SetDpi(int nDpiX, int nDpiY)
{
    m_nDpiX = nDpiX;
    m_nDpiY = nDpiY;
    // Whole-number mean: 96 and 121 give 108.
    m_nDpiMean = (nDpiX + nDpiY) / 2;
}

bool Holder::IsDpiScalingOn(int nAxis) const
{
    if (nAxis < 0 || nAxis > 2)
        return false;
    // Axes 0, 1 and 2 test the bits 1, 2 and 4 of the display flags.
    return (m_nDisplayFlags & (1 << nAxis)) != 0;
}

bool Holder::CanUseLayeredWindows() const
{
    if (!IsWin2000OrLater() || m_pfnUpdateLayeredWindow == NULL)
        return false;
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return false;
    const int nBitsPerPixel = ::GetDeviceCaps(hDC, BITSPIXEL) * ::GetDeviceCaps(hDC, PLANES);
    ::ReleaseDC(NULL, hDC);
    // Depth counts all planes: 8 bits on one plane fail, 16 bits pass.
    return nBitsPerPixel > 14;
}
