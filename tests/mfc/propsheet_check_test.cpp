// A live modeless sheet takes pages added and removed after its creation
// (the page list, the tab count and the active page follow) and takes the
// dialog keys of its own windows.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "FrameworkTestIds.h"

namespace {

// Follows one page through removal and return; each step relies on the list left by the one
// before.
TEST(SheetCheck, PagesAreAddedAndRemovedWhileTheSheetIsOpen)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CPropertyPage first(IDD_TEST_PAGE_FIRST, IDS_TEST_PAGE_FIRST);
    CPropertyPage second(IDD_TEST_PAGE_SECOND);
    CPropertySheet sheet(L"Live");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(&host));
    ASSERT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(&first, sheet.GetActivePage());

    // Removes the page that is active, so the sheet must move on to second, which slides from
    // index 1 to 0.
    sheet.RemovePage(&first);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(&second, sheet.GetPage(0));
    EXPECT_EQ(-1, sheet.GetPageIndex(&first));
    EXPECT_EQ(&second, sheet.GetActivePage());
    sheet.RemovePage(5); // no such page: nothing happens
    EXPECT_EQ(1, sheet.GetPageCount());

    // A page added again goes to the end: first was at index 0 and is now at 1.
    sheet.AddPage(&first);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(1, sheet.GetPageIndex(&first));
    // A page's window is created when the page is first shown, so activation must precede the
    // checks on its handle and its edit control.
    ASSERT_TRUE(sheet.SetActivePage(&first));
    EXPECT_EQ(&first, sheet.GetActivePage());
    ASSERT_NE(nullptr, first.m_hWnd);
    EXPECT_EQ(&first, CWnd::FromHandlePermanent(first.m_hWnd)) << "the page added late is a framework window too";
    EXPECT_NE(nullptr, first.GetDlgItem(IDC_TEST_PAGE_EDIT));
    // The sheet goes before the host window it was created with.
    sheet.DestroyWindow();
    host.DestroyWindow();
}

TEST(SheetCheck, ModelessSheetTakesTheDialogKeysOfItsOwnWindowsOnly)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CPropertyPage first(IDD_TEST_PAGE_FIRST, IDS_TEST_PAGE_FIRST);
    CPropertySheet sheet(L"Keys");
    sheet.AddPage(&first);
    ASSERT_TRUE(sheet.Create(&host));
    CWnd* pEdit = first.GetDlgItem(IDC_TEST_PAGE_EDIT);
    ASSERT_NE(nullptr, pEdit);

    // Built by hand and passed straight to the sheet, so no real key press or focus is involved.
    MSG tab = {};
    tab.hwnd = pEdit->m_hWnd;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_TRUE(sheet.PreTranslateMessage(&tab)) << "Tab inside the sheet is the sheet's";
    // Only the window differs from the first message, so the opposite result can come from nothing
    // else.
    MSG elsewhere = tab;
    elsewhere.hwnd = host.m_hWnd;
    EXPECT_FALSE(sheet.PreTranslateMessage(&elsewhere)) << "a key of another window is left alone";
    sheet.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
