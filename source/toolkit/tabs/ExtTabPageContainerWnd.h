// The tab page container: a child window that holds page windows and shows
// one at a time; an inner tab strip carries one item per page and selects
// the page shown. Keys switch pages while the focus is inside it. The
// notebook-style variant is the base of the program's task tab area.
#pragma once
#include "ExtHookSpy.h"
#include "ExtTabOneNoteWnd.h"

class CExtDynamicBarSite;

class CExtTabPageContainerWnd : public CWnd, public CExtHookSpy, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtTabPageContainerWnd)
public:
    // Option bits.
    enum : BYTE {
        optShowStrip = 0x01,
        optCtrlPageUpDown = 0x02,
        optCtrlTab = 0x04,
        optAltMnemonic = 0x08,
        optCreated = 0x10,
    };
    // Control ids: the strip and the first page.
    enum : UINT { kStripId = 256, kFirstPageId = 257 };
    // Posted to itself by a subclassed container to make its strip.
    enum : UINT { kMsgDelayedCreateStrip = WM_USER + 200 };

    // Defaults copied into each container's options when it is constructed.
    static bool g_bDefaultCtrlPageUpDown;
    static bool g_bDefaultCtrlTab;
    static bool g_bDefaultAltMnemonic;
    static const wchar_t* const kWindowClassName;

    // A function closing a page by index, with its context; the container
    // keeps it for its owner and never calls it itself.
    typedef void (*PageCloseCallback)(int nPage, void* pContext);
    void SetPageCloseCallback(PageCloseCallback pfn, void* pContext)
    {
        m_pfnPageClose = pfn;
        m_pPageCloseContext = pContext;
    }
    PageCloseCallback GetPageCloseCallback() const { return m_pfnPageClose; }
    void* GetPageCloseContext() const { return m_pPageCloseContext; }

    CExtTabPageContainerWnd();
    ~CExtTabPageContainerWnd() override;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    static bool RegisterWndClass();

    BYTE GetOptions() const { return m_nOptions; }
    void ModifyOptions(BYTE nRemove, BYTE nAdd) { m_nOptions = BYTE((m_nOptions & ~nRemove) | nAdd); }

    CExtTabWnd* GetTabWindow();
    const CExtTabWnd* GetTabWindow() const;

    // ---- pages ----
    bool InsertPage(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex = -1,
                    bool bSelect = false);
    bool InsertPageWindow(CWnd* pWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex = -1,
                          bool bSelect = false);
    int GetPageCount() const;
    int GetCurPage() const;
    int SetCurPage(int nIndex);
    HWND GetItemPageHwnd(int nIndex) const;
    HWND GetPageHwnd(int nIndex) const;
    CWnd* GetPageWnd(int nIndex) const;
    CString GetPageText(int nIndex) const;
    bool SetPageText(int nIndex, LPCTSTR sText, bool bUpdate = false);
    int FindPageByHwnd(HWND hWnd, int nStart = -1, bool bIncludeVisible = true, bool bIncludeHidden = true) const;
    bool ShowPage(int nIndex, bool bShow = true);
    int DeletePages(int nIndex, int nCount = 1, bool bDestroy = false);
    int DeleteAllPages(bool bDestroy = false);
    DWORD ModifyTabStripStyle(DWORD dwBits, bool bSet);
    void EnableCloseButtonShown(bool bShown = true) { ModifyTabStripStyle(CExtTabWnd::tabShowClose, bShown); }
    void EnableCloseButton(bool bEnable = true) { ModifyTabStripStyle(CExtTabWnd::tabCloseEnabled, bEnable); }
    bool IsCloseButtonShown() const;
    void EnableBoldSelection(bool bEnable = true);
    int SetOrientation(int nOrientation);
    int GetOrientation() const;
    // The page after nFrom (before it, backwards), round the end, whose item
    // shows and is enabled; -1 when there is none other than nFrom.
    int NextShownPage(int nFrom, bool bForward) const;
    bool SelectNextPage(bool bForward);

    // ---- virtual interface ----
    virtual bool Create(CWnd* pParentWnd, const RECT& rc = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CCreateContext* pContext = NULL);
    virtual void PaintBackground(CDC& dc);
    virtual bool CreateTabStrip();
    virtual void RenumberPageIds();
    virtual void RecalcLayout();
    virtual void AlignPageWindows();
    virtual CExtTabWnd* CreateTabStripObject();
    virtual HFONT OnQueryFont();
    virtual bool OnTabStripButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags);
    virtual void OnTabStripItemCloseClick(int nIndex);
    virtual void OnTabStripItemMoved(int nFrom, int nTo);
    virtual bool OnTabStripSelectionChange(int nOldIndex, int nNewIndex, bool bPreliminary);
    virtual void SyncTabStripVisibility();
    // The thread's key strokes while the focus is inside the container.
    virtual bool OnHookSpyKeyMsg(MSG* pMsg);

    bool OnKeyMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}

    // Whether a key-down is one of the page-switching Ctrl combinations;
    // the direction goes to bForward.
    bool IsCtrlSwitchKey(UINT nVirtKey, bool& bForward) const;
    // Shows the selected page and lays the strip out (left-over id by page).
    void RepositionForPage(int nIndex);
    // The dynamic bar site whose document pages this container holds: only
    // for a visible pane (id 0xE900) of a frame that is neither MDI nor
    // mini, whose site names this container; else null.
    CExtDynamicBarSite* FindDocumentBarSite();
    // The page insertion of both containers; the notebook one gives its
    // items their colours.
    bool InsertPageImpl(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex, bool bSelect,
                        bool bNotebook, COLORREF clr1, COLORREF clr2);

    HFONT m_hFont = NULL;
    CExtTabWnd* m_pWndTab = NULL;
    BYTE m_nOptions = optShowStrip;
    PageCloseCallback m_pfnPageClose = NULL;
    void* m_pPageCloseContext = NULL;
};

// The strip inside a container: forwards its events to the container it
// finds as its parent window and deletes itself when its window is gone.
template <class T>
class CExtTWPC : public T {
public:
    CExtTWPC() {}
    ~CExtTWPC() override {}

    CExtTabPageContainerWnd* GetContainer() const
    {
        if (this->m_hWnd == NULL)
            return NULL;
        CWnd* pParent = CWnd::FromHandle(::GetParent(this->m_hWnd));
        return DYNAMIC_DOWNCAST(CExtTabPageContainerWnd, pParent);
    }
    // The window owning the strip's context menu.
    HWND GetOwnerHwnd() const
    {
        if (this->m_hWnd == NULL)
            return NULL;
        CFrameWnd* pFrame = const_cast<CExtTWPC*>(this)->GetParentFrame();
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            pFrame = pFrame->GetParentFrame();
        if (pFrame != NULL && pFrame->m_hWnd != NULL)
            return pFrame->m_hWnd;
        HWND hParent = ::GetParent(this->m_hWnd);
        if (hParent != NULL && (::GetWindowLongW(hParent, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(hParent) != NULL)
            return ::GetParent(hParent);
        return hParent;
    }

    void OnQueryItemStyle(const CExtTabWnd::TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override
    {
        T::OnQueryItemStyle(pItem, dwStyle);
        HWND hWndPage = pItem != NULL ? (HWND)pItem->GetData() : NULL;
        if (hWndPage == NULL || !::IsWindow(hWndPage))
            return;
        if ((::GetWindowLongW(hWndPage, GWL_STYLE) & WS_DISABLED) != 0)
            dwStyle |= CExtTabWnd::TAB_ITEM_INFO::styleDisabled;
        else
            dwStyle &= ~CExtTabWnd::TAB_ITEM_INFO::styleDisabled;
    }
    void OnSyncBeforeLayout() override
    {
        if (CExtTabPageContainerWnd* pContainer = GetContainer())
            pContainer->SyncTabStripVisibility();
    }
    bool OnButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags) override
    {
        const HWND hWndOwn = this->m_hWnd;
        const bool bResult = T::OnButtonClick(nHitCode, bPress, nMouseButton, nFlags);
        if (::IsWindow(hWndOwn))
            if (CExtTabPageContainerWnd* pContainer = GetContainer())
                pContainer->OnTabStripButtonClick(nHitCode, bPress, nMouseButton, nFlags);
        return bResult;
    }
    void OnItemCloseButtonClick(int nIndex) override
    {
        if (CExtTabPageContainerWnd* pContainer = GetContainer())
            pContainer->OnTabStripItemCloseClick(nIndex);
    }
    bool OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary) override
    {
        if (!T::OnSelectionChanging(nOldIndex, nNewIndex, bPreliminary))
            return false;
        CExtTabPageContainerWnd* pContainer = GetContainer();
        return pContainer != NULL && pContainer->OnTabStripSelectionChange(nOldIndex, nNewIndex, bPreliminary);
    }
    void OnItemMoved(int nFrom, int nTo) override
    {
        T::OnItemMoved(nFrom, nTo);
        if (CExtTabPageContainerWnd* pContainer = GetContainer())
            pContainer->OnTabStripItemMoved(nFrom, nTo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU && OnStripContextMenu(lParam))
            return 0;
        return T::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }

    // The strip's context menu (event kind 16) for the owner window; false
    // hands the message on when there is no owner.
    bool OnStripContextMenu(LPARAM lParam)
    {
        const HWND hWndOwner = GetOwnerHwnd();
        if (hWndOwner == NULL)
            return false;
        this->TrackStripContextMenu(hWndOwner, kTabPageContainerMenuEvent, lParam, false);
        return true;
    }
    enum : SHORT { kTabPageContainerMenuEvent = 16 };
};

class CExtTabPageContainerOneNoteWnd : public CExtTabPageContainerWnd {
    DECLARE_DYNCREATE(CExtTabPageContainerOneNoteWnd)
public:
    // Page background mode bits.
    enum : BYTE { bkPageColors = 0x01, bkGradient = 0x02 };

    CExtTabPageContainerOneNoteWnd() {}
    ~CExtTabPageContainerOneNoteWnd() override {}

    bool InsertPage(HWND hWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex = -1, bool bSelect = false,
                    COLORREF clr1 = COLORREF(-1), COLORREF clr2 = COLORREF(-1));
    bool InsertPageWithIcon(HWND hWndPage, LPCTSTR sCaption, HICON hIcon, bool bCopyIcon, int nIndex = -1,
                            bool bSelect = false, COLORREF clr1 = COLORREF(-1), COLORREF clr2 = COLORREF(-1));
    bool InsertPageWindow(CWnd* pWndPage, LPCTSTR sCaption, HICON hIcon, bool bCopyIcon, int nIndex = -1,
                          bool bSelect = false, COLORREF clr1 = COLORREF(-1), COLORREF clr2 = COLORREF(-1));
    bool InsertPageWindowIcon(CWnd* pWndPage, const CExtCmdIcon* pIcon, LPCTSTR sCaption, int nIndex = -1,
                              bool bSelect = false, COLORREF clr1 = COLORREF(-1), COLORREF clr2 = COLORREF(-1));

    CExtTabWnd* CreateTabStripObject() override;

    BYTE m_nPageBackgroundMode = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaintInheritedBackground(LPARAM lParam);
};
