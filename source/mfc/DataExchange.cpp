// Dialog data exchange and CWnd::UpdateData.
#include "AfxDataExchange.h"
#include "AfxWinApp.h"
#include "afxres.h"
#include <limits.h>

// Moves values between a dialog's controls and variables, in the direction given by
// m_bSaveAndValidate: TRUE reads the controls, FALSE fills them. UpdateData builds the exchange
// object on the stack and hands it to DoDataExchange, for use with the DDX_ and DDV_ functions.
// Preparing a control records it as the last one, and Fail and DDV_MaxChars act on that record, so
// a check must come right after the exchange of its control. Failures travel as exceptions, which
// UpdateData turns into FALSE.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL), m_bEditLastControl(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // A template without the control is a programming error, not user input.
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    // Cleared on each lookup, so that an earlier edit control's mark does not carry over to a
    // button or list.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Leaves by exception, so nothing after a call to it runs. The focus moves only while saving; when
// filling controls there is no entry to correct.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text, so typing replaces the refused entry.
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Both a refused entry and a missing control end the exchange here. Variables exchanged before
    // the failure keep their new values.
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
    } catch (CException* e) {
        e->Delete();
    }
    return FALSE;
}

namespace {
CString WindowText(HWND hWnd)
{
    CString strText;
    // The length leaves out the terminator, hence the + 1 when copying. It can also exceed the
    // real length, so ReleaseBuffer measures the text again.
    int nLength = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, strText.GetBuffer(nLength), nLength + 1);
    strText.ReleaseBuffer();
    return strText;
}

// Setting an unchanged text would only make the control flicker.
void SetWindowTextIfChanged(HWND hWnd, LPCWSTR pszText)
{
    if (WindowText(hWnd) != pszText)
        ::SetWindowTextW(hWnd, pszText);
}

// Blanks, an optional sign, decimal digits, blanks; within [nMin, nMax].
BOOL ParseInteger(CString strText, LONGLONG nMin, LONGLONG nMax, LONGLONG& nValue)
{
    strText.Trim(L" \t");
    LPCWSTR p = strText;
    BOOL bNegative = FALSE;
    if (*p == L'+' || *p == L'-')
        bNegative = *p++ == L'-';
    // Refuses empty text and a lone sign.
    if (*p == L'\0')
        return FALSE;
    LONGLONG nResult = 0;
    for (; *p != L'\0'; p++) {
        if (*p < L'0' || *p > L'9')
            return FALSE;
        nResult = nResult * 10 + (*p - L'0');
        // Testing after each digit stops the value long before it could overflow. For int the
        // bound is 4294967295, so 2147483648 passes here; the last line then accepts it only with
        // a minus sign.
        if (nResult > nMax - nMin)
            return FALSE;
    }
    nValue = bNegative ? -nResult : nResult;
    // nValue is already written when this yields FALSE. With a minimum of 0, "-1" is refused but
    // "-0" passes.
    return nValue >= nMin && nValue <= nMax;
}

LONGLONG ExchangeInteger(CDataExchange* pDX, int nIDC, LONGLONG nValue, LONGLONG nMin, LONGLONG nMax)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        WCHAR szValue[32];
        _snwprintf(szValue, _countof(szValue), L"%I64d", nValue);
        // _snwprintf adds no terminator when the text fills the buffer.
        szValue[_countof(szValue) - 1] = L'\0';
        SetWindowTextIfChanged(hWndCtrl, szValue);
        return nValue;
    }
    LONGLONG nParsed = 0;
    if (!ParseInteger(WindowText(hWndCtrl), nMin, nMax, nParsed)) {
        // The message comes first, because Fail throws; the return below is reached only after a
        // successful parse.
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    return nParsed;
}
// A list's or combo's selected index.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT nGetMessage, UINT nSetMessage)
{
    // No selection reads as -1 for lists and combos alike, and setting -1 clears the selection.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageW(hWndCtrl, nGetMessage, 0, 0);
    else
        ::SendMessageW(hWndCtrl, nSetMessage, (WPARAM)index, 0);
}
}  // namespace

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Exchanges repeat over a dialog's life, at least at OnInitDialog and OnOK, but a control may
    // be subclassed only once. This early return also leaves the last control unchanged.
    if (rControl.m_hWnd != NULL)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    value = (int)ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    // The value widens to LONGLONG, so numbers above INT_MAX are shown without a sign, and the
    // limits keep the cast back lossless.
    value = (UINT)ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageW(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // -1 remains when no button is checked. In the other direction -1 matches no index and so
    // unchecks the whole group.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group: from nIDC up to the next control with WS_GROUP.
    int iButton = 0;
    HWND hWnd = hWndCtrl;
    // nIDC names the group's first button. The WS_GROUP test sits at the end because that button
    // usually has the style itself and would stop the loop at once.
    do {
        if (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWnd, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            } else {
                ::SendMessageW(hWnd, BM_SETCHECK, iButton == value, 0);
            }
            // Only radio buttons count, so a label between them takes no index: the third button
            // is 2 either way.
            iButton++;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd != NULL && !(::GetWindowLongW(hWnd, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // A drop list has no edit: the selected item's text.
        if ((::GetWindowLongW(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST) {
            int nIndex = (int)::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
            // Without a selection the result is an empty string, not the old value.
            value.Empty();
            if (nIndex != CB_ERR) {
                int nLength = (int)::SendMessageW(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
                ::SendMessageW(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBuffer(nLength));
                value.ReleaseBuffer();
            }
        } else {
            value = WindowText(hWndCtrl);
        }
        return;
    }
    // Select the item that starts with the text; editable boxes show the text anyway.
    if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCWSTR)value) == CB_ERR &&
        (::GetWindowLongW(hWndCtrl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Works only while filling the controls: the limit then stops the user from typing more, and
    // nothing is checked on saving.
    if (pDX->m_bSaveAndValidate || pDX->m_hWndLastControl == NULL)
        return;
    HWND hWndCtrl = pDX->m_hWndLastControl;
    // A longer class name is cut to 15 characters and still cannot match ComboBox, so it gets the
    // edit message.
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWndCtrl, szClass, _countof(szClass));
    ::SendMessageW(hWndCtrl, _wcsicmp(szClass, L"ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT, nChars, 0);
}
