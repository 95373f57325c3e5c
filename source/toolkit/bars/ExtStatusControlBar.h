// The toolkit's status bar: the framework's status bar over the native
// status control, painted through the paint manager (panes, their frames or
// separators, a size gripper), with optional per-pane colours, draw-text
// flags and tips, child controls laid out inside panes, and the frame's bars
// menu on a right click. It is always the window that passes system changes
// on for its frame: its colour, setting, display and theme change handlers
// hand the change to the paint-manager holder and the command manager.
#pragma once
#include <afxwin.h>
#include <afxext.h>

#include "ExtPmBridge.h"

class CExtPopupMenuTipWnd;

class CExtStatusControlBar : public CStatusBar, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtStatusControlBar)
public:
    CExtStatusControlBar();
    ~CExtStatusControlBar() override;

    // Per-pane overrides, keyed by pane id. Nothing of the bar fills them;
    // every lookup falls back to the bar's own values.
    struct _ED_ {
        // 0: the bar's default flags.
        UINT m_nDrawTextFlags = 0;
        CString m_strTipText;
        // 0: not set; 1 the message area, 2 the indicator area.
        int m_nPaneKind = 0;
        // -1: not set.
        COLORREF m_clrTextEnabled = COLORREF(-1);
        COLORREF m_clrTextDisabled = COLORREF(-1);
        COLORREF m_clrBk = COLORREF(-1);
    };
    // A control shown inside the pane of that id.
    struct _STATUSBAR_PANE_CTRL_ {
        HWND m_hWnd = NULL;
        UINT m_nPaneID = 0;
        bool m_bDestroyOnRemove = false;
    };

    // Bits of m_dwStatusFlags.
    enum : DWORD {
        // The first pane gets a frame too.
        statusFrameFirstPane = 0x01,
        // The bar paints through the paint manager (and so paints the pane
        // backgrounds of its child windows).
        statusPaintsChildPanes = 0x02,
        // Separators between panes instead of pane frames.
        statusPaneSeparators = 0x04,
        // A disabled pane shows no text.
        statusHideDisabledText = 0x08,
        // The control is not asked for pane icons.
        statusNoPaneIcons = 0x10,
    };

    CMap<UINT, UINT, _ED_, const _ED_&> m_mapExtendedData;
    // WM_PAINT does nothing while set.
    bool m_bDoNotPaint = false;
    // 0: standard tooltips; otherwise the shape of the toolkit's tip window.
    int m_nScreenTipShape = 4;
    DWORD m_dwStatusFlags = statusPaintsChildPanes | statusHideDisabledText;
    UINT m_nDefaultDrawTextFlags = DT_SINGLELINE | DT_VCENTER;
    // -1: the paint manager's status-bar colour.
    COLORREF m_clrStatusBk = COLORREF(-1);
    COLORREF m_clrTextIn = COLORREF(-1);
    COLORREF m_clrBorder = COLORREF(-1);
    COLORREF m_clrPaneText = COLORREF(-1);
    COLORREF m_clrDisabledText = COLORREF(-1);
    CArray<_STATUSBAR_PANE_CTRL_*, _STATUSBAR_PANE_CTRL_*> m_arrPaneControls;

    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount) override;
    void SetPaneWidth(int nIndex, int nWidth);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    int GetPaneCount() const { return m_nCount; }

    UINT GetPaneDrawTextFlags(int nIndex) const;
    virtual int GetPaneKind(int nIndex) const;
    virtual COLORREF GetPaneTextColor(int nIndex, bool bEnabled) const;
    virtual COLORREF GetPaneBkColor(int nIndex) const;
    CString GetPaneTipText(int nIndex) const;

    // The pane under a client point; -1 when none or when another window
    // covers the point.
    virtual int HitTestPane(const POINT& ptClient) const;

    // Shows the control inside the pane of that id (made a child of the bar);
    // a control the pane had before is removed first. False when the control
    // or the pane does not exist.
    bool AddPaneControl(HWND hWndCtrl, UINT nPaneID, bool bDestroyOnRemove);
    bool RemovePaneControl(UINT nPaneID);
    virtual void RemoveAllPaneControls();
    void RepositionPaneControls(bool bRedraw = true);
    void EnablePaneControl(int nIndex, bool bEnable = true);

    // Reads the bar's colours from the paint manager.
    void RefreshColors();

    virtual bool OnQueryDrawPaneSeparators() const;
    virtual CExtPopupMenuTipWnd* GetScreenTipWnd();
    virtual void ShowPaneScreenTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText);
    virtual void DrawBackground(CDC& dc, const CRect& rc);
    virtual void DrawPaneBackground(CDC& dc, int nIndex, const CRect& rc);
    virtual void DrawPaneText(CDC& dc, int nIndex, const CRect& rc, UINT nStyle, HICON hIcon, LPCTSTR lpszText,
                              UINT nDrawTextFlags);
    virtual bool IsGripperVisible() const;
    void DrawGripper(CDC* pDC, const CRect& rect) override;
    virtual void DrawPaneSeparator(CDC& dc, int nIndex, const CRect& rcPrev, const CRect& rc);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void DoPaint(CDC* pDC) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;

    // The bridge's window.
    HWND GetBridgeWindow() const override { return m_hWnd; }

    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Whether the parent may be resized now: not maximized, and its minimum
    // tracking size below its maximum.
    bool IsParentResizable() const;
    // The item rectangle of a pane; the last pane's right edge as the bar
    // paints it.
    CRect PaneRect(int nIndex) const;
    // The borders of the bar in the paint manager's look (window DC).
    void PaintNcBorders(CDC& dc);
    bool IsPaintManagerMode() const { return (m_dwStatusFlags & statusPaintsChildPanes) != 0; }
    // The overrides of the pane at the index; false when it has none.
    bool LookupExtendedData(int nIndex, _ED_& data) const;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()
};
