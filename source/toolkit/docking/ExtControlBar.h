// CExtControlBar: the dockable pane every toolkit bar derives from. It adds
// to the framework's control bar a caption with buttons and splitters in its
// own non-client area, row layout and splitter resizing, its own drag-and-dock
// loop, floating in the toolkit's mini frame, caption flashing, tips and the
// class-wide operations on all bars of a frame.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include "AfxArray.h"

#include "ExtAnimation.h"
#include "ExtMouseCaptureSink.h"

class CExtBarNcAreaButton;
class CExtCustomizeSite;
class CExtDockBar;
class CExtMiniDockFrameWnd;
class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;
class CExtPaintManager;
class CMDIChildWnd;

class CExtControlBar : public CControlBar,
                       public CExtMouseCaptureSink,
                       public CExtAnimationSite {
    DECLARE_DYNCREATE(CExtControlBar)
public:
    // Records defined by the parts of the docking code that use them.
    struct InternalDraggingState_t;
    struct POPUP_MENU_EVENT_DATA;
    struct ROW_POSITION_DATA;
    struct DRAW_TRACKED_AREA_DATA;
    struct CUSTOM_NC_AREA_QUERY_DATA;

    // Sent with g_nMsgQueryFocusChangingEnabled before a bar moves the focus.
    struct QUERY_FOCUS_CHANGING_DATA {
        QUERY_FOCUS_CHANGING_DATA(CWnd* pWndAsking, HWND hWndNewFocus)
            : m_bCanChangeFocus(true), m_pWndAsking(pWndAsking), m_hWndNewFocus(hWndNewFocus)
        {
        }
        bool m_bCanChangeFocus;
        CWnd* m_pWndAsking;
        HWND m_hWndNewFocus;
    };

    // Sent with g_nMsgQueryRepositionCalcEffect to each child of a window
    // whose bars are laid out.
    struct QUERY_REPOSITION_CALC_EFFECT_DATA {
        enum : WORD { queryTypeMask = 0x000F, excludeFromCalc = 0x0010 };
        QUERY_REPOSITION_CALC_EFFECT_DATA(WORD nFlags, CWnd* pWndParent, UINT nIDFirst, UINT nIDLast,
                                          UINT nIDLeftOver, LPRECT pRectParam, LPCRECT pRectClient, bool bStretch)
            : m_nFlags(nFlags), m_pWndParent(pWndParent), m_nIDFirst(nIDFirst), m_nIDLast(nIDLast),
              m_nIDLeftOver(nIDLeftOver), m_pRectParam(pRectParam), m_pRectClient(pRectClient),
              m_bStretch(bStretch ? 1 : 0)
        {
        }
        WORD GetQueryType() const { return WORD(m_nFlags & queryTypeMask); }
        bool IsQueryMode() const { return GetQueryType() == 1; }
        void ExcludeFromCalc(bool bExclude = true)
        {
            if (bExclude)
                m_nFlags |= excludeFromCalc;
            else
                m_nFlags &= ~excludeFromCalc;
        }
        bool IsExcludedFromCalc() const { return (m_nFlags & excludeFromCalc) != 0; }

        WORD m_nFlags;
        CWnd* m_pWndParent;
        UINT m_nIDFirst, m_nIDLast, m_nIDLeftOver;
        LPRECT m_pRectParam;
        LPCRECT m_pRectClient;
        BYTE m_bStretch;
    };

    // Option flags (m_nOptions).
    enum : WORD {
        optionCaptionAtTop = 0x0001,
        optionEraseBackground = 0x0002,
        optionOutsideFrame = 0x0004,
        optionSizeOnSizeParent = 0x0008,
        optionNoCmdUpdates = 0x0010,
        optionSkipUpdateFrameBars = 0x0020,
        optionInPanelsMenu = 0x0040,
        optionLayoutCaptionButtons = 0x0080,
        optionFixedMode = 0x0100,
    };
    // State flags (m_nStateFlagsExt).
    enum : BYTE {
        stateRowResizing = 0x01,
        stateBarResizing = 0x02,
        stateDragging = 0x04,
        stateDragDetecting = 0x08,
        stateRepositionChild = 0x10,
        stateSuspendSizing = 0x20,
    };
    // Caption state flags (m_nCaptionState).
    enum : BYTE {
        captionActive = 0x01,
        captionNearResizing = 0x02,
        captionButtonHot = 0x04,
        captionSliderState = 0x08,
        captionAutoHidden = 0x10,
    };
    // Flash flags (m_nFlashFlags).
    enum : BYTE {
        flashHighlightedPhase = 0x01,
        flashCustomizable = 0x02,
        flashUpdateWhenHidden = 0x04,
    };

    CExtControlBar();
    ~CExtControlBar() override;

    // ---- the framework's virtual operations ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL DestroyWindow() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    void DelayShow(BOOL bShow) override;

    // ---- the animation site and the paint-manager bridge ----
    HWND GetAnimationSiteWindow() override { return GetSafeHwnd(); }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    // ---- the bar's own virtual operations ----
    virtual bool AddToShowHidePanelsMenu(CExtPopupMenuWnd* pPopup);
    virtual INT GetCaptionWidth() const { return m_nCaptionWidth; }
    virtual void SetCaptionWidth(INT n) { m_nCaptionWidth = n; }
    virtual INT GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual void SetCaptionHeight(INT n) { m_nCaptionHeight = n; }
    virtual INT GetSeparatorWidth() const { return m_nSeparatorWidth; }
    virtual void SetSeparatorWidth(INT n) { m_nSeparatorWidth = n; }
    virtual INT GetSeparatorHeight() const { return m_nSeparatorHeight; }
    virtual void SetSeparatorHeight(INT n) { m_nSeparatorHeight = n; }
    virtual bool IsCustomNcAreaQueryEnabled() const { return g_bCustomNcAreaQuery; }
    virtual INT GetAutoHideWidth() const { return m_nAutoHideWidth; }
    virtual void SetAutoHideWidth(INT n) { m_nAutoHideWidth = n; }
    virtual INT GetAutoHideHeight() const { return m_nAutoHideHeight; }
    virtual void SetAutoHideHeight(INT n) { m_nAutoHideHeight = n; }
    virtual const RECT& GetCaptionRect() const { return m_rcCaption; }
    virtual void SetCaptionRect(const RECT& rc) { m_rcCaption = rc; }
    virtual const RECT& GetRowResizerRect() const { return m_rcRowResizer; }
    virtual void SetRowResizerRect(const RECT& rc) { m_rcRowResizer = rc; }
    virtual const RECT& GetFarBarResizerRect() const { return m_rcFarBarResizer; }
    virtual void SetFarBarResizerRect(const RECT& rc) { m_rcFarBarResizer = rc; }
    virtual const RECT& GetNearBarResizerRect() const { return m_rcNearBarResizer; }
    virtual void SetNearBarResizerRect(const RECT& rc) { m_rcNearBarResizer = rc; }
    virtual bool IsBarWindowActive() const { return (m_nCaptionState & captionActive) != 0; }
    virtual void OnDynamicNotify(bool bFlag, LPARAM lValue) { (void)bFlag, (void)lValue; }
    // lpszWindowName null: the command's menu text, else the string resource
    // of the id, else empty; cut at the first line feed.
    virtual bool Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                        CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_HIDE_INPLACE);
    virtual bool IsDockSiteInPrintPreview();
    virtual bool MakeVisible();
    virtual void RepaintFlashingCaption();
    virtual void OnDelayedTimer();
    virtual bool QueryCaptionFlash(bool& bHighlightedPhase) const;
    virtual bool FlashCaption(INT nStepCount = 3, INT nPeriodMs = 250, COLORREF clrText = COLORREF(-1),
                              COLORREF clrBk = COLORREF(-1));
    virtual void DisableContentWindow();
    virtual void EnableContentWindow();
    virtual void AddToCustomizeToolbarsList(CListBox* pListBox);
    virtual bool IsFixedMode() const { return (m_nOptions & optionFixedMode) != 0; }
    virtual bool IsFixedDockStyle() const { return IsFixedMode(); }
    virtual bool HasCaption(bool* pbCaptionAtTop = NULL, bool* pbTextOnCaption = NULL) const;
    virtual void ShowBar(bool bShow, bool bDelay = false, bool bExtra = false);
    virtual bool GetHideExtraFlag() const { return g_bHideExtraFlag; }
    virtual INT GetDragOverTabSelectDelay() const { return g_nDragOverTabSelectDelay; }
    virtual void DoPaintNC(CDC* pDC);
    virtual void DoPaintBackground(CDC* pDC);
    virtual CExtPopupMenuTipWnd* GetTipWindow() const;
    virtual void SetupPopupMenuTracking(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText);
    virtual bool IsFullRowBar() const { return false; }
    virtual INT GetMinWidth() const;
    virtual INT GetMinHeight() const;
    virtual CSize GetMinFloatingSize() const { return CSize(80, 60); }
    virtual CSize GetMinSize() const { return CSize(GetMinWidth(), GetMinHeight()); }
    virtual ROW_POSITION_DATA* GetRowPositionData() { return NULL; }
    virtual void SetRowPositionData(const ROW_POSITION_DATA* pData) { (void)pData; }
    virtual void RememberRowPosition();
    virtual void ResetRowPosition();
    virtual bool IsRowPositionTracked() const { return false; }
    virtual void RecalcFrameLayout();
    virtual void RefreshFrame();
    virtual bool IsShowContentWhenDragging() const;
    virtual bool IsShowContentWhenRowResizing() const;
    virtual bool IsShowContentWhenBarResizing() const;
    virtual void OnRepositionSingleChild(int cx = -1, int cy = -1, bool bRedraw = true);
    virtual bool IsRowResizingAllowed() const;
    virtual bool IsRowResizing() const { return (m_nStateFlagsExt & stateRowResizing) != 0; }
    virtual void StartRowResizing();
    virtual void StopRowResizing(bool bCancel);
    virtual void RowResizingStep();
    virtual bool IsBarResizingAllowed() const;
    virtual bool IsBarResizing() const { return (m_nStateFlagsExt & stateBarResizing) != 0; }
    virtual void StartBarResizing();
    virtual void StopBarResizing(bool bCancel);
    virtual void BarResizingStep();
    virtual bool IsFarBarResizerActive() const;
    virtual bool IsNearBarResizerActive() const;
    virtual void DrawRowResizingOutline(bool bErase);
    virtual void DrawBarResizingOutline(bool bErase);
    virtual bool DockBesideInContainer(CExtControlBar* pBar, UINT nSideID, INT nPercent);
    virtual bool ApplyDraggingState(InternalDraggingState_t& state, bool bFinal);
    virtual bool IsDraggingAllowed() const { return IsBarOperationAllowed(); }
    virtual INT GetRepositionReason() const { return m_nRepositionReason; }
    virtual void OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd);
    virtual void BroadcastRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd);
    virtual void NotifyReposition(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd);
    virtual void StartDragging(CPoint ptScreen, CPoint ptGrabOffset, CSize sizeDragDetect = CSize(1, 1));
    virtual void StopDragging(bool bCancel);
    virtual void DragTrackingStep(CPoint ptScreen, bool bNoDock);
    virtual void OnDragStart();
    virtual void OnDragEnd(InternalDraggingState_t& stateShown, InternalDraggingState_t& stateNew, bool bCancelled);
    virtual HCURSOR GetCursorForPoint(CPoint ptClient);
    virtual void QuerySeparators(bool& bLeft, bool& bTop, bool& bRight, bool& bBottom) const;
    virtual void OnVisibilityChanged();
    virtual void RestoreRowSpace();
    virtual void ActivateHostFrame();
    virtual void OnFrameNcActivate(bool bActive) { (void)bActive; }
    virtual bool IsCustomizeMode();
    virtual bool IsTabbedDockingAllowed() const;
    virtual bool CanTabWith(CExtControlBar* pBar) const;
    virtual bool CanDockBeside(CExtControlBar* pBar) const;
    virtual CExtControlBar* GetTabbedContainer() const;
    virtual CExtControlBar* GetContainerBar() const;
    virtual void ShowAndActivate(bool bToggle);
    virtual void UpdateBarCheckUI(CCmdUI* pCmdUI, bool bAlwaysCheck = false);
    virtual CExtMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    virtual INT GetBarTag() const { return m_nBarTag; }
    virtual void SetBarTag(INT nTag) { m_nBarTag = nTag; }
    virtual void ToggleDocking();
    virtual void FloatControlBar(CPoint ptScreen, DWORD dwAlignStyle = CBRS_ALIGN_TOP);
    virtual bool DockControlBarInnerOuter(UINT nSideID, bool bNewInnerRing, CFrameWnd* pFrame = NULL,
                                          bool bRecalcLayout = true);
    virtual bool DockBesideBar(INT nPercent, CExtControlBar* pBarTarget, UINT nSideID, bool bRecalcLayout = true);
    virtual bool DockBarRelative(CExtControlBar* pBar, bool bBesideInRow, bool bBefore, CFrameWnd* pFrame = NULL,
                                 bool bRecalcLayout = true);
    virtual bool DockIntoRing(UINT nSideID, UINT nRing, CFrameWnd* pFrame = NULL, bool bRecalcLayout = true);
    virtual bool DockAsTab(CExtControlBar* pBar, INT nTabIndex = -1, CFrameWnd* pFrame = NULL,
                           bool bRecalcLayout = true);
    // Permission queries; the base answers IsBarOperationAllowed.
    virtual bool IsDockStateToggleAllowed() const { return IsBarOperationAllowed(); }
    virtual bool IsMenuButtonAllowed() const { return IsBarOperationAllowed(); }
    virtual bool IsClosingAllowed() const { return IsBarOperationAllowed(); }
    virtual bool IsAutoHideAllowed() const { return IsBarOperationAllowed(); }
    virtual bool IsAutoHideMode() const { return (m_nCaptionState & captionAutoHidden) != 0; }
    virtual bool SetAutoHideMode(bool bOn, bool bReserved = false, bool bRecalcLayout = true, bool bNoShow = false);
    virtual bool IsTabItemShown() const { return true; }
    virtual bool IsCountedInTabbedLayout() const { return true; }
    // nPurpose: 0 the caption, 1 a floating frame's caption, 2 a tab item.
    virtual void GetCaptionText(INT nPurpose, CString& strText) const;
    virtual CRect& ExcludeCaptionButtons(CRect& rc);
    // Hooks through which a bar may handle its caption buttons itself; the
    // base handles nothing.
    virtual bool OnNcAreaButtonClick(CExtBarNcAreaButton* pButton, CPoint point)
    {
        (void)pButton, (void)point;
        return false;
    }
    virtual void OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point) { (void)pButton, (void)point; }
    virtual bool OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton)
    {
        (void)bVisible, (void)pButton;
        return false;
    }
    virtual bool OnNcAreaButtonPaint(CDC& dc, CExtBarNcAreaButton* pButton)
    {
        (void)dc, (void)pButton;
        return false;
    }
    virtual bool OnNcAreaButtonHoverTest(UINT& nHitTest, CPoint point, CExtBarNcAreaButton* pButton)
    {
        (void)nHitTest, (void)point, (void)pButton;
        return false;
    }
    virtual bool OnNcAreaButtonQueryCursor(HCURSOR& hCursor, CPoint point, CExtBarNcAreaButton* pButton)
    {
        (void)hCursor, (void)point, (void)pButton;
        return false;
    }
    virtual bool OnNcAreaButtonLayout(CExtBarNcAreaButton* pButton, CExtBarNcAreaButton* pPrevVisibleButton)
    {
        (void)pButton, (void)pPrevVisibleButton;
        return false;
    }
    virtual bool OnNcAreaButtonToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                           CExtBarNcAreaButton* pButton) const
    {
        (void)nResult, (void)point, (void)pTI, (void)pButton;
        return false;
    }
    virtual void CreateCaptionButtons();
    virtual void LayoutCaptionButtons();
    virtual bool IsInActiveWindow() const;
    virtual INT HitTestItem(CPoint point) const
    {
        (void)point;
        return -1;
    }
    virtual bool HandleMouseMove(UINT nFlags, CPoint point);
    virtual CExtCustomizeSite* GetCustomizeSite();
    virtual bool IsJustShown() const { return (m_nJustShown & 0x01) != 0; }
    virtual void SetJustShown(bool bJustShown)
    {
        if (bJustShown)
            m_nJustShown |= 0x01;
        else
            m_nJustShown &= ~0x01;
    }

    // ---- caption buttons ----
    INT NcButtonsGetCount() const { return (INT)m_arrNcButtons.GetSize(); }
    CExtBarNcAreaButton* NcButtonsGetAt(INT nIndex) const { return m_arrNcButtons[nIndex]; }
    void NcButtonsAdd(CExtBarNcAreaButton* pButton) { m_arrNcButtons.Add(pButton); }
    // The caption button under the screen point and its hit code; HTCLIENT
    // when none is hit.
    static UINT NcButtonsHitTest(CExtControlBar* pBar, CPoint ptScreen, CExtBarNcAreaButton** ppButton = NULL);
    void PaintCaptionButtons(CDC& dc);
    void DeleteCaptionButtons();

    // ---- non-client handlers ----
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnNcHitTest(CPoint ptScreen);
    void OnNcPaint();
    void OnNcLButtonDown(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonUp(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint ptScreen);

    // ---- other message handlers ----
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint ptScreen);
    void OnContextMenu(CWnd* pWnd, CPoint ptScreen);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSetFocus(CWnd* pOldWnd);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(UINT nDepthBPP, int cx, int cy);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    LRESULT OnNcMButtonDownMsg(WPARAM wParam, LPARAM lParam);
    // WM_PRINT and WM_PRINTCLIENT.
    void PrintBar(HDC hDC, DWORD dwFlags);
    // The focus query before the bar moves the focus into a window; a bar
    // in fixed mode never moves it.
    bool CanMoveFocusTo(HWND hWndNewFocus);

    // ---- row helpers ----
    CControlBar* FindNeighbourBarInRow(bool bNext, bool bExtBarsOnly = false, bool bNonFixedOnly = false) const;
    bool IsFirstBarInRow(bool bStopAtForeign) const;
    bool IsLastBarInRow(bool bResizableOnly) const;
    bool IsSingleVisibleBarInRow(bool bFixedOnly, bool bResizableOnly) const;
    void GetRowBarsInfo(CArray<CControlBar*, CControlBar*>& arrBars, CRect* pRcUnion = NULL, INT* pIndex = NULL,
                        bool* pbHasResizable = NULL, bool* pbRowFull = NULL) const;
    bool IsMinimizedInRow() const;
    void MoveToOwnRow();
    void MaximizeInRow();
    void MakeRoomInRow();
    void MoveRowNextTo(CExtControlBar* pBar);
    bool IsSingleBarInFloatingFrame() const;
    // The farthest bar of the bar's row toward its start (or end) that
    // passes the filters; the bar itself when none does.
    static CControlBar* GetRowEdgeBar(CControlBar* pBar, bool bTowardEnd, bool bExtBarsOnly, bool bResizableOnly);
    // The visible bars of the row before (bBefore) or after the bar's row,
    // with their union rectangle (screen) and whether that row is full;
    // false when there is no such row.
    bool CollectNeighbourRowBars(bool bBefore, CArray<CControlBar*, CControlBar*>& arrBars, CRect* pRcUnion = NULL,
                                 bool* pbRowFull = NULL) const;
    // The bars of the bar's row (all, or only resizable, or only visible
    // ones) with the row's union rectangle, the bar's position among them,
    // whether a resizable bar is there and whether the row is full.
    void CollectRowBarsImpl(CArray<CControlBar*, CControlBar*>& arrBars, bool bResizableOnly, bool bVisibleOnly,
                            CRect* pRcUnion = NULL, INT* pIndex = NULL, bool* pbHasResizable = NULL,
                            bool* pbRowFull = NULL) const;

    // ---- dragging, floating frames and context menus ----
    // Forgets the bar in both dragging states and the floated-bar static
    // (called when its window goes, so a drag never points at a dead bar).
    static void ClearDraggingStatesOf(CExtControlBar* pBar);
    // The one visible toolkit bar of the dock bar (placeholders and hidden
    // bars skipped); false when there is none or more than one.
    static bool FindSingleVisibleBarInDockBar(CDockBar* pDockBar, CExtControlBar*& pFound);
    // Lays out and redraws the floating frames of the docking frame's bars.
    static void RedrawFloatingFrames(CFrameWnd* pFrame);
    // The panels list on a right click (WM_RBUTTONUP, WM_NCRBUTTONUP,
    // WM_CONTEXTMENU); false when the message needs default handling.
    bool OnRButtonUpMenu(UINT nFlags, CPoint point);
    bool OnNcRButtonUpMenu(UINT nHitTest, CPoint ptScreen);
    bool OnContextMenuMenu(CWnd* pWnd, CPoint ptScreen);
    // Kind 5 of the panels list: a right click on a floating frame's caption.
    void TrackFloatingFrameContextMenu(CFrameWnd* pMiniFrame);

    // ---- place queries ----
    UINT GetDockBarCtrlID() const;
    bool IsDockedAtTop() const;
    bool IsDockedAtBottom() const;
    bool IsDockedAtLeft() const;
    bool IsDockedAtRight() const;
    bool IsDockedHorizontally() const;
    // Virtual so that painting tests can place a bar without docking it.
    virtual bool IsDockedVertically() const;
    bool IsDocked() const;
    bool IsFloating() const;
    CFrameWnd* GetDockingFrame() const { return GetDockingFrameImpl(const_cast<CExtControlBar*>(this)); }

    // ---- class-wide operations ----
    static bool RegisterControlBarClass();
    static bool IsBarOperationAllowed() { return !g_bLockAllBars; }
    static CFrameWnd* GetDockingFrameImpl(CControlBar* pBar);
    static CExtControlBar* GetDraggedBar();
    static CExtControlBar* GetBarBeingFloated() { return g_pBarBeingFloated; }
    static HWND FindTopLevelWindow(HWND hWnd);
    static bool IsInHelpMode(CWnd* pWnd);
    static bool IsInPrintPreview(CFrameWnd* pFrame);
    static bool IsOleInPlaceActiveForBar(CControlBar* pBar);
    static bool SyncOleControlContainerFlag(CWnd* pWnd);
    static CExtControlBar* FindFrameBarByTag(CFrameWnd* pFrame, INT nTag);
    static void UpdateFrameBars(CFrameWnd* pFrame);
    static void CollectFrameBars(CExtControlBar* pBar, bool bRelative, CArray<CExtControlBar*, CExtControlBar*>& arr,
                                 DWORD dwFilter, CPoint ptScreen);
    static void CollectFrameBarsImpl(CExtControlBar* pBarExcluded, CFrameWnd* pFrame,
                                     CArray<CExtControlBar*, CExtControlBar*>& arr, DWORD dwFilter, CPoint ptScreen);
    static bool DoUpdateCmdUI(CExtControlBar* pBar, bool bDisableIfNoHandler);
    static void SetStatusBarPrompt(CWnd* pWnd, UINT nCmdID);
    static void RepositionBarsEx(CWnd* pWnd, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver,
                                 UINT nFlags = CWnd::reposDefault, LPRECT lpRectParam = NULL,
                                 LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE);
    static bool DoFrameBarCheck(CFrameWnd* pFrame, UINT nBarID, bool bToggle);
    static bool QueryFocusChangingEnabled(CWnd* pWndNotify, CWnd* pWndAsking, HWND hWndNewFocus);
    static bool DoDragDetect(CWnd* pWnd, CPoint ptClient, UINT nTerminatingMessage = WM_LBUTTONUP);
    static bool DoDragDetectImpl(CWnd* pWnd, CPoint ptScreen, UINT nTerminatingMessage = WM_LBUTTONUP);
    static bool FrameEnableDocking(CFrameWnd* pFrame, DWORD dwDockStyle = CBRS_ALIGN_ANY,
                                   bool bReplaceFloatingWnd = true);
    static bool FrameEnableDockingImpl(CFrameWnd* pFrame, DWORD dwDockStyle = CBRS_ALIGN_ANY,
                                       bool bReplaceFloatingWnd = true);
    // Replaces the frame's dock bar of a side by the toolkit's outer dock bar.
    static bool ReplaceFrameDockBar(UINT nDockBarID, DWORD dwDockStyle, CFrameWnd* pFrame);
    // Floating bars of the frame go into the toolkit's mini frame.
    static bool SetFloatingFrameClass(CFrameWnd* pFrame);

    // ---- row layout ----
    // The docked (or floating) size for the orientation, raised to the minimum.
    CSize CalcDesiredSize(bool bHorz);
    // The dock bar's length along its rows (its layout rectangle, else its
    // client rectangle); 3 when it has none.
    static int GetAvailableRowLength(CDockBar* pDockBar, bool bHorz);
    // The bar's length along a row, its depth across it, its minimum length.
    LONG& RowLength(bool bHorz);
    LONG& RowDepth(bool bHorz);
    LONG MinRowLength(bool bHorz) const;
    // The resizing loops' shared parts: the modal loop (false when the
    // window went away), the set-up before a resizing, and one inverted band.
    bool RunResizingLoop(BYTE nStateFlag);
    void PrepareResizing();
    void DrawTrackedBand(const CRect& rcScreen, bool bErase);
    static bool FrameInjectAutoHideAreas(CFrameWnd* pFrame);

    // The marker look of dragged bars: the override when it is not -1,
    // else the paint manager's choice (0 shows no markers).
    static int GetDockMarkerStyle();
    static int g_nDockMarkerStyleOverride;

    // Offers the message to each toolkit control bar among the window's
    // children; true when one of them took it.
    static bool PreTranslateMessageOfChildBars(CWnd* pWnd, MSG* pMsg);
    // Runs the command-UI update of each toolkit control bar among the
    // window's children.
    static void UpdateCmdUIOfChildBars(CWnd* pWnd, bool bDisableIfNoHandler = true);
    // The frame's child whose class name contains "mdiclient" (in any
    // case), or null.
    static HWND FindMdiClientWindow(HWND hWndFrame);
    // Whether the frame's active view belongs to an OLE document with an
    // in-place active item; false in print preview.
    static bool IsOleInPlaceActive(CFrameWnd* pFrame);
    // Looks the frame up in the map of frame flags, which nothing fills:
    // always false.
    static bool LookupFrameFlag(HWND hWndFrame, bool& bFlag);
    // The placement of a live window (the getter sets the record's
    // length); false for a missing window or record.
    static bool SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pWP);
    static bool SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pWP);

    static UINT g_nMsgQueryFocusChangingEnabled;
    static UINT g_nMsgQueryRepositionCalcEffect;
    static UINT g_nMsgQueryIcon;
    static UINT g_nMsgPutToPopupMenu;
    static UINT g_nMsgConstructPopupMenu;
    static UINT g_nMsgCreateTabbedBar;
    static UINT g_nMsgDrawTrackedArea;
    static UINT g_nMsgCustomNcAreaQuery;

    // ---- class-wide state ----
    static bool g_bControlBarClassRegistered;
    static bool g_bLockAllBars;
    static bool g_bCustomNcAreaQuery;
    static bool g_bHideExtraFlag;
    static bool g_bUseTipWindow;
    static bool g_bUseCmdManagerForSetMessageString;
    static INT g_nDragOverTabSelectDelay;
    static CExtControlBar* g_pBarBeingFloated;

    // ---- fields, in declaration order ----
    WORD m_nOptions;
    INT m_nCaptionHeight;
    INT m_nCaptionWidth;
    INT m_nSeparatorHeight;
    INT m_nSeparatorWidth;
    INT m_nMinHW; // horizontal non-client extent
    INT m_nMinVH; // vertical non-client extent
    INT m_nTrackerOffset;
    INT m_nMetricOffset;
    INT m_nAutoHideWidth;
    INT m_nAutoHideHeight;
    CSize m_sizeDockedH;
    CSize m_sizeDockedV;
    CSize m_sizeFloated;
    CRect m_rcCaption;
    CRect m_rcRowResizer;
    CRect m_rcFarBarResizer;
    CRect m_rcNearBarResizer;
    BYTE m_nStateFlagsExt;
    BYTE m_bTipsOff;
    INT m_nRowLengthToRestore;
    CPoint m_ptFloatPos;
    CPoint m_ptGrabOffsetFloating;
    CPoint m_ptGrabOffsetDockedH;
    CPoint m_ptGrabOffsetDockedV;
    BYTE m_nCaptionState;
    CPoint m_ptLastDrag;
    BYTE m_nKeepObject;
    INT m_nFlashStepsLeft;
    INT m_nFlashPeriod;
    INT m_nFlashTimerId;
    COLORREF m_clrFlashText;
    COLORREF m_clrFlashBk;
    BYTE m_nFlashFlags;
    INT m_nRepositionReason;
    BYTE m_nVisibilityRecord;
    INT m_nBarTag;
    CArray<CExtBarNcAreaButton*, CExtBarNcAreaButton*> m_arrNcButtons;
    CExtCustomizeSite* m_pCustomizeSiteCache;
    BYTE m_nJustShown;

    DECLARE_MESSAGE_MAP()
};

// The record of the non-client metric query: a receiver of
// g_nMsgCustomNcAreaQuery sets the handled bit when it computed the metrics
// (no DC) or painted the whole non-client area (with the DC) itself.
struct CExtControlBar::CUSTOM_NC_AREA_QUERY_DATA {
    enum : BYTE { handled = 0x01 };
    CUSTOM_NC_AREA_QUERY_DATA(CExtControlBar* pBar, HDC hDC) : m_nFlags(0), m_hDC(hDC), m_pBar(pBar) {}
    bool IsHandled() const { return (m_nFlags & handled) != 0; }
    void SetHandled(bool bHandled = true) { m_nFlags = BYTE(bHandled ? (m_nFlags | handled) : (m_nFlags & ~handled)); }
    // Asks the receiver, then refreshes the bar's metrics from its paint
    // manager unless the receiver handled it; answers the handled bit.
    bool Notify();

    BYTE m_nFlags;
    HDC m_hDC;
    CExtControlBar* m_pBar;
};

// Marker for "this bar's window has no customize site" in the cache.
#define EXT_CUSTOMIZE_SITE_NONE ((CExtCustomizeSite*)(INT_PTR)1)

// Dynamic bars and their site build on the control bar.
#include "ExtDynamicControlBar.h"
