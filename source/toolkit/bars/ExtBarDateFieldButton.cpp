// The date field: a combo text field whose drop-down is the toolkit's
// date-picker menu (or one the customize site supplies); its list
// operations do nothing.
#include "ExtBarDateFieldButton.h"

#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtBarDateFieldButton, CExtBarTextFieldButton)

namespace {
// The drop-down picker's callbacks; the cookie is the button.
bool OnFieldPickerInit(CExtPopupInplaceDatePicker* pPicker, LPVOID pCookie)
{
    // The cookie is cast back unchecked, so it must be the button pointer that CreateDropDownMenu
    // stores. A missing picker is answered with false.
    return pPicker != NULL && static_cast<CExtBarDateFieldButton*>(pCookie)->OnDatePickerInitContent(*pPicker);
}
bool OnFieldPickerSelection(LPVOID pSelectionEvent, LPVOID pCookie)
{
    return static_cast<CExtBarDateFieldButton*>(pCookie)->OnDatePickerSelection(pSelectionEvent);
}
} // namespace

CExtBarDateFieldButton::CExtBarDateFieldButton(int nTextFieldWidth, CExtToolControlBar* pBar, UINT nCmdID,
                                               UINT nStyle)
    : CExtBarTextFieldButton(true, nTextFieldWidth, pBar, nCmdID, nStyle)
{
}

CExtPopupMenuWnd* CExtBarDateFieldButton::CreateDropDownMenu(bool bForMenu)
{
    // Without a receiver window there is no drop-down. Otherwise the customize site is asked
    // first, and a popup it supplies is returned as it is, without the picker set-up below.
    CWnd* pReceiver = GetFieldReceiver();
    if (pReceiver == NULL)
        return NULL;
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL) {
        CExtPopupMenuWnd* pPopup =
            pSite->OnTextFieldCreateDropPopup(this, GetCmdNode(false), pReceiver->GetSafeHwnd(), bForMenu);
        if (pPopup != NULL)
            return pPopup;
    }
    // A 1 x 1 grid and the default style hold when there is no site; a site gets the chance to
    // change them before the picker is configured.
    CSize sizeGridMin(1, 1), sizeGridMax(1, 1);
    DWORD dwPickerStyle = kPickerStyleDefault;
    if (pSite != NULL)
        pSite->OnDateFieldQueryGridAndStyle(this, GetCmdNode(false), sizeGridMin, sizeGridMax, dwPickerStyle);
    // The downcast gives null for a popup of another class, and the method then returns null.
    CExtPopupDatePickerMenuWnd* pPopup = DYNAMIC_DOWNCAST(
        CExtPopupDatePickerMenuWnd, CExtPopupMenuWnd::InstantiatePopupMenu(
                                        pReceiver->GetSafeHwnd(), RUNTIME_CLASS(CExtPopupDatePickerMenuWnd), this, 0));
    if (pPopup == NULL)
        return NULL;
    // The picker shows the one grid as both its least and its largest.
    pPopup->SetPickerParameters(m_lParamCookie, sizeGridMin, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, dwPickerStyle);
    // Callbacks and cookies are in place before CreateRootMenu, so the picker can reach the button
    // from its creation on. The cookie is a plain pointer: the button must outlive the popup.
    pPopup->m_pCbDatePickerInit = &OnFieldPickerInit;
    pPopup->m_pDatePickerInitCookie = this;
    pPopup->m_pCbDatePickerSelection = &OnFieldPickerSelection;
    pPopup->m_pDatePickerSelectionCookie = this;
    // A popup whose root menu fails is deleted here; after success the caller receives it.
    if (!pPopup->CreateRootMenu(pReceiver->GetSafeHwnd())) {
        delete pPopup;
        return NULL;
    }
    // The site hears only of pickers built here, not of a popup it supplied itself.
    if (pSite != NULL)
        pSite->OnFieldPopupCreated(this, GetCmdNode(false), pPopup);
    return pPopup;
}

bool CExtBarDateFieldButton::OnDatePickerInitContent(CWnd& wndPicker)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL)
        pSite->OnDateFieldEvent(this, GetCmdNode(false), wndPicker);
    return true;
}

bool CExtBarDateFieldButton::OnDatePickerSelection(LPVOID pSelectionData)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    return pSite != NULL && pSite->OnDateFieldNotify(this, GetCmdNode(false), pSelectionData);
}
