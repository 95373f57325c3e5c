// Test runs alone: the toolbars' check marks are clicked with SendInput.
// The customize dialog's Toolbars page: its buttons by the site's options,
// the toolbars with their names and marks (a click shows or hides the bar at
// once, a bar hidden elsewhere clears its mark), user toolbars made, renamed
// and deleted (only once the site let them go), the reset of an application
// toolbar and the command-set choice.
#include <gtest/gtest.h>

#include "CustomizeFormTestSupport.h"
#include "ExtCustomizeDlgToolbarName.h"

using namespace customizeformtest;
using customizetest::kToolBarB;

namespace {

typedef CExtCustomizePageToolbars BarsPage;

// Answers the delete question without a box.
class CTestToolbarsPage : public CExtCustomizePageToolbars {
public:
    int m_nDeleteAsked = 0;

protected:
    bool ConfirmToolbarDelete(CExtToolControlBar* pBar) override
    {
        (void)pBar;
        m_nDeleteAsked++;
        return true;
    }
};

CExtCustomizeForm* NewToolbarsForm()
{
    CExtCustomizeForm* pForm = new CExtCustomizeForm;
    pForm->AddCustomizePage(new CTestToolbarsPage);
    return pForm;
}

// Answers the next name dialog with the text (checking the name it opened
// with) and OK.
void AnswerNameDialog(const wchar_t* szExpectedAtOpen, const wchar_t* szTyped)
{
    std::wstring expected = szExpectedAtOpen, typed = szTyped;
    AtNextTick([expected, typed]() {
        HWND hDlg = ::GetActiveWindow();
        ASSERT_NE(nullptr, hDlg);
        EXPECT_EQ(expected, std::wstring(Text(::GetDlgItem(hDlg, CExtCustomizeDlgToolbarName::idToolbarName))));
        ::SetDlgItemTextW(hDlg, CExtCustomizeDlgToolbarName::idToolbarName, typed.c_str());
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
        // A dialog the name did not end is cancelled: the test goes on.
        if (::IsWindow(hDlg))
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
}

void Select(BarsPage& page, int nIndex)
{
    page.GetToolbarList().SetCurSel(nIndex);
    Notify(page, BarsPage::idToolbarList, LBN_SELCHANGE);
}

int IndexOf(BarsPage& page, const wchar_t* szName)
{
    const std::vector<std::wstring> texts = ListTexts(page.GetToolbarList());
    for (size_t i = 0; i < texts.size(); i++) {
        if (texts[i] == szName)
            return (int)i;
    }
    return -1;
}

// Which of Rename, Delete, Reset and New are enabled, as "RDSN" letters.
std::string EnabledButtons(BarsPage& page)
{
    std::string s;
    s += IsEnabled(page, BarsPage::idRename) ? 'R' : '-';
    s += IsEnabled(page, BarsPage::idDelete) ? 'D' : '-';
    s += IsEnabled(page, BarsPage::idReset) ? 'S' : '-';
    s += IsEnabled(page, BarsPage::idNew) ? 'N' : '-';
    return s;
}

void ClickCheckBox(BarsPage& page, int nIndex)
{
    CRect rcItem;
    page.GetToolbarList().GetItemRect(nIndex, &rcItem);
    page.GetToolbarList().ClientToScreen(&rcItem);
    controlstest::Click(CPoint(rcItem.left + 5, rcItem.CenterPoint().y));
    PumpPending();
}

} // namespace

TEST(ToolbarsPage, OnlyResetRemainsInNewsPlaceWithoutUserToolbarsAndNothingWithoutCommandsEither)
{
    struct Row {
        DWORD dwOptions;
        const char* szShown;  // Rename, Delete, Reset, New
        bool bResetAtNew;
    };
    const Row rows[] = {
        {0x2F, "RDSN", false},
        {0x2B, "--S-", true},
        {0x29, "----", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dwOptions);
        FormHost host;
        ASSERT_TRUE(host.Create(row.dwOptions));
        host.site.makeForm = &NewToolbarsForm;
        const HWND hWnd = host.site.CreateCustomizeForm();
        ASSERT_NE(nullptr, hWnd);
        BarsPage& page = *ToolbarsPage(host.site.m_pLastForm);
        std::string shown;
        shown += IsShown(page, BarsPage::idRename) ? 'R' : '-';
        shown += IsShown(page, BarsPage::idDelete) ? 'D' : '-';
        shown += IsShown(page, BarsPage::idReset) ? 'S' : '-';
        shown += IsShown(page, BarsPage::idNew) ? 'N' : '-';
        EXPECT_EQ(row.szShown, shown);
        CRect rcNew(200, 19, 293, 34), rcReset(200, 76, 293, 91);
        page.MapDialogRect(&rcNew);
        page.MapDialogRect(&rcReset);
        EXPECT_EQ(row.bResetAtNew ? rcNew : rcReset, ControlRect(page, BarsPage::idReset));
        ::DestroyWindow(hWnd);
        PumpPending();
    }
}

TEST(ToolbarsPage, MarksShowAndHideBarsAndUserToolbarsAreMadeRenamedAndDeleted)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    host.site.makeForm = &NewToolbarsForm;
    CExtToolControlBar& barB = host.pFrame->m_wndToolBarB;
    ASSERT_TRUE(host.site.RunInCustomizeMode([&]() {
        CExtCustomizeForm* pForm = host.site.m_pLastForm;
        ASSERT_NE(nullptr, pForm);
        CTestToolbarsPage& page = *static_cast<CTestToolbarsPage*>(ToolbarsPage(pForm));
        CExtCustomizeToolbarsListBox& list = page.GetToolbarList();
        PumpPending();
        const int nFormat = IndexOf(page, L"Format");
        ASSERT_GE(nFormat, 0);
        ASSERT_GE(IndexOf(page, L"Standard"), 0);
        EXPECT_EQ(0, list.GetCurSel());
        EXPECT_EQ(1, list.GetCheck(nFormat));
        // Nothing left of the box, 2 pixels right of it; nothing for no item.
        EXPECT_EQ(CRect(0, 0, 2, 0), list.GetCheckMargins(nFormat));
        EXPECT_EQ(CRect(0, 0, 0, 0), list.GetCheckMargins(list.GetCount()));
        // A single command set: no menu choice.
        EXPECT_FALSE(IsShown(page, BarsPage::idShowMenuLabel));
        EXPECT_FALSE(IsShown(page, BarsPage::idCommandSet));

        // A mark clicked shows or hides its bar at once.
        ClickCheckBox(page, nFormat);
        EXPECT_FALSE(barB.IsVisible());
        EXPECT_EQ(0, list.GetCheck(nFormat));
        ClickCheckBox(page, nFormat);
        EXPECT_TRUE(barB.IsVisible());
        EXPECT_EQ(1, list.GetCheck(nFormat));
        // A bar hidden elsewhere (its own close button) clears its mark.
        host.pFrame->ShowControlBar(&barB, FALSE, FALSE);
        EXPECT_TRUE(PumpMessagesUntil([&]() { return list.GetCheck(nFormat) == 0; }));
        host.pFrame->ShowControlBar(&barB, TRUE, FALSE);
        EXPECT_TRUE(PumpMessagesUntil([&]() { return list.GetCheck(nFormat) == 1; }));

        // An application toolbar can only be reset.
        Select(page, IndexOf(page, L"Standard"));
        EXPECT_EQ("--SN", EnabledButtons(page));
        const int nResets = host.site.m_nResets, nAsked = host.site.m_nConfirmAsked;
        Click(page, BarsPage::idReset);
        EXPECT_EQ(nAsked + 1, host.site.m_nConfirmAsked);
        EXPECT_EQ(nResets + 1, host.site.m_nResets);

        // A user toolbar made while the dialog is open is listed at once,
        // without its '&'.
        CExtToolControlBar* pMine = host.site.CreateUserToolbar(L"&Mine");
        ASSERT_NE(nullptr, pMine);
        const int nMine = IndexOf(page, L"Mine");
        ASSERT_GE(nMine, 0);
        EXPECT_EQ(1, list.GetCheck(nMine));
        Select(page, nMine);
        EXPECT_EQ(pMine, page.GetSelectedToolbar());
        EXPECT_EQ("RD-N", EnabledButtons(page));
        // Rename opens with the current name and passes the typed '&' on.
        AnswerNameDialog(L"&Mine", L"My &Tools");
        Click(page, BarsPage::idRename);
        EXPECT_EQ(nMine, IndexOf(page, L"My Tools"));
        EXPECT_EQ(nMine, list.GetCurSel());
        EXPECT_EQ(pMine, page.GetSelectedToolbar());
        CString strName;
        EXPECT_TRUE(host.site.GetBarInfo(pMine, NULL, NULL, &strName, NULL));
        EXPECT_STREQ(L"My &Tools", strName);

        // New: the name without its spaces, the new bar shown and selected.
        AnswerNameDialog(L"", L" Extra ");
        Click(page, BarsPage::idNew);
        const int nExtra = IndexOf(page, L"Extra");
        ASSERT_EQ(list.GetCount() - 1, nExtra);
        EXPECT_EQ(nExtra, list.GetCurSel());
        CExtToolControlBar* pExtra = page.GetSelectedToolbar();
        ASSERT_NE(nullptr, pExtra);
        EXPECT_TRUE(pExtra->IsVisible());
        EXPECT_EQ(1, list.GetCheck(nExtra));
        WriteWindowPicture(pForm->m_hWnd, L"customize-toolbars.png");

        // A delete the site refuses keeps the row and the selection.
        host.site.m_bRefuseDelete = true;
        Click(page, BarsPage::idDelete);
        EXPECT_EQ(1, page.m_nDeleteAsked);
        EXPECT_EQ(nExtra, IndexOf(page, L"Extra"));
        EXPECT_EQ(nExtra, list.GetCurSel());
        EXPECT_EQ(pExtra, page.GetSelectedToolbar());
        EXPECT_TRUE(host.site.IsRegisteredBar(pExtra));
        // Deleted: the row goes and the first row is selected.
        host.site.m_bRefuseDelete = false;
        const int nCount = list.GetCount();
        Click(page, BarsPage::idDelete);
        EXPECT_FALSE(host.site.IsRegisteredBar(pExtra));
        EXPECT_EQ(nCount - 1, list.GetCount());
        EXPECT_EQ(-1, IndexOf(page, L"Extra"));
        EXPECT_EQ(0, list.GetCurSel());
        EXPECT_EQ(nMine, IndexOf(page, L"My Tools"));
    }));
}

TEST(ToolbarsPage, DeletingTheLastToolbarLeavesOnlyNewEnabled)
{
    FormHost host;
    ASSERT_TRUE(host.Create());
    host.site.makeForm = &NewToolbarsForm;
    host.site.m_bEmptyToolbarsPage = true;
    ASSERT_TRUE(host.site.RunInCustomizeMode([&]() {
        BarsPage& page = *ToolbarsPage(host.site.m_pLastForm);
        CExtCustomizeToolbarsListBox& list = page.GetToolbarList();
        EXPECT_EQ(0, list.GetCount());
        EXPECT_EQ("---N", EnabledButtons(page));
        AnswerNameDialog(L"", L"Solo");
        Click(page, BarsPage::idNew);
        ASSERT_EQ(1, list.GetCount());
        EXPECT_EQ(0, list.GetCurSel());
        EXPECT_EQ("RD-N", EnabledButtons(page));
        Click(page, BarsPage::idDelete);
        EXPECT_EQ(0, list.GetCount());
        EXPECT_EQ(nullptr, page.GetSelectedToolbar());
        EXPECT_EQ("---N", EnabledButtons(page));
    }));
}

TEST(ToolbarsPage, TheMenuChoiceSetsTheCommandSetAndARefreshKeepsItByName)
{
    FormHost host;
    host.pFrame = new CFormTestFrame;
    ASSERT_TRUE(host.pFrame->CreateHost(CRect(40, 40, 680, 400)));
    ASSERT_TRUE(host.site.AddCommandSet(host.pFrame, L"Default", true));
    ASSERT_TRUE(host.site.AddCommandSet(host.pFrame, L"Second"));
    ASSERT_TRUE(host.site.EnableCustomization(host.pFrame, customizetest::kSiteOptions));
    host.site.makeForm = &NewToolbarsForm;
    ASSERT_TRUE(host.site.RunInCustomizeMode([&]() {
        BarsPage& page = *ToolbarsPage(host.site.m_pLastForm);
        CComboBox* pCombo = (CComboBox*)page.GetDlgItem(BarsPage::idCommandSet);
        EXPECT_TRUE(IsShown(page, BarsPage::idShowMenuLabel));
        EXPECT_TRUE(IsShown(page, BarsPage::idCommandSet));
        ASSERT_EQ(2, pCombo->GetCount());
        EXPECT_EQ(host.site.GetCommandSetIndex(host.site.GetCurrentCommandSet()), pCombo->GetCurSel());
        pCombo->SetCurSel(1);
        Notify(page, BarsPage::idCommandSet, CBN_SELENDOK);
        EXPECT_EQ(host.site.CommandSetAt(1), host.site.GetCurrentCommandSet());
        // Chosen by name again after a refresh, whatever the site's current set.
        host.site.SetCurrentCommandSet(host.site.CommandSetAt(0));
        EXPECT_EQ(1, page.SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0));
        CString strChosen;
        pCombo->GetLBText(pCombo->GetCurSel(), strChosen);
        EXPECT_STREQ(L"Second", strChosen);
    }));
}
