// The native skin's set-up, colours and plain answers.
#include "ExtPaintManagerNativeXP.h"

#include "ExtAnimation.h"
#include "ExtNativeThemeScope.h"
#include "ExtSystemColors.h"

namespace {

// Logical colours 1021-1030 per visual-style kind: kind 1 (also 4-6), 2, 3.
const COLORREF kKindColors[3][10] = {
    {0xE7A27B, 0xD67563, 0xC65D21, 0xFF8E42, 0xFFFFFF, 0xFF8E42, 0xFFFFFF, 0xB54900, 0xF7D3C6, 0xCE5D29},
    {0xADD9CC, 0x84BDA5, 0x2D6656, 0x1D9272, 0xFFFFFF, 0xB8E7E0, 0xECFCFF, 0x408C77, 0xB8E7E0, 0x67A896},
    {0xD4C8C4, 0xC8B3B1, 0x3D3D3F, 0x7C7C7E, 0xFFFFFF, 0xE6E6E6, 0xFFFFFF, 0x927777, 0xE0D7D6, 0xC7B6B4},
};

// Whether the object is of the named class or derives from it; by name, as
// the controls stand above the skins.
bool IsKindOfName(CObject* pObject, LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    return pObject != NULL && pClass != NULL && pObject->IsKindOf(pClass);
}

}  // namespace

CExtPaintManagerNativeXP::CExtPaintManagerNativeXP()
{
    m_nStyleOptions |= styleButtonLikeCaptions | styleGroupBoxPageBorders | styleFlatDisabledText;
}

CExtPaintManagerNativeXP::~CExtPaintManagerNativeXP() {}

bool CExtPaintManagerNativeXP::IsControlsThemed() { return g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true); }

bool CExtPaintManagerNativeXP::IsVisualStyleActive() const
{
    return g_PaintManagerHolder.m_UxTheme.IsAppThemed() && GetVisualStyleKind() != 0;
}

void CExtPaintManagerNativeXP::InitTranslatedColors()
{
    CExtPaintManager::InitTranslatedColors();
    if (GetScreenColorDepth() <= 8 || !IsVisualStyleActive())
        return;
    const int nKind = GetVisualStyleKind();
    const COLORREF* pSet = kKindColors[nKind == 2 ? 1 : nKind == 3 ? 2 : 0];
    for (int i = 0; i < 10; i++)
        m_mapColorTranslate.SetAt(1021 + i, AddOrSetColor(pSet[i]));
}

const CExtAnimationParameters* CExtPaintManagerNativeXP::GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                                                const CExtAnimationClient* pAC,
                                                                                LPARAM lParam)
{
    // Buttons and spins fade their hover and press only where the desktop
    // composes windows.
    if (pHelperSrc != NULL && g_PaintManagerHolder.IsWin2000OrLater() &&
        g_PaintManagerHolder.m_DWM.IsCompositionEnabled() &&
        (IsKindOfName(pHelperSrc, "CExtButton") || IsKindOfName(pHelperSrc, "CExtSpinWnd")))
        return &ExtAnimationParameterSet(3);
    return CExtPaintManager::GetAnimationParameters(eAPT, pHelperSrc, pAC, lParam);
}

bool CExtPaintManagerNativeXP::GetFloatingFrameMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight)
{
    nBorderWidth = ::GetSystemMetrics(SM_CXFRAME);
    nBorderHeight = ::GetSystemMetrics(SM_CYFRAME);
    nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    return true;
}

COLORREF CExtPaintManagerNativeXP::GetControlBackgroundColor(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsControlsThemed())
        return CExtSystemColors::GetSysColor(COLOR_MENU);
    return GetColor(1000, pHelperSrc, lParam);
}

CSize CExtPaintManagerNativeXP::GetPushButtonTextOffset(CObject* pHelperSrc, LPARAM lParam)
{
    // A themed pressed button does not shift its content.
    if (IsControlsThemed())
        return CSize(0, 0);
    return CExtPaintManager::GetPushButtonTextOffset(pHelperSrc, lParam);
}

bool CExtPaintManagerNativeXP::UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam)
{
    // The check runs for what it does to the window; the answer is always
    // yes, so themed parents show through every control.
    CheckInheritedBackground(pHelperSrc, lParam);
    return true;
}

int CExtPaintManagerNativeXP::GetDropDownButtonWidth(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsControlsThemed())
        return ScaleDpi(::GetSystemMetrics(SM_CXHTHUMB), 0);
    return CExtPaintManager::GetDropDownButtonWidth(pHelperSrc, lParam);
}

int CExtPaintManagerNativeXP::GetAltDropDownButtonWidth(CObject* pHelperSrc, LPARAM lParam)
{
    return CExtPaintManagerNativeXP::GetDropDownButtonWidth(pHelperSrc, lParam);
}

RECT& CExtPaintManagerNativeXP::GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc, LPARAM lParam)
{
    CExtPaintManager::GetMenuMargins(rcMargins, pHelperSrc, lParam);
    if (!IsControlsThemed())
        return rcMargins;
    // One pixel less on every side than the classic frame, also below the
    // ribbon file menu's buttons.
    for (LONG* pSide : {&rcMargins.left, &rcMargins.top, &rcMargins.right, &rcMargins.bottom})
        (*pSide)--;
    return rcMargins;
}
