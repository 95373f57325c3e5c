// The date-picker menu: a control menu hosting a month calendar edge to
// edge, and the calendar that tells its owner when it is made.
#include "ExtPopupControlMenuWnd.h"

#include "ExtOwnThreadMessage.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"

IMPLEMENT_DYNCREATE(CExtPopupInplaceDatePicker, CExtDatePickerWnd)
IMPLEMENT_DYNCREATE(CExtPopupDatePickerMenuWnd, CExtPopupControlMenuWnd)

namespace {

using popup_menu_life::HasWindow;
using popup_menu_life::MenuLife;
using popup_menu_life::ReceiverTookOrMenuDied;

const UINT kDatePickerControlId = 0x7FFE;

} // namespace

// ---- the hosted calendar ----

CExtPopupInplaceDatePicker::CExtPopupInplaceDatePicker(pCbInitDatePicker pCbInit, LPVOID pCbInitCookie,
                                                       LPARAM lParamInitCookie)
    : m_pCbInit(pCbInit), m_pCbInitCookie(pCbInitCookie), m_lParamInitCookie(lParamInitCookie)
{
}

LRESULT CExtPopupInplaceDatePicker::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    if (nMsg == WM_CREATE) {
        const LRESULT lResult = CExtDatePickerWnd::WindowProc(nMsg, wParam, lParam);
        if (lResult == -1)
            return lResult;
        const HWND hWnd = m_hWnd;
        if (m_pCbInit == NULL || !m_pCbInit(this, m_pCbInitCookie)) {
            if (::IsWindow(hWnd) && m_hWndInitTarget != NULL && ::IsWindow(m_hWndInitTarget))
                ::SendMessageW(m_hWndInitTarget, g_nMsgPopupDatePickerInitContent, (WPARAM)this,
                               m_lParamInitCookie);
        }
        return lResult;
    }
    return CExtDatePickerWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- the menu ----

CExtPopupDatePickerMenuWnd::CExtPopupDatePickerMenuWnd(LPARAM lParamCookie, CSize sizeMonthGrid,
                                                       DWORD dwDatePickerWindowStyle, DWORD dwDatePickerStyle)
{
    SetPickerParameters(lParamCookie, sizeMonthGrid, dwDatePickerWindowStyle, dwDatePickerStyle);
}

void CExtPopupDatePickerMenuWnd::SetPickerParameters(LPARAM lParamCookie, CSize sizeMonthGrid,
                                                     DWORD dwDatePickerWindowStyle, DWORD dwDatePickerStyle)
{
    m_lParamCookie = lParamCookie;
    m_sizeMonthGrid = sizeMonthGrid;
    m_dwDatePickerWindowStyle = dwDatePickerWindowStyle;
    m_dwDatePickerStyle = dwDatePickerStyle;
    // A windowless picker measures what the real one will need.
    CExtDatePickerWnd measure;
    measure.SetMonthGrid(sizeMonthGrid, sizeMonthGrid, false);
    measure.ModifyPickerStyle(0xFFFFFFFF, dwDatePickerStyle, false);
    CSize size(0, 0);
    measure.CalcWindowSize(size, sizeMonthGrid);
    if (size.cx > 0 && size.cy > 0)
        m_sizeChildControl = size;
}

HWND CExtPopupDatePickerMenuWnd::CreateHostedControl(const RECT& rc)
{
    CExtPopupInplaceDatePicker* pPicker =
        new CExtPopupInplaceDatePicker(m_pCbDatePickerInit, m_pDatePickerInitCookie, m_lParamCookie);
    pPicker->m_hWndInitTarget = GetCommandTargetHwnd();
    if (!pPicker->Create(this, rc, kDatePickerControlId, m_sizeMonthGrid, m_sizeMonthGrid, m_dwDatePickerWindowStyle,
                         m_dwDatePickerStyle)) {
        delete pPicker;
        return NULL;
    }
    pPicker->m_bAutoDelete = true;
    if (IsRightToLeft())
        pPicker->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    return pPicker->m_hWnd;
}

LRESULT CExtPopupDatePickerMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CExtDatePickerWnd::g_nMsgSelectionNotification && message != 0) {
        // The record lives on the picker's stack: read only from our own thread.
        if (!ExtIsSentFromOwnThread())
            return 0;
        if (m_pCbDatePickerSelection != NULL &&
            m_pCbDatePickerSelection((LPVOID)wParam, m_pDatePickerSelectionCookie))
            return 1;
        const HWND hWndRecv = GetCommandTargetHwnd();
        if (hWndRecv != NULL && ::IsWindow(hWndRecv))
            return ::SendMessageW(hWndRecv, message, wParam, lParam);
        return 0;
    }
    return CExtPopupControlMenuWnd::WindowProc(message, wParam, lParam);
}

bool CExtPopupDatePickerMenuWnd::IsPickerWindow(HWND hWnd) const
{
    if (hWnd == NULL)
        return false;
    if (IsInsideControl(hWnd))
        return true;
    return DYNAMIC_DOWNCAST(CExtDatePickerHeaderPopupWnd, CWnd::FromHandlePermanent(hWnd)) != NULL;
}

bool CExtPopupDatePickerMenuWnd::TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat)
{
    if (IsResizing()) {
        bNoEat = true;
        return false;
    }
    TranslateMouseWheelEventData data(this, bNoEat, wParam, lParam);
    if (data.Notify()) {
        bNoEat = data.IsNoEat();
        return true;
    }
    bNoEat = false;
    return true;
}

bool CExtPopupDatePickerMenuWnd::TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    if (GetSite().IsAnimating())
        return true;
    if (IsResizing()) {
        bNoEat = true;
        return false;
    }
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, WM_MOUSEMOVE, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, true))
            return true;
    }
    if (IsBusy())
        return true;
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if (hWndUnder != NULL && hWndUnder != GetChildControl() && IsPickerWindow(hWndUnder)) {
        bNoEat = true;
        return false;
    }
    return CExtPopupControlMenuWnd::TranslateMouseMoveEvent(nFlags, point, bNoEat);
}

bool CExtPopupDatePickerMenuWnd::TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    if (IsBusy())
        return true;
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, nMessage, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, false))
            return true;
    }
    if (HandleSizingBorders(nMessage, point)) {
        bNoEat = true;
        return false;
    }
    if (life.Died())
        return true;
    if (CExtDatePickerHeaderPopupWnd::g_hWndTracking != NULL) {
        bNoEat = true;
        return false;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    if (IsPickerWindow(::WindowFromPoint(ptScreen))) {
        bNoEat = true;
        return false;
    }
    return CExtPopupControlMenuWnd::TranslateMouseClickEvent(nMessage, point, bNoEat);
}
