/*
 * Reads the font a dialog template names and decides whether a dialog or page needs a copy of its
 * template with the property-sheet font. Templates come from module resources and pass a size
 * check before their font is read. The rules leave their input untouched and return a new memory
 * block or null, so a caller keeps the original on null.
 */
#include "ExtDialogTemplateRules.h"

#include "ExtResourceManager.h"

namespace {

const UINT kPropertySheetTemplate = 1006;
const UINT kWizardTemplate = 1020;

bool TemplateFont(LPCDLGTEMPLATE lpTemplate, SExtTemplateFont& font)
{
    return AfxGetDialogTemplateFont(lpTemplate, font.m_strFace, font.m_nPointSize) != FALSE;
}

bool IsOldDefaultFace(const CString& strFace) { return strFace == L"MS Sans Serif" || strFace == L"MS Shell Dlg"; }

}  // namespace

LPCDLGTEMPLATE ExtLockDialogResource(HINSTANCE hModule, HRSRC hResource)
{
    if (hModule == NULL || hResource == NULL)
        return NULL;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    LPCDLGTEMPLATE lpTemplate = hData != NULL ? (LPCDLGTEMPLATE)::LockResource(hData) : NULL;
    // The size check comes before any parsing, so a truncated resource is not read past its end.
    if (lpTemplate == NULL || !AfxIsDialogTemplateWithinSize(lpTemplate, ::SizeofResource(hModule, hResource)))
        return NULL;
    return lpTemplate;
}

bool ExtReadTemplateFont(HINSTANCE hModule, UINT nID, WORD nLangId, SExtTemplateFont& font)
{
    if (hModule == NULL)
        return false;
    HRSRC hResource = ::FindResourceExW(hModule, RT_DIALOG, MAKEINTRESOURCEW(nID), nLangId);
    LPCDLGTEMPLATE lpTemplate = ExtLockDialogResource(hModule, hResource);
    return lpTemplate != NULL && TemplateFont(lpTemplate, font);
}

bool ExtGetPropertySheetFont(bool bWizard, SExtTemplateFont& font)
{
    // Kept for the process from the first need on.
    static bool s_bRead = false;
    static bool s_bFound = false;
    static SExtTemplateFont s_font;
    // The flag is set before the attempt, so a failed read is not repeated. The first caller's
    // bWizard picks the template for all later calls.
    if (!s_bRead) {
        s_bRead = true;
        s_bFound = ExtReadTemplateFont(::GetModuleHandleW(L"COMCTL32.DLL"),
                                       bWizard ? kWizardTemplate : kPropertySheetTemplate,
                                       CExtResourceManager::kDefaultLanguage, s_font);
    }
    if (!s_bFound)
        return false;
    font = s_font;
    return true;
}

HGLOBAL ExtApplyDialogFontRule(LPCDLGTEMPLATE lpTemplate, const SExtTemplateFont& sheetFont)
{
    SExtTemplateFont font;
    if (lpTemplate == NULL || sheetFont.m_strFace.IsEmpty() || !TemplateFont(lpTemplate, font))
        return NULL;
    if (font.m_strFace == sheetFont.m_strFace && font.m_nPointSize == sheetFont.m_nPointSize)
        return NULL;
    // Only the face may differ from here on; an old default face at another size keeps its
    // template.
    if (!IsOldDefaultFace(font.m_strFace) || font.m_nPointSize != sheetFont.m_nPointSize)
        return NULL;
    return AfxCopyDialogTemplateWithFont(lpTemplate, sheetFont.m_strFace, font.m_nPointSize);
}

HGLOBAL ExtApplyPageFontRule(LPCDLGTEMPLATE lpTemplate, const SExtTemplateFont& sheetFont)
{
    if (lpTemplate == NULL || sheetFont.m_strFace.IsEmpty())
        return NULL;
    SExtTemplateFont font;
    // A template without a font makes TemplateFont fail and so falls through to the copy, unlike
    // in the dialog rule.
    if (TemplateFont(lpTemplate, font) && font.m_strFace == sheetFont.m_strFace &&
        font.m_nPointSize == sheetFont.m_nPointSize)
        return NULL;
    return AfxCopyDialogTemplateWithFont(lpTemplate, sheetFont.m_strFace, sheetFont.m_nPointSize);
}

HGLOBAL ExtCopyDialogTemplate(LPCDLGTEMPLATE lpTemplate)
{
    const SIZE_T nSize = AfxGetDialogTemplateSize(lpTemplate);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hCopy == NULL)
        return NULL;
    void* pCopy = ::GlobalLock(hCopy);
    ::CopyMemory(pCopy, lpTemplate, nSize);
    ::GlobalUnlock(hCopy);
    return hCopy;
}

void ExtSetTemplateRightToLeft(DLGTEMPLATE* pTemplate)
{
    BYTE* p = (BYTE*)pTemplate;
    // An extended template has its version, signature and help ID before the extended style, a
    // classic one only its style, hence the two offsets.
    DWORD UNALIGNED* pExStyle = (DWORD UNALIGNED*)(p + (AfxIsDialogTemplateEx(pTemplate) ? 8 : 4));
    *pExStyle |= WS_EX_LAYOUTRTL;
}
