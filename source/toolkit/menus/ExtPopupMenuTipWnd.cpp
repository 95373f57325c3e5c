/*
 * Shows a rectangular or balloon-shaped tip next to a screen rectangle and hides it when the
 * situation changes. ShowTip creates or reuses the window, CalcLayout and CalcShapeAround measure
 * the text and build the window region, and the result is placed while still hidden. Ordinary tips
 * then appear through timerShow, and two polling timers watch the pointer, the buttons, Alt and
 * menu tracking. Tips flagged layeredTip skip the timers and show at once or in the caller's
 * deferred batch. m_nPlacementFlags carries layout choices on to placement and painting, and
 * HideTip clears the state that marks a tip as shown.
 */
#include "ExtPopupMenuTipWnd.h"
#include "ExtScreenFacilities.h"
#include <utility>
#include "AfxWndClass.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuSite.h"

IMPLEMENT_DYNCREATE(CExtPopupMenuTipWnd, CExtPopupBaseWnd)

CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*>& CExtPopupMenuTipWnd::g_listAllTips = g_listExtPopupMenuTipWnds;

namespace {

bool IsVistaOrLater()
{
    return g_PaintManagerHolder.IsWinVistaOrLater();
}

CExtPaintManager* PaintManager()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// The mouse capture belongs to a toolkit scroll bar, which keeps tips.
bool IsCaptureHeldByScrollBar()
{
    // GetCapture sees only windows of the calling thread, and FromHandlePermanent gives NULL for a
    // window without a lasting MFC object; both cases count as "not a scroll bar".
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetCapture());
    if (pWnd == NULL)
        return false;
    // Walking up the base classes makes classes derived from CExtScrollBar count too.
    for (CRuntimeClass* pClass = pWnd->GetRuntimeClass(); pClass != NULL; pClass = pClass->m_pBaseClass)
        if (::lstrcmpA(pClass->m_lpszClassName, "CExtScrollBar") == 0)
            return true;
    return false;
}

} // namespace

// Each tip joins the global list for its whole lifetime, so ReapplyLayeredAlphaToAll can reach it;
// the destructor takes it out again.
CExtPopupMenuTipWnd::CExtPopupMenuTipWnd()
{
    LoadBuiltInIcon(m_icon);
    g_listAllTips.AddTail(this);
}

CExtPopupMenuTipWnd::~CExtPopupMenuTipWnd()
{
    // At exit the list is emptied before the menu site deletes its tip; an
    // emptied list finds nothing.
    if (POSITION pos = g_listAllTips.Find(this))
        g_listAllTips.RemoveAt(pos);
    // Destroyed here, while the members and the WindowProc of this class still exist for the
    // messages that destruction sends.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

// Draws the default icon pixel by pixel, so no resource is needed. False when the bitmap cannot be
// created or the icon ends up empty.
bool CExtPopupMenuTipWnd::LoadBuiltInIcon(CExtCmdIcon& icon)
{
    // A light-blue speech balloon with a dark-blue letter i.
    CExtBitmap bmp;
    if (!bmp.CreateFilled(RGB(255, 255, 255), CSize(kIconSize, kIconSize), 0))
        return false;
    const COLORREF clrBalloon = RGB(160, 200, 255), clrEdge = RGB(40, 90, 190), clrLetter = RGB(0, 40, 150);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Doubled coordinates put the ellipse's centre between pixels, at (7.5, 5.5), without
            // fractions.
            const int dx = 2 * x - 15, dy = 2 * y - 11;
            // Squared distance from the centre in percent: up to 100 is inside the ellipse, and 80
            // to 100 becomes its dark edge. Pixel (0, 5) has dx = -15 and dy = -1, giving 100 + 0,
            // so it is just inside and drawn as edge.
            const int d = dx * dx * 100 / (15 * 15) + dy * dy * 100 / (11 * 11);
            // The tail is a small triangle that narrows downwards: row 11 covers columns 3 to 6,
            // row 14 only column 3.
            const bool bTail = y >= 11 && y <= 14 && x >= 3 && x <= 3 + (14 - y);
            if (d <= 100 || bTail)
                bmp.SetPixelColorAndAlpha(x, y, d >= 80 && !bTail ? clrEdge : clrBalloon, 255);
        }
    // The dot of the letter in rows 2 and 3; row 4 stays balloon-coloured and the stem follows in
    // rows 5 to 9.
    for (int y = 2; y <= 3; ++y)
        for (int x = 7; x <= 8; ++x)
            bmp.SetPixelColorAndAlpha(x, y, clrLetter, 255);
    for (int y = 5; y <= 9; ++y)
        for (int x = 7; x <= 8; ++x)
            bmp.SetPixelColorAndAlpha(x, y, clrLetter, 255);
    icon.m_bmpNormal = bmp;
    return !icon.IsEmpty();
}

// NULL counts as empty text. Set the text before ShowTip: the window is measured there, and a
// repeated call for the same item returns without measuring again.
void CExtPopupMenuTipWnd::SetText(LPCTSTR sText)
{
    m_sText = sText != NULL ? sText : L"";
    m_sText.Trim();
}

// A negative size means that the paint manager decides. The prepared shadow belongs to the old
// size, so it is dropped when the size changes.
void CExtPopupMenuTipWnd::SetTipShadowSize(int nSize)
{
    if (m_nTipShadowSize == nSize)
        return;
    m_nTipShadowSize = nSize;
    m_ShadowMain.Reset();
}

// Width of the shadow painted inside the tip window itself. Layout and painting both call this, so
// the strip reserved on the right and bottom matches the one drawn. It is 0 when the separate
// shadow window is available.
int CExtPopupMenuTipWnd::GetEffectiveShadowSize() const
{
    // No painted shadow where it would darken blank pixels.
    if (m_ctrlShadow.IsAvailable() || !CExtScreenFacilities::CanReadScreen())
        return 0;
    if (m_nTipShadowSize >= 0)
        return m_nTipShadowSize;
    CExtPaintManager* pPM = PaintManager();
    const int nSize = pPM != NULL ? pPM->GetTipWindowShadowSize() : 0;
    return nSize < 0 ? 0 : nSize;
}

// Work area of the monitor nearest to the point, so a point off every screen still gets a usable
// rectangle. If the monitor query fails, the primary monitor's work area is used.
CRect CExtPopupMenuTipWnd::GetBounds(const POINT& pt)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (hMonitor == NULL || !::GetMonitorInfoW(hMonitor, &mi)) {
        CRect rc;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        return rc;
    }
    // Menus and their tips stay in the work area.
    return CRect(mi.rcWork);
}

// Reads the style from the window instead of repeating the conditions of CreateTipWindow, since
// the alpha, the flags or desktop composition may have changed after creation.
bool CExtPopupMenuTipWnd::IsCreatedLayered() const
{
    return GetSafeHwnd() != NULL && (::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

// Does nothing for a window that is not layered or when the system function was not found, so
// callers need no check of their own.
void CExtPopupMenuTipWnd::SetLayeredAlpha(BYTE nAlpha)
{
    if (IsCreatedLayered() && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL)
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes(m_hWnd, 0, nAlpha, LWA_ALPHA);
}

// Creates the window hidden and with zero size; ShowTip gives it its place and region. False when
// creation fails.
bool CExtPopupMenuTipWnd::CreateTipWindow(CWnd* pWndOwner)
{
    LPCTSTR sClass = AfxRegisterWndClass(CS_GLOBALCLASS | CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                                         ::LoadCursorW(NULL, MAKEINTRESOURCEW(32512)), NULL, NULL);
    const bool b2000 = g_PaintManagerHolder.IsWin2000OrLater();
    DWORD dwExStyle = WS_EX_TOPMOST;
    if (b2000)
        dwExStyle |= WS_EX_NOINHERITLAYOUT;
    bool bLayered;
    // A layeredTip window is layered only when it needs it: for an alpha other than 255 or a later
    // alpha update, or under desktop composition. Other tips are layered wherever the system
    // offers the alpha function.
    if ((m_nLayeredFlags & layeredTip) != 0)
        bLayered = (b2000 && (m_nAlpha != 255 || (m_nLayeredFlags & layeredApplyAlpha) != 0))
            || (IsVistaOrLater() && g_PaintManagerHolder.m_DWM.IsCompositionEnabled());
    else
        bLayered = b2000 && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL;
    if (bLayered)
        dwExStyle |= WS_EX_LAYERED;
    if (!CreateEx(dwExStyle, sClass, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL, NULL))
        return false;
    // Kept apart from m_hWndOwner, which HideTip clears: ShowTip compares this one to see whether
    // the hidden window can be reused or must be created again for another owner.
    m_hWndCreatedFor = pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL;
    if (bLayered) {
        if ((m_nLayeredFlags & layeredTip) == 0) {
            // Shown once invisibly so that the first real showing paints.
            SetLayeredAlpha(1);
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
            ::UpdateWindow(m_hWnd);
            SetLayeredAlpha(255);
        } else
            SetLayeredAlpha(0);
    }
    return true;
}

// Lays the tip out for an item in screen coordinates and shows it, or starts the timer that will.
// True also when there is nothing to do (styleNone, or the same item again); false when the window
// or its region cannot be made. With pHDWP a layered tip may join the caller's batch of window
// moves.
bool CExtPopupMenuTipWnd::ShowTip(CWnd* pWndOwner, const RECT& rcItemIn, bool bShowNow, HDWP* pHDWP)
{
    if (m_nTipStyle == styleNone) {
        HideTip();
        return true;
    }
    CRect rcItem(rcItemIn);
    rcItem.NormalizeRect();
    HWND hWndOwner = pWndOwner != NULL ? pWndOwner->GetSafeHwnd() : NULL;
    bool bQuick = false;
    if (GetSafeHwnd() != NULL) {
        // m_hWndOwner is set only at the end of a successful call and cleared by HideTip, so this
        // skips a repeat for an item whose tip is already up or waiting for its timer, without
        // restarting the delay.
        if (m_hWndOwner != NULL && ::EqualRect(&m_rcItem, &rcItem))
            return true;
        // Must be read before HideTip hides the window. Moving from one visible tip to the next
        // item uses the shorter delay.
        bQuick = !bShowNow && ::IsWindowVisible(m_hWnd);
        HideTip();
        if (m_hWndCreatedFor != hWndOwner)
            DestroyWindow();
    }
    if (GetSafeHwnd() == NULL && !CreateTipWindow(pWndOwner))
        return false;
    // Set after HideTip, which empties the rectangle, and before CalcLayout, which may pick the
    // monitor from it.
    m_rcItem = rcItem;
    const CRect rcBounds = GetBounds(rcItem.CenterPoint());
    if (m_nTipStyle < styleBalloon || m_nTipStyle > styleRectAboveNoIcon)
        return false;

    const UINT nHiddenMove = SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
    CSize size;
    HRGN hRgn = NULL;
    CPoint ptWindow;
    {
        CClientDC dc(this);
        if (m_nTipStyle <= styleBalloonNoIcon) {
            // The anchor must be known before CalcLayout: CalcShapeAround compares it with the
            // monitor's bounds to choose the tail's side.
            m_ptTip = CPoint(rcItem.left + kAnchorOffset / 2, rcItem.top + kAnchorOffset / 2);
            hRgn = CalcLayout(dc, size);
            if (hRgn == NULL)
                return false;
            // By default the balloon lies up and left of the anchor. With the tail on the left, x
            // includes the width that is subtracted again below, so the window starts at
            // rcItem.right - 30 + kBalloonMarginX whatever its width; the vertical case works the
            // same way.
            int x = m_ptTip.x, y = m_ptTip.y;
            if ((m_nPlacementFlags & placeTailLeft) != 0)
                x = rcItem.right + size.cx - 30;
            if ((m_nPlacementFlags & placeTailTop) != 0)
                y = rcItem.bottom + size.cy - 30;
            ptWindow = CPoint(kBalloonMarginX + x - size.cx, kBalloonMarginY + y - size.cy);
        } else {
            hRgn = CalcLayout(dc, size);
            if (hRgn == NULL)
                return false;
            int x = rcItem.CenterPoint().x, y;
            const bool bRightEdge = (m_nPlacementFlags & placeRightEdge) != 0;
            if (bRightEdge)
                x -= rcItem.Width() + size.cx;
            if (m_nTipStyle >= styleRectAbove)
                y = rcItem.top - size.cy - 3;
            else {
                // A tip below the item follows the pointer when that is inside the item, and must
                // start under the cursor image so as not to be covered by it.
                CPoint ptCursor;
                ICONINFO ii = {};
                bool bCursorImage = false;
                int nCursorHeight = 0;
                if (::GetCursorPos(&ptCursor) && rcItem.PtInRect(ptCursor)
                    && ::GetIconInfo(::LoadCursorW(NULL, MAKEINTRESOURCEW(32512)), &ii)) {
                    BITMAP bm = {};
                    HBITMAP hbm = ii.hbmColor != NULL ? ii.hbmColor : ii.hbmMask;
                    if (hbm != NULL && ::GetObjectW(hbm, sizeof(bm), &bm) != 0) {
                        // A cursor without a colour bitmap keeps its two masks stacked in one
                        // bitmap, so a mask 64 pixels high means a cursor of 32.
                        nCursorHeight = ii.hbmColor != NULL ? bm.bmHeight : bm.bmHeight / 2;
                        if (!g_PaintManagerHolder.IsWinXPOrLater() && nCursorHeight > 16)
                            nCursorHeight = 16;
                        bCursorImage = true;
                    }
                    // GetIconInfo hands out copies of both bitmaps; they belong to the caller and
                    // would leak with each tip if not deleted.
                    if (ii.hbmColor != NULL)
                        ::DeleteObject(ii.hbmColor);
                    if (ii.hbmMask != NULL)
                        ::DeleteObject(ii.hbmMask);
                }
                if (bCursorImage) {
                    x = ptCursor.x - (bRightEdge ? size.cx : 0);
                    // Below the cursor image, but never over the item: with the pointer at y =
                    // 100, a cursor height of 32 and the item's bottom at 140, 132 is raised to
                    // 140.
                    y = ptCursor.y + nCursorHeight;
                    if (y < rcItem.bottom)
                        y = rcItem.bottom;
                } else
                    y = rcItem.bottom + kDistanceBelowItem;
            }
            if ((m_nPlacementFlags & placeBottomEdge) != 0)
                y = m_nTipStyle >= styleRectAbove ? rcItem.bottom + kDistanceBelowItem
                                                   : rcItem.top - kDistanceBelowItem;
            // Right before left and bottom before top: a tip larger than the work area keeps its
            // left and top edges visible. With bounds from 0 to 1000, x = 950 and a width of 100,
            // x becomes 900.
            if (x + size.cx > rcBounds.right)
                x = rcBounds.right - size.cx;
            if (x < rcBounds.left)
                x = rcBounds.left;
            if (y + size.cy > rcBounds.bottom)
                y = rcBounds.bottom - size.cy;
            if (y < rcBounds.top)
                y = rcBounds.top;
            m_ptTip = CPoint(x, y);
            ptWindow = m_ptTip;
        }
    }
    ::SetWindowRgn(m_hWnd, hRgn, FALSE); // the window owns the region now
    ::SetWindowPos(m_hWnd, NULL, ptWindow.x, ptWindow.y, size.cx, size.cy, nHiddenMove);

    CRect rcWindow(ptWindow, size);
    // Without a fixed centre the window is moved into the work area, which for balloons is the
    // first such correction. With one, it is centred on that point and not corrected at all.
    if (m_ptCentre.x == kNoCentre || m_ptCentre.y == kNoCentre) {
        if (!::IsRectEmpty(&m_rcOneShotPlacement)) {
            // The tip hangs from the lower left corner of the one-shot rectangle, which is then
            // emptied so that it affects this showing only.
            rcWindow.OffsetRect(m_rcOneShotPlacement.left - rcWindow.left, m_rcOneShotPlacement.bottom - rcWindow.top);
            ::SetRectEmpty(&m_rcOneShotPlacement);
        }
        // Taken from the window's own centre, as the one-shot placement may have moved it to
        // another monitor than the item's.
        const CRect rcMonitor = GetBounds(rcWindow.CenterPoint());
        if (rcWindow.right > rcMonitor.right)
            rcWindow.OffsetRect(rcMonitor.right - rcWindow.right, 0);
        if (rcWindow.left < rcMonitor.left)
            rcWindow.OffsetRect(rcMonitor.left - rcWindow.left, 0);
        if (rcWindow.bottom > rcMonitor.bottom)
            rcWindow.OffsetRect(0, rcMonitor.bottom - rcWindow.bottom);
        if (rcWindow.top < rcMonitor.top)
            rcWindow.OffsetRect(0, rcMonitor.top - rcWindow.top);
    } else
        rcWindow.OffsetRect(m_ptCentre.x - rcWindow.Width() / 2 - rcWindow.left,
                            m_ptCentre.y - rcWindow.Height() / 2 - rcWindow.top);
    ::MoveWindow(m_hWnd, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(), TRUE);

    if ((m_nLayeredFlags & layeredTip) != 0) {
        ::EnableWindow(m_hWnd, FALSE);
        const bool bApply = (m_nLayeredFlags & layeredApplyAlpha) != 0;
        if (IsCreatedLayered()) {
            // Joining the batch lets the tip appear together with the caller's other windows.
            const bool bDeferred = pHDWP != NULL && IsVistaOrLater();
            if (bDeferred) {
                // The alpha is set before the batch shows the window. DeferWindowPos may return a
                // different handle, so the result must go back to the caller, who goes on with it.
                SetLayeredAlpha(m_nAlpha);
                *pHDWP = ::DeferWindowPos(*pHDWP, m_hWnd, NULL, 0, 0, 0, 0,
                                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            // Skipped only for a deferred tip without layeredApplyAlpha, which the batch will
            // show. With layeredApplyAlpha the tip is shown now at alpha 1 and stays nearly
            // invisible until ReapplyLayeredAlpha raises it.
            if (!(bDeferred && !bApply)) {
                SetLayeredAlpha(1);
                ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
                // Painted while almost invisible and only then raised to its real alpha, so that
                // no unpainted window flashes up.
                if (!bApply) {
                    ::UpdateWindow(m_hWnd);
                    SetLayeredAlpha(m_nAlpha);
                }
            }
        } else
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    } else {
        // Sending the timer message runs OnShowTimer before this call returns; otherwise it runs
        // after the delay.
        if (bShowNow)
            SendMessage(WM_TIMER, timerShow, 0);
        else
            SetTimer(timerShow, bQuick ? m_nQuickShowDelay : m_nNormalShowDelay, NULL);
        // Both checks start together with the show delay, so leaving the item or pressing a button
        // also cancels a tip that has not appeared yet.
        SetTimer(timerCursorCheck, 200, NULL);
        SetTimer(timerInputCheck, 200, NULL);
    }
    m_hWndOwner = hWndOwner;
    return true;
}

// Hides the tip but keeps its window for the next ShowTip. Killing timerShow also stops a tip that
// is still waiting, and clearing the owner and the item lets the same item show its tip again.
// Works without a window too.
void CExtPopupMenuTipWnd::HideTip()
{
    if (GetSafeHwnd() != NULL) {
        KillTimer(timerShow);
        KillTimer(timerCursorCheck);
        KillTimer(timerInputCheck);
        KillTimer(timerAnimation);
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    }
    m_hWndOwner = NULL;
    ::SetRectEmpty(&m_rcItem);
    m_ShadowMain.Reset();
    m_bmpBackgroundCapture.DeleteObject();
    // The shadow is a window of its own and would stay on screen if only the tip were hidden.
    if (m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
}

// Measures the text with the same font that PaintPopup draws with, then builds the shape around
// it. Nothing wraps the text: only its own line breaks make new lines. Empty text measures 0 by 0,
// leaving just margins and icon.
HRGN CExtPopupMenuTipWnd::CalcLayout(CDC& dc, CSize& size)
{
    HDC hDC = dc.GetSafeHdc();
    HGDIOBJ hOldFont = ::SelectObject(hDC, GetTextFont());
    CRect rcText(0, 0, 0, 0);
    if (!m_sText.IsEmpty())
        ::DrawTextW(hDC, m_sText, m_sText.GetLength(), &rcText, DT_CALCRECT);
    ::SelectObject(hDC, hOldFont);
    return CalcShapeAround(rcText.Size(), size);
}

// The tip's own font wins, then the paint manager's, then the stock GUI font. The caller only
// selects the font and must not delete it.
HFONT CExtPopupMenuTipWnd::GetTextFont()
{
    CExtPaintManager* pPM = PaintManager();
    HFONT hFont = HFONT(m_font.GetSafeHandle());
    if (hFont == NULL && pPM != NULL)
        hFont = pPM->GetTipFont(this);
    if (hFont == NULL)
        hFont = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    return hFont;
}

// Returns the window region for the content and its full size, and records in m_nPlacementFlags
// where the shape had to give way to the screen's edge. The region belongs to the caller until
// SetWindowRgn takes it; NULL means an unsuitable style or a failed region.
HRGN CExtPopupMenuTipWnd::CalcShapeAround(CSize sizeContent, CSize& size)
{
    m_nPlacementFlags = 0;
    size = CSize(0, 0);
    if (m_nTipStyle < styleBalloon || m_nTipStyle > styleRectAboveNoIcon)
        return NULL;
    CRect rcBounds(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL) {
        // For a popup window GetParent gives the owner, so the bounds are those of the owner's
        // monitor, or of the item's when there is no owner.
        HWND hWndParent = ::GetParent(m_hWnd);
        CRect rcParent;
        if (hWndParent != NULL && ::GetWindowRect(hWndParent, &rcParent))
            rcBounds = GetBounds(rcParent.CenterPoint());
        else
            rcBounds = GetBounds(CRect(m_rcItem).CenterPoint());
    } else
        rcBounds = GetBounds(CRect(m_rcItem).CenterPoint());

    CExtPaintManager* pPM = PaintManager();
    const bool bIcon = !m_icon.IsEmpty();
    if (m_nTipStyle <= styleBalloonNoIcon) {
        int w = sizeContent.cx + 2 * kBalloonMarginX, h = sizeContent.cy + 2 * kBalloonMarginY;
        if (m_nTipStyle == styleBalloon && bIcon) {
            w += kIconGap + kIconSize;
            if (h < kIconSize)
                h = kIconSize;
        }
        // The tail hangs from the lower right, its base 10 pixels inside the body so that the
        // union leaves no gap. With w = 200 and h = 60 the corners are (188, 50), (188, 75) and
        // (163, 50).
        POINT tail[3] = {{w - 12, h - 10}, {w - 12, h + 15}, {w - 37, h - 10}};
        // No room for the whole width left of the anchor: the tail goes to the left side, so that
        // the body can extend to the right.
        if (m_ptTip.x - w < rcBounds.left) {
            tail[0] = {12, h - 10};
            tail[1] = {12, h + 15};
            tail[2] = {37, h - 10};
            m_nPlacementFlags |= placeTailLeft;
        }
        // No room above the anchor: the tail points up and ShowTip puts the balloon below the
        // item.
        if (m_ptTip.y - 20 - h < rcBounds.top) {
            tail[0].y = 10;
            tail[1].y = -15;
            tail[2].y = h - 20;
            m_nPlacementFlags |= placeTailTop;
        }
        HRGN hRgn = ::CreateRoundRectRgn(0, 0, w, h, kBalloonMarginX, kBalloonMarginY);
        HRGN hTail = ::CreatePolygonRgn(tail, 3, WINDING);
        if (hRgn != NULL && hTail != NULL)
            ::CombineRgn(hRgn, hRgn, hTail, RGN_OR);
        if (hTail != NULL)
            ::DeleteObject(hTail);
        if (hRgn == NULL)
            return NULL;
        // Cuts the tail at kTailHeight beyond the body, the height that the window size allows
        // for.
        HRGN hClip = ::CreateRectRgn(0, (m_nPlacementFlags & placeTailTop) != 0 ? -kTailHeight : 0, w,
                                     h + kTailHeight);
        if (hClip != NULL) {
            ::CombineRgn(hRgn, hRgn, hClip, RGN_AND);
            ::DeleteObject(hClip);
        }
        // Window regions are measured from the window's top left corner, so a tail at negative y
        // would be lost. Shifting everything down brings it in; PaintShape adds the same
        // kTailHeight to the content's top.
        if ((m_nPlacementFlags & placeTailTop) != 0)
            ::OffsetRgn(hRgn, 0, kTailHeight);
        size = CSize(w, h + kTailHeight);
        return hRgn;
    }
    int w = sizeContent.cx, h = sizeContent.cy;
    if ((m_nTipStyle == styleRectBelow || m_nTipStyle == styleRectAbove) && bIcon) {
        w += kIconGap + kIconSize;
        if (h < kIconSize)
            h = kIconSize;
    }
    // Margins count on both sides, the shadow only once, on the right and bottom. Text of 80 by 16
    // without an icon, margins of 3 and 2 and a shadow of 4 give a window of 90 by 24.
    w += 2 * m_sizeTextMargins.cx;
    h += 2 * m_sizeTextMargins.cy;
    const int d = GetEffectiveShadowSize();
    w += d;
    h += d;
    HRGN hRgn = ::CreateRectRgn(0, 0, w, h);
    if (hRgn == NULL)
        return NULL;
    if (pPM != NULL) {
        // Key tips are the layered tips; they cast no layered shadow.
        const bool bLayeredShadow = m_ctrlShadow.IsAvailable() && (m_nLayeredFlags & layeredTip) == 0;
        pPM->AdjustTipWindowRegion(this, hRgn, bLayeredShadow ? 1 : 0);
    }
    if (m_ptTip.x + w > rcBounds.right)
        m_nPlacementFlags |= placeRightEdge;
    if (m_ptTip.y + h > rcBounds.bottom)
        m_nPlacementFlags |= placeBottomEdge;
    size = CSize(w, h);
    return hRgn;
}

// Paints the shape first and then the text into the rectangle PaintShape returns. Font, mode and
// colour are put back afterwards, as the device context is not this method's own.
void CExtPopupMenuTipWnd::PaintPopup(CDC& dc, bool bFinal)
{
    (void)bFinal;
    HDC hDC = dc.GetSafeHdc();
    CExtPaintManager* pPM = PaintManager();
    // A colour of -1 from the paint manager means that it has none, and the system's tip text
    // colour is used.
    COLORREF clrText = pPM != NULL ? pPM->GetTipTextColor(this) : COLORREF(-1);
    if (clrText == COLORREF(-1))
        clrText = ::GetSysColor(COLOR_INFOTEXT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, GetTextFont());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF clrOld = ::SetTextColor(hDC, clrText);
    CRect rcText = PaintShape(dc, true);
    const bool bBalloon = m_nTipStyle == styleBalloon || m_nTipStyle == styleBalloonNoIcon;
    ::DrawTextW(hDC, m_sText, m_sText.GetLength(), &rcText, bBalloon ? 0 : DT_VCENTER);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldFont);
}

// Paints background, frame, shadow and icon, and returns the client rectangle left for the text.
// The offsets must match those in CalcShapeAround, or text and icon slip out of the region.
// bFillRectangle matters only to the rectangular styles.
CRect CExtPopupMenuTipWnd::PaintShape(CDC& dc, bool bFillRectangle)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    HDC hDC = dc.GetSafeHdc();
    CExtPaintManager* pPM = PaintManager();
    const bool bIcon = !m_icon.IsEmpty();
    if (m_nTipStyle == styleBalloon || m_nTipStyle == styleBalloonNoIcon) {
        // GetWindowRgn copies into a region that must already exist. The copy is deleted below,
        // while the window keeps its own.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        if (hRgn != NULL && ::GetWindowRgn(m_hWnd, hRgn) != ERROR) {
            ::FillRgn(hDC, hRgn, ::GetSysColorBrush(COLOR_INFOBK));
            ::FrameRgn(hDC, hRgn, ::GetSysColorBrush(COLOR_BTNFACE), 3, 3);
            ::FrameRgn(hDC, hRgn, ::GetSysColorBrush(COLOR_3DDKSHADOW), 1, 1);
        }
        if (hRgn != NULL)
            ::DeleteObject(hRgn);
        const int yTop = kBalloonMarginY + ((m_nPlacementFlags & placeTailTop) != 0 ? kTailHeight : 0);
        int xText = kBalloonMarginX;
        if (m_nTipStyle == styleBalloon && bIcon) {
            m_icon.Paint(pPM, hDC, kBalloonMarginX, yTop, kIconSize, kIconSize, 0, 255);
            xText += kIconGap + kIconSize;
        }
        return CRect(xText, yTop, rcClient.right, rcClient.bottom);
    }
    CRect rc = rcClient;
    const int d = GetEffectiveShadowSize();
    if (d > 0) {
        // Leaves free the strip that CalcShapeAround added for the shadow, so the tip's body has
        // its size without the shadow again.
        rc.right -= d;
        rc.bottom -= d;
        m_ShadowMain.SetBackgroundSource(HBITMAP(m_bmpBackgroundCapture.GetSafeHandle()));
        m_ShadowMain.DrawShadow(pPM, dc, rc, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), UINT(d), 70, 95, true, true);
    }
    if (bFillRectangle) {
        const bool bShadowShown = m_nTipShadowSize > 0
            || (m_ctrlShadow.GetSafeHwnd() != NULL && ::IsWindowVisible(m_ctrlShadow.m_hWnd));
        // The system colours are the fallback when there is no paint manager or it declines to
        // paint the background.
        if (pPM == NULL || !pPM->PaintTipBackground(dc, rc, this, bShadowShown ? 1 : 0)) {
            ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_INFOBK));
            HBRUSH hFrame = ::CreateSolidBrush(::GetSysColor(COLOR_3DDKSHADOW));
            ::FrameRect(hDC, &rc, hFrame);
            ::DeleteObject(hFrame);
        }
    }
    rc.DeflateRect(m_sizeTextMargins.cx, m_sizeTextMargins.cy);
    if ((m_nTipStyle == styleRectBelow || m_nTipStyle == styleRectAbove) && bIcon) {
        // The text starts after the icon, which is painted at the old left edge and centred
        // vertically: in a rectangle 4 pixels taller than the icon it sits 2 pixels down.
        rc.left += kIconGap + kIconSize;
        m_icon.Paint(pPM, hDC, rc.left - (kIconGap + kIconSize), rc.top + (rc.Height() - kIconSize) / 2,
                     kIconSize, kIconSize, 0, 255);
    }
    return rc;
}

// Does nothing for balloons, without shadow support or when the shadow already exists, so
// OnShowTimer and OnAnimationFinished may both call it for one showing.
void CExtPopupMenuTipWnd::CreateLayeredShadow()
{
    if (m_nTipStyle < styleRectBelow || m_nTipStyle > styleRectAboveNoIcon || !m_ctrlShadow.IsAvailable()
        || m_ctrlShadow.GetSafeHwnd() != NULL)
        return;
    int nSize = m_nTipShadowSize;
    if (nSize < 0) {
        CExtPaintManager* pPM = PaintManager();
        nSize = pPM != NULL ? pPM->GetTipWindowShadowSize() : 0;
    }
    if (nSize > 0)
        m_ctrlShadow.CreateShadow(this, nSize);
}

void CExtPopupMenuTipWnd::OnAnimationFinished()
{
    CreateLayeredShadow();
}

// The actual showing of an ordinary tip, reached from the timer or directly from ShowTip.
void CExtPopupMenuTipWnd::OnShowTimer()
{
    // A window timer repeats until killed; the tip is to be shown once.
    KillTimer(timerShow);
    const bool bFadeIn = g_PaintManagerHolder.IsWin2000OrLater() && m_nAlpha < 255 && IsCreatedLayered();
    // The screen has to be read while the tip is still hidden, otherwise the tip itself would be
    // in the picture used behind its shadow.
    if (!::IsWindowVisible(m_hWnd) && GetEffectiveShadowSize() > 0) {
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        CaptureScreenBehind(rcWindow);
    }
    if (bFadeIn)
        SetLayeredAlpha(1);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
    ::UpdateWindow(m_hWnd);
    // The window was shown and painted at alpha 1; only now does it get its real alpha, followed
    // by a full repaint.
    if (bFadeIn) {
        SetLayeredAlpha(m_nAlpha);
        ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
    CreateLayeredShadow();
}

// Hides the tip on a pressed mouse button, on Alt or when a menu starts tracking. The high bit of
// GetAsyncKeyState tells whether the key is down at this moment.
void CExtPopupMenuTipWnd::OnInputCheckTimer()
{
    const bool bButtonDown = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0
        || (::GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0 || (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    if (bButtonDown && !IsCaptureHeldByScrollBar()) {
        HideTip();
        return;
    }
    if ((::GetAsyncKeyState(VK_MENU) & 0x8000) != 0) {
        HideTip();
        return;
    }
    if (CExtPopupMenuWnd::IsTrackingActive()) {
        // While a menu is tracked, only a tip whose owner is a popup menu may stay; one without an
        // owner known to MFC goes as well.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
            HideTip();
    }
}

LRESULT CExtPopupMenuTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        switch (wParam) {
        case timerShow:
            OnShowTimer();
            return 0;
        case timerCursorCheck: {
            POINT pt;
            // Hides the tip once the pointer has left the item or cannot be read, unless
            // flagKeepOutsideItem is set.
            if ((m_nFlags & flagKeepOutsideItem) == 0 && (!::GetCursorPos(&pt) || !::PtInRect(&m_rcItem, pt)))
                HideTip();
            return 0;
        }
        case timerInputCheck:
            OnInputCheckTimer();
            return 0;
        default:
            break;
        }
        break;
    case WM_ACTIVATEAPP:
        HideTip();
        break;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take the activation away from the window being used.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Claims the background as erased, as WM_PAINT draws the whole shape; erasing first would
        // flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        if (hDC != NULL) {
            CDC dc;
            dc.Attach(hDC);
            PaintPopup(dc, true);
            // Without this the CDC's destructor would delete a device context that EndPaint still
            // has to release.
            dc.Detach();
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return CExtPopupBaseWnd::WindowProc(message, wParam, lParam);
}

// Brings tips of the given class, or all tips when it is NULL, to their own alpha.
void CExtPopupBaseWnd::ReapplyLayeredAlphaToAll(CRuntimeClass* pRuntimeClass)
{
    if (!g_PaintManagerHolder.IsWin2000OrLater())
        return;
    CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*>& tips = CExtPopupMenuTipWnd::g_listAllTips;
    for (POSITION pos = tips.GetHeadPosition(); pos != NULL;) {
        CExtPopupMenuTipWnd* pTip = tips.GetNext(pos);
        if (pRuntimeClass == NULL || pTip->IsKindOf(pRuntimeClass))
            pTip->ReapplyLayeredAlpha();
    }
}

// Second half of showing a layeredApplyAlpha tip: ShowTip leaves it at alpha 1, and this makes it
// visible at m_nAlpha. Tips without that flag or without a window are left alone.
void CExtPopupMenuTipWnd::ReapplyLayeredAlpha()
{
    if ((m_nLayeredFlags & layeredApplyAlpha) != 0 && GetSafeHwnd() != NULL)
        SetLayeredAlpha(m_nAlpha);
}
