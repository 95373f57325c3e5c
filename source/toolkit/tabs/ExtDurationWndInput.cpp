// The duration window's input: field selection and navigation, stepping,
// digit typing, the key table, clipboard copy and paste, the spin buttons'
// press tracking with auto-repeat, hover, and cancelling. Every change goes
// through SetDurationSeconds, so the maximum and the notification target
// decide about it.
#include <cwchar>
#include <vector>

#include "ExtButton.h"
#include "ExtDurationWnd.h"
#include "ExtKeyState.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

namespace {
// The spin auto-repeat timers: the delay before repeating, then the step.
const UINT_PTR kRepeatDelayTimer = 2;
// In milliseconds. The press itself steps once at once; the delay gives a user time to let go
// after a single step before repeating sets in.
const UINT kRepeatDelay = 500;
const UINT_PTR kRepeatStepTimer = 1;
const UINT kRepeatStep = 100;

// Animation events of the button looks.
const INT kEventHot = 0;
const INT kEventHoverEnd = 1;
const INT kEventPressed = 2;
const INT kEventPressEnd = 3;

// States 0 and 1 satisfy neither test, so a mouse over the fields counts as neither hot nor
// pressed and moving there from empty space is not animated.
bool IsHotButtonState(int nState) { return nState == 3 || nState == 5 || nState == 7; }
bool IsPressedButtonState(int nState) { return nState == 2 || nState == 4 || nState == 6; }

}  // namespace

// ---- units and applying a value ----

LONGLONG CExtDurationWnd::GetKindUnit(int nKind)
{
    switch (nKind) {
    case kindDays:
        return 86400;
    case kindHours:
        return 3600;
    case kindMinutes:
        return 60;
    case kindSeconds:
        return 1;
    default:
        return 0;
    }
}

// Callers read -1 as "no upper limit", so a kind added without a case here would never wrap.
int CExtDurationWnd::GetKindLargestValue(int nKind)
{
    switch (nKind) {
    case kindHours:
        return 23;
    case kindMinutes:
    case kindSeconds:
        return 59;
    default:
        return -1;
    }
}

// The first visible field has no larger field in front of it to carry into, so it may exceed its
// usual range: 75 minutes is accepted when minutes lead the row and refused when hours stand
// before them. The maximum duration is not checked here but in ApplyFieldValue.
bool CExtDurationWnd::FieldAccepts(const ITEM_INFO* pField, ULONGLONG n) const
{
    const int nLargest = GetKindLargestValue(pField->m_nKind);
    return nLargest < 0 || n <= (ULONGLONG)nLargest || IsFirstVisibleField(pField);
}

// Only this field's share of the total is replaced, the rest stays. With 1:30:00 stored (5400 s)
// and 45 typed into minutes: 5400 - 30 x 60 + 45 x 60 = 6300, which is 1:45:00.
void CExtDurationWnd::ApplyFieldValue(const ITEM_INFO* pField, ULONGLONG nValue)
{
    // 64-bit arithmetic: days x 86400 would wrap a 32-bit total past the
    // maximum check.
    const LONGLONG u = GetKindUnit(pField->m_nKind);
    if (u == 0)
        return;
    // Bounding the value first keeps the signed cast and the product in range: 2147483647 x 86400
    // is about 1.9e14, far below the 64-bit limit.
    if (nValue > (ULONGLONG)0x7FFFFFFF)
        return;
    const LONGLONG s = GetSpanSeconds(m_spanDuration);
    const LONGLONG t = s - (LONGLONG)pField->m_nValue * u + (LONGLONG)nValue * u;
    // As the maximum is itself an int, passing this test also makes the narrowing cast below
    // lossless.
    if (t < 0 || t > (LONGLONG)m_nMaxDuration)
        return;
    SetDurationSeconds((int)t);
}

// ---- selection ----

void CExtDurationWnd::SelectField(ITEM_INFO* pItem)
{
    // Typing ends before the focus moves, so OnFieldEditEnd still sees the old field in
    // m_pFocusedField. Selecting the field being typed into does not report an end.
    if (m_pTypingField != NULL && m_pTypingField != pItem)
        OnFieldEditEnd();
    if (pItem == NULL) {
        m_pFocusedField = NULL;
    } else if (!pItem->IsField()) {
        // A label cannot hold the focus; it stands for the visible field that lists it, so a click
        // on a separator selects that field.
        ITEM_INFO* pOwner = NULL;
        for (INT_PTR i = 0; i < m_arrItems.GetSize() && pOwner == NULL; i++) {
            ITEM_INFO* pCandidate = m_arrItems[i];
            if (!pCandidate->IsField() || !pCandidate->IsVisible())
                continue;
            for (INT_PTR j = 0; j < pCandidate->m_arrLabels.GetSize(); j++)
                if (pCandidate->m_arrLabels[j] == pItem)
                    pOwner = pCandidate;
        }
        if (pOwner == NULL)
            return;
        m_pFocusedField = pOwner;
    } else {
        m_pFocusedField = pItem;
    }
    // Any selection, even of the same field, ends the digit sequence: the next digit starts a new
    // number instead of extending the old one.
    m_pTypingField = NULL;
    if (IsLive())
        Invalidate();
    OnFieldSelected();
}

// Searches in a circle from the item after pItem. With 5 items and a start at index 3 the order is
// 4, 0, 1, 2, 3. The start comes last, so a sole visible field selects itself and the result is
// still true.
bool CExtDurationWnd::SelectNextField(ITEM_INFO* pItem)
{
    const INT_PTR nCount = m_arrItems.GetSize();
    if (nCount == 0)
        return false;
    const INT_PTR nStart = GetItemIndex(pItem);
    for (INT_PTR k = 1; k <= nCount; k++) {
        // An unknown or NULL item counts as index -1, which makes the search begin at item 0.
        const INT_PTR i = ((nStart < 0 ? -1 : nStart) + k) % nCount;
        ITEM_INFO* pCandidate = m_arrItems[i];
        if (pCandidate->IsField() && pCandidate->IsVisible()) {
            SelectField(pCandidate);
            return true;
        }
    }
    return false;
}

void CExtDurationWnd::OnAdvanceField(ITEM_INFO* pItem) { SelectNextField(pItem); }

bool CExtDurationWnd::SelectPrevField(ITEM_INFO* pItem)
{
    const INT_PTR nCount = m_arrItems.GetSize();
    if (nCount == 0)
        return false;
    const INT_PTR nStart = GetItemIndex(pItem);
    // Without a known start the search begins one past the end, so the last item is tried first.
    const INT_PTR nFrom = nStart < 0 ? nCount : nStart;
    for (INT_PTR k = 1; k <= nCount; k++) {
        // The remainder of a negative number is negative in C++, hence the second step: from index
        // 0 with 5 items, -1 % 5 is -1, plus 5 gives 4, the last item.
        const INT_PTR i = ((nFrom - k) % nCount + nCount) % nCount;
        ITEM_INFO* pCandidate = m_arrItems[i];
        if (pCandidate->IsField() && pCandidate->IsVisible()) {
            SelectField(pCandidate);
            return true;
        }
    }
    return false;
}

// Returns false and leaves the selection alone when no field is visible, for example before the
// fields are built.
bool CExtDurationWnd::SelectFirstField()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        if (m_arrItems[i]->IsField() && m_arrItems[i]->IsVisible()) {
            SelectField(m_arrItems[i]);
            return true;
        }
    return false;
}

bool CExtDurationWnd::SelectLastField()
{
    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; i--)
        if (m_arrItems[i]->IsField() && m_arrItems[i]->IsVisible()) {
            SelectField(m_arrItems[i]);
            return true;
        }
    return false;
}

// ---- stepping and typing ----

void CExtDurationWnd::StepFocusedField(int nStep)
{
    // Read-only mode is not tested here; the key, wheel and click handlers test it before they
    // step, and a new caller has to do the same.
    ITEM_INFO* pField = m_pFocusedField;
    if (pField == NULL)
        return;
    const LONGLONG u = GetKindUnit(pField->m_nKind);
    const LONGLONG s = GetSpanSeconds(m_spanDuration);
    LONGLONG t = s;
    // Here the step carries into the other fields: 0:59:00 with minutes focused goes from 3540 to
    // 3600 seconds, which is 1:00:00. In the other branch the same step wraps minutes to 0 and
    // leaves the hours as they are.
    if ((m_nOptions & optionWholeDurationStepping) != 0) {
        t = s + (LONGLONG)nStep * u;
    } else if (u != 0) {
        LONGLONG n = (LONGLONG)pField->m_nValue + nStep;
        const int nLargest = GetKindLargestValue(pField->m_nKind);
        // Days stop at 0 instead of wrapping, as there is no largest value to wrap to.
        if (nLargest < 0) {
            if (n < 0)
                n = 0;
        } else {
            // The first visible field keeps counting up past its usual limit, matching
            // FieldAccepts. Downwards it wraps like the others, so 0 minutes becomes 59.
            if (n > nLargest && !IsFirstVisibleField(pField))
                n = 0;
            if (n < 0)
                n = nLargest;
        }
        t = s - (LONGLONG)pField->m_nValue * u + n * u;
    }
    // A step that would leave the range is dropped, not clamped: at a total of 0, stepping the
    // whole duration down does nothing.
    if (t < 0 || t > (LONGLONG)m_nMaxDuration)
        return;
    SetDurationSeconds((int)t);
}

// Digits extend the field's current value while typing goes on in the same field. In a minutes
// field that is not the first, 4 gives 4, then 5 gives 45, then 7 would give 457, which is
// refused, so the field restarts at 7.
void CExtDurationWnd::OnDigitKey(UINT nDigit)
{
    ITEM_INFO* pField = m_pFocusedField;
    if (m_bReadOnly || pField == NULL || nDigit > 9)
        return;
    ULONGLONG c = nDigit;
    if (pField == m_pTypingField)
        c = (ULONGLONG)(UINT)((UINT)pField->m_nValue * 10u + nDigit);
    if (!FieldAccepts(pField, c))
        c = nDigit;
    // Set before the value is applied, because applying it can run the notification target's code,
    // which may select another field and thereby clear this mark.
    m_pTypingField = pField;
    ApplyFieldValue(pField, c);
}

// ---- clipboard ----

bool CExtDurationWnd::CopyFocusedField()
{
    if (m_pFocusedField == NULL || !IsLive())
        return false;
    CString strText;
    OnQueryFieldText(strText, m_pFocusedField);
    // The window is passed so that EmptyClipboard makes it the owner; with a NULL owner
    // SetClipboardData would fail.
    if (!::OpenClipboard(m_hWnd))
        return false;
    bool bPut = false;
    if (::EmptyClipboard()) {
        const SIZE_T nUnits = (SIZE_T)strText.GetLength() + 1;
        // The clipboard requires a movable block, which is why it has to be locked to be filled
        // and unlocked before it is handed over.
        HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nUnits * sizeof(WCHAR));
        if (hGlobal != NULL) {
            if (WCHAR* pData = (WCHAR*)::GlobalLock(hGlobal)) {
                memcpy(pData, (LPCWSTR)strText, nUnits * sizeof(WCHAR));
                ::GlobalUnlock(hGlobal);
                bPut = ::SetClipboardData(CF_UNICODETEXT, hGlobal) != NULL;
            }
            // The clipboard owns the block only once it took it.
            if (!bPut)
                ::GlobalFree(hGlobal);
        }
    }
    ::CloseClipboard();
    return bPut;
}

namespace {
// The clipboard's text in one format, bounded by the block's size and
// terminated; false when the format is missing or its data cannot be read.
bool ReadClipboardUnicode(CString& strText)
{
    // The caller must have the clipboard open. The handle stays the clipboard's property, so it is
    // only locked and read here, never freed.
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    if (hData == NULL)
        return false;
    const SIZE_T nBytes = ::GlobalSize(hData);
    const WCHAR* pData = (const WCHAR*)::GlobalLock(hData);
    if (pData == NULL)
        return false;
    const SIZE_T nUnits = nBytes / sizeof(WCHAR);
    SIZE_T nLength = 0;
    // The scan stops at the block's end as well as at a terminator, because the data comes from
    // another program and may lack one.
    while (nLength < nUnits && pData[nLength] != L'\0')
        nLength++;
    // Copied while the block is locked; the pointer must not be used after the unlock.
    std::vector<WCHAR> copy(pData, pData + nLength);
    ::GlobalUnlock(hData);
    copy.push_back(L'\0');
    strText = copy.data();
    return true;
}

// Same contract as the Unicode reader, with the text converted through the system's ANSI code
// page. Empty text counts as read and yields an empty string.
bool ReadClipboardAnsi(CString& strText)
{
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData == NULL)
        return false;
    const SIZE_T nBytes = ::GlobalSize(hData);
    const char* pData = (const char*)::GlobalLock(hData);
    if (pData == NULL)
        return false;
    SIZE_T nLength = 0;
    while (nLength < nBytes && pData[nLength] != '\0')
        nLength++;
    std::vector<char> copy(pData, pData + nLength);
    ::GlobalUnlock(hData);
    strText.Empty();
    // MultiByteToWideChar treats a zero length as an error, so empty text has to be settled before
    // it.
    if (nLength == 0)
        return true;
    // This first call only measures. As the length is given explicitly, the count includes no
    // terminator, hence the extra zeroed element in the buffer below.
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, copy.data(), (int)nLength, NULL, 0);
    if (nWide <= 0)
        return false;
    std::vector<WCHAR> wide((size_t)nWide + 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, copy.data(), (int)nLength, wide.data(), nWide);
    strText = wide.data();
    return true;
}
}  // namespace

// True means that the field accepted the number. The duration may still be unchanged, because the
// maximum or the notification target can refuse it afterwards.
bool CExtDurationWnd::PasteIntoFocusedField()
{
    if (m_pFocusedField == NULL || !IsLive())
        return false;
    if (!::OpenClipboard(m_hWnd))
        return false;
    CString strText;
    const OSVERSIONINFOW& osvi = g_PaintManagerHolder.GetVersionInfo();
    const bool bUnicodeFirst = g_PaintManagerHolder.IsNtFamily() && osvi.dwMajorVersion >= 4;
    bool bHaveText = bUnicodeFirst && ReadClipboardUnicode(strText);
    if (!bHaveText)
        bHaveText = ReadClipboardAnsi(strText);
    ::CloseClipboard();
    if (!bHaveText)
        return false;
    // Parsing stops at the first character that is no digit, so "12 h" gives 12. Text without a
    // leading number gives 0 and is refused together with a real 0.
    const long n = wcstol(strText, NULL, 10);
    if (n <= 0)
        return false;
    ITEM_INFO* pField = m_pFocusedField;
    // Unlike a typed digit, a pasted number out of range is refused as a whole: 75 pasted into
    // minutes behind hours changes nothing.
    if (!FieldAccepts(pField, (ULONGLONG)n))
        return false;
    ApplyFieldValue(pField, (ULONGLONG)n);
    return true;
}

// ---- keys ----

UINT CExtDurationWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

CWnd* CExtDurationWnd::GetTopLevelDialogParent() const
{
    if (!IsLive())
        return NULL;
    // FromHandlePermanent returns only windows that already have a lasting MFC object; a temporary
    // wrapper would be a plain CWnd and could not pass the class test.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CDialog)) || (pParent->GetStyle() & WS_CHILD) != 0)
        return NULL;
    return pParent;
}

// Looks for the default button in three steps: a child button that is marked as default, then the
// id the dialog reports, then IDOK. The command is posted only if that control exists, is enabled
// and has its visible style set.
void CExtDurationWnd::PostDialogDefaultCommand()
{
    CWnd* pDialog = GetTopLevelDialogParent();
    if (pDialog == NULL)
        return;
    const HWND hDialog = pDialog->m_hWnd;
    int nId = -1;
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild != NULL && nId < 0;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        WCHAR szClass[16] = {};
        ::GetClassNameW(hChild, szClass, 16);
        if (_wcsicmp(szClass, L"BUTTON") != 0)
            continue;
        CExtButton* pButton = DYNAMIC_DOWNCAST(CExtButton, CWnd::FromHandlePermanent(hChild));
        // The low four bits hold a single button type, so an owner-drawn button cannot also carry
        // BS_DEFPUSHBUTTON; a CExtButton is therefore asked directly.
        const bool bDefault = (pButton != NULL && pButton->IsDefault())
                              || (::GetWindowLongW(hChild, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        if (bDefault)
            nId = ::GetDlgCtrlID(hChild);
    }
    if (nId < 0) {
        // The reply carries the id in its low word and a flag in its high word; 0 means that the
        // dialog has no default id.
        const LRESULT lDefId = ::SendMessageW(hDialog, DM_GETDEFID, 0, 0);
        nId = lDefId != 0 && ::GetDlgItem(hDialog, LOWORD(lDefId)) != NULL ? LOWORD(lDefId) : IDOK;
    }
    const HWND hControl = ::GetDlgItem(hDialog, nId);
    if (hControl != NULL && ::IsWindowEnabled(hControl) && (::GetWindowLongW(hControl, GWL_STYLE) & WS_VISIBLE) != 0)
        ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nId, 0), 0);
}

void CExtDurationWnd::PostDialogCancel()
{
    CWnd* pDialog = GetTopLevelDialogParent();
    if (pDialog == NULL)
        return;
    const HWND hCancel = ::GetDlgItem(pDialog->m_hWnd, IDCANCEL);
    // A dialog without a Cancel button still receives the command, so Escape works there; a
    // disabled or hidden one blocks it.
    if (hCancel != NULL
        && (!::IsWindowEnabled(hCancel) || (::GetWindowLongW(hCancel, GWL_STYLE) & WS_VISIBLE) == 0))
        return;
    ::PostMessageW(pDialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

// OnGetDlgCode claims all keys, so the dialog manager no longer acts on Tab, Enter and Escape and
// their effects are reproduced here. Changing a value needs bEditable, moving and stepping also
// need the fields to be shown, and copying works in read-only mode too.
void CExtDurationWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool bEditable = !m_bReadOnly;
    const bool bNavigable = bEditable && !m_bFieldsHidden;
    const HWND hParent = ::GetParent(m_hWnd);
    switch (nChar) {
    case VK_TAB:
        if (hParent != NULL)
            ::SendMessageW(hParent, WM_NEXTDLGCTL, IsKeyDownNow(VK_SHIFT) ? 1 : 0, 0);
        return;
    case VK_RETURN:
        if (hParent != NULL)
            ::PostMessageW(hParent, WM_CANCELMODE, 0, 0);
        PostDialogDefaultCommand();
        return;
    case VK_ESCAPE:
        if (hParent != NULL)
            ::PostMessageW(hParent, WM_CANCELMODE, 0, 0);
        PostDialogCancel();
        return;
    case VK_END:
        if (bNavigable)
            SelectLastField();
        return;
    case VK_HOME:
        if (bNavigable)
            SelectFirstField();
        return;
    case VK_LEFT:
        if (bNavigable) {
            if (m_pFocusedField != NULL)
                SelectPrevField(m_pFocusedField);
            else
                SelectFirstField();
        }
        return;
    // Separator keys act like the right arrow, so with hours and minutes in the row, typing 12.30
    // puts 12 into hours and 30 into minutes.
    case VK_RIGHT:
    case VK_DECIMAL:
    case VK_DIVIDE:
    case VK_OEM_COMMA:
    case VK_OEM_MINUS:
    case VK_OEM_PERIOD:
    case VK_OEM_2:
        if (bNavigable) {
            if (m_pFocusedField != NULL)
                SelectNextField(m_pFocusedField);
            else
                SelectFirstField();
        }
        return;
    case VK_UP:
        if (bNavigable)
            StepFocusedField(+1);
        return;
    case VK_DOWN:
        if (bNavigable)
            StepFocusedField(-1);
        return;
    case 0x43: // the letter key c
        if (m_pFocusedField != NULL && IsKeyDownNow(VK_CONTROL))
            CopyFocusedField();
        return;
    case 0x56: // the letter key v
        if (m_pFocusedField != NULL && bEditable && IsKeyDownNow(VK_CONTROL))
            PasteIntoFocusedField();
        return;
    case VK_INSERT:
        if (m_pFocusedField == NULL)
            return;
        // Ctrl is tested first, so Ctrl+Shift+Insert copies.
        if (IsKeyDownNow(VK_CONTROL))
            CopyFocusedField();
        else if (bEditable && IsKeyDownNow(VK_SHIFT))
            PasteIntoFocusedField();
        return;
    case VK_F4:
        if (bEditable)
            OnDropDown();
        return;
    default:
        break;
    }
    if (nChar >= '0' && nChar <= '9') {
        if (bEditable)
            OnDigitKey(nChar - '0');
        return;
    }
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9) {
        if (bEditable)
            OnDigitKey(nChar - VK_NUMPAD0);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- focus ----

void CExtDurationWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // A field chosen earlier is kept, so returning to the window continues where the user left it.
    if (m_pFocusedField == NULL)
        SelectFirstField();
    Invalidate();
}

void CExtDurationWnd::OnKillFocus(CWnd* pNewWnd)
{
    if (m_pTypingField != NULL)
        OnFieldEditEnd();
    CWnd::OnKillFocus(pNewWnd);
    Invalidate();
}

// ---- mouse ----

BOOL CExtDurationWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_bReadOnly || zDelta == 0)
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    // Only the direction counts: one message makes one step, whatever the size of its delta.
    StepFocusedField(zDelta > 0 ? +1 : -1);
    return TRUE;
}

// With animation, the window is painted once in the old state and once in the new one, so the
// assignment has to stay between the two calls. Suspending meanwhile makes a nested call change
// the state without animating.
void CExtDurationWnd::ChangeMouseState(int nNewState, INT eAnimationEvent, bool bAnimate)
{
    bAnimate = bAnimate && IsLive() && IsAnimationEnabled() && !IsAnimationSuspended();
    if (bAnimate) {
        SuspendAnimation();
        PaintNow(false, eAnimationEvent);
    }
    m_nMouseState = nNewState;
    if (bAnimate) {
        PaintNow(true, eAnimationEvent);
        ResumeAnimation();
    }
}

bool CExtDurationWnd::OnMouseClick(const POINT& ptClient, bool bPressed, int nButton)
{
    if (!IsLive())
        return false;
    // Focus changes, notifications and the drop-down can run code that destroys this window, and
    // with auto-delete the object as well. The checks below therefore use this local copy and
    // return without touching a member.
    const HWND hWnd = m_hWnd;
    if ((GetStyle() & WS_TABSTOP) != 0 && ::GetFocus() != hWnd)
        SetFocus();
    if (!::IsWindow(hWnd))
        return true;
    // Tested after the focus was taken, so a read-only window or another mouse button still
    // focuses the window.
    if (nButton != 1 || m_bReadOnly)
        return false;
    // A press on the buttons or on empty space keeps the focused field:
    // clearing it there would leave the spin buttons nothing to step.
    if (ITEM_INFO* pItem = ItemFromPoint(ptClient))
        SelectField(pItem);
    // Remembered because the drop-down opens on release, and only if the press began on its button
    // (state 2).
    const int nOldState = m_nMouseState;
    int nNewState = 0;
    int nRepeat = 0;
    bool bCapture = false;
    bool bDropDown = false;
    const int nHit = HitTest(ptClient);
    if (bPressed && nHit == hitDropDown) {
        nNewState = 2;
        bCapture = true;
    } else if (bPressed && nHit == hitSpinUp) {
        nNewState = 4;
        nRepeat = 1;
        bCapture = true;
    } else if (bPressed && nHit == hitSpinDown) {
        nNewState = 6;
        nRepeat = 2;
        bCapture = true;
    } else if (!bPressed && nHit == hitDropDown && nOldState == 2) {
        bDropDown = true;
    }
    // Stored before the capture changes: on a release it is already 0 when ReleaseCapture makes
    // the system send the capture message, which may run CancelTracking at once.
    m_nAutoRepeat = nRepeat;
    if (bCapture) {
        if (::GetCapture() != hWnd)
            SetCapture();
    } else if (::GetCapture() == hWnd) {
        ::ReleaseCapture();
    }
    if (!::IsWindow(hWnd))
        return true;
    if (bDropDown) {
        OnDropDown();
        if (!::IsWindow(hWnd))
            return true;
    }
    if (m_nAutoRepeat != 0) {
        // Started before the first step, so that a cancel raised by the step's notifications finds
        // the timer and can stop it.
        SetTimer(kRepeatDelayTimer, kRepeatDelay, NULL);
        StepFocusedField(m_nAutoRepeat == 1 ? +1 : -1);
        if (!::IsWindow(hWnd))
            return true;
    } else {
        KillTimer(kRepeatStepTimer);
        KillTimer(kRepeatDelayTimer);
    }
    if (nNewState != m_nMouseState) {
        const bool bNewlyPressed = IsPressedButtonState(nNewState);
        ChangeMouseState(nNewState, bNewlyPressed ? kEventPressed : kEventPressEnd, true);
        Invalidate();
    }
    return true;
}

void CExtDurationWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!OnMouseClick(point, true, 1))
        CWnd::OnLButtonDown(nFlags, point);
}

void CExtDurationWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // In a fast series of clicks every second press can arrive as a double click; handling it as a
    // press keeps the spin buttons from missing steps.
    if (!OnMouseClick(point, true, 1))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CExtDurationWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!OnMouseClick(point, false, 1))
        CWnd::OnLButtonUp(nFlags, point);
}

void CExtDurationWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The one-shot delay timer hands over to the step timer and then falls through to a step of
    // its own, so a held button steps at about 0, 500, 600 and 700 ms.
    if (nIDEvent == kRepeatDelayTimer) {
        KillTimer(kRepeatDelayTimer);
        SetTimer(kRepeatStepTimer, kRepeatStep, NULL);
    } else if (nIDEvent != kRepeatStepTimer) {
        if (!OnAnimationTimer((UINT)nIDEvent))
            CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nAutoRepeat == 1)
        StepFocusedField(+1);
    else if (m_nAutoRepeat == 2)
        StepFocusedField(-1);
}

bool CExtDurationWnd::TrackHover(const POINT& ptClient, UINT nFlags)
{
    (void)nFlags;
    if (!IsLive())
        return false;
    const HWND hWnd = m_hWnd;
    int nNewState = 0;
    switch (HitTest(ptClient)) {
    case hitFields:
        nNewState = 1;
        break;
    case hitButtonArea:
        // The gap around the buttons keeps the present state, which avoids flicker when the mouse
        // crosses from one button to the other.
        nNewState = m_nMouseState;
        break;
    case hitDropDown:
        nNewState = 3;
        break;
    case hitSpinUp:
        nNewState = 5;
        break;
    case hitSpinDown:
        nNewState = 7;
        break;
    default:
        nNewState = 0;
        break;
    }
    const bool bOldHover = (m_nOptions & optionHover) != 0;
    const bool bNewHover = nNewState != 0;
    if (bNewHover)
        m_nOptions |= optionHover;
    else
        m_nOptions &= ~optionHover;
    // While a button is pressed its state is left alone, so sliding off it neither changes its
    // look nor ends the auto-repeat; a release or a cancel does that.
    const bool bPressed = IsPressedButtonState(m_nMouseState);
    if (nNewState != m_nMouseState || bOldHover != bNewHover) {
        const bool bOldHot = IsHotButtonState(m_nMouseState);
        const bool bNewHot = IsHotButtonState(nNewState);
        // Animated when a button becomes hot, stops being hot, or hands over to another, as in 5
        // to 7 from the upper to the lower spin button.
        const bool bAnimated = !bPressed && ((bOldHot != bNewHot) || (bOldHot && bNewHot && nNewState != m_nMouseState));
        if (!bPressed)
            ChangeMouseState(nNewState, bNewHot ? kEventHot : kEventHoverEnd, bAnimated);
        Invalidate();
    }
    if (bPressed || !::IsWindow(hWnd))
        return true;
    // The capture is held during hover so that moves outside the window still arrive here; the
    // first one that hits nothing ends the hover and releases it.
    if (nNewState != 0) {
        if (::GetCapture() != hWnd)
            SetCapture();
    } else if (::GetCapture() == hWnd) {
        ::ReleaseCapture();
    }
    return true;
}

void CExtDurationWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    HWND hWndActive = ::GetActiveWindow();
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, hWndActive) || !TrackHover(point, nFlags))
        CWnd::OnMouseMove(nFlags, point);
}

LRESULT CExtDurationWnd::OnMenuClosed(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // The mouse may rest where the menu was and send no move, so the hover state is worked out
    // again from the cursor's present position.
    POINT pt;
    if (IsLive() && ::GetCursorPos(&pt)) {
        ScreenToClient(&pt);
        TrackHover(pt, 0);
    }
    return 0;
}

// ---- cancelling ----

void CExtDurationWnd::CancelTracking()
{
    // ReleaseCapture below sends WM_CAPTURECHANGED before it returns; this flag keeps that and any
    // other nested call from starting a second cancel.
    if ((m_nOptions & optionCancelling) != 0)
        return;
    m_nOptions |= optionCancelling;
    const bool bLive = IsLive();
    if (bLive) {
        KillTimer(kRepeatDelayTimer);
        KillTimer(kRepeatStepTimer);
    }
    m_nAutoRepeat = 0;
    if (m_nMouseState != 0) {
        const bool bWasPressed = IsPressedButtonState(m_nMouseState);
        ChangeMouseState(0, bWasPressed ? kEventPressEnd : kEventHoverEnd, true);
        m_nOptions &= ~optionHover;
        if (bLive)
            Invalidate();
    }
    if (bLive && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Cleared last, since the capture message must still find the flag set.
    m_nOptions &= ~optionCancelling;
}

void CExtDurationWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    CancelTracking();
}

void CExtDurationWnd::OnCaptureChanged(CWnd* pWnd)
{
    CWnd::OnCaptureChanged(pWnd);
    // Reacts only if something is being tracked and the capture has really gone elsewhere; our own
    // cancel is left to finish by itself.
    if ((m_nOptions & optionCancelling) == 0 && (m_nMouseState != 0 || m_nAutoRepeat != 0)
        && ::GetCapture() != m_hWnd)
        CancelTracking();
}

void CExtDurationWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // The button's release may go to another application, so without this a held spin button could
    // keep stepping in the background.
    if (!bActive)
        CancelTracking();
}
