// The tab strip's mouse machinery between the window messages and the
// acting operations: press dispatch by hit code, press and hover tracking,
// the drag threshold, tips on the buttons and items, capture and
// cancellation, and the cursor.
#include "ExtTabWnd.h"
#include <algorithm>

using std::max;
using std::min;

#include "ExtControlBar.h"
#include "ExtOnDemandToolTip.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

namespace {

// The comparison is strict and made on each axis separately, so a movement of exactly 5 on both
// axes still counts as a click.
const int kDragThreshold = 5;
const UINT_PTR kToolId = 1;

// Button codes form one closed range from hitEnd up to hitPrevious. Callers test for it before
// they take the other negative codes as a miss and codes from zero up as item indexes, so a new
// button code must lie inside the range.
bool IsButtonCode(int nCode) { return nCode <= CExtTabWnd::hitPrevious && nCode >= CExtTabWnd::hitEnd; }

} // namespace

CString CExtTabWnd::GetButtonTooltipText(int nHitCode)
{
    UINT nId = 0;
    LPCTSTR sBuiltIn = L"";
    switch (nHitCode) {
    case hitPrevious: nId = IDS_TAB_PREVIOUS; sBuiltIn = L"Previous"; break;
    case hitNext: nId = IDS_TAB_NEXT; sBuiltIn = L"Next"; break;
    case hitHelp: nId = IDS_TAB_HELP; sBuiltIn = L"Help"; break;
    // The close and list buttons carry no built-in text. Without a resource string they yield an
    // empty text, and OnHoverTrackStart then hides the tips instead of showing one.
    case hitClose: nId = IDS_TAB_CLOSE; break;
    case hitTabList: nId = IDS_TAB_LIST; break;
    case hitHome: nId = IDS_TAB_HOME; sBuiltIn = L"Home"; break;
    case hitEnd: nId = IDS_TAB_END; sBuiltIn = L"End"; break;
    default: return CString();
    }
    CString s;
    // An empty resource string counts as missing, so the built-in text is used in both cases.
    if (g_ResourceManager->LoadString(s, nId) && !s.IsEmpty())
        return s;
    return CString(sBuiltIn);
}

// The pressed bits are split between m_nStateFlags and m_nPressedFlags. The mapping here must stay
// in step with the one in SetButtonPressed, or a button would be set in one field and read from
// the other.
bool CExtTabWnd::IsButtonPressed(int nHitCode) const
{
    switch (nHitCode) {
    case hitPrevious: return (m_nStateFlags & statePrevPressed) != 0;
    case hitNext: return (m_nStateFlags & stateNextPressed) != 0;
    case hitHome: return (m_nStateFlags & stateHomePressed) != 0;
    case hitEnd: return (m_nPressedFlags & pressedEnd) != 0;
    case hitHelp: return (m_nPressedFlags & pressedHelp) != 0;
    case hitClose: return (m_nPressedFlags & pressedClose) != 0;
    case hitTabList: return (m_nPressedFlags & pressedTabList) != 0;
    default: return false;
    }
}

void CExtTabWnd::SetButtonPressed(int nHitCode, bool bPressed)
{
    // Four of the buttons keep their bit in this field; the cases for previous, next and home
    // redirect the pointer to m_nStateFlags.
    BYTE* pFlags = &m_nPressedFlags;
    BYTE nBit = 0;
    switch (nHitCode) {
    case hitPrevious: pFlags = &m_nStateFlags; nBit = statePrevPressed; break;
    case hitNext: pFlags = &m_nStateFlags; nBit = stateNextPressed; break;
    case hitHome: pFlags = &m_nStateFlags; nBit = stateHomePressed; break;
    case hitEnd: nBit = pressedEnd; break;
    case hitHelp: nBit = pressedHelp; break;
    case hitClose: nBit = pressedClose; break;
    case hitTabList: nBit = pressedTabList; break;
    default: return;
    }
    *pFlags = bPressed ? BYTE(*pFlags | nBit) : BYTE(*pFlags & ~nBit);
}

bool CExtTabWnd::OnMouseButton(CPoint point, bool bPress, int nMouseButton, UINT nFlags)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return false;
    // A press activates the MDI child that holds the strip before the hit test, so HitTest works
    // on the strip as it stands after the activation.
    if (bPress) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
            CMDIFrameWnd* pMdiFrame = ((CMDIChildWnd*)pFrame)->GetMDIFrame();
            if (pMdiFrame != NULL && pMdiFrame->MDIGetActive() != pFrame)
                pMdiFrame->MDIActivate(pFrame);
        }
    }
    const int nCode = HitTest(point);
    if (IsButtonCode(nCode))
        return OnButtonClick(nCode, bPress, nMouseButton, nFlags);
    if (nCode < 0) {
        // A press or release that hits neither a button nor an item ends the running press, gives
        // up the capture and repaints at once, so no pressed look stays behind.
        OnPushTrackStop(true);
        Invalidate();
        UpdateWindow();
        return false;
    }
    // OnTrackMouseMove measures the drag distance from this point, and OnPushTrackStop resets it
    // to (-1, -1), which means no press.
    if (bPress)
        m_ptPress = point;
    else if (m_nPushedCode >= 0 && m_bClosePress) {
        // The index is saved first because OnPushTrackStop sets m_nPushedCode to -1.
        const int nPushed = m_nPushedCode;
        OnPushTrackStop(true);
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        TAB_ITEM_INFO* pItem = GetItem(nPushed);
        // The close happens only if the cursor is still inside the close button of the item that
        // was pressed. A release over another item just ends the press, and no item click follows.
        if (pItem != NULL && CRect(pItem->GetCloseButtonRect()).PtInRect(ptCursor))
            OnItemCloseButtonClick(nPushed);
        return true;
    }
    return OnItemClick(nCode, bPress, nMouseButton, nFlags);
}

bool CExtTabWnd::OnPushTrackStart(int nMouseButton, int nHitCode)
{
    // While one press is tracked, a press with another mouse button or on another target is
    // refused and changes nothing; a repeat of the same press starts afresh.
    if (m_nPushedMouseButton >= 0 && m_nPushedCode != -1 &&
        (m_nPushedMouseButton != nMouseButton || m_nPushedCode != nHitCode))
        return false;
    // All pressed bits are cleared before one is set, so at most one button looks pressed.
    m_nStateFlags &= ~(statePrevPressed | stateNextPressed | stateHomePressed);
    m_nPressedFlags = 0;
    if (IsButtonCode(nHitCode)) {
        if (nMouseButton != mouseLeft || !IsButtonEnabled(nHitCode))
            return false;
        SetButtonPressed(nHitCode, true);
        InvalidateLayout(true);
    }
    m_nStateFlags |= statePushTracking;
    m_bClosePress = false;
    m_nPushedMouseButton = nMouseButton;
    m_nPushedCode = nHitCode;
    // Only codes from zero up are item indexes, so GetItem is not asked about buttons.
    if (TAB_ITEM_INFO* pItem = nHitCode >= 0 ? GetItem(nHitCode) : NULL) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        // A press inside the close button counts as a close press, which also keeps
        // OnTrackMouseMove from starting a drag. With tabExCloseOnSelectedOnly set, that holds for
        // the selected item alone.
        if (CRect(pItem->GetCloseButtonRect()).PtInRect(ptCursor) &&
            ((GetTabStyleEx() & tabExCloseOnSelectedOnly) == 0 || nHitCode == m_nSelIndex))
            m_bClosePress = true;
    }
    // The capture brings in moves and the release even when the cursor has left the strip.
    if (CExtMouseCaptureSink::GetCapture() != m_hWnd)
        CExtMouseCaptureSink::SetCapture(m_hWnd);
    return true;
}

// Ends a press whatever its target. OnCaptureChanged passes false, since by then the capture
// belongs to another window.
void CExtTabWnd::OnPushTrackStop(bool bReleaseCapture)
{
    if ((GetTabStyle() & tabScrollByPage) == 0 && m_nPendingScroll != 0 && m_hWnd != NULL)
        SendMessage(WM_CANCELMODE);
    m_ptPress = CPoint(-1, -1);
    // This must run while m_nPushedCode still names the button, so before the resets below.
    if (IsButtonCode(m_nPushedCode)) {
        SetButtonPressed(m_nPushedCode, false);
        InvalidateLayout(true);
    }
    m_bClosePress = false;
    m_nStateFlags &= ~statePushTracking;
    m_nPushedCode = -1;
    m_nPushedMouseButton = -1;
    // The capture is released only if the strip still holds it; otherwise another window would
    // lose its own.
    if (bReleaseCapture && m_hWnd != NULL && CExtMouseCaptureSink::GetCapture() == m_hWnd)
        CExtMouseCaptureSink::ReleaseCapture();
}

// Returns true when the code is tracked, whether newly or already, and false when hovering is not
// permitted, in which case no state has changed.
bool CExtTabWnd::OnHoverTrackStart(int nHitCode)
{
    if (nHitCode == m_nHoverTrackedCode)
        return true;
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true))
        return false;
    m_nHoverIndex = nHitCode;
    m_nStateFlags |= stateHoverTracking;
    Invalidate();
    UpdateWindow();
    // With the capture held, a move outside the strip still arrives, its hit test misses, and the
    // hover can be ended.
    if (CExtMouseCaptureSink::GetCapture() != m_hWnd)
        CExtMouseCaptureSink::SetCapture(m_hWnd);
    m_nHoverTrackedCode = nHitCode;
    if (!IsTooltipEnabled())
        return true;
    // Only buttons get their tip here. For an item the text stays empty and any old tip is hidden;
    // OnTrackMouseMove then chooses the item's own text.
    const CString sText = IsButtonCode(nHitCode) ? GetButtonTooltipText(nHitCode) : CString();
    if (sText.IsEmpty()) {
        HideAllTips();
        return true;
    }
    ShowTipText(sText, CRect(GetButtonRect(nHitCode)), false);
    return true;
}

void CExtTabWnd::OnHoverTrackStop(bool bReleaseCapture)
{
    // Reset even when no hover is tracked, so that the next OnHoverTrackStart is not mistaken for
    // a repeat.
    m_nHoverTrackedCode = -1;
    if ((m_nStateFlags & stateHoverTracking) == 0)
        return;
    m_nHoverIndex = -1;
    // The flag must be off before the capture is released: OnCaptureChanged sends WM_CANCELMODE if
    // it finds the flag still set.
    m_nStateFlags &= ~stateHoverTracking;
    if (m_hWnd != NULL)
        Invalidate();
    if (bReleaseCapture && m_hWnd != NULL && CExtMouseCaptureSink::GetCapture() == m_hWnd)
        CExtMouseCaptureSink::ReleaseCapture();
}

bool CExtTabWnd::IsHoverRepaintNeeded()
{
    // Items with close buttons need a repaint whenever the hovered item changes; otherwise the
    // paint manager decides.
    if ((GetTabStyleEx() & tabExItemCloseButtons) != 0)
        return true;
    return GetPaintManager()->QueryTabStripSkin(this, 1);
}

void CExtTabWnd::HideAllTips()
{
    // The site's pointer is read directly and tested for null, so hiding also works when there is
    // no shared tip window.
    if (CExtPopupMenuTipWnd* pTip = g_bUseSharedTipWnd ? g_ExtPopupMenuSite.m_pWndToolTip : NULL)
        if (pTip->GetSafeHwnd() != NULL && pTip->IsTipVisible())
            pTip->Hide();
    // ShowTipText may have used either the shared tip or the strip's own tooltip, so both are
    // cleared.
    if (m_wndToolTip.m_hWnd != NULL && ::IsWindow(m_wndToolTip.m_hWnd))
        m_wndToolTip.DelTool(this, kToolId);
    CWnd::CancelToolTips();
}

// The shared tip window takes precedence and gets a screen rectangle; the strip's own tooltip gets
// the client rectangle, and bInflate has no effect on it. Inflating adds 4 on each side, so a 100
// by 20 area becomes 108 by 28.
void CExtTabWnd::ShowTipText(const CString& sText, const CRect& rcClient, bool bInflate)
{
    if (CExtPopupMenuTipWnd* pTip = GetSharedTipWnd()) {
        CRect rc = rcClient;
        if (bInflate)
            rc.InflateRect(4, 4);
        ClientToScreen(&rc);
        ShowSharedTip(pTip, rc, sText);
        return;
    }
    if (ExtEnsureToolTip(m_wndToolTip, this)) {
        // The previous tool goes first, because the same id is used again with a new text and
        // area.
        m_wndToolTip.DelTool(this, kToolId);
        m_wndToolTip.AddTool(this, sText, &rcClient, kToolId);
    }
}

CExtPopupMenuTipWnd* CExtTabWnd::GetSharedTipWnd()
{
    return g_bUseSharedTipWnd ? g_ExtPopupMenuSite.GetTipWnd() : NULL;
}

void CExtTabWnd::ShowSharedTip(CExtPopupMenuTipWnd* pTip, const CRect& rcScreen, const CString& sText)
{
    if (pTip == NULL)
        return;
    pTip->SetTipStyle(4);
    pTip->SetText(sText);
    pTip->Show(this, rcScreen, false, NULL);
}

void CExtTabWnd::OnTrackMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (IsItemDragging())
        return;
    // During a press, moves serve only the press itself; hover state and item tips are not
    // updated.
    if ((m_nStateFlags & statePushTracking) != 0) {
        if (m_nPushedCode < 0) {
            HideAllTips();
            if ((m_nStateFlags & (statePrevPressed | stateNextPressed | stateHomePressed)) != 0)
                return;
            // Tracking is on, yet no button is marked pressed and no scrolling runs, so the
            // leftover press is cancelled.
            if (m_nPressedFlags == 0 && !IsAutoScrolling())
                SendMessage(WM_CANCELMODE);
            return;
        }
        // For a press at (40, 10), a move to (45, 15) is still a click, while (46, 10) starts the
        // drag if CanDragItem agrees.
        if (m_ptPress.x >= 0 && !m_bClosePress &&
            (abs(point.x - m_ptPress.x) > kDragThreshold || abs(point.y - m_ptPress.y) > kDragThreshold) &&
            CanDragItem(m_nPushedCode)) {
            HideAllTips();
            TrackItemDrag(m_nPushedCode);
        }
        return;
    }
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true)) {
        // Hover tracking holds the capture: kept now, it would take the next
        // click anywhere once another window is active.
        OnHoverTrackStop(true);
        HideAllTips();
        return;
    }
    const int nCode = HitTest(point);
    if (IsButtonCode(nCode)) {
        if (nCode == m_nHoverTrackedCode || OnHoverTrackStart(nCode))
            return;
        HideAllTips();
        return;
    }
    if (nCode < 0) {
        OnHoverTrackStop(true);
        Invalidate();
        UpdateWindow();
        HideAllTips();
        return;
    }
    // Moves within the same item cause no repaint here.
    if (nCode != m_nHoverTrackedCode && (!OnHoverTrackStart(nCode) || IsHoverRepaintNeeded())) {
        Invalidate();
        UpdateWindow();
    }
    if (m_nVisibleCount > 0) {
        if ((GetTabStyle() & tabHoverSelection) != 0) {
            // Moves inside the item already waiting for selection leave the delay alone; only a
            // different item restarts it.
            if (nCode != m_nDelayedSelIndex) {
                SetDelayedSelectItem(-1);
                SetDelayedSelectItem(nCode, 200);
            }
        } else if (IsTooltipEnabled()) {
            TAB_ITEM_INFO* pItem = GetItem(nCode);
            CString sText = pItem->GetTooltip();
            // An item's own tooltip text wins. Its caption serves as the tip only when it was
            // shortened on the strip.
            if (sText.IsEmpty() && IsAnyItemShortened() && pItem->IsTextShortened())
                sText = pItem->GetText();
            if (!sText.IsEmpty()) {
                const CRect rc = GetItemClientRect(nCode);
                ShowTipText(sText, rc, GetSharedTipWnd() != NULL);
                return;
            }
        }
    }
    // Reached by items without a tip text and by strips that select on hover, so a tip from the
    // previous item does not linger.
    HideAllTips();
}

void CExtTabWnd::OnCaptureChanged(HWND hWndNew)
{
    // Another window now has the capture, so both kinds of tracking end without releasing it.
    if (hWndNew != NULL && hWndNew != m_hWnd) {
        OnPushTrackStop(false);
        OnHoverTrackStop(false);
    } else if ((m_nStateFlags & stateHoverTracking) != 0) {
        SendMessage(WM_CANCELMODE);
    }
}

void CExtTabWnd::OnCancelMode()
{
    if ((GetTabStyle() & tabScrollByPage) == 0) {
        // The pending scroll is zeroed before OnPushTrackStop is called, because that method sends
        // WM_CANCELMODE while one is pending and the two would call each other without end.
        m_nPendingScroll = 0;
        KillTimer(timerScroll);
    }
    OnPushTrackStop(true);
    OnHoverTrackStop(true);
}

bool CExtTabWnd::OnSetCursor()
{
    // A customizing or context-help frame shows its own cursor.
    if (IsInCustomizeMode() || CExtControlBar::IsInHelpMode(this))
        return false;
    // This is a shared system cursor, so it is not destroyed after use.
    HCURSOR hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    if (hCursor == NULL)
        return false;
    ::SetCursor(hCursor);
    return true;
}
