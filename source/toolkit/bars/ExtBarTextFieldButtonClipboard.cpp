// The field's Cut, Copy and Paste: its context menu and the clipboard.
// Clipboard text comes from other programs: it is read bounded by the size
// of its memory block, whether or not it carries a terminator.
#include "ExtBarTextFieldButton.h"
#include "ExtBarTextFieldButtonEdit.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtIsWindowAlive.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

const UINT kCmdEditCut = 0xE123;
const UINT kCmdEditCopy = 0xE122;
const UINT kCmdEditPaste = 0xE125;

// The text of a clipboard block: at most its size, up to a terminator.
bool ReadClipboardBlock(UINT nFormat, CString& sText)
{
    // The handle stays the clipboard's property, so it is only locked and unlocked here and is not
    // freed. The clipboard must already be open when this runs, which ReadClipboardText sees to.
    HANDLE hData = ::GetClipboardData(nFormat);
    if (hData == NULL)
        return false;
    const SIZE_T nBytes = ::GlobalSize(hData);
    const void* pData = ::GlobalLock(hData);
    if (pData == NULL)
        return false;
    if (nFormat == CF_UNICODETEXT) {
        const WCHAR* p = static_cast<const WCHAR*>(pData);
        // The division drops an odd last byte: a block of 7 bytes gives 3 characters. The loop
        // tests the bound before it reads p[n], so a block without a terminator ends at its size.
        const SIZE_T nMax = nBytes / sizeof(WCHAR);
        SIZE_T n = 0;
        while (n < nMax && p[n] != 0)
            n++;
        sText = CString(p, (int)n);
    } else {
        const char* p = static_cast<const char*>(pData);
        SIZE_T n = 0;
        while (n < nBytes && p[n] != 0)
            n++;
        CString sWide;
        // With an explicit length the conversion counts no terminator, so nWide is exactly the
        // length that ReleaseBuffer sets below. A length of 0 makes the function fail, hence the
        // test for empty text.
        const int nWide = n > 0 ? ::MultiByteToWideChar(CP_ACP, 0, p, (int)n, NULL, 0) : 0;
        if (nWide > 0) {
            LPWSTR pBuffer = sWide.GetBuffer(nWide);
            ::MultiByteToWideChar(CP_ACP, 0, p, (int)n, pBuffer, nWide);
            sWide.ReleaseBuffer(nWide);
        }
        sText = sWide;
    }
    ::GlobalUnlock(hData);
    // A block that starts with a terminator counts as read, with an empty text, so the caller does
    // not go on to the ANSI format.
    return true;
}
}  // namespace

bool CExtBarTextFieldButton::ReadClipboardText(CString& sText)
{
    sText.Empty();
    // The clipboard is opened by the caller, or here by the thread's
    // active or focus window (always a window of our own).
    bool bOpenedHere = false;
    // When a window already holds the clipboard open, it is neither opened nor closed here.
    // DoClipboardCommand relies on this: it opens the clipboard first and closes it itself after
    // the read.
    if (::GetOpenClipboardWindow() == NULL) {
        HWND hWndOwner = ::GetFocus();
        if (hWndOwner == NULL)
            hWndOwner = ::GetActiveWindow();
        if (hWndOwner == NULL || !::OpenClipboard(hWndOwner))
            return false;
        bOpenedHere = true;
    }
    bool bRead = false;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
        bRead = ReadClipboardBlock(CF_UNICODETEXT, sText);
    // The ANSI format is tried when the Unicode one is absent or its block could not be fetched or
    // locked.
    if (!bRead && ::IsClipboardFormatAvailable(CF_TEXT))
        bRead = ReadClipboardBlock(CF_TEXT, sText);
    if (bOpenedHere)
        ::CloseClipboard();
    return bRead;
}

bool CExtBarTextFieldButton::PutTextToClipboard(const CString& sText)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()) || !::OpenClipboard(pBar->GetSafeHwnd()))
        return false;
    ::EmptyClipboard();
    bool bSet = false;
    // One character more than the length, so that the copy takes the string's terminator along:
    // "abc" needs 4 characters, 8 bytes.
    const SIZE_T nBytes = (SIZE_T)(sText.GetLength() + 1) * sizeof(WCHAR);
    // SetClipboardData requires a movable block, which is why the text is locked for the copy and
    // unlocked before it is handed over.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
    if (hData != NULL) {
        void* pData = ::GlobalLock(hData);
        if (pData != NULL) {
            memcpy(pData, (LPCTSTR)sText, nBytes);
            ::GlobalUnlock(hData);
            bSet = ::SetClipboardData(CF_UNICODETEXT, hData) != NULL;
        }
        // Once SetClipboardData succeeds the system owns the block and it must not be freed here.
        // After a failed lock or a refused block it is still ours.
        if (!bSet)
            ::GlobalFree(hData);
    }
    ::CloseClipboard();
    return bSet;
}

bool CExtBarTextFieldButton::OnRClick(CPoint point, bool bDown)
{
    // The menu opens when the right button is released; the press is reported as not handled.
    if (bDown)
        return false;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()) || pBar->IsCustomizeMode() || IsDisabled())
        return false;
    if (!CalcTextRect(GetRect()).PtInRect(point))
        return false;
    const HWND hWndBar = pBar->GetSafeHwnd();
    CExtToolControlBar::CancelAllTracking();
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(hWndBar);
    if (lpszProfile == NULL)
        return false;
    const CString sProfile = lpszProfile;
    CExtPopupMenuWnd* pPopup =
        CExtPopupMenuWnd::InstantiatePopupMenu(hWndBar, RUNTIME_CLASS(CExtPopupMenuWnd), this, 0);
    if (pPopup == NULL)
        return false;
    if (!pPopup->CreateRootMenu(hWndBar)) {
        delete pPopup;
        return false;
    }
    static const UINT s_commands[] = {kCmdEditCut, kCmdEditCopy, kCmdEditPaste};
    for (UINT nCmdID : s_commands) {
        // The text comes from the command, else the string resource, else
        // the built-in one; the command is added to the profile when
        // missing and shown even in a menu of basic commands only.
        CExtEditBase::EditCommandMenuText(sProfile, nCmdID);
        CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(sProfile, nCmdID);
        if (pCmdItem != NULL)
            pCmdItem->SetAlwaysBasic(true);
        pPopup->InsertItemWithIconHandle(nCmdID, -1, NULL, NULL, NULL);
    }
    CEdit* pEdit = DYNAMIC_DOWNCAST(CEdit, m_pCtrl);
    if (m_pCtrl != NULL && pEdit == NULL) {
        delete pPopup;
        return false;
    }
    const bool bEditing = pEdit != NULL && IsWindowAlive(pEdit->GetSafeHwnd());
    // Without an edit window the whole field text counts as selected: "abc" gives the range 0 to
    // 3. With one, its live text, selection and read-only style replace these values.
    CString sText = GetFieldText();
    int nSelStart = 0, nSelEnd = sText.GetLength();
    bool bReadOnly = m_bReadOnly;
    if (bEditing) {
        pEdit->GetWindowText(sText);
        pEdit->GetSel(nSelStart, nSelEnd);
        bReadOnly = (pEdit->GetStyle() & ES_READONLY) != 0;
    }
    const bool bSelection = nSelEnd > nSelStart;
    const bool bClipboardText =
        ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    pPopup->SetItemEnabled(pPopup->FindItemByCommandId(kCmdEditCut), !bReadOnly && bSelection);
    pPopup->SetItemEnabled(pPopup->FindItemByCommandId(kCmdEditCopy), bSelection || !sText.IsEmpty());
    pPopup->SetItemEnabled(pPopup->FindItemByCommandId(kCmdEditPaste), !bReadOnly && bClipboardText);
    CPoint ptScreen = point;
    pBar->ClientToScreen(&ptScreen);
    UINT nCmdChosen = 0;
    // The menu is deleted here only when tracking fails. nCmdChosen starts at 0, which matches no
    // case in DoClipboardCommand, so closing the menu without a choice does nothing.
    if (!pPopup->TrackPopupMenu(0xF80, ptScreen.x, ptScreen.y, NULL, NULL, NULL, &nCmdChosen)) {
        delete pPopup;
        return false;
    }
    // The menu runs a loop in which the toolbar can change, so the command is carried out only
    // while the button is still a field of its bar. The click counts as handled either way.
    if (!IsStillInBar())
        return true;
    DoClipboardCommand(nCmdChosen, sText, nSelStart, nSelEnd, bReadOnly);
    return true;
}

void CExtBarTextFieldButton::DoClipboardCommand(UINT nCmdID, const CString& sTextIn, int nSelStart, int nSelEnd,
                                                bool bReadOnly)
{
    // The text and selection were taken before the menu opened, but the edit is looked up again
    // because editing may have ended meanwhile.
    CEdit* pEdit = DYNAMIC_DOWNCAST(CEdit, m_pCtrl);
    const bool bEditing = pEdit != NULL && IsWindowAlive(pEdit->GetSafeHwnd());
    CString sText = sTextIn;
    if (nSelStart < 0)
        nSelStart = 0;
    // A selection reaching past the text is cut to it: 2 to 9 in a text of 5 characters becomes 2
    // to 5.
    if (nSelEnd > sText.GetLength())
        nSelEnd = sText.GetLength();
    const bool bSelection = nSelEnd > nSelStart;
    // After a change the edit shows the new text with the caret where the
    // selection began.
    auto ShowInEdit = [&](const CString& sNew) {
        if (!bEditing || !IsWindowAlive(pEdit->GetSafeHwnd()))
            return;
        pEdit->SetWindowText(sNew);
        // The buffer has to follow the edit, since it holds the text being edited.
        m_sTextEditBuffer = sNew;
        // Equal start and end positions select nothing and just place the caret.
        pEdit->SendMessage(EM_SETSEL, nSelStart, nSelStart);
        pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
    };
    switch (nCmdID) {
    case kCmdEditCopy:
        if (sText.IsEmpty() || (bEditing && !bSelection))
            return;
        PutTextToClipboard(bEditing ? sText.Mid(nSelStart, nSelEnd - nSelStart) : sText);
        return;
    case kCmdEditCut:
        if (!bEditing || !bSelection || bReadOnly)
            return;
        // The clipboard is written first, so a failure there leaves the text uncut. If
        // SetFieldText then returns false, the edit keeps its text although the clipboard already
        // holds the cut part.
        if (!PutTextToClipboard(sText.Mid(nSelStart, nSelEnd - nSelStart)))
            return;
        sText.Delete(nSelStart, nSelEnd - nSelStart);
        if (SetFieldText(sText, true))
            ShowInEdit(sText);
        return;
    case kCmdEditPaste: {
        if (bReadOnly)
            return;
        CExtToolControlBar* pBar = GetBar();
        // The clipboard is held only for the read and is closed before SetFieldText runs, so code
        // called from there finds it free.
        if (pBar == NULL || !::OpenClipboard(pBar->GetSafeHwnd()))
            return;
        CString sPaste;
        const bool bRead = ReadClipboardText(sPaste);
        ::CloseClipboard();
        if (!bRead)
            return;
        // The pasted text replaces the selection: "abcd" with 1 to 3 selected and "XY" pasted
        // becomes "aXYd". Without an edit, OnRClick passes the whole text as selected, so the
        // paste replaces the entire field.
        if (bSelection)
            sText.Delete(nSelStart, nSelEnd - nSelStart);
        sText.Insert(nSelStart, sPaste);
        if (SetFieldText(sText, true))
            ShowInEdit(sText);
        return;
    }
    default:
        return;
    }
}
