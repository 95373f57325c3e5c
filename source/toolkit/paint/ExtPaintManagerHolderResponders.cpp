// Which window passes system changes on for its frame, and the four change
// handlers: each change reaches the manager and the bridges once.
#include "ExtPaintManager.h"

#include "ExtDockBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPmBridge.h"
#include "ExtStatusControlBar.h"
#include "ExtSystemColors.h"
#include "ExtTabWnd.h"

// Several windows of one frame can pass on the same system change, and the code here lets one of
// them through. Each of the four handlers puts its source window to IsSystemChangeResponder and
// stops with false when another window answers for the frame. A handler that goes on fetches the
// manager, lets it take in the change, and then hands the same arguments to the bridges together
// with the manager. True means that the manager and the bridges were told; a missing manager gives
// false.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

namespace {

// The frame's permanent child with the id, when it is of the class.
HWND FrameChildOfClass(CFrameWnd* pFrame, UINT nID, CRuntimeClass* pClass)
{
    HWND hChild = ::GetDlgItem(pFrame->GetSafeHwnd(), (int)nID);
    // The permanent map yields just the objects the program attached itself. A temporary wrapper
    // would be a plain CWnd and would fail the class test.
    CWnd* pChild = hChild != NULL ? CWnd::FromHandlePermanent(hChild) : NULL;
    return pChild != NULL && pChild->IsKindOf(pClass) ? hChild : NULL;
}

// The frame whose responder the window asks for; null when there is none.
CFrameWnd* ResponderFrameOf(CWnd* pWnd)
{
    CFrameWnd* pFrame = pWnd->IsFrameWnd() ? (CFrameWnd*)pWnd : pWnd->GetParentFrame();
    // A floating frame stands for the frame it floats over.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

}  // namespace

bool Holder::IsSystemChangeResponder(CWnd* pWnd) const
{
    // The flag outranks the rest: while it is clear, even a null source gets false.
    if (!m_bSystemChangeResponder)
        return false;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return true;
    // A status bar of this class answers yes before its frame or id is looked at.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CExtStatusControlBar)))
        return true;
    CFrameWnd* pFrame = ResponderFrameOf(pWnd);
    // With no main frame to share, the window has no siblings to defer to and speaks for itself.
    if (pFrame == NULL || pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return true;
    const HWND hWnd = pWnd->GetSafeHwnd();
    // The first candidate found decides for the whole frame: the status bar, then the outer dock
    // bars in the order top, bottom, left, right, then a willing MDI tab window. With a top dock
    // bar and no such status bar, that dock bar gets true and a toolbar in the same frame gets
    // false.
    if (HWND hStatusBar = FrameChildOfClass(pFrame, AFX_IDW_STATUS_BAR, RUNTIME_CLASS(CExtStatusControlBar)))
        return hWnd == hStatusBar;
    static const UINT kOuterDockBars[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                           AFX_IDW_DOCKBAR_RIGHT};
    for (UINT nID : kOuterDockBars) {
        if (HWND hDockBar = FrameChildOfClass(pFrame, nID, RUNTIME_CLASS(CExtDockOuterBar)))
            return hWnd == hDockBar;
    }
    for (HWND hChild = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CExtTabMdiWnd)) &&
            ((CExtTabMdiWnd*)pChild)->IsSystemChangeResponderOfFrame())
            return hWnd == hChild;
    }
    // A frame without a candidate has nobody to stand in for it, so whichever window asks may
    // respond.
    return true;
}

bool Holder::OnSysColorChange(CWnd* pWndNotifySrc)
{
    if (!IsSystemChangeResponder(pWndNotifySrc))
        return false;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return false;
    // The manager comes before the bridges, so a bridge that reads from it sees the state after
    // the change.
    pPM->OnSysColorChange(pWndNotifySrc);
    ForEachBridge([&](CExtPmBridge* pBridge) { pBridge->OnSysColorChange(pPM, pWndNotifySrc); });
    return true;
}

bool Holder::OnSettingChange(CWnd* pWndNotifySrc, UINT uFlags, LPCTSTR lpszSection)
{
    if (!IsSystemChangeResponder(pWndNotifySrc))
        return false;
    // Layered windows may become possible; once possible they stay so.
    if (CanUseLayeredWindows())
        m_bLayeredWindows = true;
    // Dropped before the manager is fetched, so the cache is stale even when the call ends with
    // false.
    m_bWheelCacheValid = false;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return false;
    pPM->OnSettingChange(pWndNotifySrc, uFlags, lpszSection);
    ForEachBridge([&](CExtPmBridge* pBridge) { pBridge->OnSettingChange(pPM, pWndNotifySrc, uFlags, lpszSection); });
    return true;
}

bool Holder::OnDisplayChange(CWnd* pWndNotifySrc, INT nDepthBPP, CPoint ptSizes)
{
    // This precedes the responder test, so it runs for each window that passes the change on, not
    // once per frame.
    CExtSystemColors::OnDisplayChange();
    if (!IsSystemChangeResponder(pWndNotifySrc))
        return false;
    if (CanUseLayeredWindows())
        m_bLayeredWindows = true;
    m_bWheelCacheValid = false;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return false;
    pPM->OnDisplayChange(pWndNotifySrc, nDepthBPP, ptSizes);
    ForEachBridge([&](CExtPmBridge* pBridge) { pBridge->OnDisplayChange(pPM, pWndNotifySrc, nDepthBPP, ptSizes); });
    return true;
}

bool Holder::OnThemeChanged(CWnd* pWndNotifySrc, WPARAM wParam, LPARAM lParam)
{
    if (!IsSystemChangeResponder(pWndNotifySrc))
        return false;
    m_bWheelCacheValid = false;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return false;
    pPM->OnThemeChanged(pWndNotifySrc, wParam, lParam);
    ForEachBridge([&](CExtPmBridge* pBridge) { pBridge->OnThemeChanged(pPM, pWndNotifySrc, wParam, lParam); });
    return true;
}
