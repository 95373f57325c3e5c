// The ribbon page: a control bar that shows one row of ribbon groups (the
// menu bar's button array, hover, tracking and key tips with a ribbon
// layout and painting of its own) and its own customize site. A page shown
// inside a ribbon popup passes its site work and gallery events to the
// page the popup was opened from.
#pragma once
#include "ExtCustomizeSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtPopupScreenTipWnd.h"
#include "ExtToolBoxWnd.h"
#include "ExtToolControlBar.h"

class CExtRibbonButtonGallery;
class CExtRibbonButtonGroup;
class CExtRibbonButtonQuickAccessContentExpand;
class CExtRibbonButtonTabPage;
class CExtRibbonGalleryPopupMenuWnd;
class CExtRibbonGalleryWnd;
class CExtRibbonNode;
class CExtRibbonOptionsDialog;
class CExtRibbonPopupMenuWnd;

class CExtRibbonPage : public CExtMenuControlBar, public CExtCustomizeSite {
    DECLARE_DYNCREATE(CExtRibbonPage)
public:
    enum : BYTE { pageFlagBit0 = 0x01, pageFlagBit1 = 0x02 };

    CExtRibbonPage();
    ~CExtRibbonPage() override;
    // Groups show no caption band: flag bit 0 set and bit 1 clear, in the
    // page flags or in the host flags, where they mark the page of one
    // collapsed group's popup (popup-hosted, not a whole tab).
    bool IsCaptionLess() const
    {
        const DWORD dwFlags = m_nPageFlags | m_dwHostFlags;
        return (dwFlags & (pageFlagBit0 | pageFlagBit1)) == pageFlagBit0;
    }
    // The ribbon font of the installed paint manager, for painting and
    // measuring alike.
    HFONT GetBarFont(bool bVert, bool bMeasure) override;
    // Whether group captions sit at the top of the groups (else at the
    // bottom).
    virtual bool IsGroupCaptionAtTop() { return false; }

    BYTE m_nPageFlags = 0;

    // Ribbon flags: bit 0 the ribbon is expanded (not minimized), bit 1 the
    // quick access toolbar sits above the ribbon; both set at first.
    enum : BYTE { ribbonFlagExpanded = 0x01, ribbonFlagQatbAbove = 0x02 };
    BYTE m_nRibbonFlags = ribbonFlagExpanded | ribbonFlagQatbAbove;
    virtual bool IsRibbonExpanded() const { return (m_nRibbonFlags & ribbonFlagExpanded) != 0; }
    virtual bool IsQatbAboveRibbon() const { return (m_nRibbonFlags & ribbonFlagQatbAbove) != 0; }
    // Nothing when unchanged; else the layout cache goes, the top-level
    // groups are shown (those not hidden) or all hidden, an expanding
    // ribbon closes its tab popup, and with bRecalc the page lays out again.
    virtual void SetRibbonExpanded(bool bExpand, bool bRecalc = true);
    virtual void SetQatbAboveRibbon(bool bAbove, bool bRecalc = true);
    virtual void ExpandRibbon(bool bExpand) { SetRibbonExpanded(bExpand, true); }

    // Host flags: bit 0 the page is shown inside a ribbon popup, bit 1 that
    // popup shows a whole tab of a minimized ribbon.
    enum : DWORD { hostPopup = 0x1, hostWholeTab = 0x2 };
    DWORD m_dwHostFlags = 0;
    // A popup-hosted page: the window of the page the popup was opened from.
    HWND m_hWndOwnerPage = NULL;
    bool IsPopupHosted() const { return (m_dwHostFlags & hostPopup) != 0; }
    // The page whose window is the owner page window, or null.
    CExtRibbonPage* GetOwnerPage() const;
    // The page at the end of the chain of popup-hosted pages: this page
    // when it is not popup-hosted; null when a window of the chain is gone.
    CExtRibbonPage* FindRootPage();

    // Gallery notifications, from the gallery windows, their buttons and
    // the gallery popups. A popup-hosted page passes them to its root page;
    // other pages do nothing but close the menus after an invocation.
    typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA GalleryItem;
    virtual void OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                      CExtRibbonButtonGallery* pButton);
    virtual void OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                     CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                      CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                         CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                    CExtRibbonButtonGallery* pButton, GalleryItem* pOldHot, GalleryItem* pNewHot);

    // ---- page behaviour ----
    // The tab the page shows; a plain page has no tabs.
    virtual bool SelectTabPage(int nIndex, bool bAnimate = true)
    {
        (void)nIndex, (void)bAnimate;
        return false;
    }
    virtual int GetSelectedTabIndex() const { return -1; }
    // Appends the commands of the node's subtree to the page's categories:
    // a tab page or a first-level group names the category ("%s Tab").
    virtual void RegisterCommandCategories(CExtCustomizeCmdTreeNode* pNode, LPCTSTR strCategory);
    virtual bool IsFrameCaptionComposited() { return false; }
    virtual bool IsInFrameCaption() { return false; }
    // Layout, the frame's layout (or the parent's bars) and a repaint.
    virtual void RecalcAndRedraw();
    // The tab band rectangle during layout and background painting.
    virtual void OnLayoutTopBand(CRect& rcTabBand) { (void)rcTabBand; }
    // The quick access band below the ribbon: its height and alignment,
    // from the paint manager.
    virtual int GetQatbBelowBandHeight();
    virtual int GetQatbBandExtra();
    // Bits 21 and 22 (and 23) of the flags of the button's command node.
    virtual DWORD GetNodeLayoutFlags(CExtBarButton* pButton);
    virtual DWORD GetNodeLayoutFlags3(CExtBarButton* pButton);
    virtual bool HandleMouseWheel(WPARAM wParam, LPARAM lParam) { (void)wParam, (void)lParam; return false; }

    // The button lists: index of a button (-1 when absent), button by index
    // (null out of range) and count. With bVisibleOnly the quick access
    // positions count only buttons without the hidden style.
    virtual int FindRightButton(const CExtBarButton* pButton) const;
    virtual CExtBarButton* GetRightButton(int nIndex) const;
    virtual int GetRightButtonCount() const { return (int)m_arrRightButtons.GetSize(); }
    virtual int FindQatbButton(const CExtBarButton* pButton, bool bVisibleOnly = false) const;
    virtual CExtBarButton* GetQatbButton(int nIndex, bool bVisibleOnly = false) const;
    virtual int GetQatbButtonCount(bool bVisibleOnly = false) const;
    virtual int FindTabButton(const CExtBarButton* pButton) const;
    virtual CExtRibbonButtonTabPage* GetTabButton(int nIndex) const;
    virtual int GetTabButtonCount() const { return (int)m_arrTabButtons.GetSize(); }
    virtual int FindGroupButton(const CExtBarButton* pButton) const;
    virtual CExtRibbonButtonGroup* GetGroupButton(int nIndex) const;
    virtual int GetGroupButtonCount() const { return (int)m_arrGroupButtons.GetSize(); }

    // The file menu's extra buttons: measuring and painting asks the bar
    // (nothing in the page); invoking runs Options (0x400000) or Exit
    // (0x800000).
    typedef CExtPopupMenuWnd::RibbonFileMenuButtonQueryData FileMenuButtonQuery;
    typedef CExtPopupMenuWnd::RibbonFileMenuButtonData FileMenuButtonRecord;
    enum : DWORD { fileMenuOptions = 0x400000, fileMenuExit = 0x800000 };
    virtual void OnFileMenuButtonQuery(FileMenuButtonQuery* pQuery, CExtCmdIcon& icon, CString& strText)
    {
        (void)pQuery, (void)icon, (void)strText;
    }
    virtual void OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord);
    // Closes the parent window unless it is a child window.
    virtual void OnFileMenuExit(FileMenuButtonRecord* pRecord);
    virtual void OnFileMenuOptions(UINT nInitialPageID) { (void)nInitialPageID; }
    // The options dialog asks the ribbon for the classes of its pages.
    virtual void RegisterOptionsPages(CExtRibbonOptionsDialog* pDialog) { (void)pDialog; }

    // The right button in a popup-hosted page: the context menu of the
    // ribbon bar that owns the popup, for the bar's button with the command
    // of the button under the point, else the bar's own; nothing when no
    // bar button has that command. Other pages do nothing.
    void HandlePopupRightButtonDown(UINT nFlags, CPoint point);
    // Posts WM_CLOSE to the popups of this popup-hosted page and of every
    // popup-hosted owner page up the chain.
    void ClosePopupChain();
    // The menu-closed notification: hover cleared, the chain closed when
    // asked, the same for the pages of the open tab and group popups.
    void HandleMenuClosed(WPARAM wParam, LPARAM lParam);
    // The button tip: the node's screen tip with the command's shortcut
    // appended to its caption, or to its main text when there is no caption.
    static void AppendShortcutToTip(CString& strCaption, CString& strMainText, LPCTSTR strShortcut);
    // Shows a button's tip in the page's screen tip window: the node's
    // compact screen tip while the bars are driven from the keyboard
    // (bKeyboard), else its full one.
    virtual void ShowBarTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, bool bKeyboard,
                            CExtBarButton* pButton);
    // The rectangle a button's screen tip keeps clear: the button's, from
    // the page's top to its bottom, so the tip covers no group; empty for
    // the file button and the buttons of the quick access toolbar and the
    // right end of the tab row.
    CRect CalcTipExcludeRect(const RECT& rcScreen, CExtBarButton* pButton);
    // The shortcut text of the command in the page's command profile.
    CString GetCommandShortcutText(UINT nCmdID);
    // Paints the page: background and bands, the groups of an expanded
    // ribbon, the tabs (the selected one last), the right and the quick
    // access buttons.
    virtual void DrawPage(CDC& dc);

    // ---- the toolbar's and menu bar's operations, replaced ----
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoPaint(CDC* pDC) override;
    void DoPaintBackground(CDC* pDC) override;
    CExtPopupMenuTipWnd* GetTipWindow() const override;
    void SetupPopupMenuTracking(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText) override;
    void ActivateHostFrame() override;
    bool HandleMouseMove(UINT nFlags, CPoint point) override;
    void RemoveAllButtons() override;
    void RedrawBar() override {}
    bool InsertButtonObject(int nPos, CExtBarButton* pButton, bool bDoRecalcLayout = true) override;
    bool SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout = true) override;
    bool SetButtons(const UINT* lpIDArray = NULL, int nIDCount = 0) override;
    CExtBarButton* OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle = 0) override;
    CExtBarContentExpandButton* OnCreateContentExpandButton() override { return NULL; }
    int HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex) override;
    void ResolveClientPoint(CPoint& point) const override;
    bool UpdateHoverButton(CPoint point = CPoint(-1, -1), bool bEnableUpdateWindow = true) override;
    bool OnQueryMenuTrackingVeto() const override { return false; }
    void OnMenuClosed() override;
    bool OnDeliverButtonCmd(CExtBarButton* pButton) override;
    bool TranslateKeyboardMessage(MSG* pMsg) override;
    // The page's buttons come from its node tree, never from a menu: the
    // MDI buttons follow the active child, then the repaint and the frame's
    // layout when asked.
    bool UpdateMenuBarImpl(bool bRecalcLayout = true) override;
    // In an MDI frame the last right-side button, when it is the MDI
    // child's buttons, shows while the active child is maximized and is
    // bound to it; true when it was updated. Other frames: true. The frame
    // lays out again when asked.
    virtual bool UpdateMdiDocButtons(bool bRecalcLayout);
    // The menu bar's MDI synchronization asks the page's MDI buttons.
    bool SyncMdiButtons(bool bRecalcLayout) override { return UpdateMdiDocButtons(bRecalcLayout); }
    // No borders and no gripper: the toolbar's metrics all 0.
    virtual bool CalcBorders();
    bool UpdateBarMetrics() override { return CalcBorders(); }
    // Arrow keys move among small ribbon buttons and the buttons of tool
    // groups in line.
    bool IsKeyNavigationInLine(CExtBarButton* pCandidate, int nVirtualKey) const override;
    // Inside a toolkit popup the buttons show their hover look while the
    // popup is tracked, as long as none of them has a menu open.
    bool OnQueryHoverWhileMenuTracking() const override;
    // The page lays its groups out to fit; nothing overflows.
    bool IsContentOverflowing() const override { return false; }
    // The control bar's reaction, the root node's images refreshed, and the
    // next layout starts afresh.
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    // ---- the site part ----
    // A popup-hosted page asks its root page's site; others their own.
    CExtCustomizeSite* GetCustomizeSite() override;
    // The page's state: the site's, then one DWORD (bit 0 quick access
    // toolbar above, bit 1 expanded).
    bool ArchiveState(CArchive& ar, bool bThrowOnError = false) override;
    CWnd* GetFrameWindow() override;
    CWnd* GetCustomizedWindow() override;
    CommandSet_t* FindCommandSetForActiveView() override { return GetPrimaryCommandSet(); }
    CommandSet_t* GetCurrentCommandSet() override { return GetPrimaryCommandSet(); }
    CommandSet_t* SetCurrentCommandSet(CommandSet_t* pSet) override { (void)pSet; return NULL; }
    bool DoCustomize(bool bPostpone) override { (void)bPostpone; return false; }
    bool DoDragCommand(CExtCustomizeSite::ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                       CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag = NULL) override;
    int UpdateCommandButtons(UINT nCmdID, bool bPaintNow) override;
    int UpdateAllBars() override;
    void OnBarsRegistered() override;
    // Both hook-sink parts: a popup-hosted page is never hooked; the site
    // query is answered only for a send from this thread.
    bool HookWindow(HWND hWnd, bool bRemove = false, bool bAddToHead = false) override;
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;
    // The field services: a popup-hosted page passes them to its root
    // page's site; a chosen value closes the popup chain.
    CSize QueryTextFieldSpacing(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override;
    bool OnTextFieldVerify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, LPCTSTR sTextOld,
                           LPCTSTR sTextNew) override;
    void OnTextFieldInplaceTextGet(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                   CString& sValue) override;
    void SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CString& sValue,
                          LPCTSTR sTextNew) override;
    bool OnTextFieldWndProcHook(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit,
                                CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override;
    CExtPopupMenuWnd* OnTextFieldCreateDropPopup(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                 HWND hWndCmdRecv, bool bForMenu) override;
    CSize OnTextFieldCalcDropDownSize(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override;
    bool MeasureTextFieldListBox(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                 CListBox& wndListBox, CSize& size) override;
    void BuildTextFieldItemIcon(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, LONG nValue,
                                CExtCmdIcon& icon) override;
    bool OnTextFieldListBoxInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                CListBox& wndListBox) override;
    bool OnTextFieldListBoxSelChange(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     CListBox& wndListBox) override;
    bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                    CListBox& wndListBox) override;
    bool OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                        CListBox& wndListBox) override;
    bool OnTextFieldListBoxClose(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                 CListBox& wndListBox) override;
    bool OnTextFieldListBoxQueryStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                      DWORD& dwListBoxStyle) override;
    bool OnTextFieldListBoxItemDraw(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                    CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS) override;
    bool OnTextFieldListBoxItemMeasure(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS) override;
    bool OnDateFieldQueryGridAndStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                      CSize& sizeGridMin, CSize& sizeGridMax, DWORD& dwPickerStyle) override;
    bool OnDateFieldInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CWnd& wndPicker) override;
    bool OnDateFieldNotify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                           LPVOID pSelectionData) override;
    CSize MeasureFieldListBoxMenu(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override;
    bool OnDateFieldEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CWnd& wndPicker) override;
    void OnFieldPopupCreated(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                             CExtPopupMenuWnd* pPopup) override;
    bool OnFieldListBoxEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                             CExtPopupMenuWnd* pListBoxMenu) override;
    bool RenderColorButtonIcon(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, COLORREF clr,
                               CExtCmdIcon& icon) override;
    bool OnColorButtonGetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bSelected,
                               COLORREF& clr) override;
    bool OnColorButtonSetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bSelected,
                               COLORREF& clr) override;
    bool OnColorButtonGetDefaultText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     CString& strText) override;
    bool OnColorButtonGetCustomText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                    CString& strText) override;
    bool ForwardVariadicQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bFinal,
                              COLORREF clr, LPARAM lParam) override;
    bool OnCustomizeQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, COLORREF clr, LPARAM lParam,
                          bool bForwarded) override;
    bool QueryMenuItemText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, CString& strText,
                           bool bCustomButton) override;

    // ---- fields of the page behaviour ----
    // Set by the hosting popup: invalidated when the page's window goes.
    HWND m_hWndRepaint = NULL;
    // The popups showing one collapsed group and a minimized ribbon's tab;
    // owned by the page.
    CExtRibbonPopupMenuWnd* m_pGroupPopup = NULL;
    CExtRibbonPopupMenuWnd* m_pTabPopup = NULL;
    // Bit 0: the page paints through an off-screen image with alpha (into
    // a composited frame caption).
    BYTE m_nTransparentPainting = 0;
    // The node tree the buttons were made from; owned only by a
    // popup-hosted page (a copy).
    CExtRibbonNode* m_pRootNode = NULL;
    // The top-level groups, the tabs, the right-side buttons and the quick
    // access buttons (with the overflow button last). The toolbar's button
    // array owns the buttons; the lists only refer to them.
    CArray<CExtRibbonButtonGroup*, CExtRibbonButtonGroup*> m_arrGroupButtons;
    CArray<CExtRibbonButtonTabPage*, CExtRibbonButtonTabPage*> m_arrTabButtons;
    CArray<CExtBarButton*, CExtBarButton*> m_arrRightButtons;
    CArray<CExtBarButton*, CExtBarButton*> m_arrQatbButtons;
    CExtRibbonButtonQuickAccessContentExpand* m_pQatbExpandButton = NULL;
    CExtPopupScreenTipWnd m_wndScreenTip;

    // ---- group layout and collapsing ----
    // The page hands its buttons layout levels (10 = most room) and
    // collapses groups from the right until the row of top-level groups
    // fits its width; then it places the groups, the tabs and the buttons
    // at the right of the tab band.

    // Group layout flags (m_nGroupLayoutFlags).
    enum : BYTE { groupLayoutGroupwise = 0x01, groupLayoutSecondPass = 0x02, groupLayoutResetPending = 0x04 };
    // "Unset" of the three layout caches.
    enum : int { layoutCacheUnset = -32767 };

    // The caches forgotten, the second pass undone; with a window, every
    // top-level group (hidden ones too) expanded and back at the highest
    // level, its buttons at level 10 and shown.
    virtual void ResetLayoutCache();
    // Reset pending and the caches reset; the layout runs at once unless
    // deferred or windowless.
    virtual void InvalidateGroupLayout(bool bDeferred = false);
    // The next layout resets levels and collapse states first.
    void SetResetPending(bool bPending);
    bool IsResetPending() const { return (m_nGroupLayoutFlags & groupLayoutResetPending) != 0; }
    // Group-wise stepping (the default) or button-wise; the setter resets
    // the caches on a change and answers the previous mode.
    virtual bool IsGroupwiseResize() const { return (m_nGroupLayoutFlags & groupLayoutGroupwise) != 0; }
    virtual bool SetGroupwiseResize(bool bGroupwise);
    // The levels at which some visible group's button changes its size,
    // with the groups' collapse levels that are not negative; 10..10 at
    // least.
    virtual void RecalcLevelRange();
    // Gives the children of the parent (the top-level groups for null), and
    // theirs, the level; shows or hides them below a parent, un-collapses
    // top-level groups when asked. Hidden buttons are left alone.
    virtual void ApplyLevelTree(CExtBarButton* pParent, int nLevel, bool bShow, bool bHide, bool bUncollapse);
    // One group-wise step of a button at a level: collapses or expands a
    // top-level group when allowed, else gives the level to its buttons;
    // answers the number of changes.
    virtual int ApplyGroupLevel(CExtBarButton* pButton, int nLevel, bool bAllowCollapse);
    // One button-wise step: at most nMaxCount buttons (the last first)
    // lowered (raised) to the level, or groups collapsed; answers the
    // number changed.
    virtual int ApplyLevelStep(CExtBarButton* pParent, int nLevel, int nMaxCount, bool bRaise, bool bCollapse);
    // Measures the row of visible top-level groups from the origin (placing
    // them when asked); *pnCount gets the number of groups measured.
    virtual CSize CalcGroupsRowSize(CDC& dc, CPoint ptOrigin, bool bPlace, int* pnCount = NULL);
    // Stretches the measured groups to the rectangle's height (inside the
    // group margins) and lets them align their buttons; a minimized ribbon
    // hides them instead.
    virtual void PlaceGroups(CDC& dc, const CRect& rcGroups);
    // The right buttons at the band's right end, then the tabs from its
    // left, shrunk when they do not fit; rcBand.right ends at the right
    // buttons' left edge.
    virtual void PlaceTabAndRightButtons(CDC& dc, CRect& rcBand);
    // Levels and collapsing until the groups fit, then placement.
    void RecalcButtonsLayout() override;
    // The page's size: the given width (the parent's client width when
    // negative) by the bands and the group row.
    virtual CSize CalcFixedSize(int nWidth = -1);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

    // Metrics of the group row, from the paint manager.
    virtual CRect GetGroupMargins();
    virtual int GetGroupsRowHeight(CExtBarButton* pButton = NULL);
    virtual bool HasGroupCaption(CExtBarButton* pButton);
    // A collapsed group's popup page (popup-hosted, not a whole tab) under a
    // skin that does not keep group captions in popups: its groups show no
    // caption and no launchers.
    bool HidesGroupCaptionsInPopup(CExtBarButton* pGroup);
    virtual int GetGroupCaptionHeight(CExtBarButton* pButton);
    virtual bool IsGroupCaptionAtTop(CExtBarButton* pButton);
    virtual CRect GetGroupCaptionRect(CExtBarButton* pButton);
    virtual CRect GetGroupContentRect(CExtBarButton* pButton);
    virtual CRect GetGroupButtonMargins(CExtBarButton* pButton);
    virtual CRect GetButtonMargins(CExtBarButton* pButton);
    virtual int GetGroupSpacing(CExtBarButton* pButton, bool bBefore);
    virtual int GetSeparatorExtent(CExtBarButton* pButton, bool bVert);
    // Bands above and below the group row: none in the page; the ribbon bar
    // has its tab band, and the quick access band below when asked.
    virtual int GetTabBandHeight() { return 0; }
    virtual int GetTabBandExtraHeight() { return 0; }
    virtual int GetCaptionBandHeight() { return 0; }
    virtual int GetCaptionBandExtraHeight() { return 0; }
    virtual int GetBottomBandHeight();
    // How opaque the tab separators are drawn: set when the tabs had to be
    // shrunk.
    virtual BYTE GetTabSeparatorAlpha() const { return m_nTabSeparatorAlpha; }

    int m_nLevelHighest = 10;
    int m_nLevelLowest = 10;
    // The measured width where the last adaptation stopped, the page width
    // it ran for and its level.
    int m_nFittedWidth = layoutCacheUnset;
    int m_nLastWidth = layoutCacheUnset;
    int m_nLastLevel = layoutCacheUnset;
    BYTE m_nGroupLayoutFlags = groupLayoutGroupwise;
    BYTE m_nTabSeparatorAlpha = 0;

protected:
    // A level pass over the buttons: the measuring context, the width to
    // fit, the work rectangle that grows to the measured height.
    struct GroupFitPass;
    // Group-wise and button-wise adaptation; false when the layout must end
    // at once (button-wise with no group visible).
    bool AdaptGroupwise(CDC& dc, CRect& rcWork, bool& bPlace);
    bool AdaptButtonwise(CDC& dc, CRect& rcWork, bool& bPlace);
    // The buttons a level walk visits: the parent's children, or the
    // top-level groups.
    int GetLevelWalkCount(CExtBarButton* pParent);
    CExtBarButton* GetLevelWalkButton(CExtBarButton* pParent, int nIndex);
    static bool IsHiddenButton(CExtBarButton* pButton);
    // The level a button was given and giving it one (true when its size or
    // rule flag changed); through its ribbon node.
    static int GetButtonLevel(CExtBarButton* pButton);
    static bool SetButtonLevel(CExtBarButton* pButton, int nLevel);

private:
    // The site of the root page when it is another page; null otherwise.
    CExtCustomizeSite* GetForwardSite();
    // The root page a popup-hosted page passes gallery notifications to,
    // while its parent is a ribbon popup; null otherwise.
    CExtRibbonPage* GetGalleryForwardTarget();
};

#include "ExtRibbonBar.h"
