// The control-hosting popup menu: its size and layout around the control,
// and the hooked input it hands to the control, lets through or takes.
#include "ExtPopupControlMenuWnd.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtResourceManager.h"
#include "ExtScrollBar.h"

// Keeps a hosted child window fitted inside a popup menu and decides who gets keyboard and mouse
// input while the menu is tracked. The control's size drives the layout: the menu size is derived
// from it, and RecalcLayout puts the control back in place after a change. Input is offered to the
// translate event's receiver first. After that the menu's own handling, the control and the parent
// menu get their turn, in an order that differs per event. Handlers can end the menu on the way,
// so a MenuLife is held and tested before members are used again.
IMPLEMENT_DYNCREATE(CExtPopupControlMenuWnd, CExtPopupMenuWnd)

bool CExtPopupControlMenuWnd::g_bControlMenuWithShadows = true;

namespace {

using popup_menu_life::HasWindow;
using popup_menu_life::MenuLife;
using popup_menu_life::ReceiverTookOrMenuDied;

// Tests the WS_CHILD style, so a top-level popup window under the cursor does not count; NULL
// gives false.
bool IsChildWindow(HWND hWnd) { return hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0; }

} // namespace

CExtPopupControlMenuWnd::CExtPopupControlMenuWnd() { m_rcChildControl.SetRectEmpty(); }

CExtPopupControlMenuWnd::~CExtPopupControlMenuWnd() {}

// Adds the margins on both sides, but the shadow only once per axis. A 100 by 80 control with
// margins of 3, a shadow of 4 and a left area of 20 gives 100+3+3+4+20 = 130 by 80+3+3+4 = 90.
CSize CExtPopupControlMenuWnd::CalcMenuSize() const
{
    const CRect M = GetBorderMargins();
    const int S = GetShadowSize();
    const CSize K = m_sizeChildControl;
    return CSize(K.cx + M.left + M.right + S + GetLeftAreaWidth(), K.cy + M.top + M.bottom + S);
}

// Places the control in client coordinates, right of the left area and inside the margins. With a
// content origin of 0,0, a left area of 20 and margins of 3 it starts at 23,3; a tear-off caption
// 10 high moves it down to 23,13.
CRect CExtPopupControlMenuWnd::CalcControlRect() const
{
    const CRect M = GetBorderMargins();
    CRect rc(CPoint(0, 0), m_sizeChildControl);
    const CRect rcContent = GetAnimationRect();
    rc.OffsetRect(rcContent.left + GetLeftAreaWidth() + M.left, rcContent.top + M.top);
    if (HasTearOffCaption())
        rc.OffsetRect(0, GetTearOffCaptionHeight());
    return rc;
}

// Hosts nothing by default. An override returns the window it created; NULL leaves a menu without
// a control, which CreateMenuWindow accepts.
HWND CExtPopupControlMenuWnd::CreateHostedControl(const RECT& rc)
{
    (void)rc;
    return NULL;
}

// Measures the outer window size, borders included, because that is what SetWindowPos later
// applies. Without a control the planned size stands in.
CSize CExtPopupControlMenuWnd::GetHostedControlSize() const
{
    const HWND hWnd = GetChildControl();
    if (hWnd == NULL)
        return m_sizeChildControl;
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.Size();
}

void CExtPopupControlMenuWnd::ApplyControlSizeLimits()
{
    const CRect M = GetBorderMargins();
    const int S = GetShadowSize();
    const CSize sizeMenu = CalcMenuSize();
    // What the menu size holds beyond control, margins and shadow. With CalcMenuSize as defined
    // here, that is the left area's width across and 0 down.
    const int nExtraX = sizeMenu.cx - m_sizeChildControl.cx - M.left - M.right - S;
    const int nExtraY = sizeMenu.cy - m_sizeChildControl.cy - M.top - M.bottom - S;
    if (m_sizeChildControlMin.cx >= 0 && m_sizeChildControlMin.cy >= 0)
        m_sizeMinResize = CSize(std::max((int)sizeMenu.cx, (int)m_sizeChildControlMin.cx + nExtraX) - M.left - M.right - S,
                                std::max((int)sizeMenu.cy, (int)m_sizeChildControlMin.cy + nExtraY) - M.top - M.bottom - S);
    if (m_sizeChildControlMax.cx >= 0 && m_sizeChildControlMax.cy >= 0)
        m_sizeMaxResize = CSize(std::min((int)sizeMenu.cx, (int)m_sizeChildControlMax.cx + nExtraX) - M.left - M.right - S,
                                std::min((int)sizeMenu.cy, (int)m_sizeChildControlMax.cy + nExtraY) - M.top - M.bottom - S);
}

// The base window comes first, since the control's rectangle is in its client coordinates. The
// control is created next, and the layout runs last, once the final size is known.
bool CExtPopupControlMenuWnd::CreateMenuWindow(HWND hWndParent)
{
    if (!CExtPopupMenuWnd::CreateMenuWindow(hWndParent))
        return false;
    const CRect rc = CalcControlRect();
    m_hWndChildControl = CreateHostedControl(rc);
    // Having no control is not a failure: the menu still opens, and the later input code checks
    // for a NULL control.
    if (GetChildControl() == NULL) {
        m_hWndChildControl = NULL;
        return true;
    }
    // A control may not keep the size it was given, for example ending up 100 by 78 after being
    // asked for 100 by 80. Its real size then becomes the base for the menu size.
    const CSize sizeNow = GetHostedControlSize();
    if (sizeNow != m_sizeChildControl) {
        // The control chose its own size: the menu is placed again.
        m_sizeChildControl = sizeNow;
        CalcWindowPosition(true);
    }
    RecalcLayout();
    return true;
}

void CExtPopupControlMenuWnd::RecalcLayout()
{
    CExtPopupMenuWnd::RecalcLayout();
    const HWND hWndControl = GetChildControl();
    if (hWndControl == NULL || m_hWnd == NULL)
        return;
    if (IsResizing()) {
        // The resize loop changed the window: the control takes the change.
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        // Passes on only the difference between the window and the size the menu needs now. A
        // client area of 220 by 150 against a menu size of 200 by 160 changes the control by 20
        // and -10.
        const CSize sizeMenu = CalcMenuSize();
        GrowControlSize(CSize(rcClient.Width() - sizeMenu.cx, rcClient.Height() - sizeMenu.cy));
    }
    // Computed after any growth above, so the control is moved to the new size and not to the one
    // before the resize step.
    m_rcChildControl = CalcControlRect();
    ::SetWindowPos(hWndControl, NULL, m_rcChildControl.left, m_rcChildControl.top, m_rcChildControl.Width(),
                   m_rcChildControl.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    // A menu not yet shown is left unpainted; a visible one is redrawn at once around the moved
    // control.
    if (::IsWindowVisible(m_hWnd)) {
        CClientDC dc(this);
        PaintPopup(dc, true);
    }
}

LRESULT CExtPopupControlMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY || message == WM_CLOSE) {
        // A list box closed with its menu while no choice was made reports
        // the cancellation before the handle is forgotten.
        if (CExtPopupListBoxMenuWnd* pListMenu = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, this))
            if (CExtPopupInplaceListBox* pList = pListMenu->GetListBox())
                pList->NotifySelEndCancel(true);
        // Cleared before the base class handles the message, so code that runs during the teardown
        // no longer finds the control.
        m_hWndChildControl = NULL;
        m_rcChildControl.SetRectEmpty();
    }
    return CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
}

// IsChild is false for the window itself, so equality is tested separately. Nested windows, such
// as an edit field within the control, count as inside.
bool CExtPopupControlMenuWnd::IsInsideControl(HWND hWnd) const
{
    const HWND hWndControl = GetChildControl();
    return hWndControl != NULL && hWnd != NULL && (hWnd == hWndControl || ::IsChild(hWndControl, hWnd));
}

// True while the site is closing or animating, or when it has no tracked menus. A menu with
// trackOwnInput is exempt from the last condition, as it works without an entry in the site.
bool CExtPopupControlMenuWnd::IsBusy() const
{
    CExtPopupMenuSite& site = GetSite();
    const bool bOwnInput = (GetTrackFlags() & trackOwnInput) != 0;
    return site.IsClosing() || (site.IsEmpty() && !bOwnInput) || site.IsAnimating();
}

// Sends the event synchronously, so the pointer to the local nNoEat is valid for as long as the
// control handles the message. The control can change the flag, which is copied back to bNoEat. No
// member is used after the send, because the control's reaction may have ended the menu.
bool CExtPopupControlMenuWnd::SendToControl(ControlInputRetranslateData& data, bool& bNoEat)
{
    const HWND hWndControl = GetChildControl();
    if (hWndControl == NULL)
        return false;
    BYTE nNoEat = bNoEat ? 1 : 0;
    data.m_pbNoEat = &nNoEat;
    data.m_pMenu = this;
    const bool bHandled = ::SendMessageW(hWndControl, g_nMsgControlInputRetranslate, (WPARAM)&data, 0) != 0;
    bNoEat = nNoEat != 0;
    return bHandled;
}

// Closes this submenu and leaves its item selected in the parent.
void CExtPopupControlMenuWnd::ReturnToParent()
{
    CExtPopupMenuWnd* pParent = m_pWndParentMenu;
    if (pParent == NULL)
        return;
    MenuLife life(this);
    // Looked up before the deselection, which can end this menu and with it the link between item
    // and submenu.
    const int nItem = pParent->FindSubMenuItemIndex(this);
    MenuLife parentLife(pParent);
    pParent->TakeInput();
    pParent->DeselectCurrentItem(true, true, false);
    // An index of -1 means the parent has no item for this menu, so nothing is selected again.
    if (!parentLife.Died() && nItem >= 0)
        pParent->SelectItem(nItem, false, true, false);
    if (!life.Died() && !parentLife.Died())
        pParent->TakeInput();
}

bool CExtPopupControlMenuWnd::TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    if (!HasWindow(this) || GetSite().IsAnimating())
        return true;
    // During a resize the key is neither handled nor eaten, so it stays available to the resize
    // loop.
    if (IsResizing()) {
        bNoEat = true;
        return false;
    }
    MenuLife life(this);
    {
        TranslateKeyboardEventData data(this, bNoEat, nChar, nRepCnt, nFlags);
        if (ReceiverTookOrMenuDied(data, bNoEat, life))
            return true;
    }
    return TranslateKeyAfterOwner(nChar, nRepCnt, nFlags, bNoEat);
}

// Runs once the receiver has declined the key. With flagEscCloses set, Esc never reaches the
// control: a submenu goes back to its parent, a top-level menu ends tracking with command 0.
// Without the flag, Esc is sent to the control like other keys.
bool CExtPopupControlMenuWnd::TranslateKeyAfterOwner(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat)
{
    if (nChar == VK_ESCAPE && (m_nControlMenuFlags & flagEscCloses) != 0) {
        bNoEat = false;
        if (m_pWndParentMenu != NULL)
            ReturnToParent();
        else
            EndTrackingWithCommand(0, NULL);
        return true;
    }
    ControlInputRetranslateData data = {};
    data.m_eRTT = ControlInputRetranslateData::kindKey;
    data.m_nFlags = nFlags;
    data.m_nChar = nChar;
    data.m_nRepCnt = nRepCnt;
    return SendToControl(data, bNoEat);
}

bool CExtPopupControlMenuWnd::TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat)
{
    if (!HasWindow(this))
        return true;
    if (IsResizing()) {
        bNoEat = false;
        return true;
    }
    if (IsBusy())
        return true;
    MenuLife life(this);
    {
        TranslateMouseWheelEventData data(this, bNoEat, wParam, lParam);
        if (ReceiverTookOrMenuDied(data, bNoEat, life))
            return true;
    }
    if (GetChildControl() == NULL)
        return true;
    // The hook's parameters are passed on unchanged, so the control has to unpack the wheel
    // distance and position itself.
    ControlInputRetranslateData data = {};
    data.m_eRTT = ControlInputRetranslateData::kindMouseWheel;
    data.m_wParamHook = wParam;
    data.m_lParamHook = lParam;
    return SendToControl(data, bNoEat);
}

bool CExtPopupControlMenuWnd::HandleTearOffCaptionMove(CPoint point)
{
    // The base HitTest is named explicitly, so an override of HitTest cannot hide the caption
    // area.
    if (CExtPopupMenuWnd::HitTest(point) != areaTearOff) {
        HideTips();
        ::SetCursor(::LoadCursorW(NULL, IDC_ARROW));
        Invalidate();
        return false;
    }
    DeselectCurrentItem(true, true, false);
    TakeInput();
    ::SetCursor(::LoadCursorW(NULL, IDC_SIZEALL));
    if (g_bMenuScreenTips && GetInputMenu() == this) {
        // The two calls below convert the corners one at a time, relying on left/top and
        // right/bottom each lying in memory like a POINT.
        CRect rc = GetItemRect(areaTearOff);
        ::ClientToScreen(m_hWnd, (POINT*)&rc.left);
        ::ClientToScreen(m_hWnd, (POINT*)&rc.right);
        CExtPopupMenuTipWnd* pTip = GetSite().GetTipWnd();
        // A tip already visible for this same rectangle is left alone; otherwise each small mouse
        // move over the caption would show it anew.
        if (pTip != NULL && !(pTip->IsTipVisible() && ::EqualRect(&pTip->GetItemRect(), &rc))) {
            CString sText;
            if (!g_ResourceManager->LoadString(sText, 30402) || sText.IsEmpty())
                sText = L"Drag to make this menu float";
            pTip->SetText(sText);
            pTip->SetTipStyle(CExtPopupMenuTipWnd::styleRectAboveNoIcon);
            pTip->ShowTip(this, rc);
        }
    }
    return true;
}

bool CExtPopupControlMenuWnd::TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat)
{
    if (!HasWindow(this))
        return false;
    if (GetSite().IsAnimating())
        return true;
    if (IsResizing()) {
        bNoEat = true;
        return false;
    }
    if (IsBusy())
        return true;
    MenuLife life(this);
    {
        TranslateMouseEventData data(this, bNoEat, WM_MOUSEMOVE, point);
        if (ReceiverTookOrMenuDied(data, bNoEat, life, true))
            return true;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    bool bControlTook = false;
    if (const HWND hWndControl = GetChildControl()) {
        ControlInputRetranslateData data = {};
        data.m_eRTT = ControlInputRetranslateData::kindMouseMove;
        // Carries the message, not the mouse key flags, the same way the click handler fills this
        // field.
        data.m_nFlags = WM_MOUSEMOVE;
        data.m_point = ptScreen;
        ::ScreenToClient(hWndControl, &data.m_point);
        bControlTook = SendToControl(data, bNoEat);
        // The control's handler may have closed the menu, and the steps below use members.
        if (life.Died())
            return true;
    }
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    const HWND hWndCapture = ::GetCapture();
    // When the cursor, focus or mouse capture belongs to the control, the message is left uneaten
    // so that normal dispatch delivers it. A captured scroll bar counts too, which keeps a thumb
    // drag going outside the menu.
    if ((IsChildWindow(hWndUnder) && IsInsideControl(hWndUnder)) || IsInsideControl(::GetFocus()) ||
        (hWndCapture != NULL && (IsInsideControl(hWndCapture) ||
                                 DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(hWndCapture)) != NULL))) {
        bNoEat = true;
        return false;
    }
    // A move outside this menu that the control did not take is offered to the parent in the
    // parent's own client coordinates, so its items can react while this submenu is open. It
    // counts as handled only if the parent took it and left its own no-eat flag false.
    if (!bControlTook && !IsPointInMenu(point)) {
        CExtPopupMenuWnd* pParent = m_pWndParentMenu;
        if (pParent == NULL || !HasWindow(pParent))
            return false;
        POINT ptParent = ptScreen;
        ::ScreenToClient(pParent->m_hWnd, &ptParent);
        bool bParentNoEat = false;
        if (pParent->TranslateMouseMoveEvent(nFlags, ptParent, bParentNoEat) && !bParentNoEat)
            return true;
        return false;
    }
    if (HasTearOffCaption() && HandleTearOffCaptionMove(point))
        return true;
    return bControlTook;
}

bool CExtPopupControlMenuWnd::HandleSizingBorders(UINT nMessage, CPoint point)
{
    if ((GetTrackFlags() & trackResizable) == 0)
        return false;
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    const LRESULT nHit = ::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    // The eight sizing codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17), so one range
    // check covers the edges and corners. HTCLIENT (1) falls outside it and clears the flag.
    if (nHit < HTLEFT || nHit > HTBOTTOMRIGHT) {
        m_bSizingBorder = false;
        return false;
    }
    // Only a left press starts the resize. Other buttons and releases on a border are still
    // reported as handled, but clear the flag.
    const bool bPress = nMessage == WM_LBUTTONDOWN || nMessage == WM_NCLBUTTONDOWN;
    m_bSizingBorder = bPress;
    if (bPress)
        TrackResize(CPoint(ptScreen), (GetTrackFlags() & trackResizableOneWay) != 0);
    return true;
}

bool CExtPopupControlMenuWnd::TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat)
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
    const bool bPress = nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN ||
                        nMessage == WM_NCLBUTTONDOWN || nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCMBUTTONDOWN;
    // Presses and releases on the caption both stop here, but only a press tears the menu off.
    if (HasTearOffCaption() && CExtPopupMenuWnd::HitTest(point) == areaTearOff) {
        if (bPress)
            TearOffNow();
        return true;
    }
    POINT ptScreen = point;
    ::ClientToScreen(m_hWnd, &ptScreen);
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    const bool bScrollBarOfMenu = hWndUnder != NULL && ::GetParent(hWndUnder) == m_hWnd &&
                                  DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(hWndUnder)) != NULL;
    // Clicks meant for the control or for a scroll bar of this menu are left uneaten, so the
    // window itself receives them.
    if ((IsChildWindow(hWndUnder) && IsInsideControl(hWndUnder)) || bScrollBarOfMenu ||
        IsInsideControl(::GetFocus()) || IsInsideControl(::GetCapture())) {
        bNoEat = true;
        return false;
    }
    if (IsPointInMenu(point)) {
        // The exclude rectangle is compared in screen coordinates and matters only for a top-level
        // menu. A left press there closes the menu. Other messages fall through to the branch for
        // menus without a parent.
        const bool bOnOpener = m_pWndParentMenu == NULL && m_bHasExclude && m_rcExclude.PtInRect(ptScreen);
        if (!bOnOpener) {
            const HWND hWndControl = GetChildControl();
            if (hWndControl == NULL)
                return false;
            ControlInputRetranslateData data = {};
            data.m_eRTT = ControlInputRetranslateData::kindMouseButton;
            data.m_nFlags = nMessage;
            data.m_point = ptScreen;
            ::ScreenToClient(hWndControl, &data.m_point);
            return SendToControl(data, bNoEat);
        }
        if (nMessage == WM_LBUTTONDOWN || nMessage == WM_NCLBUTTONDOWN) {
            EndTrackingWithCommand(0, NULL);
            return false;
        }
    }
    CExtPopupMenuWnd* pParent = m_pWndParentMenu;
    if (pParent == NULL || !HasWindow(pParent)) {
        // A release outside a top-level menu does not close it, so letting go of the button after
        // opening the menu leaves it open. A press there ends tracking with command 0.
        if (nMessage == WM_LBUTTONUP || nMessage == WM_RBUTTONUP)
            return true;
        if (hWndUnder != NULL && ::IsChild(m_hWnd, hWndUnder) &&
            DYNAMIC_DOWNCAST(CExtScrollBar, CWnd::FromHandlePermanent(hWndUnder)) != NULL) {
            bNoEat = true;
            return false;
        }
        EndTrackingWithCommand(0, NULL);
        return false;
    }
    POINT ptParent = ptScreen;
    ::ScreenToClient(pParent->m_hWnd, &ptParent);
    const int nHit = pParent->HitTest(ptParent);
    // The click landed on the parent item that opened this menu. If it hit that item's edit field,
    // the submenu is dropped, the item selected again and its editing started.
    if (nHit >= 0 && nHit == pParent->FindSubMenuItemIndex(this)) {
        MENUITEMDATA& item = pParent->GetItemData(nHit);
        const CRect rcEdit = item.CalcInplaceEditRect(pParent->GetItemRect(nHit, true), pParent->IsRightToLeft());
        if (item.IsInplaceEdit() && rcEdit.PtInRect(ptParent)) {
            pParent->TakeInput();
            pParent->DeselectCurrentItem(true, true, false);
            // Deselecting and selecting can each end the parent, so it is checked after both
            // before it is used again.
            if (!IsMenuAlive(pParent))
                return true;
            pParent->SelectItem(nHit, false, true, false);
            if (!IsMenuAlive(pParent))
                return true;
            pParent->ShowInplaceEdit(nHit);
            return item.m_pCmdNode == NULL;
        }
    }
    bool bParentNoEat = false;
    // The parent took the click, so the tracked menus are closed, unless handling it already ended
    // this one.
    if (pParent->TranslateMouseClickEvent(nMessage, ptParent, bParentNoEat) && !bParentNoEat) {
        if (!life.Died())
            CloseTrackedMenus();
        return true;
    }
    return false;
}
