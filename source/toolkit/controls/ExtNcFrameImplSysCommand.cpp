// The skinned frame's system commands: availability, minimise, maximise and
// restore through the placement where the frame sizes that way, the MDI
// child's minimise without flicker, and the frame lock around the command.
#include "ExtNcFrameImplMessageParts.h"

#include <afxpriv.h>

#include "AfxMDI.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"

namespace NcFrameMessages {
namespace {

bool IsPassedUnchanged(UINT nCmd) { return nCmd == SC_SIZE || nCmd == SC_NEXTWINDOW || nCmd == SC_PREVWINDOW; }

// Carries out minimise, maximise or restore through the window placement.
void RunThroughPlacement(CExtNcFrameImpl& frame, HWND hWnd, UINT nCmd)
{
    WINDOWPLACEMENT wp = {};
    if (!frame.GetPlacement(&wp))
        return;
    switch (nCmd) {
    case SC_MINIMIZE:
        frame.m_nShowCmdBeforeMinimize = wp.showCmd;
        wp.showCmd = SW_SHOWMINIMIZED;
        break;
    case SC_MAXIMIZE:
        wp.showCmd = SW_SHOWMAXIMIZED;
        break;
    default:
        wp.showCmd = frame.m_nShowCmdBeforeMinimize != 0 ? frame.m_nShowCmdBeforeMinimize : SW_RESTORE;
        if (wp.showCmd == SW_SHOWMAXIMIZED && ::IsZoomed(hWnd))
            wp.showCmd = SW_RESTORE;
        frame.m_nShowCmdBeforeMinimize = 0;
        break;
    }
    frame.SetPlacement(&wp);
}

// A visible, not minimised MDI child other than the active one: searched
// after it in the z-order, then before it.
HWND FindOtherShownMdiChild(HWND hWnd)
{
    for (HWND h = ::GetNextWindow(hWnd, GW_HWNDNEXT); h != NULL; h = ::GetNextWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h) && !::IsIconic(h))
            return h;
    for (HWND h = ::GetNextWindow(hWnd, GW_HWNDPREV); h != NULL; h = ::GetNextWindow(h, GW_HWNDPREV))
        if (::IsWindowVisible(h) && !::IsIconic(h))
            return h;
    return NULL;
}

// A disabled, empty child window over the MDI client while the children
// change places; destroyed on every way out.
class CMdiClientCover {
public:
    explicit CMdiClientCover(HWND hMdiClient)
    {
        RECT rc;
        ::GetClientRect(hMdiClient, &rc);
        m_hWnd = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_DISABLED, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, hMdiClient, NULL, ::GetModuleHandleW(NULL), NULL);
        if (m_hWnd != NULL)
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ~CMdiClientCover()
    {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    CMdiClientCover(const CMdiClientCover&) = delete;
    CMdiClientCover& operator=(const CMdiClientCover&) = delete;

private:
    HWND m_hWnd = NULL;
};

// Minimising the maximised active MDI child while another child is shown:
// the next child takes over maximised behind a cover, so the MDI client
// does not flash through restored children. False when it does not apply.
bool MinimiseMaximisedMdiChild(HWND hWnd, LPARAM lParam, LRESULT* pResult)
{
    if (!IsMdiChildFrame(hWnd))
        return false;
    HWND hMdiClient = ::GetParent(hWnd);
    BOOL bMaximized = FALSE;
    HWND hActive = (HWND)::SendMessageW(hMdiClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
    if (hActive == NULL || !bMaximized || FindOtherShownMdiChild(hActive) == NULL)
        return false;
    CMdiClientCover cover(hMdiClient);
    ::SendMessageW(hMdiClient, WM_MDINEXT, (WPARAM)hWnd, 0);
    *pResult = ::IsWindow(hWnd) ? CallHostDefault(hWnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam) : 0;
    if (::IsWindow(hMdiClient)) {
        HWND hNext = (HWND)::SendMessageW(hMdiClient, WM_MDIGETACTIVE, 0, 0);
        if (hNext != NULL && hNext != hWnd) {
            ::SendMessageW(hMdiClient, WM_MDIMAXIMIZE, (WPARAM)hNext, 0);
            ::SendMessageW(hMdiClient, WM_MDIACTIVATE, (WPARAM)hNext, 0);
        }
    }
    return true;
}

} // namespace

bool PreSysCommand(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = frame.GetHostHwnd();
    if (hWnd == NULL || !frame.IsSkinningActive() || frame.IsDwmMode())
        return false;
    CExtPopupMenuWnd::CloseTrackedMenus();
    CWnd::CancelToolTips();
    if (CExtPopupMenuTipWnd* pSiteTip = CExtPopupMenuWnd::GetSite().GetTipWnd())
        pSiteTip->Hide();
    frame.m_wndTip.Hide();
    if (frame.m_wndTip.GetSafeHwnd() != NULL)
        frame.m_wndTip.DestroyWindow();
    if (!::IsWindow(hWnd))
        return false;

    const UINT nCmd = (UINT)(wParam & 0xFFF0);
    if (IsPassedUnchanged(nCmd))
        return false;
    if (!frame.IsSysCommandAvailable(nCmd)) {
        *pResult = 0;
        return true;
    }
    ModifyHostStyle(hWnd, 0, WS_CAPTION);
    if (frame.UsesPlacementForSizing() && (nCmd == SC_MAXIMIZE || nCmd == SC_MINIMIZE || nCmd == SC_RESTORE)) {
        RunThroughPlacement(frame, hWnd, nCmd);
        *pResult = 0;
        return true;
    }
    if (nCmd == SC_MINIMIZE && MinimiseMaximisedMdiChild(hWnd, lParam, pResult))
        return true;
    if ((frame.m_nOptions & CExtNcFrameImpl::optionEnabled) != 0 &&
        (frame.m_nRuntime & CExtNcFrameImpl::runtimeMdiSysCommandPending) == 0 && nCmd != SC_MOVE &&
        IsMdiChildFrame(hWnd))
        frame.m_nRuntime |= CExtNcFrameImpl::runtimeMdiSysCommandPending;
    // The frame keeps its non-client rectangle while the command resizes
    // the window; the post-processing unlocks and re-applies it.
    if (nCmd != SC_CLOSE)
        frame.LockFrame(true);
    return false;
}

void PostSysCommand(CExtNcFrameImpl& frame, WPARAM wParam, LPARAM)
{
    HWND hWnd = frame.GetHostHwnd();
    const UINT nCmd = (UINT)(wParam & 0xFFF0);
    if (hWnd == NULL || !::IsWindow(hWnd) || IsPassedUnchanged(nCmd) || !frame.IsSkinningActive() ||
        frame.IsDwmMode())
        return;
    if ((frame.m_nRuntime & CExtNcFrameImpl::runtimeMdiSysCommandPending) != 0)
        frame.m_nOptions |= CExtNcFrameImpl::optionEnabled;
    frame.m_nRuntime &= ~CExtNcFrameImpl::runtimeMdiSysCommandPending;
    if (nCmd != SC_CLOSE)
        frame.LockFrame(false);
    const bool bMdiChild = IsMdiChildFrame(hWnd);
    if (bMdiChild && ::IsZoomed(hWnd)) {
        frame.m_nState |= CExtNcFrameImpl::stateSettingRegion;
        ::SetWindowRgn(hWnd, NULL, TRUE);
        frame.m_nState &= ~CExtNcFrameImpl::stateSettingRegion;
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)))
            pFrame->RecalcLayout();
        ::PostMessageW(::GetParent(hWnd), WM_MDIREFRESHMENU, 0, 0);
    } else {
        frame.SetupWindowRegion(NULL);
    }
    if (!::IsWindowVisible(hWnd))
        return;
    if (nCmd == SC_MAXIMIZE && bMdiChild) {
        HWND hMdiClient = ::GetParent(hWnd);
        RECT rc;
        ::GetClientRect(hMdiClient, &rc);
        ::SendMessageW(hMdiClient, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
        ::SendMessageW(hMdiClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
    }
    if (!::IsWindow(hWnd))
        return;
    if (nCmd == SC_MAXIMIZE || nCmd == SC_RESTORE)
        ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    else
        frame.RepaintFrame();
}

} // namespace NcFrameMessages
