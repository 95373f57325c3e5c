// The ribbon bar in its skinned frame's caption: the bar answers the
// frame's caption questions (band height, caption button and part places,
// regions, icon and text), lays the quick access toolbar out in the
// caption band, and passes the band's mouse messages to the frame.
#include <algorithm>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGuardedCall.h"
#include "ExtRibbonShownButton.h"

namespace {

// A one-pixel square far outside every screen: a caption button placed
// there is hidden.
const RECT kFarOffRect = {-32761, -32761, -32760, -32760};

bool IsFrameIconShownWithRibbon(CExtRibbonBar* pBar)
{
    return g_PaintManagerHolder->IsNcFrameIconShownWithRibbon(pBar);
}

bool IsZoomedWindow(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsZoomed(pWnd->GetSafeHwnd());
}

// The non-client message for a client mouse message; 0 for others.
UINT NonClientMouseMessage(UINT nMessage)
{
    // The client codes from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK and their non-client twins run in
    // the same order, so a constant shift maps one to the other: WM_RBUTTONUP, 0x205, becomes
    // 0x205 - 0x201 + 0xA1 = 0xA5, which is WM_NCRBUTTONUP. Wheel messages fall outside the range
    // and give 0.
    if (nMessage == WM_MOUSEMOVE)
        return WM_NCMOUSEMOVE;
    if (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MBUTTONDBLCLK)
        return nMessage - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
    return 0;
}

} // namespace

// The gate for the caption code below: a true result also proves that m_pNcFrameImpl and its host
// window exist, so callers use both without testing them again.
bool CExtRibbonBar::IsInFrameCaption()
{
    if (m_pNcFrameImpl == NULL || GetSafeHwnd() == NULL)
        return false;
    CWnd* pHost = m_pNcFrameImpl->GetHostWindow();
    return pHost != NULL && pHost->GetSafeHwnd() != NULL && m_pNcFrameImpl->IsSkinningActive() && IsVisible();
}

// Tells who paints the caption: true means the window manager's glass, where the band starts at
// the bar's client top; false means the toolkit, where it starts lower. Unlike IsInFrameCaption it
// does not look at the host window, so a true result proves nothing about the host.
bool CExtRibbonBar::IsFrameCaptionComposited()
{
    return m_pNcFrameImpl != NULL && GetSafeHwnd() != NULL && m_pNcFrameImpl->IsDwmCaptionBridged() && IsVisible();
}

// Returns the band height, and through pExtra the border height that comes on top of it. Both are
// 0 while the bar is not in the caption, and pExtra may be NULL. A maximized host reports no extra
// height.
int CExtRibbonBar::QueryCaptionBand(int* pExtra)
{
    if (pExtra != NULL)
        *pExtra = 0;
    if (!IsInFrameCaption())
        return 0;
    CWnd* pHost = m_pNcFrameImpl->GetHostWindow();
    const bool bZoomed = IsZoomedWindow(pHost);
    const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
    // System metrics are read afresh on each call here, and nothing is cached. With a frame of 4
    // and a caption of 23, a normal window gives 27 with 4 extra, a maximized one 2 * 4 + 23 = 31
    // with 0 extra.
    if (m_pNcFrameImpl->IsDwmMode()) {
        if (pExtra != NULL)
            *pExtra = bZoomed ? 0 : nFrame;
        return (bZoomed ? 2 * nFrame : nFrame) + ::GetSystemMetrics(SM_CYCAPTION);
    }
    // A negative height marks the cache as unmeasured. Height and extra are measured together, so
    // resetting the height renews both. Without a paint manager the cache stays negative and the
    // next call tries again.
    if (m_nCaptionBandHeight < 0) {
        CExtPaintManager* pPM = m_pNcFrameImpl->GetPaintManager();
        if (pPM == NULL)
            return 0;
        m_nCaptionBandHeight = pPM->NcFrameGetCaptionMetric(m_pNcFrameImpl->IsActiveCaption(), pHost, 0);
        RECT rcBorders = {0, 0, 0, 0}, rcBordersMaximized = {0, 0, 0, 0};
        pPM->GetNcFrameBorderRects(rcBorders, rcBordersMaximized, pHost, 0);
        m_nCaptionBandExtra = rcBorders.top;
    }
    // The cached extra is that of the normal window; the maximized case is decided per call, so
    // maximizing and restoring need no new measurement.
    if (pExtra != NULL)
        *pExtra = bZoomed ? 0 : m_nCaptionBandExtra;
    return m_nCaptionBandHeight;
}

int CExtRibbonBar::GetCaptionBandExtraHeight()
{
    int nExtra = 0;
    QueryCaptionBand(&nExtra);
    return nExtra;
}

// Looks the frame up again and replaces the stored link. A bar without a window loses its link,
// which turns the caption mode off, since IsInFrameCaption tests the link first.
CExtNcFrameImpl* CExtRibbonBar::AttachToNcFrame()
{
    m_pNcFrameImpl = GetSafeHwnd() != NULL ? CExtNcFrameImpl::FindNcFrameImpl(GetSafeHwnd(), this) : NULL;
    return m_pNcFrameImpl;
}

// Places the file button first, because its right edge is the fallback start of the quick access
// toolbar, then lines the toolbar's shown buttons up in the band. False means that the file button
// was not placed in the caption; true is also returned when no toolbar belongs there.
bool CExtRibbonBar::LayoutCaptionItems(CDC& dc)
{
    if (m_pFileButton == NULL || !IsInFrameCaption())
        return false;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM == NULL || !pPM->LayoutRibbonFileButtonInCaption(dc, m_pNcFrameImpl, m_pFileButton))
        return false;
    if (!pPM->IsNcFrameSkinned(this) || !IsQatbAboveRibbon())
        return true;
    int nExtra = 0;
    const int nHeight = QueryCaptionBand(&nExtra);
    CRect rcClient;
    GetClientRect(&rcClient);
    int nTop = rcClient.top;
    // Under a toolkit-painted caption the band lies below the client top by height plus extra.
    // With 30 and 4 the band runs from 33 to 63, one pixel up from 34; on glass it runs from -1 to
    // 29.
    if (!IsFrameCaptionComposited())
        nTop += nHeight + nExtra;
    CRect rcBand(rcClient.left, nTop - 1, rcClient.right, nTop + nHeight - 1);
    // A negative answer means that no left edge is given; the toolbar then starts two pixels right
    // of the file button.
    const int nLeft = GetCaptionQatbLeft();
    rcBand.left = nLeft >= 0 ? nLeft : m_pFileButton->Rect().right + 2;
    m_rcCaptionQatb = rcBand;
    int x = rcBand.left;
    int nPlaced = 0;
    for (INT_PTR n = 0; n < m_arrQatbButtons.GetSize(); n++) {
        CExtBarButton* pButton = m_arrQatbButtons[n];
        if (!IsShownButton(pButton))
            continue;
        const CSize size = pButton->CalculateLayout(dc, GetDefaultButtonSize(), true);
        CRect rc(x, rcBand.top, x + size.cx, rcBand.top + size.cy);
        // Centres the button in the band: a height of 22 in a band of 30 moves it down by 4. A
        // button taller than the band gets a negative offset and sticks out above and below.
        rc.OffsetRect(0, (rcBand.Height() - size.cy) / 2);
        g_PaintManagerHolder->AdjustRibbonCaptionQatbButtonRect(pButton, rc, this);
        pButton->SetRect(rc);
        pButton->OnAfterLayout(dc);
        // The next button starts after the calculated width, not after the rectangle the paint
        // manager may have adjusted, so such an adjustment does not shift the buttons that follow.
        x += size.cx;
        nPlaced++;
    }
    // The rectangle now shrinks from the whole band to the buttons plus the end piece. An empty
    // rectangle is the sign for "no toolbar in the caption" that the hit test, text and button
    // methods look for.
    if (nPlaced > 0)
        m_rcCaptionQatb.right = x + 2 + g_PaintManagerHolder->GetRibbonCaptionQatbEndWidth(IsFrameCaptionComposited());
    else
        m_rcCaptionQatb.SetRectEmpty();
    return true;
}

// Tells whether a client point belongs to the frame rather than to the bar. Points on the quick
// access toolbar are refused, so that its buttons keep their own mouse messages. On glass the
// answer is false, because HandleCaptionNcMessage sorts the points out there.
bool CExtRibbonBar::IsInCaptionForwardingBand(CPoint point)
{
    if (!IsInFrameCaption() || IsFrameCaptionComposited())
        return false;
    int nExtra = 0;
    const int nHeight = QueryCaptionBand(&nExtra);
    if (nHeight > 0 && g_PaintManagerHolder->IsNcFrameSkinned(this) && !m_rcCaptionQatb.IsRectEmpty() &&
        m_rcCaptionQatb.PtInRect(point))
        return false;
    CRect rcBand;
    GetClientRect(&rcBand);
    // The band begins at height plus extra and is as tall as that sum: with 30 and 4 it takes y
    // from 34 to 67. When the height and the extra are both 0 the rectangle is empty and contains
    // no point.
    rcBand.top += nHeight + nExtra;
    rcBand.bottom = rcBand.top + nHeight + nExtra;
    return rcBand.PtInRect(point) != FALSE;
}

// Turns a client mouse message in the band into the non-client message the frame would have got
// without the bar over it. The result is false also when the frame received the message, so it
// does not tell whether anything was forwarded.
bool CExtRibbonBar::ForwardCaptionMouseMessage(UINT nMessage, UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!IsInFrameCaption() || IsFrameCaptionComposited())
        return false;
    const UINT nNcMessage = NonClientMouseMessage(nMessage);
    if (nNcMessage == 0 || !IsInCaptionForwardingBand(point))
        return false;
    const HWND hWndHost = m_pNcFrameImpl->GetHostHwnd();
    if (hWndHost == NULL || !::IsWindow(hWndHost))
        return false;
    // Non-client mouse messages carry screen coordinates, client ones do not, so the point is
    // converted before it is packed.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const LPARAM lParamScreen = MAKELPARAM(ptScreen.x, ptScreen.y);
    // The hit-test code must be asked for first, because a non-client mouse message carries it in
    // wParam and the frame chooses its reaction by it.
    const LRESULT nHitTest = ::SendMessageW(hWndHost, WM_NCHITTEST, 0, lParamScreen);
    ::SendMessageW(hWndHost, nNcMessage, (WPARAM)nHitTest, lParamScreen);
    // The frame may have gone with the message.
    if ((nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONUP) && ::IsWindow(hWndHost) &&
        m_pNcFrameImpl != NULL)
        m_pNcFrameImpl->RefreshCursor(ptScreen, HTCAPTION, false);
    return false;
}

// ---- the frame's questions ----

bool CExtRibbonBar::NcFrameImplBridge_IsCaptionInBridge() const
{
    // The cast is needed only because IsInFrameCaption is not declared const; it changes no member
    // itself.
    return const_cast<CExtRibbonBar*>(this)->IsInFrameCaption();
}

bool CExtRibbonBar::NcFrameImplBridge_IsDwmCaptionSupported() const
{
    return const_cast<CExtRibbonBar*>(this)->IsInFrameCaption();
}

// Gives the frame's shape for a window that is not maximized. NULL means that there is no region
// to merge: outside the caption mode, when maximized, or when the placement cannot be read. The
// bar keeps no handle to the region it returns.
HRGN CExtRibbonBar::NcFrameImplBridge_GetRegionToMerge()
{
    if (!IsInFrameCaption())
        return NULL;
    WINDOWPLACEMENT wp = {};
    // The length must be filled in before the call, since Windows requires it for reading a
    // placement.
    wp.length = sizeof(wp);
    if (!m_pNcFrameImpl->GetPlacement(&wp) || wp.showCmd == SW_SHOWMAXIMIZED)
        return NULL;
    CWnd* pHost = m_pNcFrameImpl->GetHostWindow();
    CRect rcWnd;
    pHost->GetWindowRect(&rcWnd);
    // A window region is measured from the window's own upper left corner, so the screen rectangle
    // is moved to 0, 0 first.
    rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
    CExtPaintManager* pPM = m_pNcFrameImpl->GetPaintManager();
    return pPM != NULL ? pPM->CreateNcFrameRegion(rcWnd, this, 0) : NULL;
}

// Unlike NcFrameImplBridge_GetRegionToMerge, this also answers for a maximized window.
HRGN CExtRibbonBar::NcFrameImplBridge_GetHitTestRegion()
{
    if (m_pNcFrameImpl == NULL || !IsInFrameCaption())
        return NULL;
    CWnd* pHost = m_pNcFrameImpl->GetHostWindow();
    CExtPaintManager* pPM = m_pNcFrameImpl->GetPaintManager();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pPM == NULL)
        return NULL;
    CRect rcWnd;
    pHost->GetWindowRect(&rcWnd);
    rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
    return pPM->CreateNcFrameRegionEx(rcWnd, this, 0);
}

// Hides the caption buttons when the toolbar leaves no room for the title. The sign is an inverted
// text rectangle from NcFrameImplBridge_AdjustTextRect: a toolbar ending at 500 and text ending at
// 460 give left 500 > right 460. The command is not looked at, so all buttons get the same answer.
bool CExtRibbonBar::NcFrameImplBridge_OverrideCaptionButtonRect(UINT nSysCmd, RECT& rc)
{
    (void)nSysCmd;
    if (QueryCaptionBand(NULL) <= 0 || !g_PaintManagerHolder->IsNcFrameSkinned(this) ||
        m_rcCaptionQatb.IsRectEmpty() || !IsQatbAboveRibbon() || m_rcCaptionText.left <= m_rcCaptionText.right)
        return false;
    rc = kFarOffRect;
    return true;
}

// True means that rc holds the bar's replacement for the asked area; false leaves rc untouched.
bool CExtRibbonBar::NcFrameImplBridge_OverrideHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                                          const MINMAXINFO* pMinMaxInfo, const RECT* prcWindow,
                                                          RECT& rc)
{
    (void)bActive;
    (void)bZoomed;
    (void)pMinMaxInfo;
    if (!IsInFrameCaption() || !g_PaintManagerHolder->IsNcFrameSkinned(this))
        return false;
    switch (nHitTest) {
    case HTCAPTION: {
        int nExtra = 0;
        const int nHeight = QueryCaptionBand(&nExtra);
        CRect rcCaption;
        GetClientRect(&rcCaption);
        // The bottom is worked out before the top moves, as both start from the client top. With a
        // height of 30 and an extra of 4 the caption area runs from 30 to 64.
        rcCaption.bottom = rcCaption.top + 2 * nHeight + nExtra;
        rcCaption.top += nHeight;
        if (m_pFileButton != NULL)
            rcCaption.left = std::max(rcCaption.left, m_pFileButton->Rect().right);
        // The area starts at the toolbar's left edge, not its right, so the toolbar itself lies
        // inside the caption area.
        if (!m_rcCaptionQatb.IsRectEmpty() && IsQatbAboveRibbon())
            rcCaption.left = std::max(rcCaption.left, m_rcCaptionQatb.left);
        ClientToScreen(&rcCaption);
        // The rectangle is in screen coordinates at this point. A caller that wants window
        // coordinates gets the window's origin subtracted, taken from prcWindow when given and
        // otherwise from the host.
        if (!bScreen) {
            CRect rcWindow;
            if (prcWindow != NULL)
                rcWindow = *prcWindow;
            else
                m_pNcFrameImpl->GetHostWindow()->GetWindowRect(&rcWindow);
            rcCaption.OffsetRect(-rcWindow.left, -rcWindow.top);
        }
        rc = rcCaption;
        return true;
    }
    case HTSYSMENU:
        if (IsFrameIconShownWithRibbon(this))
            return false;
        rc = kFarOffRect;
        return true;
    case HTMINBUTTON:
        return NcFrameImplBridge_OverrideCaptionButtonRect(SC_MINIMIZE, rc);
    case HTMAXBUTTON:
        return NcFrameImplBridge_OverrideCaptionButtonRect(SC_MAXIMIZE, rc);
    case HTCLOSE:
        return NcFrameImplBridge_OverrideCaptionButtonRect(SC_CLOSE, rc);
    case HTHELP:
        return NcFrameImplBridge_OverrideCaptionButtonRect(SC_CONTEXTHELP, rc);
    default:
        return false;
    }
}

// The rectangle is never changed; the answer lies in the result. In a skinned caption band it
// follows the paint manager's choice about the icon, otherwise it is true.
bool CExtRibbonBar::NcFrameImplBridge_AdjustIconRect(RECT& rcIcon)
{
    (void)rcIcon;
    if (QueryCaptionBand(NULL) > 0 && IsInFrameCaption() && g_PaintManagerHolder->IsNcFrameSkinned(this))
        return IsFrameIconShownWithRibbon(this);
    return true;
}

// True means that the bar has nothing to say and both arguments are unchanged; false means that
// the drawing flags were replaced and the text may have been moved behind the toolbar.
bool CExtRibbonBar::NcFrameImplBridge_AdjustTextRect(RECT& rcText, UINT& nDrawTextFlags)
{
    if (!IsInFrameCaption())
        return true;
    nDrawTextFlags = g_PaintManagerHolder->GetNcFrameCaptionTextFormat(this);
    if (QueryCaptionBand(NULL) > 0 && g_PaintManagerHolder->IsNcFrameSkinned(this) &&
        !m_rcCaptionQatb.IsRectEmpty()) {
        if (IsQatbAboveRibbon())
            rcText.left = std::max(rcText.left, m_rcCaptionQatb.right);
        // The adjusted copy is kept for NcFrameImplBridge_OverrideCaptionButtonRect. The caller's
        // rectangle stays unadjusted, because NcFrameImplBridge_PaintCaptionText applies the same
        // adjustment to the rectangle it is given.
        m_rcCaptionText = rcText;
        g_PaintManagerHolder->AdjustNcFrameRect(m_rcCaptionText, this, 0);
    }
    return false;
}

void CExtRibbonBar::NcFrameImplBridge_PaintCaptionText(CDC& dc, LPCTSTR lpszText, const RECT& rcText)
{
    if (lpszText == NULL || *lpszText == _T('\0') || !dc.RectVisible(&rcText))
        return;
    RECT rc = rcText;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    pPM->AdjustNcFrameRect(rc, this, 0);
    const bool bActive = m_pNcFrameImpl != NULL && m_pNcFrameImpl->IsActiveCaption();
    pPM->PaintNcFrameCaptionText(dc, rc, lpszText, bActive, this, 0);
}

void CExtRibbonBar::NcFrameImplBridge_PaintOverFrame(CDC& dc, const RECT& rcWnd, const RECT& rcClient)
{
    (void)rcWnd;
    (void)rcClient;
    if (m_pNcFrameImpl == NULL || IsFrameCaptionComposited())
        return;
    CWnd* pHost = m_pNcFrameImpl->GetHostWindow();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return;
    // The frame paints in its window coordinates; the bar's band lies at
    // the host's client origin. Only the caption band is painted: the
    // bridge-painting flag keeps the page's own background out.
    CRect rcHostClient, rcHostWnd;
    pHost->GetClientRect(&rcHostClient);
    pHost->ClientToScreen(&rcHostClient);
    pHost->GetWindowRect(&rcHostWnd);
    // Undoes the painting state on leaving the method, also when painting throws. Creating it
    // moves the viewport and stores the old origin: a host window at 100, 100 with its client area
    // at 108, 130 moves the drawing by 8, 30.
    struct BridgePaintingScope {
        CDC& dc;
        bool& bFlag;
        CPoint ptOldViewport;
        ~BridgePaintingScope()
        {
            bFlag = false;
            dc.SetViewportOrg(ptOldViewport);
        }
    } scope{dc, m_bBridgePainting,
            dc.OffsetViewportOrg(rcHostClient.left - rcHostWnd.left, rcHostClient.top - rcHostWnd.top)};
    // Set only once the scope object exists, so that its destructor is sure to clear the flag
    // again.
    m_bBridgePainting = true;
    DoPaintBackground(&dc);
}

// True means that the message is answered and lResult is its result; false leaves the message to
// the caller's usual handling.
bool CExtRibbonBar::HandleCaptionNcMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    if (m_pNcFrameImpl == NULL)
        return false;
    const HWND hWndHost = m_pNcFrameImpl->GetHostHwnd();
    if (hWndHost == NULL || !::IsWindow(hWndHost))
        return false;
    switch (nMessage) {
    case WM_NCHITTEST: {
        if (!IsInFrameCaption())
            return false;
        // The halves are signed: on a monitor left of the primary one x can be negative, and
        // without the cast 0xFFF6 would read as 65526 instead of -10.
        const CPoint ptScreen((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (IsFrameCaptionComposited()) {
            LRESULT nDwm = HTCLIENT;
            if (g_PaintManagerHolder.m_DWM.DwmDefWindowProc(hWndHost, WM_NCHITTEST, 0, lParam, &nDwm)) {
                switch (nDwm) {
                case HTBORDER:
                case HTTOP:
                case HTBOTTOM:
                case HTLEFT:
                case HTRIGHT:
                case HTTOPLEFT:
                case HTTOPRIGHT:
                case HTBOTTOMLEFT:
                case HTBOTTOMRIGHT:
                case HTMINBUTTON:
                case HTMAXBUTTON:
                case HTCLOSE:
                case HTHELP:
                    // HTTRANSPARENT makes Windows go on to the window beneath in the same thread,
                    // so the host under the bar can answer for its borders and caption buttons.
                    lResult = HTTRANSPARENT;
                    return true;
                default:
                    break;
                }
            }
            CRect rcHost;
            ::GetWindowRect(hWndHost, &rcHost);
            const int nFrame = ::GetSystemMetrics(SM_CYFRAME);
            int nCaption = nFrame + ::GetSystemMetrics(SM_CYCAPTION);
            if (::IsZoomed(hWndHost))
                nCaption += nFrame;
            // With a frame of 4, a caption of 23 and the host's top at 100, y from 100 to 103 is
            // the sizing edge and 104 to 126 the caption; a maximized host extends the caption to
            // 130. Points further down go on to the host's own hit test.
            if (ptScreen.x >= rcHost.left && ptScreen.x < rcHost.right && ptScreen.y >= rcHost.top) {
                if (ptScreen.y < rcHost.top + nFrame) {
                    lResult = HTTOP;
                    return true;
                }
                if (ptScreen.y < rcHost.top + nCaption) {
                    lResult = HTCAPTION;
                    return true;
                }
            }
        }
        const LRESULT nHost = ::SendMessageW(hWndHost, WM_NCHITTEST, 0, lParam);
        CRect rcHot = m_pNcFrameImpl->m_rcBridgeHot;
        // The pointer has left the hot area, so the hover command is dropped and the old area
        // repainted. The new rectangle is empty, which keeps this from running again until another
        // area becomes hot.
        if (nHost == HTCLIENT && !rcHot.IsRectEmpty()) {
            CPoint ptClient = ptScreen;
            ScreenToClient(&ptClient);
            if (!rcHot.PtInRect(ptClient)) {
                m_pNcFrameImpl->m_nHoverCmd = 0;
                InvalidateRect(&rcHot);
                m_pNcFrameImpl->m_rcBridgeHot = CRect(-1, -1, -1, -1);
            }
        }
        // Only the sizing edges and the border pass through. Any other code, HTCAPTION included,
        // becomes HTCLIENT, so the bar receives client mouse messages, which
        // ForwardCaptionMouseMessage can hand to the frame.
        lResult = (nHost >= HTLEFT && nHost <= HTBORDER) ? nHost : HTCLIENT;
        return true;
    }
    case WM_PAINT:
        if (!IsFrameCaptionComposited())
            return false;
        // PaintOnGlass opens its own paint DC, which validates the window, so the message must
        // count as answered and not be painted a second time.
        PaintOnGlass();
        lResult = 0;
        return true;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
        // The parameters go on unchanged: the position is already in screen coordinates and the
        // hit-test code is in wParam.
        lResult = ::SendMessageW(hWndHost, nMessage, wParam, lParam);
        return true;
    case WM_NCRBUTTONUP: {
        CPoint ptClient((short)LOWORD(lParam), (short)HIWORD(lParam));
        ScreenToClient(&ptClient);
        // HandleMouseMove takes client coordinates, hence the conversion. When it returns true the
        // message stays with the caller; otherwise the host gets it with the original parameters.
        if (HandleMouseMove(0, ptClient))
            return false;
        lResult = ::SendMessageW(hWndHost, nMessage, wParam, lParam);
        return true;
    }
    default:
        return false;
    }
}

// Paints from back to front: the caption background, the file button, then the quick access
// buttons. The background must come first, or it would cover the buttons.
void CExtRibbonBar::PaintCaptionBand(CDC& dc)
{
    if (!IsInFrameCaption())
        return;
    CWnd* pGlassTopLevel = NULL;
    if (IsFrameCaptionComposited()) {
        pGlassTopLevel = PaintGlassCaption(dc);
    } else {
        PaintCaptionOverFrameParts(dc);
    }
    // In the caption mode the file button and the quick access buttons
    // (above or below) are painted with the band, not with the page.
    if (m_pFileButton != NULL && m_pFileButton->IsVisible()) {
        const CRect rc = m_pFileButton->GetRect();
        if (!rc.IsRectEmpty() && dc.RectVisible(&rc))
            m_pFileButton->PaintCompound(dc, false, true, false);
    }
    // PaintQatbOnGlass returns false when no button is visible or its picture could not be made;
    // the loop below then paints the buttons directly.
    if (pGlassTopLevel != NULL && PaintQatbOnGlass(dc))
        return;
    for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
        CExtBarButton* pButton = m_arrQatbButtons[i];
        if (!IsShownButton(pButton))
            continue;
        const CRect rc = pButton->GetRect();
        if (!rc.IsRectEmpty() && dc.RectVisible(&rc))
            pButton->Paint(dc);
    }
}

// Finds the square at the left end of the caption band, as wide as the band is high, and gives it
// to the base class as the area the menu should keep clear of.
bool CExtRibbonBar::TrackWindowSystemMenu(HWND hWnd, const POINT* pPoint, bool bFromKeyboard,
                                          const RECT* pRectExclude, int nTrackFlags, bool bBarOwned)
{
    nTrackFlags |= 0x1008000;
    // Declared outside the block because pRectExclude may point to it during the base class call.
    CRect rcSquare(0, 0, 0, 0);
    if (hWnd != NULL && ::IsWindow(hWnd) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 &&
        IsInFrameCaption()) {
        const int nHeight = QueryCaptionBand(NULL);
        GetClientRect(&rcSquare);
        rcSquare.right = rcSquare.left + nHeight;
        rcSquare.bottom = rcSquare.top + nHeight;
        // A toolkit-painted band lies lower in the bar: with a height of 30 the square covers y
        // from 30 to 60, on glass from 0 to 30.
        if (!IsFrameCaptionComposited())
            rcSquare.OffsetRect(0, nHeight);
        ClientToScreen(&rcSquare);
        // The square replaces the caller's rectangle when no point is given or the point lies in
        // it; for a point elsewhere the caller's rectangle stays in force.
        if (pPoint == NULL || rcSquare.PtInRect(*pPoint))
            pRectExclude = &rcSquare;
    }
    return CExtRibbonPage::TrackWindowSystemMenu(hWnd, pPoint, bFromKeyboard, pRectExclude, nTrackFlags, bBarOwned);
}

void CExtRibbonBar::NcFrameImplBridge_AdjustDwmMargins(MARGINS& margins)
{
    g_PaintManagerHolder->AdjustRibbonGlassMargins(margins, this);
}
