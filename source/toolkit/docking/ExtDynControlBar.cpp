// The container bar: its window and inner dock bar, the permissions and
// caption-button hooks it answers from its panes, its sizes, showing and
// hiding with its panes, and its painting.
#include "ExtDynControlBar.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"

#include <algorithm>

// Turns a bar into a holder of other bars: while its window is created it builds an inner dock bar
// and moves it inside itself, and later calls work on what is docked there. CollectPanes takes a
// snapshot of those panes, which the other methods loop over: a permission needs every pane's
// consent, a caption-button query stops at the first pane that answers, and clicks and
// notifications are passed round. The inner dock bar pointer stays null until creation gets that
// far, so pointer and handle are tested before use. CalcDynamicLayout hides a container left
// without visible panes, and OnRepositionSingleChild keeps the inner dock bar filling the client
// area.
IMPLEMENT_DYNCREATE(CExtDynControlBar, CExtControlBar)

CExtDynControlBar::CExtDynControlBar() : m_pWndDynDocker(NULL)
{
    // Containers are never listed in the frame's panels menu.
    m_nOptions &= ~optionInPanelsMenu;
    // MFC's flag for a control bar that deletes itself after its window is destroyed. Containers
    // must therefore be created with new, and a pointer to one must not be used once its window is
    // gone.
    m_bAutoDelete = TRUE;
}

CExtDynControlBar::~CExtDynControlBar() {}

// Only allocates the object; WindowProc gives it the dock site and the window, and fails the
// container's creation on null.
CExtDockDynBar* CExtDynControlBar::CreateInnerDockBar() { return new CExtDockDynBar(0); }

// Appends to the caller's array without emptying it. The result is a copy of the pointers, so the
// array itself survives docking changes made during a loop, but the panes it points to may not.
void CExtDynControlBar::CollectPanes(CArray<CExtControlBar*, CExtControlBar*>& arrPanes) const
{
    if (m_pWndDynDocker == NULL || m_pWndDynDocker->GetSafeHwnd() == NULL)
        return;
    CArray<CControlBar*, CControlBar*> arrBars;
    m_pWndDynDocker->CollectBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
        // Plain MFC control bars can be docked inside as well; the downcast gives null for them
        // and they are left out. ShowBar, which must reach them too, walks the raw bar list
        // instead.
        CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]);
        if (pBar != NULL)
            arrPanes.Add(pBar);
    }
}

// Also false before the inner dock bar has a window. CalcDynamicLayout takes false as the signal
// to hide the container.
bool CExtDynControlBar::HasVisibleContent() const
{
    return m_pWndDynDocker != NULL && m_pWndDynDocker->GetSafeHwnd() != NULL &&
           m_pWndDynDocker->GetDockedVisibleCount() > 0;
}

// Depth-first search in screen coordinates that returns the first match in pane order. Panes
// without a window, hidden ones and those in fixed mode or fixed dock style never match.
CExtControlBar* CExtDynControlBar::FindBarAtPoint(CPoint ptScreen) const
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++) {
        CExtControlBar* pBar = arrPanes[i];
        if (pBar->GetSafeHwnd() == NULL || pBar->IsFixedMode() || pBar->IsFixedDockStyle() || !pBar->IsVisible())
            continue;
        CRect rc;
        pBar->GetWindowRect(&rc);
        if (!rc.PtInRect(ptScreen))
            continue;
        // A page stands for its whole tabbed container.
        if (CExtControlBar* pTabs = pBar->GetTabbedContainer())
            return pTabs;
        // A tabbed container is itself a CExtDynControlBar, so the downcast alone would descend
        // into its pages; the extra kind test makes it count as a single target. Only a plain
        // nested container is searched further, and if none of its panes holds the point the loop
        // goes on to the next pane.
        CExtDynControlBar* pNested = DYNAMIC_DOWNCAST(CExtDynControlBar, pBar);
        if (pNested == NULL || pNested->IsKindOf(RUNTIME_CLASS(CExtDynTabControlBar)))
            return pBar;
        if (CExtControlBar* pFound = pNested->FindBarAtPoint(ptScreen))
            return pFound;
    }
    return NULL;
}

// ---- window ----

BOOL CExtDynControlBar::DestroyWindow() { return CExtControlBar::DestroyWindow(); }

void CExtDynControlBar::PostNcDestroy() { CExtControlBar::PostNcDestroy(); }

void CExtDynControlBar::DelayShow(BOOL bShow) { CExtControlBar::DelayShow(bShow); }

CExtControlBar* CExtDynControlBar::GetTabbedContainer() const { return CExtControlBar::GetTabbedContainer(); }

LRESULT CExtDynControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CExtControlBar::WindowProc(message, wParam, lParam);
    // The base class handles WM_CREATE first, so the container is set up as a control bar before
    // anything is put inside it. Returning -1 from here makes Windows abandon the creation and
    // destroy the window.
    if (CExtControlBar::WindowProc(message, wParam, lParam) == -1)
        return -1;
    // The container's own control id is handed on to the inner dock bar, so it is set up for the
    // same side of the frame as the container.
    UINT nID = (UINT)GetDlgCtrlID();
    // A container made around a floating bar lays its pages out as rows.
    if (nID == AFX_IDW_DOCKBAR_FLOAT)
        nID = AFX_IDW_DOCKBAR_TOP;
    m_pWndDynDocker = CreateInnerDockBar();
    if (m_pWndDynDocker == NULL)
        return -1;
    // Set before Create, so the dock site is already known while the inner window handles its
    // creation messages.
    m_pWndDynDocker->m_pDockSite = m_pDockSite;
    if (!m_pWndDynDocker->Create(GetParent(),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP |
                                     CBRS_BORDER_ANY,
                                 nID)) {
        // A window that failed to create deleted its object already.
        m_pWndDynDocker = NULL;
        return -1;
    }
    // The inner dock bar was created as a sibling, under the container's parent; this moves it
    // inside the container. From here on its position is in the container's client coordinates, as
    // OnRepositionSingleChild expects.
    m_pWndDynDocker->SetParent(this);
    EnableToolTips(TRUE);
    return 0;
}

// ---- permissions and hooks answered from the panes ----

// Whether any pane answers the query (asked in row order, stopping at the
// first that does).
template <typename Query>
static bool AnyPaneAnswers(const CExtDynControlBar& container, Query query)
{
    // With no panes the answer is false. Output arguments captured by the query are filled in by
    // the panes themselves, so after true they hold what the answering pane left there.
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    container.CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        if (query(arrPanes[i]))
            return true;
    return false;
}

// Calls the given query on each pane and stops at the first refusal; one pane that may not be
// closed keeps the whole container from being closed. The container's own IsBarOperationAllowed is
// asked last and alone decides when there are no panes.
bool CExtDynControlBar::AllPanesAllow(bool (CExtControlBar::*pfnQuery)() const) const
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        if (!(arrPanes[i]->*pfnQuery)())
            return false;
    return IsBarOperationAllowed();
}

bool CExtDynControlBar::IsRowResizingAllowed() const { return AllPanesAllow(&CExtControlBar::IsRowResizingAllowed); }
bool CExtDynControlBar::IsBarResizingAllowed() const { return AllPanesAllow(&CExtControlBar::IsBarResizingAllowed); }
bool CExtDynControlBar::IsDraggingAllowed() const { return AllPanesAllow(&CExtControlBar::IsDraggingAllowed); }
bool CExtDynControlBar::IsDockStateToggleAllowed() const
{
    return AllPanesAllow(&CExtControlBar::IsDockStateToggleAllowed);
}
bool CExtDynControlBar::IsMenuButtonAllowed() const { return AllPanesAllow(&CExtControlBar::IsMenuButtonAllowed); }
bool CExtDynControlBar::IsClosingAllowed() const { return AllPanesAllow(&CExtControlBar::IsClosingAllowed); }
bool CExtDynControlBar::IsAutoHideAllowed() const { return AllPanesAllow(&CExtControlBar::IsAutoHideAllowed); }

// The base rules are checked first, then each pane must accept the bar as well, since tabbing with
// the container brings the bar together with all of them. Without panes the base answer stands.
bool CExtDynControlBar::CanTabWith(CExtControlBar* pBar) const
{
    if (!CExtControlBar::CanTabWith(pBar))
        return false;
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        if (!arrPanes[i]->CanTabWith(pBar))
            return false;
    return true;
}

// Panes are told before the container's own base handling runs, at the start as well as at the end
// of a reposition.
void CExtDynControlBar::OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrPanes[i]->OnRepositionNotify(pBar, nReason, bStart, bEnd);
    CExtControlBar::OnRepositionNotify(pBar, nReason, bStart, bEnd);
}

void CExtDynControlBar::OnFrameNcActivate(bool bActive)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrPanes[i]->OnFrameNcActivate(bActive);
}

// Unlike the queries below, a click goes to every surviving pane, even after one has handled it;
// the result is true if at least one did.
bool CExtDynControlBar::OnNcAreaButtonClick(CExtBarNcAreaButton* pButton, CPoint point)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    // A click may close panes and so delete their objects. The handles are taken beforehand
    // because a stored pane pointer may be used only while its window still exists; a pane without
    // a window has a null handle and is skipped.
    CArray<HWND, HWND> arrWindows;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrWindows.Add(arrPanes[i]->GetSafeHwnd());
    // Kept in locals because the container may be deleted by a pane's handler, after which its
    // members can't be read.
    const HWND hWndSelf = m_hWnd;
    const HWND hWndDocker = m_pWndDynDocker != NULL ? m_pWndDynDocker->GetSafeHwnd() : NULL;
    // The button belongs to a window that may go away while a pane acts.
    const HWND hWndButtonBar = GetSafeHwnd();
    bool bResult = false;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++) {
        if (!::IsWindow(arrWindows[i]))
            continue;
        const bool bButtonAlive = ::IsWindow(hWndButtonBar) != FALSE;
        if (arrPanes[i]->OnNcAreaButtonClick(bButtonAlive ? pButton : NULL, point))
            bResult = true;
        // Once the container or its inner dock bar is gone the loop must not touch further panes;
        // true reports the click as handled.
        if (!::IsWindow(hWndSelf) || hWndDocker == NULL || !::IsWindow(hWndDocker))
            return true;
    }
    return bResult;
}

// Uses the same handle snapshot as OnNcAreaButtonClick, but checks the container before each pane,
// so nothing is called if it is already gone.
void CExtDynControlBar::OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    CArray<HWND, HWND> arrWindows;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrWindows.Add(arrPanes[i]->GetSafeHwnd());
    const HWND hWndSelf = m_hWnd;
    const HWND hWndDocker = m_pWndDynDocker != NULL ? m_pWndDynDocker->GetSafeHwnd() : NULL;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++) {
        if (!::IsWindow(hWndSelf) || hWndDocker == NULL || !::IsWindow(hWndDocker))
            return;
        if (::IsWindow(arrWindows[i]))
            arrPanes[i]->OnNcAreaButtonClickDone(pButton, point);
    }
}

// This and the following button queries go to the panes only; the base class is not asked when
// none of them answers.
bool CExtDynControlBar::OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton)
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonQueryVisibility(bVisible, pButton);
    });
}

bool CExtDynControlBar::OnNcAreaButtonPaint(CDC& dc, CExtBarNcAreaButton* pButton)
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonPaint(dc, pButton);
    });
}

bool CExtDynControlBar::OnNcAreaButtonHoverTest(UINT& nHitTest, CPoint point, CExtBarNcAreaButton* pButton)
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonHoverTest(nHitTest, point, pButton);
    });
}

bool CExtDynControlBar::OnNcAreaButtonQueryCursor(HCURSOR& hCursor, CPoint point, CExtBarNcAreaButton* pButton)
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonQueryCursor(hCursor, point, pButton);
    });
}

bool CExtDynControlBar::OnNcAreaButtonLayout(CExtBarNcAreaButton* pButton, CExtBarNcAreaButton* pPrevVisibleButton)
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonLayout(pButton, pPrevVisibleButton);
    });
}

bool CExtDynControlBar::OnNcAreaButtonToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                                  CExtBarNcAreaButton* pButton) const
{
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->OnNcAreaButtonToolHitTest(nResult, point, pTI, pButton);
    });
}

// The container's own flag is enough; otherwise one freshly shown pane makes the whole container
// count as just shown.
bool CExtDynControlBar::IsJustShown() const
{
    if (CExtControlBar::IsJustShown())
        return true;
    return AnyPaneAnswers(*this, [&](CExtControlBar* pPane) {
        return pPane->IsJustShown();
    });
}

// Sets the flag on the container and passes it down to the panes, whereas ShowBar deliberately
// bypasses this override to give them different values.
void CExtDynControlBar::SetJustShown(bool bJustShown)
{
    CExtControlBar::SetJustShown(bJustShown);
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrPanes[i]->SetJustShown(bJustShown);
}

// ---- sizes ----

bool CExtDynControlBar::HasCaption(bool* pbCaptionAtTop, bool* pbTextOnCaption) const
{
    if (pbCaptionAtTop != NULL)
        *pbCaptionAtTop = false;
    if (pbTextOnCaption != NULL)
        *pbTextOnCaption = false;
    // Both outputs are optional and are cleared first, so a caller that ignores the result still
    // reads false from them.
    return false;
}

// Takes the largest pane minimum, not the sum: panes needing 80, 120 and 50 give 120, and no panes
// give 0. CalcContentSize is the one that adds up rows.
INT CExtDynControlBar::GetMinWidth() const
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    INT nMin = 0;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        nMin = std::max(nMin, arrPanes[i]->GetMinWidth());
    return nMin;
}

INT CExtDynControlBar::GetMinHeight() const
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    INT nMin = 0;
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        nMin = std::max(nMin, arrPanes[i]->GetMinHeight());
    return nMin;
}

// Gives the smallest size the rows fit in, or 0 by 0 before the inner dock bar has a window.
void CExtDynControlBar::CalcContentSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pWndDynDocker == NULL || m_pWndDynDocker->GetSafeHwnd() == NULL)
        return;
    CExtDockDynBar::VisibleLayout_t layout;
    m_pWndDynDocker->CollectRows(layout);
    // Rows stack across the inner dock bar: their minimum depths add up
    // that way, the longest row's minimum length the other way.
    if (m_pWndDynDocker->IsRowHorizontal())
        size = CSize(layout.m_nMaxMinLength, layout.m_nMinDepthSum);
    else
        size = CSize(layout.m_nMinDepthSum, layout.m_nMaxMinLength);
}

// The content's minimum as it is; no caption or border of the floating frame is added here.
CSize CExtDynControlBar::GetMinFloatingSize() const
{
    CSize size;
    CalcContentSize(size);
    return size;
}

bool CExtDynControlBar::IsInFloatingDockBar() const
{
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

CSize CExtDynControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    CSize size = CExtControlBar::CalcDynamicLayout(nLength, nMode);
    // While the dock bar is only measuring (m_bLayoutQuery), the base size is returned before any
    // step that hides the container or moves panes.
    if (m_pDockBar == NULL || m_pDockBar->m_bLayoutQuery || m_pWndDynDocker == NULL ||
        m_pWndDynDocker->GetSafeHwnd() == NULL)
        return size;
    if (!HasVisibleContent()) {
        // The style test keeps an already hidden container from being hidden again on each layout
        // pass. Hiding is immediate, not delayed, and the zero size returned below leaves no gap
        // in the row.
        if (m_pDockSite != NULL && (GetStyle() & WS_VISIBLE) != 0)
            m_pDockSite->ShowControlBar(this, FALSE, FALSE);
        return CSize(0, 0);
    }
    CFrameWnd* pParentFrame = GetParentFrame();
    // Nested layout is recalculated here only when the container sits directly in a floating mini
    // frame, and not while the inner dock bar has its layout locked.
    if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
        m_pDockBar->GetParentFrame() == pParentFrame && !m_pWndDynDocker->IsLayoutLocked())
        m_pWndDynDocker->RecalcNestedLayout();
    return size;
}

// ---- showing and hiding ----

void CExtDynControlBar::ShowBar(bool bShow, bool bDelay, bool bExtra)
{
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    if (m_pWndDynDocker != NULL && m_pWndDynDocker->GetSafeHwnd() != NULL) {
        // Children are switched with the delay flag set, so they don't each trigger a layout; the
        // single RecalcLayout at the end covers them all. Bars that are not CExtControlBar have no
        // ShowBar and go through the frame.
        CArray<CControlBar*, CControlBar*> arrBars;
        m_pWndDynDocker->CollectBars(arrBars);
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
            CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]);
            if (pExtBar != NULL)
                pExtBar->ShowBar(bShow, true, bExtra);
            else if (m_pDockSite != NULL)
                m_pDockSite->ShowControlBar(arrBars[i], bShow ? TRUE : FALSE, TRUE);
        }
    }
    // Calls the base version by name, so a pane that is itself a container clears only its own
    // flag and does not pass the change to its panes. It runs after the loop above because the
    // panes' own ShowBar may have set the flag.
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        arrPanes[i]->CExtControlBar::SetJustShown(false);
    // Again the base version: the override would set the flag on the panes just cleared. Only the
    // container is left marked as just shown.
    CExtControlBar::SetJustShown(true);
    if (m_pDockSite == NULL)
        return;
    // Always delayed; a caller that passes bDelay must see to the layout itself later, otherwise
    // it is done right here.
    m_pDockSite->ShowControlBar(this, bShow ? TRUE : FALSE, TRUE);
    if (!bDelay)
        m_pDockSite->RecalcLayout();
}

// ---- the inner dock bar's place ----

void CExtDynControlBar::OnRepositionSingleChild(int cx, int cy, bool bRedraw)
{
    if (GetSafeHwnd() == NULL || m_pWndDynDocker == NULL || m_pWndDynDocker->GetSafeHwnd() == NULL)
        return;
    // A negative width or height means "use the current client area", so -1, -1 fits the inner
    // dock bar to the container as it stands.
    CRect rcTarget(0, 0, cx, cy);
    if (cx < 0 || cy < 0)
        GetClientRect(&rcTarget);
    CRect rcDocker;
    m_pWndDynDocker->GetWindowRect(&rcDocker);
    // Brings the inner window's rectangle into the container's client coordinates, the same ones
    // rcTarget uses; without it the comparison would be meaningless.
    ScreenToClient(&rcDocker);
    if (rcDocker != rcTarget) {
        m_pWndDynDocker->MoveWindow(&rcTarget, bRedraw ? TRUE : FALSE);
    } else if (bRedraw) {
        // With the rectangle unchanged, moving the window would bring no size message and so no
        // new layout. The rows are therefore placed again explicitly, with a full relayout
        // requested first; an empty layout or an area without width or height is skipped.
        CExtDockDynBar::VisibleLayout_t layout;
        m_pWndDynDocker->CollectRows(layout);
        if (!layout.IsEmpty() && rcTarget.Width() > 0 && rcTarget.Height() > 0) {
            m_pWndDynDocker->SetFullRelayout(true);
            m_pWndDynDocker->DistributeAndPlace(layout);
        }
    }
    // The handle is tested again because the move or the placing above runs message handlers
    // before control returns here.
    if (m_pWndDynDocker->GetSafeHwnd() != NULL)
        m_pWndDynDocker->RecalcNestedLayout();
}

// ---- painting ----

void CExtDynControlBar::PaintFloatingBackground(CDC* pDC, bool bNonClient)
{
    if (pDC == NULL)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    CRect rc;
    if (bNonClient) {
        GetWindowRect(&rc);
        // Non-client painting uses window coordinates, with the origin at the window's top left
        // corner: a window at (100, 50)-(400, 250) becomes (0, 0)-(300, 200).
        rc.OffsetRect(-rc.TopLeft());
        CRect rcClient;
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        rcClient.OffsetRect(-rcWnd.TopLeft());
        // Cuts the client area out so the fill touches only the border. In the example above, a
        // client area starting at screen (104, 54) is excluded from (4, 4) on.
        pDC->ExcludeClipRect(&rcClient);
    } else {
        GetClientRect(&rc);
        // Only the client area can take an inherited background; if the paint manager declines to
        // paint it, the solid fill below is used.
        if (pPM != NULL && pPM->UseInheritedBackground(this) && pPM->PaintWindowBackground(true, *pDC, this))
            return;
    }
    pDC->FillSolidRect(&rc, pPM != NULL ? pPM->GetColor(1000, this) : ::GetSysColor(COLOR_3DFACE));
}

// Docked in a frame's dock bar, the container paints like an ordinary bar. When floating, or not
// placed in a CExtDockBar at all, it gets a plain background instead.
void CExtDynControlBar::DoPaint(CDC* pDC)
{
    if (m_pDockBar != NULL && DYNAMIC_DOWNCAST(CExtDockBar, GetParent()) != NULL && !IsInFloatingDockBar()) {
        CExtControlBar::DoPaint(pDC);
        return;
    }
    PaintFloatingBackground(pDC, false);
}

void CExtDynControlBar::DoPaintBackground(CDC* pDC)
{
    if (m_pDockBar != NULL && DYNAMIC_DOWNCAST(CExtDockBar, GetParent()) != NULL && !IsInFloatingDockBar()) {
        CExtControlBar::DoPaintBackground(pDC);
        return;
    }
    PaintFloatingBackground(pDC, false);
}

// Makes the same choice as DoPaint, but the floating case fills only the border and leaves the
// client area to the other two paint methods.
void CExtDynControlBar::DoPaintNC(CDC* pDC)
{
    if (m_pDockBar != NULL && DYNAMIC_DOWNCAST(CExtDockBar, GetParent()) != NULL && !IsInFloatingDockBar()) {
        CExtControlBar::DoPaintNC(pDC);
        return;
    }
    PaintFloatingBackground(pDC, true);
}
