// CFrameWnd: a window that lays out control bars around a client pane,
// docks and floats bars, routes commands, shows prompts in its status bar and
// translates its accelerators. Top-level or WS_CHILD.
#pragma once
#include "AfxControlBar.h"

// Frame styles (class-specific low bits of the window style).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

class CView;
class CDocument;
class CDockBar;
class CMiniDockFrameWnd;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL,
                        DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    // Title, menu and accelerators from the resources of nIDResource. FALSE
    // when the window could not be made: the object has then deleted itself.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    virtual HACCEL GetDefaultAccelerator();
    virtual void ActivateFrame(int nCmdShow = -1);
    BOOL IsFrameWnd() const override { return TRUE; }

    // ---- layout ----
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Asks for a layout at the next idle pass.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // ---- control bars and docking ----
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = NULL);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The first bar of the list with that id (ids may be shared).
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    // ---- prompts ----
    virtual CWnd* GetMessageBar();
    // The prompt of a command: its string's text before the first line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    // ---- title and active objects ----
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    // Without a document the title stays as it is.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE) { m_pViewActive = pViewNew; }
    virtual CDocument* GetActiveDocument() { return NULL; }
    virtual CFrameWnd* GetActiveFrame() { return this; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    // Message handlers (reached through the map).
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    enum IdleFlags { idleMenu = 0x01, idleTitle = 0x02, idleNotify = 0x04, idleLayout = 0x08 };

    // Written directly by bar code that lays out on its own.
    BOOL m_bInRecalcLayout;
    BOOL m_bAutoMenuEnable;
    // There is no help system: always FALSE.
    BOOL m_bHelpMode;
    UINT m_nIdleFlags;
    // SW_HIDE or SW_SHOWNA pending for the next idle pass, -1 for none.
    int m_nShowDelay;
    CRect m_rectBorder;
    CPtrList m_listControlBars;
    CRuntimeClass* m_pFloatingFrameClass;
    HMENU m_hMenuDefault;
    HMENU m_hMenuAlt;
    HACCEL m_hAccelTable;
    CString m_strTitle;
    int m_nWindow;
    UINT m_nIDHelp;
    UINT m_nIDTracking;
    UINT m_nIDLastMessage;
    CView* m_pViewActive;
    CFrameWnd* m_pNotifyHook;

protected:
    // The creation common to Create and LoadFrame, with a loaded menu.
    BOOL CreateFrame(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, HMENU hMenu, DWORD dwExStyle, CCreateContext* pContext);

    DECLARE_MESSAGE_MAP()

private:
    // Set at WM_DESTROY when the window itself frees m_hMenuDefault.
    BOOL m_bMenuGoesWithWindow;
};

// The calling thread's frames, in construction order (frames join when
// constructed and leave when their objects die).
void AFXAPI AfxGetThreadFrames(CPtrList& frames);
