// The site's side of the customize dialog: making it with the pages the
// options ask for, and telling it about toolbars shown or hidden.
#include "ExtCustomize.h"
#include "ExtCustomizeForm.h"
#include "ExtCustomizePageCommands.h"
#include "ExtCustomizePageKeyboard.h"
#include "ExtCustomizePageParms.h"
#include "ExtCustomizePageToolbars.h"
#include "ExtResourceManager.h"

namespace {
// The pages in the dialog's order, each with the option that asks for it.
struct FormPage_t {
    DWORD dwOption;
    CPropertyPage* (*pfnCreate)();
};

template <class TPage>
CPropertyPage* CreatePage()
{
    return new TPage;
}

const FormPage_t kFormPages[] = {
    {CExtCustomizeSite::optionToolbarsPage, &CreatePage<CExtCustomizePageToolbars>},
    {CExtCustomizeSite::optionCommandsPage, &CreatePage<CExtCustomizePageCommands>},
    {CExtCustomizeSite::optionKeyboardPage, &CreatePage<CExtCustomizePageKeyboard>},
    {CExtCustomizeSite::optionOptionsPage, &CreatePage<CExtCustomizePageParms>},
};
} // namespace

HWND CExtCustomizeSite::CreateCustomizeForm()
{
    CExtCustomizeForm* pForm = NULL;
    try {
        pForm = new CExtCustomizeForm;
        for (const FormPage_t& page : kFormPages) {
            if ((m_dwOptions & page.dwOption) == 0)
                continue;
            CPropertyPage* pPage = page.pfnCreate();
            if (pForm->AddCustomizePage(pPage) == NULL) {
                delete pPage;
                AfxThrowMemoryException();
            }
        }
        const DWORD dwExStyle = g_ResourceManager->IsRightToLeft() ? WS_EX_LAYOUTRTL : 0;
        if (pForm->Create(GetCustomizedWindow(), (DWORD)-1, 0)) {
            if (dwExStyle != 0)
                pForm->ModifyStyleEx(0, dwExStyle);
            return pForm->GetSafeHwnd();
        }
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    // A form with a window goes with its window; one without is deleted
    // here with its pages.
    if (pForm != NULL) {
        if (pForm->GetSafeHwnd() != NULL)
            pForm->DestroyWindow();
        else
            delete pForm;
    }
    return NULL;
}

void CExtCustomizeSite::OnToolbarListChanged(CControlBar* pBar)
{
    CExtCustomizeForm* pForm = DYNAMIC_DOWNCAST(CExtCustomizeForm, CWnd::FromHandlePermanent(GetCustomizeFormHwnd()));
    if (pForm != NULL)
        pForm->OnToolbarListChanged(pBar);
}

void CExtCustomizeSite::OnBarStateChanged(CControlBar* pBar)
{
    if (IsCustomizeMode())
        OnToolbarListChanged(pBar);
}
