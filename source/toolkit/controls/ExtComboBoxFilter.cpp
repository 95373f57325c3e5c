// The combo box's side of the filter popup: creating, filling, sizing,
// showing and hiding it, and taking the user's choice from it.
#include "ExtComboBoxBase.h"

#include "ExtComboBoxFilterPopupListBox.h"
#include "ExtNCSB.h"

namespace {

// Size of the popup when the preferred size leaves it open.
const int kDefaultPopupWidth = 150;
const int kDefaultPopupHeight = 100;

// Finds a record by its address, not by its content. Callers pass the index to SetCurSel, so
// m_arrItems has to stay in the same order as the combo box's items.
int FindRecordIndex(const CTypedPtrArray<CPtrArray, CExtComboBoxBase::LB_ITEM*>& arrItems,
                    const CExtComboBoxBase::LB_ITEM* pRecord)
{
    if (pRecord == NULL)
        return -1;
    for (INT_PTR i = 0; i < arrItems.GetSize(); i++) {
        if (arrItems[i] == pRecord)
            return (int)i;
    }
    return -1;
}

} // namespace

CString CExtComboBoxBase::StripUrlPrefixes(const CString& strText)
{
    static const wchar_t* const kPrefixes[] = {L"http://", L"http://www.", L"ftp://", L"ftp://www.", L"file://",
                                               L"www."};
    CString strRest(strText);
    for (const wchar_t* pszPrefix : kPrefixes) {
        const int nLength = (int)::wcslen(pszPrefix);
        if (strRest.GetLength() >= nLength && ::_wcsnicmp(strRest, pszPrefix, nLength) == 0)
            strRest = strRest.Mid(nLength);
    }
    return strRest;
}

// The popup object can outlive its window or exist before it, so both are checked. Callers can use
// the result as a live window.
CExtComboBoxFilterPopupListBox* CExtComboBoxBase::GetFilterPopup() const
{
    if (m_pWndFilterPopup == NULL || m_pWndFilterPopup->GetSafeHwnd() == NULL)
        return NULL;
    return m_pWndFilterPopup;
}

bool CExtComboBoxBase::IsFilterPopupVisible() const
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    return pPopup != NULL && (pPopup->GetStyle() & WS_VISIBLE) != 0;
}

// Can be called repeatedly: an existing window is returned as it is, and an object whose window is
// gone or failed to be created is used again. The window starts hidden; ShowFilterPopup sizes and
// shows it.
CExtComboBoxFilterPopupListBox* CExtComboBoxBase::OnFilterPopupCreate()
{
    if (GetFilterPopup() != NULL)
        return m_pWndFilterPopup;
    if (m_hWnd == NULL)
        return NULL;
    if (m_pWndFilterPopup == NULL)
        m_pWndFilterPopup = new CExtNCSB<CExtComboBoxFilterPopupListBox>;
    if (!m_pWndFilterPopup->CreatePopup(this))
        return NULL;
    return m_pWndFilterPopup;
}

// The thread's keyboard and window-procedure hooks serve only to hide the
// filter popup: the combo box listens to them while the popup shows, not
// for its whole life (each message sent on the thread passes a hook).
void CExtComboBoxBase::ListenWhileFilterPopupShows(bool bShows)
{
    const DWORD dwKinds = __EHSEF_KEYBOARD | __EHSEF_WND_PROC_IN;
    // Behind the spies already there, as when it listened from its start:
    // the popup's scroll bars see the thread's messages first.
    if (bShows && !IsSpyRegistered(dwKinds))
        RegisterSpy(dwKinds, false);
    else if (!bShows && IsSpyRegistered(dwKinds))
        UnregisterSpy(dwKinds);
}

void CExtComboBoxBase::OnFilterPopupHide()
{
    // This comes before the early return, so the hooks are dropped even when the popup is already
    // hidden or its window is gone.
    ListenWhileFilterPopupShows(false);
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL || (pPopup->GetStyle() & WS_VISIBLE) == 0)
        return;
    CRect rcPopup;
    // The size is taken before hiding, so a size the user dragged is used again at the next
    // showing.
    pPopup->GetWindowRect(&rcPopup);
    m_sizeFilterPopup = rcPopup.Size();
    pPopup->ShowWindow(SW_HIDE);
}

void CExtComboBoxBase::ResetFilterPopup()
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL)
        return;
    OnFilterPopupHide();
    pPopup->ResetContent();
}

void CExtComboBoxBase::OnFilterPopupFill(LPCTSTR lpszText)
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL)
        return;
    const CString strFilter(lpszText != NULL ? lpszText : L"");
    pPopup->SetRedraw(FALSE);
    pPopup->ResetContent();
    if (!strFilter.IsEmpty()) {
        const int nCount = GetCount();
        for (int i = 0; i < nCount; i++) {
            LB_ITEM* pRecord = GetItemRecord(i);
            // An entry leads back to its item only through the record, so an item without one
            // could not be chosen and is left out.
            if (pRecord == NULL)
                continue;
            CString strItem;
            GetLBText(i, strItem);
            const CString strRest = StripUrlPrefixes(strItem);
            if (::_wcsnicmp(strRest, strFilter, strFilter.GetLength()) != 0)
                continue;
            const int nEntry = pPopup->AddString(strItem);
            // AddString has already made the entry through the popup's window procedure, so the
            // record can be attached at once; this also sets the entry's height.
            if (nEntry >= 0)
                pPopup->SetEntryRecord(nEntry, pRecord);
        }
    }
    pPopup->SetRedraw(TRUE);
    pPopup->Invalidate();
    pPopup->UpdateWindow();
}

void CExtComboBoxBase::ShowFilterPopup(LPCTSTR lpszText)
{
    CExtComboBoxFilterPopupListBox* pPopup = OnFilterPopupCreate();
    if (pPopup == NULL)
        return;
    OnFilterPopupFill(lpszText);
    if (lpszText == NULL || *lpszText == L'\0' || pPopup->GetCount() <= 0) {
        OnFilterPopupHide();
        return;
    }
    // While the popup is showing, further typing changes only its contents; position and size
    // stay.
    if ((pPopup->GetStyle() & WS_VISIBLE) != 0)
        return;
    CRect rcCombo;
    GetWindowRect(&rcCombo);
    CSize sizePreferred = OnFilterPopupPreferredSize();
    if (sizePreferred.cx < 0)
        sizePreferred.cx = kDefaultPopupWidth;
    if (sizePreferred.cy < 0)
        sizePreferred.cy = kDefaultPopupHeight;
    // The first size depends on the combo box. At 300 wide it gives 300 by 200, with the height
    // being two thirds of the width; at 120 wide the defaults of 150 by 100 win.
    if (m_sizeFilterPopup.cx == -1)
        m_sizeFilterPopup.cx = std::max((int)sizePreferred.cx, rcCombo.Width());
    if (m_sizeFilterPopup.cy == -1)
        m_sizeFilterPopup.cy = std::max((int)sizePreferred.cy, ::MulDiv(rcCombo.Width(), 2, 3));
    ListenWhileFilterPopupShows(true);
    // SWP_NOACTIVATE leaves the focus in the edit, so the user can go on typing.
    pPopup->SetWindowPos(NULL, rcCombo.left, rcCombo.bottom, m_sizeFilterPopup.cx, m_sizeFilterPopup.cy,
                         SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CExtComboBoxBase::OnFilterPopupChoose()
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL)
        return;
    // With nothing selected, GetCurSel gives -1, which leads to a null record and index -1. The
    // selection then stays as it is, but the popup is still hidden and the parent notified.
    const int nItem = FindRecordIndex(m_arrItems, pPopup->GetEntryRecord(pPopup->GetCurSel()));
    if (nItem >= 0) {
        // SetCurSel changes the edit's text; the flag keeps that update from being taken for
        // typing, which could bring the filter up again.
        m_bSettingText = true;
        SetCurSel(nItem);
        m_bSettingText = false;
    }
    OnFilterPopupHide();
    NotifyParent(CBN_SELENDOK);
}

void CExtComboBoxBase::OnFilterPopupSelChanged()
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup != NULL)
        OnFilterPopupSelectItem(pPopup->GetCurSel(), false);
}

void CExtComboBoxBase::OnFilterPopupSelectItem(int nPopupItem, bool bKeepEditSel)
{
    CExtComboBoxFilterPopupListBox* pPopup = GetFilterPopup();
    if (pPopup == NULL)
        return;
    const int nItem = FindRecordIndex(m_arrItems, pPopup->GetEntryRecord(nPopupItem));
    if (nItem < 0)
        return;
    // The selection has to be read before SetCurSel, which replaces the text and with it the
    // selection.
    const DWORD dwSel = GetEditSel();
    m_bSettingText = true;
    SetCurSel(nItem);
    m_bSettingText = false;
    // GetEditSel packs start and end into one value and returns CB_ERR without an edit. The cast
    // to short turns an end of 0xFFFF into -1, which SetEditSel takes as the end of the text.
    if (bKeepEditSel && dwSel != (DWORD)CB_ERR)
        SetEditSel((int)LOWORD(dwSel), (int)(short)HIWORD(dwSel));
    else
        SetEditSel(0, -1);
}
