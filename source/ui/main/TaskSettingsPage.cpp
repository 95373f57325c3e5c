/*
 * Runs a page's data exchange and turns its exceptions into a result plus the control that failed;
 * also sorts out which keys the page handles itself.
 */
#include "TaskSettingsPage.h"

#include "DialogKeys.h"

CTaskSettingsPage::CTaskSettingsPage(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate)
{
}

BOOL CTaskSettingsPage::ReadControls()
{
    m_hWndFailed = NULL;
    // Declared outside the try so that the handler can still read the last control the exchange
    // reached.
    CDataExchange dx(this, TRUE);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
        m_hWndFailed = dx.m_hWndLastControl;
    } catch (CException* e) {
        // No control is named here: m_hWndFailed stays NULL.
        e->Delete();
    }
    return FALSE;
}

BOOL CTaskSettingsPage::PreTranslateMessage(MSG* pMsg)
{
    if (PressFocusedButton(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return FALSE;
    return CHostedDialog::PreTranslateMessage(pMsg);
}

void CTaskSettingsPage::EnableControls(const int* pIds, int nCount, BOOL bEnable)
{
    for (int i = 0; i < nCount; i++) {
        // Ids the page does not have are skipped.
        HWND hWnd = ::GetDlgItem(m_hWnd, pIds[i]);
        if (hWnd != NULL)
            ::EnableWindow(hWnd, bEnable);
    }
}
