// How the status bar paints: through the paint manager (background, panes
// with their icons, texts, frames or separators, the size gripper) into an
// off-screen bitmap, or, outside the paint-manager mode, the native control
// over the bar's background colour.
#include "ExtStatusControlBar.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"

namespace {
// The kinds of separator record the bar draws: its borders, a pane frame.
const int kBarBordersKind = 1;
const int kPaneFrameKind = 2;

// Excludes the bar's visible child windows from the DC's clip.
void ExcludeVisibleChildren(CDC& dc, HWND hWnd)
{
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The test reads the child's own WS_VISIBLE bit, so a child shown inside a hidden bar
        // still counts as visible.
        if ((::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        // GetWindowRect answers in screen coordinates; mapping the rectangle as two points brings
        // it into the client coordinates that the bar's DC uses.
        RECT rc;
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(NULL, hWnd, (POINT*)&rc, 2);
        dc.ExcludeClipRect(&rc);
    }
}

// The parts of the native control, to tell whether a layout pass changed
// them.
struct PartEdges {
    int nCount = 0;
    int edges[64] = {};
    explicit PartEdges(HWND hWnd)
    {
        // SB_GETPARTS returns the number of parts and fills in at most 64 right edges; slots
        // beyond that number stay zero.
        nCount = (int)::SendMessageW(hWnd, SB_GETPARTS, 64, (LPARAM)edges);
    }
    bool operator==(const PartEdges& other) const
    {
        if (nCount != other.nCount)
            return false;
        // The count may exceed the array, so the comparison stops at 64 entries.
        for (int i = 0; i < nCount && i < 64; i++)
            if (edges[i] != other.edges[i])
                return false;
        return true;
    }
};
}  // namespace

// Three ways out: painting switched off, the native control's own painting, or DoPaint on a paint
// DC after the panes were brought up to date.
void CExtStatusControlBar::OnPaint()
{
    if (m_bDoNotPaint) {
        // Without validation the update region would stay pending and Windows would keep sending
        // WM_PAINT.
        ValidateRect(NULL);
        return;
    }
    if (!IsPaintManagerMode()) {
        Default();
        return;
    }
    // The pane rectangles are refreshed while painting; when that changes
    // nothing, the control's own invalidation is not a new paint request.
    const PartEdges before(m_hWnd);
    UpdateAllPanes(TRUE, FALSE);
    const PartEdges after(m_hWnd);
    // The DC is opened after the pane update: BeginPaint takes over and clears whatever that
    // update invalidated, so this pass covers it. Invalidation made later, inside DoPaint, starts
    // a new update region.
    CPaintDC dc(this);
    DoPaint(&dc);
    // With equal edges that later region is dropped, or each paint could cause the next one. With
    // changed edges it stays, and another WM_PAINT may follow.
    if (before == after)
        ValidateRect(NULL);
}

// Draws back to front: background, then for each pane its fill, its text and the separator on its
// left, and the gripper last. Works in both modes; outside the paint-manager mode no font or text
// colour is selected and no separators are drawn.
void CExtStatusControlBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    RefreshColors();
    CRect rcClient;
    GetClientRect(&rcClient);
    // Saved so that the clip exclusions for the children don't outlive this call on the caller's
    // DC.
    const int nSavedTarget = pDC->SaveDC();
    ExcludeVisibleChildren(*pDC, m_hWnd);
    {
        // The memory DC lives in its own block so that it is gone before RestoreDC; what it passes
        // to pDC on destruction is still clipped around the child windows.
        CExtMemoryDC dc(pDC, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        DrawBackground(dc, rcClient);

        CRect rcGrip(0, 0, 0, 0);
        if (IsParentResizable()) {
            // The grip strip is as wide as a vertical scroll bar and as high as the client area:
            // with a client width of 400 and a metric of 17 it spans 383 to 400. It is excluded
            // after the background is drawn, so it has its background but panes can't draw into
            // it.
            rcGrip = rcClient;
            rcGrip.left = rcGrip.right - ::GetSystemMetrics(SM_CXVSCROLL);
            dc.ExcludeClipRect(&rcGrip);
        }

        const bool bPM = IsPaintManagerMode();
        CExtPaintManager* pPM = GetPaintManager();
        HGDIOBJ hOldFont = NULL;
        int nOldMode = 0;
        COLORREF clrOldText = 0;
        if (bPM && pPM != NULL) {
            // The font belongs to the paint manager, so the previous one is selected back below
            // before the memory DC goes away.
            hOldFont = ::SelectObject(dc.GetSafeHdc(), pPM->m_FontNormal.GetSafeHandle());
            nOldMode = dc.SetBkMode(TRANSPARENT);
            clrOldText = dc.SetTextColor(m_clrPaneText);
        }
        const bool bSeparators = bPM && OnQueryDrawPaneSeparators();
        CRect rcPrev(0, 0, 0, 0);
        for (int i = 0; i < m_nCount; i++) {
            const CRect rcPane = PaneRect(i);
            const UINT nStyle = GetPaneStyle(i);
            HICON hIcon = NULL;
            if ((m_dwStatusFlags & statusNoPaneIcons) == 0)
                hIcon = (HICON)::SendMessageW(m_hWnd, SB_GETICON, i, 0);
            const CString strText = GetPaneText(i);
            DrawPaneBackground(dc, i, rcPane);
            DrawPaneText(dc, i, rcPane, nStyle, hIcon, strText.IsEmpty() ? NULL : (LPCTSTR)strText,
                         GetPaneDrawTextFlags(i));
            // Pane 0 has no left neighbour, so three panes get two separators.
            if (bSeparators && i > 0)
                DrawPaneSeparator(dc, i, rcPrev, rcPane);
            rcPrev = rcPane;
        }
        if (bPM && pPM != NULL) {
            dc.SetTextColor(clrOldText);
            dc.SetBkMode(nOldMode);
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
        }
        if (!rcGrip.IsRectEmpty()) {
            // Lifts the exclusion of the grip strip, which would otherwise clip the gripper away
            // as well.
            dc.SelectClipRgn(NULL);
            DrawGripper(&dc, rcGrip);
        }
    }
    pDC->RestoreDC(nSavedTarget);
}

// Tries the manager's skin first, then the inherited background, then a plain fill. The fill runs
// when there is no manager, when it doesn't want the inherited background or when painting that
// fails.
void CExtStatusControlBar::DrawBackground(CDC& dc, const CRect& rc)
{
    CExtPaintManager* pPM = GetPaintManager();
    const bool bPM = IsPaintManagerMode();
    if (bPM && pPM != NULL && pPM->PaintStatusBarSkin(dc, rc, this))
        return;
    if (pPM == NULL || !pPM->UseInheritedBackground(this) || !pPM->PaintWindowBackground(true, dc, this))
        dc.FillSolidRect(&rc, m_clrStatusBk);
    // Common controls accept a DC in the wParam of WM_PAINT and draw into it, which puts the
    // native look on top of the fill in the same bitmap.
    if (!bPM)
        DefWindowProc(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
}

// A colour of its own, any value but -1, replaces the manager's pane background altogether.
void CExtStatusControlBar::DrawPaneBackground(CDC& dc, int nIndex, const CRect& rc)
{
    const COLORREF clrBk = GetPaneBkColor(nIndex);
    if (clrBk != COLORREF(-1)) {
        dc.FillSolidRect(&rc, clrBk);
        return;
    }
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->PaintStatusBarPaneBackground(dc, nIndex, rc, this);
}

// Draws icon and text in the paint-manager mode, then the pane's frame in either mode. If the
// manager paints the text itself, the method ends there and no frame is drawn here.
void CExtStatusControlBar::DrawPaneText(CDC& dc, int nIndex, const CRect& rc, UINT nStyle, HICON hIcon,
                                        LPCTSTR lpszText, UINT nDrawTextFlags)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (IsPaintManagerMode() && pPM != NULL) {
        const bool bDisabled = (nStyle & SBPS_DISABLED) != 0;
        if (pPM->PaintStatusBarPaneText(dc, nIndex, rc, lpszText, this))
            return;
        CRect rcText = rc;
        if (hIcon != NULL) {
            // The copy is measured and drawn in place of the control's handle, and is destroyed
            // below.
            HICON hCopy = ::CopyIcon(hIcon);
            ICONINFO ii = {};
            // The system's small icon size serves when the bitmaps can't be measured; the text is
            // then still shifted by that width.
            SIZE sizeIcon = {::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
            if (hCopy != NULL && ::GetIconInfo(hCopy, &ii)) {
                BITMAP bm = {};
                if (ii.hbmColor != NULL && ::GetObjectW(ii.hbmColor, sizeof(bm), &bm)) {
                    sizeIcon.cx = bm.bmWidth;
                    sizeIcon.cy = bm.bmHeight;
                } else if (ii.hbmMask != NULL && ::GetObjectW(ii.hbmMask, sizeof(bm), &bm)) {
                    sizeIcon.cx = bm.bmWidth;
                    // An icon without a colour bitmap keeps two images stacked in its mask, so a
                    // 16 by 32 mask means an icon of 16 by 16.
                    sizeIcon.cy = bm.bmHeight / 2;
                }
                // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or
                // each paint would leak GDI objects.
                if (ii.hbmColor != NULL)
                    ::DeleteObject(ii.hbmColor);
                if (ii.hbmMask != NULL)
                    ::DeleteObject(ii.hbmMask);
            }
            // The icon is centred vertically: in a pane 20 high, an icon of 16 starts 2 pixels
            // below the top.
            if (hCopy != NULL) {
                ::DrawIconEx(dc.GetSafeHdc(), rc.left + 1, rc.top + (rc.Height() - sizeIcon.cy) / 2, hCopy,
                             sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
                ::DestroyIcon(hCopy);
            }
            // For a pane starting at 0 with a 16 pixel icon the text area begins at 17, and at 19
            // after the deflation below.
            rcText.left += sizeIcon.cx + 1;
        }
        const bool bEmpty = lpszText == NULL || lpszText[0] == L'\0';
        if (!(bDisabled && ((m_dwStatusFlags & statusHideDisabledText) != 0 || bEmpty))) {
            rcText.DeflateRect(2, 0);
            if (!rcText.IsRectEmpty() && !bEmpty) {
                // The pane's own colour wins; a disabled pane without one takes m_clrDisabledText,
                // and an enabled one keeps the colour DoPaint selected. Here -1 means no change,
                // so there is nothing to restore.
                COLORREF clrText = GetPaneTextColor(nIndex, !bDisabled);
                if (clrText == COLORREF(-1) && bDisabled)
                    clrText = m_clrDisabledText;
                const COLORREF clrOld = clrText != COLORREF(-1) ? dc.SetTextColor(clrText) : COLORREF(-1);
                dc.DrawText(lpszText, -1, &rcText, nDrawTextFlags);
                if (clrOld != COLORREF(-1))
                    dc.SetTextColor(clrOld);
            }
        }
    }
    // Separators and frames exclude each other: DoPaint asks the same question before it draws
    // separators.
    if (OnQueryDrawPaneSeparators())
        return;
    // The first pane is framed by a flag of the bar, the others unless they carry SBPS_NOBORDERS.
    const bool bFrame = nIndex == 0 ? (m_dwStatusFlags & statusFrameFirstPane) != 0 : (nStyle & SBPS_NOBORDERS) == 0;
    if (bFrame && pPM != NULL) {
        CExtPaintManager::ControlBarSeparatorPaintData data(this, kPaneFrameKind, m_dwStyle, rc);
        pPM->PaintControlBarSeparator(dc, data);
    }
    if (!IsPaintManagerMode() && pPM != NULL && pPM->IsVisualStyleActive()) {
        // Covers a one pixel ring just inside the pane's edge with the bar's background colour.
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        dc.Draw3dRect(&rcInner, m_clrStatusBk, m_clrStatusBk);
    }
}

// The separator fills the gap between two panes, less one pixel at top and bottom. The manager is
// offered the unwidened rectangle first, which is empty when the panes touch.
void CExtStatusControlBar::DrawPaneSeparator(CDC& dc, int nIndex, const CRect& rcPrev, const CRect& rc)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    CRect rcSeparator(rcPrev.right, rc.top + 1, rc.left, rc.bottom - 1);
    if (pPM->PaintStatusBarSeparator(dc, nIndex, rcSeparator, this))
        return;
    // Touching panes, say right edge 100 and left edge 100, still get a line one pixel wide, from
    // 100 to 101.
    if (rcSeparator.right <= rcSeparator.left)
        rcSeparator.right = rcSeparator.left + 1;
    pPM->PaintMenuSeparator(dc, rcSeparator, true, true, this);
}

bool CExtStatusControlBar::OnQueryDrawPaneSeparators() const
{
    return (m_dwStatusFlags & statusPaneSeparators) != 0;
}

void CExtStatusControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (pDC == NULL)
        return;
    // The strip is cleared even if the gripper turns out to be invisible.
    if (!IsPaintManagerMode())
        pDC->FillSolidRect(&rect, m_clrStatusBk);
    if (!IsGripperVisible())
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    // Moved one pixel left and up, away from the bar's corner.
    CRect rcGrip = rect;
    rcGrip.OffsetRect(-1, -1);
    pPM->PaintResizingGrip(*pDC, rcGrip, this);
}

void CExtStatusControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pDC == NULL || pPM == NULL)
        return;
    CExtPaintManager::ControlBarSeparatorPaintData data(this, kBarBordersKind, m_dwStyle, rect);
    pPM->PaintControlBarSeparator(*pDC, data);
}

void CExtStatusControlBar::PaintNcBorders(CDC& dc)
{
    // The colours are refreshed here too, as non-client painting can come without a preceding
    // DoPaint.
    RefreshColors();
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC has its origin at the window's top left corner. A window at (100, 500) whose
    // client area starts at (100, 502) gives a client origin of (0, 2). The client rectangle must
    // be shifted first, because the next line sets the window's origin to zero.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcClient);
    // The border lines may be thinner than the non-client band (one line in
    // a band of two): the band gets the bar's background first, or the rows
    // the lines leave out keep whatever was on the screen there, and a bar
    // that moves (the frame growing) carries them along.
    DrawBackground(dc, rcWindow);
    DrawBorders(&dc, rcWindow);
    dc.RestoreDC(nSaved);
}

void CExtStatusControlBar::OnNcPaint()
{
    if (!IsPaintManagerMode()) {
        Default();
        return;
    }
    CWindowDC dc(this);
    PaintNcBorders(dc);
}
