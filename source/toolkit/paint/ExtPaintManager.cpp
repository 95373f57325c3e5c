#include "ExtPaintManager.h"
#include "ExtCmdIcon.h"

IMPLEMENT_DYNCREATE(CExtPaintManager, CObject)

COLORREF CExtPaintManager::GetColor(int nColorIndex, CObject* pHelperSrc, LPARAM lParam)
{
    // The colour table comes with the paint-manager core; until then only
    // the text colour is known.
    if (nColorIndex == CLR_TEXT_IN)
        return ::GetSysColor(COLOR_WINDOWTEXT);
    return COLORREF(-1);
}

bool CExtPaintManager::MakeDisabledIcon(CExtCmdIcon* pIcon)
{
    if (pIcon == NULL || (pIcon->m_dwFlags & CExtCmdIcon::flagDisabledSupplied) != 0)
        return false;
    CExtBitmap& disabled = pIcon->m_bmpDisabled;
    if (!disabled.AssignFromBitmap(pIcon->m_bmpNormal) || !disabled.ConvertTo32Bit())
        return false;
    disabled.ConvertToGrayscale();
    disabled.AdjustAlpha(-0.75);
    return true;
}

// Built on first use of the holder, so it depends on no other global's
// construction order.
CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;

CExtPaintManager::CExtPaintManagerAutoPtr::CExtPaintManagerAutoPtr()
{
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&vi);
#pragma GCC diagnostic pop
    if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        m_nPlatformFlags |= platform95Family;
    if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        m_nPlatformFlags |= platformNT;
        if (vi.dwMajorVersion > 3)
            m_nVersionFlags |= versionNT4OrLater;
        if (vi.dwMajorVersion > 4)
            m_nVersionFlags |= version2000OrLater;
    }
    if (IsWin2000OrLater()) {
        m_hMsImg32 = ::LoadLibraryW(L"msimg32.dll");
        if (m_hMsImg32 != NULL)
            m_pfnMsImgAlphaBlend = (AlphaBlendFn)(void*)::GetProcAddress(m_hMsImg32, "AlphaBlend");
    }
}

CExtPaintManager::CExtPaintManagerAutoPtr::~CExtPaintManagerAutoPtr()
{
    delete m_pManager;
    m_pManager = NULL;
    m_pfnMsImgAlphaBlend = NULL;
    if (m_hMsImg32 != NULL)
        ::FreeLibrary(m_hMsImg32);
}

bool CExtPaintManager::CExtPaintManagerAutoPtr::InstallPaintManager(CExtPaintManager* pManager)
{
    // A bridge that installs while it hears of an install would delete the
    // manager the others are about to hear of: refused.
    if (m_nInstallDepth != 0)
        return false;
    if (pManager != NULL && pManager == m_pManager)
        return true;
    delete m_pManager;
    m_pManager = pManager != NULL ? pManager : new CExtPaintManager;
    ++m_nInstallDepth;
    m_pManager->InitFontsAndSysColors();
    NotifyPaintManagerChanged(m_pManager);
    --m_nInstallDepth;
    return true;
}

CExtPaintManager* CExtPaintManager::CExtPaintManagerAutoPtr::GetPaintManager()
{
    if (m_pManager == NULL)
        InstallPaintManager(NULL);
    return m_pManager;
}
