// Editing a text field in place: the edit window, its keys and clipboard
// keys, verification of every typed change, and the button's editing loop
// with its commit and cancellation.
#include "ExtBarTextFieldButtonEdit.h"

#include "ExtControlBar.h"
#include "ExtIsWindowAlive.h"
#include "ExtKeyState.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"

namespace {

// The edit's callbacks, bound to the button that made it.
bool VerifyThroughButton(CExtBarTextFieldButton::CInPlaceEditWnd& edit, LPVOID pCookie, LPCTSTR sTextOld,
                         LPCTSTR sTextNew)
{
    // The cookie is the button passed as this in CreateInplaceEdit. Without a button there is
    // nobody to refuse the change, so a NULL cookie accepts every text.
    CExtBarTextFieldButton* pButton = static_cast<CExtBarTextFieldButton*>(pCookie);
    return pButton == NULL || pButton->VerifyText(&edit, sTextOld, sTextNew);
}

bool WndProcThroughButton(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit,
                          LPVOID pCookie)
{
    // True means the button has handled the message and lResult is the answer. A NULL cookie gives
    // false, so the edit goes on with its own handling.
    CExtBarTextFieldButton* pButton = static_cast<CExtBarTextFieldButton*>(pCookie);
    return pButton != NULL && pButton->OnInplaceEditWndProc(lResult, message, wParam, lParam, edit);
}
}  // namespace

// The button must exist and sit in a bar, since its bar and class are read here. Both are kept so
// that IsButtonAlive can later check the button by way of the bar.
CExtBarTextFieldButton::CInPlaceEditWnd::CInPlaceEditWnd(CExtBarTextFieldButton* pButton, CString* pStrEditBuffer,
                                                         pCbVerifyTextInput pCbVerify,
                                                         pCbInplaceEditWndProc pCbWndProc, LPVOID pCbCookie)
    : m_pBar(pButton->GetBar()), m_pButtonClass(pButton->GetRuntimeClass()), m_pButton(pButton),
      m_pCbVerify(pCbVerify), m_pCbWndProc(pCbWndProc), m_pCbCookie(pCbCookie), m_pStrEditBuffer(pStrEditBuffer)
{
    // The toolkit's own edit context menu stays off: the field offers its
    // own Cut, Copy and Paste.
    m_nEditOptions &= (BYTE)~optionContextMenu;
}

bool CExtBarTextFieldButton::CInPlaceEditWnd::IsButtonAlive()
{
    // The bar's window is tested before its button list is searched. WindowProc makes this check
    // for each message, before it uses m_pButton.
    if (m_pBar == NULL || !IsWindowAlive(m_pBar->GetSafeHwnd()))
        return false;
    const int nIndex = m_pBar->GetButtonIndex(m_pButton);
    if (nIndex < 0)
        return false;
    CExtBarButton* pAtIndex = m_pBar->GetButton(nIndex);
    // The class is read through the pointer the bar holds now. A button of another class that came
    // to lie at the old address is therefore not taken for ours.
    return pAtIndex != NULL && pAtIndex->GetRuntimeClass() == m_pButtonClass;
}

void CExtBarTextFieldButton::CInPlaceEditWnd::PostClose()
{
    // The flag goes up before the post, so the checks on m_bClosing keep a second request from
    // being queued. Posting lets the message being handled finish before the window goes away.
    m_bClosing = true;
    if (m_hWnd != NULL)
        ::PostMessage(m_hWnd, kMsgCloseInplaceEdit, 0, 0);
}

void CExtBarTextFieldButton::CInPlaceEditWnd::CloseIfMenuOrDragActive()
{
    if (!m_bClosing && (CExtPopupMenuWnd::IsTrackingActive() || CExtControlBar::GetDraggedBar() != NULL))
        PostClose();
}

bool CExtBarTextFieldButton::CInPlaceEditWnd::Create()
{
    if (m_pBar == NULL || !IsWindowAlive(m_pBar->GetSafeHwnd()))
        return false;
    // The text rectangle is in the toolbar's client coordinates, which fits because the edit
    // becomes a child of the toolbar.
    const CRect rcText = m_pButton->CalcTextRect(m_pButton->GetRect());
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_AUTOHSCROLL;
    if (!CreateEx(0, L"EDIT", L"", dwStyle, rcText, m_pBar, m_pButton->GetCmdID(true)))
        return false;
    // The font is set before the text, so the text is measured and scrolled with its final font.
    SendMessage(WM_SETFONT, (WPARAM)g_PaintManagerHolder->m_FontNormal.GetSafeHandle(), TRUE);
    SetWindowText(m_pStrEditBuffer != NULL ? (LPCTSTR)*m_pStrEditBuffer : L"");
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET, 0, 0);
    SetFocus();
    if ((g_ResourceManager->GetLangLayout() & 1) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL, SWP_FRAMECHANGED);
    UpdateWindow();
    return true;
}

BOOL CExtBarTextFieldButton::CInPlaceEditWnd::PreTranslateMessage(MSG* pMsg)
{
    // With the button gone only the base handling is left, as all the steps below act for the
    // button.
    if (!IsButtonAlive())
        return CExtEditBase::PreTranslateMessage(pMsg);
    if (!m_bClosing) {
        // Alt is excluded because AltGr reports itself as Ctrl+Alt: a character typed with AltGr+V
        // must not turn into a paste.
        if (pMsg->message == WM_KEYDOWN && !IsKeyDown(VK_MENU)) {
            const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
            UINT nSend = 0;
            bool bSelectAll = false;
            if (bCtrl && !bShift) {
                if (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT)
                    nSend = WM_COPY;
                else if (pMsg->wParam == 'V')
                    nSend = WM_PASTE;
                else if (pMsg->wParam == 'X')
                    nSend = WM_CUT;
                else if (pMsg->wParam == 'A')
                    bSelectAll = true;
            } else if (bShift && !bCtrl) {
                if (pMsg->wParam == VK_INSERT)
                    nSend = WM_PASTE;
                else if (pMsg->wParam == VK_DELETE)
                    nSend = WM_CUT;
            }
            if (bSelectAll) {
                SendMessage(EM_SETSEL, 0, -1);
                SendMessage(EM_SCROLLCARET, 0, 0);
                return TRUE;
            }
            if (nSend != 0) {
                // The message comes back through WindowProc, so a cut or paste by key is verified
                // like any other change. The key is not translated, so no control character
                // follows as WM_CHAR to do the same work twice.
                SendMessage(nSend, 0, 0);
                return TRUE;
            }
        }
        if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN
             || pMsg->message == WM_MBUTTONDOWN)
            && pMsg->hwnd != m_hWnd)
            PostClose();
    }
    // Keys of the edit go straight to it: the frame's accelerators never
    // see them.
    if (pMsg->hwnd == m_hWnd
        && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR || pMsg->message == WM_SYSKEYDOWN
            || pMsg->message == WM_SYSKEYUP)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        // The dispatched key may have ended the editing and deleted this object, so nothing but a
        // constant is returned here.
        return TRUE;
    }
    return CExtEditBase::PreTranslateMessage(pMsg);
}

LRESULT CExtBarTextFieldButton::CInPlaceEditWnd::ProcessVerifiedInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Text and selection are saved before the edit changes them, as they are needed to undo a
    // refused change. Example: with "12" and the caret at 1, typing x gives "1x2"; if that is
    // refused, "12" is put back with the caret at 1.
    CString sOld;
    GetWindowText(sOld);
    int nSelStart = 0, nSelEnd = 0;
    GetSel(nSelStart, nSelEnd);
    SetRedraw(FALSE);
    // The handle is kept in a local variable because the base handling or the callback may destroy
    // the window and this object with it. After either call the handle is tested before a member
    // is used.
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CExtEditBase::WindowProc(message, wParam, lParam);
    if (!IsWindowAlive(hWnd))
        return lResult;
    CString sNew;
    GetWindowText(sNew);
    if (sNew != sOld) {
        // The callback gets the whole old and new text, not the typed character. Without a
        // callback every change is accepted.
        const bool bAccepted = m_pCbVerify == NULL || m_pCbVerify(*this, m_pCbCookie, sOld, sNew);
        if (!IsWindowAlive(hWnd))
            return lResult;
        if (!bAccepted) {
            // The old text and selection come back.
            SendMessage(EM_SETSEL, 0, -1);
            SendMessage(EM_SCROLLCARET, 0, 0);
            // EM_REPLACESEL goes through WindowProc to the base class, not through this method, so
            // putting the old text back is not verified again. FALSE keeps the replacement out of
            // the undo buffer.
            SendMessage(EM_REPLACESEL, FALSE, (LPARAM)(LPCTSTR)sOld);
            SendMessage(EM_SETSEL, nSelStart, nSelEnd);
            SendMessage(EM_SCROLLCARET, 0, 0);
        } else if (m_pStrEditBuffer != NULL)
            *m_pStrEditBuffer = sNew;
    } else if (m_pStrEditBuffer != NULL)
        *m_pStrEditBuffer = sNew;
    // Drawing was off from before the change, so a refused character does not flash up. It has to
    // be turned on again on each path where the window lives on.
    SetRedraw(TRUE);
    Invalidate(TRUE);
    UpdateWindow();
    return lResult;
}

LRESULT CExtBarTextFieldButton::CInPlaceEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsButtonAlive())
        return DefWindowProc(message, wParam, lParam);
    // The button's callback sees a message before the edit does, and true ends the handling with
    // the callback's result.
    if (m_pCbWndProc != NULL) {
        LRESULT lResult = 0;
        if (m_pCbWndProc(lResult, message, wParam, lParam, *this, m_pCbCookie))
            return lResult;
    }
    CloseIfMenuOrDragActive();
    switch (message) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP: {
        CPoint point;
        // WM_CONTEXTMENU takes the middle of the edit as the menu's place, a released right button
        // the cursor position. Both are turned into toolbar coordinates for the button.
        if (message == WM_CONTEXTMENU) {
            CRect rcWnd;
            GetWindowRect(&rcWnd);
            point = rcWnd.CenterPoint();
        } else
            ::GetCursorPos(&point);
        m_pBar->ScreenToClient(&point);
        m_pButton->OnRClick(point, false);
        return 0;
    }
    case WM_NCCALCSIZE: {
        // In both forms of this message lParam points to the window rectangle first, so rgrc[0]
        // may be used without looking at wParam. Two pixels go at the left, top and bottom and
        // none at the right: a window of 100 by 20 gets a client area of 98 by 16.
        NCCALCSIZE_PARAMS* pParams = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (pParams != NULL) {
            pParams->rgrc[0].left += 2;
            pParams->rgrc[0].top += 2;
            pParams->rgrc[0].bottom -= 2;
        }
        return 0;
    }
    case WM_NCPAINT: {
        CRect rcWnd, rcClient;
        GetWindowRect(&rcWnd);
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        if (rcWnd != rcClient) {
            // The client rectangle must be moved first, because the next line sets the top left
            // corner of rcWnd to zero. Then only the margin cut off in WM_NCCALCSIZE is filled, as
            // the client area is excluded.
            rcClient.OffsetRect(-rcWnd.TopLeft());
            rcWnd.OffsetRect(-rcWnd.TopLeft());
            CWindowDC dc(this);
            dc.ExcludeClipRect(&rcClient);
            dc.FillSolidRect(&rcWnd, g_PaintManagerHolder->GetColor(COLOR_WINDOW, this));
        }
        return 0;
    }
    // The press is swallowed, since the field's menu opens on release.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return 0;
    // A dialog asking for this code leaves Tab, Enter and the arrow keys to the edit instead of
    // using them for navigation.
    case WM_GETDLGCODE:
        return DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
        const bool bCtrl = IsKeyDown(VK_CONTROL), bAlt = IsKeyDown(VK_MENU);
        if ((wParam == VK_MENU || wParam == VK_ESCAPE) && !bCtrl) {
            m_pButton->CancelEditing();
            return 0;
        }
        if ((wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4) && m_pButton->IsComboField()) {
            // The button is copied to a local variable because committing ends the edit, after
            // which m_pButton may no longer be read. The text is committed first, so the popup
            // opens on the new field text.
            CExtBarTextFieldButton* pButton = m_pButton;
            pButton->CommitEditing();
            pButton->OnTrackPopup(CPoint(0, 0), true, false);
            return 0;
        }
        if (wParam == VK_RETURN) {
            CString sText;
            GetWindowText(sText);
            // Old and new text are the same here, so the callback judges the finished text. A
            // refusal leaves the buffer at the last accepted text, and the commit then uses that.
            if ((m_pCbVerify == NULL || m_pCbVerify(*this, m_pCbCookie, sText, sText)) && m_pStrEditBuffer != NULL)
                *m_pStrEditBuffer = sText;
            m_pButton->CommitEditing();
            return 0;
        }
        // Keys such as Delete change the text without a WM_CHAR, so key presses are verified too.
        // Ctrl with Alt counts as AltGr and passes; Alt alone cancels.
        if (!bAlt || bCtrl)
            return ProcessVerifiedInput(message, wParam, lParam);
        m_pButton->CancelEditing();
        return 0;
    }
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case kMsgCloseInplaceEdit:
        m_pButton->CancelEditing();
        return 0;
    case WM_CHAR:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
        return ProcessVerifiedInput(message, wParam, lParam);
    case WM_PASTE: {
        // Clipboard text comes from other programs: read it bounded, then
        // insert it as typed text that must pass the verification.
        if ((GetStyle() & ES_READONLY) != 0)
            return 0;
        CString sPaste;
        // Without readable text the field stays as it is. Otherwise the paste is judged as a
        // whole: "abc" pasted after "12" is accepted or refused as "12abc".
        if (!ReadClipboardText(sPaste))
            return 0;
        return ProcessVerifiedInput(EM_REPLACESEL, TRUE, (LPARAM)(LPCTSTR)sPaste);
    }
    default:
        break;
    }
    return CExtEditBase::WindowProc(message, wParam, lParam);
}

// MFC calls this as the last step of the window's end, so the object must be made with new and not
// used afterwards.
void CExtBarTextFieldButton::CInPlaceEditWnd::PostNcDestroy() { delete this; }

// --- the button's editing ---

CExtBarTextFieldButton::CInPlaceEditWnd* CExtBarTextFieldButton::CreateInplaceEdit()
{
    CInPlaceEditWnd* pEdit =
        new CInPlaceEditWnd(this, &m_sTextEditBuffer, &VerifyThroughButton, &WndProcThroughButton, this);
    if (!pEdit->Create()) {
        m_sTextEditBuffer.Empty();
        if (pEdit->GetSafeHwnd() != NULL)
            pEdit->DestroyWindow(); // deletes itself
        else
            delete pEdit;
        return NULL;
    }
    return pEdit;
}

void CExtBarTextFieldButton::StartEditing()
{
    // An edit still open on this button is closed first. This must come before the buffer is
    // filled, because cancelling empties it.
    CancelEditing();
    m_sTextEditBuffer = GetFieldText();
    CInPlaceEditWnd* pEdit = CreateInplaceEdit();
    if (pEdit == NULL)
        return;
    // From here on the loop asks the handle whether editing goes on, since the edit object may
    // delete itself while a message is handled.
    const HWND hWndEdit = pEdit->GetSafeHwnd();
    SetCtrl(pEdit, true);
    g_pEditingButton = this;
    GetAnimationImage(false).Empty();
    GetAnimationImage(true).Empty();
    RedrawButton(false);

    // The loop waits for messages (never spinning the processor), cancels
    // on anything that happens elsewhere and lets a quit request end it.
    while (IsWindowAlive(hWndEdit)) {
        bool bCancel = false;
        try {
            MSG msg;
            // The message is only looked at, not removed, so one that ends the editing still
            // reaches its own window later.
            if (!::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                ::WaitMessage();
                continue;
            }
            const UINT nMsg = msg.message;
            const bool bOtherWindow = msg.hwnd != hWndEdit;
            if (nMsg == WM_ACTIVATEAPP || nMsg == WM_CANCELMODE)
                bCancel = true;
            else if ((nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN
                      || nMsg == WM_NCLBUTTONDOWN || nMsg == WM_NCRBUTTONDOWN || nMsg == WM_NCMBUTTONDOWN)
                     && bOtherWindow)
                bCancel = true; // the press stays queued for its window
            else if (nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST && bOtherWindow)
                bCancel = true;
            else if (nMsg >= WM_MOUSEMOVE && nMsg <= WM_MBUTTONDBLCLK && bOtherWindow) {
                ::PeekMessage(&msg, msg.hwnd, nMsg, nMsg, PM_REMOVE);
                // Mouse moves, releases and double clicks for other windows are dropped, so those
                // windows do not react to them during editing.
                continue;
            } else {
                if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
                    continue;
                // The quit message has been taken from the queue, so it is posted again for the
                // outer message loop, which would otherwise never see it.
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage((int)msg.wParam);
                    bCancel = true;
                } else if (!CWnd::WalkPreTranslateTree(NULL, &msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessage(&msg);
                }
                // A menu opened or a bar drag begun by what was just
                // handled ends editing even when nothing reaches the edit.
                if (IsWindowAlive(hWndEdit) && CWnd::FromHandlePermanent(hWndEdit) == pEdit)
                    pEdit->CloseIfMenuOrDragActive();
            }
        } catch (...) {
            // An exception from a handler ends the editing instead of leaving the loop with the
            // edit still open.
            bCancel = true;
        }
        // The button was deleted meanwhile (its destructor forgets it):
        // nothing of it may be touched any more.
        if (g_pEditingButton != this) {
            if (IsWindowAlive(hWndEdit))
                ::DestroyWindow(hWndEdit);
            return;
        }
        if (bCancel) {
            // CancelEditing works through the bar. A button no longer in it has its edit window
            // destroyed directly.
            if (IsStillInBar())
                CancelEditing();
            else if (IsWindowAlive(hWndEdit))
                ::DestroyWindow(hWndEdit);
            break;
        }
    }
    // The record is cleared only if it still names this button, so an editing begun by another
    // button keeps its own.
    if (g_pEditingButton == this)
        g_pEditingButton = NULL;
}

void CExtBarTextFieldButton::CommitEditing()
{
    // The text is stored before SetCtrl and Empty, because the buffer is its only source. Storing
    // it may lead to the button leaving its bar, hence the check that follows.
    SetFieldText(m_sTextEditBuffer, true);
    if (!IsStillInBar())
        return;
    SetCtrl(NULL);
    m_sTextEditBuffer.Empty();
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && IsWindowAlive(pBar->GetSafeHwnd())) {
        RedrawButton(false);
        CWnd* pFrame = pBar->GetDockingFrame();
        if (pFrame == NULL)
            pFrame = pBar->GetParent();
        if (pFrame != NULL && IsWindowAlive(pFrame->GetSafeHwnd()))
            pFrame->SetFocus();
    }
}

void CExtBarTextFieldButton::CancelEditing()
{
    SetCtrl(NULL);
    m_sTextEditBuffer.Empty();
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return;
    RedrawButton(false);
    CWnd* pFrame = pBar->GetDockingFrame();
    if (pFrame == NULL)
        pFrame = pBar->GetParent();
    if (pFrame == NULL || !IsWindowAlive(pFrame->GetSafeHwnd()))
        return;
    // Unlike a commit, a cancel often comes from the focus moving elsewhere. If it is already in
    // the frame or one of its children, it stays there; otherwise the frame gets it.
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus != NULL && (hWndFocus == pFrame->GetSafeHwnd() || ::IsChild(pFrame->GetSafeHwnd(), hWndFocus)))
        return;
    pFrame->SetFocus();
}
