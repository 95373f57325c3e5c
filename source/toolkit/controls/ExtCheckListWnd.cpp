/*
 * Implements an owner-drawn list box whose items carry a check state, kept in heap records stored
 * as the list box's item data. WindowProc stands between callers and the control: it wraps and
 * unwraps the caller's data in the item messages and turns mouse and Space input into toggles.
 * Code that needs the record itself calls CListBox::WindowProc directly. Records are made on
 * insertion in lists without strings, otherwise on the first write to an item, and DeleteItem
 * frees them. Measuring, drawing and hit testing use the same size and margin methods and must
 * agree on where the box ends.
 */
#include "ExtCheckListWnd.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "ExtColorIds.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtWindowFont.h"

IMPLEMENT_DYNCREATE(CExtCheckListWnd, CListBox)

namespace {

// The box when nothing better is known, and the starting item height.
const int kDefaultBoxSize = 13;
const int kDefaultItemHeight = 15;

bool IsCheckBoxStyle(int nStyle) { return nStyle == 2 || nStyle == 3 || nStyle == 5 || nStyle == 6; }
bool IsRadioStyle(int nStyle) { return nStyle == 4 || nStyle == 9; }
bool IsThreeStateStyle(int nStyle) { return nStyle == 5 || nStyle == 6; }

// Measuring and drawing both take their flags from here, so the measured rectangle fits what is
// drawn. DT_NOPREFIX keeps an ampersand in the text as a plain character.
UINT TextFlags(const CString& strText)
{
    UINT nFlags = DT_NOPREFIX | DT_SINGLELINE;
    if (strText.Find(L'\t') >= 0)
        nFlags |= DT_EXPANDTABS;
    return nFlags;
}

} // namespace

CExtCheckListWnd::CExtCheckListWnd() { AttachToPaintManager(); }

CExtCheckListWnd::~CExtCheckListWnd() { DetachFromPaintManager(); }

BOOL CExtCheckListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CListBox::PreCreateWindow(cs))
        return FALSE;
    // This reaches lists created through MFC. A control attached by subclassing keeps the style it
    // was made with, which is why WindowProc and DrawItem test LBS_HASSTRINGS instead of assuming
    // it.
    cs.style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    return TRUE;
}

// ---- item records ----

bool CExtCheckListWnd::IsValidIndex(int nIndex) const
{
    // A missing window answers false, so the record methods can be called before the list is
    // created.
    return m_hWnd != NULL && nIndex >= 0 && nIndex < (int)::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0);
}

CExtCheckListWnd::ItemRecord* CExtCheckListWnd::FindItemRecord(int nIndex) const
{
    if (!IsValidIndex(nIndex))
        return NULL;
    // The list box's own item data, past this class's translation.
    const LRESULT lData = const_cast<CExtCheckListWnd*>(this)->CListBox::WindowProc(LB_GETITEMDATA, nIndex, 0);
    // Item data of zero, as on a string item nobody has written to, comes back as a null record.
    return lData == LB_ERR ? NULL : (ItemRecord*)lData;
}

CExtCheckListWnd::ItemRecord* CExtCheckListWnd::ProvideItemRecord(int nIndex)
{
    if (!IsValidIndex(nIndex))
        return NULL;
    ItemRecord* pRecord = FindItemRecord(nIndex);
    if (pRecord != NULL)
        return pRecord;
    pRecord = new ItemRecord;
    // The base class call stores the pointer as it is; sent through this class, LB_SETITEMDATA
    // would take it for caller data and wrap it in another record. If storing fails, the list does
    // not own the record and it is deleted here.
    if (CListBox::WindowProc(LB_SETITEMDATA, nIndex, (LPARAM)pRecord) == LB_ERR) {
        delete pRecord;
        return NULL;
    }
    return pRecord;
}

int CExtCheckListWnd::GetCheck(int nIndex) const
{
    const ItemRecord* pRecord = FindItemRecord(nIndex);
    return pRecord != NULL ? pRecord->m_nCheck : 0;
}

int CExtCheckListWnd::IsItemEnabled(int nIndex) const
{
    const ItemRecord* pRecord = FindItemRecord(nIndex);
    return pRecord != NULL ? pRecord->m_nEnabled : 1;
}

int CExtCheckListWnd::SetCheck(int nIndex, int nCheck)
{
    // With style 2 the refusal answers 2, whereas a stored state answers 0.
    if (nCheck == 2 && !IsThreeStateStyle(m_nCheckStyle))
        return m_nCheckStyle;
    ItemRecord* pRecord = ProvideItemRecord(nIndex);
    if (pRecord == NULL)
        return -1;
    pRecord->m_nCheck = nCheck;
    Invalidate();
    return 0;
}

void CExtCheckListWnd::SetCheckOfSelection(int nCheck)
{
    // A single-selection list answers LB_ERR, which is negative, so no item is changed there.
    const int nSelected = (int)::SendMessageW(m_hWnd, LB_GETSELCOUNT, 0, 0);
    if (nSelected > 0) {
        CArray<int, int> items;
        items.SetSize(nSelected);
        const int nRead = (int)::SendMessageW(m_hWnd, LB_GETSELITEMS, nSelected, (LPARAM)items.GetData());
        // The loop runs to the number of indexes really read; an LB_ERR result makes it run zero
        // times.
        for (int i = 0; i < nRead; i++)
            if (IsItemEnabled(items[i]))
                SetCheck(items[i], nCheck);
    }
    Invalidate();
}

// Style 6 cycles 0, 1, 2, 0 and the other styles 0, 1, 0. With style 5 state 2 can be set through
// SetCheck, but toggling does not lead to it, and from 2 it goes back to 0.
int CExtCheckListWnd::NextCheck(int nCheck) const
{
    if (nCheck == 0)
        return 1;
    if (nCheck == 1 && m_nCheckStyle == 6)
        return 2;
    return 0;
}

int CExtCheckListWnd::FindItemByData(int nStart, LPARAM lParam) const
{
    const int nCount = (int)::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0);
    // A negative start, such as the customary -1, searches from the first item.
    for (int i = nStart < 0 ? 0 : nStart; i < nCount; i++) {
        const ItemRecord* pRecord = FindItemRecord(i);
        // An item without a record counts as holding 0, the value LB_GETITEMDATA also reports for
        // it.
        if ((pRecord != NULL ? pRecord->m_lParam : 0) == lParam)
            return i;
    }
    return LB_ERR;
}

// ---- metrics ----

HFONT CExtCheckListWnd::GetItemFont(int nIndex)
{
    if (!IsValidIndex(nIndex))
        return NULL;
    return GetWindowFontOrDefault(m_hWnd);
}

CRect CExtCheckListWnd::GetItemTextMargins(int nIndex)
{
    return IsValidIndex(nIndex) ? CRect(2, 1, 2, 1) : CRect(0, 0, 0, 0);
}

CRect CExtCheckListWnd::GetCheckMargins(int nIndex)
{
    return IsValidIndex(nIndex) ? CRect(1, 0, 2, 0) : CRect(0, 0, 0, 0);
}

// The theme numbers check box and radio states alike for unchecked (1, disabled 4) and checked (5,
// disabled 8), so one switch serves both. States 9 and 12 are the mixed ones, which exist for
// check boxes; SetCheck admits check value 2 for three-state styles only. A style of neither kind
// leaves the part at 0, which PaintCheck takes as nothing to draw.
void CExtCheckListWnd::ThemePartAndState(int nIndex, int& nPart, int& nState) const
{
    nPart = IsCheckBoxStyle(m_nCheckStyle) ? BP_CHECKBOX : IsRadioStyle(m_nCheckStyle) ? BP_RADIOBUTTON : 0;
    const bool bEnabled = IsItemEnabled(nIndex) != 0;
    switch (GetCheck(nIndex)) {
    case 1:
        nState = bEnabled ? 5 : 8;
        break;
    case 2:
        nState = bEnabled ? 9 : 12;
        break;
    default:
        nState = bEnabled ? 1 : 4;
        break;
    }
}

CSize CExtCheckListWnd::GetCheckSize(CDC& dc, int nIndex)
{
    if (m_bPaintManagerBoxes) {
        CExtPaintManager::CheckRadioPaintData data(this, 0, false, false,
                                                   CRect(0, 0, kDefaultBoxSize, kDefaultBoxSize), L"", false,
                                                   false, true, false, DT_LEFT);
        CSize size(0, 0);
        return GetPaintManager()->GetCheckBoxGlyphSize(size, dc, data);
    }
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (m_hWnd != NULL && theme.OpenThemeData(m_hWnd, L"BUTTON") != NULL) {
        int nPart = 0, nState = 0;
        ThemePartAndState(nIndex, nPart, nState);
        SIZE size = {0, 0};
        // A failed call or an empty size falls through to the default, so the layout still
        // reserves room for a box.
        if (theme.GetThemePartSize(dc.GetSafeHdc(), nPart, nState, NULL, TS_TRUE, &size) == S_OK && size.cx > 0 &&
            size.cy > 0)
            return CSize(size);
    }
    return CSize(kDefaultBoxSize, kDefaultBoxSize);
}

// ---- painting ----

void CExtCheckListWnd::PaintCheck(CDC& dc, const CRect& rcCheck, int nIndex)
{
    if (!dc.RectVisible(rcCheck))
        return;
    const int nCheck = GetCheck(nIndex);
    const bool bEnabled = IsItemEnabled(nIndex) != 0;
    if (m_bPaintManagerBoxes) {
        // The index is the check value plus the offset of the look. Only the normal and disabled
        // looks are used, so these boxes do not react to the pointer.
        const int nState = nCheck + (bEnabled ? 0 : CExtPaintManager::CheckRadioPaintData::lookDisabled);
        CExtPaintManager::CheckRadioPaintData data(this, nState, false, false, rcCheck, L"", false, false, bEnabled,
                                                   false, DT_LEFT, NULL, true);
        GetPaintManager()->PaintCheckBox(dc, data);
        return;
    }
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (m_hWnd != NULL && theme.OpenThemeData(m_hWnd, L"BUTTON") != NULL) {
        int nPart = 0, nState = 0;
        ThemePartAndState(nIndex, nPart, nState);
        if (nPart == 0)
            return;
        // If the theme cannot draw the part, control goes on to the DrawFrameControl fallback
        // below.
        if (theme.DrawThemeBackground(dc.GetSafeHdc(), nPart, nState, &rcCheck, &rcCheck) == S_OK)
            return;
    }
    UINT nFrameState = DFCS_BUTTONCHECK;
    if (IsRadioStyle(m_nCheckStyle))
        nFrameState = DFCS_BUTTONRADIO;
    else if (IsThreeStateStyle(m_nCheckStyle) && nCheck == 2)
        nFrameState = DFCS_BUTTON3STATE;
    // State 2 gets the checked flag as well, on top of the 3-state kind.
    if (nCheck != 0)
        nFrameState |= DFCS_CHECKED;
    if (!bEnabled)
        nFrameState |= DFCS_INACTIVE;
    // DrawFrameControl takes a writable rectangle, so it works on a copy.
    CRect rc(rcCheck);
    ::DrawFrameControl(dc.GetSafeHdc(), &rc, DFC_BUTTON, nFrameState);
}

void CExtCheckListWnd::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nIndex = (int)lpDrawItemStruct->itemID;
    // An empty list box can ask for drawing with item -1, which is turned away here.
    if (!IsValidIndex(nIndex))
        return;
    CDC& dc = *CDC::FromHandle(lpDrawItemStruct->hDC);
    CExtPaintManager* pPM = GetPaintManager();
    const CRect rcItem(lpDrawItemStruct->rcItem);
    // A change of focus alone does not refill the background.
    if (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        CRect rcFill(rcItem);
        // The last item also paints the empty area below it.
        if (nIndex == GetCount() - 1) {
            CRect rcClient;
            GetClientRect(&rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        dc.FillSolidRect(&rcFill, pPM->GetColor(kColorWindow, this));
    }

    const CRect rcMargins = GetCheckMargins(nIndex);
    const CSize sizeBox = GetCheckSize(dc, nIndex);
    CRect rcBox;
    // For an item at 0, 0 that is 17 high and a 13 by 13 box, the rectangle runs from 1 to 1 + 13
    // + 2 = 16 across, right margin included, and from (17 - 13) / 2 = 2 to 15 down. The text area
    // starts at 16, the same limit HitTestItem uses, so changes to this sum must be made in both
    // places.
    rcBox.left = rcItem.left + rcMargins.left;
    rcBox.right = rcBox.left + sizeBox.cx + rcMargins.right;
    rcBox.top = rcItem.top + (rcItem.Height() - sizeBox.cy) / 2;
    rcBox.bottom = rcBox.top + sizeBox.cy;
    PaintCheck(dc, rcBox, nIndex);

    const DWORD dwStyle = GetStyle();
    if ((dwStyle & LBS_HASSTRINGS) == 0)
        return;
    CString strText;
    GetText(nIndex, strText);
    if (strText.IsEmpty())
        return;
    CRect rcTextArea(rcBox.right, rcItem.top, rcItem.right, rcItem.bottom);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetItemFont(nIndex)));
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0 && (dwStyle & LBS_NOSEL) == 0;
    COLORREF clrText, clrBack;
    if (bSelected) {
        clrBack = pPM->GetColor(kColorHighlight, this);
        clrText = pPM->GetColor(kColorHighlightText, this);
        dc.FillSolidRect(&rcTextArea, clrBack);
    } else {
        clrBack = pPM->GetColor(kColorWindow, this);
        clrText = pPM->GetColor(kColorButtonText, this);
    }
    const UINT nFlags = TextFlags(strText);
    CRect rcMeasure(0, 0, 0, 0);
    // DT_CALCRECT measures without drawing. The height then centres the line: 13 in an area of 17
    // starts 2 below the top.
    dc.DrawText(strText, &rcMeasure, nFlags | DT_CALCRECT);
    CRect rcText(rcTextArea);
    rcText.left += GetItemTextMargins(nIndex).left;
    rcText.top += (rcTextArea.Height() - rcMeasure.Height()) / 2;
    rcText.bottom = rcText.top + rcMeasure.Height();
    const COLORREF clrOldText = dc.SetTextColor(clrText);
    const COLORREF clrOldBack = dc.SetBkColor(clrBack);
    const int nOldMode = dc.SetBkMode(OPAQUE);
    dc.DrawText(strText, &rcText, nFlags);
    if (bSelected) {
        // The focus rectangle is an XOR pattern that depends on the text and background colours of
        // the device context, so it is drawn with white and black instead of the highlight pair.
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkColor(RGB(0, 0, 0));
        dc.DrawFocusRect(&rcTextArea);
    }
    // The device context belongs to the list box, so mode, colours and font are put back.
    dc.SetBkMode(nOldMode);
    dc.SetBkColor(clrOldBack);
    dc.SetTextColor(clrOldText);
    dc.SelectObject(pOldFont);
}

void CExtCheckListWnd::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const int nIndex = (int)lpMeasureItemStruct->itemID;
    CClientDC dc(this);
    // The starting height stands when there is no text to measure; the text margins are still
    // added to it, which gives 15 + 1 + 1 = 17 beside a default box.
    CSize size(0, kDefaultItemHeight);
    if (GetStyle() & LBS_HASSTRINGS) {
        CString strText;
        GetText(nIndex, strText);
        if (!strText.IsEmpty()) {
            HFONT hFont = GetItemFont(nIndex);
            CFont* pOldFont = hFont != NULL ? dc.SelectObject(CFont::FromHandle(hFont)) : NULL;
            CRect rcMeasure(0, 0, 0, 0);
            dc.DrawText(strText, &rcMeasure, TextFlags(strText) | DT_CALCRECT);
            size = rcMeasure.Size();
            if (pOldFont != NULL)
                dc.SelectObject(pOldFont);
        }
    }
    const CRect rcMargins = GetCheckMargins(nIndex);
    const CSize sizeBox = GetCheckSize(dc, nIndex);
    // Text of 40 by 13 beside a 13 by 13 box needs 40 + (13 + 1 + 2) + (2 + 2) = 60 across and
    // max(13, 13) + 1 + 1 = 15 down. For an index the list does not hold yet, both margin methods
    // answer zeros.
    size.cx += sizeBox.cx + rcMargins.left + rcMargins.right;
    size.cy = std::max(size.cy, sizeBox.cy + rcMargins.top + rcMargins.bottom);
    const CRect rcText = GetItemTextMargins(nIndex);
    size.cx += rcText.left + rcText.right;
    size.cy += rcText.top + rcText.bottom;
    lpMeasureItemStruct->itemWidth = (UINT)size.cx;
    lpMeasureItemStruct->itemHeight = (UINT)size.cy;
}

// ---- comparison and deletion see the caller's data ----

int CExtCheckListWnd::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    COMPAREITEMSTRUCT compare = *lpCompareItemStruct;
    // Records are only what the list holds and what it is inserting; a
    // search compares against the caller's own value.
    auto callerData = [this](UINT nItem, ULONG_PTR nData) -> ULONG_PTR {
        const ItemRecord* pRecord = NULL;
        // An item in the list is looked up by its index. The one being inserted has index -1 and
        // is recognised by its address; any other value is passed on unchanged.
        if (nItem != (UINT)-1 && IsValidIndex((int)nItem))
            pRecord = FindItemRecord((int)nItem);
        else if (nData != 0 && nData == (ULONG_PTR)m_pInsertingRecord)
            pRecord = m_pInsertingRecord;
        else
            return nData;
        return pRecord != NULL ? (ULONG_PTR)pRecord->m_lParam : 0;
    };
    compare.itemData1 = callerData(compare.itemID1, compare.itemData1);
    compare.itemData2 = callerData(compare.itemID2, compare.itemData2);
    return CListBox::CompareItem(&compare);
}

void CExtCheckListWnd::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // The record ends with its item. The caller's value is read out before the delete, and the
    // base class gets a copy of the structure carrying that value, so it does not see the freed
    // pointer. An item without a record reports 0.
    DELETEITEMSTRUCT deletion = *lpDeleteItemStruct;
    ItemRecord* pRecord = (ItemRecord*)deletion.itemData;
    deletion.itemData = pRecord != NULL ? (ULONG_PTR)pRecord->m_lParam : 0;
    delete pRecord;
    CListBox::DeleteItem(&deletion);
}

// ---- input ----

int CExtCheckListWnd::HitTestItem(CPoint point, bool& bOnBox)
{
    bOnBox = false;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nCount = GetCount();
    // Items scrolled off above cannot be hit, so the search starts at the top index and stops at
    // the first item below the client area.
    for (int i = std::max(GetTopIndex(), 0); i < nCount; i++) {
        CRect rcItem;
        if (GetItemRect(i, &rcItem) == LB_ERR || rcItem.top >= rcClient.bottom)
            break;
        if (!rcItem.PtInRect(point))
            continue;
        CClientDC dc(this);
        const CSize sizeBox = GetCheckSize(dc, i);
        const CRect rcMargins = GetCheckMargins(i);
        // The margins count as part of the box: with a 13 wide box and an item at 0, x = 15 is on
        // the box and x = 16 is on the text.
        bOnBox = point.x < rcItem.left + sizeBox.cx + rcMargins.left + rcMargins.right;
        return i;
    }
    return -1;
}

void CExtCheckListWnd::NotifyCheckChanged()
{
    HWND hWndParent = ::GetParent(m_hWnd);
    // The message is sent, not posted, so the parent can read the new states at once; callers
    // store them before they get here.
    if (hWndParent != NULL)
        ::SendMessageW(hWndParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kNotifyCheckChanged), (LPARAM)m_hWnd);
}

LRESULT CExtCheckListWnd::ToggleByMouse(int nIndex, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int nCheck = NextCheck(GetCheck(nIndex));
    SetCheck(nIndex, nCheck);
    Invalidate();
    // When the clicked item is already selected in a multiple-selection list, the click is kept
    // from the list box, whose default processing would alter the selection that is about to
    // receive the new state. Otherwise the list box selects as usual.
    const bool bManySelected = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    if (bManySelected && ::SendMessageW(m_hWnd, LB_GETSEL, nIndex, 0) > 0)
        SetCheckOfSelection(nCheck);
    else
        CListBox::WindowProc(message, wParam, lParam);
    NotifyCheckChanged();
    return 0;
}

void CExtCheckListWnd::OnSpaceKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int nCaret = (int)::SendMessageW(m_hWnd, LB_GETCARETINDEX, 0, 0);
    if (!IsValidIndex(nCaret)) {
        CListBox::WindowProc(message, wParam, lParam);
        return;
    }
    const DWORD dwStyle = GetStyle();
    const bool bEnabled = IsItemEnabled(nCaret) != 0;
    // In an LBS_MULTIPLESEL list Space also flips the selection: an unselected item is just
    // selected, while a selected one advances its check, notifies the parent and is then
    // deselected.
    if (dwStyle & LBS_MULTIPLESEL) {
        const bool bSelected = ::SendMessageW(m_hWnd, LB_GETSEL, nCaret, 0) > 0;
        if (!bEnabled) {
            ::SendMessageW(m_hWnd, LB_SETSEL, FALSE, nCaret);
            return;
        }
        if (bSelected) {
            SetCheck(nCaret, NextCheck(GetCheck(nCaret)));
            NotifyCheckChanged();
        }
        ::SendMessageW(m_hWnd, LB_SETSEL, !bSelected, nCaret);
        return;
    }
    // A disabled item keeps its check and loses its selection, and the parent is not notified.
    if (!bEnabled) {
        if (dwStyle & LBS_EXTENDEDSEL)
            ::SendMessageW(m_hWnd, LB_SETSEL, FALSE, nCaret);
        else if (GetCurSel() == nCaret)
            SetCurSel(-1);
        return;
    }
    // The caret item decides the state for the whole extended selection: if it goes from 0 to 1,
    // the other enabled selected items become 1 whatever they were, instead of each advancing on
    // its own.
    const int nCheck = NextCheck(GetCheck(nCaret));
    SetCheck(nCaret, nCheck);
    Invalidate();
    if (dwStyle & LBS_EXTENDEDSEL)
        SetCheckOfSelection(nCheck);
    NotifyCheckChanged();
}

// ---- messages ----

LRESULT CExtCheckListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bHasStrings = m_hWnd != NULL && (GetStyle() & LBS_HASSTRINGS) != 0;
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // With strings lParam is the text, which has to reach the list box as it is; such an item
        // gets its record later, on demand.
        if (bHasStrings)
            break;
        ItemRecord* pRecord = new ItemRecord;
        pRecord->m_lParam = lParam;
        // A sorted list asks for comparisons during the insertion call itself, so the pointer is
        // set before the call and cleared right after it.
        m_pInsertingRecord = pRecord;
        const LRESULT lResult = CListBox::WindowProc(message, wParam, (LPARAM)pRecord);
        m_pInsertingRecord = NULL;
        // LB_ERR and LB_ERRSPACE are both negative; the list has not taken the record then, so it
        // is freed here.
        if (lResult < 0)
            delete pRecord;
        return lResult;
    }
    case LB_GETITEMDATA: {
        if (!IsValidIndex((int)wParam))
            return LB_ERR;
        const ItemRecord* pRecord = FindItemRecord((int)wParam);
        return pRecord != NULL ? pRecord->m_lParam : 0;
    }
    case LB_SETITEMDATA: {
        if (!IsValidIndex((int)wParam))
            return LB_ERR;
        ItemRecord* pRecord = FindItemRecord((int)wParam);
        // An existing record is reused, so the item's check and enabled flag survive a change of
        // the caller's data. A new one is freed again if it cannot be stored.
        const bool bNew = pRecord == NULL;
        if (bNew)
            pRecord = new ItemRecord;
        pRecord->m_lParam = lParam;
        const LRESULT lResult = CListBox::WindowProc(LB_SETITEMDATA, wParam, (LPARAM)pRecord);
        if (lResult == LB_ERR && bNew)
            delete pRecord;
        return lResult;
    }
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
        // Without strings lParam is a data value and not text, so the search compares it with the
        // callers' values in the records.
        if (bHasStrings)
            break;
        const int nFound = FindItemByData((int)wParam, lParam);
        if (nFound >= 0 && message == LB_SELECTSTRING)
            CListBox::WindowProc(LB_SETCURSEL, nFound, 0);
        return nFound;
    }
    case LB_FINDSTRINGEXACT:
        // A sorted list without strings searches by sending comparisons, and CompareItem already
        // puts caller data on both sides, so the default search can be used.
        if (bHasStrings || (GetStyle() & LBS_SORT) != 0)
            break;
        return FindItemByData((int)wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (message == WM_LBUTTONDOWN)
            SetFocus();
        bool bOnBox = false;
        // The casts to short keep the sign of coordinates left of or above the client area.
        const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
        const int nIndex = HitTestItem(point, bOnBox);
        // A click toggles on the box, a double click anywhere on the item.
        if (nIndex >= 0 && (bOnBox || message == WM_LBUTTONDBLCLK) && IsItemEnabled(nIndex)) {
            if (message == WM_LBUTTONDBLCLK && bOnBox)
                SetFocus();
            return ToggleByMouse(nIndex, message, wParam, lParam);
        }
        break;
    }
    case WM_KEYDOWN:
        if (wParam != VK_SPACE)
            break;
        // Space ends here; where the list box should still see it, OnSpaceKey has already passed
        // it on.
        OnSpaceKey(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
