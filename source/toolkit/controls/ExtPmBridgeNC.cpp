// The skinned frame's paint-manager listener and the re-applying of the
// frame after a paint-manager or system change.
#include "ExtNcFrameImpl.h"
#include "ExtNcFrameImplMessageParts.h"

#include <algorithm>

#include "AfxFrameWnd.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"

CExtPmBridgeNC::CExtPmBridgeNC(CExtNcFrameImpl* pNcFrameImpl) : m_pNcFrameImpl(pNcFrameImpl)
{
    AttachToPaintManager(true);
}

CExtPmBridgeNC::~CExtPmBridgeNC() { DetachFromPaintManager(); }

HWND CExtPmBridgeNC::GetBridgeWindow() const { return m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetHostHwnd() : NULL; }

void CExtPmBridgeNC::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    const bool bReapply =
        m_pNcFrameImpl != NULL && (m_pNcFrameImpl->m_nState & CExtNcFrameImpl::stateReapplySuppressed) == 0;
    // During an install the whole reaction waits for the install to end and
    // runs once, when the posted message arrives: refreshing the frame now
    // too would have every window painted a second time.
    if (bReapply && g_PaintManagerHolder.IsInstallRunning()) {
        const HWND hWnd = m_pNcFrameImpl->GetHostHwnd();
        if (hWnd != NULL && ::IsWindow(hWnd)) {
            ::PostMessageW(hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged, 0, 0);
            return;
        }
    }
    if (m_pNcFrameImpl != NULL)
        m_pNcFrameImpl->OnPaintManagerChanging(pGlobalPM, false);
    // The refresh goes first: re-applying the frame ends by painting what is
    // pending, and so paints this invalidation with its own.
    CExtPmBridge::OnPaintManagerChanged(pGlobalPM);
    if (bReapply)
        ReapplyFrame();
    if (m_pNcFrameImpl != NULL)
        m_pNcFrameImpl->OnPaintManagerChanging(pGlobalPM, true);
}

void CExtPmBridgeNC::OnDisplayChange(CExtPaintManager*, CWnd*, INT, CPoint)
{
    if (m_pNcFrameImpl == NULL)
        return;
    const HWND hWnd = m_pNcFrameImpl->GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd) || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return;
    if (g_PaintManagerHolder.IsWin2000OrLater()) {
        BOOL bScreenSaverRunning = FALSE;
        ::SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &bScreenSaverRunning, 0);
        if (!bScreenSaverRunning)
            ReapplyFrame();
        return;
    }
    POINT pt;
    if (::GetCursorPos(&pt))
        ReapplyFrame();
}

void CExtPmBridgeNC::OnThemeChanged(CExtPaintManager*, CWnd*, WPARAM, LPARAM) { ReapplyFrame(); }

namespace {

// A disabled, borderless popup that hides the host while its frame is
// rebuilt; destroyed on every way out.
class CoverWindow {
public:
    CoverWindow() = default;
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;
    ~CoverWindow() { Destroy(); }
    void Show(const RECT& rc)
    {
        m_hWnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_DISABLED, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, NULL, NULL, ::GetModuleHandleW(NULL), NULL);
        if (m_hWnd != NULL)
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    void Destroy()
    {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        m_hWnd = NULL;
    }

private:
    HWND m_hWnd = NULL;
};

// Takes and dispatches the thread's queued messages of one range; false
// when the host died meanwhile (its frame object may be gone).
bool DispatchQueued(HWND hWndHost, UINT nFirst, UINT nLast, bool& bFound)
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, nFirst, nLast, PM_REMOVE)) {
        bFound = true;
        ::DispatchMessageW(&msg);
        if (!::IsWindow(hWndHost))
            return false;
    }
    return true;
}

} // namespace

void CExtPmBridgeNC::ReapplyFrame()
{
    CExtNcFrameImpl* pImpl = m_pNcFrameImpl;
    if (pImpl == NULL || (pImpl->m_nState & CExtNcFrameImpl::stateReapplying) != 0)
        return;
    pImpl->m_nRuntime |= CExtNcFrameImpl::runtimeCreated;
    const HWND hWnd = pImpl->GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    pImpl->m_nState |= CExtNcFrameImpl::stateReapplying;
    CoverWindow cover;

    WINDOWPLACEMENT wp;
    pImpl->GetPlacement(&wp);
    if (!::IsWindowVisible(hWnd))
        wp.showCmd = 0;

    // Only the caption bits the host had when it was attached come back,
    // so that a window without a caption never gains one here.
    const LONG lStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    const LONG lCaption = LONG(pImpl->GetCachedStyle() & WS_CAPTION);
    if ((lStyle & lCaption) != lCaption)
        ::SetWindowLongW(hWnd, GWL_STYLE, lStyle | lCaption);
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus != NULL && (hWndFocus == hWnd || ::IsChild(hWnd, hWndFocus)))
        pImpl->m_nState |= CExtNcFrameImpl::stateCaptionActive;
    else
        pImpl->m_nState &= BYTE(~CExtNcFrameImpl::stateCaptionActive);

    const DWORD dwCachedStyle = pImpl->GetCachedStyle();
    const bool bVisibleTopLevel = (dwCachedStyle & WS_CHILD) == 0 && (dwCachedStyle & WS_VISIBLE) != 0 &&
                                  (pImpl->m_nState & CExtNcFrameImpl::stateReapplySuppressed) == 0;
    if (bVisibleTopLevel) {
        RECT rcCover;
        ::GetWindowRect(hWnd, &rcCover);
        if (wp.showCmd == SW_SHOWNORMAL && g_PaintManagerHolder.IsWinXPOrLater())
            rcCover.right += 1;
        cover.Show(rcCover);
    }

    pImpl->LockFrame(true);
    ::SetWindowRgn(hWnd, NULL, TRUE);
    if (!::IsWindow(hWnd))
        return;
    pImpl->LockFrame(false);
    if (pImpl->IsDwmCaptionBridged())
        pImpl->ApplyDwmAttributes();
    else
        pImpl->SetupWindowRegion(NULL);

    if (NcFrameMessages::IsMdiChildFrame(hWnd) && g_PaintManagerHolder.m_UxTheme.IsAppThemed()) {
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
        ::MoveWindow(hWnd, rc.left + 1, rc.top, rc.right - rc.left - 1, rc.bottom - rc.top, FALSE);
        ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    }

    pImpl->RecalcFrame();
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)))
        pFrame->RecalcLayout();
    if (!::IsWindow(hWnd))
        return;

    const bool bSkinning = pImpl->IsSkinningActive();
    const bool bBridged = pImpl->IsDwmCaptionBridged();
    if (!bSkinning || bBridged) {
        pImpl->RecalcFrame();
        // Nudges the system into redrawing its own frame; a zoomed or
        // minimised window is left where it is.
        if (bVisibleTopLevel && g_PaintManagerHolder.IsWinXPOrLater() && !::IsZoomed(hWnd) && !::IsIconic(hWnd)) {
            const RECT& rc = wp.rcNormalPosition;
            ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left + 1, rc.bottom - rc.top, FALSE);
            ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
        }
    } else {
        pImpl->SetupWindowRegion(NULL);
        ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (bSkinning && !bBridged)
        pImpl->SetPlacement(&wp);
    else if (bBridged)
        pImpl->RecalcFrame();

    // The frame change leaves position, size and frame messages queued:
    // handle them before the cover goes.
    bool bFound = true;
    while (bFound) {
        bFound = false;
        if (!DispatchQueued(hWnd, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, bFound) ||
            !DispatchQueued(hWnd, WM_NCCALCSIZE, WM_NCCALCSIZE, bFound) ||
            !DispatchQueued(hWnd, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, bFound) ||
            !DispatchQueued(hWnd, WM_SIZE, WM_SIZE, bFound))
            return;
    }
    cover.Destroy();
    DispatchPendingPaintMessages();
    if (!::IsWindow(hWnd))
        return;

    if (!pImpl->IsDwmMode() && ::IsZoomed(hWnd) && !pImpl->IsSkinningActive()) {
        // A zoomed window gets the system's maximised rectangle back.
        ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
        WINDOWPLACEMENT wpZoomed;
        pImpl->GetPlacement(&wpZoomed);
        MONITORINFO mi;
        ::memset(&mi, 0, sizeof(mi));
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi);
        const LONG cxWork = mi.rcWork.right - mi.rcWork.left, cyWork = mi.rcWork.bottom - mi.rcWork.top;
        MINMAXINFO mmi;
        ::memset(&mmi, 0, sizeof(mmi));
        mmi.ptMaxPosition.x = mi.rcWork.left;
        mmi.ptMaxPosition.y = mi.rcWork.top;
        mmi.ptMaxSize.x = mmi.ptMaxTrackSize.x = cxWork;
        mmi.ptMaxSize.y = mmi.ptMaxTrackSize.y = cyWork;
        mmi.ptMinTrackSize.x = ::GetSystemMetrics(SM_CXMINTRACK);
        mmi.ptMinTrackSize.y = ::GetSystemMetrics(SM_CYMINTRACK);
        ::SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!::IsWindow(hWnd))
            return;
        WINDOWPLACEMENT wpMax = wpZoomed;
        wpMax.showCmd = SW_SHOWMAXIMIZED;
        wpMax.rcNormalPosition.left = mmi.ptMaxPosition.x;
        wpMax.rcNormalPosition.top = mmi.ptMaxPosition.y;
        wpMax.rcNormalPosition.right = mmi.ptMaxPosition.x + std::max(cxWork, mmi.ptMaxTrackSize.x);
        wpMax.rcNormalPosition.bottom = mmi.ptMaxPosition.y + std::max(cyWork, mmi.ptMaxTrackSize.y);
        pImpl->SetPlacement(&wpMax);
        ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
        pImpl->SetPlacement(&wpZoomed);
    }
    pImpl->m_nState &= BYTE(~CExtNcFrameImpl::stateReapplying);
}
