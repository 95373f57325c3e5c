// Measures along a dock bar's row (bHorz: the row runs left to right) and
// across it, shared by the row layout and the moves of dragged bars.
#pragma once
#include "ExtControlBar.h"

namespace dockrow {

inline LONG Start(const CRect& rc, bool bHorz) { return bHorz ? rc.left : rc.top; }
inline LONG End(const CRect& rc, bool bHorz) { return bHorz ? rc.right : rc.bottom; }
inline LONG Length(const CRect& rc, bool bHorz) { return bHorz ? rc.Width() : rc.Height(); }
inline LONG Length(const CSize& size, bool bHorz) { return bHorz ? size.cx : size.cy; }
inline LONG Depth(const CSize& size, bool bHorz) { return bHorz ? size.cy : size.cx; }

inline void MoveStartTo(CRect& rc, LONG nStart, bool bHorz)
{
    if (bHorz)
        rc.OffsetRect(nStart - rc.left, 0);
    else
        rc.OffsetRect(0, nStart - rc.top);
}

// A toolkit bar's remembered place in its row; NULL for other bars.
inline CExtControlBar::ROW_POSITION_DATA* RowDataOf(CControlBar* pBar)
{
    CExtControlBar* pExtBar = DYNAMIC_DOWNCAST(CExtControlBar, pBar);
    return pExtBar != NULL ? pExtBar->GetRowPositionData() : NULL;
}

} // namespace dockrow
