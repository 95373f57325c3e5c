// Property sheets: a modal sheet with two pages opens, switches pages and
// closes with OK or Cancel; a modeless sheet has no standard buttons.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "FrameworkTestIds.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// Log shared by both page classes and the tests. The handlers append before they call the base
// class, so the order is that of entry into the handlers. It outlives a single test, so a test
// that compares it has to clear it first.
std::vector<std::string> g_events;

class CFirstPage : public CPropertyPage {
public:
    CFirstPage() : CPropertyPage(IDD_TEST_PAGE_FIRST, IDS_TEST_PAGE_FIRST) {}
    CString m_strName = L"first";
    // Called at the end of OnSetActive, after the base class has done its part, so what a test
    // writes into the controls comes last. An empty function is skipped.
    std::function<void(CFirstPage&)> onActive;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEST_PAGE_EDIT, m_strName); }
    BOOL OnSetActive() override
    {
        g_events.push_back("first active");
        BOOL bResult = CPropertyPage::OnSetActive();
        if (onActive)
            onActive(*this);
        return bResult;
    }
    // The base version runs DoDataExchange, which stores the edit text in m_strName. Without that
    // call, text typed before a page switch would not reach the member.
    BOOL OnKillActive() override
    {
        g_events.push_back("first inactive");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        g_events.push_back("first apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { g_events.push_back("first reset"); }
};

class CSecondPage : public CPropertyPage {
public:
    CSecondPage() : CPropertyPage(IDD_TEST_PAGE_SECOND) {}
    int m_nOption = 0;
    std::function<void(CSecondPage&)> onActive;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_TEST_PAGE_CHECK, m_nOption); }
    BOOL OnSetActive() override
    {
        g_events.push_back("second active");
        BOOL bResult = CPropertyPage::OnSetActive();
        if (onActive)
            onActive(*this);
        return bResult;
    }
    BOOL OnApply() override
    {
        g_events.push_back("second apply");
        return CPropertyPage::OnApply();
    }
};

TEST(PropertyPage, RecordIsTheEightyEightByteFormWithCallbackAndTitle)
{
    CFirstPage first;
    // With 8-byte pointers the record is two 4-byte fields and ten pointer-sized ones: 8 + 80 =
    // 88.
    EXPECT_EQ(88u, sizeof(first.m_psp));
    EXPECT_EQ(88u, first.m_psp.dwSize);
    EXPECT_TRUE(first.m_psp.dwFlags & PSP_USECALLBACK);
    EXPECT_TRUE(first.m_psp.dwFlags & PSP_USETITLE);
    EXPECT_FALSE(first.m_psp.dwFlags & PSP_HASHELP);
    EXPECT_EQ(MAKEINTRESOURCEW(IDD_TEST_PAGE_FIRST), first.m_psp.pszTemplate);
    EXPECT_EQ((DLGPROC)AfxDlgProc, first.m_psp.pfnDlgProc);
    EXPECT_EQ((LPARAM)&first, first.m_psp.lParam);
    EXPECT_STREQ(L"First Page", (LPCWSTR)first.m_strCaption);
    CSecondPage second;
    // This page passes no title ID to its base constructor, so the title flag stays clear.
    EXPECT_FALSE(second.m_psp.dwFlags & PSP_USETITLE);
}

TEST(Sheet, HeaderTitlesSetTheirFlagsInThePageArray)
{
    CFirstPage first;
    CSecondPage second;
    second.m_strHeaderTitle = L"Title";
    second.m_strHeaderSubTitle = L"Subtitle";
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(&second, sheet.GetPage(1));
    // Fills m_psh without opening a window, so the records can be read directly.
    sheet.BuildPropPageArray();
    ASSERT_EQ(2u, sheet.m_psh.nPages);
    // The cast fixes the stride: pRecords[1] starts one V2 record after pRecords[0], and another
    // record size would read the wrong bytes.
    const PROPSHEETPAGEW_V2* pRecords = (const PROPSHEETPAGEW_V2*)sheet.m_psh.ppsp;
    // The mask tests two bits at once: page 0 has no header texts and shows neither bit, page 1
    // has both texts and shows both.
    EXPECT_EQ(0u, pRecords[0].dwFlags & 0x3000);
    EXPECT_EQ(0x3000u, pRecords[1].dwFlags & 0x3000);
    EXPECT_STREQ(L"Title", pRecords[1].pszHeaderTitle);
    EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_PROPSHEETPAGE);
}

TEST(Sheet, OpensSwitchesPagesAndClosesWithOK)
{
    g_events.clear();
    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    owner.ShowWindow(SW_SHOWNA);
    CFirstPage first;
    CSecondPage second;
    CPropertySheet sheet(IDS_TEST_SHEET, &owner);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    BOOL bOwnerDisabled = FALSE;
    CString strCaption;
    // Runs inside DoModal, the one time the owner's disabled state and the sheet's caption can be
    // seen. The results go into locals that are checked after the sheet has closed.
    first.onActive = [&](CFirstPage& page) {
        CPropertySheet* pSheet = (CPropertySheet*)CWnd::FromHandlePermanent(::GetParent(page.m_hWnd));
        bOwnerDisabled = !owner.IsWindowEnabled();
        if (pSheet != NULL) {
            pSheet->GetWindowText(strCaption);
            page.SetDlgItemText(IDC_TEST_PAGE_EDIT, L"typed");
            // Posted rather than sent, so the switch to page 1 starts only after this activation
            // has returned.
            pSheet->PostMessage(PSM_SETCURSEL, 1, 0);
        }
    };
    // Ticks the box, then posts the OK press for the same reason. The tick reaches m_nOption when
    // the sheet reads the page back.
    second.onActive = [&](CSecondPage& page) {
        page.SendDlgItemMessage(IDC_TEST_PAGE_CHECK, BM_SETCHECK, BST_CHECKED);
        ::PostMessageW(::GetParent(page.m_hWnd), PSM_PRESSBUTTON, PSBTN_OK, 0);
    };
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_STREQ(L"Test Sheet", (LPCWSTR)strCaption);
    EXPECT_STREQ(L"typed", (LPCWSTR)first.m_strName);
    EXPECT_EQ(1, second.m_nOption);
    // Both pages apply in page order, though the second is the active one when OK is pressed.
    // CSecondPage does not override OnKillActive, so its own deactivation leaves no entry.
    EXPECT_EQ((std::vector<std::string>{"first active", "first inactive", "second active", "first apply",
                                        "second apply"}),
              g_events);
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    owner.DestroyWindow();
}

TEST(Sheet, CancelClosesWithoutApplying)
{
    g_events.clear();
    CFirstPage first;
    CSecondPage second;
    CPropertySheet sheet(L"Cancelled");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // The cancel is posted while the first page is active, so the second never logs an activation.
    // The typed text stays in the edit control and m_strName keeps its initial value.
    first.onActive = [&](CFirstPage& page) {
        page.SetDlgItemText(IDC_TEST_PAGE_EDIT, L"discarded");
        ::PostMessageW(::GetParent(page.m_hWnd), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_STREQ(L"first", (LPCWSTR)first.m_strName);
    EXPECT_EQ((std::vector<std::string>{"first active", "first reset"}), g_events);
}

TEST(Sheet, ModelessSheetHasNoStandardButtonsAndEndsAboveThem)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CFirstPage first;
    CSecondPage second;
    CPropertySheet modal(L"Modal");
    modal.AddPage(&first);
    CPropertySheet sheet(L"Modeless");
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(&host));
    // Compared as a whole, so one flag too many fails as well as one missing.
    EXPECT_EQ(0x488u, sheet.m_psh.dwFlags);
    EXPECT_EQ(&sheet, CWnd::FromHandlePermanent(sheet.m_hWnd));
    for (int nID : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        HWND hButton = ::GetDlgItem(sheet.m_hWnd, nID);
        // A button may be absent altogether; one that exists has to be both hidden and disabled.
        if (hButton != NULL) {
            EXPECT_FALSE(::IsWindowVisible(hButton)) << nID;
            EXPECT_FALSE(::IsWindowEnabled(hButton)) << nID;
        }
    }
    CRect rectSheet, rectTab;
    sheet.GetWindowRect(&rectSheet);
    // Both rectangles are in screen coordinates, so their bottoms can be subtracted directly.
    sheet.GetTabControl()->GetWindowRect(&rectTab);
    // Shortened by the button band: the tab control reaches near the bottom.
    EXPECT_LT(rectSheet.bottom - rectTab.bottom, 20);
    sheet.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
