#include "TaskSettingsPage.h"

CTaskSettingsPage::CTaskSettingsPage(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate)
{
}

BOOL CTaskSettingsPage::ReadControls()
{
    m_hWndFailed = NULL;
    CDataExchange dx(this, TRUE);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
        m_hWndFailed = dx.m_hWndLastControl;
    } catch (CException* e) {
        e->Delete();
    }
    return FALSE;
}

BOOL CTaskSettingsPage::IsEnterOrEscapeKeyDown(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE);
}

BOOL CTaskSettingsPage::PreTranslateMessage(MSG* pMsg)
{
    if (IsEnterOrEscapeKeyDown(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CTaskSettingsPage::EnableControls(const int* pIds, int nCount, BOOL bEnable)
{
    for (int i = 0; i < nCount; i++) {
        HWND hWnd = ::GetDlgItem(m_hWnd, pIds[i]);
        if (hWnd != NULL)
            ::EnableWindow(hWnd, bEnable);
    }
}
