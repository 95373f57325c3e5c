// Dynamic control bars: panes that their user moves between four states
// from their caption buttons and their state menu - floating (never docks
// while dragged), dockable, document (the content shown as a page of the
// frame's tab page container or inside an MDI child frame) and auto-hidden.
// The bar's content is its first child window; it travels into the
// document and back. The frame-side dynamic bar site keeps the bars.
#pragma once
#include <afxwin.h>

#include "AfxCollections.h"
#include "AfxMDI.h"
#include "ExtBarNcAreaButton.h"
#include "ExtCmdIcon.h"
#include "ExtControlBar.h"

class CArchive;
class CExtPopupMenuWnd;
class CExtTabPageContainerWnd;
class CExtDynamicControlBar;

// The frame-side manager of dynamic bars. The toolkit gives no site of its
// own; a frame that wants dynamic bars derives one and answers
// g_nMsgFindDynamicBarSite with it.
class CExtDynamicBarSite {
public:
    // Document modes.
    enum : int { modeNone = 0, modeMdi1 = 1, modeMdi2 = 2, modeTabPages = 3, modeUndecided = 4 };

    CExtDynamicBarSite() {}
    virtual ~CExtDynamicBarSite() {}

    static UINT g_nMsgFindDynamicBarSite;
    static CExtDynamicBarSite* FindBarSite(CWnd* pWnd);
    static CExtDynamicBarSite* FindBarSiteByHwnd(HWND hWnd);

    // The three operations the toolkit calls.
    // A new, not yet created MDI child frame for the bar's document, or null.
    virtual CMDIChildWnd* OnDynamicBarCreateDocumentFrame(CExtDynamicControlBar* pBar)
    {
        (void)pBar;
        return NULL;
    }
    // A bar without the site flag was removed.
    virtual void OnDynamicBarRemoved(UINT nCtrlID) { (void)nCtrlID; }
    // The document mode, decided first when still undecided.
    virtual int OnQueryDocumentMode()
    {
        if (m_nDocumentMode == modeUndecided)
            m_nDocumentMode = modeNone;
        return m_nDocumentMode;
    }
    // A press or release on a button of the document tab container's strip;
    // true when the site handled it.
    virtual bool OnTabPageContainerClickedButton(int, bool, int, UINT) { return false; }

    CExtTabPageContainerWnd* GetTabPageContainer();
    HWND GetMdiClient();
    HWND GetActiveMdiChild(bool* pbMaximized = NULL, CMDIChildWnd** ppChild = NULL);
    CExtDynamicControlBar* FindBarByHelperWindow(HWND hWnd);
    // The next bar from the position on that the site-flag filters let
    // through; the position moves past it; null at the end.
    CExtDynamicControlBar* EnumBars(POSITION& pos, bool bFlagged = true, bool bUnflagged = true);
    // Takes the bar out of its document, its dock bar and the site's lists.
    void RemoveBar(CExtDynamicControlBar* pBar, bool bDestroying, bool bNoRecalc = false);

    bool HoldsBar(CExtDynamicControlBar* pBar) const;
    bool IsOnDocumentList(CExtDynamicControlBar* pBar) const;
    void AddToDocumentList(CExtDynamicControlBar* pBar);
    void RemoveFromDocumentList(CExtDynamicControlBar* pBar);
    // Enters the bar into the map and the bar list (the site's creation
    // of bars does this).
    void AddBar(CExtDynamicControlBar* pBar);

    CFrameWnd* m_pFrame = NULL;
    CMapPtrToPtr m_mapBars;
    CPtrList m_listBars;
    CPtrList m_listDocuments;
    int m_nDocumentMode = modeUndecided;
    CExtTabPageContainerWnd* m_pTabPageContainer = NULL;
    HWND m_hWndMdiClient = NULL;
};

class CExtDynamicControlBar : public CExtControlBar {
    DECLARE_SERIAL(CExtDynamicControlBar)
public:
    enum : int { stateFloating = 0, stateDockable = 1, stateDocument = 2, stateAutoHidden = 3 };
    // Commands of the state menu (menu resource 30378).
    enum : UINT {
        IDR_STATE_MENU = 30378,
        ID_STATE_DOCKABLE = 30379,
        ID_STATE_FLOATING = 30380,
        ID_STATE_TABBED_DOCUMENT = 30381,
        ID_STATE_MDI_DOCUMENT = 30382,
        ID_STATE_AUTO_HIDE = 30383,
        ID_STATE_HIDE = 30384,
    };
    enum : BYTE { flagSite = 0x01, flagFrontInsertion = 0x02 };

    CExtDynamicControlBar();
    ~CExtDynamicControlBar() override;

    // ---- overrides ----
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnDynamicNotify(bool bFlag, LPARAM lValue) override;
    void DragTrackingStep(CPoint ptScreen, bool bNoDock) override;
    bool CanTabWith(CExtControlBar* pBar) const override { return CanDockBeside(pBar); }
    bool CanDockBeside(CExtControlBar* pBar) const override;
    bool SetAutoHideMode(bool bOn, bool bReserved = false, bool bRecalcLayout = true, bool bNoShow = false) override
    {
        return CExtControlBar::SetAutoHideMode(bOn, bReserved, bRecalcLayout, bNoShow);
    }
    bool IsTabItemShown() const override { return IsCountedInTabbedLayout(); }
    bool IsCountedInTabbedLayout() const override { return m_nState != stateDocument; }
    void GetCaptionText(INT nPurpose, CString& strText) const override;
    void OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point) override;
    void CreateCaptionButtons() override;
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    void RepaintFlashingCaption() override;

    // ---- the bar's own operations ----
    // The state; with the out flag also whether the bar counts as visible.
    virtual int GetState(bool* pbVisible = NULL) const;
    virtual bool ChangeState(int nState, bool bShow);
    // Nothing in the toolkit asks this.
    virtual bool QueryStateExtra() const { return false; }
    virtual bool BuildStateMenu(CExtPopupMenuWnd* pPopup, HWND hWndOwner);
    virtual CMDIChildWnd* CreateDocumentFrame();
    virtual void EnterDocumentMode();
    virtual void LeaveDocumentMode();
    // The content window: recorded the first time the bar has a child.
    virtual HWND GetHelperWindow();
    virtual void SerializeState(CArchive& ar);
    virtual bool AppendToMenu(CExtPopupMenuWnd* pPopup, int nPos = -1);

    CExtDynamicBarSite* GetSite();
    bool IsHiddenInState() const { return (m_nHiddenFlag & 0x01) != 0; }
    bool IsDocument() const;

    // Whether the bar's tab item uses the bar's own tab colours (the out
    // flag); false while the bar has no own colours.
    virtual bool QueryCustomTabColors(bool& bUseCustom) const
    {
        bUseCustom = false;
        return false;
    }
    COLORREF m_clrTabText = COLORREF(-1);
    COLORREF m_clrTabBk = COLORREF(-1);

    // Whether new bars insert their document page at the front.
    static bool g_bFrontInsertionDefault;

    CExtDynamicBarSite* m_pSite = NULL;
    BYTE m_nDynFlags = 0;
    INT m_nDocumentResourceID = 0;
    INT m_nOwnAccelerators = 0;
    CString m_strCaptionText;
    CExtCmdIcon m_icon;
    INT m_nHiddenFlag = 0;
    INT m_nState = stateDockable;
    HWND m_hWndHelper = NULL;

protected:
    void SetListedInPanelsMenu(bool bListed);
    // Flips the bar's visibility to bShow when it differs, and lays the
    // parent frame out at once.
    void ShowIfDifferent(bool bShow);
};

// The child frame of a bar shown as an MDI document; it gives the content
// back to the bar before its own children go.
class CExtDynamicMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNAMIC(CExtDynamicMDIChildWnd)
public:
    CExtDynamicMDIChildWnd() {}
    explicit CExtDynamicMDIChildWnd(CExtDynamicControlBar* pBar) : m_pBar(pBar) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CExtCmdIcon m_icon;
    CExtDynamicControlBar* m_pBar = NULL;
};

class CExtDynamicBarNcAreaButtonClose : public CExtBarNcAreaButtonClose {
    DECLARE_DYNCREATE(CExtDynamicBarNcAreaButtonClose)
public:
    explicit CExtDynamicBarNcAreaButtonClose(CExtControlBar* pBar = NULL) : CExtBarNcAreaButtonClose(pBar) {}
    bool OnNcAreaClicked(CPoint ptWindow) override;
};

class CExtDynamicBarNcAreaButtonAutoHide : public CExtBarNcAreaButtonAutoHide {
    DECLARE_DYNCREATE(CExtDynamicBarNcAreaButtonAutoHide)
public:
    explicit CExtDynamicBarNcAreaButtonAutoHide(CExtControlBar* pBar = NULL) : CExtBarNcAreaButtonAutoHide(pBar) {}
    bool OnNcAreaClicked(CPoint ptWindow) override;
};

class CExtDynamicBarNcAreaButtonMenu : public CExtBarNcAreaButtonMenu {
    DECLARE_DYNCREATE(CExtDynamicBarNcAreaButtonMenu)
public:
    explicit CExtDynamicBarNcAreaButtonMenu(CExtControlBar* pBar = NULL) : CExtBarNcAreaButtonMenu(pBar) {}
    // The slider stays open under the state menu.
    bool HidesSliderOnClick() const override { return false; }
    bool OnQueryVisibility() override;
    bool OnNcAreaClicked(CPoint ptWindow) override;
};
