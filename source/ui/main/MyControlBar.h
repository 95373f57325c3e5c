// The program's docking pane: hosts one child window over its whole client
// area, can be locked, can refuse its caption buttons, keeps fixed docked
// extents and can paint a light-yellow caption band of its own.
#pragma once
#include <afxwin.h>

#include "ExtControlBar.h"
#include "MyPaintDC.h"

class CMyControlBar : public CExtControlBar {
public:
    CMyControlBar();
    ~CMyControlBar() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoPaintNC(CDC* pDC) override;
    bool IsBarResizingAllowed() const override;
    bool IsDockStateToggleAllowed() const override;
    bool IsMenuButtonAllowed() const override;
    bool IsAutoHideAllowed() const override;

    // The pane's item in its frame's show/hide panels menu: the command
    // shows a closed pane again and closes a shown one; the item is checked
    // while the pane shows.
    static BOOL TogglePane(CFrameWnd* pFrame, UINT nPaneId);
    void UpdatePanesMenuItem(CCmdUI* pCmdUI);

    // Off-screen context of the caption band.
    CMyPaintDC m_paintDC;
    // Solid 0xCDFAFF.
    HBRUSH m_hBackgroundBrush;
    // Resizing and switching between docked and floating only while not 0.
    BYTE m_bOperationsAllowed = 0;
    // Not 0: no options button and no auto-hiding.
    BYTE m_bCaptionButtonsOff = 0;
    // Together with the previous flag: the program paints the caption band.
    BYTE m_bOwnCaptionBand = 0;
    // Docked extents kept by the bar; 0 for none.
    int m_nFixedDockedWidth = 0;
    int m_nFixedDockedHeight = 0;
    // Covers the bar's client area.
    CWnd* m_pHostedWnd = nullptr;
    // Hosts the window, at once over the client area: a bar already at its
    // size sizes it no more (the task tree kept its dialog's size, wider
    // than the pane, which cut its names off).
    void Host(CWnd* pWnd);

private:
    void FitHostedWnd();
};
