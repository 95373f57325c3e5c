// The edit's own context menu (a toolkit popup menu with the edit commands,
// their texts from the command profile, the resources or built-in English)
// and the edit commands it sends back to the edit.
#include "ExtEdit.h"

#include "AfxCmdUI.h"
#include "ExtCmdManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

namespace {

struct EditMenuEntry {
    UINT nCmdId; // 0: a separator
    LPCTSTR lpszFallback;
};

// The order here is the order in the menu. TrackEditContextMenu walks the table to insert the
// items, and FallbackText searches it for the built-in text.
const EditMenuEntry kEditMenu[] = {
    {CExtEditBase::idEditUndo, _T("&Undo")},
    {0, NULL},
    {CExtEditBase::idEditCut, _T("Cu&t")},
    {CExtEditBase::idEditCopy, _T("&Copy")},
    {CExtEditBase::idEditPaste, _T("&Paste")},
    {CExtEditBase::idEditClear, _T("Cl&ear")},
    {0, NULL},
    {CExtEditBase::idEditSelectAll, _T("Select &All")},
};

// The command item state bit set for every command the edit's menu shows.
const DWORD kEditMenuCommandState = 0x10;

LPCTSTR FallbackText(UINT nCmdId)
{
    for (const EditMenuEntry& entry : kEditMenu)
        if (entry.nCmdId == nCmdId)
            return entry.lpszFallback;
    return _T("");
}

// A string resource "prompt\nMenu text" gives its menu part.
CString MenuPartOfResourceText(CString strText)
{
    // Trimming has to come before the search for the line feed: "Copy\n" would otherwise give an
    // empty menu part. "Copy the selection\nCopy" gives "Copy", and a text without a line feed is
    // used whole.
    strText.Replace(_T('\t'), _T(' '));
    strText.Remove(_T('\r'));
    strText.Trim();
    const int nLineFeed = strText.ReverseFind(_T('\n'));
    if (nLineFeed >= 0)
        strText = strText.Mid(nLineFeed + 1);
    return strText;
}

} // namespace

CString CExtEditBase::EditCommandMenuText(LPCTSTR lpszProfile, UINT nCmdId)
{
    // A null profile is allowed: no command item is looked up or allocated, and the text comes
    // from the resource or the table without being stored.
    CExtCmdItem* pCmd = lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nCmdId) : NULL;
    if (pCmd == NULL && lpszProfile != NULL)
        pCmd = g_CmdManager->AllocateCommand(lpszProfile, nCmdId);
    CString strText;
    if (pCmd != NULL)
        strText = pCmd->m_sMenuText;
    if (strText.IsEmpty()) {
        CString strResource;
        if (g_ResourceManager->LoadString(strResource, nCmdId))
            strText = MenuPartOfResourceText(strResource);
        if (strText.IsEmpty())
            strText = FallbackText(nCmdId);
        // Stored in the command item, so the next call for this profile and id finds it at once. A
        // menu text that the item already holds is never replaced.
        if (pCmd != NULL)
            pCmd->m_sMenuText = strText;
    }
    if (pCmd != NULL)
        pCmd->SetStateBit(kEditMenuCommandState, true);
    return strText;
}

bool CExtEditBase::TrackEditContextMenu(CPoint ptScreen)
{
    // A false result tells the caller that no menu was opened. Once the popup has been created the
    // result is true, even if tracking it fails.
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    if (lpszProfile == NULL)
        return false;
    CWnd* pParent = GetParent();
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(
        pParent != NULL ? pParent->GetSafeHwnd() : m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return false;
    if (!pPopup->CreatePopupMenu(m_hWnd)) {
        // The popup is deleted here only when its creation or its tracking fails; after a
        // successful TrackPopupMenu this method no longer touches it.
        delete pPopup;
        return false;
    }
    for (const EditMenuEntry& entry : kEditMenu) {
        if (entry.nCmdId == 0) {
            pPopup->InsertItemWithIconHandle(CExtPopupMenuWnd::idSeparator);
            continue;
        }
        const CString strText = EditCommandMenuText(lpszProfile, entry.nCmdId);
        pPopup->InsertItemWithIconHandle(entry.nCmdId, -1, strText, NULL, m_hWnd);
    }
    // A keyboard-invoked menu (or a point elsewhere) opens at the centre.
    CRect rcClient;
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // For a client area from 100,50 to 300,70 on the screen, the point -1,-1 lies outside and is
    // replaced by 200,60.
    if (!rcClient.PtInRect(ptScreen))
        ptScreen = rcClient.CenterPoint();
    SetFocus();
    // Copied to a local because the window may be destroyed while the menu is up; the IsWindow
    // test below must then not depend on the object.
    const HWND hWnd = m_hWnd;
    if (!pPopup->TrackPopupMenu(0x880, ptScreen.x, ptScreen.y, NULL, this, NULL, NULL, true))
        delete pPopup;
    if (::IsWindow(hWnd))
        RedrawEditFrame();
    return true;
}

BOOL CExtEditBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only the command itself and the update of its user interface are handled here; other
    // notification codes, and an edit with the toolkit menu switched off, keep the CEdit routing.
    if ((m_nEditOptions & optionContextMenu) == 0 || m_hWnd == NULL
        || (nCode != (int)CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI))
        return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // A bare caret gives equal start and end, which counts as no selection.
    const bool bSelection = nStart != nEnd;
    const bool bReadOnly = IsReadOnly();
    bool bEnabled = false;
    UINT nMessage = 0;
    switch (nID) {
    case idEditClear:
        bEnabled = bSelection && !bReadOnly;
        nMessage = WM_CLEAR;
        break;
    case idEditCopy:
        bEnabled = bSelection;
        nMessage = WM_COPY;
        break;
    case idEditCut:
        bEnabled = bSelection && !bReadOnly;
        nMessage = WM_CUT;
        break;
    case idEditPaste:
        // Windows converts between its text formats, so CF_UNICODETEXT is also reported when a
        // program put only ANSI text on the clipboard.
        bEnabled = !bReadOnly && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
        nMessage = WM_PASTE;
        break;
    case idEditSelectAll: {
        const int nLength = GetWindowTextLength();
        // Off when there is nothing left to select: with 5 characters, a selection of 0 to 5
        // disables the command and 0 to 3 leaves it enabled.
        bEnabled = nLength > 0 && !(nStart == 0 && nEnd == nLength);
        nMessage = EM_SETSEL;
        break;
    }
    case idEditUndo:
        bEnabled = CanUndo() && !bReadOnly;
        nMessage = EM_UNDO;
        break;
    default:
        return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    if (nCode == (int)CN_UPDATE_COMMAND_UI) {
        if (pExtra != NULL)
            static_cast<CCmdUI*>(pExtra)->Enable(bEnabled);
        return TRUE;
    }
    // With a handler info MFC only asks whether the command has a handler, so it must not be
    // carried out.
    if (pHandlerInfo != NULL)
        return TRUE;
    // Select All needs its range as parameters; sent like the others, with zeros, EM_SETSEL would
    // only put the caret at the start. SetSel is told not to scroll, and EM_SCROLLCARET does that
    // afterwards.
    if (nMessage == EM_SETSEL) {
        SetSel(0, -1, TRUE);
        SendMessage(EM_SCROLLCARET);
    } else {
        // Sent to the window rather than to CEdit, so a derived class can refuse it:
        // CExtEditHotKeyBase swallows these messages.
        SendMessage(nMessage);
    }
    return TRUE;
}
