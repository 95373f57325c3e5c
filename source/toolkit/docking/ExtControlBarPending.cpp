// Bar operations whose behaviour lands in their own files as the docking code
// grows; until then they keep the bar's plain answers. Whoever implements one
// moves it out of this file.
#include "ExtControlBar.h"

// Row layout and splitter resizing.
bool CExtControlBar::IsRowResizingAllowed() const { return IsBarOperationAllowed(); }
void CExtControlBar::StartRowResizing() {}
void CExtControlBar::StopRowResizing(bool) {}
void CExtControlBar::RowResizingStep() {}
bool CExtControlBar::IsBarResizingAllowed() const { return IsBarOperationAllowed(); }
void CExtControlBar::StartBarResizing() {}
void CExtControlBar::StopBarResizing(bool) {}
void CExtControlBar::BarResizingStep() {}
bool CExtControlBar::IsFarBarResizerActive() const { return false; }
bool CExtControlBar::IsNearBarResizerActive() const { return false; }
void CExtControlBar::DrawRowResizingOutline(bool) {}
void CExtControlBar::DrawBarResizingOutline(bool) {}
bool CExtControlBar::IsShowContentWhenRowResizing() const { return false; }
bool CExtControlBar::IsShowContentWhenBarResizing() const { return false; }

// Dragging and docking (placeholders until the dragging code lands).
bool CExtControlBar::IsShowContentWhenDragging() const { return GetDockMarkerStyle() >= 1; }
bool CExtControlBar::ApplyDraggingState(InternalDraggingState_t&, bool) { return false; }
void CExtControlBar::StartDragging(CPoint, CPoint, CSize) {}
void CExtControlBar::StopDragging(bool) {}
void CExtControlBar::DragTrackingStep(CPoint, bool) {}
void CExtControlBar::OnDragStart() {}
void CExtControlBar::OnDragEnd(InternalDraggingState_t&, InternalDraggingState_t&, bool) {}
CExtControlBar* CExtControlBar::GetDraggedBar() { return NULL; }
void CExtControlBar::ToggleDocking() {}
void CExtControlBar::FloatControlBar(CPoint, DWORD) {}
bool CExtControlBar::DockControlBarInnerOuter(UINT, bool, CFrameWnd*, bool) { return false; }
bool CExtControlBar::DockBesideBar(INT, CExtControlBar*, UINT, bool) { return false; }
bool CExtControlBar::DockBarRelative(CExtControlBar*, bool, bool, CFrameWnd*, bool) { return false; }
bool CExtControlBar::DockIntoRing(UINT, UINT, CFrameWnd*, bool) { return false; }
bool CExtControlBar::DoDragDetect(CWnd*, CPoint, UINT) { return false; }
bool CExtControlBar::DoDragDetectImpl(CWnd*, CPoint, UINT) { return false; }
bool CExtControlBar::IsTabbedDockingAllowed() const { return false; }
bool CExtControlBar::CanTabWith(CExtControlBar*) const { return false; }
bool CExtControlBar::CanDockBeside(CExtControlBar*) const { return true; }
CExtMiniDockFrameWnd* CExtControlBar::CreateFloatingFrame(DWORD) { return NULL; }

// Containers, tabbed docking and auto-hide areas (answer false until built).
bool CExtControlBar::DockBesideInContainer(CExtControlBar*, UINT, INT) { return false; }
bool CExtControlBar::DockAsTab(CExtControlBar*, INT, CFrameWnd*, bool) { return false; }
bool CExtControlBar::SetAutoHideMode(bool, bool, bool, bool) { return false; }
bool CExtControlBar::FrameInjectAutoHideAreas(CFrameWnd*) { return false; }

// Frame docking set-up and dock bars.

// Visibility, caption flash, reposition notifications and frame layout.
void CExtControlBar::DelayShow(BOOL bShow) { CControlBar::DelayShow(bShow); }
bool CExtControlBar::MakeVisible() { return false; }
void CExtControlBar::RepaintFlashingCaption() {}
void CExtControlBar::OnDelayedTimer() {}
bool CExtControlBar::QueryCaptionFlash(bool&) const { return false; }
bool CExtControlBar::FlashCaption(INT, INT, COLORREF, COLORREF) { return false; }
void CExtControlBar::RecalcFrameLayout() {}
void CExtControlBar::OnRepositionNotify(CExtControlBar*, INT, bool, bool) {}
void CExtControlBar::BroadcastRepositionNotify(CExtControlBar*, INT, bool, bool) {}
void CExtControlBar::NotifyReposition(CExtControlBar*, INT, bool, bool) {}
void CExtControlBar::OnVisibilityChanged() {}
void CExtControlBar::RestoreRowSpace() {}
void CExtControlBar::ShowAndActivate(bool) {}
void CExtControlBar::MaximizeInRow() {}
void CExtControlBar::MakeRoomInRow() {}
void CExtControlBar::MoveRowNextTo(CExtControlBar*) {}
void CExtControlBar::UpdateFrameBars(CFrameWnd*) {}
void CExtControlBar::CollectFrameBarsImpl(CExtControlBar*, CFrameWnd*, CArray<CExtControlBar*, CExtControlBar*>& arr,
                                          DWORD, CPoint)
{
    arr.RemoveAll();
}
bool CExtControlBar::DoUpdateCmdUI(CExtControlBar*, bool) { return false; }
void CExtControlBar::SetStatusBarPrompt(CWnd*, UINT) {}
void CExtControlBar::RepositionBarsEx(CWnd* pWnd, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags,
                                      LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->RepositionBars(nIDFirst, nIDLast, nIDLeftOver, nFlags, lpRectParam, lpRectClient, bStretch);
}
bool CExtControlBar::SyncOleControlContainerFlag(CWnd* pWnd) { return false; }
bool CExtControlBar::QueryFocusChangingEnabled(CWnd* pWndNotify, CWnd* pWndAsking, HWND hWndNewFocus)
{
    if (pWndNotify == NULL || pWndNotify->GetSafeHwnd() == NULL)
        return true;
    QUERY_FOCUS_CHANGING_DATA data(pWndAsking, hWndNewFocus);
    pWndNotify->SendMessage(g_nMsgQueryFocusChangingEnabled, (WPARAM)&data, 0);
    return data.m_bCanChangeFocus;
}

// Core pieces still being written.
BEGIN_MESSAGE_MAP(CExtControlBar, CControlBar)
END_MESSAGE_MAP()
LRESULT CExtControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CControlBar::WindowProc(message, wParam, lParam);
}
INT_PTR CExtControlBar::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }
BOOL CExtControlBar::PreTranslateMessage(MSG* pMsg) { return CControlBar::PreTranslateMessage(pMsg); }
void CExtControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
void CExtControlBar::DoPaint(CDC* pDC) { CControlBar::DoPaint(pDC); }
bool CExtControlBar::AddToShowHidePanelsMenu(CExtPopupMenuWnd*) { return false; }
bool CExtControlBar::IsDockSiteInPrintPreview() { return false; }
void CExtControlBar::DisableContentWindow() {}
void CExtControlBar::EnableContentWindow() {}
void CExtControlBar::AddToCustomizeToolbarsList(CListBox*) {}
bool CExtControlBar::HasCaption(bool* a, bool* b) const
{
    if (a) *a = false;
    if (b) *b = false;
    return false;
}
void CExtControlBar::ShowBar(bool, bool, bool) {}
void CExtControlBar::DoPaintNC(CDC*) {}
void CExtControlBar::DoPaintBackground(CDC*) {}
CExtPopupMenuTipWnd* CExtControlBar::GetTipWindow() const { return NULL; }
void CExtControlBar::SetupPopupMenuTracking(CExtPopupMenuTipWnd*, const RECT&, LPCTSTR) {}
INT CExtControlBar::GetMinWidth() const { return m_nMinHW; }
INT CExtControlBar::GetMinHeight() const { return m_nMinVH; }
void CExtControlBar::RefreshFrame() {}
HCURSOR CExtControlBar::GetCursorForPoint(CPoint) { return NULL; }
void CExtControlBar::QuerySeparators(bool& l, bool& t, bool& r, bool& b) const { l = t = r = b = true; }
void CExtControlBar::ActivateHostFrame() {}
bool CExtControlBar::IsCustomizeMode() { return false; }
CExtControlBar* CExtControlBar::GetTabbedContainer() const { return NULL; }
CExtControlBar* CExtControlBar::GetContainerBar() const { return NULL; }
void CExtControlBar::UpdateBarCheckUI(CCmdUI*, bool) {}
void CExtControlBar::GetCaptionText(INT, CString& s) const { s.Empty(); }
CRect& CExtControlBar::ExcludeCaptionButtons(CRect& rc) { return rc; }
void CExtControlBar::CreateCaptionButtons() {}
void CExtControlBar::LayoutCaptionButtons() {}
bool CExtControlBar::IsInActiveWindow() const { return false; }
bool CExtControlBar::HandleMouseMove(UINT, CPoint) { return false; }
CExtCustomizeSite* CExtControlBar::GetCustomizeSite() { return NULL; }
UINT CExtControlBar::NcButtonsHitTest(CExtControlBar*, CPoint, CExtBarNcAreaButton** pp)
{
    if (pp) *pp = NULL;
    return HTCLIENT;
}
void CExtControlBar::PaintCaptionButtons(CDC&) {}
void CExtControlBar::DeleteCaptionButtons() { m_arrNcButtons.RemoveAll(); }
CExtControlBar* CExtControlBar::FindNeighbourBarInRow(bool, bool, bool) const { return NULL; }
bool CExtControlBar::IsFirstBarInRow(bool) const { return false; }
bool CExtControlBar::IsLastBarInRow(bool) const { return false; }
bool CExtControlBar::IsSingleVisibleBarInRow(bool, bool) const { return false; }
void CExtControlBar::GetRowBarsInfo(CArray<CControlBar*, CControlBar*>& a, CRect*, INT*, bool*, bool*) const { a.RemoveAll(); }
bool CExtControlBar::IsMinimizedInRow() const { return false; }
void CExtControlBar::MoveToOwnRow() {}
bool CExtControlBar::IsSingleBarInFloatingFrame() const { return false; }
UINT CExtControlBar::GetDockBarCtrlID() const { return 0xE81F; }
bool CExtControlBar::IsDockedAtTop() const { return false; }
bool CExtControlBar::IsDockedAtBottom() const { return false; }
bool CExtControlBar::IsDockedAtLeft() const { return false; }
bool CExtControlBar::IsDockedAtRight() const { return false; }
bool CExtControlBar::IsDockedHorizontally() const { return false; }
bool CExtControlBar::IsDockedVertically() const { return false; }
bool CExtControlBar::IsDocked() const { return false; }
bool CExtControlBar::IsFloating() const { return false; }
CFrameWnd* CExtControlBar::GetDockingFrameImpl(CControlBar*) { return NULL; }
HWND CExtControlBar::FindTopLevelWindow(HWND h) { return h; }
bool CExtControlBar::IsInHelpMode(CWnd*) { return false; }
bool CExtControlBar::IsInPrintPreview(CFrameWnd*) { return false; }
bool CExtControlBar::IsOleInPlaceActiveForBar(CControlBar*) { return false; }
CExtControlBar* CExtControlBar::FindFrameBarByTag(CFrameWnd*, INT) { return NULL; }
void CExtControlBar::CollectFrameBars(CExtControlBar*, bool, CArray<CExtControlBar*, CExtControlBar*>& a, DWORD, CPoint) { a.RemoveAll(); }
bool CExtControlBar::DoFrameBarCheck(CFrameWnd*, UINT, bool) { return false; }
bool CExtControlBar::CUSTOM_NC_AREA_QUERY_DATA::Notify() { return false; }
