#include "ExtScrollBarGeometry.h"

#include <algorithm>

namespace {

// Rectangles are handled along the bar as (start, end) and across it as
// (cross start, cross end), so one code path serves both orientations.
RECT MakeAlong(bool bHorizontal, int nStart, int nEnd, const RECT& rcBar)
{
    if (bHorizontal)
        return RECT{nStart, rcBar.top, nEnd, rcBar.bottom};
    return RECT{rcBar.left, nStart, rcBar.right, nEnd};
}
int Start(bool bHorizontal, const RECT& rc) { return bHorizontal ? rc.left : rc.top; }
int End(bool bHorizontal, const RECT& rc) { return bHorizontal ? rc.right : rc.bottom; }
bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
// a * b / c rounded to the nearest, as MulDiv, for non-negative values.
long long ScaleRounded(long long a, long long b, long long c) { return c == 0 ? 0 : (a * b + c / 2) / c; }

} // namespace

ScrollBarGeometry ComputeScrollBarGeometry(const ScrollBarGeometryInput& input)
{
    ScrollBarGeometry g;
    const bool bHorz = input.bHorizontal;
    const RECT& rcBar = input.rcBar;

    // Work on a copy whose range starts at 0; a disabled bar has no range.
    long long nMin = 0, nMax = 0, nPage = 0, nTrackPos = 0;
    if (input.bEnabled) {
        const SCROLLINFO& si = input.scrollInfo;
        nMax = (long long)si.nMax - si.nMin;
        nPage = si.nPage;
        nTrackPos = (long long)si.nTrackPos - si.nMin;
        if (nMin < nMax && nMax < 0x7FFFFFFE && nPage != 0 && nPage == nMax - nMin) {
            nMax += 1;
            if (nTrackPos > 0)
                nTrackPos += 1;
        }
    }
    const long long nPositions = nMax - nMin - nPage + 1;

    const int nBarStart = Start(bHorz, rcBar), nBarEnd = End(bHorz, rcBar);
    const int nArrow = input.nArrowExtent;
    const int nTrackStart = nBarStart + nArrow, nTrackEnd = nBarEnd - nArrow;
    const int nTrackLength = nTrackEnd - nTrackStart;

    long long nThumb = 0;
    int nThumbMin = input.nThumbMin;
    if (!input.bEnabled) {
        nThumbMin = 0;
    } else if (input.nFixedThumb >= 0) {
        nThumb = input.nFixedThumb;
    } else if (nPositions > 0) {
        if (nPage == 0)
            nThumb = nArrow != 0 ? nArrow : 6;
        else if (nPage < nMax)
            nThumb = ScaleRounded(std::max(nTrackLength, 0), nPage, nMax);
    }

    g.rcArrowStart = MakeAlong(bHorz, nBarStart, nBarStart + nArrow, rcBar);
    g.rcArrowEnd = MakeAlong(bHorz, nBarEnd - nArrow, nBarEnd, rcBar);
    if (nTrackLength > 5) {
        if (input.bEnabled && nThumb < nThumbMin)
            nThumb = nThumbMin;
        // A minimum longer than the track would cover the end arrow.
        nThumb = std::min<long long>(nThumb, nTrackLength);
        if (nThumb != 0) {
            long long nOffset = 0;
            if (nPositions > 0) {
                // A track position outside the range would push the thumb
                // off the track.
                const long long nFree = std::max<long long>(nTrackLength - nThumb, 0);
                nOffset = ScaleRounded(nFree, std::min(std::max(nTrackPos, 0LL), nPositions), nPositions);
            }
            const int nThumbStart = nTrackStart + (int)nOffset;
            const int nThumbEnd = nThumbStart + (int)nThumb;
            g.rcThumb = MakeAlong(bHorz, nThumbStart, nThumbEnd, rcBar);
            if (nTrackPos > 0)
                g.rcPageBefore = MakeAlong(bHorz, nTrackStart, nThumbStart, rcBar);
            if (nTrackPos < nPositions)
                g.rcPageAfter = MakeAlong(bHorz, nThumbEnd, nTrackEnd, rcBar);
        }
    }

    if (!IsEmpty(g.rcArrowStart) && !IsEmpty(g.rcArrowEnd) &&
        Start(bHorz, g.rcArrowEnd) < End(bHorz, g.rcArrowStart)) {
        const int nFrom = Start(bHorz, g.rcArrowStart);
        const int nSplit = nFrom + (End(bHorz, g.rcArrowEnd) - nFrom) / 2;
        g.rcArrowStart = MakeAlong(bHorz, nFrom, nSplit, rcBar);
        g.rcArrowEnd = MakeAlong(bHorz, nSplit, End(bHorz, g.rcArrowEnd), rcBar);
        g.rcThumb = g.rcPageBefore = g.rcPageAfter = RECT{0, 0, 0, 0};
    }
    g.rcTrack = MakeAlong(bHorz, End(bHorz, g.rcArrowStart), Start(bHorz, g.rcArrowEnd), rcBar);
    return g;
}
