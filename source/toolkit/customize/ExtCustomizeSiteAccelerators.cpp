// The site gives the frame the accelerator table of its command set and
// writes the sets' keys as the commands' shortcut texts.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtCustomize.h"
#include "ExtEditHotKey.h"

#include <algorithm>
#include <vector>

namespace {
// Destroys a table once: windows and templates may hold the same handle.
void DestroyAccelTable(HACCEL& hAccelTable, std::vector<HACCEL>& destroyed)
{
    // The search compares handle values only, so a handle that has already been destroyed can be
    // looked up without being used.
    if (hAccelTable != NULL && std::find(destroyed.begin(), destroyed.end(), hAccelTable) == destroyed.end()) {
        ::DestroyAcceleratorTable(hAccelTable);
        destroyed.push_back(hAccelTable);
    }
    // Cleared even when another holder's call did the destroying, so no holder is left with a dead
    // handle.
    hAccelTable = NULL;
}

// Offers the set's table to the window; true when the window keeps it (it
// owns the table then, and the set forgets it).
bool OfferAccelTable(CWnd* pWnd, CExtCustomizeSite::CommandSet_t* pSet)
{
    const HACCEL hAccelTable = pSet->GetAccelTable(false);
    // SendMessage waits for the window's answer, so ownership is settled before the set lets go;
    // zero means refused and the set still owns the table.
    if (pWnd->SendMessage(CExtCustomizeSite::g_nMsgAssignAccelTable, (WPARAM)hAccelTable, 0) == 0)
        return false;
    // Without this the set and the window would both hold the same table as their own.
    pSet->DetachAccelTable();
    return true;
}
} // namespace

// Falls back in steps: the set passed in, then the active view's set, then the primary one. The
// result is NULL when none of them exists or the chosen set has no table.
HACCEL CExtCustomizeSite::GetCommandSetAccelTable(CommandSet_t* pSet, bool bCopy)
{
    if (pSet == NULL)
        pSet = FindCommandSetForActiveView();
    if (pSet == NULL)
        pSet = GetPrimaryCommandSet();
    return pSet != NULL ? pSet->GetAccelTable(bCopy) : NULL;
}

// Brings the frame's table and the shortcut texts in line with the command sets. With bPost the
// only effect is a posted message, so tables and texts are still the old ones on return.
void CExtCustomizeSite::UpdateAccelerators(bool bPost)
{
    CWnd* pWndFrame = GetFrameWindow();
    CWnd* pWndCustomized = GetCustomizedWindow();
    // Leaving here also skips the texts: with the keyboard page option off or no command sets,
    // they stay as they were.
    if (!IsCustomizeEnabled() || pWndFrame == NULL || pWndFrame->GetSafeHwnd() == NULL || pWndCustomized == NULL ||
        pWndCustomized->GetSafeHwnd() == NULL || (m_dwOptions & optionKeyboardPage) == 0 ||
        GetCommandSetCount() == 0)
        return;
    if (bPost) {
        pWndCustomized->PostMessage(g_nMsgSyncAccelTable);
        return;
    }
    CommandSet_t* pSet = GetPrimaryCommandSet();
    if (pWndFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWndFrame);
        std::vector<HACCEL> destroyed;
        // Old tables go before the new one is offered. In the reverse order, the copy stored in
        // m_hAccelTable further down would be destroyed at once.
        DestroyAccelTable(pFrame->m_hAccelTable, destroyed);
        if (CWinApp* pApp = AfxGetApp(); pApp != NULL && pApp->m_pDocManager != NULL) {
            for (POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition(); pos != NULL;) {
                CDocTemplate* pTemplate = pApp->m_pDocManager->GetNextDocTemplate(pos);
                if (pTemplate != NULL && pTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)))
                    DestroyAccelTable(pTemplate->m_hAccelTable, destroyed);
            }
        }
        if (m_hWndMdiClient != NULL) {
            CFrameWnd* pActive = pFrame->GetActiveFrame();
            // GetActiveFrame returns the frame itself when no MDI child is active, and that
            // frame's table has been dealt with above.
            if (pActive != NULL && pActive != pFrame)
                DestroyAccelTable(pActive->m_hAccelTable, destroyed);
        }
        pSet = FindCommandSetForActiveView();
        if (pSet == NULL)
            pSet = GetPrimaryCommandSet();
        // A frame that refuses the offer gets a copy, while the set keeps its own table. The next
        // run can then destroy the frame's handle without touching the set's.
        if (pSet != NULL && pSet->GetAccelTable(false) != NULL && !OfferAccelTable(pFrame, pSet))
            pFrame->m_hAccelTable = pSet->GetAccelTable(true);
    } else if (pSet != NULL && pSet->GetAccelTable(false) != NULL) {
        // Not a frame: the window is offered the primary set's table all
        // the same.
        OfferAccelTable(pWndFrame, pSet);
    }
    // Takes the set chosen above: the active view's or the primary for a frame, the primary for
    // any other window. NULL is allowed and only clears texts.
    UpdateShortcutTexts(pSet);
}

// Works in two passes, first emptying the texts and then writing those of the set's keys, so a
// command that has lost its key shows none.
void CExtCustomizeSite::UpdateShortcutTexts(CommandSet_t* pSet)
{
    CWnd* pWndCustomized = GetCustomizedWindow();
    LPCTSTR strProfile = pWndCustomized != NULL && pWndCustomized->GetSafeHwnd() != NULL
                             ? g_CmdManager->GetProfileNameForWindow(pWndCustomized->m_hWnd)
                             : NULL;
    CExtCmdProfile* pProfile = strProfile != NULL ? g_CmdManager->FindProfile(strProfile) : NULL;
    if (pProfile == NULL)
        return;
    for (POSITION pos = pProfile->m_cmds.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        CExtCmdItem* pCmdItem = NULL;
        pProfile->m_cmds.GetNextAssoc(pos, nCmdID, pCmdItem);
        // System commands keep their text in this pass; the second pass has no such test and
        // overwrites it if the set holds a key for one.
        if (pCmdItem != NULL && !CExtCmdItem::IsSystemCommand(nCmdID))
            pCmdItem->m_sAccelText.Empty();
    }
    if (pSet == NULL)
        return;
    CMapCmd2KeySet& mapCmd2KeySet = pSet->GetCmd2KeySetMap();
    for (POSITION pos = mapCmd2KeySet.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        CCmdKeySet keySet;
        mapCmd2KeySet.GetNextAssoc(pos, nCmdID, keySet);
        CExtCmdItem* pCmdItem = pProfile->GetCommand(nCmdID);
        if (pCmdItem == NULL)
            continue;
        // A negative index means there is no key to show, and the text stays as the first pass
        // left it.
        const int nIndex = SelectDisplayKey(pCmdItem, keySet);
        if (nIndex < 0)
            continue;
        // An index past the end throws out of the loop, so commands not yet reached remain without
        // their new text.
        if (nIndex >= keySet.GetSize())
            AfxThrowInvalidArgException();
        pCmdItem->m_sAccelText = GetKeyDisplayText(keySet[nIndex]);
    }
}

// Builds the text in the fixed order Ctrl, Shift, Alt, key. A virtual key S with Ctrl and Shift
// gives "Ctrl+Shift+S" where the layout uses those names.
CString CExtCustomizeSite::GetKeyDisplayText(const CCmdKeyInfo& key)
{
    CWinApp* pApp = AfxGetApp();
    const HKL hLayout = ::GetKeyboardLayout(pApp != NULL ? pApp->m_nThreadID : ::GetCurrentThreadId());
    CString strText;
    if (key.IsCtrl())
        strText += CExtEditHotKeyBase::GetKeyName(hLayout, VK_CONTROL, L"+");
    if (key.IsShift())
        strText += CExtEditHotKeyBase::GetKeyName(hLayout, VK_SHIFT, L"+");
    if (key.IsAlt())
        strText += CExtEditHotKeyBase::GetKeyName(hLayout, VK_MENU, L"+");
    // Otherwise the key code is a character and is appended as it is: 0x41 gives "A".
    if (key.IsVirtKey())
        strText += CExtEditHotKeyBase::GetKeyName(hLayout, key.GetKey());
    else
        strText += (wchar_t)key.GetKey();
    return strText;
}
