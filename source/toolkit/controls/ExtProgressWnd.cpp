/*
 * Draws the whole control in its own code and leaves range and position to the base control.
 * WM_PAINT goes through a memory DC and WM_PRINT straight to the caller's DC; both end in
 * OnPaintProgress, which reads range, position and style afresh on each call. It works in layers:
 * background, an offer to the paint manager, frame, then the bar's rectangle and fill. WindowProc
 * lets the base handle a message first and repaints afterwards, so the drawing finds the new
 * position already stored.
 */
#include "ExtProgressWnd.h"

#include "ExtMemoryDC.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CExtProgressWnd, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

namespace {
// Paint-manager colours of the bar, its background and its frame.
const int kBarColor = 13;
const int kBackgroundColor = 15;
const int kBorderColor = 21;
// Gradient band count.
const UINT kGradientSteps = 256;
// Frame change without moving, sizing or activating.
const UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

bool IsRangeOrPositionMessage(UINT nMsg)
{
    return nMsg == PBM_SETRANGE || nMsg == PBM_SETPOS || nMsg == PBM_DELTAPOS || nMsg == PBM_STEPIT ||
           nMsg == PBM_SETRANGE32;
}
}  // namespace

CExtProgressWnd::CExtProgressWnd()
{
    AttachToPaintManager(true);
}

CExtProgressWnd::~CExtProgressWnd()
{
    DetachFromPaintManager();
}

void CExtProgressWnd::PreSubclassWindow()
{
    CProgressCtrl::PreSubclassWindow();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The frame change makes Windows send WM_NCCALCSIZE again, so that a control created before it
    // was subclassed gives up its borders through OnNcCalcSize.
    if (!rcWindow.IsRectEmpty())
        SetWindowPos(NULL, 0, 0, 0, 0, kFrameChangedFlags);
}

LRESULT CExtProgressWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // wParam carries the caller's DC. The base control never sees these two messages, and the
    // drawing flags in lParam are not consulted.
    if (nMsg == WM_PRINT || nMsg == WM_PRINTCLIENT) {
        CRect rcClient;
        GetClientRect(&rcClient);
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        if (pDC != NULL)
            OnPaintProgress(*pDC, rcClient);
        return 1;
    }
    // Kept for the checks after the base call, which may destroy the window and so clear m_hWnd.
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CProgressCtrl::WindowProc(nMsg, wParam, lParam);
    // PBM_SETSTEP changes nothing that shows.
    if (hWnd != NULL && ::IsWindow(hWnd) && (m_nProgressOptions & progressRepaintAtOnce) != 0 &&
        IsRangeOrPositionMessage(nMsg) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0) {
        ::InvalidateRect(hWnd, NULL, TRUE);
        ::UpdateWindow(hWnd);
    }
    return lResult;
}

BOOL CExtProgressWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CExtProgressWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    // No non-client area: the client covers the whole window.
}

void CExtProgressWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Must be declared after dcPaint: locals are destroyed in reverse order, so the memory DC goes
    // while the DC it draws for still exists.
    CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    OnPaintProgress(dc, rcClient);
}

void CExtProgressWnd::OnPaintProgress(CDC& dc, const RECT& rect)
{
    CRect rcAll(rect);
    if (rcAll.IsRectEmpty() || !dc.RectVisible(&rcAll) || m_hWnd == NULL)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    int nLower = 0, nUpper = 0;
    GetRange(nLower, nUpper);
    // Relative to the lower bound: a range of 50 to 150 with position 75 gives p = 25 and n = 100.
    const int p = GetPos() - nLower;
    const int n = nUpper - nLower;
    const DWORD dwStyle = GetStyle();
    const bool bVertical = (dwStyle & PBS_VERTICAL) != 0;
    const bool bBlocks = (dwStyle & PBS_SMOOTH) == 0;
    const bool bEndless = (m_nProgressOptions & progressEndless) != 0;
    const bool bFramed = (m_nProgressOptions & progressFramed) != 0;

    // Background.
    if (!pPM->UseInheritedBackground(this) || !pPM->PaintWindowBackground(true, dc, this)) {
        const COLORREF clrBk = m_clrBackground != COLORREF(-1) ? m_clrBackground : pPM->GetColor(kBackgroundColor, this);
        dc.FillSolidRect(&rcAll, dc.GetNearestColor(clrBk));
    }

    // The offer comes after the background but before the frame, so a paint manager that returns
    // true has to draw the frame too. The data lives on the stack and is valid only during the
    // call.
    if ((m_nProgressOptions & progressPaintManagerFirst) != 0) {
        PROGRESS_PAINT_DATA data;
        data.m_nPos = p;
        data.m_nRange = n;
        data.m_rcClient = rcAll;
        data.m_dwFlags = (bVertical ? 0u : (DWORD)PROGRESS_PAINT_DATA::flagHorizontal) |
                         (bBlocks ? 0u : (DWORD)PROGRESS_PAINT_DATA::flagSmooth) |
                         (bFramed ? (DWORD)PROGRESS_PAINT_DATA::flagFramed : 0u);
        data.m_pHelperSrc = this;
        data.m_bEndless = bEndless;
        data.m_nEndlessNominator = m_nEndlessNominator;
        data.m_nEndlessDenominator = m_nEndlessDenominator;
        if (pPM->PaintProgressBar(dc, rcAll, this, (LPARAM)&data))
            return;
    }

    CRect rcInner = rcAll;
    if (bFramed) {
        const COLORREF clrLT = m_clrBorderLT != COLORREF(-1) ? m_clrBorderLT : pPM->GetColor(kBorderColor, this);
        const COLORREF clrRB = m_clrBorderRB != COLORREF(-1) ? m_clrBorderRB : clrLT;
        dc.Draw3dRect(&rcAll, dc.GetNearestColor(clrLT), dc.GetNearestColor(clrRB));
        rcInner.DeflateRect(pPM->ScaleDpi(m_nBorderWidth, 0), pPM->ScaleDpi(m_nBorderHeight, 1));
        if (rcInner.IsRectEmpty())
            return;
    }
    // Without a range there is nothing to show (and nothing to divide by).
    if (n <= 0)
        return;
    const int w = rcInner.Width(), h = rcInner.Height();
    CRect rcBar = rcInner;
    if (!bEndless) {
        // With w = 200, p = 25 and n = 100 the bar is 50 wide. A vertical bar grows upwards from
        // the bottom.
        if (!bVertical)
            rcBar.right = rcInner.left + ::MulDiv(w, p, n);
        else
            rcBar.top = rcInner.bottom - ::MulDiv(h, p, n);
    } else {
        const int nDenominator = m_nEndlessDenominator != 0 ? m_nEndlessDenominator : 1;
        if (!bVertical) {
            // Example with w = 200, h = 16, blocks, p = 25, n = 100 and a length of 1/3: l is cut
            // to 192, a multiple of the thickness, k = 64 and o = 32, so the bar covers 32 to 96.
            // Only l - k is travelled, so at p = n the bar ends at l.
            int l = w;
            if (bBlocks)
                l -= l % std::max(h, 1);
            const int k = ::MulDiv(l, m_nEndlessNominator, nDenominator);
            const int o = ::MulDiv(l - k, p, n);
            rcBar.left = rcInner.left + o;
            rcBar.right = rcBar.left + k;
        } else {
            int l = h;
            if (bBlocks)
                l -= l % std::max(w, 1);
            const int k = ::MulDiv(l, m_nEndlessNominator, nDenominator);
            const int o = ::MulDiv(l - k, p, n);
            rcBar.bottom = rcInner.bottom - o;
            rcBar.top = rcBar.bottom - k;
        }
    }
    // An ordinary bar at position 0 is empty and must stop here, because the block loops below
    // would still draw their first block.
    if (rcBar.IsRectEmpty() || !dc.RectVisible(&rcBar))
        return;

    COLORREF c1 = m_clrProgressBarFrom != COLORREF(-1) ? m_clrProgressBarFrom : pPM->GetColor(kBarColor, this);
    COLORREF c2 = m_clrProgressBarTo != COLORREF(-1) ? m_clrProgressBarTo : c1;
    if (m_lfLuminanceFrom != 0.0)
        c1 = CExtPaintManager::AdjustColorHLS(c1, 0.0, m_lfLuminanceFrom, 0.0);
    // Starts from the already adjusted c1, so m_clrProgressBarTo shows only while m_lfLuminanceTo
    // is 0.
    if (m_lfLuminanceTo != 0.0)
        c2 = CExtPaintManager::AdjustColorHLS(c1, 0.0, m_lfLuminanceTo, 0.0);
    c1 = dc.GetNearestColor(c1);
    c2 = dc.GetNearestColor(c2);
    const bool bVerticalGradient = (m_nProgressOptions & progressVerticalGradient) != 0;
    auto fill = [&](const CRect& rc) {
        if (c1 == c2)
            dc.FillSolidRect(&rc, c1);
        else
            FillGradientRect(dc.GetSafeHdc(), rc, c1, c2, bVerticalGradient, kGradientSteps);
    };

    if (!bBlocks) {
        fill(rcBar);
        return;
    }
    // Blocks of an ordinary bar are laid from the fixed edge and stay in place as it grows; those
    // of the endless bar travel with it.
    const CRect rcStart = bEndless ? rcBar : rcInner;
    if (!bVertical) {
        const int nGap = pPM->ScaleDpi(m_nBlockGapHorz, 0);
        const int nDen = m_nBlockWidthDenominator != 0 ? m_nBlockWidthDenominator : 1;
        const int cxBlock = std::max(1, ::MulDiv(h, m_nBlockWidthNominator, nDen));
        CRect rcBlock(rcStart.left, rcInner.top, rcStart.left + cxBlock, rcInner.bottom);
        // Tests the left edge, so the last block is drawn whole. With h = 16 a block is 11 wide;
        // with a gap of 2 and a bar of 50, blocks start at 0, 13, 26 and 39, while 52 is past the
        // end.
        while (rcBlock.left <= rcBar.right) {
            if (dc.RectVisible(&rcBlock))
                fill(rcBlock);
            rcBlock.OffsetRect(cxBlock + nGap, 0);
        }
    } else {
        const int nGap = pPM->ScaleDpi(m_nBlockGapVert, 1);
        const int nDen = m_nBlockHeightDenominator != 0 ? m_nBlockHeightDenominator : 1;
        const int cyBlock = std::max(1, ::MulDiv(w, m_nBlockHeightNominator, nDen));
        CRect rcBlock(rcInner.left, rcStart.bottom - cyBlock, rcInner.right, rcStart.bottom);
        while (rcBlock.bottom >= rcBar.top) {
            if (dc.RectVisible(&rcBlock))
                fill(rcBlock);
            rcBlock.OffsetRect(0, -(cyBlock + nGap));
        }
    }
}
