// Helpers of the ribbon options dialog tests: a dialog that runs a test
// script inside its own modal loop once it is shown (and ends itself after a
// safety time), its quick access page, and an answer for the toolkit
// message box the page asks from.
#pragma once
#include <afxwin.h>

#include "ExtRibbonOptionsDialog.h"
#include "ExtRibbonOptionsPageCustomizeQATB.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbonoptionstest {

class CScriptedOptionsDialog : public CExtRibbonOptionsDialog {
public:
    enum : UINT { kRunScript = WM_APP + 0x3A1 };
    enum : UINT_PTR { kSafetyTimer = 0x5AFE, kRetryTimer = 0x5C71 };
    enum : UINT { kSafetyMilliseconds = 15000 };

    using CExtRibbonOptionsDialog::CExtRibbonOptionsDialog;

    std::function<void(CScriptedOptionsDialog&)> script;
    bool bScriptRan = false;

    // The quick access page, null when the dialog has none.
    CExtRibbonOptionsPageCustomizeQATB* QuickAccessPage()
    {
        return DYNAMIC_DOWNCAST(CExtRibbonOptionsPageCustomizeQATB, GetDlgItem(CExtRibbonOptionsDialog::kDefaultPageId));
    }
    // Clicks OK or Cancel the way the button does (posted: the script
    // returns first).
    void PostClick(int nID) { ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, nID)); }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CExtRibbonOptionsDialog::OnInitDialog();
        if (bResult) {
            ::SetTimer(m_hWnd, kSafetyTimer, kSafetyMilliseconds, NULL);
            ::PostMessageW(m_hWnd, kRunScript, 0, 0);
        }
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            // The modal loop shows the dialog once it is idle.
            if (!IsWindowVisible()) {
                ::SetTimer(m_hWnd, kRetryTimer, 20, NULL);
                return 0;
            }
            bScriptRan = true;
            if (script)
                script(*this);
            return 0;
        }
        if (message == WM_TIMER && wParam == kRetryTimer) {
            ::KillTimer(m_hWnd, kRetryTimer);
            ::PostMessageW(m_hWnd, kRunScript, 0, 0);
            return 0;
        }
        if (message == WM_TIMER && wParam == kSafetyTimer) {
            ::KillTimer(m_hWnd, kSafetyTimer);
            EndDialog(-99);
            return 0;
        }
        return CExtRibbonOptionsDialog::WindowProc(message, wParam, lParam);
    }
};

// Presses a button of the next toolkit message box with the given caption
// that this thread shows, from a thread timer running inside the box's
// modal loop; remembers the box's text.
class CMessageBoxAnswer {
public:
    CMessageBoxAnswer(const wchar_t* pszCaption, int nButton)
    {
        Current() = this;
        m_strCaption = pszCaption;
        m_nButton = nButton;
        m_nTimer = ::SetTimer(NULL, 0, 100, &CMessageBoxAnswer::OnTimer);
    }
    ~CMessageBoxAnswer()
    {
        ::KillTimer(NULL, m_nTimer);
        Current() = NULL;
    }
    int m_nAnswered = 0;
    std::wstring m_strText;

private:
    static CMessageBoxAnswer*& Current()
    {
        static CMessageBoxAnswer* pCurrent = NULL;
        return pCurrent;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        CMessageBoxAnswer* pThis = Current();
        if (pThis == NULL)
            return;
        ::EnumThreadWindows(::GetCurrentThreadId(), &CMessageBoxAnswer::OnWindow, (LPARAM)pThis);
    }
    static BOOL CALLBACK OnWindow(HWND hWnd, LPARAM lParam)
    {
        CMessageBoxAnswer* pThis = reinterpret_cast<CMessageBoxAnswer*>(lParam);
        wchar_t szText[256] = L"";
        ::GetWindowTextW(hWnd, szText, 255);
        if (!::IsWindowVisible(hWnd) || pThis->m_strCaption != szText)
            return TRUE;
        // The box's text: its longest static child.
        for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            wchar_t szChild[512] = L"";
            ::GetWindowTextW(hChild, szChild, 511);
            if (wcslen(szChild) > pThis->m_strText.size())
                pThis->m_strText = szChild;
        }
        ++pThis->m_nAnswered;
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(pThis->m_nButton, BN_CLICKED),
                       (LPARAM)::GetDlgItem(hWnd, pThis->m_nButton));
        return FALSE;
    }
    std::wstring m_strCaption;
    int m_nButton = 0;
    UINT_PTR m_nTimer = 0;
};

// The command ids of a command list's rows.
inline std::vector<UINT> RowIds(CExtCustomizeCommandListBox& list)
{
    std::vector<UINT> ids;
    for (int i = 0; i < list.GetNodeCount(); ++i) {
        CExtCustomizeCmdTreeNode* pNode = list.GetNodeAt(i);
        ids.push_back(pNode != NULL ? pNode->GetCmdID(false) : 0u);
    }
    return ids;
}

inline std::wstring ComboText(CComboBox& combo, int nIndex)
{
    CString str;
    combo.GetLBText(nIndex, str);
    return (LPCWSTR)str;
}

} // namespace ribbonoptionstest
