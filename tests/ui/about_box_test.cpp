// The About box: product, version and caption with and without a language
// file, and its picture.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "AboutDlg.h"
#include "LangStrings.h"
#include "ProgramResourceIds.h"
#include "WindowPicture.h"
#include "controls/WindowTestSupport.h"

namespace {

// Checks the texts the About box shows with no language table, with one lacking its texts, and
// with one holding them. Each test loads its texts before creating the dialog, then reads the
// caption and controls back from the live window; teardown empties the shared table for the next
// test.
struct AboutBox : ::testing::Test {
    CAboutDlg dlg;

    void TearDown() override
    {
        // Also runs after a failed ASSERT, when there may be no window to destroy.
        if (dlg.GetSafeHwnd() != NULL)
            dlg.DestroyWindow();
        FreeLanguageTable();
    }
    CString Caption()
    {
        CString str;
        dlg.GetWindowText(str);
        return str;
    }
    // Needs a created dialog and the id of one of its controls, since GetDlgItem's result is used
    // unchecked.
    CString Text(int nId)
    {
        CString str;
        dlg.GetDlgItem(nId)->GetWindowText(str);
        return str;
    }
};

TEST_F(AboutBox, WithoutALanguageFile)
{
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX, nullptr));
    EXPECT_EQ(CString(L"About Quillmere"), Caption());
    EXPECT_EQ(CString(L"Quillmere, Version 3.0.1"), Text(IDC_ABOUT_PRODUCT));
    EXPECT_EQ(CString(L"Includes icons from:"), Text(IDC_ABOUT_CREDIT_LABEL));
    EXPECT_FALSE(dlg.m_webLink.m_strURL.IsEmpty());
    EXPECT_FALSE(dlg.m_creditLink.m_strURL.IsEmpty());
    EXPECT_FALSE(Text(IDC_ABOUT_WEB_LINK).IsEmpty());

    EXPECT_TRUE(uitest::WriteWindowPicture(dlg.GetSafeHwnd(), L"about.png"));
}

TEST_F(AboutBox, ALanguageFileWithoutTheAboutTexts)
{
    // One unrelated text is enough to count as a loaded file: the caption falls back, but
    // "Version" and the credit label don't.
    AddLoadedText(5, L"Optionen");
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX, nullptr));
    EXPECT_EQ(CString(L"About Quillmere"), Caption()) << "text 7 from the built-in table";
    EXPECT_EQ(CString(L"Quillmere, 3.0.1"), Text(IDC_ABOUT_PRODUCT));
    EXPECT_TRUE(Text(IDC_ABOUT_CREDIT_LABEL).IsEmpty());
}

TEST_F(AboutBox, ALanguageFileWithTheAboutTexts)
{
    AddLoadedText(7, L"%s%d Info");
    AddLoadedText(3070, L"Version %s");
    AddLoadedText(3072, L"Symbole von:");
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX, nullptr));
    EXPECT_EQ(CString(L"%s%d Info Quillmere"), Caption()) << "a loaded text is data, never a format";
    EXPECT_EQ(CString(L"Quillmere, Version %s 3.0.1"), Text(IDC_ABOUT_PRODUCT));
    // A loaded label gains a trailing space, which the built-in one lacks.
    EXPECT_EQ(CString(L"Symbole von: "), Text(IDC_ABOUT_CREDIT_LABEL));
}

}  // namespace
