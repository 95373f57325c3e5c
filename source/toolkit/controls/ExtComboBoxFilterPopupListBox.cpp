/*
 * Runs the popup list of filter matches: its window, its entries, sizing with the mouse, selection
 * and painting. The window procedure keeps one entry per string in the list and offers mouse and
 * key messages to the filter methods before the list box sees them. An entry is made when its
 * string is added and gets its combo box record only afterwards, so its height is set again at
 * that point. Measuring and cell drawing are passed to the owner combo box, which is checked for
 * being alive on each use. Releasing the button over an enabled entry selects it and hands the
 * choice to the combo box.
 */
#include "ExtComboBoxFilterPopupListBox.h"

#include "ExtComboBoxListPaint.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNAMIC(CExtComboBoxFilterPopupListBox, CListBox)

namespace {

const DWORD kPopupExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
// LBS_OWNERDRAWVARIABLE is what lets each entry have its own height, and LBS_NOINTEGRALHEIGHT
// keeps the list at exactly the height the user drags. Without LBS_SORT the entries keep the order
// in which they are added.
const DWORD kPopupStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS
                          | LBS_OWNERDRAWVARIABLE;
// SWP_NOMOVE makes the zero position passed with these flags irrelevant: the top left corner stays
// put while sizing.
const UINT kResizeFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

} // namespace

CExtComboBoxFilterPopupListBox::CExtComboBoxFilterPopupListBox(CExtComboBoxBase* pComboBox)
    : m_hWndComboBox(pComboBox != NULL ? pComboBox->GetSafeHwnd() : NULL), m_pComboBox(pComboBox)
{
    // These are shared system cursors, so the destructor does not have to destroy them.
    m_hCursorSizeWE = ::LoadCursorW(NULL, IDC_SIZEWE);
    m_hCursorSizeNS = ::LoadCursorW(NULL, IDC_SIZENS);
    m_hCursorSizeNWSE = ::LoadCursorW(NULL, IDC_SIZENWSE);
}

// Only the entries belong to the popup; the records they point at stay with the combo box.
CExtComboBoxFilterPopupListBox::~CExtComboBoxFilterPopupListBox() { DeleteAllEntries(); }

bool CExtComboBoxFilterPopupListBox::CreatePopup(CExtComboBoxBase* pComboBox)
{
    if (pComboBox == NULL || pComboBox->GetSafeHwnd() == NULL)
        return false;
    // The owner is stored before the window check, so a call on an existing window still renews
    // it.
    m_pComboBox = pComboBox;
    m_hWndComboBox = pComboBox->m_hWnd;
    if (m_hWnd != NULL)
        return true;
    // The window is created hidden and with no size. As a WS_POPUP window it is placed in screen
    // coordinates, which is how ShowFilterPopup positions it.
    if (!CreateEx(kPopupExStyle, L"LISTBOX", L"", kPopupStyle, CRect(0, 0, 0, 0), pComboBox, 0))
        return false;
    SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return true;
}

CExtComboBoxBase* CExtComboBoxFilterPopupListBox::GetOwnerComboBox() const
{
    // The stored pointer is compared but never followed here, so it may be stale. If the combo box
    // is gone, or its handle now belongs to another object, the permanent handle map no longer
    // yields the same pointer and the result is null.
    if (m_pComboBox == NULL || m_hWndComboBox == NULL || !::IsWindow(m_hWndComboBox)
        || CWnd::FromHandlePermanent(m_hWndComboBox) != m_pComboBox)
        return NULL;
    return m_pComboBox;
}

// ---- entries ----

void CExtComboBoxFilterPopupListBox::DeleteAllEntries()
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
        delete m_arrEntries[i];
    m_arrEntries.RemoveAll();
}

// An index outside the entries gives null, so callers can pass the result of GetCurSel directly,
// including -1 for no selection.
CExtComboBoxBase::LB_ITEM* CExtComboBoxFilterPopupListBox::GetEntryRecord(int nItem) const
{
    if (nItem < 0 || nItem >= (int)m_arrEntries.GetSize() || m_arrEntries[nItem] == NULL)
        return NULL;
    return m_arrEntries[nItem]->m_pComboItem;
}

void CExtComboBoxFilterPopupListBox::SetEntryRecord(int nItem, CExtComboBoxBase::LB_ITEM* pRecord)
{
    if (nItem < 0 || nItem >= (int)m_arrEntries.GetSize() || m_arrEntries[nItem] == NULL)
        return;
    // The record has to be set before the height is measured, because MeasureItem fetches it
    // through GetEntryRecord.
    m_arrEntries[nItem]->m_pComboItem = pRecord;
    SetItemHeightFromOwner(nItem);
}

void CExtComboBoxFilterPopupListBox::SetItemHeightFromOwner(int nItem)
{
    // The list asked its owner window while the entry was not there yet.
    if (m_hWnd == NULL || GetOwnerComboBox() == NULL)
        return;
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTBOX;
    mis.itemID = (UINT)nItem;
    MeasureItem(&mis);
    SetItemHeight(nItem, mis.itemHeight);
}

// Both bounds are included and the sign of nStep gives the direction; it must not be 0, or the
// loop would not advance. A range that is empty in that direction, such as 3 to 2 with step 1,
// gives -1. An entry without a record counts as not enabled.
int CExtComboBoxFilterPopupListBox::FindEnabledEntry(int nFrom, int nTo, int nStep) const
{
    for (int i = nFrom; nStep > 0 ? i <= nTo : i >= nTo; i += nStep) {
        const CExtComboBoxBase::LB_ITEM* pRecord = GetEntryRecord(i);
        if (pRecord != NULL && pRecord->IsEnabled())
            return i;
    }
    return -1;
}

// ---- zones ----

int CExtComboBoxFilterPopupListBox::HitTestZone(const CPoint& ptScreen) const
{
    if (m_hWnd == NULL)
        return zoneClient;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // zoneClient also stands for a point outside the window, so it means no more than "not a
    // sizing zone". Callers that need an item test the client area themselves.
    if (!rcWindow.PtInRect(ptScreen))
        return zoneClient;
    // The corner is tested first because it overlaps the two edge strips. With scroll bar metrics
    // of 17 and an edge of 2, in a window of 150 by 100, the point (140, 99) is the corner, while
    // (50, 99) is the bottom.
    const CRect rcCorner(rcWindow.right - ::GetSystemMetrics(SM_CXVSCROLL),
                         rcWindow.bottom - ::GetSystemMetrics(SM_CYVSCROLL), rcWindow.right, rcWindow.bottom);
    if (rcCorner.PtInRect(ptScreen))
        return zoneCorner;
    if (ptScreen.y >= rcWindow.bottom - ::GetSystemMetrics(SM_CYEDGE))
        return zoneBottom;
    if (ptScreen.x >= rcWindow.right - ::GetSystemMetrics(SM_CXEDGE))
        return zoneRight;
    return zoneClient;
}

// ---- window procedure ----

LRESULT CExtComboBoxFilterPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_ADDFILE:
    case LB_INSERTSTRING: {
        // The list box goes first because it decides the index. A negative result means that
        // nothing was added, and the entries stay unchanged.
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult >= 0) {
            // Fills up the array if it is shorter than the index, so that the new entry lands
            // exactly at the string's position.
            while (m_arrEntries.GetSize() < (INT_PTR)lResult)
                m_arrEntries.Add(new LB_ITEM);
            m_arrEntries.InsertAt((INT_PTR)lResult, new LB_ITEM);
        }
        return lResult;
    }
    case LB_DELETESTRING: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != LB_ERR && (INT_PTR)wParam < m_arrEntries.GetSize()) {
            delete m_arrEntries[(INT_PTR)wParam];
            m_arrEntries.RemoveAt((INT_PTR)wParam);
        }
        return lResult;
    }
    case LB_RESETCONTENT: {
        // The strings go first and the entries after them, so the entries still exist while the
        // list box empties itself.
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        DeleteAllEntries();
        return lResult;
    }
    case WM_MOUSEACTIVATE:
        // A click is still delivered, but does not activate the popup, so the window the user
        // types in stays active.
        return MA_NOACTIVATE;
    case WM_NCCALCSIZE: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lParam != 0) {
            // Depending on wParam, lParam points to a RECT or to an NCCALCSIZE_PARAMS. Both start
            // with the rectangle to change, so one cast serves both.
            RECT* pClient = (RECT*)lParam;
            // Takes the grip's band off the bottom of the client area. The lower limit matters for
            // a window without height, such as the newly created one, whose client area would
            // otherwise turn upside down.
            pClient->bottom = std::max(pClient->top, pClient->bottom - (LONG)kGripBandHeight);
        }
        return lResult;
    }
    case WM_NCPAINT: {
        // The default painting of border and scroll bars comes first; PaintNonClient then fills
        // what lies around them.
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        PaintNonClient();
        return lResult;
    }
    case WM_NCHITTEST: {
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        // Reporting the sizing zones as client area makes presses there arrive as ordinary button
        // messages, and stops the system from treating them as border or scroll bar clicks.
        if (HitTestZone(pt) != zoneClient)
            return HTCLIENT;
        break;
    }
    case WM_SETCURSOR: {
        CPoint pt;
        ::GetCursorPos(&pt);
        HCURSOR hCursor = NULL;
        switch (HitTestZone(pt)) {
        case zoneCorner:
            hCursor = m_hCursorSizeNWSE;
            break;
        case zoneRight:
            hCursor = m_hCursorSizeWE;
            break;
        case zoneBottom:
            hCursor = m_hCursorSizeNS;
            break;
        default:
            break;
        }
        if (hCursor != NULL) {
            ::SetCursor(hCursor);
            // Returning TRUE ends the handling; the default would set the arrow again.
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        // The click and move filters expect screen coordinates. Client messages have to be
        // converted; the non-client ones below carry screen coordinates already.
        ClientToScreen(&pt);
        if (OnMouseClickFilter(pt, message != WM_LBUTTONUP, 0))
            return 0;
        break;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP: {
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (OnMouseClickFilter(pt, message != WM_NCLBUTTONUP, 0))
            return 0;
        break;
    }
    case WM_MOUSEMOVE: {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ClientToScreen(&pt);
        if (OnMouseMoveFilter(pt))
            return 0;
        break;
    }
    case WM_KEYDOWN:
        if (OnPopupKey((UINT)wParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends a resize. ReleaseCapture in CancelResize also
        // leads here, but by then the popup no longer holds the capture, so the nested call does
        // not release again and the chain stops.
        if ((HWND)lParam != m_hWnd)
            SendMessage(WM_CANCELMODE);
        break;
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            SendMessage(WM_CANCELMODE);
        break;
    case WM_CANCELMODE:
        CancelResize();
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps = {};
        // The popup paints all its items itself and does not pass the message on. EndPaint runs
        // even without a DC.
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        if (hDC != NULL)
            PaintItems(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background as erased to avoid flicker. DrawItem therefore has to fill it,
        // including the space below the last entry.
        return 1;
    case WM_DRAWITEM:
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CExtComboBoxFilterPopupListBox::CancelResize()
{
    // The capture is released only if this window holds it, so another window's capture is not
    // taken away.
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nResizeFlags = 0;
    m_ptLast = CPoint(0, 0);
    // RDW_FRAME is needed because the grip's band lies outside the client area.
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// ---- mouse ----

bool CExtComboBoxFilterPopupListBox::OnMouseClickFilter(CPoint point, bool bDown, int nButton)
{
    (void)nButton;
    if (m_hWnd == NULL)
        return false;
    const int nZone = HitTestZone(point);
    if (!bDown && !IsResizing()) {
        // A release outside a resize chooses the enabled item under it.
        if (GetCount() > 0) {
            CPoint ptClient(point);
            ScreenToClient(&ptClient);
            CRect rcClient;
            GetClientRect(&rcClient);
            // Starts as TRUE because ItemFromPoint is not called for a point outside the client
            // area; the record then stays null and nothing is chosen.
            BOOL bOutside = TRUE;
            const int nItem = rcClient.PtInRect(ptClient) ? (int)ItemFromPoint(ptClient, bOutside) : -1;
            const CExtComboBoxBase::LB_ITEM* pRecord = !bOutside ? GetEntryRecord(nItem) : NULL;
            CExtComboBoxBase* pCombo = GetOwnerComboBox();
            if (pRecord != NULL && pRecord->IsEnabled() && pCombo != NULL) {
                // The selection has to be set first: OnFilterPopupChoose reads the choice from the
                // popup's current selection.
                SetCurSel(nItem);
                pCombo->OnFilterPopupChoose();
            }
        }
        return true;
    }
    // Clears the old resize state for a press as well as for a release. On a release this must
    // come before ReleaseCapture, whose WM_CAPTURECHANGED is handled at once.
    m_nResizeFlags = 0;
    m_ptLast = CPoint(0, 0);
    if (!bDown) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return nZone == zoneClient;
    }
    switch (nZone) {
    case zoneCorner:
        m_nResizeFlags = resizeWidth | resizeHeight;
        break;
    case zoneRight:
        m_nResizeFlags = resizeWidth;
        break;
    case zoneBottom:
        m_nResizeFlags = resizeHeight;
        break;
    default:
        // Selection happens on the release.
        return true;
    }
    m_ptLast = point;
    // With the capture the moves keep arriving when the mouse leaves the window, as it must when
    // the popup is enlarged.
    SetCapture();
    return true;
}

bool CExtComboBoxFilterPopupListBox::OnMouseMoveFilter(CPoint point)
{
    // Returning false leaves the move to the list box.
    if (m_hWnd == NULL || CExtPopupMenuWnd::IsTrackingActive()
        || !CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetParent(m_hWnd)))
        return false;
    if (IsResizing()) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CPoint ptClientOrigin(0, 0);
        ClientToScreen(&ptClientOrigin);
        CExtComboBoxBase* pCombo = GetOwnerComboBox();
        const CSize sizeMin = pCombo != NULL ? pCombo->OnFilterPopupMinSize() : CSize(40, 20);
        CSize sizeNew = rcWindow.Size();
        // A position at or below the minimum leaves the size as it is and does not clamp it. With
        // the window at 100, the client area at 101 and a minimum of 40, the mouse at 141 changes
        // nothing, while 250 gives a width of 150.
        if ((m_nResizeFlags & resizeWidth) != 0 && point.x - ptClientOrigin.x > sizeMin.cx)
            sizeNew.cx = point.x - rcWindow.left;
        if ((m_nResizeFlags & resizeHeight) != 0 && point.y - ptClientOrigin.y > sizeMin.cy)
            sizeNew.cy = point.y - rcWindow.top;
        m_ptLast = point;
        if (sizeNew != rcWindow.Size()) {
            SetWindowPos(NULL, 0, 0, sizeNew.cx, sizeNew.cy, kResizeFlags);
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASENOW);
        }
        return true;
    }
    if (HitTestZone(point) != zoneClient)
        return false;
    // Windows also sends moves when the mouse has not moved. Without this check they would pull a
    // selection made by keyboard back to the item under the resting mouse.
    if (point == m_ptLast)
        return true;
    m_ptLast = point;
    const int nCount = GetCount();
    if (nCount <= 0)
        return true;
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    BOOL bOutside = FALSE;
    int nItem = (int)ItemFromPoint(ptClient, bOutside);
    if (bOutside) {
        // Holding the mouse beyond an edge scrolls.
        const int nTop = GetTopIndex();
        if (nItem > nTop && nItem >= nCount - 2) {
            if (nItem + 1 < nCount)
                nItem++;
        } else if (nItem <= nTop && nTop > 0) {
            // nTop above 0 keeps the index from becoming negative. With 5 as the top index, a
            // point above the list yields item 5, so 4 is selected and scrolled into view.
            nItem--;
        }
    }
    if (nItem >= 0 && nItem < nCount && nItem != GetCurSel()) {
        // Redrawing is off during the change so that old and new selection appear in one repaint.
        // Disabled entries can be selected here too; the enabled flag is tested on the release.
        SetRedraw(FALSE);
        SetCurSel(nItem);
        SetRedraw(TRUE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    }
    return true;
}

// ---- keyboard ----

bool CExtComboBoxFilterPopupListBox::OnPopupKey(UINT nChar)
{
    // The virtual key codes from VK_PRIOR to VK_DOWN are contiguous and cover Page Up, Page Down,
    // End, Home and the four arrows.
    if (nChar < VK_PRIOR || nChar > VK_DOWN)
        return false;
    const int nCount = GetCount();
    const int nCur = GetCurSel();
    int nTarget = -1;
    switch (nChar) {
    case VK_PRIOR:
    case VK_HOME:
        nTarget = FindEnabledEntry(0, nCount - 2, 1);
        break;
    case VK_NEXT:
    case VK_END:
        nTarget = FindEnabledEntry(nCount - 1, 0, -1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        // Without a selection the search starts at the first entry, and for Left and Up at the
        // last. With five entries, 2 selected and 3 disabled, Down goes to 4. From 4 the range is
        // empty, the result is -1 and the selection stays.
        nTarget = FindEnabledEntry(nCur >= 0 ? nCur + 1 : 0, nCount - 1, 1);
        break;
    default: // VK_LEFT, VK_UP
        nTarget = FindEnabledEntry(nCur >= 0 ? nCur - 1 : nCount - 1, 0, -1);
        break;
    }
    if (nTarget >= 0 && nTarget != nCur)
        SetCurSel(nTarget);
    // The key is consumed even if nothing moved; the list box's own handling would step onto
    // disabled entries.
    return true;
}

// ---- painting ----

void CExtComboBoxFilterPopupListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    const CExtComboBoxBase::LB_ITEM* pRecord = GetEntryRecord((int)lpMIS->itemID);
    if (pCombo != NULL && pRecord != NULL) {
        pCombo->OnMeasureCells(lpMIS, pRecord);
        return;
    }
    // Used for an entry that has no record yet or whose combo box is gone. The default margins
    // give 20 by 16.
    const CSize sizeMargins = pCombo != NULL ? pCombo->OnQueryCellMargins() : CSize(2, 0);
    lpMIS->itemWidth = 16 + 2 * sizeMargins.cx;
    lpMIS->itemHeight = 16 + 2 * sizeMargins.cy;
}

void CExtComboBoxFilterPopupListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    if (lpDIS == NULL || pCombo == NULL || m_hWnd == NULL || (GetStyle() & LBS_HASSTRINGS) == 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rcItem(lpDIS->rcItem);
    const int nItem = (int)lpDIS->itemID;
    if ((lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        CRect rcFill(rcItem);
        // The last entry also fills the space below it. In an empty list, index -1 equals the
        // count minus one, so the background is filled there as well and no record is drawn.
        if (nItem == GetCount() - 1) {
            CRect rcClient;
            GetClientRect(&rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        CExtPaintManager* pPM = pCombo->GetPaintManager();
        pDC->FillSolidRect(&rcFill, pPM != NULL ? pPM->GetColor(COLOR_WINDOW, pCombo) : ::GetSysColor(COLOR_WINDOW));
    }
    const CExtComboBoxBase::LB_ITEM* pRecord = GetEntryRecord(nItem);
    if (pRecord != NULL)
        pCombo->OnDrawCells(*pDC, rcItem, pCombo->OnQueryCellMargins(), lpDIS->itemState, pRecord);
}

void CExtComboBoxFilterPopupListBox::PaintItems(HDC hDC)
{
    PaintComboListItems(m_hWnd, hDC, GetOwnerComboBox(), GetCount(), m_hWnd, false);
}

void CExtComboBoxFilterPopupListBox::PaintNonClient()
{
    if (m_hWnd == NULL)
        return;
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC has its origin at the window's top left corner, so both rectangles are shifted
    // there. The client area must be shifted first, since the next line sets the window's own
    // offset to zero.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcExclude(rcClient);
    const DWORD dwStyle = GetStyle();
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // The scroll bars lie outside the client area; adding them to the excluded part keeps the fill
    // from covering them.
    if ((dwStyle & WS_VSCROLL) != 0)
        rcExclude.right += cxVScroll;
    if ((dwStyle & WS_HSCROLL) != 0)
        rcExclude.bottom += cyHScroll;
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == NULL)
        return;
    CDC* pDC = CDC::FromHandle(hDC);
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    CExtPaintManager* pPM = pCombo != NULL ? pCombo->GetPaintManager() : NULL;
    const COLORREF clrFill = pPM != NULL ? pPM->GetColor(COLOR_WINDOW, pCombo) : ::GetSysColor(COLOR_WINDOW);
    // RestoreDC brings back the clipping changed by the exclusion.
    const int nSaved = ::SaveDC(hDC);
    ::ExcludeClipRect(hDC, rcExclude.left, rcExclude.top, rcExclude.right, rcExclude.bottom);
    CRect rcInside(rcWindow);
    // Leaves the one-pixel border drawn by the default painting untouched.
    rcInside.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcInside, clrFill);
    if ((dwStyle & WS_VSCROLL) != 0 && (dwStyle & WS_HSCROLL) != 0)
        pDC->FillSolidRect(CRect(rcClient.right, rcClient.bottom, rcClient.right + cxVScroll,
                                 rcClient.bottom + cyHScroll),
                           clrFill);
    // The grip sits at the right end of the band that WM_NCCALCSIZE took off the client area, as
    // wide as a vertical scroll bar.
    const CRect rcGrip(rcInside.right - cxVScroll, rcInside.bottom - kGripBandHeight, rcInside.right,
                       rcInside.bottom);
    CExtPaintManager* pInstalled = g_PaintManagerHolder.GetPaintManager();
    // Without an installed paint manager no grip is drawn, but the corner still resizes, because
    // HitTestZone does not depend on it.
    if (pInstalled != NULL)
        pInstalled->PaintResizingGrip(*pDC, rcGrip, this);
    ::RestoreDC(hDC, nSaved);
    ::ReleaseDC(m_hWnd, hDC);
}
