// The MDI document button: the maximized child's icon at the start of the
// menu bar, its system menu on a click, closing the child on a double
// click, and the "Active document" submenu in the chevron's menu.
#include "ExtBarMdiDocButton.h"

#include "ExtCmdIcon.h"
#include "ExtControlBar.h"
#include "ExtMenuControlBar.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

#include <AfxMDI.h>

IMPLEMENT_DYNCREATE(CExtBarMdiDocButton, CExtBarButton)

namespace {

const UINT kActiveDocumentStringId = 30003;

// A child of the client that MFC keeps active while hidden.
bool IsPseudoInactiveChild(HWND hWndChild)
{
    // Only a window that already has a permanent MFC object can qualify; a child without one is
    // reported as not pseudo-inactive.
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) &&
           (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & WS_VISIBLE) == 0 &&
           static_cast<CMDIChildWnd*>(pChild)->m_bPseudoInactive;
}

} // namespace

CExtBarMdiDocButton::CExtBarMdiDocButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle & ~UINT(styleDisabled))
{
}

CExtBarMdiDocButton::~CExtBarMdiDocButton() {}

// The disabled bit is masked on reading as well as in the constructor, SetStyle and ModifyStyle,
// so a caller never sees it here.
UINT CExtBarMdiDocButton::GetStyle() const { return CExtBarButton::GetStyle() & ~UINT(styleDisabled); }

void CExtBarMdiDocButton::SetStyle(UINT nStyle) { CExtBarButton::SetStyle(nStyle & ~UINT(styleDisabled)); }

void CExtBarMdiDocButton::ModifyStyle(UINT nAdd, UINT nRemove)
{
    // Every call also removes the disabled bit, even when the caller changes something else.
    CExtBarButton::ModifyStyle(nAdd & ~UINT(styleDisabled), nRemove | styleDisabled);
}

HWND CExtBarMdiDocButton::SetMdiChildWnd(HWND hWndMdiChild)
{
    const HWND hWndOld = m_hWndMdiChild;
    // A different child makes the cached icon stale, so it is emptied and GetIconImpl fetches a
    // new one. Setting the same handle again keeps the cache.
    if (hWndOld != hWndMdiChild) {
        m_hWndMdiChild = hWndMdiChild;
        m_iconMdiChild.Empty();
    }
    return hWndOld;
}

HWND CExtBarMdiDocButton::GetMdiChildHwnd()
{
    // A stored child wins as long as its window exists, even if another child is active. Only
    // otherwise is the MDI client asked, and the handle found is not stored here.
    if (m_hWndMdiChild != NULL && ::IsWindow(m_hWndMdiChild))
        return m_hWndMdiChild;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    HWND hWndClient = NULL;
    const bool bMdiFrame = pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
    // An MFC MDI frame knows its client window; under any other frame only a menu bar can look for
    // one, and other toolbars end with null.
    if (bMdiFrame)
        hWndClient = static_cast<CMDIFrameWnd*>(pFrame)->m_hWndMDIClient;
    else if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        hWndClient = static_cast<CExtMenuControlBar*>(pBar)->FindMdiClient();
    if (hWndClient == NULL || !::IsWindow(hWndClient))
        return NULL;
    const HWND hWndChild = (HWND)::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, 0);
    if (hWndChild == NULL || !::IsWindow(hWndChild))
        return NULL;
    // Under an MFC MDI frame a hidden child is refused only if MFC marks it pseudo-inactive.
    // Without such a frame that mark is not consulted, and visibility alone decides.
    if (bMdiFrame)
        return IsPseudoInactiveChild(hWndChild) ? NULL : hWndChild;
    return (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & WS_VISIBLE) != 0 ? hWndChild : NULL;
}

CWnd* CExtBarMdiDocButton::GetCmdTargetWnd()
{
    const HWND hWndChild = GetMdiChildHwnd();
    if (hWndChild == NULL)
        return NULL;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
    // FromHandle may return a temporary object that MFC deletes in idle time, so callers must not
    // keep the pointer.
    return pWnd != NULL ? pWnd : CWnd::FromHandle(hWndChild);
}

bool CExtBarMdiDocButton::IsCloseEnabled(HWND hWndChild)
{
    if (hWndChild == NULL || !::IsWindow(hWndChild))
        return false;
    // With FALSE this returns the window's current system menu and does not reset it.
    const HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
    if (hSysMenu == NULL || !::IsMenu(hSysMenu))
        return false;
    const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    // A menu without a close item gives UINT(-1), which counts as closing not allowed.
    return nState != UINT(-1) && (nState & (MF_GRAYED | MF_DISABLED)) == 0;
}

CExtCmdIcon* CExtBarMdiDocButton::GetIconImpl()
{
    // The cached icon is used only while its child window exists; a destroyed child leads to a new
    // lookup.
    if (m_hWndMdiChild != NULL && ::IsWindow(m_hWndMdiChild) && !m_iconMdiChild.IsEmpty())
        return &m_iconMdiChild;
    const HWND hWndChild = GetMdiChildHwnd();
    // A handle that no longer matches is dropped now; the new one is stored at the end, once an
    // icon has been made for it.
    if (hWndChild != m_hWndMdiChild)
        m_hWndMdiChild = NULL;
    m_iconMdiChild.Empty();
    if (hWndChild == NULL)
        return NULL;
    // The sources are tried from the most specific to the most general: the toolkit's own query
    // message, the window's small and big icons, then the small and large icons of its class. The
    // first handle found is used.
    HICON hIcon = (HICON)::SendMessageW(hWndChild, CExtControlBar::g_nMsgQueryIcon, 0, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::SendMessageW(hWndChild, WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::SendMessageW(hWndChild, WM_GETICON, ICON_BIG, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtrW(hWndChild, GCLP_HICONSM);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtrW(hWndChild, GCLP_HICON);
    if (hIcon == NULL)
        return NULL;
    CExtCmdIcon iconTemp;
    iconTemp.AssignFromIconHandle(hIcon, true);
    if (iconTemp.IsEmpty())
        return NULL;
    m_iconMdiChild.AssignScaled(iconTemp, CSize(16, 16));
    if (m_iconMdiChild.IsEmpty())
        return NULL;
    m_hWndMdiChild = hWndChild;
    return &m_iconMdiChild;
}

CSize CExtBarMdiDocButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)dc, (void)sizePreCalc, (void)bHorz;
    CSize size(16, 16);
    CExtCmdIcon* pIcon = GetIconImpl();
    if (pIcon != NULL && !pIcon->IsEmpty())
        size = pIcon->GetSize();
    // The icon is scaled to 16 x 16 and the same size stands in when there is none, so 3 extra
    // pixels each way give 19 x 19. The incoming size plays no part.
    size += CSize(3, 3);
    SetSize(size);
    return size;
}

CSize CExtBarMdiDocButton::MeasureRibbonButton(CDC& dc, int nLevel)
{
    (void)nLevel;
    return CalculateLayout(dc, CSize(0, 0), true);
}

UINT CExtBarMdiDocButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsCustomizeMode())
        return UINT(-1);
    // Only a menu bar can track the child's system menu, so on other toolbars the button behaves
    // like an ordinary one.
    if (!pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        return CExtBarButton::OnTrackPopup(point, bSelectAny, bForKeyTip);
    CExtMenuControlBar* pMenuBar = static_cast<CExtMenuControlBar*>(pBar);
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    const int nSelf = pBar->GetButtonIndex(this);
    const HWND hWndBar = pBar->GetSafeHwnd();
    CExtToolControlBar::CancelAllTracking();
    // Cancelling the tracking can run code that destroys the bar. The handle was copied beforehand
    // so that this test needs no access to the bar object.
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    if (pBar->IsFloating()) {
        if (CWnd* pTop = pBar->GetTopLevelParent())
            pTop->SetActiveWindow();
        if (CFrameWnd* pDockFrame = pBar->GetDockingFrame())
            pDockFrame->BringWindowToTop();
    }
    const HWND hWndChild = GetMdiChildHwnd();
    if (hWndChild == NULL)
        return UINT(-1);
    CRect rcScreen = GetRect();
    pBar->ClientToScreen(&rcScreen);
    // For a child with right-to-left layout the values for left and right docking change places: a
    // bar docked left passes 3 instead of 1. Bottom docking gives 6, anything else 4.
    const bool bChildRTL = (::GetWindowLongPtrW(hWndChild, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    int nAlign = 4;
    switch (pBar->GetDockBarCtrlID()) {
    case AFX_IDW_DOCKBAR_LEFT:
        nAlign = bChildRTL ? 3 : 1;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        nAlign = bChildRTL ? 1 : 3;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        nAlign = 6;
        break;
    default:
        break;
    }
    if (bForKeyTip)
        nAlign |= 0x8000;
    // The button is marked as tracked before the menu opens; a failed opening clears the pointer
    // again below.
    g_pTrackedMenuButton = this;
    CExtToolControlBar::SetTrackingButton(pBar, nSelf);
    const CPoint ptCenter = rcScreen.CenterPoint();
    const bool bOpened =
        pMenuBar->TrackWindowSystemMenu(hWndChild, &ptCenter, true, &rcScreen, nAlign, !IsDblClickCloses());
    // The bar may be gone after the tracking call, and this button with it, so no member is
    // touched before this test.
    if (!::IsWindow(hWndBar))
        return UINT(-1);
    if (bOpened) {
        pMenuBar->m_nMenuBarMode |= CExtMenuControlBar::modeSystemMenuTracked;
        CExtToolControlBar::g_bMenuTracking = true;
        // The index is asked for again because the bar's buttons may have changed since nSelf was
        // taken.
        CExtToolControlBar::SetTrackingButton(pBar, pBar->GetButtonIndex(this));
        g_pTrackedMenuButton = this;
    } else {
        pMenuBar->m_nMenuBarMode &= BYTE(~CExtMenuControlBar::modeSystemMenuTracked);
        g_pTrackedMenuButton = NULL;
    }
    return UINT(-1);
}

bool CExtBarMdiDocButton::OnDblClick(CPoint point)
{
    // False leaves the double click unhandled. Past this point it is reported as handled, even if
    // the child's close item is greyed and nothing is posted.
    if (!IsDblClickCloses() || IsDisabled())
        return false;
    const HWND hWndChild = GetMdiChildHwnd();
    if (IsCloseEnabled(hWndChild)) {
        CExtToolControlBar* pBar = GetBar();
        // The close command carries the point in screen coordinates. It is posted, not sent, so
        // the child closes after this handler has returned and not while the button is still in
        // use.
        CPoint ptScreen = point;
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->ClientToScreen(&ptScreen);
        ::PostMessageW(hWndChild, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    return true;
}

bool CExtBarMdiDocButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL)
        return false;
    const HWND hWndChild = GetMdiChildHwnd();
    // Without a child or a system menu nothing is added and the result is false.
    const HMENU hSysMenu = hWndChild != NULL ? ::GetSystemMenu(hWndChild, FALSE) : NULL;
    if (hSysMenu == NULL || !::IsMenu(hSysMenu))
        return false;
    CString strText;
    if (!g_ResourceManager->LoadString(strText, kActiveDocumentStringId) || strText.IsEmpty())
        strText = L"Active document";
    CExtPopupMenuWnd* pSub = new CExtPopupMenuWnd;
    CExtToolControlBar* pBar = GetBar();
    pSub->CreatePopupMenu(hWndChild);
    CMenu menu;
    // The CMenu only borrows the handle. Without the Detach below, its destructor would destroy
    // the child's own system menu.
    menu.Attach(hSysMenu);
    pSub->UpdateFromMenu(hWndChild, &menu, false, false, true);
    menu.Detach();
    (void)pBar;
    // The count before the insertion is the index of the appended item: with 3 items present the
    // submenu becomes item 3.
    const int nPos = pPopup->GetItemCount();
    // A submenu that could not be inserted still belongs to this method and must be deleted.
    if (!pPopup->InsertSubMenu(pSub, -1, strText, NULL)) {
        delete pSub;
        return false;
    }
    CExtCmdIcon& icon = GetIconOrEmpty();
    if (!icon.IsEmpty())
        pPopup->GetItemData(nPos).m_iconPopup = icon;
    // The chevron sets its track flags on the popup before it adds the hidden buttons, so bit
    // 0x10000 can already be read here.
    if ((pPopup->GetTrackFlags() & 0x10000) != 0)
        pPopup->GetItemData(nPos).SetFlag1(8, true);
    // The closing separator is a second item, and the chevron removes it again when bit 0x10000 is
    // set.
    pPopup->InsertItem(CExtPopupMenuWnd::idSeparator);
    return true;
}
