// What the dialog bases do to a template: the two font rules against the
// property-sheet font, the right-to-left style, the size checks of found
// templates, and what the common controls give as the property-sheet font.
#include <gtest/gtest.h>

#include "ExtDialogTemplateRules.h"
#include "ToolkitTestIds.h"

#include <commctrl.h>

namespace {

// Runs the template functions directly on dialog resources of the test program, without creating a
// window. Templates are looked up by id together with their resource size, handed to a rule or a
// size check, and the outcome is compared as text or by reading the template's fields. The rules
// return a new global memory block, or null when nothing needs changing, so the resource itself
// stays as it was. The last test reads the real fonts of the common controls, and its expectations
// follow whatever the platform provides.
struct SFoundTemplate {
    LPCDLGTEMPLATE lpTemplate = NULL;
    DWORD dwSize = 0;
};

SFoundTemplate FindTestTemplate(UINT nID)
{
    HINSTANCE hModule = ::GetModuleHandleW(NULL);
    HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nID), RT_DIALOG);
    SFoundTemplate found;
    found.lpTemplate = ExtLockDialogResource(hModule, hResource);
    found.dwSize = hResource != NULL ? ::SizeofResource(hModule, hResource) : 0;
    return found;
}

// "<face> <size>" of a rule's result; "unchanged" for none.
CString Outcome(HGLOBAL hTemplate)
{
    // Null is how a rule reports that the template may stay as it is. Any other handle is used up
    // here: its font is read into strings, then the block is freed, so the caller must not touch
    // it again.
    if (hTemplate == NULL)
        return L"unchanged";
    SExtTemplateFont font;
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hTemplate);
    CString strOutcome = L"no font";
    if (AfxGetDialogTemplateFont(lpTemplate, font.m_strFace, font.m_nPointSize))
        strOutcome.Format(L"%s %u", (LPCWSTR)font.m_strFace, (unsigned)font.m_nPointSize);
    ::GlobalUnlock(hTemplate);
    ::GlobalFree(hTemplate);
    return strOutcome;
}

SExtTemplateFont Font(LPCWSTR lpszFace, WORD nSize)
{
    SExtTemplateFont font;
    font.m_strFace = lpszFace;
    font.m_nPointSize = nSize;
    return font;
}

TEST(DialogTemplateRules, DialogAndPageFontRules)
{
    // The dialog rule replaces only an old default face whose size equals the sheet's, while the
    // page rule takes over any difference. So "MS Shell Dlg" 8 against "Tahoma" 9 is unchanged for
    // a dialog, because 8 is not 9, but becomes "Tahoma 9" for a page.
    struct {
        UINT nTemplate;
        SExtTemplateFont sheetFont;
        const wchar_t* pszDialogRule;
        const wchar_t* pszPageRule;
    } cases[] = {
        // "MS Shell Dlg" 8, extended and classic.
        {IDD_TEST_SHELL_FONT, Font(L"Tahoma", 8), L"Tahoma 8", L"Tahoma 8"},
        {IDD_TEST_CLASSIC, Font(L"Tahoma", 8), L"Tahoma 8", L"Tahoma 8"},
        {IDD_TEST_SHELL_FONT, Font(L"Tahoma", 9), L"unchanged", L"Tahoma 9"},
        {IDD_TEST_SHELL_FONT, Font(L"MS Shell Dlg", 8), L"unchanged", L"unchanged"},
        // "Tahoma" 9: not an old default face.
        {IDD_TEST_EXTENDED, Font(L"Segoe UI", 9), L"unchanged", L"Segoe UI 9"},
        {IDD_TEST_EXTENDED, Font(L"Tahoma", 8), L"unchanged", L"Tahoma 8"},
        {IDD_TEST_EXTENDED, Font(L"Tahoma", 9), L"unchanged", L"unchanged"},
        // No font at all.
        {IDD_TEST_NO_FONT, Font(L"Tahoma", 8), L"unchanged", L"Tahoma 8"},
        // No sheet font: nothing changes.
        {IDD_TEST_SHELL_FONT, Font(L"", 0), L"unchanged", L"unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nTemplate << " against " << (LPCSTR)CStringA(c.sheetFont.m_strFace)
                                          << " " << c.sheetFont.m_nPointSize);
        SFoundTemplate found = FindTestTemplate(c.nTemplate);
        ASSERT_NE(nullptr, found.lpTemplate);
        // Both rules start from the same found template, so the first must not alter it.
        EXPECT_STREQ(c.pszDialogRule, Outcome(ExtApplyDialogFontRule(found.lpTemplate, c.sheetFont)));
        EXPECT_STREQ(c.pszPageRule, Outcome(ExtApplyPageFontRule(found.lpTemplate, c.sheetFont)));
    }
}

TEST(DialogTemplateRules, RightToLeftStyleOnClassicAndExtendedTemplates)
{
    for (UINT nID : {IDD_TEST_CLASSIC, IDD_TEST_EXTENDED}) {
        SCOPED_TRACE(nID);
        SFoundTemplate found = FindTestTemplate(nID);
        ASSERT_NE(nullptr, found.lpTemplate);
        // The style is set on a copy, which leaves the original to compare against.
        HGLOBAL hCopy = ExtCopyDialogTemplate(found.lpTemplate);
        ASSERT_NE(nullptr, hCopy);
        DLGTEMPLATE* pCopy = (DLGTEMPLATE*)::GlobalLock(hCopy);
        EXPECT_EQ(0, memcmp(pCopy, found.lpTemplate, AfxGetDialogTemplateSize(found.lpTemplate)));
        // The size worked out from the contents may be below the resource's size, but never above
        // it.
        EXPECT_LE(AfxGetDialogTemplateSize(found.lpTemplate), found.dwSize);
        ExtSetTemplateRightToLeft(pCopy);
        // Only the one bit may be added. The two formats keep the extended style in different
        // places, at byte 4 in a classic template and at byte 8 in an extended one, so both are
        // tried.
        EXPECT_EQ(AfxGetDialogTemplateExStyle(found.lpTemplate) | WS_EX_LAYOUTRTL, AfxGetDialogTemplateExStyle(pCopy));
        EXPECT_EQ(AfxGetDialogTemplateStyle(found.lpTemplate), AfxGetDialogTemplateStyle(pCopy));
        ::GlobalUnlock(hCopy);
        ::GlobalFree(hCopy);
    }
}

TEST(DialogTemplateRules, ShortTemplatesCountAsNotFound)
{
    for (UINT nID : {IDD_TEST_CLASSIC, IDD_TEST_EXTENDED, IDD_TEST_NO_FONT}) {
        SCOPED_TRACE(nID);
        SFoundTemplate found = FindTestTemplate(nID);
        ASSERT_NE(nullptr, found.lpTemplate);
        const SIZE_T nFull = AfxGetDialogTemplateSize(found.lpTemplate);
        EXPECT_TRUE(AfxIsDialogTemplateWithinSize(found.lpTemplate, nFull));
        // Each length from 0 to one byte short of the full size must be refused, so a cut at any
        // point in the template is covered. The assertion is fatal to stop at the first length
        // that is wrongly accepted.
        for (SIZE_T nSize = 0; nSize < nFull; ++nSize)
            ASSERT_FALSE(AfxIsDialogTemplateWithinSize(found.lpTemplate, nSize)) << nSize;
    }
    // A title that never ends inside the data.
    WORD words[16];
    // Laid out as a classic template: nine words of header, then menu, class and title. The title
    // starts at word 11, and words 11 to 15 all hold an x with no terminating zero, so reading it
    // would run past the 32 bytes.
    for (WORD& w : words)
        w = L'x';
    words[0] = 0;  // style low
    words[1] = 0;
    words[4] = 0;  // no items
    words[9] = 0;  // no menu
    words[10] = 0; // no class
    EXPECT_FALSE(AfxIsDialogTemplateWithinSize((LPCDLGTEMPLATE)words, sizeof(words)));
}

TEST(DialogTemplateRules, PropertySheetFontOfTheCommonControls)
{
    HMODULE hComctl = ::LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(nullptr, hComctl);
    SExtTemplateFont sheetFont, wizardFont;
    // Whether these templates can be read depends on the platform, so the results are kept for
    // comparison and not asserted.
    const bool bSheet = ExtReadTemplateFont(hComctl, 1006, 1033, sheetFont);
    const bool bWizard = ExtReadTemplateFont(hComctl, 1020, 1033, wizardFont);
    // Recorded for the closing note of this platform.
    RecordProperty("sheet_font", bSheet ? (LPCSTR)CStringA(sheetFont.m_strFace) : "none");
    RecordProperty("sheet_size", bSheet ? sheetFont.m_nPointSize : 0);
    RecordProperty("wizard_font", bWizard ? (LPCSTR)CStringA(wizardFont.m_strFace) : "none");
    // The temporary strings live until the end of the whole call, so the pointers taken from them
    // stay valid while it prints.
    std::printf("comctl32 1006: %s %d; 1020: %s %d\n", bSheet ? (LPCSTR)CStringA(sheetFont.m_strFace) : "none",
                bSheet ? sheetFont.m_nPointSize : 0, bWizard ? (LPCSTR)CStringA(wizardFont.m_strFace) : "none",
                bWizard ? wizardFont.m_nPointSize : 0);
    SExtTemplateFont processFont;
    EXPECT_EQ(bSheet, ExtGetPropertySheetFont(false, processFont));
    if (bSheet) {
        EXPECT_EQ(sheetFont.m_strFace, processFont.m_strFace);
        EXPECT_EQ(sheetFont.m_nPointSize, processFont.m_nPointSize);
    }
    // Read once: a later wizard need gets the same font.
    SExtTemplateFont later;
    // The first call asked with false and its result is kept, so this one is compared with
    // processFont, not wizardFont. The order of the two calls matters.
    EXPECT_EQ(bSheet, ExtGetPropertySheetFont(true, later));
    EXPECT_EQ(processFont.m_strFace, later.m_strFace);
    // These calls reuse sheetFont as their output, so they come after the last comparison that
    // needs it.
    EXPECT_FALSE(ExtReadTemplateFont(hComctl, IDD_TEST_MISSING, 1033, sheetFont));
    EXPECT_FALSE(ExtReadTemplateFont(NULL, 1006, 1033, sheetFont));
}

}  // namespace
