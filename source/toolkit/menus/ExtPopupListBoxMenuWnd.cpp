// The list-box menu and its list: items with their records, owner-drawn
// painting, type-ahead and navigation, the wheel, and the one acceptance or
// cancellation per window life.
#include "ExtPopupListBoxMenuWnd.h"

#include <windowsx.h>

#include "ExtCustomize.h"
#include "ExtKeyState.h"
#include "ExtMemoryDC.h"
#include "ExtMenuPaintManager.h"
#include "ExtNCSB.h"
#include "ExtOwnThreadMessage.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtPopupInplaceListBox, CListBox)
IMPLEMENT_DYNCREATE(CExtPopupListBoxMenuWnd, CExtPopupControlMenuWnd)

namespace {

const UINT kListBoxControlId = 0x7FFE;

// The hosted list box with skinned scroll bars; it deletes itself.
class CSkinnedPopupListBox : public CExtNCSB<CExtPopupInplaceListBox> {
public:
    CSkinnedPopupListBox() : CExtNCSB<CExtPopupInplaceListBox>(true, false) {}

protected:
    void PostNcDestroy() override
    {
        CExtNCSB<CExtPopupInplaceListBox>::PostNcDestroy();
        delete this;
    }
};

// Whether the menu is the site's top menu. The site forgets its top menu
// before it deletes it, so a parentless menu deleted while the closing
// site holds none is that top menu.
bool IsTopMenuOfSite(const CExtPopupMenuWnd* pMenu)
{
    const CExtPopupMenuSite& site = CExtPopupMenuWnd::GetSite();
    if (pMenu == NULL)
        return false;
    if (site.GetTopMenu() == pMenu)
        return true;
    return pMenu->m_pWndParentMenu == NULL && site.IsClosing() && site.IsEmpty();
}

// Whether typing the character searches the items.
bool IsSearchCharacter(WCHAR c)
{
    if (c == 0)
        return false;
    if (::IsCharAlphaNumericW(c) || c == L' ' || c == L'"' || c == L'`')
        return true;
    return wcschr(L"~!@#$%^&*()_-+={}[]:;'|\\<,>.?/", c) != NULL;
}

WCHAR TypedCharacter(UINT nChar)
{
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return 0;
    WCHAR buffer[8] = {};
    const HKL hkl = ::GetKeyboardLayout(::GetCurrentThreadId());
    const int n = ::ToUnicodeEx(nChar, ::MapVirtualKeyW(nChar, 0), keyState, buffer, 8, 0, hkl);
    return n == 1 ? buffer[0] : 0;
}

WCHAR Upper(WCHAR c) { return (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)c); }

} // namespace

// ---- the list box ----

CExtPopupInplaceListBox::CExtPopupInplaceListBox() {}

CExtPopupInplaceListBox::~CExtPopupInplaceListBox()
{
    for (int i = 0; i < m_arrItemRecords.GetSize(); ++i)
        delete m_arrItemRecords[i];
    m_arrItemRecords.RemoveAll();
}

const CExtPopupInplaceListBox::ItemRecord* CExtPopupInplaceListBox::GetItemRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrItemRecords.GetSize() ? m_arrItemRecords[nIndex] : NULL;
}

bool CExtPopupInplaceListBox::IsItemEnabled(int nIndex) const
{
    if (nIndex < 0 || (m_hWnd != NULL && nIndex >= GetCount()))
        return false;
    const ItemRecord* p = GetItemRecord(nIndex);
    return p == NULL || p->m_bEnabled;
}

CExtPopupMenuWnd* CExtPopupInplaceListBox::GetMenu() const
{
    if (m_hWnd == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

LRESULT CExtPopupInplaceListBox::SendToReceiver(UINT nMsg, LONGLONG nValue)
{
    CExtPopupMenuWnd* pMenu = GetMenu();
    const HWND hWndRecv = pMenu != NULL ? pMenu->GetCommandTargetHwnd() : NULL;
    if (hWndRecv == NULL || !::IsWindow(hWndRecv))
        return 0;
    NotifyData data = {this, nValue};
    return ::SendMessageW(hWndRecv, nMsg, (WPARAM)&data, m_lParamCookie);
}

void CExtPopupInplaceListBox::DrawItem(LPDRAWITEMSTRUCT pDIS)
{
    if (m_pCbListBoxItemDraw != NULL && m_pCbListBoxItemDraw(*this, m_pListBoxItemCookie, pDIS))
        return;
    if (StillExists())
        SendToReceiver(g_nMsgPopupListBoxItemDraw, (LONGLONG)(LONG_PTR)pDIS);
}

void CExtPopupInplaceListBox::MeasureItem(LPMEASUREITEMSTRUCT pMIS)
{
    if (m_pCbListBoxItemMeasure != NULL && m_pCbListBoxItemMeasure(*this, m_pListBoxItemCookie, pMIS))
        return;
    if (StillExists())
        SendToReceiver(g_nMsgPopupListBoxItemMeasure, (LONGLONG)(LONG_PTR)pMIS);
}

void CExtPopupInplaceListBox::NotifySelEndOK()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (m_pCbListBoxSelection != NULL && m_pCbListBoxSelection(*this, m_pSelectionCookie, selAccepted))
        return;
    if (!StillExists())
        return;
    CExtPopupMenuWnd* pMenu = GetMenu();
    SendToReceiver(g_nMsgPopupListBoxSelEndOK, GetCurSel());
    if (pMenu != NULL && CExtPopupMenuWnd::IsMenuAlive(pMenu) && pMenu->GetSafeHwnd() != NULL) {
        if (pMenu->IsFadeOutEnabled())
            pMenu->DestroyWindow();
        else
            ::SendMessageW(pMenu->m_hWnd, WM_CANCELMODE, 0, 0);
    }
    CExtToolControlBar::CancelAllTracking();
}

void CExtPopupInplaceListBox::NotifySelEndCancel(bool bClosing)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    CExtPopupMenuWnd* pMenu = GetMenu();
    if (bClosing) {
        if (IsTopMenuOfSite(pMenu)) {
            if (m_pCbListBoxSelection != NULL)
                m_pCbListBoxSelection(*this, m_pSelectionCookie, selCancelledByClosing);
        } else if (CExtPopupListBoxMenuWnd* pListMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu)) {
            pListMenu->OnCancelListBox();
        }
        return;
    }
    if (m_pCbListBoxSelection != NULL && m_pCbListBoxSelection(*this, m_pSelectionCookie, selCancelled))
        return;
    if (StillExists()) {
        SendToReceiver(g_nMsgPopupListBoxSelEndCancel, GetCurSel());
        pMenu = GetMenu();
        if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL)
            ::SendMessageW(pMenu->m_hWnd, WM_CANCELMODE, 0, 0);
    }
    CExtToolControlBar::CancelAllTracking();
}

LRESULT CExtPopupInplaceListBox::NotifySelChange()
{
    if (m_pCbListBoxSelection != NULL && m_pCbListBoxSelection(*this, m_pSelectionCookie, selChanged))
        return 0;
    if (!StillExists())
        return 0;
    CExtPopupMenuWnd* pMenu = GetMenu();
    CExtPopupMenuWnd* pParent = pMenu != NULL ? pMenu->m_pWndParentMenu : NULL;
    if (pParent != NULL && CExtPopupMenuWnd::IsMenuAlive(pParent)) {
        const int nCur = pParent->GetCurrentItemIndex();
        if (nCur >= 0 && nCur < pParent->GetItemCount()) {
            CExtPopupMenuWnd::MENUITEMDATA& item = pParent->GetItemData(nCur);
            const int nSel = GetCurSel();
            CString sText;
            if ((GetStyle() & LBS_HASSTRINGS) != 0 && nSel >= 0)
                GetText(nSel, sText);
            if (item.IsInplaceEdit())
                item.SetInplaceEditDisplayText(sText.IsEmpty() ? NULL : (LPCTSTR)sText);
            if (pParent->GetSafeHwnd() != NULL && ::IsWindowVisible(pParent->m_hWnd)) {
                CClientDC dc(pParent);
                pParent->PaintPopup(dc, true);
            }
        }
    }
    if (!StillExists())
        return 0;
    return SendToReceiver(g_nMsgPopupListBoxSelChange, GetCurSel());
}

bool CExtPopupInplaceListBox::NotifyItemClick()
{
    if (m_pCbListBoxItemClick != NULL)
        return m_pCbListBoxItemClick(*this, m_pItemClickCookie);
    if (!StillExists())
        return false;
    return SendToReceiver(g_nMsgPopupListBoxItemClick, GetCurSel()) > 0;
}

int CExtPopupInplaceListBox::FindEnabled(int nFrom, int nStep) const
{
    const int n = GetCount();
    for (int i = nFrom; i >= 0 && i < n; i += nStep)
        if (IsItemEnabled(i))
            return i;
    return -1;
}

bool CExtPopupInplaceListBox::SelectIfEnabled(int nIndex)
{
    if (nIndex < 0 || nIndex == GetCurSel())
        return false;
    SetCurSel(nIndex);
    return true;
}

void CExtPopupInplaceListBox::OnKeyDown(UINT nChar, UINT nFlags)
{
    const int n = GetCount();
    const int nSel = GetCurSel();
    const WCHAR c = TypedCharacter(nChar);
    if (IsSearchCharacter(c) && n > 0) {
        const WCHAR cUpper = Upper(c);
        const int nStart = nSel < 0 || nSel >= n - 1 ? 0 : nSel + 1;
        for (int k = 0; k < n; ++k) {
            const int i = (nStart + k) % n;
            if (!IsItemEnabled(i))
                continue;
            CString sText;
            GetText(i, sText);
            if (!sText.IsEmpty() && Upper(sText[0]) == cUpper) {
                SelectIfEnabled(i);
                break;
            }
        }
        return;
    }
    switch (nChar) {
    case VK_PRIOR:
    case VK_HOME: SelectIfEnabled(FindEnabled(0, 1)); return;
    case VK_NEXT:
    case VK_END: SelectIfEnabled(FindEnabled(n - 1, -1)); return;
    case VK_RIGHT:
    case VK_DOWN: SelectIfEnabled(FindEnabled(nSel < 0 ? 0 : nSel + 1, 1)); return;
    case VK_LEFT:
    case VK_UP: SelectIfEnabled(FindEnabled(nSel < 0 ? n - 1 : nSel - 1, -1)); return;
    default: CListBox::WindowProc(WM_KEYDOWN, nChar, nFlags); return;
    }
}

void CExtPopupInplaceListBox::OnMouseMove(CPoint point)
{
    const int n = GetCount();
    if (n <= 0)
        return;
    BOOL bOutside = FALSE;
    int nItem = (int)ItemFromPoint(point, bOutside);
    if (bOutside) {
        if (::GetCapture() != m_hWnd)
            return;
        // Dragging beyond the items scrolls one item per move.
        const int nTop = GetTopIndex();
        if (nItem > nTop && nItem >= n - 2 && nItem + 1 < n)
            ++nItem;
        else if (nItem <= nTop && nTop > 0)
            nItem = nTop - 1;
        else if (nItem > nTop && nItem >= n - 2)
            ;
        else
            return;
    }
    if (nItem != GetCurSel() && IsItemEnabled(nItem)) {
        SetCurSel(nItem);
        NotifySelChange();
    }
}

void CExtPopupInplaceListBox::OnPaintOwnerDrawn()
{
    PAINTSTRUCT ps;
    CDC* pPaintDC = BeginPaint(&ps);
    CRect rcClient;
    GetClientRect(&rcClient);
    {
        CExtMemoryDC dc(pPaintDC, &rcClient, 3);
        CDC& dcDraw = dc.GetSafeHdc() != NULL ? (CDC&)dc : *pPaintDC;
        const HBRUSH hBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
        ::FillRect(dcDraw.GetSafeHdc(), &rcClient, hBrush);
        ::DeleteObject(hBrush);
        const HGDIOBJ hOldFont = ::SelectObject(dcDraw.GetSafeHdc(), (HFONT)SendMessage(WM_GETFONT));
        const int n = GetCount();
        const int nCur = GetCurSel();
        for (int i = GetTopIndex(); i >= 0 && i < n; ++i) {
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = GetDlgCtrlID();
            dis.itemID = i;
            dis.itemAction = ODA_DRAWENTIRE;
            if (SendMessage(LB_GETSEL, i) > 0)
                dis.itemState |= ODS_SELECTED;
            if (i == nCur)
                dis.itemState |= ODS_FOCUS;
            dis.hwndItem = m_hWnd;
            dis.hDC = dcDraw.GetSafeHdc();
            GetItemRect(i, &dis.rcItem);
            if (dis.rcItem.top > rcClient.bottom)
                break;
            dis.itemData = GetItemData(i);
            SendMessage(WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
            if (!StillExists())
                break;
        }
        if (hOldFont != NULL)
            ::SelectObject(dcDraw.GetSafeHdc(), hOldFont);
    }
    EndPaint(&ps);
}

LRESULT CExtPopupInplaceListBox::OnRetranslatedInput(const CExtPopupControlMenuWnd::ControlInputRetranslateData& data)
{
    auto setNoEat = [&](BYTE n) {
        if (data.m_pbNoEat != NULL)
            *data.m_pbNoEat = n;
    };
    switch (data.m_eRTT) {
    case CExtPopupControlMenuWnd::ControlInputRetranslateData::kindMouseWheel: {
        const MOUSEHOOKSTRUCTEX* pHook = (const MOUSEHOOKSTRUCTEX*)data.m_lParamHook;
        const short nDelta = pHook != NULL ? (short)HIWORD(pHook->mouseData) : 0;
        const int n = GetCount();
        if (!g_PaintManagerHolder.IsWin2000OrLater() || (GetStyle() & WS_VSCROLL) == 0 || n <= 0 || nDelta == 0)
            return 1;
        int nStep = std::max(2, (int)g_PaintManagerHolder.GetWheelScrollLines());
        if (nStep > 2)
            --nStep;
        const int nTop = GetTopIndex();
        int nNewTop = nDelta > 0 ? nTop - nStep : nTop + nStep;
        nNewTop = std::max(0, std::min(nNewTop, n - 1));
        if (nNewTop != nTop) {
            SetTopIndex(nNewTop);
            setNoEat(1);
        }
        return 0;
    }
    case CExtPopupControlMenuWnd::ControlInputRetranslateData::kindMouseMove: {
        POINT ptScreen = data.m_point;
        ::ClientToScreen(m_hWnd, &ptScreen);
        if (::WindowFromPoint(ptScreen) != m_hWnd)
            return 0;
        setNoEat(0);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (rcClient.PtInRect(data.m_point))
            SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(data.m_point.x, data.m_point.y));
        else
            SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(ptScreen.x, ptScreen.y));
        return 1;
    }
    case CExtPopupControlMenuWnd::ControlInputRetranslateData::kindKey: {
        const UINT nChar = data.m_nChar;
        if (IsKeyDown(VK_MENU) || nChar == VK_ESCAPE) {
            NotifySelEndCancel(false);
            return 1;
        }
        if (IsKeyDown(VK_CONTROL) || (IsKeyDown(VK_SHIFT) && nChar != VK_TAB))
            return 0;
        switch (nChar) {
        case VK_RETURN: NotifySelEndOK(); return 1;
        case VK_SPACE: NotifyItemClick(); return 1;
        case VK_RIGHT: return 1;
        case VK_LEFT: {
            CExtPopupMenuWnd* pMenu = GetMenu();
            CExtPopupMenuWnd* pParent = pMenu != NULL ? pMenu->m_pWndParentMenu : NULL;
            if (pParent != NULL) {
                const int nItem = pParent->FindSubMenuItemIndex(pMenu);
                pParent->DeselectCurrentItem(true, true, false);
                if (CExtPopupMenuWnd::IsMenuAlive(pParent)) {
                    if (nItem >= 0)
                        pParent->SelectItem(nItem, false, true, false);
                    pParent->TakeInput();
                }
            }
            return 1;
        }
        default: {
            const int nBefore = GetCurSel();
            UINT nKey = nChar;
            if (nKey == VK_TAB)
                nKey = IsKeyDown(VK_SHIFT) ? VK_UP : VK_DOWN;
            SendMessage(WM_KEYDOWN, nKey, MAKELPARAM(data.m_nRepCnt, data.m_nFlags));
            if (StillExists() && GetCurSel() != nBefore)
                NotifySelChange();
            return 0;
        }
        }
    }
    default: return 0;
    }
}

LRESULT CExtPopupInplaceListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = m_hWnd != NULL ? GetStyle() : 0;
    if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0) {
        if (message == WM_ERASEBKGND)
            return 0;
        if (message == WM_PAINT) {
            OnPaintOwnerDrawn();
            return 0;
        }
    }
    switch (message) {
    case WM_DRAWITEM:
        if ((HWND)((LPDRAWITEMSTRUCT)lParam)->hwndItem == m_hWnd) {
            DrawItem((LPDRAWITEMSTRUCT)lParam);
            return TRUE;
        }
        break;
    case WM_CREATE: {
        m_bEnded = false;
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return lResult;
        const HWND hWnd = m_hWnd;
        SendMessage(WM_SETFONT, (WPARAM)PM()->m_FontNormal.GetSafeHandle(), TRUE);
        if ((m_pCbInitListBoxContent == NULL || !m_pCbInitListBoxContent(*this, m_pInitListBoxCookie)) &&
            ::IsWindow(hWnd))
            SendToReceiver(g_nMsgPopupListBoxInitContent, 0);
        return lResult;
    }
    case WM_DESTROY:
    case WM_NCDESTROY: NotifySelEndCancel(false); break;
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        NotifySelEndCancel(false);
        return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return 0;
    case WM_MOUSEMOVE: OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
    case WM_LBUTTONDOWN: {
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CRect rcClient;
        GetClientRect(&rcClient);
        BOOL bOutside = TRUE;
        const int nItem = GetCount() > 0 ? (int)ItemFromPoint(point, bOutside) : -1;
        if (nItem >= 0 && !bOutside && rcClient.PtInRect(point) && IsItemEnabled(nItem))
            SetCapture();
        return 0;
    }
    case WM_LBUTTONUP: {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        BOOL bOutside = TRUE;
        const int nItem = GetCount() > 0 ? (int)ItemFromPoint(point, bOutside) : -1;
        if (nItem >= 0 && !bOutside && IsItemEnabled(nItem)) {
            if (GetCurSel() != nItem)
                SetCurSel(nItem);
            if (!NotifyItemClick() && StillExists())
                NotifySelEndOK();
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        BOOL bOutside = TRUE;
        const int nItem = GetCount() > 0 ? (int)ItemFromPoint(point, bOutside) : -1;
        if (nItem >= 0 && !bOutside && IsItemEnabled(nItem))
            break;
        return 0;
    }
    case WM_KEYDOWN: OnKeyDown((UINT)wParam, (UINT)lParam); return 0;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_ADDFILE: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != LB_ERR && lResult != LB_ERRSPACE && lResult >= 0 && lResult <= m_arrItemRecords.GetSize())
            m_arrItemRecords.InsertAt((INT_PTR)lResult, new ItemRecord);
        return lResult;
    }
    case LB_DELETESTRING: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != LB_ERR && (INT_PTR)wParam >= 0 && (INT_PTR)wParam < m_arrItemRecords.GetSize()) {
            delete m_arrItemRecords[(INT_PTR)wParam];
            m_arrItemRecords.RemoveAt((INT_PTR)wParam);
        }
        return lResult;
    }
    case LB_RESETCONTENT: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        for (int i = 0; i < m_arrItemRecords.GetSize(); ++i)
            delete m_arrItemRecords[i];
        m_arrItemRecords.RemoveAll();
        return lResult;
    }
    default: break;
    }
    if (message == CExtPopupControlMenuWnd::g_nMsgControlInputRetranslate && message != 0) {
        // The record lives on the sender's stack: read only from our own thread.
        if (!ExtIsSentFromOwnThread() || wParam == 0)
            return 0;
        return OnRetranslatedInput(*(const CExtPopupControlMenuWnd::ControlInputRetranslateData*)wParam);
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

bool CExtPopupInplaceListBox::DefaultDrawItem(CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS, CSize sizeSpacing)
{
    if (pDIS == NULL || (wndListBox.GetStyle() & LBS_HASSTRINGS) == 0)
        return false;
    const int nIndex = (int)pDIS->itemID;
    if (nIndex < 0 || nIndex >= wndListBox.GetCount())
        return true;
    CExtPaintManager* pPM = PM();
    const CExtPopupInplaceListBox* pPopupList = DYNAMIC_DOWNCAST(CExtPopupInplaceListBox, &wndListBox);
    const ItemRecord* pRecord = pPopupList != NULL ? pPopupList->GetItemRecord(nIndex) : NULL;
    const bool bEnabled = pPopupList == NULL || pPopupList->IsItemEnabled(nIndex);
    const bool bSelected = (pDIS->itemState & ODS_SELECTED) != 0;
    const HDC hDC = pDIS->hDC;
    CRect rcItem(pDIS->rcItem);
    if ((pDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        CRect rcFill = rcItem;
        if (nIndex == wndListBox.GetCount() - 1) {
            CRect rcClient;
            wndListBox.GetClientRect(&rcClient);
            rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
        }
        HBRUSH hBrush = ::CreateSolidBrush(pPM->GetColor(COLOR_WINDOW, &wndListBox));
        ::FillRect(hDC, &rcFill, hBrush);
        ::DeleteObject(hBrush);
        COLORREF clrBack = pPM->GetColor(COLOR_WINDOW, &wndListBox);
        if (pRecord != NULL && pRecord->m_clrBack != COLORREF(-1) && !bSelected)
            clrBack = pRecord->m_clrBack;
        else if (bSelected && bEnabled)
            clrBack = pPM->GetColor(COLOR_HIGHLIGHT, &wndListBox);
        hBrush = ::CreateSolidBrush(clrBack);
        ::FillRect(hDC, &rcItem, hBrush);
        ::DeleteObject(hBrush);
    }
    CString sText;
    wndListBox.GetText(nIndex, sText);
    if (!sText.IsEmpty()) {
        COLORREF clrText;
        if (bSelected && bEnabled)
            clrText = pPM->GetColor(COLOR_HIGHLIGHTTEXT, &wndListBox);
        else if (pRecord != NULL && pRecord->m_clrText != COLORREF(-1) && !bSelected)
            clrText = pRecord->m_clrText;
        else if (bEnabled)
            clrText = pPM->GetColor(COLOR_BTNTEXT, &wndListBox);
        else
            clrText = pPM->GetColor(1017, &wndListBox);
        CRect rcText = rcItem;
        rcText.DeflateRect(sizeSpacing.cx, sizeSpacing.cy);
        const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
        const COLORREF clrOld = ::SetTextColor(hDC, clrText);
        ::DrawTextW(hDC, sText, sText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SetTextColor(hDC, clrOld);
        ::SetBkMode(hDC, nOldMode);
    }
    if (bSelected && bEnabled) {
        const COLORREF clrOldText = ::SetTextColor(hDC, RGB(255, 255, 255));
        const COLORREF clrOldBack = ::SetBkColor(hDC, RGB(0, 0, 0));
        ::DrawFocusRect(hDC, &rcItem);
        ::SetTextColor(hDC, clrOldText);
        ::SetBkColor(hDC, clrOldBack);
    }
    return true;
}

bool CExtPopupInplaceListBox::DefaultMeasureItem(CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS, CSize sizeSpacing)
{
    if (pMIS == NULL || (wndListBox.GetStyle() & LBS_HASSTRINGS) == 0)
        return false;
    pMIS->itemWidth = pMIS->itemHeight = 10;
    const int nIndex = (int)pMIS->itemID;
    if (nIndex < 0 || nIndex >= wndListBox.GetCount())
        return true;
    CString sText;
    wndListBox.GetText(nIndex, sText);
    if (sText.IsEmpty())
        return true;
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, PM()->m_FontNormal.GetSafeHandle());
    RECT rc = {0, 0, 0, 0};
    ::DrawTextW(hDC, sText, sText.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    pMIS->itemWidth = (UINT)(rc.right - rc.left + 2 * sizeSpacing.cx);
    pMIS->itemHeight = (UINT)(rc.bottom - rc.top + 2 * sizeSpacing.cy);
    return true;
}

// ---- the menu ----

CExtPopupListBoxMenuWnd::CExtPopupListBoxMenuWnd(LPARAM lParamListCookie, DWORD dwListBoxStyles)
    : m_lParamListCookie(lParamListCookie), m_dwListBoxStyles(dwListBoxStyles)
{
}

void CExtPopupListBoxMenuWnd::SetListBoxParameters(LPARAM lParamListCookie, DWORD dwListBoxStyles)
{
    m_lParamListCookie = lParamListCookie;
    m_dwListBoxStyles = dwListBoxStyles;
}

CExtPopupInplaceListBox* CExtPopupListBoxMenuWnd::GetListBox() const
{
    const HWND hWnd = GetChildControl();
    return hWnd != NULL ? DYNAMIC_DOWNCAST(CExtPopupInplaceListBox, CWnd::FromHandlePermanent(hWnd)) : NULL;
}

HWND CExtPopupListBoxMenuWnd::CreateHostedControl(const RECT& rc)
{
    CSkinnedPopupListBox* pList = new CSkinnedPopupListBox;
    pList->m_pCbListBoxSelection = m_pCbListBoxSelection;
    pList->m_pSelectionCookie = m_pSelectionCookie;
    pList->m_pCbListBoxItemClick = m_pCbListBoxItemClick;
    pList->m_pItemClickCookie = m_pItemClickCookie;
    pList->m_pCbInitListBoxContent = m_pCbInitListBoxContent;
    pList->m_pInitListBoxCookie = m_pInitListBoxCookie;
    pList->m_pCbListBoxItemDraw = m_pCbListBoxItemDraw;
    pList->m_pCbListBoxItemMeasure = m_pCbListBoxItemMeasure;
    pList->m_pListBoxItemCookie = m_pListBoxItemCookie;
    pList->m_lParamCookie = m_lParamListCookie;
    if (!pList->Create(m_dwListBoxStyles, rc, this, kListBoxControlId)) {
        delete pList;
        return NULL;
    }
    if (IsRightToLeft()) {
        pList->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        pList->SetWindowPos(NULL, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return pList->m_hWnd;
}

CSize CExtPopupListBoxMenuWnd::GetHostedControlSize() const
{
    CExtPopupInplaceListBox* pList = GetListBox();
    if (pList == NULL)
        return CExtPopupControlMenuWnd::GetHostedControlSize();
    if (m_pCbListBoxContentSize != NULL) {
        CSize size = m_sizeChildControl;
        return m_pCbListBoxContentSize(size, *pList, m_pListBoxContentSizeCookie);
    }
    if (m_pWndParentMenu != NULL) {
        const int nItem = m_pWndParentMenu->FindSubMenuItemIndex(this);
        CExtCustomizeSite* pSite = GetCustomizeSite();
        if (pSite != NULL && nItem >= 0) {
            CExtCustomizeCmdTreeNode* pNode =
                DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, m_pWndParentMenu->GetItemData(nItem).m_pCmdNode);
            CSize size = m_sizeChildControl;
            if (pNode != NULL && pSite->MeasureTextFieldListBox(NULL, pNode, *pList, size))
                return size;
        }
    }
    return CExtPopupControlMenuWnd::GetHostedControlSize();
}

BOOL CExtPopupListBoxMenuWnd::DestroyWindow()
{
    if (CExtPopupInplaceListBox* pList = GetListBox())
        pList->NotifySelEndCancel(true);
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return FALSE;
    return CExtPopupControlMenuWnd::DestroyWindow();
}

bool CExtPopupListBoxMenuWnd::TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || GetSite().IsAnimating())
        return true;
    if (IsResizing()) {
        bNoEat = true;
        return false;
    }
    popup_menu_life::MenuLife life(this);
    {
        TranslateKeyboardEventData data(this, bNoEat, nChar, nRepCnt, nFlags);
        if (popup_menu_life::ReceiverTookOrMenuDied(data, bNoEat, life))
            return true;
    }
    if (nChar == VK_F4) {
        bNoEat = false;
        EndTrackingWithCommand(0, NULL);
        return true;
    }
    return TranslateKeyAfterOwner(nChar, nRepCnt, nFlags, bNoEat);
}

