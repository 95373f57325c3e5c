/*
 * Filters the messages of a combo box's drop-down list. WindowProc offers each message to the
 * combo box first, then handles painting, mouse and keys itself or passes them to the default
 * procedure, after which the combo box sees the result. The link to the combo box is set by
 * SetOwnerComboBox and checked again on each use through GetOwnerComboBox, since either window can
 * go away first.
 */
#include "ExtComboBoxPopupListBox.h"

#include "ExtComboBoxListPaint.h"
#include "ExtComboBoxBase.h"
#include "ExtPaintManager.h"

IMPLEMENT_DYNAMIC(CExtComboBoxPopupListBox, CWnd)

namespace {

// Where the list waits while the system would slide it open.
const int kParkedPosition = -32000;
const UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW;

} // namespace

CExtComboBoxPopupListBox::CExtComboBoxPopupListBox() {}

void CExtComboBoxPopupListBox::SetOwnerComboBox(CExtComboBoxBase* pComboBox)
{
    m_pComboBox = pComboBox;
    m_hWndComboBox = pComboBox != NULL ? pComboBox->GetSafeHwnd() : NULL;
    // The style is a two-bit value, not separate flags: CBS_SIMPLE is 1 and CBS_DROPDOWNLIST is 3,
    // so testing bit 1 alone would also match a drop-down list.
    if (m_hWndComboBox != NULL && (::GetWindowLongW(m_hWndComboBox, GWL_STYLE) & 0x3) == CBS_SIMPLE) {
        m_nFlags |= flagSimpleOwner;
        if (m_hWnd != NULL)
            ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    }
}

// The stored pointer is only compared, not dereferenced, until the handle still maps to that same
// object. A destroyed combo box, or a handle reused by another window, therefore yields null.
CExtComboBoxBase* CExtComboBoxPopupListBox::GetOwnerComboBox() const
{
    if (m_pComboBox == NULL || m_hWndComboBox == NULL || !::IsWindow(m_hWndComboBox)
        || CWnd::FromHandlePermanent(m_hWndComboBox) != m_pComboBox)
        return NULL;
    return m_pComboBox;
}

// The object deletes itself with its window, so it must be created with new and nobody else may
// delete it. The combo box's pointer and handle are cleared first, but only if they still refer to
// this list.
void CExtComboBoxPopupListBox::PostNcDestroy()
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    if (pCombo != NULL && pCombo->m_pWndPopupListBox == this) {
        pCombo->m_pWndPopupListBox = NULL;
        pCombo->m_hWndPopupListBox = NULL;
    }
    CWnd::PostNcDestroy();
    delete this;
}

bool CExtComboBoxPopupListBox::IsOwnerDrawn() const
{
    return m_hWnd != NULL && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

LRESULT CExtComboBoxPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    if (pCombo != NULL) {
        LRESULT lResult = 0;
        if (pCombo->OnPopupListBoxPreFilter(this, message, wParam, lParam, lResult))
            return lResult;
    }
    const bool bSimple = (m_nFlags & flagSimpleOwner) != 0;
    switch (message) {
    case WM_PAINT:
        if (IsOwnerDrawn()) {
            PAINTSTRUCT ps = {};
            HDC hDC = ::BeginPaint(m_hWnd, &ps);
            if (hDC != NULL)
                PaintOwnerDrawn(hDC);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // Claims the background as erased, because the owner-drawn paint fills it as part of the
        // off-screen image; erasing here as well would flicker.
        if (IsOwnerDrawn())
            return 1;
        break;
    case WM_NCCALCSIZE:
        if (bSimple && lParam != 0) {
            // On entry the rectangle is the window, on return the client area, so the window's
            // must be copied first. With a one-pixel border, a window spanning 10 to 110
            // vertically gets client 11 to 109, which is put back to 10 to 110.
            const RECT rcWindow = *(RECT*)lParam;
            const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
            RECT* pClient = (RECT*)lParam;
            pClient->top = rcWindow.top;
            pClient->bottom = rcWindow.bottom;
            pClient->right += 1;
            return lResult;
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if ((m_nFlags & flagFirstPrintPending) != 0) {
            m_nFlags &= ~flagFirstPrintPending;
            if (!bSimple) {
                // The slide animation prints the list; park it off-screen
                // until the system has shown it in place.
                GetWindowRect(&m_rcSavedWindow);
                SetWindowPos(NULL, kParkedPosition, kParkedPosition, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                // Posted, not sent, so that the list moves back only after the current print
                // request has returned. The rectangle must be saved before the move, or the parked
                // position would be restored.
                PostMessage(kMsgRestorePosition);
            }
        }
        // For a drop-down, later print requests also end here without drawing anything.
        if (!bSimple)
            return 0;
        break;
    case kMsgRestorePosition:
        SetWindowPos(NULL, m_rcSavedWindow.left, m_rcSavedWindow.top, m_rcSavedWindow.Width(),
                     m_rcSavedWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        if (OnListMouse(message, lParam))
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnListKey((UINT)wParam))
            return 0;
        break;
    default:
        break;
    }
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // Looked up again because the default processing may have destroyed the combo box.
    pCombo = GetOwnerComboBox();
    if (pCombo != NULL)
        pCombo->OnPopupListBoxPostFilter(this, message, wParam, lParam, lResult);
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        if (message == WM_SHOWWINDOW || message == WM_WINDOWPOSCHANGED)
            RedrawWindow(NULL, NULL, kRedrawNow | RDW_FRAME);
        else if (message == WM_HSCROLL || message == WM_VSCROLL)
            RedrawWindow(NULL, NULL, kRedrawNow);
    }
    return lResult;
}

void CExtComboBoxPopupListBox::PaintOwnerDrawn(HDC hDC)
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    PaintComboListItems(m_hWnd, hDC, pCombo, pCombo != NULL ? pCombo->GetCount() : 0,
                        pCombo != NULL ? pCombo->m_hWnd : NULL, true);
}

// Returning true swallows the message, so the list neither tracks nor selects. Points outside the
// client area, such as those on the scroll bar or during capture, go on to the default handling.
bool CExtComboBoxPopupListBox::OnListMouse(UINT message, LPARAM lParam)
{
    (void)message;
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    if (pCombo == NULL)
        return false;
    const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
        return false;
    const int nCount = (int)::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0);
    if (nCount <= 0)
        return true;
    // LB_ITEMFROMPOINT reports the nearest item even for the blank space under the last row. With
    // three rows of 18, y = 60 is past the bottom at 54 and is swallowed here instead of hitting
    // item 2.
    RECT rcLast = {};
    if (::SendMessageW(m_hWnd, LB_GETITEMRECT, (WPARAM)(nCount - 1), (LPARAM)&rcLast) != LB_ERR
        && pt.y >= rcLast.bottom)
        return true;
    const DWORD dwHit = (DWORD)::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    if (HIWORD(dwHit) != 0)
        return true;
    return !pCombo->IsItemEnabled((int)LOWORD(dwHit));
}

// Moves the selection itself and returns true to keep the key from the default handling. The range
// VK_PRIOR to VK_DOWN holds exactly the paging, Home, End and arrow keys; other keys, or a closed
// list, return false.
bool CExtComboBoxPopupListBox::OnListKey(UINT nChar)
{
    CExtComboBoxBase* pCombo = GetOwnerComboBox();
    if (pCombo == NULL || nChar < VK_PRIOR || nChar > VK_DOWN || !pCombo->GetDroppedState())
        return false;
    const int nCount = (int)::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0);
    const int nCur = (int)::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // Without a vertical scroll bar the whole list counts as one page: five items give a page of
    // 5, and Page Down then aims at min(0 + 10 - 1, 4) = 4, the last item.
    if (!::GetScrollInfo(m_hWnd, SB_VERT, &si)) {
        si.nPos = (int)::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0);
        si.nPage = (UINT)nCount;
    }
    const int nPos = si.nPos;
    const int nPage = (int)si.nPage;
    int nTarget = -1;
    switch (nChar) {
    case VK_PRIOR:
        nTarget = std::max(0, nPos - nPage);
        ::SendMessageW(m_hWnd, LB_SETTOPINDEX, (WPARAM)nTarget, 0);
        break;
    case VK_NEXT:
        // Aims at the last row of the next page: top 20 and page 8 give target 35, while the list
        // scrolls to top 28 and shows rows 28 to 35.
        nTarget = std::min(nPos + 2 * nPage - 1, nCount - 1);
        pCombo->SendMessage(CB_SETTOPINDEX, (WPARAM)(nPos + nPage), 0);
        break;
    case VK_END:
        nTarget = pCombo->FindEnabledItem(nCount - 1, 0, -1);
        break;
    case VK_HOME:
        nTarget = pCombo->FindEnabledItem(0, nCount - 2, 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nTarget = nCur >= 0 ? pCombo->FindEnabledItem(nCur + 1, nCount - 1, 1)
                            : pCombo->FindEnabledItem(0, nCount - 2, 1);
        break;
    default: // VK_LEFT, VK_UP
        nTarget = nCur >= 0 ? pCombo->FindEnabledItem(nCur - 1, 0, -1)
                            : pCombo->FindEnabledItem(nCount - 1, 1, -1);
        break;
    }
    // With no target, or the current item again, the key is still consumed but no selection change
    // is reported.
    if (nTarget < 0 || nTarget == nCur)
        return true;
    // Drawing stays off while selection and scroll position change, so the steps in between are
    // not seen; the forced redraw below then shows the final state.
    SetRedraw(FALSE);
    ::SendMessageW(m_hWnd, LB_SETCURSEL, (WPARAM)nTarget, 0);
    if ((pCombo->GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
        // Selecting through the combo box can scroll the list, so the top index is saved and put
        // back.
        const int nTop = (int)::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0);
        pCombo->SetCurSel(nTarget);
        ::SendMessageW(m_hWnd, LB_SETTOPINDEX, (WPARAM)nTop, 0);
    } else {
        CString strText;
        pCombo->GetLBText(nTarget, strText);
        pCombo->SetWindowText(strText);
        pCombo->SetEditSel(0, -1);
    }
    SetRedraw(TRUE);
    RedrawWindow(NULL, NULL, kRedrawNow | RDW_FRAME);
    // LB_SETCURSEL and CB_SETCURSEL raise no notification on their own, so the parent is told here
    // unless the option is set.
    if (!pCombo->IsOption(CExtComboBoxBase::optNotifyMessageSelChange)) {
        HWND hWndParent = ::GetParent(pCombo->m_hWnd);
        if (hWndParent != NULL)
            ::SendMessageW(hWndParent, WM_COMMAND, MAKEWPARAM(pCombo->GetDlgCtrlID(), CBN_SELCHANGE), (LPARAM)m_hWnd);
    }
    return true;
}
