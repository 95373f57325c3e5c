/*
 * Turns key presses into an accelerator record and shows that record as the edit's text.
 * PreTranslateMessage takes the key messages before they are dispatched, builds a new record from
 * the key and the modifiers held down, and stores it in m_dataAccel if OnAccelChanging agrees.
 * ShowKeyText then writes the composed text through CEdit::WindowProc, past this class's own
 * WindowProc, which drops keyboard and clipboard messages so that nothing else is typed or pasted
 * into the field. Code that changes m_dataAccel directly has to call ShowKeyText itself to bring
 * the text in line.
 */
#include "ExtEditHotKey.h"

#include "AfxWinThread.h"
#include "ExtKeyState.h"

IMPLEMENT_DYNCREATE(CExtEditHotKeyBase, CExtEditBase)

namespace {

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The keyboard layout of the thread running the application.
HKL ApplicationKeyboardLayout()
{
    CWinThread* pThread = AfxGetThread();
    // Thread id 0 stands for the calling thread.
    return ::GetKeyboardLayout(pThread != NULL ? pThread->m_nThreadID : 0);
}

// Flags, pad and key compared as one 32-bit value, then the command.
bool SameAccel(const ACCEL& a, const ACCEL& b)
{
    // The pad byte between fVirt and key takes part, so two records differing only there count as
    // different; Empty() clears it along with the fields.
    DWORD dwA = 0, dwB = 0;
    ::memcpy(&dwA, &a, sizeof dwA);
    ::memcpy(&dwB, &b, sizeof dwB);
    return dwA == dwB && a.cmd == b.cmd;
}

} // namespace

// m_dataAccel has no initialiser of its own; without this the field would start with a random key.
CExtEditHotKeyBase::CExtEditHotKeyBase() { Empty(); }

void CExtEditHotKeyBase::AllowTabKeySet(bool bAllow)
{
    if (bAllow)
        m_nHotKeyOptions |= optionAllowTabKey;
    else
        m_nHotKeyOptions &= ~optionAllowTabKey;
}

bool CExtEditHotKeyBase::OnAccelChanging(const ACCEL& dataOld, const ACCEL& dataNew)
{
    (void)dataOld, (void)dataNew;
    // An override may refuse by returning false. It is called when m_dataAccel already holds the
    // new record, which is put back on refusal.
    return true;
}

bool CExtEditHotKeyBase::OnTestEraseAccel(const ACCEL& dataAccel) const
{
    // Delete with Ctrl held is a combination to record, not a request to clear the field.
    if ((dataAccel.fVirt & kModifierMask) != 0)
        return false;
    return dataAccel.key == VK_BACK || dataAccel.key == VK_ESCAPE || dataAccel.key == VK_DELETE;
}

bool CExtEditHotKeyBase::OnTestDefaultModifiersApplicable(WORD nVirtualKey) const
{
    const WORD n = nVirtualKey;
    // Function keys are left out, so F5 typed alone stays F5 even when default modifiers are set.
    return (n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z') || (n >= VK_SPACE && n <= VK_DOWN) || n == VK_INSERT
           || n == VK_DELETE || (n >= 186 && n <= 192) || (n >= 219 && n <= 222);
}

bool CExtEditHotKeyBase::OnTestIgnoreVirtualKey(WORD nVirtualKey) const
{
    return nVirtualKey == VK_PAUSE || nVirtualKey == VK_PRINT || nVirtualKey == VK_NUMLOCK;
}

CString CExtEditHotKeyBase::GetKeyName(HKL hKeyboardLayout, WORD nVirtualKey, LPCTSTR lpszSuffix,
                                       bool bMakeTitleCase)
{
    const UINT nScanCode = ::MapVirtualKeyExW(nVirtualKey, 0, hKeyboardLayout);
    // Laid out like the lParam of a key message: repeat count 1 below, scan code from bit 16.
    // Insert with scan code 0x52 gives 0x520001, and the two bits added below make it 0x3520001;
    // without the extended bit the name would be that of the numeric pad key.
    LONG lParam = (LONG)((nScanCode << 16) | 1);
    // Page Up to Help are extended keys; the left/right distinction does
    // not matter.
    if (nVirtualKey >= VK_PRIOR && nVirtualKey <= VK_HELP)
        lParam |= (LONG)(0x300u << 16);
    WCHAR szName[256] = {};
    ::GetKeyNameTextW(lParam, szName, 256);
    CString strName(szName);
    // Returns before the suffix is added, so a key without a name leaves no stray "+".
    if (strName.IsEmpty())
        return strName;
    if (bMakeTitleCase) {
        // "PAGE UP" becomes "page up" and then "Page Up": only a letter at the start or after
        // white space is raised.
        strName.MakeLower();
        bool bWordStart = true;
        for (int i = 0; i < strName.GetLength(); ++i) {
            const TCHAR ch = strName[i];
            if (bWordStart && ::IsCharAlphaW(ch))
                strName.SetAt(i, (TCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)ch));
            bWordStart = ::iswspace(ch) != 0;
        }
    }
    if (lpszSuffix != NULL)
        strName += lpszSuffix;
    return strName;
}

CString CExtEditHotKeyBase::GetKeyText() const
{
    if (IsEmpty())
        return OnGetEmptyText();
    const HKL hLayout = ApplicationKeyboardLayout();
    CString strText;
    if ((m_dataAccel.fVirt & FCONTROL) != 0)
        strText += GetKeyName(hLayout, VK_CONTROL, _T("+"));
    if ((m_dataAccel.fVirt & FSHIFT) != 0)
        strText += GetKeyName(hLayout, VK_SHIFT, _T("+"));
    if ((m_dataAccel.fVirt & FALT) != 0)
        strText += GetKeyName(hLayout, VK_MENU, _T("+"));
    // With only modifiers held the key is 0 and the text ends in the separator, such as "Ctrl+".
    if (m_dataAccel.key != 0) {
        if ((m_dataAccel.fVirt & FVIRTKEY) != 0)
            strText += GetKeyName(hLayout, m_dataAccel.key);
        else
            strText += (TCHAR)m_dataAccel.key;
    }
    return strText;
}

void CExtEditHotKeyBase::ShowKeyText()
{
    if (m_hWnd == NULL)
        return;
    const CString strText = GetKeyText();
    // Redrawing is off while the text is selected, replaced and the caret put at its end, so the
    // steps do not flicker. Switching it on again does not repaint by itself, hence the Invalidate
    // at the end.
    SendMessage(WM_SETREDRAW, FALSE);
    // The content is replaced through the default handling: the field
    // consumes the edit messages that come from the keyboard.
    CEdit::WindowProc(EM_SETSEL, 0, -1);
    CEdit::WindowProc(EM_SCROLLCARET, 0, 0);
    CEdit::WindowProc(EM_REPLACESEL, FALSE, (LPARAM)(LPCTSTR)strText);
    CEdit::WindowProc(EM_SETSEL, (WPARAM)strText.GetLength(), strText.GetLength());
    CEdit::WindowProc(EM_SCROLLCARET, 0, 0);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
}

BOOL CExtEditHotKeyBase::PreTranslateMessage(MSG* pMsg)
{
    if (!IsKeyMessage(pMsg->message) || m_hWnd == NULL)
        return CExtEditBase::PreTranslateMessage(pMsg);
    const WORD nVirtualKey = (WORD)pMsg->wParam;
    if (OnTestIgnoreVirtualKey(nVirtualKey))
        return TRUE;
    if (::GetFocus() != m_hWnd)
        return CExtEditBase::PreTranslateMessage(pMsg);
    // Releasing keys does not alter the record, so the combination stays after the user lets go.
    // TRUE here and below stops the message from being translated and dispatched.
    if (pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP)
        return TRUE;
    const bool bCtrl = IsKeyDownNow(VK_CONTROL), bAlt = IsKeyDownNow(VK_MENU), bShift = IsKeyDownNow(VK_SHIFT);
    // Unless Tab may be recorded, it keeps its dialog role: the parent moves the focus forward, or
    // back with Shift. With Ctrl or Alt it is swallowed.
    if (nVirtualKey == VK_TAB && !AllowTabKeyGet()) {
        if (!bAlt && !bCtrl) {
            CWnd* pParent = GetParent();
            if (pParent != NULL)
                pParent->SendMessage(WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        }
        return TRUE;
    }
    ACCEL dataNew = {};
    // Shift, Ctrl and Alt have adjacent codes. Pressed alone they leave key at 0 and only set
    // their modifier flag below.
    if (nVirtualKey < VK_SHIFT || nVirtualKey > VK_MENU) {
        dataNew.fVirt = FVIRTKEY;
        dataNew.key = nVirtualKey;
    }
    BYTE nModifiers = 0;
    if (bCtrl)
        nModifiers |= FCONTROL;
    if (bAlt)
        nModifiers |= FALT;
    if (bShift)
        nModifiers |= FSHIFT;
    // With Ctrl as the default, K typed alone becomes Ctrl+K, while Shift+K stays as typed.
    if (nModifiers == 0 && m_nDefaultModifiers != 0 && dataNew.key != 0
        && OnTestDefaultModifiersApplicable(dataNew.key))
        nModifiers = m_nDefaultModifiers;
    dataNew.fVirt |= nModifiers;
    // Tested after the defaults are added: with Ctrl as the default, Delete alone becomes
    // Ctrl+Delete and is recorded, while Backspace and Esc get no default and still clear the
    // field.
    if (OnTestEraseAccel(dataNew))
        ::memset(&dataNew, 0, sizeof dataNew);
    // Auto-repeat of a held key gives the same record again and must not notify anew.
    if (!SameAccel(m_dataAccel, dataNew)) {
        const ACCEL dataOld = m_dataAccel;
        m_dataAccel = dataNew;
        // The text is rewritten only after approval, so a refusal needs just the old record back.
        // OnAccelChanged also follows a clearing or a change of modifiers alone; OnAccelDefined
        // needs a key.
        if (OnAccelChanging(dataOld, dataNew)) {
            ShowKeyText();
            OnAccelChanged();
            if (HasKey())
                OnAccelDefined();
        } else {
            m_dataAccel = dataOld;
        }
    }
    return TRUE;
}

LRESULT CExtEditHotKeyBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // No context menu: a right click only focuses the field.
        if (::GetFocus() != m_hWnd)
            SetFocus();
        return 0;
    case EM_UNDO:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return 0;
    default:
        // The range runs from WM_KEYDOWN to WM_SYSDEADCHAR and includes WM_CHAR, so characters
        // that reach the window by another way than PreTranslateMessage do not get into the text
        // either.
        if (message >= WM_KEYFIRST && message <= WM_KEYFIRST + 8)
            return 0;
        break;
    }
    return CExtEditBase::WindowProc(message, wParam, lParam);
}
