// The native skin's edit frames, spins, duration buttons, progress bars and
// toolbar sliders.
#include <algorithm>

#include "ExtBarButton.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtProgressWnd.h"

namespace {

// The requesting window, or the bar of a requesting bar button.
HWND ControlWindowOf(CObject* pHelperSrc)
{
    // A bar button stands for the bar it sits on, so the theme is opened for that bar's window. A
    // button without a bar yields NULL here and does not go on to the general lookup below.
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton))) {
        CWnd* pBar = reinterpret_cast<CWnd*>(static_cast<CExtBarButton*>(pHelperSrc)->GetBar());
        return pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    }
    return ExtNativeWindowOf(pHelperSrc);
}

// The height of the horizontal spin arrow, measured on a screen DC; 15
// when it cannot be read.
int ThemedSpinHeight()
{
    ExtNativeThemeScope theme(NULL, L"SPIN");
    SIZE size = {0, 0};
    HDC hDC = ::GetDC(NULL);
    // The result is kept in a variable so that the screen DC is released on the failing path as
    // well as on the good one.
    const bool bRead = theme.TrueSize(hDC, kSpinUpHorz, 0, size);
    ::ReleaseDC(NULL, hDC);
    return bRead ? size.cy : 15;
}

}  // namespace

// Once themed, a failed draw is not made up for by the classic frame; the result of Draw is
// ignored.
void CExtPaintManagerNativeXP::PaintControlFrame(CDC& dc, ControlFramePaintData& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintControlFrame(dc, data);
        return;
    }
    // The order of the tests is the priority: disabled, read-only, focus, hover. A read-only field
    // that has the focus and lies under the mouse therefore gets state 6, not 5 or 2.
    const int nState = !data.m_bEnabled ? 4 : data.m_bReadOnly ? 6 : data.m_bFocus ? 5 : data.m_bHover ? 2 : 1;
    ExtNativeThemeScope theme(ExtNativeWindowOf(data.m_pHelper), L"EDIT");
    theme.Draw(dc.GetSafeHdc(), kEditText, nState, data.m_rcClient);
}

// Paints in two steps with one opened theme and one state: first the field's background with its
// inside cut out, then the drop-down button at the left or right end. If the theme cannot be
// opened or measured, nothing is painted.
void CExtPaintManagerNativeXP::PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintComboBoxButton(dc, data);
        return;
    }
    ExtNativeThemeScope theme(ExtNativeWindowOf(data.m_pHelper), L"COMBOBOX");
    if (!theme.IsOpen())
        return;
    const HDC hDC = dc.GetSafeHdc();
    const int nState = ExtNativeButtonState(data.m_bEnabled, data.m_bPushed, data.m_bHover);
    SIZE size = {0, 0};
    // The size itself is not used afterwards; the call only tests that the theme can measure this
    // part before anything is drawn.
    if (!theme.TrueSize(hDC, kComboBackground, nState, size))
        return;
    CRect rcButton(data.m_rcClient);
    // Before Vista the button lies one pixel inside the field's edge; from Vista on it reaches the
    // edge.
    if (!g_PaintManagerHolder.IsWinVistaOrLater())
        rcButton.DeflateRect(1, 1);
    // The min and max keep the button within the field when the field is narrower than the button.
    // For a field from 0 to 100 and a width of 17, a button at the right starts at 83, or at 82
    // before Vista, where its right end is 99.
    const int nWidth = GetDropDownButtonWidth(data.m_pHelper, data.m_lParam);
    if (data.m_bButtonAtLeft)
        rcButton.right = std::min(rcButton.right, rcButton.left + nWidth);
    else
        rcButton.left = std::max(rcButton.left, rcButton.right - nWidth);
    {
        // The field's inside keeps what the control drew there.
        ExtClipKeeper keepClip(hDC);
        CRect rcInside(data.m_rcClient);
        // The inside begins three pixels from the edge and stops where the button begins, so the
        // cut-out never covers the button.
        rcInside.DeflateRect(3, 3);
        if (data.m_bButtonAtLeft)
            rcInside.left = std::max(rcInside.left, rcButton.right);
        else
            rcInside.right = std::min(rcInside.right, rcButton.left);
        // In a very small field the inside comes out empty; nothing is excluded then and the
        // background is drawn whole.
        if (!rcInside.IsRectEmpty())
            ::ExcludeClipRect(hDC, rcInside.left, rcInside.top, rcInside.right, rcInside.bottom);
        theme.Draw(hDC, kComboBackground, nState, data.m_rcClient);
    }
    theme.Draw(hDC, kComboDropDownButton, nState, rcButton);
}

RECT& CExtPaintManagerNativeXP::GetSpinBorderRect(RECT& rcBorder, bool bAlignRight, bool bAlignLeft,
                                                  bool bBuddyBorder)
{
    // The classic borders must be set first, because the themed ones are derived from them: only
    // sides equal to 3 change. Borders of 3, 3, 0, 3 become 1, 1, 0, 1.
    CExtPaintManager::GetSpinBorderRect(rcBorder, bAlignRight, bAlignLeft, bBuddyBorder);
    if (!IsControlsThemed())
        return rcBorder;
    // The themed arrows carry their own edges: one pixel where the classic
    // look leaves three.
    for (LONG* pSide : {&rcBorder.left, &rcBorder.top, &rcBorder.right, &rcBorder.bottom})
        if (*pSide == 3)
            *pSide = 1;
    return rcBorder;
}

// The classic painting serves both the unthemed case and a themed draw that fails, so a spin
// button is still painted without a usable theme. The flat, hot border and hot colour arguments
// matter only on that path.
void CExtPaintManagerNativeXP::PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled,
                                               bool bFlat, bool bHotBorder, bool bPressed, bool bHover,
                                               COLORREF clrHot, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsControlsThemed()) {
        ExtNativeThemeScope theme(ControlWindowOf(pHelperSrc), L"SPIN");
        // Gives part 1 for up and 2 for down, or 3 and 4 for the horizontal pair.
        const int nPart = (bHorizontal ? 3 : 1) + (bUp ? 0 : 1);
        if (theme.Draw(dc.GetSafeHdc(), nPart, ExtNativeButtonState(bEnabled, bPressed, bHover), rc))
            return;
    }
    CExtPaintManager::PaintSpinButton(dc, rc, bUp, bHorizontal, bEnabled, bFlat, bHotBorder, bPressed, bHover,
                                      clrHot, pHelperSrc, lParam);
}

// The themed width is the measured height of the horizontal spin arrow. The drop-down button takes
// the same value, so the two have equal widths while the theme is active.
int CExtPaintManagerNativeXP::GetDurationSpinWidth()
{
    return IsControlsThemed() ? ThemedSpinHeight() : CExtPaintManager::GetDurationSpinWidth();
}

int CExtPaintManagerNativeXP::GetDurationDropDownWidth()
{
    return IsControlsThemed() ? ThemedSpinHeight() : CExtPaintManager::GetDurationDropDownWidth();
}

void CExtPaintManagerNativeXP::PaintDurationSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bEnabled,
                                                       bool bPressed, bool bHover, CObject* pHelperSrc,
                                                       LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintDurationSpinButton(dc, rc, bUp, bEnabled, bPressed, bHover, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    // The two arrows overlap the field's edges by one pixel.
    CRect rcArrow(rc);
    // A button at (10, 20)-(26, 30) is drawn at (9, 19)-(27, 29) when up and at (9, 21)-(27, 31)
    // when down: wider on both sides, but moved and not stretched vertically.
    rcArrow.InflateRect(1, 0);
    rcArrow.OffsetRect(0, bUp ? -1 : 1);
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"SPIN");
    theme.Draw(dc.GetSafeHdc(), bUp ? 1 : 2, ExtNativeButtonState(bEnabled, bPressed, bHover), rcArrow);
}

void CExtPaintManagerNativeXP::PaintDurationDropDownButton(CDC& dc, const RECT& rc, bool bEnabled, bool bPressed,
                                                           bool bHover, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintDurationDropDownButton(dc, rc, bEnabled, bPressed, bHover, pHelperSrc, lParam);
        return;
    }
    CRect rcButton(rc);
    // Here the button grows by a pixel on each side before Vista, whereas the combo box button
    // above shrinks by one.
    if (!g_PaintManagerHolder.IsWinVistaOrLater())
        rcButton.InflateRect(1, 1);
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"COMBOBOX");
    theme.Draw(dc.GetSafeHdc(), kComboDropDownButton, ExtNativeButtonState(bEnabled, bPressed, bHover), rcButton);
}

// A non-zero lParam must point to a PROGRESS_PAINT_DATA record that stays valid during the call;
// zero selects the classic bar. False is returned when the theme cannot be opened; once it is open
// the result is true, even if only the empty bar or nothing more could be drawn.
bool CExtPaintManagerNativeXP::PaintProgressBar(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed() || lParam == 0)
        return CExtPaintManager::PaintProgressBar(dc, rc, pHelperSrc, lParam);
    const auto& data = *reinterpret_cast<const CExtProgressWnd::PROGRESS_PAINT_DATA*>(lParam);
    // The one theme handle kept open between paints.
    ExtNativeThemeScope theme(::GetDesktopWindow(), L"PROGRESS", true);
    if (!theme.IsOpen())
        return false;
    const HDC hDC = dc.GetSafeHdc();
    const bool bHorizontal = (data.m_dwFlags & CExtProgressWnd::PROGRESS_PAINT_DATA::flagHorizontal) != 0;
    const CRect rcBar(data.m_rcClient);
    if (!theme.Draw(hDC, bHorizontal ? kProgressBar : kProgressBarVert, 0, rcBar))
        return true;
    // Nothing is filled without a range (and nothing is divided by zero).
    if (data.m_nRange <= 0)
        return true;
    // Keeps the position within the range, so the filled stretch cannot run past the bar: 120 in a
    // range of 100 counts as 100.
    const int nPos = std::max(0, std::min(data.m_nPos, data.m_nRange));

    // The filled stretch along the bar, from the left or from the bottom.
    int nLength = bHorizontal ? rcBar.Width() : rcBar.Height();
    int nStart = 0, nFilled = 0;
    if (data.m_bEndless) {
        // An endless bar moves a block of fixed length. A bar 205 long and 20 thick is cut to 200;
        // with a fraction of 1/4 the block is 50 long, and at position 50 of 100 it starts at 150
        // * 50 / 100 = 75. At the full range it starts at 150 and ends exactly at 200. The
        // thickness is at least 1 because it is a divisor.
        const int nThickness = std::max(1, int(bHorizontal ? rcBar.Height() : rcBar.Width()));
        nLength -= nLength % nThickness;
        const int nSpan = data.m_nEndlessDenominator > 0 ? data.m_nEndlessDenominator : 1;
        nFilled = ::MulDiv(nLength, data.m_nEndlessNominator, nSpan);
        nStart = ::MulDiv(nLength - nFilled, nPos, data.m_nRange);
    } else {
        nFilled = ::MulDiv(nLength, nPos, data.m_nRange);
    }
    // A vertical bar is measured upward, so start and length are subtracted from the bottom.
    CRect rcFilled = bHorizontal ? CRect(rcBar.left + nStart, rcBar.top, rcBar.left + nStart + nFilled, rcBar.bottom)
                                 : CRect(rcBar.left, rcBar.bottom - nStart - nFilled, rcBar.right, rcBar.bottom - nStart);

    const int nChunkPart = bHorizontal ? kProgressChunk : kProgressChunkVert;
    int nChunk = 0, nSpace = 0;
    // Without both measures from the theme the chunks cannot be laid out, and the bar stays empty.
    if (!theme.Int(nChunkPart, 0, kPropChunkSize, nChunk) || !theme.Int(nChunkPart, 0, kPropSpaceSize, nSpace))
        return true;
    // The chunks are laid out two pixels inside the filled stretch but show only from four pixels
    // inside: a stretch from 0 to 66 gives chunks from 2 to 64, clipped to 4 to 62.
    rcFilled.DeflateRect(2, 2);
    CRect rcClipArea(rcFilled);
    rcClipArea.DeflateRect(2, 2);
    // A positive chunk size is needed for the loop below to end, since it makes every step at
    // least 1; a negative space counts as 0.
    if (rcFilled.IsRectEmpty() || nChunk <= 0)
        return true;
    CRect rcChunk = bHorizontal ? CRect(rcFilled.left, rcFilled.top, rcFilled.left + nChunk, rcFilled.bottom)
                                : CRect(rcFilled.left, rcFilled.bottom - nChunk, rcFilled.right, rcFilled.bottom);
    const int nStep = nChunk + std::max(0, nSpace);
    for (;;) {
        CRect rcClip;
        // A chunk wholly outside the clip area is skipped without ending the loop; only a failed
        // draw ends it here.
        if (rcClip.IntersectRect(&rcChunk, &rcClipArea) && !theme.Draw(hDC, nChunkPart, 0, rcChunk, &rcClip))
            break;
        // Tested after drawing, so that the chunk crossing the end of the stretch is still drawn,
        // cut off by the clip area.
        if (bHorizontal ? rcChunk.right > rcFilled.right : rcChunk.top < rcFilled.top)
            break;
        if (bHorizontal)
            rcChunk.OffsetRect(nStep, 0);
        else
            rcChunk.OffsetRect(0, -nStep);
    }
    return true;
}

// There is no classic fallback here: false tells the caller that no channel was drawn, be it
// unthemed, not visible or a failed draw.
bool CExtPaintManagerNativeXP::PaintSliderChannel(CDC& dc, const RECT& rcChannel, bool bHorizontal,
                                                  CObject* pHelperSrc, LPARAM)
{
    if (!IsControlsThemed() || !dc.RectVisible(&rcChannel))
        return false;
    ExtNativeThemeScope theme(ControlWindowOf(pHelperSrc), L"TRACKBAR");
    return theme.Draw(dc.GetSafeHdc(), bHorizontal ? kTrackbarTrack : kTrackbarTrackVert, 1, rcChannel);
}

bool CExtPaintManagerNativeXP::PaintSliderThumb(CDC& dc, const RECT& rcThumb, bool bHorizontal, bool bTicksTopLeft,
                                                bool bTicksBottomRight, bool bEnabled, bool bPressed, bool bFocused,
                                                bool bHover, CObject* pHelperSrc, LPARAM)
{
    if (!IsControlsThemed() || !dc.RectVisible(&rcThumb))
        return false;
    int nPart = 0;
    // Ticks on both sides take the plain thumb. Ticks on neither side fall to the last branch and
    // share the thumb used for ticks at the bottom or right.
    if (bTicksTopLeft && bTicksBottomRight)
        nPart = bHorizontal ? kTrackbarThumb : kTrackbarThumbVert;
    else if (bTicksTopLeft)
        nPart = bHorizontal ? kTrackbarThumbTop : kTrackbarThumbLeft;
    else
        nPart = bHorizontal ? kTrackbarThumbBottom : kTrackbarThumbRight;
    // Hover comes before focus, unlike in the edit frame: a focused thumb under the mouse gets
    // state 2, not 4.
    const int nState = !bEnabled ? 5 : bPressed ? 3 : bHover ? 2 : bFocused ? 4 : 1;
    ExtNativeThemeScope theme(ControlWindowOf(pHelperSrc), L"TRACKBAR");
    return theme.Draw(dc.GetSafeHdc(), nPart, nState, rcThumb);
}
