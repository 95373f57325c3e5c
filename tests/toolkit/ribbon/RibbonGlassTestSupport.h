// A stand-in for the desktop window manager while a ribbon test runs on
// glass: composition on or off, the manager's own hit test, the bounds of
// its caption buttons, and a log of the attributes and glass margins the
// toolkit sets.
#pragma once
#include "ExtPaintManagerHolder.h"

#include <dwmapi.h>

#include <vector>

namespace ribbonharness {

struct FakeWindowManager {
    bool bComposition = true;
    // The manager's hit-test answer for every point; 0: not handled.
    LRESULT nHitTest = 0;
    // DWMWA_CAPTION_BUTTON_BOUNDS; the query fails unless set.
    bool bButtonBounds = false;
    RECT rcButtonBounds = {0, 0, 0, 0};
    struct Attribute {
        HWND hWnd;
        DWORD dwAttribute;
        DWORD dwValue;
        bool operator==(const Attribute& other) const
        {
            return hWnd == other.hWnd && dwAttribute == other.dwAttribute && dwValue == other.dwValue;
        }
    };
    std::vector<Attribute> attributes;
    struct Extension {
        HWND hWnd;
        MARGINS margins;
    };
    std::vector<Extension> extensions;

    static FakeWindowManager& Get()
    {
        static FakeWindowManager wm;
        return wm;
    }
};

// Binds the toolkit's window-manager functions to the stand-in (reset to
// composition on, nothing logged) and puts the real ones back at the end.
class ScopedFakeWindowManager {
public:
    ScopedFakeWindowManager() : m_saved(Dwm())
    {
        FakeWindowManager::Get() = FakeWindowManager();
        CExtDWM& dwm = Dwm();
        dwm.m_pfnDwmIsCompositionEnabled = [](BOOL* pb) -> HRESULT {
            *pb = FakeWindowManager::Get().bComposition ? TRUE : FALSE;
            return S_OK;
        };
        dwm.m_pfnDwmDefWindowProc = [](HWND, UINT, WPARAM, LPARAM, LRESULT* pResult) -> BOOL {
            const FakeWindowManager& wm = FakeWindowManager::Get();
            if (!wm.bComposition || wm.nHitTest == 0)
                return FALSE;
            *pResult = wm.nHitTest;
            return TRUE;
        };
        dwm.m_pfnDwmGetWindowAttribute = [](HWND, DWORD dwAttribute, PVOID pv, DWORD cb) -> HRESULT {
            const FakeWindowManager& wm = FakeWindowManager::Get();
            if (dwAttribute != DWMWA_CAPTION_BUTTON_BOUNDS || !wm.bButtonBounds || cb != sizeof(RECT))
                return E_FAIL;
            *static_cast<RECT*>(pv) = wm.rcButtonBounds;
            return S_OK;
        };
        dwm.m_pfnDwmSetWindowAttribute = [](HWND hWnd, DWORD dwAttribute, LPCVOID pv, DWORD cb) -> HRESULT {
            DWORD dwValue = 0;
            if (cb == sizeof(DWORD))
                dwValue = *static_cast<const DWORD*>(pv);
            FakeWindowManager::Get().attributes.push_back({hWnd, dwAttribute, dwValue});
            return S_OK;
        };
        dwm.m_pfnDwmExtendFrameIntoClientArea = [](HWND hWnd, const MARGINS* pMargins) -> HRESULT {
            FakeWindowManager::Get().extensions.push_back({hWnd, *pMargins});
            return S_OK;
        };
    }
    ~ScopedFakeWindowManager() { m_saved.Restore(Dwm()); }
    ScopedFakeWindowManager(const ScopedFakeWindowManager&) = delete;
    ScopedFakeWindowManager& operator=(const ScopedFakeWindowManager&) = delete;

private:
    static CExtDWM& Dwm() { return g_PaintManagerHolder.m_DWM; }
    struct Saved {
        explicit Saved(const CExtDWM& dwm)
            : pfnEnabled(dwm.m_pfnDwmIsCompositionEnabled), pfnDefWindowProc(dwm.m_pfnDwmDefWindowProc),
              pfnGet(dwm.m_pfnDwmGetWindowAttribute), pfnSet(dwm.m_pfnDwmSetWindowAttribute),
              pfnExtend(dwm.m_pfnDwmExtendFrameIntoClientArea)
        {
        }
        void Restore(CExtDWM& dwm) const
        {
            dwm.m_pfnDwmIsCompositionEnabled = pfnEnabled;
            dwm.m_pfnDwmDefWindowProc = pfnDefWindowProc;
            dwm.m_pfnDwmGetWindowAttribute = pfnGet;
            dwm.m_pfnDwmSetWindowAttribute = pfnSet;
            dwm.m_pfnDwmExtendFrameIntoClientArea = pfnExtend;
        }
        decltype(&::DwmIsCompositionEnabled) pfnEnabled;
        decltype(&::DwmDefWindowProc) pfnDefWindowProc;
        decltype(&::DwmGetWindowAttribute) pfnGet;
        decltype(&::DwmSetWindowAttribute) pfnSet;
        decltype(&::DwmExtendFrameIntoClientArea) pfnExtend;
    } m_saved;
};

} // namespace ribbonharness
