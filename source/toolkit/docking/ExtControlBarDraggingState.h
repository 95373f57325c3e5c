// Where a dragged control bar would go if the button were released now: the
// target kind, its rectangle in screen coordinates, the bar beside which it
// docks, the ring. Two process-wide states exist: the one shown on screen
// and the one the last drag step computed.
#pragma once
#include "ExtControlBar.h"

struct CExtControlBar::InternalDraggingState_t : public CObject {
    // Target kinds.
    enum : int {
        kindFloat = 0,
        kindBesideAbove = 1,
        kindBesideBelow = 2,
        kindBesideLeft = 3,
        kindBesideRight = 4,
        kindClientTop = 5,
        kindClientBottom = 6,
        kindClientLeft = 7,
        kindClientRight = 8,
        kindFrameTop = 9,
        kindFrameBottom = 10,
        kindFrameLeft = 11,
        kindFrameRight = 12,
        kindOwnPlace = 13,
        kindMarkerFrameTop = 14,
        kindMarkerFrameRight = 17,
        kindMarkerClientTop = 18,
        kindMarkerClientRight = 21,
        kindMarkerBarTop = 22,
        kindMarkerBarRight = 25,
        kindMarkerTab = 26,
        kindTabCaption = 27,
        kindTabContainerCaption = 28,
        kindTabStrip = 29,
        kindMarkerTabContainer = 30,
    };
    enum : BYTE { flagEmpty = 0x01, flagSplit = 0x02 };

    InternalDraggingState_t() : m_nFlags(flagEmpty) {}
    InternalDraggingState_t(const InternalDraggingState_t& other) : CObject() { *this = other; }
    ~InternalDraggingState_t() override {}
    InternalDraggingState_t& operator=(const InternalDraggingState_t& other);
    bool operator==(const InternalDraggingState_t& other) const;
    bool operator!=(const InternalDraggingState_t& other) const { return !(*this == other); }

    bool IsEmpty() const { return (m_nFlags & flagEmpty) != 0; }
    void SetEmpty(bool bEmpty = true);
    bool IsSplit() const { return (m_nFlags & flagSplit) != 0; }
    void SetSplit(bool bSplit);
    bool IsTabKind() const { return m_nKind >= kindTabContainerCaption && m_nKind <= kindMarkerTabContainer; }

    void CalcDraggingState(CPoint ptScreen, bool bNoDock);
    void CalcFixedBarDraggingState(CPoint ptScreen, bool bNoDock);
    void FollowCursorFloating(CPoint ptScreen);
    bool TryDockFixedBar(CPoint ptScreen, CExtDockBar* pDockBar);
    void DrawTrackedArea(bool bErase);
    // Returns the previous target.
    CExtControlBar* SetTarget(CExtControlBar* pBar, bool bKeepHighlight = false);
    void SetTabIndexAtPoint(CPoint ptScreen);

    BYTE m_nFlags;
    int m_nKind = kindFloat;
    int m_nFixedAxis = 0;
    int m_nCircleNo = 0;
    CRect m_rcTrack{0, 0, 0, 0};
    CExtControlBar* m_pExtBarSrc = NULL;
    CExtControlBar* m_pExtBarDst = NULL;
    int m_nTabIndex = -1;

private:
    // Outline rules over other bars' windows; false when docking is refused
    // for this step.
    bool CalcBesideTarget(CPoint ptScreen, bool bFloatingTargets, bool& bRefused);
    void CalcEdgeTarget(CPoint ptScreen, bool& bDone);
    void CalcFloatingRect(CPoint ptScreen);
};

// The shown state and the new state.
CExtControlBar::InternalDraggingState_t& ExtDraggingShownState();
CExtControlBar::InternalDraggingState_t& ExtDraggingNewState();
