// Menu items with a text field: the edit rectangle, the edit window's
// creation, showing and hiding, and the edit control itself with its keys,
// verification and commit.
#include "ExtPopupMenuInplaceEdit.h"

#include "ExtMenuPaintManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuLife.h"

namespace {

// Gives menu items edit windows that start hidden, are placed and focused by ShowInplaceEdit, and
// hide again when they lose the focus. Typing, cutting and pasting pass through DoVerifiedEditing,
// which lets the change happen, asks the verify callback and puts the old text back when it is
// refused. The edit itself writes to the bound string in Commit alone, and there only without a
// put callback. Callbacks may destroy the window, and the edit object deletes itself with it, so
// the methods keep the handle in a local and test it before they use members again.
CString WindowText(HWND hWnd)
{
    CString s;
    const int n = ::GetWindowTextLengthW(hWnd);
    if (n > 0) {
        LPWSTR p = s.GetBuffer(n + 1);
        const int nGot = ::GetWindowTextW(hWnd, p, n + 1);
        // The count really copied sets the length, as the text may have changed since it was
        // measured.
        s.ReleaseBuffer(nGot > 0 ? nGot : 0);
    }
    return s;
}

} // namespace

// ---- the item's edit field ----

CRect CExtPopupMenuWnd::MENUITEMDATA::CalcInplaceEditRect(const RECT& rcItem, bool bRightToLeft) const
{
    // For an item from x 0 to 200 and a width of 80, the edit spans 119 to 199, or 1 to 81 from
    // right to left. A drop-down button 15 wide then moves the right edge to 184 or 66. An item
    // without an edit field has width 0.
    const int w = IsInplaceEdit() ? m_nInplaceEditWidth : 0;
    CRect rc(rcItem);
    rc.DeflateRect(0, 2);
    if (bRightToLeft) {
        rc.left = rcItem.left + 1;
        rc.right = rc.left + w;
    } else {
        rc.right = rcItem.right - 1;
        rc.left = rc.right - w;
    }
    // A combo keeps the strip right of the edit for its drop-down button.
    if (IsPopup())
        rc.right -= PM()->GetDropDownButtonWidth(m_pOwner);
    return rc;
}

bool CExtPopupMenuWnd::MENUITEMDATA::CreateInplaceEdit(CExtPopupMenuWnd* pMenu, const RECT& rc)
{
    if (!IsInplaceEdit() || pMenu == NULL || pMenu->GetSafeHwnd() == NULL)
        return false;
    // The receiver answers by storing a window through m_ppWndEdit. An old pointer left here would
    // pass for its answer.
    m_pWndInplaceEdit = NULL;
    const HWND hWndRecv = GetCmdReceiver();
    if (hWndRecv != NULL && ::IsWindow(hWndRecv)) {
        CreateInplaceEditData data;
        data.m_ppWndEdit = &m_pWndInplaceEdit;
        data.m_pPopup = pMenu;
        data.m_pItem = this;
        data.m_pStr = m_pInplaceEditStr;
        data.m_pCbVerifyTextInput = m_pCbVerifyTextInput;
        data.m_pCbPutTextInputResult = m_pCbPutTextInputResult;
        data.m_pCbWndProc = m_pCbInplaceEditWndProc;
        data.m_pCbCookie = m_pInplaceEditCbCookie;
        data.m_rc = rc;
        ::SendMessageW(hWndRecv, g_nMsgCreateInplaceEdit, (WPARAM)&data, 0);
        // An edit supplied by the receiver replaces the built-in one, which is made just when none
        // came back.
        if (m_pWndInplaceEdit != NULL)
            return true;
    }
    CInPlaceEditWnd* pEdit = new CInPlaceEditWnd(m_pInplaceEditStr, m_pCbVerifyTextInput, m_pCbPutTextInputResult,
                                                 m_pCbInplaceEditWndProc, m_pInplaceEditCbCookie);
    if (!pEdit->Create(pMenu, rc, GetCommandId())) {
        delete pEdit;
        m_pWndInplaceEdit = NULL;
        return false;
    }
    m_pWndInplaceEdit = pEdit;
    return true;
}

CString CExtPopupMenuWnd::MENUITEMDATA::GetInplaceEditText() const
{
    if (!IsInplaceEdit())
        return CString();
    // The flag decides, not the text, so an empty display text can hide a bound string that is not
    // empty. SetInplaceEditDisplayText with null goes back to the bound string.
    if ((m_nInplaceEditFlags & editDisplayTextSet) != 0)
        return m_sInplaceEditDisplayText;
    return *m_pInplaceEditStr;
}

void CExtPopupMenuWnd::MENUITEMDATA::SetInplaceEditDisplayText(LPCTSTR sText)
{
    if (sText == NULL) {
        m_sInplaceEditDisplayText.Empty();
        m_nInplaceEditFlags &= ~editDisplayTextSet;
    } else {
        m_sInplaceEditDisplayText = sText;
        m_nInplaceEditFlags |= editDisplayTextSet;
    }
}

// ---- the menu's edit windows ----

bool CExtPopupMenuWnd::HasInplaceEditItems() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i].IsInplaceEdit())
            return true;
    return false;
}

void CExtPopupMenuWnd::CreateInplaceEdits()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        if (!item.IsInplaceEdit())
            continue;
        CRect rc(0, 0, 0, 0);
        // An item that is not displayed still gets its edit, with an empty rectangle;
        // ShowInplaceEdit works out the real one later.
        if (item.IsDisplayed())
            rc = item.CalcInplaceEditRect(GetItemRect(i, true), IsRightToLeft());
        item.CreateInplaceEdit(this, rc);
        // Creating an edit sends a message to the receiver, which may close the menu; the item
        // array must not be read after that.
        if (!IsMenuAlive(this) || m_hWnd == NULL)
            return;
    }
}

void CExtPopupMenuWnd::DestroyInplaceEdits()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        MENUITEMDATA& item = m_arrItems[i];
        CWnd* pEdit = item.m_pWndInplaceEdit;
        // Cleared before the window goes, so the item does not refer to an edit that is being
        // destroyed.
        item.m_pWndInplaceEdit = NULL;
        if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL)
            pEdit->DestroyWindow();
    }
}

bool CExtPopupMenuWnd::ShowInplaceEdit(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount() || m_hWnd == NULL)
        return false;
    MENUITEMDATA& item = m_arrItems[nIndex];
    CWnd* pEdit = item.m_pWndInplaceEdit;
    if (!item.IsInplaceEdit() || pEdit == NULL || pEdit->GetSafeHwnd() == NULL || !pEdit->IsWindowEnabled())
        return false;
    // The item may have moved since the edit was made, so a hidden edit is placed anew; a visible
    // one stays where it is.
    if (!pEdit->IsWindowVisible()) {
        const CRect rc = item.CalcInplaceEditRect(GetItemRect(nIndex, true), IsRightToLeft());
        pEdit->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    // Shown without activation, then given the focus, whose later loss hides the edit again.
    pEdit->ShowWindow(SW_SHOWNA);
    pEdit->SetFocus();
    return true;
}

void CExtPopupMenuWnd::HideInplaceEdit(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return;
    CWnd* pEdit = m_arrItems[nIndex].m_pWndInplaceEdit;
    if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL && pEdit->IsWindowVisible())
        pEdit->ShowWindow(SW_HIDE);
}

// ---- the edit control ----

CExtPopupMenuWnd::CInPlaceEditWnd::CInPlaceEditWnd(CString* pStr, pCbVerifyTextInput pCbVerify,
                                                    pCbPutTextInputResult pCbPut, pCbInplaceEditWndProc pCbWndProc,
                                                    LPVOID pCbCookie)
    : m_pStr(pStr), m_pCbVerifyTextInput(pCbVerify), m_pCbPutTextInputResult(pCbPut), m_pCbWndProc(pCbWndProc),
      m_pCbCookie(pCbCookie)
{
}

CExtPopupMenuWnd::CInPlaceEditWnd::~CInPlaceEditWnd() {}

bool CExtPopupMenuWnd::CInPlaceEditWnd::Create(CExtPopupMenuWnd* pPopup, const RECT& rc, UINT nDlgCtrlID)
{
    if (pPopup == NULL || pPopup->GetSafeHwnd() == NULL)
        return false;
    m_nEditFlags &= ~flagCommitted;
    m_sBuffer = m_pStr != NULL ? *m_pStr : CString();
    // Set before the window exists, because PostNcDestroy needs it to find the item that refers to
    // this edit.
    m_pPopup = pPopup;
    // Without WS_VISIBLE the edit stays hidden until ShowInplaceEdit.
    if (!CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, rc, pPopup, nDlgCtrlID))
        return false;
    SendMessage(WM_SETFONT, (WPARAM)PM()->m_FontNormal.GetSafeHandle(), TRUE);
    SetWindowText(m_sBuffer);
    // With all of the text selected, the first character typed replaces it.
    SetSel(0, -1);
    if (pPopup->IsRightToLeft()) {
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        // A changed extended style shows in the frame only after SWP_FRAMECHANGED makes Windows
        // work the frame out again.
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return true;
}

// Goes by the window's present parent, not by m_pPopup, and gives null when that parent is no
// menu.
CExtPopupMenuWnd* CExtPopupMenuWnd::CInPlaceEditWnd::GetParentMenu() const
{
    if (m_hWnd == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CExtPopupMenuWnd::CInPlaceEditWnd::PostNcDestroy()
{
    // The item must not keep a pointer to an edit that is gone.
    if (m_pPopup != NULL && CExtPopupMenuWnd::IsMenuAlive(m_pPopup))
        for (int i = 0; i < m_pPopup->GetItemCount(); ++i)
            if (m_pPopup->GetItemData(i).m_pWndInplaceEdit == this)
                m_pPopup->GetItemData(i).m_pWndInplaceEdit = NULL;
    CEdit::PostNcDestroy();
    // The edit is a heap object that ends with its window; nothing may use it after this line.
    delete this;
}

// The control applies the message first, with redrawing off so a refused text is not seen, and the
// texts before and after are compared. If "12" becomes "12x" and the callback refuses, all of it
// is replaced by "12" and the old selection returns. A message that changes no text, such as an
// arrow key, is not verified.
LRESULT CExtPopupMenuWnd::CInPlaceEditWnd::DoVerifiedEditing(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = m_hWnd;
    const CString sOld = WindowText(hWnd);
    int nStart = 0, nEnd = 0;
    ::SendMessageW(hWnd, EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
    ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hWnd))
        return lResult;
    const CString sNew = WindowText(hWnd);
    if (m_pCbVerifyTextInput != NULL && sNew != sOld) {
        const bool bAccepted = m_pCbVerifyTextInput(*this, m_pCbCookie, sOld, sNew);
        if (!::IsWindow(hWnd))
            return lResult;
        // These messages take the default way through WindowProc, so putting the old text back is
        // not verified in turn.
        if (!bAccepted) {
            ::SendMessageW(hWnd, EM_SETSEL, 0, -1);
            ::SendMessageW(hWnd, EM_SCROLLCARET, 0, 0);
            ::SendMessageW(hWnd, EM_REPLACESEL, FALSE, (LPARAM)(LPCWSTR)sOld);
            ::SendMessageW(hWnd, EM_SETSEL, nStart, nEnd);
            ::SendMessageW(hWnd, EM_SCROLLCARET, 0, 0);
        }
    }
    ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hWnd, NULL, TRUE);
    ::UpdateWindow(hWnd);
    return lResult;
}

void CExtPopupMenuWnd::CInPlaceEditWnd::Commit()
{
    const HWND hWnd = m_hWnd;
    // Set before the callbacks, which may move the focus: WM_KILLFOCUS would put the bound string
    // back into an edit not marked as committed.
    m_nEditFlags |= flagCommitted;
    const CString sText = WindowText(hWnd);
    bool bAccepted = true;
    if (m_pCbVerifyTextInput != NULL)
        bAccepted = m_pCbVerifyTextInput(*this, m_pCbCookie, sText, sText);
    if (bAccepted && ::IsWindow(hWnd)) {
        if (m_pCbPutTextInputResult != NULL)
            m_pCbPutTextInputResult(*this, m_pCbCookie, sText);
        else if (m_pStr != NULL)
            *m_pStr = sText;
    }
    // The menu is cancelled whether or not the text was accepted. The message is posted, not sent,
    // so the edit is not destroyed while this method still runs.
    if (::IsWindow(hWnd)) {
        const HWND hWndMenu = ::GetParent(hWnd);
        if (hWndMenu != NULL)
            ::PostMessageW(hWndMenu, WM_CANCELMODE, 0, 0);
    }
}

// Giving the menu the focus triggers WM_KILLFOCUS, which hides the edit and drops text not
// committed. The current item is then deselected and selected again, with its index saved
// beforehand and the menu checked after each call that may end it.
void CExtPopupMenuWnd::CInPlaceEditWnd::ReturnToMenu()
{
    const HWND hWnd = m_hWnd;
    CExtPopupMenuWnd* pMenu = GetParentMenu();
    if (pMenu == NULL)
        return;
    const HWND hWndMenu = pMenu->m_hWnd;
    pMenu->SetFocus();
    if (!CExtPopupMenuWnd::IsMenuAlive(pMenu) || !::IsWindow(hWndMenu))
        return;
    const int nCurrent = pMenu->GetCurrentItemIndex();
    pMenu->DeselectCurrentItem(true, true, false);
    if (::IsWindow(hWnd) && CExtPopupMenuWnd::IsMenuAlive(pMenu) && nCurrent >= 0)
        pMenu->SelectItem(nCurrent, false, true, false);
}

void CExtPopupMenuWnd::CInPlaceEditWnd::DeleteSelection()
{
    // Also done without a verify callback: it is what the user asked for.
    const HWND hWnd = m_hWnd;
    int nStart = 0, nEnd = 0;
    ::SendMessageW(hWnd, EM_GETSEL, (WPARAM)&nStart, (LPARAM)&nEnd);
    const CString sOld = WindowText(hWnd);
    // Without a selection the character after the caret is deleted: in "abc" with the caret at 1,
    // the range 1 to 2 is selected and "ac" remains. At the end of the text there is nothing to
    // delete.
    if (nStart == nEnd) {
        if (nStart >= sOld.GetLength())
            return;
        ::SendMessageW(hWnd, EM_SETSEL, nStart, nStart + 1);
        ::SendMessageW(hWnd, EM_SCROLLCARET, 0, 0);
    }
    ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(hWnd, EM_REPLACESEL, TRUE, (LPARAM)L"");
    const CString sNew = WindowText(hWnd);
    if (m_pCbVerifyTextInput != NULL && sNew != sOld) {
        const bool bAccepted = m_pCbVerifyTextInput(*this, m_pCbCookie, sOld, sNew);
        if (!::IsWindow(hWnd))
            return;
        // A refusal restores the text and the selection found at the start, and redrawing has to
        // be turned on again on this way out as well.
        if (!bAccepted) {
            ::SendMessageW(hWnd, EM_SETSEL, 0, -1);
            ::SendMessageW(hWnd, EM_REPLACESEL, FALSE, (LPARAM)(LPCWSTR)sOld);
            ::SendMessageW(hWnd, EM_SETSEL, nStart, nEnd);
            ::SendMessageW(hWnd, EM_SCROLLCARET, 0, 0);
            ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(hWnd, NULL, TRUE);
            ::UpdateWindow(hWnd);
            return;
        }
    }
    ::SendMessageW(hWnd, EM_SETSEL, nStart, nStart);
    ::SendMessageW(hWnd, EM_SCROLLCARET, 0, 0);
    ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hWnd, NULL, TRUE);
    ::UpdateWindow(hWnd);
}

void CExtPopupMenuWnd::CInPlaceEditWnd::PasteClipboardText()
{
    CString sText;
    if (!ReadClipboardText(m_hWnd, sText))
        return;
    // An edit shows one line: the text stops at the first line break.
    const int nBreak = sText.FindOneOf(L"\r\n");
    // "one", a line break and "two" paste as "one".
    if (nBreak >= 0)
        sText = sText.Left(nBreak);
    // Inserting with EM_REPLACESEL instead of WM_PASTE lets the shortened text go in, and the
    // whole paste is verified once.
    DoVerifiedEditing(EM_REPLACESEL, TRUE, (LPARAM)(LPCWSTR)sText);
}

LRESULT CExtPopupMenuWnd::CInPlaceEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pCbWndProc != NULL) {
        LRESULT lResult = 0;
        const HWND hWnd = m_hWnd;
        if (m_pCbWndProc(lResult, message, wParam, lParam, *this, m_pCbCookie))
            return lResult;
        // The callback may have destroyed the window and this object with it, so no member may be
        // read then.
        if (!::IsWindow(hWnd))
            return 0;
    }
    switch (message) {
    case WM_NCCALCSIZE: {
        // The rectangle is the first thing lParam points to in both forms of this message, so one
        // cast serves both. The frame takes 1 on the left, 1 at the top and 2 at the bottom: a
        // window of 80 by 18 keeps a client area of 79 by 15.
        RECT* pRect = (RECT*)lParam;
        if (pRect != NULL) {
            pRect->left += 1;
            pRect->top += 1;
            pRect->bottom -= 2;
        }
        return 0;
    }
    case WM_NCPAINT: {
        CRect rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        if (rcWindow == rcClient)
            return 0;
        // The client rectangle is shifted first, as the next line sets the window's corner, which
        // both shifts use, to zero. Window device contexts count from that corner.
        rcClient.OffsetRect(-rcWindow.TopLeft());
        rcWindow.OffsetRect(-rcWindow.TopLeft());
        const HDC hDC = ::GetWindowDC(m_hWnd);
        if (hDC != NULL) {
            ::ExcludeClipRect(hDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
            const HBRUSH hBrush = ::CreateSolidBrush(PM()->GetColor(COLOR_WINDOW, GetParentMenu()));
            ::FillRect(hDC, &rcWindow, hBrush);
            ::DeleteObject(hBrush);
            ::ReleaseDC(m_hWnd, hDC);
        }
        return 0;
    }
    // Asks for the keys a dialog would otherwise use itself, so that Enter, Escape and Tab arrive
    // here.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN: Commit(); return 0;
        // Modifier keys change no text and need no verification; taken here, Alt itself does not
        // reach the Alt test below.
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU: return CEdit::WindowProc(message, wParam, lParam);
        case VK_ESCAPE: ReturnToMenu(); return 0;
        default:
            // A key pressed with Alt held does not edit: it cancels the menu and is swallowed.
            if ((::GetAsyncKeyState(VK_MENU) & 0x8000) != 0) {
                const HWND hWndMenu = ::GetParent(m_hWnd);
                if (hWndMenu != NULL)
                    ::PostMessageW(hWndMenu, WM_CANCELMODE, 0, 0);
                return 0;
            }
            return DoVerifiedEditing(message, wParam, lParam);
        }
    case WM_CHAR:
        // WM_KEYDOWN has already committed on Enter, so its character is dropped.
        if (wParam == VK_RETURN)
            return 0;
        return DoVerifiedEditing(message, wParam, lParam);
    case WM_PASTE: PasteClipboardText(); return 0;
    case WM_CUT: return DoVerifiedEditing(message, wParam, lParam);
    case WM_KILLFOCUS:
        ShowWindow(SW_HIDE);
        // Text not committed is replaced by the bound string, so the next showing starts from the
        // stored value.
        if (!IsCommitted() && m_pStr != NULL)
            SetWindowText(*m_pStr);
        return CEdit::WindowProc(message, wParam, lParam);
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    // Swallowing these keeps the control's own context menu from opening.
    case WM_RBUTTONDBLCLK: return 0;
    default: break;
    }
    // WM_NULL is 0, so the second test keeps it from matching a message number that is 0.
    if (message == g_nMsgDeleteSelection && message != 0) {
        DeleteSelection();
        return 0;
    }
    if (message == g_nMsgSelectAll && message != 0) {
        SetSel(0, -1);
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
