// The process-wide holder of the installed paint manager: the system's
// version flags, the optional msimg32 entry points, installs and the bridges
// that hear of them.
#pragma once
// Included at the end of ExtPaintManager.h.

// Bridges listed with the holder hear of every install (after the new
// manager's fonts are built).
class CExtPaintManager::CExtPaintManagerAutoPtr : public CExtPmBridgeList {
public:
    // Platform flag bits.
    enum : BYTE { platform95Family = 0x02, platformNT = 0x20 };
    // Version flag bits.
    enum : BYTE { versionNT4OrLater = 0x02, version2000OrLater = 0x04, versionVistaOrLater = 0x08 };

    CExtPaintManagerAutoPtr();
    ~CExtPaintManagerAutoPtr();
    CExtPaintManagerAutoPtr(const CExtPaintManagerAutoPtr&) = delete;
    CExtPaintManagerAutoPtr& operator=(const CExtPaintManagerAutoPtr&) = delete;

    // Installs the given manager (owned from now on), or the default one
    // for null.
    bool InstallPaintManager(CExtPaintManager* pManager);
    CExtPaintManager* GetPaintManager();
    CExtPaintManager* operator->() { return GetPaintManager(); }

    bool IsNtFamily() const { return (m_nPlatformFlags & platformNT) != 0; }
    bool Is95Family() const { return (m_nPlatformFlags & platform95Family) != 0; }
    bool IsWin2000OrLater() const { return (m_nVersionFlags & version2000OrLater) != 0; }
    // Whether the window passes system changes on for its frame. With no
    // toolkit status bar, outer dock bar or tab window in existence yet,
    // every window does while the option is on.
    bool IsSystemChangeResponder(CWnd* pWnd) const
    {
        (void)pWnd;
        return m_bSystemChangeResponder;
    }
    bool m_bSystemChangeResponder = true;
    bool IsWinVistaOrLater() const { return (m_nVersionFlags & versionVistaOrLater) != 0; }

    BYTE m_nPlatformFlags = 0;
    BYTE m_nVersionFlags = 0;
    HMODULE m_hMsImg32 = NULL;
    // msimg32's AlphaBlend, null when missing. Tests may replace it.
    AlphaBlendFn m_pfnMsImgAlphaBlend = NULL;

private:
    CExtPaintManager* m_pManager = NULL;
    // Non-zero while an install runs.
    int m_nInstallDepth = 0;
};
};

extern CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;
