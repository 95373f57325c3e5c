// Where the five parts of a scroll bar lie: two arrow buttons, the thumb and
// the page areas before and after it, computed from the bar's rectangle, its
// scroll information and its metrics alone, so that no window is needed.
#pragma once
#include <windows.h>

struct ScrollBarGeometryInput {
    RECT rcBar = {0, 0, 0, 0};
    // As the window reports it; only range, page and track position count.
    SCROLLINFO scrollInfo = {};
    bool bEnabled = false;
    bool bHorizontal = true;
    // Extent of each arrow button along the bar.
    int nArrowExtent = 0;
    // Shortest thumb of an enabled bar.
    int nThumbMin = 0;
    // A slider's thumb length, independent of the page; -1 on ordinary bars.
    int nFixedThumb = -1;
};

struct ScrollBarGeometry {
    RECT rcArrowStart = {0, 0, 0, 0};
    RECT rcArrowEnd = {0, 0, 0, 0};
    RECT rcThumb = {0, 0, 0, 0};
    RECT rcPageBefore = {0, 0, 0, 0};
    RECT rcPageAfter = {0, 0, 0, 0};
    // Between the two arrows, across the bar's whole width.
    RECT rcTrack = {0, 0, 0, 0};
};

// The thumb follows the track position, so it moves while it is dragged. A
// bar too short for both arrows gives each half of it and shows no thumb.
ScrollBarGeometry ComputeScrollBarGeometry(const ScrollBarGeometryInput& input);
