// The ribbon bar: the root window of a ribbon. A ribbon page that shows the
// group row of the selected tab and adds what exists once per ribbon: the
// tab band, the file button, the quick access toolbar above or below the
// ribbon, the file menu's foot buttons and its own mouse rules. It is the
// customize site of the whole ribbon.
#pragma once
#include "ExtNcFrameImpl.h"
#include "ExtRibbonPage.h"

class CExtRibbonButtonFile;
class CExtRibbonNodeFile;
class CExtRibbonNodeTabPageCollection;
class CExtRibbonNodeQuickAccessButtonsCollection;
class CExtNcFrameImpl;

class CExtRibbonBar : public CExtRibbonPage, public CExtNcFrameImpl::IExtNcFrameImplBridge {
    DECLARE_DYNCREATE(CExtRibbonBar)
public:
    enum : DWORD { barFlagGroupCaptions = 0x02, barFlagPagePopupOnMinimized = 0x04 };
    CExtRibbonBar();
    ~CExtRibbonBar() override;

    bool AreGroupCaptionsShown() const { return (m_dwRibbonBarFlags & barFlagGroupCaptions) != 0; }
    // The width the extended (Office 2010) layout adds at the right.
    virtual int GetExtendedLayoutExtraWidth() { return 0; }
    // Whether the bar has taken over its skinned frame's caption.
    virtual bool IsCaptionIntegrationActive() { return IsInFrameCaption(); }
    // Drawn in the frame's caption: no dock bar and caption integration on.
    bool IsDrawnInFrameCaption() { return m_pDockBar == NULL && IsCaptionIntegrationActive(); }

    // ---- the frame caption (ExtRibbonBarCaption.cpp) ----
    // A skinned frame serves the bar's window and the bar is shown.
    bool IsInFrameCaption() override;
    // The frame's caption is glass the bar paints onto.
    bool IsFrameCaptionComposited() override;
    // The caption band's height H and its extra value E (0 outside the
    // caption mode; the toolkit-painted values are cached until the next
    // paint-manager change).
    int GetCaptionBandHeight() override { return QueryCaptionBand(NULL); }
    int GetCaptionBandExtraHeight() override;
    int QueryCaptionBand(int* pExtra);
    // Looks the serving frame up again (the frame keeps the bar as its
    // bridge); answers it or null.
    CExtNcFrameImpl* AttachToNcFrame();
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    // The frame's questions.
    HWND NcFrameImplBridge_GetSafeHwnd() const override { return GetSafeHwnd(); }
    bool NcFrameImplBridge_IsCaptionInBridge() const override;
    void NcFrameImplBridge_PaintOverFrame(CDC& dc, const RECT& rcWnd, const RECT& rcClient) override;
    bool NcFrameImplBridge_IsDwmCaptionSupported() const override;
    void NcFrameImplBridge_PaintCaptionText(CDC& dc, LPCTSTR lpszText, const RECT& rcText) override;
    HRGN NcFrameImplBridge_GetRegionToMerge() override;
    HRGN NcFrameImplBridge_GetHitTestRegion() override;
    bool NcFrameImplBridge_OverrideCaptionButtonRect(UINT nSysCmd, RECT& rc) override;
    bool NcFrameImplBridge_OverrideHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                               const MINMAXINFO* pMinMaxInfo, const RECT* prcWindow,
                                               RECT& rc) override;
    bool NcFrameImplBridge_AdjustIconRect(RECT& rcIcon) override;
    bool NcFrameImplBridge_AdjustTextRect(RECT& rcText, UINT& nDrawTextFlags) override;
    void NcFrameImplBridge_OnBeforeExtendDwmFrame(const WINDOWPLACEMENT& wp) override { (void)wp; }
    void NcFrameImplBridge_OnAfterExtendDwmFrame(const WINDOWPLACEMENT& wp) override { (void)wp; }
    void NcFrameImplBridge_AdjustDwmMargins(MARGINS& margins) override;
    // The non-client hit test and mouse messages while in the caption;
    // false leaves the message to the bar's usual handling.
    bool HandleCaptionNcMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // After a step of the bar threw (an application's override may): its
    // key tips and keyboard mode end as well; the guard of the step has
    // closed the menus and popups already.
    void EndKeyboardModeAfterFailure() noexcept;
    // Paints the toolkit-painted caption band (the frame's caption look
    // and the file button) under the bar's buttons.
    void PaintCaptionBand(CDC& dc);
    // The toolkit-painted caption band: the frame's own parts (its client
    // part left out) drawn off-screen where the band lies over the frame,
    // then the skin's caption look; mirrored for a right-to-left bar.
    void PaintCaptionOverFrameParts(CDC& dc);
    // Turns the picture of an off-screen context over from left to right.
    static void MirrorPictureOf(CDC& dc);
    // While the frame holds its update lock the bar paints only the plain
    // control-bar background.
    bool IsFrameUpdateLocked() const { return m_pNcFrameImpl != NULL && m_pNcFrameImpl->IsFrameLocked(); }
    // The bar's WM_PAINT on a composited caption: everything on black.
    void PaintOnGlass();
    // Fills the client area with black (glass) and paints the bar over it.
    void PaintGlassClient(CDC& dc);
    // The composited caption band: the skin's caption with the title of the
    // first non-child ancestor (answered; null when there is no band or no
    // such window).
    CWnd* PaintGlassCaption(CDC& dc);
    // The title's place on glass, in the ancestor's client coordinates:
    // right of the quick access toolbar above the ribbon, left of the
    // window manager's caption buttons; empty without a title.
    CRect CalcGlassCaptionTextRect(CWnd* pTopLevel);
    // The quick access buttons over glass, keyed so that the glass shows
    // where they draw nothing; false when none shows or the picture cannot
    // be made (then they are painted plainly).
    bool PaintQatbOnGlass(CDC& dc);
    // The window's system menu; from the caption, the menu keeps clear of
    // the caption band's left square (where the frame's icon would be).
    bool TrackWindowSystemMenu(HWND hWnd, const POINT* pPoint, bool bFromKeyboard, const RECT* pRectExclude,
                               int nTrackFlags, bool bBarOwned) override;

    // ---- the operations the bar adds ----
    // Numbers the visible quick access buttons' key tips in list order
    // (the overflow button gets an empty one).
    virtual void AssignQatbKeyTips();
    // Shows the top-level key tips (file button, quick access, right-side
    // and tab buttons) or those of the current page's groups, hiding the
    // others; with neither the bar leaves key-tip mode.
    virtual void ShowKeyTipLevels(bool bTopLevel, bool bPageLevel);
    // The quick access key tip at a position of the numbering: "1" to "9",
    // "09" down to "01", then "0A" to "9Z"; empty past the end.
    static CString GetQatbKeyTipText(int nPosition);
    // A mouse message over the caption band, when the bar is drawn in the
    // frame caption; never taken outside it.
    // Passes a click or move in the toolkit-painted caption band (outside
    // the quick access buttons) to the frame as its non-client message;
    // always false, so the bar's own handling follows.
    virtual bool ForwardCaptionMouseMessage(UINT nMessage, UINT nFlags, CPoint point);
    // The toolkit-painted caption band outside the quick access toolbar,
    // whose mouse messages are the frame's (client point).
    bool IsInCaptionForwardingBand(CPoint point);
    // A minimized ribbon shows a tab's page in a popup when its tab is
    // clicked (set at first). A change resets the layout cache.
    virtual bool IsPagePopupOnMinimized() const { return (m_dwRibbonBarFlags & barFlagPagePopupOnMinimized) != 0; }
    virtual bool SetPagePopupOnMinimized(bool bOn);
    // Opens the page of a tab of the minimized ribbon in the bar's page
    // popup (page popups on, ribbon minimized, a tab button of the bar);
    // true when the popup is tracked.
    virtual bool ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard);
    // Makes the file button (command id 1) and inserts it as button 0;
    // false, with no file button, when the insertion fails.
    virtual bool CreateFileButton();
    // Left edge of the quick access toolbar in the caption band, from the
    // paint manager; -1 is 2 pixels right of the file button.
    virtual int GetCaptionQatbLeft();
    virtual CExtRibbonButtonQuickAccessContentExpand* GetQatbExpandButton() { return m_pQatbExpandButton; }
    // The paint manager sizes / paints the overflow button; false without
    // one.
    virtual bool MeasureQatbExpandButton(CDC& dc);
    virtual bool PaintQatbExpandButton(CDC& dc);
    virtual CExtRibbonButtonFile* GetFileButton() { return m_pFileButton; }
    // Places the file button (through the paint manager) and the quick
    // access buttons in the frame caption; false outside the caption mode
    // or when the paint manager has no caption place for the file button.
    virtual bool LayoutCaptionItems(CDC& dc);
    // The file button's place outside the caption: 5 pixels into the tab
    // band, centred in its height.
    CRect CalcPlainFileButtonRect(const CSize& size);
    // False when there is no file button or the bar is not in the caption;
    // else the paint manager's painting of the file button there.
    virtual bool PaintFileButtonInCaption(CDC& dc);
    // Context menus of the quick access toolbar (menu 30510 with the items
    // that apply): for a button of the bar, and for the bar itself; false
    // when no menu is tracked. The bars menu of the control bar never opens.
    virtual bool OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point);
    virtual bool OnBarContextMenu(UINT nFlags, CPoint point);
    virtual bool OnPrepareButtonContextMenu(CExtPopupMenuWnd* pMenu, CExtBarButton* pButton, UINT nFlags,
                                            CPoint ptScreen)
    {
        (void)pMenu;
        (void)pButton;
        (void)nFlags;
        (void)ptScreen;
        return true;
    }
    virtual bool OnPrepareBarContextMenu(CExtPopupMenuWnd* pMenu, UINT nFlags, CPoint ptScreen)
    {
        (void)pMenu;
        (void)nFlags;
        (void)ptScreen;
        return true;
    }
    // A tab selection may go ahead only when the ribbon has tabs.
    virtual bool OnTabPageSelecting(int nOldIndex, int nNewIndex, bool& bAnimate)
    {
        (void)nOldIndex;
        (void)nNewIndex;
        (void)bAnimate;
        return HasTabPageCollection();
    }
    virtual void OnTabPageSelected(int nOldIndex, int nNewIndex)
    {
        (void)nOldIndex;
        (void)nNewIndex;
    }
    virtual bool IsQatbDuplicateCheck() { return m_bQatbDuplicateCheck; }

    // The file node, the tab page collection and the quick access
    // collection among the root's children.
    CExtRibbonNodeFile* GetFileNode();
    CExtRibbonNodeQuickAccessButtonsCollection* GetQatbCollectionNode();
    CExtRibbonNodeTabPageCollection* GetTabPageCollectionNode();
    bool HasTabPageCollection() { return GetTabPageCollectionNode() != NULL; }

    // ---- the quick access toolbar ----
    // The command-node flag of a quick access button the user added (its
    // node is a copy the bar owns in the quick access collection).
    enum : DWORD { nodeFlagUserQatb = 0x1000000 };
    // Asks (when a window is given) and then brings the quick access
    // toolbar back to its built-in buttons, all shown.
    virtual void ResetQatb(CWnd* pWndAsk);
    // Removes the user-added quick access buttons and shows the built-in
    // ones (no layout).
    void RestoreBuiltInQatb();
    // A user-added quick access button for the node, which the bar adopts
    // (one level rule 10, the user-added flag, appended to the quick access
    // collection); before the overflow button, which is made when missing.
    // False, with the node deleted, when no button can be made.
    bool AppendUserQatbButton(CExtRibbonNode* pNode);
    // The button leaves the quick access list and the bar; a user-added
    // one's node is deleted too.
    void RemoveQatbButton(CExtBarButton* pButton);

    // ---- tabs ----
    // Shows the tab of the index: the old tab's groups go, the new tab's
    // are made; the tabs animate when asked. False without tabs, out of
    // range or when OnTabPageSelecting says no.
    bool SelectTabPage(int nIndex, bool bAnimate = true) override;
    // Nothing when the ribbon is in that state already; else the frame
    // lays out again at once.
    void ExpandRibbon(bool bExpand) override;
    // The wheel over an expanded ribbon moves to the previous (turned
    // away) or next tab, without wrapping around.
    bool HandleMouseWheel(WPARAM wParam, LPARAM lParam) override;

    // ---- the page's and toolbar's operations, replaced ----
    // A tab button shows its tab, or its page popup on a minimized ribbon.
    bool OnDeliverButtonCmd(CExtBarButton* pButton) override;
    // The page's state, then the quick access toolbar: its buttons' ids
    // and states and the user-added buttons' nodes. A load reads all of it
    // before it changes anything; a state that cannot be read changes
    // nothing of the toolbar, its place or the minimized state.
    bool ArchiveState(CArchive& ar, bool bThrowOnError = false) override;
    // The whole ribbon from a root node: the lists, the site's command
    // sets and categories go; the buttons follow the node. A null node
    // leaves no buttons and no root; the installed root again keeps
    // everything; a node that is no ribbon node answers false.
    bool SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout = true) override;
    // Only while the bar's window exists.
    void RecalcButtonsLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool HandleMouseMove(UINT nFlags, CPoint point) override;
    // Key tips one level at a time: the top level until a tab is picked by
    // its key tip, then the page's; none while the application is being
    // deactivated or the bar's window is not the active one.
    void ShowKeyTips(HDWP* pHDWP = NULL) override;
    void HideKeyTips() override;
    // A tab picked by its key tip keeps the keyboard mode (its page's key
    // tips show).
    int FindKeyTipButton(wchar_t chr, bool bInvoke, bool& bInvoked, bool& bMenuOpened) override;
    // Arrows and Tab across the ribbon's regions; moving onto a tab
    // selects it. Alt starts at the selected tab, or at the file button of
    // a minimized ribbon.
    int HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex) override;
    bool OnQueryKeyNavigationStep(int nVirtualKey, int nPass, CExtBarButton* pCurrent,
                                  CExtBarButton* pCandidate) override;
    // The Tab order: file button, quick access toolbar above, the selected
    // tab, the right-side buttons, the page, quick access toolbar below.
    bool CollectVisibleLeafButtons(CArray<CExtBarButton*, CExtBarButton*>& arrButtons) override;
    // Escape at the page's key tips goes back to the top level; a key whose
    // handling throws ends the keyboard mode and is taken.
    bool TranslateKeyboardMessage(MSG* pMsg) override;
    // The keys' handling itself, unguarded.
    bool TranslateRibbonKeyboardMessage(MSG* pMsg);
    // Always in the caption of the frame it is drawn in.
    bool IsInActiveWindow() const override;
    int GetSelectedTabIndex() const override;
    int GetTabBandHeight() override;
    int GetTabBandExtraHeight() override;
    // The file button and the quick access toolbar take their places in
    // the tab band (or the band below); rcBand keeps what is left for the
    // tabs and the right-side buttons.
    void PlaceFileAndQatbButtons(CDC& dc, CRect& rcBand);
    // The file button and quick access toolbar first, then the page's
    // right-side buttons and tabs in what is left.
    void PlaceTabAndRightButtons(CDC& dc, CRect& rcBand) override;
    // The foot buttons of the file menu: Options (bitmap and string 30521)
    // and Exit (30520), unless the file button answers them.
    void OnFileMenuButtonQuery(FileMenuButtonQuery* pQuery, CExtCmdIcon& icon, CString& strText) override;
    void OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord) override;
    // Runs the ribbon's options dialog modally, on the given page first.
    void OnFileMenuOptions(UINT nInitialPageID) override;
    // The options dialog of a ribbon bar shows the quick access toolbar's
    // page.
    void RegisterOptionsPages(CExtRibbonOptionsDialog* pDialog) override;
    void DoPaint(CDC* pDC) override;
    void DoPaintBackground(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The message handlers run guarded here, below the toolbar's window
    // procedure (which swallows what they throw without telling the bar).
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    DWORD m_dwRibbonBarFlags = barFlagGroupCaptions | barFlagPagePopupOnMinimized;
    bool m_bQatbDuplicateCheck = true;
    // The caption band's cached height and extra value; -1 = not computed.
    int m_nCaptionBandHeight = -1;
    int m_nCaptionBandExtra = -1;
    CExtNcFrameImpl* m_pNcFrameImpl = NULL;
    CString m_strCaptionSeparator = _T(" - ");
    // The button the quick access context menu was opened for; -1 = none.
    int m_nContextButtonIndex = -1;
    bool m_bBridgePainting = false;
    bool m_bTopLevelKeyTips = true;
    // The quick access toolbar's band in the caption, or the band below
    // the ribbon when the toolbar is below; the caption text's place.
    CRect m_rcCaptionQatb = CRect(0, 0, 0, 0);
    CRect m_rcCaptionText = CRect(0, 0, 0, 0);
    CExtRibbonButtonFile* m_pFileButton = NULL;

protected:
    // ---- keyboard navigation ----
    // NavigateAcrossRegions leaves the move to the page's navigation.
    enum : int { navigateGeometric = -2 };
    CExtBarButton* FindSelectedTabButton() const;
    // The quick access toolbar is above the ribbon in a skinned frame
    // caption the bar is drawn in.
    bool IsQatbInCaption();
    // Neither the file button nor a tab, right-side or quick access button.
    bool IsPageButton(CExtBarButton* pButton) const;
    int GetFileButtonIndexIfNavigable();
    // Clicks the tab and answers its index afterwards (-1 when the bar's
    // window went).
    int SelectTabByKeyboard(CExtBarButton* pTab);
    // Left and Right among the file button, tabs and right-side buttons.
    int NavigateAcrossRegions(int nVirtualKey, CExtBarButton* pCurrent, int nCurrentIndex);
    // In keyboard mode at the page's key tips: back to the top level.
    bool StepBackKeyTipLevel();

    // Loads the customize site's part of the state.
    class SiteStateLoad;
    friend class SiteStateLoad;
    // The quick access menu's commands.
    void OnQatbAdd();
    void OnUpdateQatbAdd(CCmdUI* pCmdUI);
    void OnQatbRemove();
    void OnQatbCustomize();
    void OnQatbReset();
    void OnQatbPlaceBelow();
    void OnQatbPlaceAbove();
    void OnRibbonMinimize();
    DECLARE_MESSAGE_MAP()

    // The button the add command would copy: the context button when it
    // is no quick access button and has a ribbon node that the quick
    // access toolbar does not hold yet (with the duplicate check); null
    // otherwise.
    CExtBarButton* FindQatbAddCandidate();
    // Moves the quick access toolbar and lays the frame out again.
    void PlaceQatb(bool bAbove);
    // The parent frame's layout, or the parent's bars without a frame;
    // answers the window laid out (null without a window).
    CWnd* RecalcParentLayout();
    // The tab a tab button stands for: its node's index in the tab page
    // collection; -1 when it stands for none.
    int FindTabIndex(CExtBarButton* pTabButton);
    // After a change of the quick access toolbar: layout, repaint, and the
    // frame's caption when the toolbar is drawn there.
    void RedrawAfterQatbChange();
    void PostNcDestroy() override;
    // The right-button press: the button under the point gets its context
    // menu, else the bar; else the page's handling.
    bool HandleRightButtonDown(UINT nFlags, CPoint point);
    // Paints the file button when it is not in the caption and its
    // rectangle shows in the DC.
    void PaintFileButtonIfVisible(CDC& dc);
};
