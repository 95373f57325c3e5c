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
class CExtAnimationClient;
class CExtAnimationParameters;

class CExtPaintManager : public CObject {
    DECLARE_SERIAL(CExtPaintManager)
public:
    // Asks a window to paint the background it inherits from its parent.
    static UINT g_nMsgPaintInheritedBackground;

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
    // How many steps, and how long each, the event animates; the caller
    // does not own the answer. The default look answers (0, 0) for every
    // event, so nothing animates in it.
    virtual const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                                  const CExtAnimationClient* pAC, LPARAM lParam = 0);

    // The default text font: the system's menu font (non-client metrics)
    // with the screen's character set, in the resource manager's dialog
    // face when one is set and installed.
    CFont m_FontNormal;

    typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    // The process-wide holder of the installed manager (ExtPaintManagerHolder.h).
    class CExtPaintManagerAutoPtr;
};

// The default look. The paint-manager issue gives it its own drawing; until
// then it draws as its base.
class CExtPaintManagerXP : public CExtPaintManager {
    DECLARE_SERIAL(CExtPaintManagerXP)
public:
    CExtPaintManagerXP() {}
};

#include "ExtPaintManagerHolder.h"

// Marks drawn pixel by pixel in a 7 x 7 cell at (x, y): colour c, and under
// each stroke the nearest colour to c's inverse.
void DrawCheckMarkPixels(HDC hDC, int x, int y, COLORREF color);
void DrawRadioDot(HDC hDC, int x, int y, COLORREF color);
void DrawSquareMark(HDC hDC, int x, int y, COLORREF color);
