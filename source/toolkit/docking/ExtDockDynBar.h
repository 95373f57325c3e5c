// CExtDockDynBar: the dock bar inside a container bar. Its panes live in its
// rows like panes in a frame's dock bar, but the rows always fill the dock
// bar exactly: the difference between what the panes want and the room there
// is handed out one pixel at a time, pane after pane, keeping a pane that was
// just shown at its length while its neighbours give way.
#pragma once
#include "ExtDockBar.h"

#include <vector>

class CExtControlBar;

class CExtDockDynBar : public CExtDockBar {
    DECLARE_DYNCREATE(CExtDockDynBar)
public:
    explicit CExtDockDynBar(UINT nCircleNo = 0);

    // One row of visible panes in one layout pass.
    struct VisibleLayoutItem_t {
        std::vector<CExtControlBar*> m_arrPanes;
        LONG m_nDepth = 0;
        LONG m_nMinDepth = 0;
        LONG m_nLength = 0;
        LONG m_nMinLength = 0;
        bool m_bEqualSplit = false;
    };
    // The rows of one pass with their totals.
    struct VisibleLayout_t {
        std::vector<VisibleLayoutItem_t> m_arrRows;
        LONG m_nDepthSum = 0;
        LONG m_nMinDepthSum = 0;
        LONG m_nMaxMinLength = 0;
        INT m_nVisibleCount = 0;
        INT m_nPendingCount = 0;
        bool IsEmpty() const { return m_arrRows.empty(); }
    };

    // Rows run left to right (top or bottom id) or top to bottom.
    bool IsRowHorizontal() const;
    // The container bar this dock bar lies in (its parent), or null.
    CExtControlBar* GetContainer() const;
    // The dock bar that holds the container, or null.
    CDockBar* GetContainerDockBar() const;

    void CollectRows(VisibleLayout_t& layout);
    // Hands the difference between the panes' sizes and the client area out
    // pixel by pixel and moves the panes; runs only when a full re-layout is
    // wanted or a pane's visibility changed.
    void DistributeAndPlace(VisibleLayout_t& layout);
    // Every pane entry (no nulls, no placeholders) from position 1 on.
    virtual void CollectBars(CArray<CControlBar*, CControlBar*>& arrBars);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    CExtDynAutoHideArea* GetAutoHideArea() const override;
    void SetLayoutLocked(bool bLocked) override;
    void RecalcNestedLayout() override;
    void CollapseContainers() override;

    void SetFullRelayout(bool bSet = true) { m_bFullRelayout = bSet; }
    bool IsFullRelayout() const { return m_bFullRelayout; }

    // Whether the pane's visibility changed since its last layout (the
    // pending-layout mark kept in its visibility record).
    static bool IsPendingLayout(const CExtControlBar* pBar);
    static void ClearPendingLayout(CExtControlBar* pBar);

protected:
    bool m_bRemovedFromFrameList;
    bool m_bFullRelayout;
};

// Whether the pointer still names a live toolkit bar with a window (a bar
// may go away while the docking code works).
bool IsLiveExtBar(const CExtControlBar* pBar);
