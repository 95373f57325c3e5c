/*
 * Loads a property page's caption and init data through the resource manager and hands the sheet
 * an adjusted template. CExtResPS calls PrepareSheetRecord for the page before the sheet uses its
 * records; OnInitDialog runs later, when the page window exists. The page owns the adjusted
 * template across that gap and frees it in its destructor.
 */
#include "ExtResPP.h"

#include "ExtDialogTemplateRules.h"
#include "ExtPaintManager.h"
#include "ExtResDlg.h"
#include "ExtResourceManager.h"

IMPLEMENT_DYNCREATE(CExtResPP, CPropertyPage)

namespace {

// Sheet flags that matter to a page's template: wizard styles.
const DWORD kPageTemplateSheetFlags = 0x1002020;

// Frees a template the page keeps locked.
void FreeTemplate(HGLOBAL& hTemplate)
{
    if (hTemplate != NULL) {
        ::GlobalUnlock(hTemplate);
        ::GlobalFree(hTemplate);
    }
    hTemplate = NULL;
}

}  // namespace

CExtResPP::CExtResPP() : m_nInitTemplateID(0), m_hAdjustedTemplate(NULL) { AttachToPaintManager(); }

CExtResPP::CExtResPP(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, 0), m_nInitTemplateID(nIDTemplate), m_hAdjustedTemplate(NULL)
{
    // The module that holds the template, as the resource manager finds it.
    m_psp.hInstance = g_ResourceManager->FindResourceHandle(RT_DIALOG, nIDTemplate);
    if (nIDCaption != 0 && g_ResourceManager->LoadString(m_strCaption, nIDCaption)) {
        // pszTitle points into m_strCaption, so that string must stay unchanged while the sheet
        // may read the title. With no caption ID or a failed load, the flag stays off.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    AttachToPaintManager();
}

CExtResPP::~CExtResPP()
{
    DetachFromPaintManager();
    if (m_hWnd != NULL)
        DestroyWindow();
    // Freed last, after the window made from it is gone.
    FreeTemplate(m_hAdjustedTemplate);
}

BOOL CExtResPP::OnInitDialog()
{
    BOOL bResult = ExtRunDialogInit(this, m_nInitTemplateID != 0 ? MAKEINTRESOURCE(m_nInitTemplateID) : NULL);
    // Comes after the init step so that controls made or filled there get the font too.
    g_ResourceManager->SetWindowFontRecursive(m_hWnd, 32766, true);
    return bResult;
}

HGLOBAL CExtResPP::AdjustPageTemplate(LPCDLGTEMPLATE lpDialogTemplate, bool bWizard)
{
    if (HGLOBAL hTemplate = g_ResourceManager->AdjustDialogTemplate(lpDialogTemplate, this, bWizard))
        return hTemplate;
    if (HGLOBAL hTemplate = g_PaintManagerHolder->AdjustDialogTemplate(lpDialogTemplate, this, bWizard, NULL))
        return hTemplate;
    SExtTemplateFont sheetFont;
    if (!ExtGetPropertySheetFont(bWizard, sheetFont))
        return NULL;
    return ExtApplyPageFontRule(lpDialogTemplate, sheetFont);
}

void CExtResPP::PrepareSheetRecord(PROPSHEETPAGEW_V2& record, DWORD dwSheetFlags)
{
    LPCDLGTEMPLATE lpTemplate = NULL;
    if (m_psp.dwFlags & PSP_DLGINDIRECT) {
        // A page that brings its own template keeps it.
        lpTemplate = (LPCDLGTEMPLATE)m_psp.pResource;
        // The numbered resource no longer describes this page, so its init data must not run.
        m_nInitTemplateID = 0;
    } else {
        HRSRC hResource = NULL;
        HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_DIALOG, m_psp.pszTemplate, NULL, &hResource);
        lpTemplate = ExtLockDialogResource(hModule, hResource);
    }
    if (lpTemplate == NULL)
        return;
    HGLOBAL hAdjusted = AdjustPageTemplate(lpTemplate, (dwSheetFlags & kPageTemplateSheetFlags) != 0);
    if (hAdjusted == NULL)
        return;
    // The old template goes only once a new one exists, so preparing the page again does not leak.
    FreeTemplate(m_hAdjustedTemplate);
    m_hAdjustedTemplate = hAdjusted;
    // Locked until the page frees it: the sheet reads it later.
    record.pResource = (LPCDLGTEMPLATE)::GlobalLock(m_hAdjustedTemplate);
    // The flag is set on the sheet's record, not through m_psp, so a later preparation starts
    // again from the named resource.
    record.dwFlags |= PSP_DLGINDIRECT;
}
