// The Keyboard and Options pages inside the customize dialog: they work
// there as in any sheet, are refreshed through the dialog, and leave no
// window or GDI object behind when the dialog closes.
#include <gtest/gtest.h>

#include "CustomizePageTestSupport.h"
#include "ExtCustomizeForm.h"
#include "ExtPopupMenuWnd.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"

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
    // The dialog as the site makes it when its options ask for both pages;
    // it deletes itself and its pages with its window.
    CExtCustomizeForm* pForm = new CExtCustomizeForm;
    pForm->AddCustomizePage(new CExtCustomizePageKeyboard);
    pForm->AddCustomizePage(new CExtCustomizePageParms);
    ASSERT_TRUE(pForm->Create(host.pFrame, (DWORD)-1, 0));
    const HWND hForm = pForm->m_hWnd;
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

TEST(CustomizeFormPages, OpeningTheDialogAndVisitingBothPagesLeavesNoHandlesBehind)
{
    PageHost host;
    ASSERT_TRUE(host.CreateFrameAndSite(customizetest::kSiteOptions));
    ASSERT_TRUE(AddTestCategories(host));
    auto round = [&]() {
        CExtCustomizeForm* pForm = new CExtCustomizeForm;
        CExtCustomizePageKeyboard* pKeyboard = new CExtCustomizePageKeyboard;
        CExtCustomizePageParms* pOptions = new CExtCustomizePageParms;
        pForm->AddCustomizePage(pKeyboard);
        pForm->AddCustomizePage(pOptions);
        ASSERT_TRUE(pForm->Create(host.pFrame, (DWORD)-1, 0));
        ChooseComboItem(*pKeyboard, CExtCustomizePageKeyboard::idCategories, 0);
        ChooseListRow(*pKeyboard, CExtCustomizePageKeyboard::idCommandList, 1);
        ASSERT_TRUE(pForm->SetActivePage(pOptions));
        ChooseComboItem(*pOptions, CExtCustomizePageParms::idAnimation, 0);
        pForm->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        pForm->DestroyWindow();
        PumpPending();
    };
    for (int i = 0; i < 2; i++)
        round();
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    const int nGdi = qlmtest::CountGdiObjects();
    for (int i = 0; i < 20; i++)
        round();
    EXPECT_EQ(users, qlmtest::CountUserObjects());
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}
