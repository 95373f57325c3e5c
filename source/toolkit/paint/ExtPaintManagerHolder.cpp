// The holder's life, installs and the wheel setting.
#include "ExtPaintManager.h"

#include "ExtCmdManager.h"

#include <new>

typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

Holder::CExtPaintManagerAutoPtr()
{
    m_osVerData.dwOSVersionInfoSize = sizeof(m_osVerData);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&m_osVerData);
#pragma GCC diagnostic pop
    VersionFacts facts = DescribeVersion(m_osVerData);
    m_nPlatformFlags = facts.nPlatformFlags;
    m_nVersionFlags = facts.nVersionFlags;
    m_strOsVer = facts.strDescription;
    if (!IsWin2000OrLater())
        m_nDisplayFlags &= ~displayNcScrollBars;
    DetectThemeName();
    BindMsImg32(CExtSystemLibrarySource::SystemFolder());
    // The process becomes DPI aware before any DPI is measured.
    BindUser32();
    MeasureDpi();
    m_bLayeredWindows = CanUseLayeredWindows();
}

Holder::~CExtPaintManagerAutoPtr()
{
    // The bridge list empties itself without telling the bridges: they may
    // be gone already at exit.
    UnbindMsImg32();
    delete m_pManager;
    m_pManager = NULL;
}

bool Holder::InstallPaintManager(CExtPaintManager* pManager)
{
    // A bridge or sink that installs while it hears of an install would
    // delete the manager the others are about to hear of.
    if (m_nInstallDepth != 0)
        return false;
    if (m_pManager != NULL) {
        if (m_pManager == pManager)
            return true;
        delete m_pManager;
        m_pManager = NULL;
    }
    if (pManager == NULL) {
        try {
            pManager = new CExtPaintManagerXP;
        } catch (CException* e) {
            e->Delete();
        } catch (const std::bad_alloc&) {
        }
        if (pManager == NULL)
            return false;
    }
    m_pManager = pManager;
    // The depth goes back to 0 also when a reaction throws, or every later
    // install would be refused.
    struct DepthScope {
        int& nDepth;
        explicit DepthScope(int& n) : nDepth(n) { ++nDepth; }
        ~DepthScope() { --nDepth; }
    } depth(m_nInstallDepth);
    m_pManager->InitFontsAndSysColors();
    m_pManager->InitTranslatedColors();
    m_pManager->InitBlendBrushes();
    // Command icons drop their generated images before any bridge repaints.
    g_CmdManager.OnPaintManagerChanged(m_pManager);
    NotifyPaintManagerChanged(m_pManager);
    BroadcastState(NULL);
    return true;
}

bool Holder::EnsureInstalled() { return m_pManager != NULL || InstallPaintManager(NULL); }

CExtPaintManager* Holder::GetPaintManager()
{
    EnsureInstalled();
    return m_pManager;
}

UINT Holder::GetWheelScrollLines()
{
    if (m_bWheelCacheValid)
        return m_nWheelLines;
    m_bWheelCacheValid = true;
    UINT nLines = 3;
    if (!IsWin95())
        ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    m_nWheelLines = ClampWheelScrollLines(nLines);
    return m_nWheelLines;
}

UINT Holder::ClampWheelScrollLines(UINT nLines)
{
    // Unsigned: the page setting 0xFFFFFFFF stays.
    return nLines < 2 ? 2 : nLines;
}
