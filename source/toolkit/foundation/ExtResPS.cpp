/*
 * Adds the toolkit's steps to a property sheet around the base class calls. BuildPropPageArray
 * lets the base fill the page records before the pages change them, and the window steps run after
 * the base has handled creation or initialisation.
 */
#include "ExtResPS.h"

#include "ExtResPP.h"
#include "ExtResourceManager.h"

IMPLEMENT_DYNCREATE(CExtResPS, CPropertySheet)

CExtResPS::CExtResPS() { AttachToPaintManager(); }

CExtResPS::CExtResPS(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(L"", pParentWnd, iSelectPage)
{
    g_ResourceManager->LoadString(m_strCaption, nIDCaption);
    AttachToPaintManager();
}

CExtResPS::CExtResPS(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    AttachToPaintManager();
}

CExtResPS::~CExtResPS()
{
    DetachFromPaintManager();
    if (m_hWnd != NULL)
        DestroyWindow();
}

LRESULT CExtResPS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE)
        OnSheetCreated();
    return lResult;
}

BOOL CExtResPS::OnInitDialog()
{
    BOOL bResult = CPropertySheet::OnInitDialog();
    OnSheetCreated();
    // Starts at the children, so the sheet window itself gets no WM_SETFONT here.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        g_ResourceManager->SetWindowFontRecursive(hChild, 32766, true);
    return bResult;
}

void CExtResPS::BuildPropPageArray()
{
    CPropertySheet::BuildPropPageArray();
    // Indexing relies on every record having exactly this structure's size.
    PROPSHEETPAGEW_V2* pRecords = (PROPSHEETPAGEW_V2*)m_psh.ppsp;
    for (int i = 0; i < (int)m_psh.nPages; ++i) {
        // Record i belongs to page i. Pages of other classes give null and keep the base's record.
        if (CExtResPP* pPage = DYNAMIC_DOWNCAST(CExtResPP, GetPage(i)))
            pPage->PrepareSheetRecord(pRecords[i], m_psh.dwFlags);
    }
}
