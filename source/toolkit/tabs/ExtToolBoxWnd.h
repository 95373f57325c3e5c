// The tool box window: group captions with tool items under them, shown in
// the classic way (one open group between the stacked captions, scrolled by
// two small buttons, sliding when another group opens) or in group mode
// (groups expand and collapse independently, the content scrolls through a
// scroll bar). Items of a group form a list or wrapped rows of icons. The
// ribbon's gallery windows derive from it.
#pragma once
#include <afxwin.h>
#include "AfxCtrlCommon.h"

#include "ExtAnimation.h"
#include "ExtCmdIcon.h"
#include "ExtContentExpandWnd.h"
#include "ExtScrollBar.h"
#include "ExtScrollWnd.h"

// Keeps a tree of groups and items under one root and shows it in a scrolling window. Mouse, key
// and wheel input picks an item, changes its state bits through ModifyState and calls
// UpdateToolBox to show the result; notifications then tell derived classes. The active group, the
// hot and pressed items, the scroll positions and the handle of the open text editor are shared by
// the input, layout and painting methods. Item rectangles depend on CalcLayout, so code that reads
// them needs a current layout, and wndLayoutDue marks that one is still owed.
class CExtToolBoxWnd : public CExtScrollWnd, public CExtAnimationSite {
    DECLARE_DYNCREATE(CExtToolBoxWnd)
public:
    // Tool box style bits.
    enum : DWORD {
        tbsTipsOnCaptions = 0x1, // clipped caption texts
        tbsTipsOnIconItems = 0x2, // always
        tbsTipsOnListItems = 0x4, // clipped item texts
        tbsExpandListItems = 0x8, // clipped items shown whole in a pop-up
        tbsExpandCaptions = 0x10, // clipped captions shown whole in a pop-up
        // Dragging is off by default: IsItemDragStart refuses a caption without this bit and an
        // item without tbsDragItems, and neither is part of tbsDefault.
        tbsDragCaptions = 0x20,
        tbsDragItems = 0x40,
        // Read through IsGroupMode. It also decides about the wheel: in group mode
        // OnMouseWheelScroll leaves plain turns to the scroll window.
        tbsGroupMode = 0x80,
        tbsExpandSigns = 0x100,
        tbsGroupScrollBar = 0x200,
        tbsBoldCaptions = 0x400,
        tbsBoldItems = 0x800,
        tbsFlatCaptions = 0x1000,
        tbsOwnSigns = 0x2000,
        tbsButtonLook = 0x4000,
        // Makes SelectItem clear the selected bit in the other visible groups and OnNavigationKey
        // treat Tab as an arrow key. Without it, groups can hold a selected item each.
        tbsOneSelection = 0x8000,
        tbsNoCaptions = 0x10000,
        // The union of the three tip bits, 0x1 + 0x2 + 0x4, for testing whether tips are wanted at
        // all.
        tbsAnyTips = 0x7,
        // 0x1F sets the five lowest bits, which are the three tip bits and both pop-up bits. Group
        // mode, dragging and single selection have to be asked for.
        tbsDefault = 0x1F,
    };
    // Item state bits.
    enum : DWORD {
        itemVisible = 0x1,
        itemEnabled = 0x2,
        itemHot = 0x4,
        itemSelected = 0x8,
        itemActive = 0x10,
        // Marks the closing group while the classic slide runs. SelectItem writes it straight into
        // m_dwState and takes it out when the slide ends.
        itemLeaving = 0x20,
        itemPressed = 0x40,
        itemOpenGroup = 0x80,
        itemAfterOpenGroup = 0x100,
        // Counts on the group, not on its items: IsListViewItem asks the parent for it.
        itemListView = 0x200,
        itemRowEnd = 0x400,
        itemDarkHighlight = 0x800,
        itemShadowHighlight = 0x1000,
        // Not part of itemDefaultState, so CreateItemTextEditor refuses an item until this bit has
        // been added.
        itemEditable = 0x2000,
        itemExpanded = 0x4000,
        // 0x200 + 0x2 + 0x1, that is list view, enabled and visible.
        itemDefaultState = 0x203,
    };
    // Relations of GetRelatedItem.
    enum {
        // The sign of nCount gives the direction: -1 asks for the previous sibling, 1 for the
        // next.
        relSibling = 1,
        relChild = 2,
        relParent = 3,
        relFirstSibling = 4,
        relLastSibling = 5,
        relFirstChild = 6,
        relLastChild = 7,
        // Serves Up and Down in icon views. In a list the same keys step with relSibling.
        relRow = 8,
        relRowFirst = 9,
        relRowLast = 10,
        relPageUp = 11,
        relPageDown = 12,
    };
    // Window flags.
    enum : BYTE {
        wndCreated = 0x1,
        // Set from the start, since no positions exist before the first layout.
        // CreateItemTextEditor checks it before it reads an item's rectangle.
        wndLayoutDue = 0x2,
        // The held bits tell which button was pressed, the over bits whether the cursor is still
        // on it. Moving off the button clears only the over bit, which pauses the scrolling
        // without ending the press.
        wndOverUpButton = 0x4,
        wndOverDownButton = 0x8,
        wndUpButtonHeld = 0x10,
        wndDownButtonHeld = 0x20,
    };
    // Timers.
    enum : UINT {
        // Polls the cursor while an item is hot, because no WM_MOUSEMOVE arrives once the cursor
        // has left the window.
        timerHover = 101,
        timerScrollRepeat = 102,
        // A one-shot timer: OnTimer kills it on its first tick and redraws the window with its
        // frame.
        timerFrameRedraw = 103,
    };

    // A node of the item tree, whose depth gives its kind: the root has no parent, a group is a
    // child of the root, and anything deeper is an item. Siblings form a list that starts at the
    // parent's m_pFirstChild and ends with a NULL m_pNext.
    class TOOLBOX_ITEM_DATA : public CExtAnimationClient {
    public:
        explicit TOOLBOX_ITEM_DATA(CExtToolBoxWnd* pToolBox);
        ~TOOLBOX_ITEM_DATA() override;

        CRect GetAnimationRect() const override;
        bool StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT) override;
        const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override;

        virtual CExtCmdIcon& GetIcon();
        virtual void SetIcon(const CExtCmdIcon& icon);
        virtual void OnPaintManagerChanged(CExtPaintManager* pPM);
        virtual LPCTSTR GetText() const;
        virtual void SetText(LPCTSTR lpszText);
        // NULL means there is no such item; the selecting methods then leave the selection as it
        // is.
        virtual TOOLBOX_ITEM_DATA* GetRelatedItem(int nRelation, int nCount = 0, bool bVisibleOnly = true);
        virtual int GetIndexInRow(bool bVisibleOnly = true) const;
        virtual int GetSiblingIndex(bool bVisibleOnly = true) const;
        virtual DWORD GetState() const { return m_dwState; }
        // Sets dwAdd and clears dwRemove in one call. It is virtual, but the slide and the
        // clean-up in WindowProc write m_dwState directly, so an override does not see those
        // changes.
        virtual DWORD ModifyState(DWORD dwAdd, DWORD dwRemove = 0);
        virtual int GetChildCount(bool bVisibleOnly = true) const;
        virtual int GetSiblingCount(bool bVisibleOnly = true) const;
        virtual void RemoveAllChildren();
        virtual void Remove(bool bUnlink = true);
        virtual CExtToolBoxWnd* GetToolBox() const { return m_pToolBox; }
        virtual CSize GetSize() const { return m_size; }
        virtual CSize Measure(CDC& dc);
        virtual void Paint(CDC& dc, const RECT& rcItem);
        virtual CFont* GetFont();
        virtual int GetActiveSiblingOrder() const;
        virtual int SetTop(int nTop);
        virtual int GetTop() const { return m_nTop; }
        virtual int SetLeft(int nLeft);
        virtual int GetLeft() const { return m_nLeft; }
        virtual TOOLBOX_ITEM_DATA* GetSelectedChild();
        virtual bool IsContentExpandNeeded() const;
        // Asked together with IsContentExpandNeeded. When both say yes, UpdateItemTip shows the
        // pop-up and drops the tip.
        virtual bool IsToolTipNeeded() const;
        virtual bool IsTextClipped() const;
        virtual bool IsItemVisible() const;
        virtual LPARAM GetLParam() const { return m_lParam; }
        virtual void SetLParam(LPARAM lParam) { m_lParam = lParam; }

        // A group: a child of the root.
        bool IsGroup() const { return m_pParent != NULL && m_pParent->m_pParent == NULL; }
        // An item of a group shown as a list.
        bool IsListViewItem() const { return !IsGroup() && m_pParent != NULL && (m_pParent->m_dwState & itemListView) != 0; }

        CExtToolBoxWnd* m_pToolBox;
        // NULL on the root. IsGroup looks two parents up to tell a group from an item.
        TOOLBOX_ITEM_DATA* m_pParent = NULL;
        TOOLBOX_ITEM_DATA* m_pFirstChild = NULL;
        TOOLBOX_ITEM_DATA* m_pNext = NULL;
        TOOLBOX_ITEM_DATA* m_pPrev = NULL;
        CExtCmdIcon m_icon;
        CString m_strText;
        LPARAM m_lParam = 0;
        DWORD m_dwState = itemDefaultState;
        // The measured size, which can be wider than the item's rectangle; UpdateItemTip then
        // widens the pop-up to it. A height of 0 makes GetGroupScrollStep fall back to 17.
        CSize m_size;
        int m_nLeft = 0;
        int m_nTop = 0;

    private:
        // Rows of icon views: the first and last item of this item's row,
        // every item counted.
        TOOLBOX_ITEM_DATA* RowStart();
        TOOLBOX_ITEM_DATA* RowEnd();
        // The first (visible) item of the row starting at pRowStart, stepped
        // forward nColumn (visible) items, not past the row's end.
        static TOOLBOX_ITEM_DATA* ColumnInRow(TOOLBOX_ITEM_DATA* pRowStart, int nColumn, bool bVisibleOnly);
        TOOLBOX_ITEM_DATA* RowStep(int nCount, bool bVisibleOnly);
        TOOLBOX_ITEM_DATA* PageStep(bool bUp);
    };

    // The in-place editor of an item's text.
    class CItemTextEditWnd : public CEdit {
    public:
        // Keeps a plain pointer through which EndEdit stores the text, so the item has to outlive
        // the open editor.
        explicit CItemTextEditWnd(TOOLBOX_ITEM_DATA* pItem) : m_pItem(pItem) {}
        virtual BOOL Create(const RECT& rc, CExtToolBoxWnd* pToolBox, UINT nID);
        // Ends the edit and stores the text if bCommit is true. It destroys the window and with it
        // this object, so a caller may use only its own locals afterwards.
        virtual void EndEdit(bool bCommit);
        TOOLBOX_ITEM_DATA* m_pItem;
        // Guards EndEdit against itself: moving the focus or destroying the window inside it sends
        // WM_KILLFOCUS, which calls EndEdit again.
        bool m_bEnding = false;

    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
        void PostNcDestroy() override;
        CExtToolBoxWnd* GetToolBox() const { return m_pItem != NULL ? m_pItem->GetToolBox() : NULL; }
    };

    CExtToolBoxWnd();
    ~CExtToolBoxWnd() override;

    // CWnd and the scroll window.
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    CSize& GetTotalExtent(CSize& size) override;
    CSize& GetPageExtent(CSize& size, int nDirection) override;
    CSize& GetLineExtent(CSize& size, int nDirection) override;
    CPoint& GetScrollOrigin(CPoint& pt) override;
    bool DoMouseWheelScroll(UINT nFlags, short zDelta, CPoint point) override;
    void PaintContent(CDC& dc) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }
    HWND GetAnimationSiteWindow() override { return GetSafeHwnd(); }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    virtual void UpdateToolBox(bool bRedraw = true, bool bEnsureVisible = false);
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        DWORD dwToolBoxStyle = tbsDefault, CCreateContext* pContext = NULL);
    virtual DWORD GetToolBoxStyle() const { return m_dwToolBoxStyle; }
    virtual DWORD ModifyToolBoxStyle(DWORD dwAdd, DWORD dwRemove = 0, bool bRedraw = true);
    virtual CToolTipCtrl& GetToolTipCtrl() { return m_wndToolTip; }
    virtual CExtContentExpandWnd& GetContentExpandWnd() { return m_wndContentExpand; }
    // Returns the group that is active afterwards, or NULL when there is no group to go to.
    virtual TOOLBOX_ITEM_DATA* SelectNextGroup(bool bPrevious);
    virtual TOOLBOX_ITEM_DATA* SelectFirstLastGroup(bool bFirst);
    // Each "only" flag limits the call to one kind of group and gives NULL in the other, so both
    // together give NULL at once.
    virtual TOOLBOX_ITEM_DATA* SelectNextItem(bool bPrevious, bool bByRow, bool bListViewOnly, bool bIconViewOnly);
    virtual TOOLBOX_ITEM_DATA* SelectFirstLastItem(bool bFirst);
    virtual TOOLBOX_ITEM_DATA* SelectItemPage(bool bPrevious);
    virtual HWND GetItemTextEditor() const { return m_hWndEditor; }
    virtual CRect GetGroupContentRect() const { return m_rcActiveContent; }
    virtual void SetGroupScrollPos(int nPos, bool bRedraw = true);
    virtual int GetGroupScrollPos() const { return m_nActiveScrollPos; }
    virtual int GetGroupScrollMax() const { return m_nActiveScrollMax; }
    virtual bool EditItemText(TOOLBOX_ITEM_DATA* pItem);
    virtual bool InitToolBox();
    virtual bool CreateScrollBar();
    virtual void CalcLayout(bool bEnsureSelectionVisible, int nPass = 0);
    virtual bool CanScrollGroup(bool bUp) const;
    virtual bool CanScrollLeavingGroup(bool bUp) const;
    // True means the turn was used up, false leaves it to the scroll window. bNoCursorCheck skips
    // the test that the cursor is over this window or its pop-up.
    virtual bool OnMouseWheelScroll(UINT nKeyFlags, short nDelta, bool bNoCursorCheck);
    virtual bool OnNavigationKey(UINT nVirtualKey);
    virtual void PaintBackground(CDC& dc, const RECT& rc);
    virtual void PaintItems(CDC& dc, const RECT& rcView, const RECT& rcActive, CRgn& rgnActive,
                            const RECT& rcLeaving, CRgn& rgnLeaving);
    virtual CExtCmdIcon& GetItemIcon(TOOLBOX_ITEM_DATA* pItem);
    virtual LPCTSTR GetItemText(const TOOLBOX_ITEM_DATA* pItem) const;
    virtual CFont* GetItemFont(TOOLBOX_ITEM_DATA* pItem);
    virtual CSize MeasureItem(TOOLBOX_ITEM_DATA* pItem, CDC& dc);
    virtual void PaintItemBackground(TOOLBOX_ITEM_DATA* pItem, const RECT& rcItem, CDC& dc);
    virtual void PaintItem(TOOLBOX_ITEM_DATA* pItem, const RECT& rcItem, CDC& dc);
    virtual void PaintGroupExpandGlyph(TOOLBOX_ITEM_DATA* pItem, const RECT& rcItem, const RECT& rcSign,
                                       bool bExpanded, CDC& dc);
    virtual void PaintScrollButtonBackground(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed);
    virtual void PaintScrollButton(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed);
    // The notifications. Each forwards to the name the ribbon's galleries
    // override, so that either name can be overridden.
    virtual void OnItemClick(TOOLBOX_ITEM_DATA* pItem) { OnItemActivated(pItem); }
    virtual void OnItemInserted(TOOLBOX_ITEM_DATA* pItem) { (void)pItem; }
    virtual void OnItemRemoving(TOOLBOX_ITEM_DATA* pItem) { OnItemRemoved(pItem); }
    virtual void OnItemActiveChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) { OnGroupActivated(pOld, pNew); }
    virtual void OnItemSelChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) { OnItemSelected(pOld, pNew); }
    // Reached through OnItemClick once the clicked item has been selected. An override may destroy
    // the window, as OnLButtonUp checks for that before it goes on.
    virtual void OnItemActivated(TOOLBOX_ITEM_DATA* pItem) { (void)pItem; }
    virtual void OnItemRemoved(TOOLBOX_ITEM_DATA* pItem) { (void)pItem; }
    virtual void OnGroupActivated(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) { (void)pOld, (void)pNew; }
    // The keyboard selectors pass NULL for pOld, so an override cannot count on learning the old
    // item here.
    virtual void OnItemSelected(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) { (void)pOld, (void)pNew; }
    // A wheel request: the tool box's own handling first, else the scroll
    // window's.
    virtual bool OnScrollRequest(UINT nFlags, short zDelta, CPoint point);
    virtual void UpdateItemTip(TOOLBOX_ITEM_DATA* pOldHot, TOOLBOX_ITEM_DATA* pNewHot);
    // Returns a signed distance, negative for up; 0 scrolls nothing. nRepeatCount grows by one
    // with each timer step of a held button, so an override can speed up a long press.
    virtual int GetGroupScrollStep(bool bUp, int nRepeatCount);
    virtual UINT GetGroupScrollDelay(bool bUp);
    virtual bool CanTrackHover();
    // EndEdit calls it when the text is to be kept. Returning false leaves the item's old text in
    // place, and the editor closes either way.
    virtual bool OnItemTextEditEnd(TOOLBOX_ITEM_DATA* pItem, bool bCommit);
    // Returns the editor's window, or NULL if the item cannot be edited. The caller has to store
    // the result in m_hWndEditor, by which the other methods know that an edit is running.
    virtual HWND CreateItemTextEditor(TOOLBOX_ITEM_DATA* pItem);
    virtual void DestroyItemTextEditor(HWND hWndEditor);
    virtual void SetItemText(TOOLBOX_ITEM_DATA* pItem, CString& strField, LPCTSTR lpszText);
    // Called after WM_CANCELMODE has ended the press and the capture, so an override is free to
    // start its own drag. Both points are client coordinates.
    virtual void OnItemDragStart(TOOLBOX_ITEM_DATA* pItem, POINT ptPress, POINT ptCurrent)
    {
        (void)pItem, (void)ptPress, (void)ptCurrent;
    }
    virtual bool IsItemDragStart(TOOLBOX_ITEM_DATA* pItem, POINT ptPress, POINT ptCurrent);
    virtual void FocusWindow();
    virtual TOOLBOX_ITEM_DATA* InsertItem(TOOLBOX_ITEM_DATA* pParent, LPCTSTR lpszText, const CExtCmdIcon* pIcon = NULL,
                                          int nIndex = -1, bool bRedraw = true);
    virtual void RemoveItem(TOOLBOX_ITEM_DATA* pItem, bool bChildrenOnly = false, bool bRedraw = true);
    virtual void RemoveAllItems(bool bRedraw = true);
    virtual TOOLBOX_ITEM_DATA* GetRootItem() const { return m_pRoot; }
    virtual TOOLBOX_ITEM_DATA* GetActiveGroup() const { return m_pActiveGroup; }
    virtual TOOLBOX_ITEM_DATA* HitTest(CPoint ptClient);
    virtual bool SelectItem(TOOLBOX_ITEM_DATA* pItem, bool bRedraw = true, bool bEnsureVisible = true);
    virtual bool IsGroupExpanded(const TOOLBOX_ITEM_DATA* pItem) const;
    virtual bool ExpandGroup(TOOLBOX_ITEM_DATA* pItem, int nAction, bool bRedraw = true, bool bEnsureVisible = false);
    virtual bool ExpandAllGroups(int nAction, bool bRedraw = true, bool bEnsureVisible = false);
    virtual CRect GetItemRect(const TOOLBOX_ITEM_DATA* pItem);
    virtual CSize GetItemMargins() const { return m_sizeItemMargins; }

    // An icon from a handle, kept (bCopy) or taken over.
    TOOLBOX_ITEM_DATA* InsertItemIcon(TOOLBOX_ITEM_DATA* pParent, LPCTSTR lpszText, HICON hIcon, bool bCopy = true,
                                      int nIndex = -1, bool bRedraw = true);
    CRect GetViewRectNow();
    bool IsGroupMode() const { return (m_dwToolBoxStyle & tbsGroupMode) != 0; }
    bool IsScrollBarShowing() const;

    CExtCmdIcon m_iconExpanded;
    CExtCmdIcon m_iconCollapsed;
    CExtScrollBar m_wndScrollBar;
    CToolTipCtrl m_wndToolTip;
    CExtContentExpandWnd m_wndContentExpand;
    BYTE m_nWindowFlags = wndLayoutDue;
    DWORD m_dwToolBoxStyle = tbsDefault;
    TOOLBOX_ITEM_DATA* m_pRoot = NULL;
    // The group that the keys and the scroll buttons work in. It can be NULL, and the item
    // selectors then call SelectNextGroup to get one.
    TOOLBOX_ITEM_DATA* m_pActiveGroup = NULL;
    TOOLBOX_ITEM_DATA* m_pLeavingGroup = NULL;
    // Set from button down until release or cancel. It is cleared before the capture is released,
    // so that the resulting WM_CAPTURECHANGED does not see a press still running.
    TOOLBOX_ITEM_DATA* m_pPressedItem = NULL;
    // The item under the cursor, and the one that paints itself into the expansion pop-up.
    TOOLBOX_ITEM_DATA* m_pHotItem = NULL;
    int m_nTopCaptionsHeight = 0;
    int m_nBottomCaptionsHeight = 0;
    int m_nContentHeight = 0;
    int m_nActiveContentHeight = 0;
    int m_nLeavingContentHeight = 0;
    int m_nRepeatCount = 0;
    // ScrollGroupBy keeps it between 0 and m_nActiveScrollMax. A slide moves the old group's value
    // to m_nLeavingScrollPos and starts the new group at 0.
    int m_nActiveScrollPos = 0;
    int m_nLeavingScrollPos = 0;
    int m_nActiveScrollMax = 0;
    int m_nLeavingScrollMax = 0;
    int m_nBottomCaptionsTop = 0;
    // In the classic mode, the area to which UpdateItemTip cuts an item's rectangle.
    CRect m_rcActiveContent;
    CRect m_rcLeavingContent;
    CRgn m_rgnActive;
    CRgn m_rgnLeaving;
    // If this or m_rcDownButton becomes empty during a scroll press, the repeat timer ends the
    // press.
    CRect m_rcUpButton;
    CRect m_rcLeavingUpButton;
    CRect m_rcDownButton;
    CRect m_rcLeavingDownButton;
    // -1 when no slide is running. From 0 upwards a slide is on, and OnMouseMove ignores the
    // mouse.
    int m_nSwitchPercent = -1;
    // NULL when no text is being edited. Only the handle is kept, since the editor object deletes
    // itself along with its window.
    HWND m_hWndEditor = NULL;
    // Where the press began, in client coordinates, as the start for measuring a drag. (-1, -1)
    // stands for no press.
    CPoint m_ptPress{-1, -1};
    CSize m_sizeItemMargins{6, 5};

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TOOLBOX_ITEM_DATA;
    void LayoutGroupMode(bool bEnsureVisible, int nPass);
    void LayoutClassicMode(bool bEnsureVisible);
    // Rows of one group's visible items from (0, 0); returns the content
    // height.
    int PlaceGroupRows(TOOLBOX_ITEM_DATA* pGroup, CDC& dc, int nWidth);
    void OnLButtonDown(CPoint pt);
    void OnLButtonUp(CPoint pt);
    void OnLButtonDblClk(CPoint pt);
    void OnMouseMove(CPoint pt);
    void OnTimer(UINT_PTR nId);
    void OnCancelMode();
    void ScrollGroupBy(int nStep);
    bool m_bInLayout = false;
};
