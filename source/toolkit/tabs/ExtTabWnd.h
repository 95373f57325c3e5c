// The toolkit's tab strip: a child window showing a row (or rows) of items,
// one of which may be selected, with optional buttons at its far end. It
// draws through the paint manager, scrolls when its items do not fit, can
// group items, lets the user drag items to new places and shows tips. The
// notebook-style strip, the strip inside a tab page container and the MDI
// tab strip derive from it.
#pragma once
#include <afxwin.h>

#include "ExtCmdIcon.h"
#include "ExtMouseCaptureSink.h"
#include "ExtPmBridge.h"

class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;

class CExtTabWnd : public CWnd, public CExtMouseCaptureSink, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtTabWnd)
public:
    // Tab style bits.
    enum : DWORD {
        tabOrientationMask = 0x3,
        tabNoScrolling = 0x4,
        tabShowHelp = 0x8,
        tabShowClose = 0x10,
        tabInvertedVerticalText = 0x20,
        tabBoldSelection = 0x40,
        tabGroupMode = 0x80,
        tabHelpEnabled = 0x100,
        tabCloseEnabled = 0x200,
        tabPrevEnabled = 0x400,
        tabNextEnabled = 0x800,
        tabCenteredText = 0x1000,
        tabEqualLengths = 0x2000,
        tabHideScrollButtonsWhenFit = 0x4000,
        tabHoverSelection = 0x8000,
        tabScrollByPage = 0x10000,
        tabShowHome = 0x80000,
        tabShowEnd = 0x100000,
        tabShowTabList = 0x200000,
        tabTabListEnabled = 0x400000,
        tabGroupFullLength = 0x800000,
        tabItemDragging = 0x1000000,
        tabNoIcons = 0x2000000,
        tabHomeEnabled = 0x4000000,
        tabEndEnabled = 0x8000000,
        tabMultiRow = 0x10000000,
        tabStableItemSize = 0x20000000,
    };
    // Extended tab style bits.
    enum : DWORD {
        tabExItemCloseButtons = 0x1,
        tabExCloseOnSelectedOnly = 0x2,
        tabExNoMnemonics = 0x4,
        tabExDragMarker = 0x8,
        tabExDragImage = 0x10,
    };
    // Hit codes of HitTest besides item indexes.
    enum : int {
        hitNowhere = -1,
        hitFrame = -2,
        hitItemArea = -3,
        hitPrevious = -4,
        hitNext = -5,
        hitHelp = -6,
        hitClose = -7,
        hitTabList = -8,
        hitHome = -9,
        hitEnd = -10,
    };
    // Mouse buttons as OnMouseButton and the click operations take them.
    enum : int { mouseLeft = 1, mouseRight = 2, mouseMiddle = 16 };
    // Timers of the strip window.
    enum : UINT_PTR { timerScroll = 1, timerDelayedSelect = 2, timerMdiSync = 3 };
    // First command id of the tab-list menu (item i has this id + i).
    enum : UINT { kTabListFirstCmd = 0xFFFF };
    // Toolkit resources of the strip.
    enum : UINT {
        IDS_TAB_PREVIOUS = 30052,
        IDS_TAB_NEXT = 30053,
        IDS_TAB_HELP = 30054,
        IDS_TAB_CLOSE = 30055,
        IDS_TAB_LIST = 30342,
        IDS_TAB_HOME = 30385,
        IDS_TAB_END = 30386,
        IDB_TAB_ITEM_CLOSE = 30547,
        IDC_TAB_DRAG = 30211,  // the toolkit's "move" drag cursor, which command drags show too
    };

    // One item of the strip; the strip owns its records, which are linked
    // to their neighbours in the strip's order.
    class TAB_ITEM_INFO : public CObject {
    public:
        enum : DWORD {
            styleHidden = 0x01,
            styleGroupStart = 0x02,
            styleSelected = 0x04,
            styleGroupActive = 0x08,
            styleDisabled = 0x20,
            styleCentered = 0x40,
        };
        // Extended item style: this item has no close button.
        enum : DWORD { styleExNoCloseButton = 0x1 };
        enum : BYTE { layoutShortened = 0x1, layoutRowEnd = 0x2 };

        TAB_ITEM_INFO(CExtTabWnd* pOwner, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR sText,
                      const CExtCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam, LPCTSTR sTooltip);
        ~TAB_ITEM_INFO() override;

        DWORD GetStyle() const;
        DWORD GetStyleEx() const;
        DWORD ModifyStyle(DWORD dwRemove, DWORD dwAdd);
        DWORD ModifyStyleEx(DWORD dwRemove, DWORD dwAdd);
        bool IsVisible() const { return (GetStyle() & styleHidden) == 0; }
        bool IsEnabled() const { return (GetStyle() & styleDisabled) == 0; }
        bool IsSelected() const { return (GetStyle() & styleSelected) != 0; }
        bool IsGroupStart() const { return (GetStyle() & styleGroupStart) != 0; }
        bool IsGroupActive() const { return (GetStyle() & styleGroupActive) != 0; }
        // Shows or hides the item; answers whether it was visible.
        bool Show(bool bShow);

        CString GetText() const;
        CString GetTooltip() const;
        CExtCmdIcon* GetIcon();
        CSize GetIconSize();
        void SetText(LPCTSTR sText) { m_sText = sText != NULL ? sText : L""; }
        void SetTooltip(LPCTSTR sText) { m_sTooltip = sText != NULL ? sText : L""; }

        CSize& GetSize() { return m_sizeItem; }
        CSize& GetTextExtent() { return m_sizeText; }
        CSize& GetIconExtent() { return m_sizeIcon; }
        const RECT& GetRect() const { return m_rcItem; }
        void SetRect(const RECT& rc) { m_rcItem = rc; }
        const RECT& GetCloseButtonRect() const { return m_rcCloseButton; }
        void SetCloseButtonRect(const RECT& rc) { m_rcCloseButton = rc; }
        LPARAM GetData() const { return m_lParam; }
        void SetData(LPARAM lParam) { m_lParam = lParam; }
        CObject* GetAttachedObject() const { return m_pAttachedObject; }
        void SetAttachedObject(CObject* pObject) { m_pAttachedObject = pObject; }
        bool IsTextShortened() const { return (m_nLayoutFlags & layoutShortened) != 0; }
        void SetTextShortened(bool bSet) { SetLayoutFlag(layoutShortened, bSet); }
        bool IsRowEnd() const { return (m_nLayoutFlags & layoutRowEnd) != 0; }
        void SetRowEnd(bool bSet) { SetLayoutFlag(layoutRowEnd, bSet); }

        CExtTabWnd* GetOwner() const { return m_pOwner; }
        TAB_ITEM_INFO* GetPrev() const { return m_pPrev; }
        TAB_ITEM_INFO* GetNext() const { return m_pNext; }
        TAB_ITEM_INFO* GetFirstInGroup();
        TAB_ITEM_INFO* GetLastInGroup();
        int GetIndex() const;
        // True when the item is visible and its rectangle holds the point
        // (strip coordinates).
        bool HitTest(const POINT& pt) const;
        // Measures the item (a screen DC when null) and stores the size.
        CSize Measure(CDC* pDC = NULL);

        // The item's own record values, without the owner's hooks.
        DWORD GetStoredStyle() const { return m_dwStyle; }
        DWORD GetStoredStyleEx() const { return m_dwStyleEx; }
        CExtCmdIcon& GetOwnIcon() { return m_icon; }
        const CString& GetOwnText() const { return m_sText; }
        const CString& GetOwnTooltip() const { return m_sTooltip; }

    private:
        friend class CExtTabWnd;
        void SetLayoutFlag(BYTE nFlag, bool bSet)
        {
            m_nLayoutFlags = bSet ? BYTE(m_nLayoutFlags | nFlag) : BYTE(m_nLayoutFlags & ~nFlag);
        }
        // Takes the record out of its neighbours' links.
        void Unlink();

        CExtTabWnd* m_pOwner;
        DWORD m_dwStyle;
        DWORD m_dwStyleEx = 0;
        CString m_sText;
        CString m_sTooltip;
        CExtCmdIcon m_icon;
        CSize m_sizeItem = CSize(24, 20);
        CSize m_sizeText = CSize(0, 0);
        CSize m_sizeIcon = CSize(0, 0);
        RECT m_rcItem = {0, 0, 24, 20};
        RECT m_rcCloseButton = {0, 0, 0, 0};
        LPARAM m_lParam;
        CObject* m_pAttachedObject = NULL;
        BYTE m_nLayoutFlags = 0;
        TAB_ITEM_INFO* m_pPrev = NULL;
        TAB_ITEM_INFO* m_pNext = NULL;
        // The last text measure and what it depended on: an unchanged text in
        // unchanged fonts is not drawn again at the next layout.
        bool m_bTextMeasureValid = false;
        bool m_bTextMeasureStable = false;
        CString m_sMeasuredText;
        LOGFONTW m_lfMeasured = {};
        LOGFONTW m_lfMeasuredOther = {};
        CSize m_sizeMeasuredText = CSize(0, 0);
    };

    CExtTabWnd();
    ~CExtTabWnd() override;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    // ---- items ----
    int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    // Null outside 0..count-1.
    TAB_ITEM_INFO* GetItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : NULL;
    }
    int GetItemIndex(const TAB_ITEM_INFO* pItem) const;
    int GetVisibleItemCount() const;
    // Reads by index answer empty, false or 0 outside the items.
    CString GetItemText(int nIndex) const;
    bool IsItemEnabled(int nIndex) const;
    LPARAM GetItemData(int nIndex) const;
    // False (and nothing changes) outside the items.
    bool SetItemText(int nIndex, LPCTSTR sText, bool bUpdate = false);

    int GetCurSel() const { return m_nSelIndex; }
    TAB_ITEM_INFO* GetSelectedItem() const { return GetItem(m_nSelIndex); }
    // Two-phase selection change; answers the previous selection (the
    // unchanged one when refused).
    int SetCurSel(int nIndex, bool bEnsureVisible = false, bool bUpdate = false);

    TAB_ITEM_INFO* InsertItem(LPCTSTR sText, const CExtCmdIcon* pIcon = NULL, DWORD dwStyle = 0, int nIndex = -1,
                              LPARAM lParam = 0, bool bUpdate = false);
    // Appends an item of the style without text (as painting tests make them).
    TAB_ITEM_INFO* InsertItem(int nStyle) { return InsertItem(NULL, NULL, (DWORD)nStyle, -1, 0, false); }
    TAB_ITEM_INFO* InsertItemWithIcon(LPCTSTR sText, HICON hIcon, bool bCopyIcon, DWORD dwStyle = 0,
                                      int nIndex = -1, LPARAM lParam = 0, bool bUpdate = false);
    int DeleteItems(int nIndex, int nCount = 1, bool bUpdate = false);
    bool MoveItem(int nFrom, int nTo, bool bUpdate = false);
    int FindItemByData(LPARAM lParam, int nStart = -1, bool bIncludeVisible = true, bool bIncludeHidden = true) const;
    int FindItemByStyle(DWORD dwRequired, DWORD dwExcluded = 0, int nStart = -1) const;
    void GetGroupRange(int nIndex, int& nFirst, int& nLast, TAB_ITEM_INFO** ppFirst = NULL,
                       TAB_ITEM_INFO** ppLast = NULL) const;

    bool EnsureVisible(int nIndex, bool bUpdate = false);
    int HitTest(const POINT& pt) const;

    bool IsHorizontal() const { return GetOrientation() < 2; }
    bool IsVertical() const { return GetOrientation() >= 2; }
    bool IsAlignedTopOrLeft() const { return GetOrientation() == 0 || GetOrientation() == 2; }
    bool IsBoldSelectionActive() const
    {
        return (GetTabStyle() & (tabBoldSelection | tabGroupMode)) == tabBoldSelection;
    }
    void EnableBoldSelection(bool bEnable = true, bool bUpdate = false)
    {
        ModifyTabStyle(bEnable ? 0u : DWORD(tabBoldSelection), bEnable ? DWORD(tabBoldSelection) : 0u, bUpdate);
    }
    // Marks the layout due; with bUpdate lays out at once and invalidates
    // the strip, whose repaint then comes with the next WM_PAINT.
    void InvalidateLayout(bool bUpdate = false);
    bool IsLayoutDirty() const { return (m_nStateFlags & stateLayoutDirty) != 0; }
    // Whether the last layout is clean and was made in the rectangle the
    // strip would lay out in now.
    bool IsLayoutCurrent() const;
    int GetDelayedSelectItem() const { return m_nDelayedSelIndex; }
    bool SetDelayedSelectItem(int nIndex, UINT nElapse = 200);

    // Layout results.
    const RECT& GetItemAreaRect() const { return m_rcItemArea; }
    const RECT& GetFrameRect() const { return m_rcFrame; }
    // The rectangle of a button by hit code (-4..-10); empty when not shown.
    const RECT& GetButtonRect(int nHitCode) const;
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollMaxPos() const { return m_nScrollMaxPos; }
    void SetScrollPos(int nPos) { m_nScrollPos = nPos < 0 ? 0 : (nPos > m_nScrollMaxPos ? m_nScrollMaxPos : nPos); }
    int GetTotalItemLength() const { return m_nTotalLength; }
    int GetFirstInView() const { return m_nFirstInView; }
    int GetLastInView() const { return m_nLastInView; }
    bool IsAnyItemShortened() const { return (m_nStateFlags & stateShortened) != 0; }
    // The item rectangle in client coordinates.
    CRect GetItemClientRect(int nIndex) const;

    // Takes part in the parent's layout through WM_SIZEPARENT.
    bool m_bReflectParentSizing = true;
    // Asks frames to leave the strip out of their layout calculation.
    bool m_bExcludeFromFrameLayout = false;

    static bool RegisterWndClass();
    static const wchar_t* const kWindowClassName;
    // Whether strips show their tips in the popup menus' shared tip window
    // (true from start-up); otherwise each strip has its own tooltip control.
    static bool g_bUseSharedTipWnd;

    // ---- virtual interface ----
    virtual bool IsMdiTabStrip() const { return false; }
    virtual bool IsNotebookStyle() const { return false; }
    // A strip that asks skins for the docking strips' look of its area
    // (standing on the frame's background).
    virtual bool QueryFrameBackgroundLook() const { return false; }
    virtual void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const { (void)pItem; (void)dwStyle; }
    virtual void OnModifyItemStyle(TAB_ITEM_INFO* pItem, DWORD dwStored, DWORD& dwRemove, DWORD& dwAdd)
    {
        (void)pItem; (void)dwStored; (void)dwRemove; (void)dwAdd;
    }
    virtual void OnQueryItemStyleEx(const TAB_ITEM_INFO* pItem, DWORD& dwStyleEx) const
    {
        (void)pItem; (void)dwStyleEx;
    }
    virtual void OnModifyItemStyleEx(TAB_ITEM_INFO* pItem, DWORD dwStored, DWORD& dwRemove, DWORD& dwAdd)
    {
        (void)pItem; (void)dwStored; (void)dwRemove; (void)dwAdd;
    }
    virtual void DeleteAllItems();
    virtual bool IsScrollAvailable() const { return m_nScrollMaxPos > 0; }
    virtual bool IsAutoScrolling() const { return m_nPendingScroll != 0; }
    virtual HFONT OnQueryFont(CFont& font, bool bBold, int nOrientation) { (void)font; (void)bBold; (void)nOrientation; return NULL; }
    virtual bool CreateItemFont(CFont& font, bool bBold, int nOrientation = -1);
    virtual DWORD GetTabStyle() const { return m_dwTabStyle; }
    virtual DWORD ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, bool bUpdate = false);
    virtual DWORD GetTabStyleEx() const { return m_dwTabStyleEx; }
    virtual DWORD ModifyTabStyleEx(DWORD dwRemove, DWORD dwAdd, bool bUpdate = false);
    virtual int GetOrientation() const { return (int)(GetTabStyle() & tabOrientationMask); }
    virtual int SetOrientation(int nOrientation, bool bUpdate = false);
    virtual int FindItemByMnemonic(TCHAR chr, int nStart = -1, bool bWrap = true) const;
    virtual bool Create(CWnd* pParentWnd, const RECT& rc = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE, DWORD dwTabStyle = 0,
                        CCreateContext* pContext = NULL);
    virtual bool IsItemDragging() const { return m_bDragging; }
    virtual void DoPaint(CDC* pDC, CRect& rcClient);
    virtual bool DoMoveItem(int nFrom, int nTo);
    virtual bool InitAfterCreate();
    virtual bool RecalcLayout();
    virtual void GetLayoutRect(CRect& rc) const;
    virtual bool OnMouseButton(CPoint point, bool bPress, int nMouseButton, UINT nFlags);
    virtual void OnTrackMouseMove(UINT nFlags, CPoint point);
    virtual int GetRowGap() const { return 0; }
    virtual bool IsStableItemSize() const { return (GetTabStyle() & tabStableItemSize) != 0; }
    virtual bool IsMultiRow() const { return (GetTabStyle() & tabMultiRow) != 0; }
    virtual void OnSyncBeforeLayout() {}
    virtual bool OnPushTrackStart(int nMouseButton, int nHitCode);
    virtual void OnPushTrackStop(bool bReleaseCapture = true);
    virtual bool OnHoverTrackStart(int nHitCode);
    virtual void OnHoverTrackStop(bool bReleaseCapture = true);
    virtual bool IsHoverRepaintNeeded();
    virtual bool CanDragItem(int nIndex) const;
    virtual bool TrackItemDrag(int nIndex);
    virtual bool OnButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags);
    virtual void OnItemCloseButtonClick(int nIndex) { (void)nIndex; }
    virtual bool OnItemClick(int nIndex, bool bPress, int nMouseButton, UINT nFlags);
    virtual bool OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary);
    virtual CExtCmdIcon* OnGetItemIcon(TAB_ITEM_INFO* pItem) { return pItem != NULL ? &pItem->m_icon : NULL; }
    virtual CString OnGetItemText(const TAB_ITEM_INFO* pItem) const
    {
        return pItem != NULL ? pItem->m_sText : CString();
    }
    virtual CString OnGetItemTooltip(const TAB_ITEM_INFO* pItem) const
    {
        return pItem != NULL ? pItem->m_sTooltip : CString();
    }
    virtual CSize GetItemCloseButtonSize(const TAB_ITEM_INFO* pItem);
    // The icon of an item's close button, or null when the item has none.
    virtual CExtCmdIcon* GetItemCloseButtonIcon(const TAB_ITEM_INFO* pItem);
    // The icon state (0..4) to draw an item's close button in.
    virtual int GetItemCloseButtonState(const TAB_ITEM_INFO* pItem);
    virtual void OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem) { (void)nIndex; (void)pItem; }
    virtual void OnItemsRemoving(int nIndex, int nCount, bool bBefore) { (void)nIndex; (void)nCount; (void)bBefore; }
    virtual void OnRemoveAllItems(bool bBefore) { (void)bBefore; }
    virtual void QueryItemSpacing(int& nStart, int& nEnd, int& nEdge);
    virtual void PaintItem(CDC& dc, int nIndex);
    virtual void PaintStrip(CDC& dc, CRect& rcClient);
    virtual void PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemArea, const CRect& rcFrame,
                                 DWORD dwOrientation, bool bGroupMode);
    // The paint manager's last say over a measured size.
    virtual void OnMeasureItem(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size);
    virtual void DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                          bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                          bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                          const CString& sText, CExtCmdIcon* pIcon);
    virtual bool PaintDragImage(void* pPaintRequest);
    virtual void DrawButton(CDC& dc, const CRect& rcButton, int nHitCode, bool bTopLeft, bool bHorizontal,
                            bool bEnabled, bool bHover, bool bPressed, bool bGroupMode);
    virtual void GetButtonSize(CSize& size, CDC* pDC, int nThickness);
    virtual void ScrollStep(int nAmount, bool bTimed);
    virtual bool IsTooltipEnabled() const { return true; }
    virtual bool OnQueryMoveItem(int nFrom, int nTo, bool bUpdate) { (void)nFrom; (void)nTo; (void)bUpdate; return true; }
    virtual void OnItemMoved(int nFrom, int nTo) { (void)nFrom; (void)nTo; }
    virtual int GetStripMargin(int nOrientation);
    virtual int CalcButtonsExtent(int nButtonLength, int nGap) const;
    virtual void LayoutButtons(CRect& rc, int nButtonLength, int nGap);
    virtual CExtPopupMenuTipWnd* GetSharedTipWnd();
    virtual void ShowSharedTip(CExtPopupMenuTipWnd* pTip, const CRect& rcScreen, const CString& sText);
    virtual int GetHoverIndex() const { return m_bDragging ? -1 : m_nHoverIndex; }
    virtual int GetPushedIndex() const { return m_bDragging ? -1 : m_nPushedCode; }
    virtual void CalcLayoutInRect(CRect& rcOut, const CRect& rc);

    // The notebook-style item, drawn by the strip itself.
    void DrawNotebookItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                          bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                          bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                          const CString& sText, CExtCmdIcon* pIcon, COLORREF clrText = COLORREF(-1),
                          COLORREF clrFill1 = COLORREF(-1), COLORREF clrFill2 = COLORREF(-1));
    // The default colour pair of notebook items (a table of seven).
    static void GetNotebookItemColors(int nIndex, COLORREF* pclrLight, COLORREF* pclrDark);
    // Notebook items ask this for their five colours; the notebook strip
    // answers with the item's own pair.
    virtual void GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled, COLORREF* pclrBorderLight,
                               COLORREF* pclrBorderDark, COLORREF* pclrFill1, COLORREF* pclrFill2,
                               COLORREF* pclrText);
    // Draws the tab-list button into the open tab-list menu.
    static void TabListMenuDrawCallback(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                        int nCombineAlign);
    // The tip text of a button by hit code; empty when it has none.
    static CString GetButtonTooltipText(int nHitCode);

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Message handlers.
    void OnSizeOrMove();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    // Lays out again at once unless the layout is current: a move, a frame
    // change or a second notice of the same size costs no layout pass.
    void RelayoutIfStale();
    void OnTimer(UINT_PTR nIDEvent);
    void OnCaptureChanged(HWND hWndNew);
    void OnCancelMode();
    bool OnSetCursor();
    void OnTabListMenu();
    // The strip's context menu for a WM_CONTEXTMENU (screen point in
    // lParam), owned by hWndOwner: nothing in customize or help mode; else
    // the item under the point is selected and a menu is announced to the
    // frame with the event kind before and after filling; it is tracked
    // when the frame filled it. bDispatchLayoutMessages dispatches the
    // thread's queued position and size messages before tracking.
    void TrackStripContextMenu(HWND hWndOwner, SHORT nEventKind, LPARAM lParam, bool bDispatchLayoutMessages);
    // Whether a customize site serving the strip is in customize mode.
    bool IsInCustomizeMode() const;

    // Hides the shared tip, the own tip and the framework's tips.
    void HideAllTips();
    void ShowTipText(const CString& sText, const CRect& rcClient, bool bInflate);
    // The pressed flag of a button by hit code.
    bool IsButtonPressed(int nHitCode) const;
    void SetButtonPressed(int nHitCode, bool bPressed);
    bool IsButtonEnabled(int nHitCode) const;
    // Places items in a single row or in rows.
    int PlaceItemsSingleRow(bool bGroupMode);
    int PlaceItemsMultiRow();
    void EqualizeLengths();
    void LayoutCloseButtons();
    // Creates the window in WM_CREATE-less paths: InitAfterCreate or throw.
    void InitAfterCreateOrThrow();
    // Ends a move: which record is selected afterwards.
    void FinishMove(TAB_ITEM_INFO* pCopy, TAB_ITEM_INFO* pSelectAfter, bool bTowardsStart);

    enum : BYTE {
        stateCreated = 0x01,
        stateLayoutDirty = 0x02,
        statePushTracking = 0x04,
        stateHoverTracking = 0x08,
        stateShortened = 0x10,
        statePrevPressed = 0x20,
        stateNextPressed = 0x40,
        stateHomePressed = 0x80,
    };
    enum : BYTE { pressedEnd = 0x1, pressedHelp = 0x2, pressedClose = 0x4, pressedTabList = 0x8 };
    enum : int { kButtonPrev = 0, kButtonNext, kButtonHome, kButtonEnd, kButtonHelp, kButtonClose, kButtonTabList };

    CRuntimeClass* m_pLastSkinClass = NULL;
    CToolTipCtrl m_wndToolTip;
    HFONT m_hFont = NULL;
    DWORD m_dwTabStyle = 0;
    DWORD m_dwTabStyleEx = 0;
    int m_nSelIndex = -1;
    int m_nFirstInView = 0;
    int m_nLastInView = 0;
    int m_nDelayedSelIndex = -1;
    int m_nHoverTrackedCode = -1;
    int m_nVisibleCount = 0;
    int m_nTotalLength = 0;
    int m_nScrollPos = 0;
    int m_nScrollMaxPos = 0;
    int m_nPendingScroll = 0;
    CRect m_rcItemArea = CRect(0, 0, 0, 0);
    CRect m_rcFrame = CRect(0, 0, 0, 0);
    CRect m_rcButtons[7];
    CArray<TAB_ITEM_INFO*, TAB_ITEM_INFO*&> m_arrItems;
    CExtCmdIcon m_iconItemClose;
    BYTE m_nStateFlags = stateLayoutDirty;
    BYTE m_nPressedFlags = 0;
    int m_nPushedCode = -1;
    int m_nPushedMouseButton = -1;
    bool m_bClosePress = false;
    int m_nHoverIndex = -1;
    CRect m_rcLayoutOverride = CRect(0, 0, 0, 0);
    // The rectangle the last layout pass worked in.
    CRect m_rcLastLayout = CRect(0, 0, 0, 0);
    // The normal [0] and bold [1] item fonts, made once per layout pass
    // instead of once per item.
    friend class CLayoutPassFonts;
    CFont* m_pPassFonts = NULL;
    LOGFONTW* m_pPassFontDescs = NULL;
    CPoint m_ptPress = CPoint(-1, -1);
    CRect m_rcSwap = CRect(0, 0, 0, 0);
    bool m_bDragging = false;
};

#include "ExtTabMdiWnd.h"
