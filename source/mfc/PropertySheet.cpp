// CPropertySheet: modal sheets driven by the framework's modal loop, and
// modeless sheets without standard buttons.
#include "AfxPropertySheet.h"
#include "AfxWndClass.h"
#include "afxres.h"
#include <commctrl.h>

// Runs a property sheet over a list of CPropertyPage pointers. BuildPropPageArray turns the pages
// into the records PropertySheetW reads, and Create or DoModal then makes the window under a
// creation hook that ties it to this object. In both cases the common controls see a modeless
// sheet; DoModal adds the waiting itself. Meanwhile WindowProc, EndDialog and the pages note the
// latest ending in m_nClosingCommand, which ContinueModal takes as the result once the sheet has
// no current page. Several accessors answer from stored members before the window exists and ask
// the live sheet afterwards.
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet() { CommonConstruct(NULL, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
}

CPropertySheet::~CPropertySheet()
{
    // The window must go while the object is still a CPropertySheet, so that its last messages can
    // reach this class's WindowProc. The records are released after it.
    if (m_hWnd != NULL)
        DestroyWindow();
    delete[] m_pPageRecords;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    ZeroMemory(&m_psh, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bModeless = FALSE;
    m_pPageRecords = NULL;
    m_nClosingCommand = IDCANCEL;
    m_bInitialized = FALSE;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.Add(pPage);
    if (m_hWnd == NULL)
        return;
    // A live sheet takes the page at once.
    BuildPropPageArray();
    // The page was appended above, so its record is the last one; earlier pages are already in the
    // sheet.
    PROPSHEETPAGEW_V2 record = m_pPageRecords[m_pages.GetSize() - 1];
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW((LPCPROPSHEETPAGEW)&record);
    // The sheet takes over the page handle when it accepts it. A refused handle still belongs to
    // us and has to be destroyed here.
    if (hPage != NULL && !::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage))
        ::DestroyPropertySheetPage(hPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    // This also stops the -1 that GetPageIndex returns for a page not in the list.
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != NULL)
        ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, nPage, 0);
    m_pages.RemoveAt(nPage);
}

// A live sheet is asked through its tab control, one tab item per page; the list serves before
// creation or when there is no tab control.
int CPropertySheet::GetPageCount() const
{
    if (m_hWnd == NULL)
        return (int)m_pages.GetSize();
    HWND hTab = (HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hTab != NULL ? (int)::SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0) : (int)m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= (int)m_pages.GetSize())
        return NULL;
    return (CPropertyPage*)m_pages.GetAt(nPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    for (int i = 0; i < (int)m_pages.GetSize(); i++) {
        if (m_pages.GetAt(i) == pPage)
            return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hTab = (HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hTab != NULL ? (int)::SendMessageW(hTab, TCM_GETCURSEL, 0, 0) : -1;
}

// Without a tab control or a selected tab the index is -1, which GetPage turns into NULL.
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL) {
        m_psh.nStartPage = nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageW(m_hWnd, PSM_SETCURSEL, nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Just the PSH_PROPTITLE bit is taken from the style; the other header flags stay as they
    // were.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, (LPARAM)lpszText);
}

CWnd* CPropertySheet::GetTabControl() const
{
    return m_hWnd != NULL ? CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0)) : NULL;
}

// Rebuilds the record array from the page list and points the header at it. The records borrow
// their title strings from the pages and the caption from this object, so those strings must stay
// alive and unchanged while the header is in use. Flags set earlier in the header are kept.
void CPropertySheet::BuildPropPageArray()
{
    delete[] m_pPageRecords;
    INT_PTR nPages = m_pages.GetSize();
    // An empty list still gets one element, so the header's pointer is valid while its count is 0.
    m_pPageRecords = new PROPSHEETPAGEW_V2[nPages > 0 ? nPages : 1];
    for (INT_PTR i = 0; i < nPages; i++) {
        CPropertyPage* pPage = GetPage((int)i);
        PROPSHEETPAGEW_V2& record = m_pPageRecords[i];
        record = pPage->m_psp;
        // A caption set on the page after construction wins over the title already in its record.
        if (!pPage->m_strCaption.IsEmpty()) {
            record.pszTitle = pPage->m_strCaption;
            record.dwFlags |= PSP_USETITLE;
        }
        if (!pPage->m_strHeaderTitle.IsEmpty()) {
            record.pszHeaderTitle = pPage->m_strHeaderTitle;
            record.dwFlags |= PSP_USEHEADERTITLE;
        }
        if (!pPage->m_strHeaderSubTitle.IsEmpty()) {
            record.pszHeaderSubTitle = pPage->m_strHeaderSubTitle;
            record.dwFlags |= PSP_USEHEADERSUBTITLE;
        }
    }
    m_psh.ppsp = (LPCPROPSHEETPAGEW)m_pPageRecords;
    m_psh.nPages = (UINT)nPages;
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.pszCaption = m_strCaption;
    if (m_psh.hInstance == NULL)
        m_psh.hInstance = AfxGetResourceHandle();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    m_psh.dwFlags |= PSH_MODELESS | PSH_NOAPPLYNOW;
    m_psh.hwndParent = m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL;
    BuildPropPageArray();
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheetW((LPCPROPSHEETHEADERW)&m_psh);
    AfxUnhookWindowCreate();
    // PropertySheetW reports failure as -1. A window that the hook did not attach to this object
    // counts as a failure too.
    if (hWnd == NULL || hWnd == (HWND)-1 || m_hWnd != hWnd)
        return FALSE;
    // The value -1 means that the sheet's own style is kept; likewise an extended style of 0
    // changes nothing.
    if (dwStyle != (DWORD)-1)
        ::SetWindowLongW(m_hWnd, GWL_STYLE, dwStyle);
    if (dwExStyle != 0)
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, dwExStyle);
    // Windows caches frame data, so new style bits take effect on the frame after
    // SWP_FRAMECHANGED.
    if (dwStyle != (DWORD)-1 || dwExStyle != 0)
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    // The sheet runs modeless under the framework's own modal loop, so idle
    // processing and pre-translation work as in any modal dialog.
    HWND hWndOwner = CWnd::GetSafeOwner_(m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL, NULL);
    // The flag is set for this run and cleared after it. m_bModeless stays as it is, which is how
    // OnInitDialog knows to keep the standard buttons.
    m_psh.dwFlags |= PSH_MODELESS;
    m_psh.hwndParent = hWndOwner;
    BuildPropPageArray();
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);

    BOOL bEnableOwner = AfxDisableModalOwner(hWndOwner);
    // This is the answer if the sheet cannot be created and the loop does not run.
    m_nModalResult = -1;
    // A sheet that ends without any recorded command counts as cancelled.
    m_nClosingCommand = IDCANCEL;
    AfxRunModalBody(this, [&] {
        AfxHookWindowCreate(this);
        HWND hWnd = (HWND)::PropertySheetW((LPCPROPSHEETHEADERW)&m_psh);
        AfxUnhookWindowCreate();
        if (hWnd != NULL && hWnd != (HWND)-1 && m_hWnd == hWnd) {
            // EndDialog tests this flag to choose between ending the loop and destroying the
            // window, so it is set before the loop starts.
            m_nFlags |= WF_CONTINUEMODAL;
            RunModalLoop(MLF_SHOWONIDLE);
        }
    });
    m_psh.dwFlags &= ~PSH_MODELESS;

    AfxEndModal(this, hWndOwner, bEnableOwner);
    return m_nModalResult;
}

// The common controls do not destroy a modeless sheet on OK or Cancel; they just drop its current
// page. Checking for that here ends the loop, with the last recorded command as the result.
BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // The sheet is done when it has no current page any more.
    if (::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0) {
        m_nModalResult = m_nClosingCommand;
        return FALSE;
    }
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nClosingCommand = nEndID;
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(nEndID);
    else if (m_bModeless && m_hWnd != NULL)
        DestroyWindow();
}

BOOL CPropertySheet::OnInitDialog()
{
    if (!m_bModeless)
        return TRUE;
    // A modeless sheet has no standard buttons; it ends above them.
    HWND hWndOK = ::GetDlgItem(m_hWnd, IDOK);
    // Cuts the window off at the top of the OK button: with the window top at 100 and the button
    // top at 400, the new height is 300.
    if (hWndOK != NULL) {
        RECT rectWindow, rectButton;
        ::GetWindowRect(m_hWnd, &rectWindow);
        ::GetWindowRect(hWndOK, &rectButton);
        ::SetWindowPos(m_hWnd, NULL, 0, 0, rectWindow.right - rectWindow.left, rectButton.top - rectWindow.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The buttons are disabled as well as hidden, because a hidden button can still answer its
    // access key.
    static const int kStandardButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    for (int nID : kStandardButtons) {
        HWND hWndButton = ::GetDlgItem(m_hWnd, nID);
        if (hWndButton != NULL) {
            ::ShowWindow(hWndButton, SW_HIDE);
            ::EnableWindow(hWndButton, FALSE);
        }
    }
    return TRUE;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The common controls build the sheet and its first page first.
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        OnInitDialog();
        // The dialog manager gets the answer of the default processing; the result of OnInitDialog
        // is not used.
        return lResult;
    }
    case WM_COMMAND:
        // Accepts menu and accelerator commands (lParam 0) and button clicks. Other notifications
        // from the same buttons must not change the recorded ending. It is recorded before the
        // base class acts on the command.
        if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == ID_WIZFINISH)
                m_nClosingCommand = IDOK;
            else if (LOWORD(wParam) == IDCANCEL)
                m_nClosingCommand = IDCANCEL;
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command internally, so they are masked off: 0xF063
        // becomes 0xF060, which is SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            m_nClosingCommand = IDCANCEL;
        break;
    case WM_CLOSE:
        m_nClosingCommand = IDCANCEL;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Messages for windows outside the sheet are left alone, so its dialog keys do not act on
    // them.
    if (m_hWnd == NULL || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // The sheet's dialog keys (Tab across pages, Ctrl+Tab, Enter, Escape).
    return (BOOL)::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}
