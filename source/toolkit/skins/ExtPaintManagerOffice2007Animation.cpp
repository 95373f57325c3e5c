// How long and in how many steps the Office 2007 and 2010 skins fade a
// window or button from one look to the next: by the kind of the asking
// object, and for ribbon buttons by their place on the ribbon.
#include "ExtPaintManagerOffice2007.h"

#include "ExtAnimation.h"
#include "ExtBarButton.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

#include <initializer_list>

namespace {

// The shared parameter sets: (0, 0), (5, 40), (6, 40), (7, 40).
enum : int { kNone = 0, kFive = 1, kSix = 2, kSeven = 3 };

const CExtAnimationParameters* Set(int nIndex) { return &ExtAnimationParameterSet(nIndex); }

// Whether the object is of the named class or derives from it. By name:
// the controls stand above the skins, and some ribbon classes come with
// the ribbon itself; a class not in the program is never matched.
bool IsKindOfName(const CObject* pObject, LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    return pObject != NULL && pClass != NULL && pObject->IsKindOf(pClass);
}

bool IsAnyOf(const CObject* pObject, std::initializer_list<LPCSTR> names)
{
    for (LPCSTR name : names)
        if (IsKindOfName(pObject, name))
            return true;
    return false;
}

// A button on a ribbon page, by its kind and place.
const CExtAnimationParameters* RibbonPageButtonParameters(int eAPT, CExtBarButton* pButton)
{
    CExtBarButton* pParent = pButton->GetParentButton();
    if (IsKindOfName(pButton, "CExtRibbonButtonDialogLauncher") && (eAPT == 0 || eAPT == 1))
        return Set(kNone);
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
        return Set(pParent == NULL ? kFive : kNone);
    if (IsKindOfName(pButton, "CExtRibbonButtonTabPage"))
        return Set(eAPT == 0 ? kNone : kSeven);
    if ((pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup))) ||
        pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)) ||
        IsKindOfName(pButton, "CExtRibbonButtonQuickAccessContentExpand"))
        return Set(kFive);
    return Set(eAPT == 0 ? kNone : kFive);
}

}  // namespace

const CExtAnimationParameters* CExtPaintManagerOffice2007_Impl::GetAnimationParameters(
    int eAPT, CObject* pHelperSrc, const CExtAnimationClient* pAC, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetAnimationParameters(eAPT, pHelperSrc, pAC, lParam);
    if (!g_PaintManagerHolder.IsWin2000OrLater())
        return Set(kNone);
    if (IsAnyOf(pHelperSrc, {"CExtButton", "CExtScrollBar"}))
        return Set(kSeven);
    if (IsAnyOf(pHelperSrc, {"CExtDatePickerWnd", "CExtDurationWnd", "CExtSpinWnd"}))
        return Set(kSix);
    if (IsKindOfName(pHelperSrc, "CExtRibbonGalleryWnd"))
        return Set(kFive);
    // A bar button asks with its bar as the object and itself as the
    // client.
    CExtBarButton* pButton = const_cast<CExtBarButton*>(dynamic_cast<const CExtBarButton*>(pAC));
    if (pButton == NULL)
        pButton = DYNAMIC_DOWNCAST(CExtBarButton, pHelperSrc);
    if (pButton == NULL)
        return Set(kNone);
    CExtToolControlBar* pBar = pButton->GetBar();
    const bool bOnRibbonBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonBar));
    if (IsR3OrOffice2010() && (pButton->GetParentButton() != NULL ||
                               (bOnRibbonBar && pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)))))
        return Set(kNone);
    if (pButton->IsOnRibbonPage())
        return RibbonPageButtonParameters(eAPT, pButton);
    return Set(kNone);
}
