// What a toolbar draws: its client area painted off-screen in one pass
// (background, skin row backgrounds, separators, the buttons inside the
// clip region, customize marks), the invalid rectangle of one button, the
// row rectangles a skin paints behind child windows of a floating toolbar,
// and the tracked button painted into the frame of its own drop-down menu.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtChildClip.h"
#include <algorithm>
#include "ExtCustomize.h"
#include "ExtMemoryDC.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The holder is asked on each call, so no paint manager pointer is kept between calls.
CExtPaintManager* PaintManager() { return g_PaintManagerHolder.GetPaintManager(); }

} // namespace

// ---- the client area ----

void CExtToolControlBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CExtPaintManager* pPM = PaintManager();
    // This comes before the memory DC is created, so the child windows are already out of the
    // target's clip when the finished picture reaches it.
    if (pDC->GetSafeHdc() != NULL)
        ExcludeChildWindowsFromClip(pDC->GetSafeHdc(), m_hWnd, NULL, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtMemoryDC dcMem(pDC->GetSafeHdc() != NULL ? pDC : NULL, &rcClient,
                       CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // If the memory DC could not be set up, everything below draws straight into the caller's DC,
    // which is why the state changed here is put back at the end.
    CDC& dc = dcMem.GetSafeHdc() != NULL ? static_cast<CDC&>(dcMem) : *pDC;

    DoPaintBackground(&dc);
    dc.SetTextColor(pPM->GetColor(CExtPaintManager::CLR_TEXT_IN, this));
    const int nOldBkMode = dc.SetBkMode(TRANSPARENT);
    const bool bHorzLayout = IsLayoutHorizontal();
    HFONT hFont = GetBarFont(!bHorzLayout && !IsPanelMode(), true);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;

    // With NULL for the row list this call only paints. It has to precede the button loop, or the
    // row backgrounds would cover the buttons.
    CollectRowBackgrounds(NULL, &dc);

    CExtCustomizeSite* pSite = GetCustomizeSite();
    CExtBarButton* pActiveItem = NULL;
    const bool bHorzBar = IsHorizontalBar() || IsFloating() || IsPanelMode();
    const bool bCustomizeWrap = IsWrapToDockBarEnabled();
    const int nLayoutKind = GetLayoutKind();
    const int nRowGap = pPM->GetToolbarLeadingSpace(this);
    CExtBarButton* pChevron = GetContentExpandButton();
    // The chevron shortens separators only when it is really on show: it must exist, be visible
    // and not carry the hidden style.
    const bool bChevronShown = pChevron != NULL && pChevron->IsVisible() &&
                               (pChevron->GetStyle() & CExtBarButton::styleHidden) == 0;
    const int nCount = GetButtonsCount();
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == NULL || !pButton->IsVisible() || IsButtonSkipped(i))
            continue;
        CRect rcButton = pButton->GetRect();
        if (!dc.RectVisible(&rcButton)) {
            // A wrapped separator paints in the row gap below it.
            if (!(pButton->IsSeparator() && pButton->IsWrap(nLayoutKind)))
                continue;
        }
        if (!pButton->IsSeparator()) {
            pButton->Paint(dc);
            // The button is only remembered here. Its frame is drawn after the loop so that
            // buttons painted later cannot cover it.
            if (pSite != NULL && pSite->IsActiveCustomizeButton(pButton))
                pActiveItem = pButton;
            continue;
        }
        CRect rc(rcButton);
        bool bVertLine = bHorzBar;
        // A bar that is not horizontal and does not wrap to the dock bar still gets upright
        // separators. The rectangle moves up by its own height, so its bottom edge becomes the
        // separator's original top, and a wrap strip computed below starts there.
        if (!bHorzBar && !bCustomizeWrap) {
            rc.OffsetRect(0, -rc.Height());
            bVertLine = true;
        }
        // A wrapping separator gives up its own rectangle for a strip across the whole client
        // area. With a separator bottom at 24 and a gap of 6 on a horizontal bar, the strip runs
        // from 24 to 30 over the full width. A zero gap leaves no room for a line, so nothing is
        // drawn.
        if (pButton->IsWrap(nLayoutKind)) {
            if (nRowGap == 0)
                continue;
            if (bVertLine)
                rc.SetRect(rcClient.left, rc.bottom, rcClient.right, rc.bottom + nRowGap);
            else
                rc.SetRect(rc.left - nRowGap, rcClient.top, rc.left, rcClient.bottom);
            // The strip lies across the direction of the buttons, so the line in it turns by a
            // right angle.
            bVertLine = !bVertLine;
            // The line stops 3 pixels short of the chevron so the two do not touch: a chevron
            // whose left edge is at 200 ends a horizontal line at 197.
            if (bCustomizeWrap && bChevronShown) {
                const CRect rcChevron = pChevron->GetRect();
                if (!bHorzBar && bVertLine)
                    rc.bottom = rcChevron.top - 3;
                else if (bHorzBar && !bVertLine)
                    rc.right = rcChevron.left - 3;
            }
        }
        if (bVertLine)
            rc.DeflateRect(0, 2);
        else
            rc.DeflateRect(2, 0);
        // The rectangle may have been moved or replaced since the first clip test, so it is tested
        // again.
        if (dc.RectVisible(&rc))
            pPM->PaintMenuSeparator(dc, rc, bVertLine, true, this);
    }

    // Customize marks.
    if (m_pDragTargetButton != NULL && (m_nDropEffect == -1 || m_nDropEffect == 1))
        pPM->PaintDragInsertMarker(dc, m_pDragTargetButton->GetRect(), m_nDropEffect == -1, !bHorzBar);
    // A button being dragged takes the frame in preference to the active customize button; the two
    // are never framed together here.
    CExtBarButton* pFramed = m_pDragSrcButton != NULL ? m_pDragSrcButton : pActiveItem;
    if (pFramed != NULL)
        pPM->PaintDoubleFrame(dc, pFramed->GetRect());
    CExtCustomizeCmdTreeNode* pPopupNode = pSite != NULL ? pSite->GetCustomizePopupNode() : NULL;
    if (pPopupNode != NULL) {
        for (int i = 0; i < nCount; i++) {
            CExtBarButton* pButton = m_buttons[i];
            if (pButton == NULL || !pButton->IsVisible() || IsButtonSkipped(i) || pButton->IsSeparator() ||
                pButton->GetCmdNode() != pPopupNode)
                continue;
            const CRect rc = pButton->GetRect();
            // The search ends only at a match inside the clip region. A matching button outside it
            // does not stop a later one with the same node from being framed.
            if (dc.RectVisible(&rc)) {
                pPM->PaintDoubleFrame(dc, rc);
                break;
            }
        }
    }

    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    dc.SetBkMode(nOldBkMode);
    pPM->OnBeforePaint(this);
}

// Invalidates one button's rectangle plus whatever is drawn around it. TRUE also covers the cases
// with nothing to do, so FALSE means that InvalidateRect itself failed.
BOOL CExtToolControlBar::RedrawButton(int nIndex, bool bUpdateNow)
{
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || GetSafeHwnd() == NULL)
        return TRUE;
    CRect rc = pButton->GetRect();
    if (rc.IsRectEmpty())
        return TRUE;
    // A button may handle its own invalidation. In that case neither the rectangle below nor
    // bUpdateNow is used.
    if (pButton->OnInvalidateButton())
        return TRUE;
    if (IsContentExpandButtonAt(nIndex) && HasInheritedBackground()) {
        const CSize sizeMargins = PaintManager()->GetToolbarButtonMargins(this);
        rc.InflateRect(sizeMargins.cx + 1, sizeMargins.cy + 1);
    }
    // A dragged or drop-over button's customize marks reach out by the
    // resizing gripper's cell.
    if (pButton == m_pDragSrcButton || pButton == m_pDragTargetButton) {
        SIZE sizeGripper = {0, 0};
        PaintManager()->GetResizingGripperSize(&sizeGripper);
        rc.InflateRect(sizeGripper.cx + 1, sizeGripper.cy + 1);
    }
    // The enlargements add up. A dragged button spanning 10 to 30 with a gripper width of 4 grows
    // by 5 and then by 1, giving 4 to 36.
    rc.InflateRect(1, 1);
    const BOOL bResult = ::InvalidateRect(m_hWnd, &rc, TRUE);
    if (bUpdateNow)
        UpdateWindow();
    return bResult;
}

// ---- row backgrounds ----

bool CExtToolControlBar::CollectRowBackgrounds(ROW_LAYOUT_DATA* pRows, CDC* pDC)
{
    CExtPaintManager* pPM = PaintManager();
    if (!pPM->QueryBarStyleFlag(0, this) || GetSafeHwnd() == NULL)
        return false;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The band spans the full client width but starts with no height, so it counts as empty until
    // a button gives it a top and bottom.
    CRect rcRow(rcClient.left, rcClient.top, rcClient.right, rcClient.top);
    bool bRowStarted = false;
    const bool bHorz = IsLayoutHorizontal();
    const int nLayoutKind = GetLayoutKind();
    const int nCount = GetButtonsCount();
    // Ends the current row by storing it, painting it or both, depending on which pointers were
    // passed. A row without a non-separator button is dropped, so consecutive wraps add no empty
    // rows.
    auto closeRow = [&](int nLastButton) {
        if (!bRowStarted || rcRow.IsRectEmpty())
            return;
        if (pRows != NULL) {
            pRows->Add(rcRow);
            // The two arrays run in parallel: entry i here belongs to rectangle i, and PaintRows
            // relies on that.
            pRows->m_arrLastButtons.Add(nLastButton);
        }
        if (pDC != NULL)
            pPM->PaintToolbarRowBackground(*pDC, rcRow, this, LPARAM(nLastButton));
        const int nNextTop = rcRow.bottom + 1;
        rcRow.SetRect(rcClient.left, nNextTop, rcClient.right, nNextTop);
        bRowStarted = false;
    };
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = m_buttons[i];
        if (pButton == NULL || !pButton->IsVisible() || IsButtonSkipped(i))
            continue;
        // Separators do not affect the row's height, yet the wrap test below still applies to
        // them, so a separator can end a row.
        if (!pButton->IsSeparator()) {
            const CRect rc = pButton->GetRect();
            if (!bRowStarted) {
                rcRow.top = rc.top;
                rcRow.bottom = rc.bottom;
                bRowStarted = true;
            } else {
                // The row grows to hold its tallest extent: buttons at 2 to 24 and 4 to 28 give a
                // row from 2 to 28.
                rcRow.top = std::min(rcRow.top, rc.top);
                rcRow.bottom = std::max(rcRow.bottom, rc.bottom);
            }
        }
        if (bHorz && pButton->IsWrap(nLayoutKind))
            closeRow(i);
    }
    // The last row has no wrap to close it. It is reported with nCount, one past the last valid
    // index, so this value must not be used to index the buttons.
    closeRow(nCount);
    return true;
}

CExtToolControlBar::ROW_LAYOUT_DATA::ROW_LAYOUT_DATA() {}

CExtToolControlBar::ROW_LAYOUT_DATA::~ROW_LAYOUT_DATA() { Reset(); }

// Empties both parallel arrays together and drops the pointers without deleting anything, since
// the bar, frame and target window are not owned here.
void CExtToolControlBar::ROW_LAYOUT_DATA::Reset()
{
    RemoveAll();
    m_arrLastButtons.RemoveAll();
    m_pBar = NULL;
    m_pMiniFrame = NULL;
    m_hWndTarget = NULL;
}

// Climbs the parent chain from the target, first requiring a mini dock frame and then looking for
// the nearest toolbar above it, whose rows are collected in that bar's client coordinates. On
// failure some members may already be set, so callers should go by the return value.
bool CExtToolControlBar::ROW_LAYOUT_DATA::AttachToWindow(HWND hWndTarget)
{
    Reset();
    if (hWndTarget == NULL || !::IsWindow(hWndTarget))
        return false;
    m_hWndTarget = hWndTarget;
    for (HWND hWnd = hWndTarget; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        // Until the mini frame is known, reaching a window that is not a child means the target is
        // not inside a floating toolbar.
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 && m_pMiniFrame == NULL)
            return false;
        // Only windows with a permanent MFC object can be tested for their class; others are
        // stepped over and the climb goes on.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL)
            continue;
        if (m_pMiniFrame == NULL) {
            CFrameWnd* pFrame = pWnd->GetParentFrame();
            if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
                return false;
            m_pMiniFrame = static_cast<CExtMiniDockFrameWnd*>(pFrame);
        }
        // The target itself is excluded, so a toolbar used as the target still looks for another
        // toolbar above it.
        if (hWnd != hWndTarget && pWnd->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) {
            m_pBar = static_cast<CExtToolControlBar*>(pWnd);
            return m_pBar->CollectRowBackgrounds(this, NULL);
        }
    }
    return false;
}

// Converts the stored rectangles in place from the bar's client coordinates. Call either this or
// RectsToWindow, once per attach, because a second conversion would shift rectangles that are
// already mapped.
void CExtToolControlBar::ROW_LAYOUT_DATA::RectsToClient()
{
    if (m_hWndTarget == NULL || !::IsWindow(m_hWndTarget) || m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return;
    for (INT_PTR i = 0; i < GetSize(); i++) {
        CRect& rc = ElementAt(i);
        ::MapWindowPoints(m_pBar->m_hWnd, m_hWndTarget, reinterpret_cast<POINT*>(&rc), 2);
    }
}

void CExtToolControlBar::ROW_LAYOUT_DATA::RectsToWindow()
{
    if (m_hWndTarget == NULL || !::IsWindow(m_hWndTarget) || m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return;
    CRect rcTarget;
    ::GetWindowRect(m_hWndTarget, &rcTarget);
    for (INT_PTR i = 0; i < GetSize(); i++) {
        CRect& rc = ElementAt(i);
        ::MapWindowPoints(m_pBar->m_hWnd, NULL, reinterpret_cast<POINT*>(&rc), 2);
        // The origin is the corner of the whole target window, including its non-client area: a
        // row at screen x 110 in a window starting at 100 ends up at 10.
        rc.OffsetRect(-rcTarget.left, -rcTarget.top);
    }
}

// The rectangles must already be in the coordinates of this DC, so one of the two conversions
// comes first unless the DC belongs to the bar.
void CExtToolControlBar::ROW_LAYOUT_DATA::PaintRows(CDC& dc)
{
    CExtPaintManager* pPM = PaintManager();
    for (INT_PTR i = 0; i < GetSize(); i++) {
        const CRect& rc = ElementAt(i);
        if (!dc.RectVisible(&rc))
            continue;
        const int nLast = i < m_arrLastButtons.GetSize() ? m_arrLastButtons[i] : 0;
        pPM->PaintToolbarRowBackground(dc, rc, m_pBar, LPARAM(nLast));
    }
}

// ---- the tracked button inside its menu ----

void CExtToolControlBar::OnPaintCombinedArea(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                             int eCombineAlign)
{
    (void)eCombineAlign;
    g_bMenuTracking = true;
    CObject* pObject = static_cast<CObject*>(pCookie);
    // The cookie is cast to CObject before its class can be checked, so a non-NULL cookie must
    // really be a CObject pointer.
    if (::IsRectEmpty(&rcExclude) || pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
        return;
    CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(pObject);
    if (pBar->GetSafeHwnd() == NULL || wndMenu.GetSafeHwnd() == NULL)
        return;
    CExtBarButton* pButton = pBar->GetButton(pBar->m_nTrackingButtonIndex);
    if (pButton == NULL)
        return;
    try {
        // For this expand button the combined area is left as the menu painted it, provided the DC
        // has more than 8 bits per pixel.
        if (pBar->IsContentExpandButtonAt(pBar->m_nTrackingButtonIndex) &&
            !pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) && pBar->HasInheritedBackground() &&
            (pBar->m_pDockSite != NULL || (pBar->m_nToolbarOptions & optionRibbonBar) != 0) &&
            dc.GetDeviceCaps(BITSPIXEL) > 8)
            return;
        // The button paints in its plain look at its own place.
        const UINT nOldStyle = pButton->m_nStyle;
        const BYTE nOldStateFlags = pButton->m_nStateFlags;
        // Style and state are changed on the live button for this one paint, so every change needs
        // its matching restore below.
        pButton->m_nStateFlags &= BYTE(~CExtBarButton::stateHover);
        pButton->m_nStyle &= ~UINT(0x30002);
        pButton->SuspendAnimation();
        CPoint ptBar(0, 0), ptMenu(0, 0);
        ::ClientToScreen(pBar->m_hWnd, &ptBar);
        ::ClientToScreen(wndMenu.GetSafeHwnd(), &ptMenu);
        // Shifts the origin by the distance between the two client areas so the button can keep
        // its bar coordinates. With the bar at screen (300, 200) and the menu at (290, 190), a
        // button at (5, 2) is drawn at (15, 12).
        const CPoint ptOldOrg = dc.SetViewportOrg(ptBar.x - ptMenu.x, ptBar.y - ptMenu.y);
        g_pButtonPaintedIntoMenu = pButton;
        // The inner try swallows a painting exception so that the restore steps after it still
        // run; otherwise the button would keep its altered style and suspended animation.
        try {
            PaintManager()->PaintToolbarButtonExtras(dc, pButton->GetRect(), pButton);
            pButton->Paint(dc);
        } catch (...) {
        }
        g_pButtonPaintedIntoMenu = NULL;
        dc.SetViewportOrg(ptOldOrg);
        pButton->m_nStateFlags = nOldStateFlags;
        pButton->m_nStyle = nOldStyle;
        pButton->ResumeAnimation();
    } catch (...) {
        // Painting never lets an exception into the menu's window procedure.
    }
}
