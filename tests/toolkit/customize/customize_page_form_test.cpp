// The Keyboard and Options pages inside the site's customize dialog: they
// work there as in any sheet and are refreshed through the dialog.
#include <gtest/gtest.h>

#include "CustomizePageTestSupport.h"
#include "ExtCustomizeForm.h"
#include "ExtPopupMenuWnd.h"

using namespace customizepagetest;

namespace {

template <class TPage>
TPage* FindPage(CExtCustomizeForm* pForm)
{
    for (POSITION pos = pForm->GetCustomizePages().GetHeadPosition(); pos != NULL;) {
        CObject* pPage = (CObject*)(CPropertyPage*)pForm->GetCustomizePages().GetNext(pos);
        if (TPage* pFound = dynamic_cast<TPage*>(pPage))
            return pFound;
    }
    return NULL;
}

} // namespace

TEST(CustomizeFormPages, TheKeyboardAndOptionsPagesWorkInsideTheCustomizeDialog)
{
    PageHost host;
    ASSERT_TRUE(host.CreateFrameAndSite(customizetest::kSiteOptions));
    ASSERT_TRUE(AddTestCategories(host));
    CExtCustomizeSite::CommandSet_t* pSet = host.site.CommandSetAt(0);
    const CExtCustomizeSite::CCmdKeyInfo keyCtrlK(true, true, false, false, 'K');
    pSet->AssignKey(kCmdFirst, keyCtrlK);
    // The site's dialog with the pages its options ask for; it deletes
    // itself and its pages with its window.
    const HWND hForm = host.site.CreateCustomizeForm();
    ASSERT_NE(nullptr, hForm);
    CExtCustomizeForm* pForm = DYNAMIC_DOWNCAST(CExtCustomizeForm, CWnd::FromHandlePermanent(hForm));
    ASSERT_NE(nullptr, pForm);
    CExtCustomizePageKeyboard* pKeyboard = FindPage<CExtCustomizePageKeyboard>(pForm);
    CExtCustomizePageParms* pOptions = FindPage<CExtCustomizePageParms>(pForm);
    ASSERT_TRUE(pKeyboard != NULL && pOptions != NULL);

    // Keyboard: the command's key is listed and removed through the page.
    ASSERT_TRUE(pForm->SetActivePage(pKeyboard));
    PumpPending();
    ASSERT_NE(nullptr, pKeyboard->GetSafeHwnd());
    EXPECT_EQ(pSet, pKeyboard->GetChosenCommandSet());
    ChooseComboItem(*pKeyboard, CExtCustomizePageKeyboard::idCategories, 0);
    ChooseListRow(*pKeyboard, CExtCustomizePageKeyboard::idCommandList, 0);
    EXPECT_EQ(kCmdFirst, pKeyboard->GetChosenCommand());
    ChooseListRow(*pKeyboard, CExtCustomizePageKeyboard::idKeyList, 0);
    Click(*pKeyboard, CExtCustomizePageKeyboard::idRemove);
    EXPECT_EQ(0u, pSet->GetCommandForKey(keyCtrlK));

    // Options: a box writes its option, and the dialog's refresh shows an
    // option changed elsewhere.
    ASSERT_TRUE(pForm->SetActivePage(pOptions));
    PumpPending();
    ASSERT_NE(nullptr, pOptions->GetSafeHwnd());
    const bool bShadows = CExtPopupMenuWnd::g_bMenuShadows;
    SetCheckAndClick(*pOptions, CExtCustomizePageParms::idMenuShadows, !bShadows);
    EXPECT_EQ(!bShadows, CExtPopupMenuWnd::g_bMenuShadows);
    CExtPopupMenuWnd::g_bMenuShadows = bShadows;
    ::SendMessageW(hForm, CExtCustomizeSite::g_nMsgSyncContent, 0, 0);
    EXPECT_EQ(bShadows, IsChecked(*pOptions, CExtCustomizePageParms::idMenuShadows));

    ::DestroyWindow(hForm);
    PumpPending();
}
