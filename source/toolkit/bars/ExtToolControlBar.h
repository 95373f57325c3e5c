// CExtToolControlBar: the toolkit's toolbar, a dockable control bar whose
// client area holds an ordered array of bar buttons (objects, not windows)
// laid out in rows, with an optional chevron as the last element that
// collects the buttons that do not fit. The bar measures and places its
// buttons, routes input to them, tracks their menus, paints them and lets a
// customize site rearrange them. The menu bar, the panel bar and the ribbon
// bars derive from it.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

#include "AfxArray.h"
#include "ExtControlBar.h"
#include "ExtControlBarRowPosition.h"
#include "ExtCustomize.h"

#include <vector>

class CExtBarButton;
class CExtBarContentExpandButton;
class CExtCustomizeSite;
class CExtCustomizeCmdTreeNode;
class CExtMiniDockFrameWnd;
class CExtPopupMenuWnd;

class CExtToolControlBar : public CExtControlBar,
                           public CExtCustomizeSite::ICustomizeDropTarget,
                           public CExtCustomizeSite::ICustomizeDropSource {
    DECLARE_DYNCREATE(CExtToolControlBar)
public:
    // The command-update object that drives one button from the owner's
    // ON_UPDATE_COMMAND_UI handlers: m_pOther is the bar, m_nIndex the
    // button's index.
    class CExtToolControlBarCmdUI : public CCmdUI {
    public:
        void Enable(BOOL bOn = TRUE) override;
        void SetCheck(int nCheck = 1) override;
        void SetRadio(BOOL bOn = TRUE) override;
    };

    // The rectangles of a floating toolbar's rows, collected for a window on
    // it whose background the skin paints.
    struct ROW_LAYOUT_DATA : public CArray<CRect, CRect> {
        ROW_LAYOUT_DATA();
        ~ROW_LAYOUT_DATA();
        void Reset();
        bool AttachToWindow(HWND hWndTarget);
        void RectsToClient();
        void RectsToWindow();
        void PaintRows(CDC& dc);

        // For each row, the index of the button that ends it (the button
        // count for the last row).
        CArray<int, int> m_arrLastButtons;
        CExtToolControlBar* m_pBar = NULL;
        CExtMiniDockFrameWnd* m_pMiniFrame = NULL;
        HWND m_hWndTarget = NULL;
    };

    // Bar flags (m_nToolbarOptions).
    enum : BYTE {
        // The chevron offers the bar's options (panels list, add/remove
        // buttons) also when no button is hidden.
        optionChevronOptions = 0x01,
        // The content is one child window: never vertical, no chevron, no
        // wrap flags, no customization.
        optionPanelMode = 0x02,
        // Used by derived ribbon bars.
        optionRibbonBar = 0x04,
        // With a dock site, the parents paint the bar's background: no
        // borders and no gripper background. Left free by the toolbar
        // itself for the ribbon.
        optionInheritedBackground = 0x08,
        // Key tips are shown now.
        optionKeyTipsShown = 0x10,
        // Key tips are enabled for this bar.
        optionKeyTipsEnabled = 0x20,
    };
    // Input flags (m_nInputFlags).
    enum : BYTE {
        // The mouse is over the separated drop-down part of the hover button.
        inputOverDropDown = 0x01,
        // Keyboard navigation modes, set by derived ribbon bars.
        inputNavigateLeftRight = 0x02,
        inputNavigateUpDown = 0x04,
        inputNavigateExtra = 0x08,
    };
    // Layout flags (m_nLayoutFlags).
    enum : BYTE {
        // The last size calculation found more buttons than the length holds.
        layoutOverflow = 0x01,
        // Re-entrancy guard of CalcLayout.
        layoutInCalc = 0x02,
        // A double click on free bar space toggles docking also when docked.
        layoutDblClickToggles = 0x04,
    };
    // Customize flags (m_nCustomizeFlags).
    enum : BYTE {
        // The command dragged out of this bar was dropped back into it.
        customizeDroppedBack = 0x01,
        // The bar takes part in customization.
        customizeEnabled = 0x02,
    };
    // Timers of the bar window.
    enum : UINT {
        timerHoverWatch = 9950,
        timerDelayedFrameLayout = 1092,
    };
    // Layout kinds that select a button's wrap flag.
    enum : int { layoutKindHorizontal = 0, layoutKindVertical = 1, layoutKindFloating = 2 };

    CExtToolControlBar();
    ~CExtToolControlBar() override;

    // ---- overrides of the framework's and the control bar's operations ----
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    // The framework's delayed-show step, then a re-layout of a visible bar
    // that does not float.
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) override;
    virtual void OnCustomizeModeEnter();
    virtual void OnCustomizeModeLeave();
    void AddToCustomizeToolbarsList(CListBox* pListBox) override;
    virtual bool IsContentOverflowing() const;
    virtual CSize CalcMinimalSize(bool bHorz);
    ROW_POSITION_DATA* GetRowPositionData() override;
    void SetRowPositionData(const ROW_POSITION_DATA* pData) override;
    virtual bool IsAlignedToRowThickness() const;
    void RecalcFrameLayout() override;
    virtual bool OnQueryToolkitDrag() const { return true; }
    HCURSOR GetCursorForPoint(CPoint ptClient) override;
    bool IsCustomizeMode() override;
    virtual bool OnQueryTabbedDockTarget() const { return false; }
    virtual bool OnQueryTabbedDockWith() const { return false; }
    void ToggleDocking() override;
    INT HitTestItem(CPoint point) const override;
    bool HandleMouseMove(UINT nFlags, CPoint point) override;
    // The animation site stopped one of its timers: the hover follows the
    // cursor again.
    void OnAnimationTimerKilled(UINT nTimerID) override;

    // ---- the toolbar's own operations ----
    virtual bool UpdateBarMetrics();
    virtual void RemoveAllButtons();
    virtual int GetButtonsCount() const;
    virtual void RedrawBar();
    virtual bool LoadToolBarCommands(UINT nResourceID, bool bReplaceOld = false);
    virtual bool InsertButton(int nPos = -1, UINT nCmdID = 0, bool bDoRecalcLayout = true);
    virtual bool InsertButtonObject(int nPos, CExtBarButton* pButton, bool bDoRecalcLayout = true);
    virtual bool RemoveButton(int nPos, bool bDoRecalcLayout = true);
    virtual bool OnQueryHoverDisabledButton(const CExtBarButton* pButton) const
    {
        (void)pButton;
        return true;
    }
    virtual bool SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout = true);
    virtual bool SetButtons(const UINT* lpIDArray = NULL, int nIDCount = 0);
    virtual CRect GetButtonRect(int nIndex) const;
    virtual bool IsKeyTipsModeOn() const { return (m_nToolbarOptions & optionKeyTipsShown) != 0; }
    virtual void SetKeyTipsMode(bool bOn);
    virtual const CExtCustomizeCmdKeyTip& GetKeyTipRecord() const { return m_keyTipRecord; }
    virtual void SetKeyTipRecord(const CExtCustomizeCmdKeyTip& record);
    // Forgets the key-tip characters typed so far.
    void ClearKeyTipChars() { m_keyTipRecord.Empty(); }
    // The first button whose key tip accepts the character; the out flags
    // tell whether it was invoked and whether a menu opened.
    virtual int FindKeyTipButton(wchar_t chr, bool bInvoke, bool& bInvoked, bool& bMenuOpened);
    virtual void FilterKeyTips();
    virtual void ShowKeyTips(HDWP* pHDWP = NULL);
    virtual void HideKeyTips();
    virtual bool IsLargeIcons() const { return LargeToolbarIconsOption; }
    virtual bool IsShowTooltips() const { return ToolbarScreenTipsOption; }
    virtual bool IsShowTooltipShortcuts() const { return ShortcutsInTipsOption; }
    virtual CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle = 0);
    virtual CExtBarContentExpandButton* OnCreateContentExpandButton();
    virtual COLORREF GetButtonDisabledIconColor(const CExtBarButton* pButton) const
    {
        (void)pButton;
        return COLORREF(-1);
    }
    virtual bool TrackButtonMenu(int nIndex, bool bSelectAny = false, bool bDelayedTracking = false,
                                 bool bNoAnimation = false);
    virtual int HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex);
    virtual bool OnQueryKeyNavigationStep(int nVirtualKey, int nPass, CExtBarButton* pCurrent,
                                          CExtBarButton* pCandidate)
    {
        (void)nVirtualKey, (void)nPass, (void)pCurrent, (void)pCandidate;
        return true;
    }
    virtual bool CollectVisibleLeafButtons(CArray<CExtBarButton*, CExtBarButton*>& arrButtons);
    virtual bool IsKeyNavigationInLine(CExtBarButton* pCandidate, int nVirtualKey) const
    {
        (void)pCandidate, (void)nVirtualKey;
        return false;
    }
    // The keyboard focus on one button: the bar's window takes the focus
    // and the button shows it; Space or Enter presses the button (opens its
    // menu, or delivers its command), Down or F4 opens its menu. The button
    // must be a visible, enabled leaf; false otherwise.
    bool SetKeyboardFocusButton(int nIndex);
    // The button with the keyboard focus; -1 while the bar's window does not
    // have the focus.
    int GetKeyboardFocusButton() const;
    bool IsKeyboardFocusButton(const CExtBarButton* pButton) const;
    // Whether the button may take the keyboard focus now.
    bool CanFocusButton(int nIndex) const;
    virtual CExtBarButton* GetButtonImpl(int nIndex) const;
    virtual BOOL RedrawButton(int nIndex, bool bUpdateNow = false);
    virtual void UpdateButtonCmdUI(int nIndex);
    virtual void ResolveClientPoint(CPoint& point) const;
    virtual bool UpdateHoverButton(CPoint point = CPoint(-1, -1), bool bEnableUpdateWindow = true);
    virtual bool IsRightToLeftLayout() const { return false; }
    virtual bool IsRightToLeft() const { return false; }
    virtual void RecalcButtonsLayout();
    virtual void OnRibbonLayoutHook() {}
    virtual void DoCalcInsideRect(CRect& rect, bool bHorz);
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual CSize CalcSize(bool bVertical);
    virtual void WrapToolBar(int nLength, bool bVertical = false);
    virtual void WrapVertical(int nHeight);
    virtual int WrapHorizontal(int nWidth, int nHeight = 32767);
    virtual CSize GetDefaultButtonSize() const { return CSize(23, 22); }
    virtual bool OnQueryChevronMenuFlag() const { return true; }
    // Called for every live toolbar after a popup menu closed.
    virtual void OnMenuClosed() {}
    virtual void LockCtrlSync() { m_nCtrlSyncLock++; }
    virtual void UnlockCtrlSync() { m_nCtrlSyncLock--; }
    virtual bool IsCtrlSyncLocked() const { return m_nCtrlSyncLock != 0; }
    virtual bool IsCtrlSyncAllowed() const { return m_nCtrlSyncLock == 0; }
    virtual void SyncButtonCtrls();
    virtual bool IsWrapToDockBarEnabled();
    // True forbids drop-down menus and command prompts of the buttons.
    virtual bool OnQueryMenuTrackingVeto() const { return false; }
    virtual bool OnQueryHoverWhileMenuTracking() const { return false; }
    // The font of the bar's buttons, for a vertical bar or not; null
    // without bAllowDefault.
    virtual HFONT GetBarFont(bool bVert, bool bAllowDefault);
    virtual int HitTestButton(CPoint point) const;
    virtual bool OnQueryHoverSwitchesMenu() const { return true; }
    CExtCustomizeSite* GetCustomizeSite() override;
    virtual bool SetCustomizeSite(CExtCustomizeSite* pSite);
    // Fills the name (and, with a command node, the node) of a customize
    // site's toolbar record.
    virtual void GetBarCaption(CString& strName, CExtCustomizeCmdTreeNode* pNode);
    virtual void ResetButtonsToNodes(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout = true);
    virtual int CountCustomizeButtons(int nIndex, bool* pbSeparatorBefore = NULL);
    virtual bool HasCustomizableButtons();
    virtual void InitAddRemoveButtonsMenu(CExtPopupMenuWnd* pPopup);
    // Lets the bar deliver a button's command itself; false: the button
    // delivers it.
    virtual bool OnDeliverButtonCmd(CExtBarButton* pButton)
    {
        (void)pButton;
        return false;
    }

    // ---- customize drop target and drop source ----
    // Drop effects: 0 no drop, 1 copy, 2 move.
    int OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNode, CPoint point, DWORD dwKeyState) override;
    void OnCustomizeTargetLeave() override;
    bool OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNode, CPoint point, int nDropEffect) override;
    void OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbNoResetActiveItem) override;
    // Clicks on a command button while customizing: a left press resizes
    // the active button by its edge, or makes the button the active item,
    // opens or closes its customize popup and drags its command once the
    // mouse moves; a right release runs the site's button context menu and
    // carries out its deletion or group change.
    void OnCustomizeButtonPress(int nIndex, CPoint point);
    void OnCustomizeButtonContextMenu(int nIndex);
    // The first index a command can stand at: 1 after a menu bar's leading
    // MDI document button, else 0.
    int GetFirstCustomizeIndex() const;
    // Whether a dragged command can be dropped at the button: not on the
    // chevron nor on an MDI document button at either end.
    bool IsDropCountedButton(int nIndex) const;

    // ---- button array helpers ----
    CExtBarButton* GetButton(int nIndex) const { return GetButtonImpl(nIndex); }
    int GetButtonIndex(const CExtBarButton* pButton) const;
    int CommandToIndex(UINT nCmdID) const;
    bool IsContentExpandButtonAt(int nIndex) const;
    CExtBarContentExpandButton* GetContentExpandButton() const { return m_pRightBtn; }
    bool InitContentExpandButton();
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    bool SetButtonMenu(int nIndex, HMENU hMenu, bool bPopupMenu = true, bool bAutoDestroyMenu = true,
                       bool bDoRecalcLayout = true);
    bool SetButtonMdiWindowsMenu(int nIndex, bool bAppendMdiWindowsMenu = true);
    // Attaches a child control of the bar whose dialog id is the button's
    // command id. bCtrlAutoDestroyed true: the control deletes itself and
    // the button never deletes it; false: the button destroys the window
    // and deletes the object.
    bool SetButtonCtrl(int nIndex, CWnd* pCtrl = NULL, bool bCtrlAutoDestroyed = false);

    // ---- layout helpers ----
    // 2 outside a frame, without a window or floating; 1 docked at a side;
    // else 0.
    int GetLayoutKind() const;
    bool IsPanelMode() const { return (m_nToolbarOptions & optionPanelMode) != 0; }
    bool IsOutsideFrame() const { return (m_nOptions & optionOutsideFrame) != 0; }
    bool IsHorizontalBar() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    bool HasInheritedBackground() const { return (m_nToolbarOptions & optionInheritedBackground) != 0; }
    // The gripper size the control bar base reserves (8 x 10 unless the
    // paint manager supplies another).
    CSize GetGripperSize() const { return m_sizeGripper; }
    // Rows run horizontally: panel mode, floating, or docked at the top or
    // bottom.
    bool IsLayoutHorizontal() const;
    // A hidden button, or a separator followed by a hidden button, takes no
    // part in layout and painting.
    bool IsButtonSkipped(int nIndex) const;
    // Measures a button in the running layout pass (one DC, the bar font
    // selected once); opens a pass of its own when none runs.
    CSize MeasureButton(CExtBarButton* pButton, bool bHorz);
    // The command profile of the bar's window (null without a live window
    // or profile); looked up once per layout pass.
    LPCTSTR GetButtonsProfileName();
    // The non-client extents the control bar base gives the bar's borders
    // and gripper for a horizontal or vertical layout.
    CSize CalcNcExtents(bool bHorz);

    // ---- tracking, help, mnemonics and docking (input) ----
    int HitTestButtonEx(CPoint point, UINT nStyleRequired = 0, UINT nStyleExcluded = 0x1,
                        bool bNearest = false) const;
    static void SetTrackingButton(CExtToolControlBar* pBar, int nIndex);
    static void CancelAllTracking();
    static void BroadcastMenuClosed();
    UINT HelpModeLoop();
    int FindButtonByMnemonic(wchar_t chrUpper) const;

    // ---- painting, tips and the chevron's menu ----
    // Collects (and, with a DC, lets the skin paint) the row backgrounds;
    // false when the skin does not paint toolbar rows.
    bool CollectRowBackgrounds(ROW_LAYOUT_DATA* pRows, CDC* pDC);
    // The callback with which popup menus paint the part of their frame
    // that touches the button they belong to.
    static void OnPaintCombinedArea(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                    int eCombineAlign);
    static bool OnAddRemoveButtonToggle(CExtPopupMenuWnd* pPopup, LPVOID pItemData);
    static bool OnResetToolbarCommand(CExtPopupMenuWnd* pPopup, LPVOID pItemData);

    // ---- message handlers ----
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCaptureChanged(CWnd* pWnd);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnTrackButtonMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuClosedNotify(WPARAM wParam, LPARAM lParam);
    // WM_KEYDOWN on the bar while a button has the keyboard focus: true
    // when the key pressed it.
    bool OnKeyboardFocusKey(UINT nVirtualKey);

    // ---- process-wide state ----
    // True while a drop-down menu opened from a toolbar button is open.
    static bool g_bMenuTracking;
    static bool g_bKeyboardMenuTracking;
    // Whether a drop-down menu opened from a toolbar button is open, and
    // that button (null when none is).
    static bool MenuTrackingActive() { return g_bMenuTracking; }
    static CExtBarButton* TrackedMenuButton();
    // Whether the bar menu being tracked is the one of this bar's button.
    bool IsMenuTrackedFrom(const CExtBarButton* pButton) const;
    // Whether the bars are driven from the keyboard: on while a key opens a
    // bar menu and while the menu it opened is tracked; every end of the
    // bars' tracking turns it off.
    static bool KeyboardMenuTracking() { return g_bKeyboardMenuTracking; }
    // Marks the handling of a key: a bar menu it opens is tracked from the
    // keyboard. Keeps the state on while it lives, and afterwards only
    // when a menu opened during its life, or the keyboard's menu before it,
    // is still tracked.
    class CKeyboardMenuOpening {
    public:
        CKeyboardMenuOpening();
        ~CKeyboardMenuOpening();
        CKeyboardMenuOpening(const CKeyboardMenuOpening&) = delete;
        CKeyboardMenuOpening& operator=(const CKeyboardMenuOpening&) = delete;

    private:
        bool m_bWasOn;
        CExtPopupMenuWnd* m_pTopMenuBefore;
    };
    // The button being painted into its drop-down menu, during painting only.
    static CExtBarButton* g_pButtonPaintedIntoMenu;
    // Display options switched by the customize options.
    static bool LargeToolbarIconsOption;
    static bool ToolbarScreenTipsOption;
    static bool ShortcutsInTipsOption;
    // The process-wide default of layout flag layoutDblClickToggles.
    static bool g_bDockedDblClickTogglesDefault;
    static UINT g_nMsgTrackButtonMenu;
    static UINT g_nMsgContinueTrackMenu;

    // ---- fields, in declaration order ----
    CExtBarContentExpandButton* m_pRightBtn = NULL;
    CArray<CExtBarButton*, CExtBarButton*> m_buttons;
    BYTE m_nToolbarOptions = optionChevronOptions;
    CExtCustomizeCmdKeyTip m_keyTipRecord;
    BYTE m_nInputFlags = 0;
    CPoint m_ptLastHover = CPoint(-32767, -32767);
    ROW_POSITION_DATA m_rowPosition;
    BYTE m_nLayoutFlags = 0;
    int m_nTrackingButtonIndex = -1;
    int m_nPressedButtonIndex = -1;
    int m_nHoverButtonIndex = -1;
    // The button that shows the keyboard focus while the bar's window has it.
    int m_nKeyboardFocusButton = -1;
    int m_nCtrlSyncLock = 0;
    CExtCustomizeSite* m_pCustomizeSite = NULL;
    CExtBarButton* m_pDragSrcButton = NULL;
    CExtBarButton* m_pDragTargetButton = NULL;
    int m_nDropEffect = 0;
    BYTE m_nCustomizeFlags = customizeEnabled;
    // Gripper width and height handed to the control bar base.
    CSize m_sizeGripper = CSize(8, 10);
    // The gripper rectangle in window coordinates (empty for a floating
    // bar), as the paint manager's metrics place it.
    CRect m_rcGripper = CRect(0, 0, 0, 0);
    // The measuring context of the running layout pass, null between passes.
    // A pass measures each button once per orientation: later questions of
    // the same pass reuse the size while the button's style, effective id
    // and docked side stay the same. The command profile of the bar's
    // window is looked up once per pass too.
    struct MEASURED_BUTTON {
        CExtBarButton* pButton;
        bool bHorz;
        bool bVertDocked;
        UINT nStyle;
        UINT nEffectiveCmdID;
        CSize size;
    };
    struct MEASURE_CONTEXT {
        CDC m_dc;
        bool m_bVertFont = false;
        std::vector<MEASURED_BUTTON> m_measured;
        bool m_bProfileKnown = false;
        LPCTSTR m_lpszProfile = NULL;
    };
    MEASURE_CONTEXT* m_pMeasureDC = NULL;

    DECLARE_MESSAGE_MAP()
};

// The menu bar derives from the toolbar; its users find it through here.
#include "ExtMenuControlBar.h"
