// CDialog: creation from templates, the modal sequence and the standard
// OK and Cancel behaviour.
#include "AfxDialog.h"
#include "AfxWndClass.h"
#include "AfxWinApp.h"

// Creates dialogs from templates, modeless through Create and CreateIndirect and modal through
// DoModal. Both ways meet in CreateDlgIndirect, which hooks the window creation so that the object
// is attached by the time AfxDlgProc receives WM_INITDIALOG and calls OnInitDialog. DoModal
// disables the owner, creates the window and runs the loop until EndDialog stops it, then undoes
// those steps and returns the result. OnOK saves and validates the data before closing, while
// OnCancel closes at once.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
LPCDLGTEMPLATE LoadDialogTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst)
{
    // hInst goes back to the caller because creation needs the module in which the template was
    // found.
    hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == NULL)
        return NULL;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    return hTemplate != NULL ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : NULL;
}
// On double-byte systems the old default faces give way to the system's
// dialog font, in a temporary copy of the template; NULL when not needed.
HGLOBAL CopyWithSystemFont(LPCDLGTEMPLATE lpTemplate)
{
    if (!::GetSystemMetrics(SM_DBCSENABLED))
        return NULL;
    CString strFace;
    WORD nSize = 0;
    if (!AfxGetDialogTemplateFont(lpTemplate, strFace, nSize))
        return NULL;
    // A template that names some other face chose it on purpose and keeps it.
    if (strFace != L"MS Shell Dlg" && strFace != L"MS Sans Serif" && strFace != L"Helv")
        return NULL;
    CString strSystemFace;
    WORD nSystemSize = 0;
    if (!AfxGetSystemDialogFont(strSystemFace, nSystemSize))
        return NULL;
    // The caller owns the returned copy and frees it.
    return AfxCopyDialogTemplateWithFont(lpTemplate, strSystemFace, nSystemSize);
}
}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // Called from the system's dialog code: nothing may be thrown through it.
    try {
        // Looks only among attached windows, so a window without its own CDialog object simply
        // gets TRUE, which lets the system set the default focus.
        CDialog* pDialog = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        return pDialog != NULL ? pDialog->OnInitDialog() : TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return FALSE;
}

CDialog::CDialog() { CommonConstruct(NULL, NULL); }

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
    // Must follow CommonConstruct, which sets the help ID to 0.
    m_nIDHelp = nIDTemplate;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) { CommonConstruct(lpszTemplateName, pParentWnd); }

void CDialog::CommonConstruct(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = NULL;
    m_hDialogTemplate = NULL;
    m_lpDialogTemplate = NULL;
    m_lpDialogInit = NULL;
    m_pParentWnd = pParentWnd;
    m_nIDHelp = 0;
    m_hWndTop = NULL;
    SetTemplateName(lpszTemplateName);
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CDialog::SetTemplateName(LPCTSTR lpszTemplateName)
{
    // A resource ID is a small number in pointer form with no text behind it, so it is stored as
    // it is. A real name is copied below, so the caller's string need not outlive this call.
    if (lpszTemplateName == NULL || IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        return;
    }
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    SetTemplateName(lpszTemplateName);
    if (m_lpszTemplateName == NULL)
        return FALSE;
    // A help ID that is already set, for instance by the constructor, is kept.
    if (IS_INTRESOURCE(m_lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((UINT_PTR)m_lpszTemplateName);
    HINSTANCE hInst = NULL;
    LPCDLGTEMPLATE lpTemplate = LoadDialogTemplate(m_lpszTemplateName, hInst);
    if (lpTemplate == NULL)
        return FALSE;
    return CreateIndirect(lpTemplate, pParentWnd, NULL, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    return CreateIndirect(lpDialogTemplate, pParentWnd, lpDialogInit, NULL);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    if (hDialogTemplate == NULL)
        return FALSE;
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate);
    if (lpTemplate == NULL)
        return FALSE;
    // The template stays locked for the whole creation, which reads from it.
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd, NULL, NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit, HINSTANCE hInst)
{
    if (lpDialogTemplate == NULL)
        return FALSE;
    // Stored before the window exists, because OnInitDialog already reads it during creation.
    m_lpDialogInit = lpDialogInit;
    // NULL keeps the parent given earlier, for instance to the constructor.
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, m_pParentWnd, hInst);
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    HGLOBAL hSystemFontCopy = CopyWithSystemFont(lpDialogTemplate);
    if (hSystemFontCopy != NULL)
        lpDialogTemplate = (LPCDLGTEMPLATE)::GlobalLock(hSystemFontCopy);
    // The hook covers just this one creation and is removed straight after it, whether or not a
    // window came out.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, pParentWnd != NULL ? pParentWnd->m_hWnd : NULL,
                                             AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    // The system is done with the template once the call returns, so the copy can go on success
    // and failure alike.
    if (hSystemFontCopy != NULL) {
        ::GlobalUnlock(hSystemFontCopy);
        ::GlobalFree(hSystemFontCopy);
    }
    if (hWnd == NULL) {
        // A failed creation must not leave the object marked as modal.
        m_nFlags &= ~WF_CONTINUEMODAL;
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    // Only the pointer is kept, so the template must stay in memory until DoModal is over.
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != NULL;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The handle is not locked here; DoModal locks it for its own duration and leaves freeing it
    // to the caller.
    m_hDialogTemplate = hDialogTemplate;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    return hDialogTemplate != NULL;
}

HWND CDialog::PreModal()
{
    // A NULL parent means the main window; the owner is always top level.
    return CWnd::GetSafeOwner_(m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL, NULL);
}

void CDialog::PostModal() { m_hWndTop = NULL; }

LPCDLGTEMPLATE CDialog::FindModalTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst)
{
    return LoadDialogTemplate(lpszTemplateName, hInst);
}

BOOL CDialog::CreateModalWindow(LPCDLGTEMPLATE lpTemplate, CWnd* pOwnerWnd, HINSTANCE hInst)
{
    return CreateDlgIndirect(lpTemplate, pOwnerWnd, hInst);
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    BOOL bUnlockTemplate = FALSE;
    // A template name wins over a handle, and a handle over a plain pointer. Only the name lookup
    // changes hInst; the other two keep the default resource module.
    if (m_lpszTemplateName != NULL) {
        lpTemplate = FindModalTemplate(m_lpszTemplateName, hInst);
    } else if (m_hDialogTemplate != NULL) {
        lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(m_hDialogTemplate);
        bUnlockTemplate = lpTemplate != NULL;
    }
    // Leaves before the owner is disabled, so there is nothing to undo.
    if (lpTemplate == NULL)
        return -1;

    HWND hWndOwner = PreModal();
    BOOL bEnableOwner = AfxDisableModalOwner(hWndOwner);
    if (bEnableOwner)
        m_hWndTop = hWndOwner;

    // -1 stays the result if no window can be created. The flag goes up before creation, so that
    // EndDialog called from OnInitDialog can already end the modal state.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    AfxRunModalBody(this, [&] {
        if (!CreateModalWindow(lpTemplate, CWnd::FromHandle(hWndOwner), hInst))
            return;
        // EndDialog inside OnInitDialog ends the dialog before any loop.
        if (m_nFlags & WF_CONTINUEMODAL) {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (AfxGetDialogTemplateStyle(lpTemplate) & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        // The window may be gone by now if a handler destroyed it. Otherwise it is only hidden
        // here, before AfxEndModal deals with the owner.
        if (m_hWnd != NULL)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    });

    AfxEndModal(this, hWndOwner, bEnableOwner);
    PostModal();
    // Only a handle locked by this call is unlocked, and only after the last use of lpTemplate.
    if (bUnlockTemplate)
        ::GlobalUnlock(m_hDialogTemplate);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // WF_CONTINUEMODAL alone covers the time before the loop starts. A modeless dialog has neither
    // flag and skips this.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // Init data passed in by the caller takes the place of the data stored under the template's
    // name.
    BOOL bDialogInit = m_lpDialogInit != NULL ? ExecuteDlgInit(m_lpDialogInit) : ExecuteDlgInit(m_lpszTemplateName);
    if (!bDialogInit) {
        // The -1 becomes the result of DoModal, the same as for a missing template.
        EndDialog(-1);
        return FALSE;
    }
    // Comes after the init data, since list entries must exist before an exchange can select one.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // The dialog stays open when the exchange fails, with the focus on the refused control if Fail
    // raised the error.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard and mouse input get the dialog keys (Tab, Enter, Escape...).
    BOOL bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                  (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!bInput || m_hWnd == NULL)
        return FALSE;
    // The thread's messages for windows outside this dialog are left alone.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // TRUE means the message has been dealt with and must not be dispatched again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The dialog's own message map comes first, so the thread sees only what it leaves unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands (not notifications) go on to the thread, system commands not.
    if ((nCode != CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) || nID >= 0xF000)
        return FALSE;
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // Unlike a plain SetFocus, this message also lets the dialog update its default button. The
    // final 1 says that wParam is a window handle.
    if (pWndCtrl != NULL && pWndCtrl->m_hWnd != NULL)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1);
}
