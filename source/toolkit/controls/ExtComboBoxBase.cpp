/*
 * Extends the system combo box with a record per item, disabled items, text completion, a filter
 * popup and tooltips. HookChildren subclasses the edit and, for a simple combo box, the list; a
 * drop-down list is hooked when it first asks for its colours. WindowProc keeps m_arrItems in step
 * with the system's items as they are added and removed. Typing arrives through OnChildNotify at
 * OnEditUpdate, which feeds the filter popup and posts the completion to run later. The spy
 * callbacks watch other messages and hide the popup when one concerns it.
 */
#include "ExtComboBoxBase.h"

#include "ExtComboBoxFilterPopupListBox.h"
#include "ExtControlTips.h"
#include "ExtComboBoxPopupListBox.h"
#include "ExtNCSB.h"
#include "ExtPopupMenuWnd.h"

// <windowsx.h>, included by a source compiled before this one as one unit,
// defines a macro of this member's name.
#undef SubclassWindow

IMPLEMENT_DYNCREATE(CExtComboBoxBase, CComboBox)

namespace {

// Animation of the combo box: enabled, 5 steps of 40 ms.
const INT kAnimationSteps = 5;
const INT kAnimationElapse = 40;

// Lower case lets callers compare class names without regard to the system's spelling. Names
// longer than the buffer are cut, and a failed call gives an empty string.
CString WindowClassLower(HWND hWnd)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 63);
    CString str(szClass);
    str.MakeLower();
    return str;
}

// Looks at direct children only and returns the first match in Z order, or NULL.
HWND FindChildOfClass(HWND hWndParent, LPCTSTR lpszClassLower)
{
    for (HWND h = ::GetWindow(hWndParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (WindowClassLower(h) == lpszClassLower)
            return h;
    }
    return NULL;
}

} // namespace

// ---- item records ----

CExtComboBoxBase::LB_ITEM::~LB_ITEM()
{
    // The record owns its cells, so pointers returned by AddCell die with it.
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); i++)
        delete m_arrCells[i];
    m_arrCells.RemoveAll();
}

CExtComboBoxBase::LB_ITEM::CELL* CExtComboBoxBase::LB_ITEM::AddCell(LPCTSTR lpszText)
{
    CELL* pCell = new CELL;
    // A null text becomes an empty string, which gives items without strings a cell as well.
    pCell->m_strText = lpszText != NULL ? lpszText : L"";
    m_arrCells.Add(pCell);
    return pCell;
}

// ---- construction ----

CExtComboBoxBase::CExtComboBoxBase()
    : CExtHookSpy(0), CExtAnimationSingleton(true, 0, kAnimationSteps, kAnimationElapse)
{
    m_mapColumnWidths.InitHashTable(10);
}

CExtComboBoxBase::~CExtComboBoxBase()
{
    // The spy goes first, so that no watched message reaches the object while its popup and
    // records are being torn down.
    UnregisterSpy();
    RemoveAnimationClient(this);
    // The list's wrapper is touched only while its window exists and still maps to it, since
    // either may be gone by now. Clearing the back pointers keeps a surviving wrapper from calling
    // into a destroyed combo box.
    if (m_pWndPopupListBox != NULL && m_hWndPopupListBox != NULL && ::IsWindow(m_hWndPopupListBox)
        && CWnd::FromHandlePermanent(m_hWndPopupListBox) == m_pWndPopupListBox)
        m_pWndPopupListBox->m_pComboBox = NULL, m_pWndPopupListBox->m_hWndComboBox = NULL;
    m_pWndPopupListBox = NULL;
    m_hWndPopupListBox = NULL;
    // The popup is owned here and goes before the records, because its entries point at them.
    if (m_pWndFilterPopup != NULL) {
        if (m_pWndFilterPopup->GetSafeHwnd() != NULL)
            m_pWndFilterPopup->DestroyWindow();
        delete m_pWndFilterPopup;
        m_pWndFilterPopup = NULL;
    }
    DeleteAllRecords();
    if (m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.DestroyWindow();
}

void CExtComboBoxBase::DeleteAllRecords()
{
    // Entries may be NULL for items without a record, which delete accepts. The array is left
    // empty, so the destructor can call this again after WM_DESTROY.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

// ---- items ----

CExtComboBoxBase::LB_ITEM* CExtComboBoxBase::GetItemRecord(int nItem) const
{
    // NULL means either an index out of range or an item that was never given a record; callers
    // have to allow for both.
    if (nItem < 0 || nItem >= (int)m_arrItems.GetSize())
        return NULL;
    return m_arrItems[nItem];
}

bool CExtComboBoxBase::IsItemEnabled(int nItem) const
{
    if (m_hWnd == NULL || nItem < 0 || nItem >= GetCount())
        return false;
    // An item without a record counts as enabled.
    const LB_ITEM* pItem = GetItemRecord(nItem);
    return pItem == NULL || pItem->IsEnabled();
}

// Only an item with a record can change state; for others the call fails and the item stays
// enabled.
bool CExtComboBoxBase::EnableItem(int nItem, bool bEnable)
{
    LB_ITEM* pItem = GetItemRecord(nItem);
    if (pItem == NULL)
        return false;
    pItem->Enable(bEnable);
    return true;
}

// Both ends are included and the sign of nStep sets the direction. With five items and item 4
// disabled, a search from 4 to 0 by -1 gives 3. A range that is already past its end, as in an
// empty list, gives -1.
int CExtComboBoxBase::FindEnabledItem(int nFrom, int nTo, int nStep) const
{
    if (m_hWnd == NULL)
        return -1;
    for (int i = nFrom; nStep > 0 ? i <= nTo : i >= nTo; i += nStep) {
        if (IsItemEnabled(i))
            return i;
    }
    return -1;
}

bool CExtComboBoxBase::IsOwnerDrawnWithStrings() const
{
    return (GetStyle() & (CBS_HASSTRINGS | 0x40)) != 0;
}

// ---- hooking ----

void CExtComboBoxBase::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // This covers a control that already exists when it is attached. For one being created the
    // children are not there yet, so WM_CREATE calls HookChildren again; the guards inside make
    // the second call harmless.
    HookChildren();
}

void CExtComboBoxBase::HookChildren()
{
    if (m_hWnd == NULL)
        return;
    OnEditHook();
    // The list of a simple combo box is a child and can be found here. The list of the other
    // styles is not a child, so it is left to WM_CTLCOLORLISTBOX.
    if ((GetStyle() & 0x3) == CBS_SIMPLE && m_pWndPopupListBox == NULL) {
        HWND hWndList = FindChildOfClass(m_hWnd, L"combolbox");
        if (hWndList != NULL)
            OnPopupListBoxHook(hWndList);
    }
    // With this style the combo box's own painting cannot run over the edit and the list.
    if ((GetStyle() & WS_CLIPCHILDREN) == 0) {
        ModifyStyle(0, WS_CLIPCHILDREN);
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ResetAnimationToClient();
}

void CExtComboBoxBase::OnEditHook()
{
    if (IsOption(optEditHooked))
        return;
    // The option is set on success only, so a failed attempt is repeated at the next call.
    if (OnEditSubclass())
        SetOption(optEditHooked, true);
}

bool CExtComboBoxBase::OnEditSubclass()
{
    if (m_wndInnerEditHook.GetSafeHwnd() != NULL)
        return true;
    HWND hWndEdit = FindChildOfClass(m_hWnd, L"edit");
    // A window can have only one permanent CWnd, so an edit that already belongs to another object
    // is left alone. A drop-down list has no edit and ends here too.
    if (hWndEdit == NULL || CWnd::FromHandlePermanent(hWndEdit) != NULL)
        return false;
    if (!m_wndInnerEditHook.SubclassWindow(hWndEdit))
        return false;
    m_wndInnerEditHook.SyncContextMenuOption();
    return true;
}

// NULL stands for no usable edit, either because the style has none or because it is not hooked.
CExtComboEditCtrlHook* CExtComboBoxBase::GetEditHook()
{
    if (m_hWnd == NULL || (GetStyle() & 0x3) == CBS_DROPDOWNLIST || m_wndInnerEditHook.GetSafeHwnd() == NULL)
        return NULL;
    return &m_wndInnerEditHook;
}

CExtComboBoxPopupListBox* CExtComboBoxBase::OnPopupListBoxInstantiate()
{
    return new CExtNCSB<CExtComboBoxPopupListBox>;
}

bool CExtComboBoxBase::OnPopupListBoxHook(HWND hWndList)
{
    if (hWndList == NULL || !::IsWindow(hWndList))
        return false;
    // Hooking the same list twice succeeds without creating a second wrapper.
    if (m_hWndPopupListBox == hWndList && m_pWndPopupListBox != NULL)
        return true;
    if (CWnd::FromHandlePermanent(hWndList) != NULL)
        return false;
    CExtComboBoxPopupListBox* pList = OnPopupListBoxInstantiate();
    if (pList == NULL)
        return false;
    const bool bSimple = (GetStyle() & 0x3) == CBS_SIMPLE;
    if (bSimple) {
        // The template computes and paints the simple list's non-client area.
        CExtNCSB_Impl<CExtComboBoxPopupListBox>* pNcsb = dynamic_cast<CExtNCSB_Impl<CExtComboBoxPopupListBox>*>(pList);
        if (pNcsb != NULL)
            pNcsb->m_rcNcInsets = CRect(0, 0, 0, 0);
    }
    // The back pointers are set before subclassing, because the wrapper can receive calls while
    // SubclassWindow is still running.
    pList->m_hWndComboBox = m_hWnd;
    pList->m_pComboBox = this;
    if (!pList->SubclassWindow(hWndList)) {
        // Nothing else refers to the new wrapper yet, so it has to be deleted here. The members
        // below are set only after success.
        delete pList;
        return false;
    }
    pList->SetOwnerComboBox(this);
    m_hWndPopupListBox = hWndList;
    m_pWndPopupListBox = pList;
    ::SetWindowPos(hWndList, NULL, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

void CExtComboBoxBase::ResetAnimationToClient()
{
    if (m_hWnd == NULL)
        return;
    // Images captured at an earlier size no longer fit, so a running animation stops and they are
    // dropped before the new rectangle is set.
    StopClientAnimation(this);
    ResetAnimationImages();
    CRect rcClient;
    GetClientRect(&rcClient);
    SetAnimationRect(rcClient);
}

bool CExtComboBoxBase::IsFocusInside() const
{
    HWND hWndFocus = ::GetFocus();
    return m_hWnd != NULL && hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
}

// Sends WM_COMMAND in the form the system uses for its own notifications. It is needed because the
// system sends none for a selection changed by message.
void CExtComboBoxBase::NotifyParent(UINT nCode)
{
    HWND hWndParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (hWndParent == NULL)
        return;
    ::SendMessageW(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

// ---- window procedure ----

LRESULT CExtComboBoxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The edit and list are created while the base handles the message, so hooking has to
        // follow it. A result of -1 means that creation failed.
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            HookChildren();
        return lResult;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // The base runs first because its result is the index the item really got: adding "b" to a
        // sorted "a", "c" returns 1, and the record goes to 1 as well. A negative result means
        // nothing was added.
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (lResult >= 0) {
            // Without strings lParam is the item's data and must not be read as text.
            const bool bHasText = (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0
                                  || (GetStyle() & CBS_HASSTRINGS) != 0;
            LB_ITEM* pItem = new LB_ITEM;
            pItem->AddCell(bHasText ? (LPCTSTR)lParam : NULL);
            // Items added before subclassing have no records.
            while (m_arrItems.GetSize() < (INT_PTR)lResult)
                m_arrItems.Add(NULL);
            // With three items added before subclassing, a new item at index 3 is preceded by
            // three NULL entries, so record and item indexes agree.
            m_arrItems.InsertAt((INT_PTR)lResult, pItem);
        }
        return lResult;
    }
    case CB_DELETESTRING: {
        // The filter popup's entries point at the records.
        ResetFilterPopup();
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // The deleted item may lie beyond the last record, in which case there is nothing to
        // remove.
        if (lResult != CB_ERR && (INT_PTR)wParam < m_arrItems.GetSize()) {
            delete m_arrItems[(INT_PTR)wParam];
            m_arrItems.RemoveAt((INT_PTR)wParam);
        }
        return lResult;
    }
    case CB_RESETCONTENT: {
        ResetFilterPopup();
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        DeleteAllRecords();
        if (IsOption(optNotifyMessageSelChange))
            NotifyParent(CBN_SELCHANGE);
        return lResult;
    }
    case CB_SETCURSEL: {
        const int nOld = GetCurSel();
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // The selection is compared after the base has run, so selecting the current item again
        // notifies nobody.
        if (IsOption(optNotifyMessageSelChange) && GetCurSel() != nOld) {
            NotifyParent(CBN_SELENDOK);
            NotifyParent(CBN_SELCHANGE);
        }
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        ResetAnimationToClient();
        return lResult;
    }
    case WM_DESTROY:
        // The C++ object can outlive its window, so everything tied to the window is released now.
        // The popup object itself stays for the destructor to delete.
        UnregisterSpy();
        if (m_pWndFilterPopup != NULL && m_pWndFilterPopup->GetSafeHwnd() != NULL)
            m_pWndFilterPopup->DestroyWindow();
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.DestroyWindow();
        DeleteAllRecords();
        return CComboBox::WindowProc(message, wParam, lParam);
    case WM_CHARTOITEM: {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        // The value -2 tells the list that the key has been dealt with and the selection must
        // stay, so typing a letter cannot select a disabled item.
        if (lResult >= 0 && !IsItemEnabled((int)lResult))
            return -2;
        return lResult;
    }
    case WM_KEYDOWN:
        if (OnClosedListKey((UINT)wParam))
            return 0;
        break;
    case WM_CTLCOLORLISTBOX: {
        // The drop-down list sends this before it paints, which makes it the first chance to learn
        // its handle. A list that already has a wrapper is skipped.
        HWND hWndList = (HWND)lParam;
        if (hWndList != NULL && CWnd::FromHandlePermanent(hWndList) == NULL)
            OnPopupListBoxHook(hWndList);
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORMSGBOX:
        // Colours of the edit part and the drop-down list's face.
        return (LRESULT)OnControlColor((HDC)wParam);
    case WM_DRAWITEM:
        // The drop-down list paints its items through the combo box.
        if (lParam != 0 && m_hWndPopupListBox != NULL && ((LPDRAWITEMSTRUCT)lParam)->hwndItem == m_hWndPopupListBox) {
            DrawItem((LPDRAWITEMSTRUCT)lParam);
            return TRUE;
        }
        break;
    case WM_ENABLE: {
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        if (m_wndInnerEditHook.GetSafeHwnd() != NULL) {
            // The base runs first and disables the edit with the combo box. The edit is then
            // enabled again but made read-only, so a disabled combo box has an edit that still
            // takes messages and accepts no typing.
            m_wndInnerEditHook.EnableWindow(TRUE);
            m_wndInnerEditHook.SendMessage(EM_SETREADONLY, wParam == 0, 0);
        }
        Invalidate();
        return lResult;
    }
    case kMsgRecheckChosenItem:
        OnRecheckChosenItem();
        return 0;
    case kMsgCompleteTypedText:
        OnCompleteTypedText(wParam == 1);
        return 0;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The tip is raised above other windows without being activated, so the focus stays where
        // it was.
        if (pHdr != NULL && pHdr->code == TTN_SHOW && pHdr->hwndFrom == m_wndToolTip.GetSafeHwnd()) {
            ::SetWindowPos(pHdr->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

BOOL CExtComboBoxBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // The parent still gets every notification.
        switch (HIWORD(wParam)) {
        case CBN_EDITUPDATE:
            OnEditUpdate();
            break;
        case CBN_DROPDOWN:
            OnFilterPopupHide();
            break;
        case CBN_SELENDOK:
            if ((GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0
                || (GetStyle() & CBS_HASSTRINGS) != 0) {
                // The text is saved so that it can be put back. The check is posted because the
                // combo box takes over the new selection only after this notification.
                GetWindowText(m_strLastChosenText);
                PostMessage(kMsgRecheckChosenItem);
            }
            break;
        default:
            break;
        }
        // FALSE marks the notification as not handled here, which lets the parent's own handlers
        // run.
        return FALSE;
    }
    // After the exclusions the range leaves message box, edit and static, the same three messages
    // that WindowProc answers with OnControlColor.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && message != WM_CTLCOLORLISTBOX
        && message != WM_CTLCOLORBTN && message != WM_CTLCOLORDLG && message != WM_CTLCOLORSCROLLBAR) {
        if (pResult != NULL)
            *pResult = (LRESULT)OnControlColor((HDC)wParam);
        return TRUE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- keyboard ----

bool CExtComboBoxBase::OnClosedListKey(UINT nChar)
{
    // The range holds exactly Page Up, Page Down, End, Home and the four arrows. With the list
    // dropped, the keys stay with the system.
    if (nChar < VK_PRIOR || nChar > VK_DOWN || GetDroppedState())
        return false;
    const int nCount = GetCount();
    const int nCur = GetCurSel();
    int nFound = -1;
    switch (nChar) {
    case VK_PRIOR:
    case VK_HOME:
        nFound = FindEnabledItem(0, nCount - 2, 1);
        break;
    case VK_NEXT:
    case VK_END:
        // Starts at the last item and walks back, so disabled items at the end are passed over; an
        // empty list gives -1.
        nFound = FindEnabledItem(nCount - 1, 0, -1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nFound = nCur >= 0 ? FindEnabledItem(nCur + 1, nCount - 1, 1) : FindEnabledItem(0, nCount - 2, 1);
        break;
    default: // VK_LEFT, VK_UP
        nFound = nCur >= 0 ? FindEnabledItem(nCur - 1, 0, -1) : FindEnabledItem(nCount - 1, 1, -1);
        break;
    }
    if (nFound >= 0 && nFound != nCur) {
        SetCurSel(nFound);
        // With the option set, SetCurSel has already notified the parent through CB_SETCURSEL, and
        // sending again here would double each notification.
        if (!IsOption(optNotifyMessageSelChange)) {
            NotifyParent(CBN_SELENDOK);
            NotifyParent(CBN_SELCHANGE);
        }
    }
    // The key counts as handled even if nothing was selected, so the system cannot move to a
    // disabled item by itself.
    return true;
}

BOOL CExtComboBoxBase::PreTranslateMessage(MSG* pMsg)
{
    if (!CExtPopupMenuWnd::IsTrackingActive() && m_hWnd != NULL) {
        // The tooltip is created at the first message and starts inactive; ShowTooltipText turns
        // it on.
        if (m_wndToolTip.GetSafeHwnd() == NULL && m_wndToolTip.Create(this))
            m_wndToolTip.Activate(FALSE);
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.RelayEvent(pMsg);
    }
    // The visible popup gets its keys before anything else, so that Enter and Escape act on it and
    // not on the dialog.
    if (IsFilterPopupVisible() && PreTranslateFilterPopupKey(pMsg))
        return TRUE;
    if (IsOption(optAutoComplete)) {
        if (pMsg->message == WM_SYSCHAR)
            return FALSE;
        // Deleting must not complete: after Backspace turns "Lond" into "Lon", completion would
        // put the removed letter straight back.
        if (pMsg->message == WM_KEYDOWN)
            SetOption(optCompleteTyped, pMsg->wParam != VK_DELETE && pMsg->wParam != VK_BACK);
    } else {
        SetOption(optCompleteTyped, false);
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

bool CExtComboBoxBase::PreTranslateFilterPopupKey(MSG* pMsg)
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL)
        return false;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        if (!IsFocusInside())
            return false;
        if (pMsg->wParam == VK_ESCAPE) {
            OnFilterPopupHide();
            return true;
        }
        // Enter without a selection takes the first entry.
        if (pPopup->GetCurSel() < 0 && pPopup->GetCount() > 0)
            pPopup->SetCurSel(0);
        OnFilterPopupChoose();
        return true;
    }
    const bool bNavigationKey = pMsg->message == WM_KEYDOWN
                                && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_UP
                                    || pMsg->wParam == VK_DOWN);
    if (!bNavigationKey && pMsg->message != WM_MOUSEWHEEL)
        return false;
    const int nOldSel = pPopup->GetCurSel();
    // Redrawing is held back while the popup handles the key or wheel, so that selection and
    // scrolling appear in one step.
    pPopup->SetRedraw(FALSE);
    pPopup->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    pPopup->SetRedraw(TRUE);
    pPopup->RedrawWindow(NULL, NULL,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN);
    if (pPopup->GetCurSel() != nOldSel)
        OnFilterPopupSelChanged();
    return true;
}

// ---- typing ----

void CExtComboBoxBase::OnEditUpdate()
{
    // Text set by the completion or by the recheck must not be taken for typing, which would start
    // another round.
    if (m_bSettingText)
        return;
    CExtComboEditCtrlHook* pEdit = GetEditHook();
    if (IsOption(optFilterPopup) && pEdit != NULL) {
        CString strText;
        pEdit->GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        pEdit->GetSel(nStart, nEnd);
        // The selected part is left out of the filter. For "London" with 3 to 6 selected, as
        // completion leaves it, the filter text is "Lon".
        if (nStart >= 0 && nEnd > nStart && nEnd <= strText.GetLength())
            strText.Delete(nStart, nEnd - nStart);
        strText.TrimLeft(L' ');
        if (!GetDroppedState())
            ShowFilterPopup(strText);
    }
    // Posting lets the edit finish the keystroke before its text is replaced. The parameter 1
    // allows the replacement, 0 only updates the list's selection.
    if (IsOption(optAutoComplete))
        PostMessage(kMsgCompleteTypedText, IsOption(optCompleteTyped) ? 1 : 0);
}

void CExtComboBoxBase::OnCompleteTypedText(bool bReplaceText)
{
    if (m_hWnd == NULL)
        return;
    const DWORD dwSel = GetEditSel();
    const bool bSelKnown = dwSel != (DWORD)CB_ERR;
    const int nSelStart = bSelKnown ? (int)LOWORD(dwSel) : -1;
    const int nSelEnd = bSelKnown ? (int)HIWORD(dwSel) : -1;
    CString strTyped;
    GetWindowText(strTyped);
    const int nLength = strTyped.GetLength();
    // FindString matches the beginning of items without regard to case, starting at the first
    // item.
    int nFound = FindString(-1, strTyped);
    if (IsOption(optAutoCompleteCaseSensitive) && nFound >= 0) {
        const int nCount = GetCount();
        int nExact = -1;
        // Items before nFound do not match even without regard to case, so the scan can start
        // there. For "lo" in "London", "lorry" the search gives 0, and the scan moves on to 1.
        for (int i = nFound; i < nCount; i++) {
            CString strItem;
            GetLBText(i, strItem);
            if (strItem.Left(nLength) == strTyped) {
                nExact = i;
                break;
            }
        }
        nFound = nExact;
    }
    CExtComboEditCtrlHook* pEdit = GetEditHook();
    if (pEdit != NULL)
        pEdit->SetRedraw(FALSE);
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof(cbi);
    if (::GetComboBoxInfo(m_hWnd, &cbi) && cbi.hwndList != NULL) {
        // The list is addressed directly, which avoids the notifications tied to CB_SETCURSEL.
        // With -1 the selection is cleared and LB_ERR comes back, and the list then scrolls to its
        // top.
        if (::SendMessageW(cbi.hwndList, LB_SETCURSEL, (WPARAM)nFound, 0) == LB_ERR)
            ::SendMessageW(cbi.hwndList, LB_SETTOPINDEX, 0, 0);
    }
    m_bSettingText = true;
    if (nFound < 0) {
        SetWindowText(strTyped);
        if (bSelKnown)
            SetEditSel(nSelStart, nSelEnd);
    } else {
        CString strItem;
        if (bReplaceText)
            GetLBText(nFound, strItem);
        else
            strItem = strTyped;
        SetWindowText(strItem);
    }
    m_bSettingText = false;
    // A caret inside the text stays where it was. At the end, the added part is selected: "Lon"
    // completed to "London" gets 3 to the end selected, so the next letter typed replaces "don".
    if (bSelKnown && nSelEnd < nLength)
        SetEditSel(nSelStart, nSelEnd);
    else
        SetEditSel(nLength, -1);
    if (pEdit != NULL) {
        pEdit->SetRedraw(TRUE);
        pEdit->Invalidate();
        pEdit->UpdateWindow();
    }
}

void CExtComboBoxBase::OnRecheckChosenItem()
{
    if (m_hWnd == NULL)
        return;
    CString strText;
    GetWindowText(strText);
    // The item is looked up by its text, so among items with equal texts the first one decides.
    const int nItem = FindStringExact(-1, strText);
    if (nItem < 0 || IsItemEnabled(nItem))
        return;
    m_bSettingText = true;
    // The base is called directly so that the correction does not notify the parent through the
    // CB_SETCURSEL case. If the saved text matches no item, the index is -1 and the selection is
    // cleared.
    if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        CComboBox::WindowProc(CB_SETCURSEL, (WPARAM)FindStringExact(-1, m_strLastChosenText), 0);
    else
        SetWindowText(m_strLastChosenText);
    m_bSettingText = false;
    // The parent may already have acted on the disabled item, so it is told that the selection
    // changed back.
    NotifyParent(CBN_SELCHANGE);
}

// ---- tooltips ----

void CExtComboBoxBase::ShowTooltipText(LPCTSTR lpszText, bool bActivate)
{
    ShowControlTip(m_wndToolTip, this, lpszText, bActivate, OnQueryMaxTipWidth());
}

INT_PTR CExtComboBoxBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CWnd* pBar = ToolbarParentOf(this);
    if (pBar == NULL)
        return CComboBox::OnToolHitTest(point, pTI);
    const CString strText = ToolbarTipText(this, pBar, point, pTI);
    if (!strText.IsEmpty() && (m_wndToolTip.GetSafeHwnd() == NULL || !m_wndToolTip.IsWindowVisible()))
        const_cast<CExtComboBoxBase*>(this)->ShowTooltipText(strText, true);
    // On a toolbar the tip is shown by this class, and -1 keeps the framework from adding one of
    // its own.
    return -1;
}

// ---- hook spy ----

bool CExtComboBoxBase::WatchedMessageHidesFilterPopup(const MSG* pMsg) const
{
    if (pMsg == NULL || m_hWnd == NULL || !::IsWindowVisible(m_hWnd))
        return false;
    HWND hWnd = pMsg->hwnd;
    if (hWnd == NULL)
        return false;
    // A tracked popup menu hides the filter popup whatever the message is, so this test comes
    // before the exception for the popup's own messages.
    if (CExtPopupMenuWnd::IsTrackingActive())
        return true;
    // The popup's own messages (a click on it activates nothing) never hide it.
    HWND hWndPopup = m_pWndFilterPopup != NULL ? m_pWndFilterPopup->GetSafeHwnd() : NULL;
    if (hWndPopup != NULL && (hWnd == hWndPopup || ::IsChild(hWndPopup, hWnd)))
        return false;
    const bool bOwnOrChild = hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd);
    const bool bConcerns = bOwnOrChild || hWnd == ::GetParent(m_hWnd);
    switch (pMsg->message) {
    case WM_ACTIVATE:
    case WM_MOUSEACTIVATE:
        // Activation is judged for any window: one outside the combo box hides the popup, the
        // combo box and its children do not.
        return !bOwnOrChild;
    default:
        break;
    }
    // From here on only messages of the combo box, its children and its direct parent count.
    if (!bConcerns)
        return false;
    switch (pMsg->message) {
    case WM_DESTROY:
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_CLOSE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_NEXTDLGCTL:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_NCDESTROY:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return true;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* pPos = (const WINDOWPOS*)pMsg->lParam;
        // The popup hides only if neither SWP_NOMOVE nor SWP_NOSIZE is set; a change of Z order
        // alone carries both and leaves it open.
        return pPos != NULL && (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == 0;
    }
    default:
        return false;
    }
}

bool CExtComboBoxBase::OnCallWndProcMessage(MSG* pMsg)
{
    // Visibility is tested first, so the message is examined only while there is a popup to hide.
    // The result is false whether or not it was hidden.
    if (IsFilterPopupVisible() && WatchedMessageHidesFilterPopup(pMsg))
        OnFilterPopupHide();
    return false;
}

bool CExtComboBoxBase::OnKeyMessage(MSG* pMsg)
{
    // Ordinary key presses are not among the messages that hide the popup, so typing can go on
    // filtering while it is open.
    if (IsFilterPopupVisible() && WatchedMessageHidesFilterPopup(pMsg))
        OnFilterPopupHide();
    return false;
}
