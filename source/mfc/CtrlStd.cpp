// The standard control wrappers: creation, reflected owner drawing and the
// members that need more than one message.
#include "AfxCtrlStd.h"

// Creates the standard controls from window classes the system itself registers, and routes
// owner-draw messages to virtual members. The parent's drawing messages arrive at OnChildNotify,
// which lets CWnd handle them first and then calls the matching virtual. List and combo boxes
// share one template for this and one helper for reading item text. The scroll bar members work
// out the highest reachable position from range and page.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"EDIT", NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", NULL, dwStyle, rect, pParentWnd, nID);
}

// Owner drawing: a reflection entry in the control's own map wins; otherwise
// the virtual members take the parent's drawing messages.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    if (message != WM_DRAWITEM)
        return FALSE;
    // For this message lParam points at the drawing structure, which is valid only during the
    // call.
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}

// An owner-draw button without an override paints nothing, yet the message still counts as
// handled.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

namespace {
// The owner-draw messages of list and combo boxes, routed to the virtuals.
template <class TBox>
BOOL NotifyOwnerDraw(TBox* pBox, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // TRUE is the answer for handled messages, except that a comparison replaces it with its own
    // result.
    LRESULT lResult = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        pBox->DrawItem((LPDRAWITEMSTRUCT)lParam);
        break;
    case WM_MEASUREITEM:
        pBox->MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        break;
    case WM_COMPAREITEM:
        lResult = pBox->CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        break;
    case WM_DELETEITEM:
        pBox->DeleteItem((LPDELETEITEMSTRUCT)lParam);
        break;
    default:
        // Leaving here keeps pResult untouched, so the caller can go on with its own handling.
        return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// The length is asked for first because the text message takes no buffer size. An invalid index
// gives -1, and like an empty item it yields an empty string.
CString ItemText(HWND hWnd, UINT nLengthMessage, UINT nTextMessage, int nIndex)
{
    CString strText;
    int nLength = (int)::SendMessageW(hWnd, nLengthMessage, nIndex, 0);
    if (nLength <= 0)
        return strText;
    ::SendMessageW(hWnd, nTextMessage, nIndex, (LPARAM)strText.GetBuffer(nLength));
    strText.ReleaseBuffer();
    return strText;
}
}  // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return NotifyOwnerDraw(this, message, lParam, pResult);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means equal, so a sorted owner-draw box without strings needs an override to get a real
// order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString = ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The point is in client coordinates, and each one is cut to 16 bits by the packing.
    DWORD dwResult = (DWORD)::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word tells whether the point lies outside the client area, and the low word is the
    // nearest item. A result of 0x00010003 means outside, nearest to item 3.
    bOutside = HIWORD(dwResult) != 0;
    return LOWORD(dwResult);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return NotifyOwnerDraw(this, message, lParam, pResult);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}

// The size and mask are filled in here, so whatever the caller stored in those two fields is
// overwritten.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// The last position the thumb can reach is the maximum less the page size minus one. A maximum of
// 100 with a page of 10 gives 91.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nLimit = info.nMax;
    // A page of 0 or 1 takes nothing off. Without this test a page of 0 would raise the limit by
    // one.
    if (info.nPage > 1)
        nLimit -= (int)info.nPage - 1;
    return nLimit;
}
