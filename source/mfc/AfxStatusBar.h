// CStatusBar: a control bar over the native status control, with panes that
// show command prompts, key indicators and program texts.
#pragma once
#include "AfxControlBar.h"
#include "afxres.h"

// Pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// One pane; nFlags carries SBPF_UPDATE while its text waits to be shown.
struct AFX_STATUSPANE {
    UINT nID;
    UINT nStyle;
    int cxText;
    CString strText;
    UINT nFlags;
};
#define SBPF_UPDATE 0x0001

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: a command id takes its string and that text's width;
    // an id-0 pane a quarter of the screen, stretching only as pane 0.
    virtual BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    // The first pane with the id, -1 when none.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // Parts (the stretching pane takes what is left) and texts (a disabled
    // pane shows nothing) of the native control.
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The text of the id-0 pane (the message pane).
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

protected:
    // Pane records for classes that fill the panes themselves.
    BOOL AllocElements(int nElements, int cbElement = sizeof(AFX_STATUSPANE));
    AFX_STATUSPANE* _GetPanePtr(int nIndex) const;
    // Shows one pane's text in the native control.
    void ShowPaneText(int nIndex);

    DECLARE_MESSAGE_MAP()
};

// The command UI of a status bar pane.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};
