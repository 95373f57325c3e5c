// The date field: a combo text field whose drop-down is a date picker
// supplied by the customize site; its list operations do nothing.
#include "ExtBarDateFieldButton.h"

#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtBarDateFieldButton, CExtBarTextFieldButton)

CExtBarDateFieldButton::CExtBarDateFieldButton(int nTextFieldWidth, CExtToolControlBar* pBar, UINT nCmdID,
                                               UINT nStyle)
    : CExtBarTextFieldButton(true, nTextFieldWidth, pBar, nCmdID, nStyle)
{
}

CExtPopupMenuWnd* CExtBarDateFieldButton::CreateDropDownMenu(bool bForMenu)
{
    CWnd* pReceiver = GetFieldReceiver();
    if (pReceiver == NULL)
        return NULL;
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL)
        return pSite->OnTextFieldCreateDropPopup(this, GetCmdNode(false), pReceiver->GetSafeHwnd(), bForMenu);
    // The toolkit's date-picker menu is wired here once it exists.
    return NULL;
}

bool CExtBarDateFieldButton::OnDatePickerInitContent(CWnd& wndPicker)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    if (pSite != NULL)
        pSite->OnDateFieldInit(this, GetCmdNode(false), wndPicker);
    return true;
}

bool CExtBarDateFieldButton::OnDatePickerSelection(LPVOID pSelectionData)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    return pSite != NULL && pSite->OnDateFieldNotify(this, GetCmdNode(false), pSelectionData);
}
