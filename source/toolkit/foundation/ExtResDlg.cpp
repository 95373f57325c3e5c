/*
 * Gets a dialog template from the resource manager or the caller, adjusts it and makes the window
 * from the result. The Create overloads and CreateModalWindow meet in CreateFromTemplate, which
 * keeps any temporary copy alive until the window exists. m_lpszInitTemplateName links creation to
 * OnInitDialog: it must be set before the window is made, because ExtRunDialogInit uses it to
 * choose between named init data and the caller's pointer.
 */
#include "ExtResDlg.h"

#include "ExtDialogTemplateRules.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"

IMPLEMENT_DYNCREATE(CExtResDlg, CDialog)

BEGIN_MESSAGE_MAP(CExtResDlg, CDialog)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {

const LPCTSTR kDialogInitType = MAKEINTRESOURCE(240);

// Frees a temporary template copy when it goes.
class CTemplateCopy {
public:
    ~CTemplateCopy() { Reset(NULL); }
    // Unlocks and frees the copy held so far, then owns hCopy, which must already be locked or be
    // locked next, as Take does. The destructor passes NULL just to free.
    void Reset(HGLOBAL hCopy)
    {
        if (m_hCopy != NULL) {
            ::GlobalUnlock(m_hCopy);
            ::GlobalFree(m_hCopy);
        }
        m_hCopy = hCopy;
    }
    // Takes hCopy and answers its locked template.
    LPCDLGTEMPLATE Take(HGLOBAL hCopy)
    {
        Reset(hCopy);
        // A null hCopy gives a null template here, so callers test the result after a failed copy.
        return (LPCDLGTEMPLATE)::GlobalLock(hCopy);
    }
    bool Holds() const { return m_hCopy != NULL; }

private:
    HGLOBAL m_hCopy = NULL;
};

}  // namespace

BOOL ExtRunDialogInit(CDialog* pDialog, LPCTSTR lpszTemplateName)
{
    if (lpszTemplateName != NULL) {
        CExtResourceManager::CExtResourceMemoryBuffer buffer;
        // Init data that is missing or empty is no error and falls through. Only data that fails
        // to run ends the dialog with -1.
        if (g_ResourceManager->LoadResourceBuffer(buffer, kDialogInitType, lpszTemplateName) && !buffer.IsEmpty() &&
            !pDialog->ExecuteDlgInit((const void*)buffer.GetBuffer(), buffer.GetSize())) {
            pDialog->EndDialog(-1);
            return FALSE;
        }
    }
    LPCTSTR lpszSavedName = pDialog->m_lpszTemplateName;
    void* lpSavedInit = pDialog->m_lpDialogInit;
    pDialog->m_lpszTemplateName = NULL;
    // With a template name, its data has just run, so the base must see none. Without one, the
    // pointer given to CreateIndirect stays visible and the base runs it.
    pDialog->m_lpDialogInit = lpszTemplateName != NULL ? NULL : lpSavedInit;
    // The qualified call skips the virtual OnInitDialog, which for a CExtResDlg would lead
    // straight back here.
    BOOL bResult = pDialog->CDialog::OnInitDialog();
    pDialog->m_lpszTemplateName = lpszSavedName;
    pDialog->m_lpDialogInit = lpSavedInit;
    return bResult;
}

CExtResDlg::CExtResDlg() : m_nPixelsPer1000UnitsX(0), m_nPixelsPer1000UnitsY(0), m_lpszInitTemplateName(NULL)
{
    AttachToPaintManager();
}

CExtResDlg::CExtResDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd),
      m_nPixelsPer1000UnitsX(0),
      m_nPixelsPer1000UnitsY(0),
      m_lpszInitTemplateName(NULL)
{
    AttachToPaintManager();
}

CExtResDlg::~CExtResDlg()
{
    DetachFromPaintManager();
    if (m_hWnd != NULL)
        DestroyWindow();
}

LPCDLGTEMPLATE CExtResDlg::FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst)
{
    HRSRC hResource = NULL;
    hInst = g_ResourceManager->FindResourceHandle(RT_DIALOG, lpszTemplateName, NULL, &hResource);
    return ExtLockDialogResource(hInst, hResource);
}

BOOL CExtResDlg::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CExtResDlg::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    SetTemplateName(lpszTemplateName);
    if (m_lpszTemplateName == NULL)
        return FALSE;
    // A numeric template also serves as the help ID unless one is set: template 130 gives help ID
    // 130. A string name leaves it at 0.
    if (IS_INTRESOURCE(m_lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((UINT_PTR)m_lpszTemplateName);
    m_lpszInitTemplateName = m_lpszTemplateName;
    HINSTANCE hInst = NULL;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(m_lpszTemplateName, hInst);
    if (lpTemplate == NULL)
        return FALSE;
    // Init data comes by name on this path, so a pointer left from an earlier CreateIndirect must
    // not run too.
    m_lpDialogInit = NULL;
    // A null parent keeps the one already stored, and only if that is null too does the main
    // window serve.
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpTemplate, m_pParentWnd != NULL ? m_pParentWnd : AfxGetMainWnd(), hInst);
}

BOOL CExtResDlg::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    if (hDialogTemplate == NULL)
        return FALSE;
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate);
    if (lpTemplate == NULL)
        return FALSE;
    // The template stays locked during this call because the window is built directly from its
    // memory.
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CExtResDlg::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    if (lpDialogTemplate == NULL)
        return FALSE;
    m_lpDialogInit = lpDialogInit;
    // Clearing the name makes OnInitDialog use lpDialogInit instead of looking up a resource.
    m_lpszInitTemplateName = NULL;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpDialogTemplate, m_pParentWnd != NULL ? m_pParentWnd : AfxGetMainWnd(), NULL);
}

BOOL CExtResDlg::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    CTemplateCopy copy;
    // From here lpTemplate may point into copy, which frees the memory on return, after
    // CreateDlgIndirect has finished.
    if (HGLOBAL hAdjusted = AdjustTemplateBeforeCreate(lpTemplate))
        lpTemplate = copy.Take(hAdjusted);
    if (lpTemplate == NULL)
        return FALSE;
    if (AllowsRightToLeftLayout() && g_ResourceManager->IsRightToLeft()) {
        // The right-to-left change is written into the template, so it needs memory of its own. An
        // adjusted template is already a private copy and is used again.
        if (!copy.Holds())
            lpTemplate = copy.Take(ExtCopyDialogTemplate(lpTemplate));
        if (lpTemplate == NULL)
            return FALSE;
        ExtSetTemplateRightToLeft((DLGTEMPLATE*)lpTemplate);
    }
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

HGLOBAL CExtResDlg::AdjustTemplateBeforeCreate(LPCDLGTEMPLATE lpDialogTemplate)
{
    // The first non-null answer wins, and the caller must free it. Null from all steps means the
    // original template is used as it is.
    if (HGLOBAL hTemplate = g_ResourceManager->AdjustDialogTemplate(lpDialogTemplate, this, false))
        return hTemplate;
    if (HGLOBAL hTemplate = g_PaintManagerHolder->AdjustDialogTemplate(lpDialogTemplate, this, false, NULL))
        return hTemplate;
    SExtTemplateFont sheetFont;
    if (!ExtGetPropertySheetFont(false, sheetFont))
        return NULL;
    return ExtApplyDialogFontRule(lpDialogTemplate, sheetFont);
}

INT_PTR CExtResDlg::DoModal()
{
    // Set before the modal run, since OnInitDialog reads it while CDialog::DoModal is still
    // working.
    m_lpszInitTemplateName = m_lpszTemplateName;
    return RunModalFromResource();
}

INT_PTR CExtResDlg::RunModalFromResource() { return CDialog::DoModal(); }

LPCDLGTEMPLATE CExtResDlg::FindModalTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst)
{
    return FindTemplate(lpszTemplateName, hInst);
}

BOOL CExtResDlg::CreateModalWindow(LPCDLGTEMPLATE lpTemplate, CWnd* pOwnerWnd, HINSTANCE hInst)
{
    return CreateFromTemplate(lpTemplate, pOwnerWnd, hInst);
}

BOOL CExtResDlg::OnInitDialog() { return ExtRunDialogInit(this, m_lpszInitTemplateName); }

void CExtResDlg::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    // A popup with a parent or owner refreshes itself; a dialog embedded as a child window does
    // not.
    if (::GetParent(m_hWnd) != NULL && (GetStyle() & WS_POPUP) != 0)
        RefreshWindow(m_hWnd);
}

void CExtResDlg::MeasureDialogUnits()
{
    // Zero means not yet measured. The first call needs an existing window, because MapDialogRect
    // works from the dialog itself, and the result is kept for later calls.
    if (m_nPixelsPer1000UnitsX != 0 && m_nPixelsPer1000UnitsY != 0)
        return;
    CRect rect(0, 0, 1000, 1000);
    MapDialogRect(&rect);
    m_nPixelsPer1000UnitsX = rect.Width();
    m_nPixelsPer1000UnitsY = rect.Height();
}

int CExtResDlg::DialogUnitsToPixelsX(int nUnits)
{
    MeasureDialogUnits();
    // MulDiv rounds to the nearest pixel: if 1000 units measure 1750 pixels, 10 units are 17.5 and
    // give 18.
    return ::MulDiv(nUnits, m_nPixelsPer1000UnitsX, 1000);
}

int CExtResDlg::DialogUnitsToPixelsY(int nUnits)
{
    MeasureDialogUnits();
    return ::MulDiv(nUnits, m_nPixelsPer1000UnitsY, 1000);
}

// The empty body ends WM_ACTIVATE here, without the base class handling.
void CExtResDlg::OnActivate(UINT, CWnd*, BOOL) {}
