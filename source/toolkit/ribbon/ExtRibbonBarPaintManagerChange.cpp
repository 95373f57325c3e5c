// The ribbon bar after a paint-manager change: the caption state is
// measured again, the serving frame looked up again and marked for a new
// frame, a frame that no longer has its caption composited loses its glass,
// and a cover window hides the frame meanwhile so that the change does not
// flicker.
#include "ExtRibbonBar.h"

#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

namespace {

// A disabled, text-less popup over the frame's window rectangle, shown
// without activation for as long as the object lives.
class FlickerCover {
public:
    explicit FlickerCover(CWnd* pHost)
    {
        const HWND hWndHost = pHost != NULL ? pHost->GetSafeHwnd() : NULL;
        if (hWndHost == NULL || !::IsWindowVisible(hWndHost) ||
            (::GetWindowLongW(hWndHost, GWL_STYLE) & WS_CHILD) != 0)
            return;
        RECT rc = {0, 0, 0, 0};
        ::GetWindowRect(hWndHost, &rc);
        m_hWnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_DISABLED, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, hWndHost, NULL, ::GetModuleHandleW(NULL), NULL);
        if (m_hWnd != NULL)
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~FlickerCover()
    {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    FlickerCover(const FlickerCover&) = delete;
    FlickerCover& operator=(const FlickerCover&) = delete;

private:
    HWND m_hWnd = NULL;
};

// The window whose glass the bar painted on: its frame, else its parent
// unless that is a child window.
HWND GlassOwnerOf(CExtRibbonBar* pBar)
{
    if (CFrameWnd* pFrame = pBar->GetParentFrame())
        return pFrame->GetSafeHwnd();
    const HWND hWndParent = ::GetParent(pBar->GetSafeHwnd());
    if (hWndParent == NULL || (::GetWindowLongW(hWndParent, GWL_STYLE) & WS_CHILD) != 0)
        return NULL;
    return hWndParent;
}

// Gives the window back its plain non-client area: the window manager
// draws the frame again and no glass reaches into the client area.
void RemoveGlass(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    CExtDWM& dwm = g_PaintManagerHolder.m_DWM;
    if (dwm.IsCompositionEnabled()) {
        const DWORD dwPolicy = DWMNCRP_ENABLED;
        dwm.DwmSetWindowAttribute(hWnd, DWMWA_NCRENDERING_POLICY, &dwPolicy, sizeof(dwPolicy));
        const BOOL bAllowNcPaint = FALSE;
        dwm.DwmSetWindowAttribute(hWnd, DWMWA_ALLOW_NCPAINT, &bAllowNcPaint, sizeof(bAllowNcPaint));
    }
    const MARGINS noGlass = {0, 0, 0, 0};
    dwm.DwmExtendFrameIntoClientArea(hWnd, &noGlass);
    ::SendMessageW(hWnd, WM_NCPAINT, 0, 0);
}

} // namespace

void CExtRibbonBar::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // During an install the reaction waits for the posted change, when the
    // new manager is complete.
    if (g_PaintManagerHolder.IsInstallRunning() && GetSafeHwnd() != NULL &&
        g_PaintManagerHolder.m_nMsgPaintManagerChanged != 0) {
        ::PostMessageW(m_hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged, 0, 0);
        return;
    }
    m_rcCaptionQatb.SetRectEmpty();
    m_rcCaptionText.SetRectEmpty();
    m_nCaptionBandHeight = -1;
    m_nCaptionBandExtra = -1;
    CExtNcFrameImpl* pOld = m_pNcFrameImpl;
    CExtNcFrameImpl* pNew = AttachToNcFrame();
    CExtNcFrameImpl* pMarked = pOld != NULL ? pOld : pNew;
    const bool bRemoveGlass = GetSafeHwnd() != NULL && !IsFrameCaptionComposited();
    {
        FlickerCover cover(pNew != NULL ? pNew->GetHostWindow() : NULL);
        CExtRibbonPage::OnPaintManagerChanged(pGlobalPM);
        if (pNew != NULL)
            pNew->ApplyDwmAttributes();
        if (pMarked != NULL) {
            // The frame's region and caption follow the bar's new answers.
            pMarked->EmptyHitAreaCache();
            pMarked->RecalcFrame();
        }
        if (bRemoveGlass)
            RemoveGlass(GlassOwnerOf(this));
    }
    DispatchPendingPaintMessages();
}
