// Tabbed docking: panes dropped onto each other become the pages of one
// tabbed container. CExtDynTabControlBar is a container bar whose inner dock
// bar (a CExtDockDynTabBar) stacks every page over the whole client area;
// a tab strip (CExtDynTabWnd) along the bottom edge chooses the page on top,
// which gives the container its caption and its caption buttons.
#pragma once
#include "AfxOle.h"
#include "ExtDynControlBar.h"
#include "ExtTabWnd.h"

class CExtDynTabControlBar;

class CExtDockDynTabBar : public CExtDockDynBar {
    DECLARE_DYNCREATE(CExtDockDynTabBar)
public:
    CExtDockDynTabBar() : CExtDockDynBar(0) {}

    CExtDynTabControlBar* GetTabContainer() const;
    // Moves every page over the whole client area (only when a full
    // re-layout is due); with bNotify the pages lay their children out.
    void LayoutPages(CSize& size, bool bNotify);
    // Copies the container's sizes into the pages and, when asked and none
    // is selected, selects the topmost page.
    void SyncPageSizes(bool bCopySizes, bool bSelectTopPage);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void RecalcNestedLayout() override;
    void CollapseContainers() override;
    void CollectBars(CArray<CControlBar*, CControlBar*>& arrBars) override;
};

class CExtDynTabWnd : public CExtTabWnd {
    DECLARE_DYNCREATE(CExtDynTabWnd)
public:
    // Item style bits of the pages' items.
    enum : DWORD {
        itemHidden = 0x01,
        itemPreview = 0x10,
        itemTextAlways = 0x40,
    };

    // The drop target that selects a page while OLE data is dragged over
    // its tab.
    class CDynDropTarget : public COleDropTarget {
    public:
        explicit CDynDropTarget(CExtDynTabWnd* pTabWnd = NULL) : m_pTabWnd(pTabWnd) {}
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        CExtDynTabWnd* m_pTabWnd;
    };

    CExtDynTabWnd();
    ~CExtDynTabWnd() override;

    CExtDynTabControlBar* GetContainer() const;
    void InsertBarTab(CExtControlBar* pBar, int nIndex = -1, bool bPreview = false, bool bUpdate = false);
    void RemovePreviewItems(bool bUpdate = false);
    // The page of the item; null outside the items or, when asked, for a
    // preview item.
    CExtControlBar* GetBarAt(int nIndex, bool bSkipPreview) const;
    int FindBarItem(const CExtControlBar* pBar) const;
    // The bar's item, also while it is the item of a page being dragged out
    // (which carries the preview bit); -1 when none.
    int FindPageItem(const CExtControlBar* pBar) const;
    // Ends a page's drag out of the strip: its own item goes when the drag
    // was committed, else it is a plain item again.
    void EndItemDragOut(bool bRemoveItem);
    int SelectBar(CExtControlBar* pBar);
    int HitTestScreenPoint(CPoint ptScreen) const;
    // Ctrl+PageUp/PageDown: the previous/next visible page, wrapping.
    bool HandlePageSwitchKey(MSG* pMsg);
    bool HasPreviewItems() const;

    // The index of the dragged page's item when its drag began.
    int m_nDragStartIndex;
    // The own item of the page being dragged out; preview removal keeps it.
    TAB_ITEM_INFO* m_pDragOutItem = NULL;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool CanDragItem(int nIndex) const override;
    bool TrackItemDrag(int nIndex) override;
    bool OnItemClick(int nIndex, bool bPress, int nMouseButton, UINT nFlags) override;
    bool OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary) override;
    CExtCmdIcon* OnGetItemIcon(TAB_ITEM_INFO* pItem) override;
    CString OnGetItemText(const TAB_ITEM_INFO* pItem) const override;
    void PaintItem(CDC& dc, int nIndex) override;
    void OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override;
    void OnItemsRemoving(int nIndex, int nCount, bool bBefore) override;
    void DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                  bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                  bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                  const CString& sText, CExtCmdIcon* pIcon) override;
    // One command item per page listed in menus, in strip order.
    void FillStripMenu(CExtPopupMenuWnd* pPopup);

    // Drags the page of the item out of the strip.
    void StartItemDrag(int nIndex);

protected:
    void OnStripContextMenu(CPoint ptScreen);
    void OnStripDoubleClick(CPoint ptClient);

    CDynDropTarget m_dropTarget;
    bool m_bDropTargetRegistered;
    // The item being painted and whether it is drawn selected (-1: as it is).
    int m_nPaintedIndex;
    int m_nPaintedSelection;
};

class CExtDynTabControlBar : public CExtDynControlBar {
    DECLARE_DYNCREATE(CExtDynTabControlBar)
public:
    CExtDynTabControlBar();
    ~CExtDynTabControlBar() override;

    // The strip object (its window exists after WM_CREATE).
    virtual CExtDynTabWnd* GetTabWnd();
    CExtDynTabWnd* GetTabWndIfAny() const { return m_pWndTabSwitcher; }
    // Called before (query) and after a selection change; true allows it.
    virtual bool OnTabSelectionChange(int nOldIndex, int nNewIndex, bool bQuery);
    // Selects the n-th item among those without the hidden style.
    void SelectVisibleTab(int n, bool bEnsureVisible = false, bool bUpdate = false);
    void RemoveSelectedTab();
    void RemoveBarTab(CExtControlBar* pBar);
    void ShowDropPreview(CExtControlBar* pBar, int nIndex, bool bUpdate = false);
    // Moves the bar (or every page of a dropped container) in as pages.
    void AdoptBars(CExtControlBar* pBar, int nIndex, bool bRecalc);
    void OnPageVisibilityChanged(CExtControlBar* pPage);
    int GetTabStripHeight();
    // The page of the selected item, or null.
    CExtControlBar* GetSelectedBar() const;
    // Every page in the strip's order (hidden pages too, drop previews not).
    void GetPagesInOrder(CArray<CExtControlBar*, CExtControlBar*>& arrPages) const;
    CExtDockDynTabBar* GetTabDockBar() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    bool HasCaption(bool* pbCaptionAtTop = NULL, bool* pbTextOnCaption = NULL) const override;
    void ShowBar(bool bShow, bool bDelay = false, bool bExtra = false) override;
    bool GetHideExtraFlag() const override;
    INT GetMinWidth() const override;
    INT GetMinHeight() const override;
    void OnRepositionSingleChild(int cx = -1, int cy = -1, bool bRedraw = true) override;
    bool CanTabWith(CExtControlBar* pBar) const override { return CExtDynControlBar::CanTabWith(pBar); }
    CExtControlBar* GetTabbedContainer() const override { return const_cast<CExtDynTabControlBar*>(this); }
    void GetCaptionText(INT nPurpose, CString& strText) const override;
    bool OnNcAreaButtonClick(CExtBarNcAreaButton* pButton, CPoint point) override;
    void OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point) override;
    bool OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonPaint(CDC& dc, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonHoverTest(UINT& nHitTest, CPoint point, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonQueryCursor(HCURSOR& hCursor, CPoint point, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonLayout(CExtBarNcAreaButton* pButton, CExtBarNcAreaButton* pPrevVisibleButton) override;
    bool OnNcAreaButtonToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                   CExtBarNcAreaButton* pButton) const override;
    void CalcContentSize(CSize& size) const override;
    CExtDockDynBar* CreateInnerDockBar() override;

protected:
    // Adopts one bar (a page candidate) at the running index.
    void AdoptOneBar(CExtControlBar* pBar, int& nIndex);
    CExtDynTabWnd* m_pWndTabSwitcher;
};

// Floats the bar at its remembered floating position.
void FloatBarAtRecentPosition(CExtControlBar* pBar, DWORD dwAlignStyle);
