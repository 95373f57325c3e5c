// CExtMenuControlBar: the toolbar that stands in for a frame's Win32 menu.
// Each top-level item of the shown menu becomes one bar button whose
// drop-down is that item's popup; the bar takes the frame's own menu away,
// follows the menu changes of an MDI frame, shows the maximized MDI child's
// icon and system buttons, opens system menus as toolkit popup menus and
// drives its menus from the keyboard like a window menu. It watches its
// frame, the MDI client and the active MDI child through its hook sink.
#pragma once
#include "ExtToolControlBar.h"
#include "ExtHookSink.h"

class CExtBarMdiDocButton;
class CExtBarMdiRightButton;

class CExtMenuControlBar : public CExtToolControlBar, public CExtHookSink {
    DECLARE_DYNCREATE(CExtMenuControlBar)
public:
    // Mode bits (m_nMenuBarMode).
    enum : BYTE {
        modeHotItem = 0x01,
        // A system menu opened by the bar is tracked.
        modeSystemMenuTracked = 0x02,
    };
    // Options (m_nMenuBarOptions); 0xCC initially.
    enum : BYTE {
        // The rebuild creates commands for unregistered plain menu items.
        optionCreateUnregisteredCmds = 0x01,
        optionMdiSupport = 0x02,
        // No chevron; the bar wraps to its dock row.
        optionNoChevron = 0x04,
        // TrackButtonMenu posts its request rather than sending it.
        optionPostTrackRequest = 0x08,
        optionMdiSyncPending = 0x10,
        optionRebuildPending = 0x20,
        // Menus opened from the keyboard ask for the keyboard placement.
        optionKeyboardTracking = 0x40,
        optionFrameSystemMenu = 0x80,
    };
    // Options 2 (m_nMenuBarOptions2).
    enum : BYTE {
        option2MdiChildSystemMenu = 0x01,
        option2DocButtonDblClickCloses = 0x02,
        // A key went down while Alt was held: releasing Alt does nothing.
        option2AltKeyUsed = 0x04,
        option2FrameCommandPassThrough = 0x08,
    };
    // Timers of the bar window.
    enum : UINT {
        timerMdiChildSync = 13,
        timerMenuBarUpdate = 14,
        timerFindMdiClient = 15,
        timerRemoveNativeMenu = 16,
    };

    // The geometry of the MDI child's boxes that the right button draws.
    struct MDI_RIGHT_BUTTONS_INFO {
        enum : BYTE {
            flagValid = 0x01,
            flagClose = 0x02,
            flagMaximize = 0x04,
            flagMinimize = 0x08,
            flagHelp = 0x10,
        };
        CWnd* m_pWndMdiChild = NULL;
        CExtMenuControlBar* m_pBar = NULL;
        int m_cxBox = 0, m_cyBox = 0;
        int m_cxTotal = 0, m_cyTotal = 0;
        BYTE m_nFlags = 0;
        CRect m_rcClose, m_rcMaximize, m_rcRestore, m_rcMinimize, m_rcHelp;

        MDI_RIGHT_BUTTONS_INFO();
        bool IsValid() const { return (m_nFlags & flagValid) != 0; }
        bool Has(BYTE nFlag) const { return (m_nFlags & nFlag) != 0; }
        void EmptyLocations();
        // Places the boxes inside the button rectangle along the bar.
        void InitLocations(const CRect& rcButton, bool bHorz);
    };

    CExtMenuControlBar();
    ~CExtMenuControlBar() override;

    // ---- overrides ----
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnCustomizeModeEnter() override;
    bool IsContentOverflowing() const override { return true; }
    void RecalcFrameLayout() override;
    void OnDragStart() override;
    void OnDragEnd(InternalDraggingState_t& stateShown, InternalDraggingState_t& stateNew, bool bCancelled) override;
    INT HitTestItem(CPoint point) const override;
    bool HandleMouseMove(UINT nFlags, CPoint point) override;
    void ShowKeyTips(HDWP* pHDWP = NULL) override;
    void HideKeyTips() override;
    CExtBarContentExpandButton* OnCreateContentExpandButton() override;
    bool TrackButtonMenu(int nIndex, bool bSelectAny = false, bool bDelayedTracking = false,
                         bool bNoAnimation = false) override;
    bool IsRightToLeftLayout() const override;
    bool IsRightToLeft() const override;
    void RecalcButtonsLayout() override;
    CSize GetDefaultButtonSize() const override;
    bool IsWrapToDockBarEnabled() override;
    bool OnQueryMenuTrackingVeto() const override { return true; }
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;

    // ---- the menu bar's own operations ----
    virtual bool GetMdiRightButtonsInfo(MDI_RIGHT_BUTTONS_INFO& info, CExtBarMdiRightButton* pButton, bool bHorz);
    virtual bool IsHotItemMode() const { return (m_nMenuBarMode & modeHotItem) != 0; }
    virtual void SetHotItemMode(bool bOn);
    virtual int GetHotItemIndex() const { return m_nHotItemIndex; }
    virtual void SetHotItemIndex(int nIndex) { m_nHotItemIndex = nIndex; }
    virtual void UpdateHotItem(bool bRedraw);
    virtual void LeaveHotItemMode(bool bRedraw);
    virtual bool IsMdiSupportEnabled() const { return (m_nMenuBarOptions & optionMdiSupport) != 0; }
    virtual bool UpdateMenuBarImpl(bool bRecalcLayout = true);
    virtual HMENU GetCurrentMenuImpl();
    virtual HWND GetActiveMdiChild(int& nMaximized);
    virtual bool SyncMdiButtons(bool bRecalcLayout);
    virtual bool OnActiveMdiChildChanged();
    virtual bool TrackWindowSystemMenu(HWND hWnd, const POINT* pPoint, bool bFromKeyboard, const RECT* pRectExclude,
                                       int nTrackFlags, bool bBarOwned);
    virtual bool AttachMdiClient(HWND hWndMdiClient);
    virtual const ACCEL* GetHelpAccelerator(bool bDummy = false);
    virtual void ScheduleMdiChildSync();
    virtual void ScheduleMenuBarUpdate();
    virtual void SetMdiWindowPopupName(LPCTSTR lpszName);
    virtual bool LoadMenuBar(UINT nResourceID);
    virtual bool TranslateKeyboardMessage(MSG* pMsg);
    virtual bool TrackFrameSystemMenu(const POINT* pPoint, bool bFromKeyboard);
    virtual bool TrackMdiChildSystemMenu(const POINT* pPoint, bool bFromKeyboard);
    virtual void* GetCustomizeMenuInfo() { return m_pCustomizeMenuInfo; }
    virtual void* DetachCustomizeMenuInfo();
    virtual void* SetCustomizeMenuInfo(void* pInfo);
    virtual void SyncCustomizeMenuInfo();
    virtual void RemoveFrameNativeMenu();
    virtual bool IsFrameCommandPassThrough() const
    {
        return (m_nMenuBarOptions2 & option2FrameCommandPassThrough) != 0;
    }
    virtual bool IsMenuBar() const { return true; }

    // ---- non-virtual companions ----
    bool UpdateMenuBar(bool bRecalcLayout = true) { return UpdateMenuBarImpl(bRecalcLayout); }
    HMENU GetCurrentMenu() { return GetCurrentMenuImpl(); }
    HWND FindMdiClient();
    int GetNextVisibleButtonIndex(int nStart, bool bForward, bool bSkipDisabled);
    // The document button at index 0 and the right button, or null.
    CExtBarMdiDocButton* FindMdiDocButton() const;
    CExtBarMdiRightButton* FindMdiRightButton() const;
    HWND GetHookedMdiChild() const { return m_hWndHooked; }
    CString GetMdiWindowPopupName() const { return m_sMdiWindowPopupName; }
    bool IsInFrame() const { return !IsOutsideFrame(); }

    // ---- message handlers ----
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnTrackButtonMenu(WPARAM wParam, LPARAM lParam);

    // ---- process-wide state ----
    static UINT g_nMsgPrepareSystemMenu;
    // Whether Alt was down when a mnemonic key last clicked a toolkit button.
    static bool g_bAltKeyState;
    // Something other than a plain Alt press and release happened since
    // Alt went down: releasing Alt does not enter hot-item mode.
    static bool g_bAltKeySpent;
    // Set by the popup menus while Escape closes a top-level menu, so that
    // the menu bar that opened it goes back to hot-item mode on its item.
    static bool g_bClosingMenuByEscape;

    // ---- fields, in declared order ----
    UINT m_nMdiButtonCmdID = 0;
    HWND m_hWndHooked = NULL;
    CString m_sMdiWindowPopupName;
    BYTE m_nMenuBarMode = 0;
    int m_nHotItemIndex = -1;
    int m_nPrevHotItemIndex = -1;
    CMenu m_menuFrame;
    CMenu m_menuDoc;
    void* m_pCustomizeMenuInfo = NULL;
    BYTE m_nMenuBarOptions = 0xCC;
    BYTE m_nMenuBarOptions2 = option2MdiChildSystemMenu | option2DocButtonDblClickCloses;

protected:
    // The frame (docking frame, or the hooked parent outside a frame) and
    // its windows the hook treats as "the frame".
    bool IsFrameWindowHooked(HWND hWnd) const;
    HWND GetMdiClientHooked() const { return m_hWndMdiClient; }
    bool DispatchFrameMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    bool DispatchMdiChildMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    bool DispatchMdiClientMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Moves the open menu for g_nMsgPopupNext / g_nMsgPopupPrev.
    bool OnPopupNextPrev(HWND hWndHooked, bool bNext, bool bFromChild);
    // Ends the bar's capture, hot-item mode and any bar menu.
    void EndTrackingForFrameCommand(bool bClosePopups);
    // The key translation's steps, after the character of a consumed key
    // press is dealt with; true when consumed.
    bool TranslateKeyboardMessageSteps(MSG* pMsg);
    // The closing notification of the bar's menus: a top-level menu closed
    // by Escape puts the bar back in hot-item mode on its item.
    LRESULT OnMenuBarMenuClosed(WPARAM wParam, LPARAM lParam);
    // The key translation's mnemonic step; true when consumed.
    bool TranslateMnemonic(UINT nVirtualKey, bool bAlt, bool& bNoCharacter);
    // The key translation's hot-item navigation step; true when consumed.
    bool TranslateHotItemNavigation(UINT nVirtualKey, bool bAlt, bool bShift);
    bool IsBarWindowAlive() const { return GetSafeHwnd() != NULL && ::IsWindow(m_hWnd); }
    void CancelModeOfFocus();

    HWND m_hWndMdiClient = NULL;
    HWND m_hWndFrameHooked = NULL;
    HWND m_hWndTopHooked = NULL;

    DECLARE_MESSAGE_MAP()
};
