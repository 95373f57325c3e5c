// Metrics of floating mini frames, and the scaled gaps of item layouts.
#include "ExtPaintManager.h"

// Reports fixed pixel sizes for a mini frame's border and caption, builds the caption rectangle
// from those sizes, and passes three gap sizes through ScaleDpi.
bool CExtPaintManager::GetFloatingFrameMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight)
{
    nBorderWidth = 3;
    nBorderHeight = 3;
    nCaptionHeight = 17;
    return true;
}

bool CExtPaintManager::GetFloatingFrameCaptionRect(RECT& rcCaption, const CWnd* pMiniFrame, LPARAM, int)
{
    if (pMiniFrame == NULL || pMiniFrame->GetSafeHwnd() == NULL)
        return false;
    int bx = 0, by = 0, ch = 0;
    GetFloatingFrameMetrics(bx, by, ch);
    CRect rc;
    ::GetWindowRect(pMiniFrame->GetSafeHwnd(), &rc);
    // Screen coordinates become window coordinates: a frame 200 pixels wide gets a caption from
    // (3, 3) to (197, 20).
    rc.OffsetRect(-rc.left, -rc.top);
    ::SetRect(&rcCaption, rc.left + bx, rc.top + by, rc.right - bx, rc.top + by + ch);
    return true;
}

int CExtPaintManager::GetScaledGapSmall() { return ScaleDpi(6, 1); }

int CExtPaintManager::GetScaledGapLarge() { return ScaleDpi(24, 1); }

int CExtPaintManager::GetScaledGapMedium() { return ScaleDpi(19, 1); }
