// The process-wide holder of the installed paint manager and of what the
// whole toolkit needs to know about the system: the Windows version, the
// screen DPI, the visual-style theme, the optional msimg32 and user32
// functions, the visual-styles and composition bindings, and the bridges
// that hear of installs and system changes.
#pragma once
// Included at the end of ExtPaintManager.h.
#include "ExtDWM.h"
#include "ExtPmSynchronizeSink.h"
#include "ExtSystemLibrary.h"
#include "ExtUxTheme.h"

class CArchive;

class CExtPaintManager::CExtPaintManagerAutoPtr : public CExtPmSynchronizeSink, public CExtPmBridgeList {
public:
    // Platform flags (GetVersionEx's platform and the oldest systems).
    enum : BYTE {
        platformWin32s = 0x01,
        platform95Family = 0x02,
        platformWin95 = 0x04,
        platformWin98 = 0x08,
        platform95FamilyAbove40 = 0x10,
        platformNT = 0x20,
        platformNT4 = 0x40,
        platformWin2000 = 0x80,
    };
    // Version flags.
    enum : BYTE {
        versionWinXP = 0x01,
        versionNT4OrLater = 0x02,
        version2000OrLater = 0x04,
        versionXPOrLater = 0x08,
        versionVista = 0x10,
        versionVistaOrLater = 0x20,
        versionWin7 = 0x40,
        versionAboveVista = 0x80,
    };
    // Display flags: DPI scaling per axis, and the skinned non-client
    // scroll bars (not before Windows 2000).
    enum : BYTE {
        displayScaleHorz = 0x01,
        displayScaleVert = 0x02,
        displayScaleMean = 0x04,
        displayNcScrollBars = 0x08,
        displayAll = 0x0F,
    };
    // The visual-style theme kinds.
    enum e_theme_kind_t { themeNone = 0, themeLunaBlue = 1, themeLunaOlive = 2, themeLunaSilver = 3, themeRoyale = 4 };

    // What a version record says, as flags and as text.
    struct VersionFacts {
        BYTE nPlatformFlags = 0;
        BYTE nVersionFlags = 0;
        CString strDescription;
    };
    // Pure: "<name> v.<major>.<minor> (build <n>) <service pack>".
    static VersionFacts DescribeVersion(const OSVERSIONINFOW& vi);

    typedef BOOL(WINAPI* GradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    typedef BOOL(WINAPI* AlphaDIBBlendFn)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT, int, int,
                                          int, int, BLENDFUNCTION);
    typedef BOOL(WINAPI* TransparentBltFn)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    typedef BOOL(WINAPI* TransparentDIBitsFn)(HDC, int, int, int, int, const void*, const BITMAPINFO*, UINT, int,
                                              int, int, int, UINT);
    typedef BOOL(WINAPI* AnimateWindowFn)(HWND, DWORD, DWORD);
    typedef BOOL(WINAPI* SetLayeredWindowAttributesFn)(HWND, COLORREF, BYTE, DWORD);
    typedef BOOL(WINAPI* UpdateLayeredWindowFn)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                DWORD);
    typedef BOOL(WINAPI* PrintWindowFn)(HWND, HDC, UINT);

    CExtPaintManagerAutoPtr();
    // Forgets the bridges without telling them, lets msimg32 go and deletes
    // the installed manager.
    ~CExtPaintManagerAutoPtr() override;

    // ---- install ----
    // Installs the given manager (owned from then on), or a new XP skin for
    // null, builds its fonts, colours and brushes and tells the command
    // manager, the bridges and the sinks. Installing the installed manager
    // only answers true. An install started while another runs (from a
    // bridge's or sink's reaction) is refused with false, and then a given
    // manager stays with the caller, who must delete it. False also when
    // the XP skin cannot be made.
    bool InstallPaintManager(CExtPaintManager* pManager);
    // True when a manager is installed, else the result of installing the
    // XP skin.
    bool EnsureInstalled();
    // The installed manager, the XP skin on first use; null only when it
    // cannot be made.
    CExtPaintManager* GetPaintManager();
    CExtPaintManager* operator->() { return GetPaintManager(); }
    // True while an install runs: windows that learn of a change then post
    // the change message to themselves and react when it arrives.
    bool IsInstallRunning() const { return m_nInstallDepth != 0; }

    // ---- system ----
    bool IsNtFamily() const { return (m_nPlatformFlags & platformNT) != 0; }
    bool Is95Family() const { return (m_nPlatformFlags & platform95Family) != 0; }
    bool IsWin95() const { return (m_nPlatformFlags & platformWin95) != 0; }
    bool IsNT4() const { return (m_nPlatformFlags & platformNT4) != 0; }
    bool IsWin2000OrLater() const { return (m_nVersionFlags & version2000OrLater) != 0; }
    bool IsWinXPOrLater() const { return (m_nVersionFlags & versionXPOrLater) != 0; }
    bool IsWinVistaOrLater() const { return (m_nVersionFlags & versionVistaOrLater) != 0; }
    const CString& GetSystemDescription() const { return m_strOsVer; }
    const OSVERSIONINFOW& GetVersionInfo() const { return m_osVerData; }

    // The screen DPI, measured once at start (never again).
    int GetDpiX() const { return m_nDpiX; }
    int GetDpiY() const { return m_nDpiY; }
    int GetDpiMean() const { return m_nDpiMean; }
    // Axis 0 horizontal, 1 vertical, 2 mean; false for any other axis.
    bool IsDpiScalingOn(int nAxis) const;
    BYTE GetDisplayFlags() const { return m_nDisplayFlags; }
    void SetDisplayFlags(BYTE nFlags) { m_nDisplayFlags = BYTE(nFlags & displayAll); }
    // Sets the DPI as if measured (the mean follows); for tests.
    void SetDpi(int nDpiX, int nDpiY);
    bool IsNcScrollBarsOn() const { return (m_nDisplayFlags & displayNcScrollBars) != 0; }

    // Scroll lines per wheel notch, at least 2 (the page setting 0xFFFFFFFF
    // stays); cached until a setting, display or theme change.
    UINT GetWheelScrollLines();
    // The setting as the wheel uses it: 0 and 1 become 2.
    static UINT ClampWheelScrollLines(UINT nLines);

    // Reads the visual-style theme: its kind and the task band's colours.
    void DetectThemeName();

    // Binds the visual-styles, composition and msimg32 libraries again
    // from the source (tests: the system's copies, none, or a stand-in),
    // then reads the theme again.
    void RebindSystemLibraries(const CExtSystemLibrarySource& source);
    // Binds msimg32's five functions from the source (none before Windows
    // 2000).
    void BindMsImg32(const CExtSystemLibrarySource& source);

    // ---- system changes ----
    // Whether the window is the one that passes system changes on for its
    // frame: a toolkit status bar always; otherwise the frame's toolkit
    // status bar, else its first outer dock bar, else the first MDI tab
    // window that wants the role; with none of them, every window.
    bool IsSystemChangeResponder(CWnd* pWnd) const;
    // The handlers of WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_DISPLAYCHANGE
    // and WM_THEMECHANGED: for the responder only, the manager rebuilds and
    // every bridge hears of it. True when the change was passed on.
    bool OnSysColorChange(CWnd* pWndNotifySrc);
    bool OnSettingChange(CWnd* pWndNotifySrc, UINT uFlags, LPCTSTR lpszSection);
    bool OnDisplayChange(CWnd* pWndNotifySrc, INT nDepthBPP, CPoint ptSizes);
    bool OnThemeChanged(CWnd* pWndNotifySrc, WPARAM wParam, LPARAM lParam);

    // ---- state streams ----
    // The manager's class and its synchronised state, in a stream at its
    // start (on hGlobal when given); null on failure. The caller releases it.
    IStream* SaveStateToStream(HGLOBAL hGlobal = NULL) override;
    // Installs a manager of the stored class with the stored state. A class
    // that is not a paint manager is refused before anything is made.
    void LoadStateFromStream(IStream* pStream) override;
    // Stores or loads the installed manager's class and state. On failure:
    // rethrows with bEnableThrowExceptions, else false.
    bool SerializePaintManager(CArchive& ar, bool bEnableThrowExceptions = false);

    // When clear, no window passes system changes on.
    bool m_bSystemChangeResponder = true;

    BYTE m_nPlatformFlags = 0;
    BYTE m_nVersionFlags = 0;

    // Theme kind (e_theme_kind_t) and the task band's theme colours: edge
    // light, highlight, shadow, dark shadow, fill, fill hint, accent hint.
    int m_nThemeKind = themeNone;
    bool m_bTaskBandColorsValid = false;
    COLORREF m_clrTaskBand[7] = {};

    CExtUxTheme m_UxTheme;
    CExtDWM m_DWM;

    // msimg32's functions, null when missing (tests may replace them).
    GradientFillFn m_pfnMsImgGradientFill = NULL;
    AlphaBlendFn m_pfnMsImgAlphaBlend = NULL;
    AlphaDIBBlendFn m_pfnMsImgAlphaDIBBlend = NULL;
    TransparentBltFn m_pfnMsImgTransparentBlt = NULL;
    TransparentDIBitsFn m_pfnMsImgTransparentDIBits = NULL;
    // user32's optional functions, null when missing.
    AnimateWindowFn m_pfnAnimateWindow = NULL;
    SetLayeredWindowAttributesFn m_pfnSetLayeredWindowAttributes = NULL;
    UpdateLayeredWindowFn m_pfnUpdateLayeredWindow = NULL;
    PrintWindowFn m_pfnPrintWindow = NULL;
    // Layered windows can be used: Windows 2000 or later, more than 14 bits
    // per pixel and UpdateLayeredWindow there.
    bool m_bLayeredWindows = false;

private:
    bool CanUseLayeredWindows() const;
    void BindUser32();
    void MeasureDpi();
    void UnbindMsImg32();

    CExtPaintManager* m_pManager = NULL;
    bool m_bWheelCacheValid = false;
    UINT m_nWheelLines = 0;
    CString m_strOsVer = L"Unknown";
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    int m_nDpiMean = 96;
    BYTE m_nDisplayFlags = displayAll;
    int m_nInstallDepth = 0;
    HMODULE m_hMsImg32 = NULL;
    HMODULE m_hUser32 = NULL;
    OSVERSIONINFOW m_osVerData = {};
};

extern CExtPaintManager::CExtPaintManagerAutoPtr g_PaintManagerHolder;
