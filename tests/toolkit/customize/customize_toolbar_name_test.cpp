// The toolbar-name dialog: a name with spaces around it is taken without
// them, a blank name keeps the dialog open with its message and changes
// nothing, tabs are part of a name, and a current name shows when the
// dialog opens.
// Test runs alone: the cases check which control has the focus.
#include <gtest/gtest.h>

#include "CustomizeFormTestSupport.h"
#include "ExtCustomizeDlgToolbarName.h"

using namespace customizeformtest;

namespace {

// Counts the blank-name messages instead of showing the box.
class CTestNameDialog : public CExtCustomizeDlgToolbarName {
public:
    using CExtCustomizeDlgToolbarName::CExtCustomizeDlgToolbarName;
    int m_nBlankMessages = 0;

protected:
    void ShowBlankNameMessage() override { m_nBlankMessages++; }
};

// What is typed and what pressing OK does with it.
struct NameCase {
    const wchar_t* szTyped;
    bool bAccepted;
    const wchar_t* szName;
};

void TypeAndPressOK(HWND hDlg, const wchar_t* szText)
{
    ::SetDlgItemTextW(hDlg, CExtCustomizeDlgToolbarName::idToolbarName, szText);
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

} // namespace

TEST(ToolbarNameDialog, SpacesAroundANameGoBlankNamesAreRefusedAndTabsStay)
{
    CFormTestFrame* pFrame = new CFormTestFrame;
    ASSERT_TRUE(pFrame->CreateHost(CRect(40, 40, 680, 400)));
    // Blank names keep the dialog open, so one dialog takes the rows up to
    // the first accepted one.
    const std::vector<std::vector<NameCase>> dialogs = {
        {{L"   ", false, L""}, {L"", false, L""}, {L" word ", true, L"word"}},
        {{L"\t\t", true, L"\t\t"}},
        {{L"  two  words ", true, L"two  words"}},
    };
    int nDialog = 0;
    for (const auto& rows : dialogs) {
        SCOPED_TRACE(nDialog);
        const bool bRename = nDialog == 1;
        CTestNameDialog dlg(bRename ? CExtCustomizeDlgToolbarName::IDD_RENAME_TOOLBAR
                                    : CExtCustomizeDlgToolbarName::IDD_NEW_TOOLBAR,
                            pFrame);
        if (bRename)
            dlg.m_strToolbarName = L"Current &Name";
        const bool bPicture = nDialog == 0;
        const auto check = [&]() {
            HWND hDlg = dlg.m_hWnd;
            ASSERT_NE(nullptr, hDlg);
            EXPECT_STREQ(bRename ? L"Rename Toolbar" : L"New Toolbar", Text(hDlg));
            // Rename opens with the current name, New empty.
            EXPECT_STREQ(bRename ? L"Current &Name" : L"", Text(dlg, CExtCustomizeDlgToolbarName::idToolbarName));
            EXPECT_STREQ(L"Toolbar name:", Text(::GetWindow(hDlg, GW_CHILD)));
            if (bPicture)
                WriteWindowPicture(hDlg, L"toolbar-name.png");
            int nBlank = 0;
            for (const NameCase& row : rows) {
                TypeAndPressOK(hDlg, row.szTyped);
                if (row.bAccepted)
                    return;
                PumpPending();
                EXPECT_TRUE(::IsWindow(hDlg)) << "refused: " << (int)wcslen(row.szTyped);
                EXPECT_EQ(++nBlank, dlg.m_nBlankMessages);
                EXPECT_EQ(::GetDlgItem(hDlg, CExtCustomizeDlgToolbarName::idToolbarName), ::GetFocus());
            }
        };
        AtNextTick([&]() {
            check();
            // Whatever the checks found, the dialog ends.
            if (::IsWindow(dlg.m_hWnd))
                ::PostMessageW(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        }, 300);
        const INT_PTR nResult = dlg.DoModal();
        const NameCase& last = rows.back();
        EXPECT_EQ(last.bAccepted ? IDOK : IDCANCEL, nResult);
        if (last.bAccepted) {
            EXPECT_STREQ(last.szName, dlg.m_strToolbarName);
        }
        nDialog++;
    }
    pFrame->DestroyWindow();
    PumpPending();
}

TEST(ToolbarNameDialog, TheTemplatesHaveTheirSizeTitlesAndControls)
{
    for (UINT nID : {30217u, 30218u}) {
        HRSRC hRes = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID), (LPCWSTR)RT_DIALOG);
        ASSERT_NE(nullptr, hRes) << nID;
        const DLGTEMPLATE* pTemplate = (const DLGTEMPLATE*)::LockResource(::LoadResource(AfxGetResourceHandle(), hRes));
        ASSERT_NE(nullptr, pTemplate);
        EXPECT_EQ(186, pTemplate->cx);
        EXPECT_EQ(68, pTemplate->cy);
        EXPECT_EQ(4, pTemplate->cdit);
        EXPECT_EQ((DWORD)(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU),
                  pTemplate->style & (DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    }
}
