// CDialog: modal and modeless dialogs from resource or in-memory templates,
// on any thread.
#pragma once
#include "AfxWnd.h"
#include "AfxWinThread.h"

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

class CDataExchange;

// The owner of a modal window: disabled while the window runs (TRUE when it
// was enabled and is now disabled), then enabled and activated again before
// the modal window is destroyed.
BOOL AFXAPI AfxDisableModalOwner(HWND hWndOwner);
void AFXAPI AfxEndModal(CWnd* pModalWnd, HWND hWndOwner, BOOL bEnableOwner);
// Runs the creation and loop of a modal window; an exception from them ends
// it with the result -1. The window's loop is over afterwards.
template <class TBody>
void AfxRunModalBody(CWnd* pModalWnd, TBody body)
{
    try {
        body();
    } catch (CException* e) {
        e->Delete();
        pModalWnd->m_nModalResult = -1;
    } catch (...) {
        pModalWnd->m_nModalResult = -1;
    }
    pModalWnd->m_nFlags &= ~WF_CONTINUEMODAL;
}

// The dialog procedure of framework dialogs: WM_INITDIALOG becomes
// OnInitDialog, everything else runs through the window's message map.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // Modeless creation.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit, HINSTANCE hInst);

    // Modal operation.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    // IDOK, IDCANCEL or what EndDialog gave; -1 when the dialog could not
    // be created (a missing template leaves the owner untouched).
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont*) {}
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0); }

    LPCTSTR m_lpszTemplateName;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    void* m_lpDialogInit;
    CWnd* m_pParentWnd;
    UINT m_nIDHelp;
    // The owner a modal dialog disabled, enabled again at its end.
    HWND m_hWndTop;

protected:
    // The owner of a modal dialog (its top-level parent); NULL for none.
    virtual HWND PreModal();
    virtual void PostModal();
    // Creates the window from a template with the creation hook, so that
    // WM_INITDIALOG already reaches the message map.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    // Where DoModal finds a named template (and its module), and how it
    // makes the window: from the resource handle and CreateDlgIndirect here.
    virtual LPCDLGTEMPLATE FindModalTemplate(LPCTSTR lpszTemplateName, HINSTANCE& hInst);
    virtual BOOL CreateModalWindow(LPCDLGTEMPLATE lpTemplate, CWnd* pOwnerWnd, HINSTANCE hInst);

    // Keeps a numbered template name or a copy of a text one.
    void SetTemplateName(LPCTSTR lpszTemplateName);

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    CString m_strTemplateName;
};

// Reading dialog templates of both formats (DLGTEMPLATE and DLGTEMPLATEEX).
BOOL AFXAPI AfxIsDialogTemplateEx(LPCDLGTEMPLATE lpTemplate);
DWORD AFXAPI AfxGetDialogTemplateStyle(LPCDLGTEMPLATE lpTemplate);
DWORD AFXAPI AfxGetDialogTemplateExStyle(LPCDLGTEMPLATE lpTemplate);
// The template's font face and point size; FALSE without DS_SETFONT.
BOOL AFXAPI AfxGetDialogTemplateFont(LPCDLGTEMPLATE lpTemplate, CString& strFace, WORD& nFontSize);
// A copy of the template with the given font (DS_SETFONT set), controls
// unchanged; the caller frees it with GlobalFree. NULL without memory.
HGLOBAL AFXAPI AfxCopyDialogTemplateWithFont(LPCDLGTEMPLATE lpTemplate, LPCWSTR lpszFace, WORD nFontSize);
// The template's size in bytes, up to the end of its last item.
SIZE_T AFXAPI AfxGetDialogTemplateSize(LPCDLGTEMPLATE lpTemplate);
// TRUE when the whole template (header, font and items) lies within nSize
// bytes: data found as a resource is checked before the readers above.
BOOL AFXAPI AfxIsDialogTemplateWithinSize(LPCDLGTEMPLATE lpTemplate, SIZE_T nSize);
// The system's font for dialogs: the default GUI font's face and point size.
BOOL AFXAPI AfxGetSystemDialogFont(CString& strFace, WORD& nFontSize);
