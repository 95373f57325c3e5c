// The skinned frame's painting and its composition attributes.
#include "ExtNcFrameImpl.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"

namespace {

// A caption button's paint state: 0 unavailable, 1 normal, 2 hovered, 3
// pressed.
int CaptionButtonState(const RECT& rc, bool bAvailable, bool bHovered, bool bPressed, bool bAnyPressed)
{
    // An empty rectangle counts as unavailable, so a button that has no place in the caption gets
    // state 0 even if it is pressed or hovered.
    if (::IsRectEmpty(&rc) || !bAvailable)
        return 0;
    if (bPressed)
        return 3;
    // While one button is held down no other shows as hovered: with Close pressed and the pointer
    // over Maximize, Close gets 3 and Maximize 1.
    if (bHovered && !bAnyPressed)
        return 2;
    return 1;
}

} // namespace

// Both rectangles come back relative to the window's top left corner. A window at
// (100,50)-(500,350) whose client is (108,80)-(492,342) on screen gives (0,0)-(400,300) and
// (8,30)-(392,292). On false the rectangles are not filled in and must not be used.
bool CExtNcFrameImpl::GetFramePaintRects(RECT& rcWnd, RECT& rcClient, int& nBridgeCaption)
{
    nBridgeCaption = 0;
    const HWND hWnd = GetHostHwnd();
    CExtPaintManager* pPM = GetPaintManager();
    if (hWnd == NULL || !::IsWindow(hWnd) || pPM == NULL)
        return false;
    if (m_pBridge != NULL && m_pBridge->NcFrameImplBridge_IsCaptionInBridge())
        nBridgeCaption = pPM->NcFrameGetCaptionMetric(IsActiveCaption(), GetHostWindow(), 0);
    ::GetWindowRect(hWnd, &rcWnd);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&rcClient), 2);
    // The mapping may come back with its sides exchanged for a mirrored window; the clipping and
    // painting need left before right.
    if (rcClient.left > rcClient.right)
        std::swap(rcClient.left, rcClient.right);
    ::OffsetRect(&rcClient, -rcWnd.left, -rcWnd.top);
    ::OffsetRect(&rcWnd, -rcWnd.left, -rcWnd.top);
    // A caption drawn inside the bridge takes the top of the client area, so that band is counted
    // as frame: with a height of 30, a client top of 30 becomes 60.
    rcClient.top += nBridgeCaption;
    return true;
}

void CExtNcFrameImpl::PaintNcArea(CDC& dc, bool bIncludeClient)
{
    RECT rcWnd, rcClient;
    int nBridgeCaption = 0;
    if (dc.GetSafeHdc() == NULL || !GetFramePaintRects(rcWnd, rcClient, nBridgeCaption))
        return;
    // The rectangles are measured from the physical left edge, which a mirrored device context
    // would flip. The caller's layout is put back at the end.
    const DWORD dwLayout = ::GetLayout(dc.GetSafeHdc());
    ::SetLayout(dc.GetSafeHdc(), 0);
    if (!bIncludeClient) {
        ::ExcludeClipRect(dc.GetSafeHdc(), rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
        const HWND hWndBridge = m_pBridge != NULL ? m_pBridge->NcFrameImplBridge_GetSafeHwnd() : NULL;
        // The caption band belongs to the bridge's own window, so that window is made to repaint
        // it at once.
        if (nBridgeCaption != 0 && hWndBridge != NULL && ::IsWindow(hWndBridge)) {
            RECT rcBand;
            ::GetClientRect(hWndBridge, &rcBand);
            rcBand.bottom = rcBand.top + nBridgeCaption;
            ::InvalidateRect(hWndBridge, &rcBand, TRUE);
            ::UpdateWindow(hWndBridge);
        }
    }
    {
        // The inner block ends dcMem before the layout is restored, so its destructor still works
        // on dc in layout 0.
        CExtMemoryDC dcMem(&dc, &rcWnd, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        CDC& dcPaint = dcMem.GetSafeHdc() != NULL ? static_cast<CDC&>(dcMem) : dc;
        // This call also recalculates the caption layout, so m_rcText is read only after it.
        PaintFrameParts(dcPaint, bIncludeClient);
        if (m_pBridge != NULL && !bIncludeClient) {
            m_pBridge->NcFrameImplBridge_PaintOverFrame(dcPaint, rcWnd, rcClient);
            RECT rcText = m_rcText;
            UINT nDrawTextFlags = DT_VCENTER | DT_SINGLELINE;
            // False means the bridge draws the text itself. PaintFrameParts asks the same question
            // and then passes an empty text, so both answers must agree or the caption is drawn
            // twice or not at all.
            if (!m_pBridge->NcFrameImplBridge_AdjustTextRect(rcText, nDrawTextFlags)) {
                CString strText;
                GetHostWindow()->GetWindowText(strText);
                m_pBridge->NcFrameImplBridge_PaintCaptionText(dcPaint, strText, rcText);
            }
        }
    }
    ::SetLayout(dc.GetSafeHdc(), dwLayout);
}

void CExtNcFrameImpl::PaintFrameParts(CDC& dc, bool bIncludeClient)
{
    RECT rcWnd, rcClient;
    int nBridgeCaption = 0;
    if (dc.GetSafeHdc() == NULL || !GetFramePaintRects(rcWnd, rcClient, nBridgeCaption))
        return;
    const HWND hWnd = GetHostHwnd();
    CWnd* pWnd = GetHostWindow();
    CExtPaintManager* pPM = GetPaintManager();
    // The caller's clipping stays as it was.
    const int nSavedDC = dc.SaveDC();
    if (!bIncludeClient)
        dc.ExcludeClipRect(&rcClient);
    // Must come before the button states and the icon and text copies below, which read the
    // caption rectangles.
    RecalcCaptionLayout();

    const bool bIconic = ::IsIconic(hWnd) != FALSE;
    const bool bAnyPressed = m_nPressedCmd != 0;
    // SC_RESTORE belongs to whichever button currently offers it: Minimize on a minimised window,
    // otherwise Maximize. A hovered SC_RESTORE on a minimised window therefore lights only
    // Minimize.
    const auto matchesMaximize = [bIconic](UINT nCmd) {
        return nCmd == SC_MAXIMIZE || (nCmd == SC_RESTORE && !bIconic);
    };
    const auto matchesMinimize = [bIconic](UINT nCmd) {
        return nCmd == SC_MINIMIZE || (nCmd == SC_RESTORE && bIconic);
    };
    const int nHelpState = CaptionButtonState(m_rcHelp, IsSysCommandAvailable(SC_CONTEXTHELP),
                                              m_nHoverCmd == SC_CONTEXTHELP, m_nPressedCmd == SC_CONTEXTHELP,
                                              bAnyPressed);
    const int nMinimizeState =
        CaptionButtonState(m_rcMinimize, IsSysCommandAvailable(bIconic ? SC_RESTORE : SC_MINIMIZE),
                           matchesMinimize(m_nHoverCmd), matchesMinimize(m_nPressedCmd), bAnyPressed);
    const int nMaximizeState =
        CaptionButtonState(m_rcMaximize, IsSysCommandAvailable(SC_RESTORE) || IsSysCommandAvailable(SC_MAXIMIZE),
                           matchesMaximize(m_nHoverCmd), matchesMaximize(m_nPressedCmd), bAnyPressed);
    const int nCloseState = CaptionButtonState(m_rcClose, IsSysCommandAvailable(SC_CLOSE), m_nHoverCmd == SC_CLOSE,
                                               m_nPressedCmd == SC_CLOSE, bAnyPressed);

    RECT rcIcon = m_rcIcon, rcText = m_rcText;
    UINT nDrawTextFlags = DT_VCENTER | DT_SINGLELINE;
    bool bDrawIcon = true, bDrawText = true;
    // The bridge adjusts local copies, so the stored layout keeps its own rectangles.
    if (m_pBridge != NULL) {
        bDrawIcon = m_pBridge->NcFrameImplBridge_AdjustIconRect(rcIcon);
        bDrawText = m_pBridge->NcFrameImplBridge_AdjustTextRect(rcText, nDrawTextFlags);
    }
    CExtCmdIcon icon;
    if (bDrawIcon)
        GetCaptionIcon(icon);
    CString strText;
    pWnd->GetWindowText(strText);
    pPM->NcFramePaint(dc, bDrawIcon && !icon.IsEmpty() ? &icon : NULL, bDrawText ? LPCTSTR(strText) : L"",
                      nDrawTextFlags, rcWnd, rcClient, rcIcon, rcText, m_rcHelp, m_rcMinimize, m_rcMaximize, m_rcClose,
                      IsActiveCaption(), ::IsWindowEnabled(hWnd) != FALSE, ::IsZoomed(hWnd) != FALSE, nHelpState,
                      nMinimizeState, nMaximizeState, nCloseState, pWnd, 0);
    dc.RestoreDC(nSavedDC);
}

void CExtNcFrameImpl::ApplyDwmAttributes()
{
    // Without composition, or when the caption is not bridged, the window's attributes are left
    // untouched.
    if (!g_PaintManagerHolder.m_DWM.IsCompositionEnabled())
        return;
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd) || !IsDwmCaptionBridged())
        return;
    const DWORD dwPolicy = DWMNCRP_ENABLED;
    g_PaintManagerHolder.m_DWM.DwmSetWindowAttribute(hWnd, DWMWA_NCRENDERING_POLICY, &dwPolicy, sizeof(dwPolicy));
    // Lets what is painted in the non-client area show on the frame that DWM draws.
    const BOOL bAllow = TRUE;
    g_PaintManagerHolder.m_DWM.DwmSetWindowAttribute(hWnd, DWMWA_ALLOW_NCPAINT, &bAllow, sizeof(bAllow));
}
