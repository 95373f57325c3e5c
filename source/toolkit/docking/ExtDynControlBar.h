// CExtDynControlBar: a control bar without caption that lets several panes
// share one place in a dock bar. It holds its own dock bar (a CExtDockDynBar)
// whose rows hold the panes; it docks, floats and resizes like a pane, asks
// its panes for every permission, and dissolves when one pane or none is
// left.
#pragma once
#include "ExtControlBar.h"
#include "ExtDockDynBar.h"

class CExtDynControlBar : public CExtControlBar {
    DECLARE_DYNCREATE(CExtDynControlBar)
public:
    CExtDynControlBar();
    ~CExtDynControlBar() override;

    CExtDockDynBar* GetInnerDockBar() const { return m_pWndDynDocker; }
    // The smallest size the panes' rows can take (the floating minimum).
    virtual void CalcContentSize(CSize& size) const;
    // Has no caller here; answers false.
    virtual bool IsContentQueryReserved() const { return false; }
    virtual CExtDockDynBar* CreateInnerDockBar();

    // The panes of the inner dock bar that are toolkit control bars.
    void CollectPanes(CArray<CExtControlBar*, CExtControlBar*>& arrPanes) const;
    // The pane whose window contains the screen point (nested containers
    // asked in turn), or null.
    CExtControlBar* FindBarAtPoint(CPoint ptScreen) const;
    // Whether any pane of the inner dock bar is visible.
    bool HasVisibleContent() const;

    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void DelayShow(BOOL bShow) override;
    CExtControlBar* GetTabbedContainer() const override;
    void DoPaint(CDC* pDC) override;
    void DoPaintBackground(CDC* pDC) override;
    void DoPaintNC(CDC* pDC) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void ShowBar(bool bShow, bool bDelay = false, bool bExtra = false) override;
    bool HasCaption(bool* pbCaptionAtTop = NULL, bool* pbTextOnCaption = NULL) const override;
    INT GetMinWidth() const override;
    INT GetMinHeight() const override;
    CSize GetMinFloatingSize() const override;
    void OnRepositionSingleChild(int cx = -1, int cy = -1, bool bRedraw = true) override;
    void OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd) override;
    void OnFrameNcActivate(bool bActive) override;
    bool CanTabWith(CExtControlBar* pBar) const override;
    bool IsRowResizingAllowed() const override;
    bool IsBarResizingAllowed() const override;
    bool IsDraggingAllowed() const override;
    bool IsDockStateToggleAllowed() const override;
    bool IsMenuButtonAllowed() const override;
    bool IsClosingAllowed() const override;
    bool IsAutoHideAllowed() const override;
    bool OnNcAreaButtonClick(CExtBarNcAreaButton* pButton, CPoint point) override;
    void OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point) override;
    bool OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonPaint(CDC& dc, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonHoverTest(UINT& nHitTest, CPoint point, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonQueryCursor(HCURSOR& hCursor, CPoint point, CExtBarNcAreaButton* pButton) override;
    bool OnNcAreaButtonLayout(CExtBarNcAreaButton* pButton, CExtBarNcAreaButton* pPrevVisibleButton) override;
    bool OnNcAreaButtonToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                   CExtBarNcAreaButton* pButton) const override;
    INT GetBarTag() const override { return 0; }
    void SetBarTag(INT) override {}
    bool IsJustShown() const override;
    void SetJustShown(bool bJustShown) override;

protected:
    // A permission the container grants only when every pane does.
    bool AllPanesAllow(bool (CExtControlBar::*pfnQuery)() const) const;
    // Whether the container floats (its dock bar sits in a mini frame).
    bool IsInFloatingDockBar() const;
    // Fills the client rectangle (or the non-client ring) the way a
    // container in a floating frame looks.
    void PaintFloatingBackground(CDC* pDC, bool bNonClient);

    CExtDockDynBar* m_pWndDynDocker;
};
