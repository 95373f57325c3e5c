// The menu bar's first button while the active MDI child is maximized: it
// shows the child's small icon and opens the child's system menu; a double
// click closes the child. It is never shown disabled.
#pragma once
#include "ExtBarButton.h"
#include "ExtCmdIcon.h"

class CExtBarMdiDocButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarMdiDocButton)
public:
    enum : DWORD { flagDblClickCloses = 0x00000001 };

    CExtBarMdiDocButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    ~CExtBarMdiDocButton() override;

    UINT GetStyle() const override;
    void SetStyle(UINT nStyle) override;
    void ModifyStyle(UINT nAdd, UINT nRemove = 0) override;
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override;
    CExtCmdIcon* GetIconImpl() override;
    CWnd* GetCmdTargetWnd() override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    bool OnDblClick(CPoint point) override;
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;

    // Stores the child (the cached icon goes when it changes); returns the
    // previous one.
    HWND SetMdiChildWnd(HWND hWndMdiChild);
    // The stored child while it is a window, else the client's active child.
    HWND GetMdiChildHwnd();
    bool IsDblClickCloses() const { return (m_dwMdiDocFlags & flagDblClickCloses) != 0; }
    void SetDblClickCloses(bool bOn)
    {
        m_dwMdiDocFlags = bOn ? (m_dwMdiDocFlags | flagDblClickCloses) : (m_dwMdiDocFlags & ~flagDblClickCloses);
    }

    CExtCmdIcon m_iconMdiChild;
    HWND m_hWndMdiChild = NULL;
    DWORD m_dwMdiDocFlags = flagDblClickCloses;

protected:
    // The enabled SC_CLOSE item of the child's system menu.
    static bool IsCloseEnabled(HWND hWndChild);
};
