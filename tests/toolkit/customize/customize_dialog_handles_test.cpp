// Test runs alone: the dialog is shown and activated; other programs taking
// the activation on a shared desktop make it paint states it made no
// objects for before, after the count was taken.
// The customize dialog, opened by customize mode with every page, each page
// visited and the dialog closed, twenty times over: no window, menu, icon
// or GDI object is left behind.
#include <gtest/gtest.h>

#include "CustomizeFormTestSupport.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"

using namespace customizeformtest;

namespace {

// One customize-mode round: every page shown, then Close.
void OpenVisitAndClose(FormHost& host, int& nPages)
{
    ASSERT_TRUE(host.site.RunInCustomizeMode([&]() {
        CExtCustomizeForm* pForm = host.site.m_pLastForm;
        ASSERT_NE(nullptr, pForm);
        nPages = pForm->GetPageCount();
        for (int i = 0; i < nPages; i++) {
            pForm->SetActivePage(i);
            PumpPending();
        }
        ::SendMessageW(pForm->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       (LPARAM)::GetDlgItem(pForm->m_hWnd, IDCANCEL));
    }));
    PumpPending();
}

} // namespace

TEST(CustomizeDialogHandles, TwentyOpeningsWithEveryPageLeaveNoHandles)
{
    FormHost host;
    ASSERT_TRUE(host.Create(0x3F));
    int nPages = 0;
    for (int i = 0; i < 2; i++)
        OpenVisitAndClose(host, nPages);
    EXPECT_GE(nPages, 1);
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    const int nGdi = qlmtest::CountGdiObjects();
    for (int i = 0; i < 20; i++)
        OpenVisitAndClose(host, nPages);
    EXPECT_EQ(users, qlmtest::CountUserObjects());
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}
