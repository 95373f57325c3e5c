// The paint manager, as far as the bitmaps and command icons need it now:
// the colour query, the disabled look of command icons, the process-wide
// holder with the system flags and msimg32's AlphaBlend, and the mark
// helpers; the holder's bridge list and change message, the default text
// font and the dialog-template hook of the toolkit's dialog bases. The
// paint-manager core completes the holder (system changes, DPI, themes,
// state streams) and the managers (colour table, fonts, XP look).
#pragma once
#include <afxwin.h>

#include "ExtPmBridgeList.h"

class CExtCmdIcon;

class CExtPaintManager : public CObject {
    DECLARE_DYNCREATE(CExtPaintManager)
public:
    // Colour indexes used so far.
    enum : int { CLR_TEXT_IN = 1015 };

    CExtPaintManager() {}
    ~CExtPaintManager() override {}

    virtual COLORREF GetColor(int nColorIndex, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // Makes the icon's disabled image from its main image; false and no
    // change for a null icon or one whose disabled image was supplied.
    virtual bool MakeDisabledIcon(CExtCmdIcon* pIcon);
    // Asked before a toolkit dialog or page is created: a replacement
    // template in global memory, or null (always null here).
    virtual HGLOBAL AdjustDialogTemplate(LPCDLGTEMPLATE lpDialogTemplate, CObject* pHelperSrc, bool bWizard = false,
                                         LPVOID lpvData = NULL);
    // Builds the manager's fonts when it is installed; so far the default
    // text font.
    virtual void InitFontsAndSysColors();

    // The default text font: the system's menu font (non-client metrics)
    // with the screen's character set, in the resource manager's dialog
    // face when one is set and installed.
    CFont m_FontNormal;

    typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    // Bridges listed with the holder hear of every install (after the new
    // manager's fonts are built).
    class CExtPaintManagerAutoPtr : public CExtPmBridgeList {
    public:
        // Platform flag bits.
        enum : BYTE { platform95Family = 0x02, platformNT = 0x20 };
        // Version flag bits.
        enum : BYTE { versionNT4OrLater = 0x02, version2000OrLater = 0x04 };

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

// Marks drawn pixel by pixel in a 7 x 7 cell at (x, y): colour c, and under
// each stroke the nearest colour to c's inverse.
void DrawCheckMarkPixels(HDC hDC, int x, int y, COLORREF color);
void DrawRadioDot(HDC hDC, int x, int y, COLORREF color);
void DrawSquareMark(HDC hDC, int x, int y, COLORREF color);
