// CPropertyPage: one page of a property sheet, created by the common
// controls through the framework's dialog procedure and creation hook.
#include "AfxPropertySheet.h"
#include "AfxThreadState.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

static_assert(sizeof(PROPSHEETPAGEW_V2) == 88, "page records are the 88-byte form");

namespace {
// Called by the property sheet around the page's window; nothing may be
// thrown through it.
UINT CALLBACK AfxPropPageCallback(HWND, UINT message, LPPROPSHEETPAGEW pPropPage)
{
    try {
        CPropertyPage* pPage = (CPropertyPage*)pPropPage->lParam;
        switch (message) {
        case PSPCB_CREATE:
            AfxHookWindowCreate(pPage);
            return 1;
        case PSPCB_RELEASE: {
            // Only a hook still waiting for this page is ours to remove.
            CWnd* pPending = AfxGetThreadState()->m_pWndInit;
            if (pPending == NULL || pPending == pPage)
                AfxUnhookWindowCreate();
            return 0;
        }
        default:
            return 0;
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 0;
}
}  // namespace

CPropertyPage::CPropertyPage() { CommonConstruct(NULL, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() {}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    ZeroMemory(&m_psp, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_USECALLBACK;
    if (lpszTemplateName != NULL)
        m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    SetTemplateName(lpszTemplateName);
    m_psp.pszTemplate = m_lpszTemplateName;
    m_psp.pfnDlgProc = AfxDlgProc;
    m_psp.lParam = (LPARAM)this;
    m_psp.pfnCallback = AfxPropPageCallback;
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    m_bFirstSetActive = TRUE;
}

CPropertySheet* CPropertyPage::GetParentSheet()
{
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CPropertyPage::SetSheetClosingCommand(int nCommand)
{
    CPropertySheet* pSheet = GetParentSheet();
    if (pSheet != NULL)
        pSheet->m_nClosingCommand = nCommand;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessageW(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

void CPropertyPage::CancelToClose()
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessageW(hWndSheet, PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which already loaded the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

// A page never ends the sheet itself; the sheet's buttons do.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet runs the dialog keys for all its pages.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The page's own map comes first.
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // TRUE keeps the page: its data are not valid.
        *pResult = !OnKillActive();
        break;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        // The sheet learns how it ends from its pages: the buttons may be
        // pressed without a command message reaching it.
        if (*pResult == PSNRET_NOERROR)
            SetSheetClosingCommand(IDOK);
        break;
    case PSN_RESET:
        OnReset();
        SetSheetClosingCommand(IDCANCEL);
        *pResult = 0;
        break;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        break;
    default:
        return FALSE;
    }
    // Also where the dialog manager looks for a dialog's answer.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
    return TRUE;
}
