// The ribbon bar: the root window of a ribbon. A ribbon page that shows the
// group row of the selected tab and adds what exists once per ribbon: the
// tab band, the file button, the quick access toolbar above or below the
// ribbon, the file menu's foot buttons and its own mouse rules. It is the
// customize site of the whole ribbon.
#pragma once
#include "ExtRibbonPage.h"

class CExtRibbonButtonFile;
class CExtRibbonNodeFile;
class CExtRibbonNodeTabPageCollection;
class CExtNcFrameImpl;

class CExtRibbonBar : public CExtRibbonPage {
    DECLARE_DYNCREATE(CExtRibbonBar)
public:
    enum : DWORD { barFlagGroupCaptions = 0x02, barFlagPagePopupOnMinimized = 0x04 };
    CExtRibbonBar();
    ~CExtRibbonBar() override;

    bool AreGroupCaptionsShown() const { return (m_dwRibbonBarFlags & barFlagGroupCaptions) != 0; }
    // The width the extended (Office 2010) layout adds at the right.
    virtual int GetExtendedLayoutExtraWidth() { return 0; }
    // Whether the frame's caption-integration object reports itself active;
    // never in the base.
    virtual bool IsCaptionIntegrationActive() { return false; }
    // Drawn in the frame's caption: no dock bar and caption integration on.
    bool IsDrawnInFrameCaption() { return m_pDockBar == NULL && IsCaptionIntegrationActive(); }

    // ---- the operations the bar adds ----
    // Key tips of the quick access buttons and the key-tip levels (the
    // keyboard navigation fills them).
    virtual void AssignQatbKeyTips() {}
    virtual void ShowKeyTipLevels(bool bTopLevel, bool bPageLevel)
    {
        (void)bTopLevel;
        (void)bPageLevel;
    }
    // A mouse message over the caption band, when the bar is drawn in the
    // frame caption; never taken outside it.
    virtual bool ForwardCaptionMouseMessage(UINT nMessage, UINT nFlags, CPoint point)
    {
        (void)nMessage;
        (void)nFlags;
        (void)point;
        return false;
    }
    // A minimized ribbon shows a tab's page in a popup when its tab is
    // clicked (set at first). A change resets the layout cache.
    virtual bool IsPagePopupOnMinimized() const { return (m_dwRibbonBarFlags & barFlagPagePopupOnMinimized) != 0; }
    virtual bool SetPagePopupOnMinimized(bool bOn);
    // Opens the page of a tab of the minimized ribbon as a popup; none opens
    // until the bar has its page popup.
    virtual bool ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard)
    {
        (void)pTabButton;
        (void)bFromKeyboard;
        return false;
    }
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
    // Places the file button and quick access buttons in the frame caption;
    // false outside the caption mode.
    virtual bool LayoutCaptionItems(CDC& dc)
    {
        (void)dc;
        return false;
    }
    // False when there is no file button or the bar is not in the caption;
    // else the paint manager's painting of the file button there.
    virtual bool PaintFileButtonInCaption(CDC& dc);
    // Context menus of the quick access toolbar: none opens in the bar
    // itself (false); the bars menu of the control bar never opens.
    virtual bool OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point)
    {
        (void)pButton;
        (void)nFlags;
        (void)point;
        return false;
    }
    virtual bool OnBarContextMenu(UINT nFlags, CPoint point)
    {
        (void)nFlags;
        (void)point;
        return false;
    }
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

    // The file node and the tab page collection among the root's children.
    CExtRibbonNodeFile* GetFileNode();
    CExtRibbonNodeTabPageCollection* GetTabPageCollectionNode();
    bool HasTabPageCollection() { return GetTabPageCollectionNode() != NULL; }

    // ---- the page's and toolbar's operations, replaced ----
    // The whole ribbon from a root node: the lists, the site's command
    // sets and categories go; the buttons follow the node. A null node
    // leaves no buttons and no root; the installed root again keeps
    // everything; a node that is no ribbon node answers false.
    bool SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout = true) override;
    // Only while the bar's window exists.
    void RecalcButtonsLayout() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool HandleMouseMove(UINT nFlags, CPoint point) override;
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
    void DoPaint(CDC* pDC) override;
    void DoPaintBackground(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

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
    void PostNcDestroy() override;
    // The right-button press: the button under the point gets its context
    // menu, else the bar; else the page's handling.
    bool HandleRightButtonDown(UINT nFlags, CPoint point);
    // Paints the file button when it is not in the caption and its
    // rectangle shows in the DC.
    void PaintFileButtonIfVisible(CDC& dc);
};
