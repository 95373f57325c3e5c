// The Office 2003 skin's grippers: dotted toolbar grippers over the bar's
// rounded band, and pane captions that show the background gradient while
// inactive. Floating captions, other windows, a white or black face and
// 8-bit screens keep the XP skin's gripper.
#include "ExtPaintManagerOffice2003.h"

#include "ExtOffice2003BarLook.h"
#include "ExtControlBar.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintGradients.h"
#include "ExtPanelControlBar.h"
#include "ExtToolControlBar.h"

#include <algorithm>

namespace {

// The bar's client rectangle in its window coordinates, where grippers are
// drawn.
CRect ClientInWindow(CWnd& wnd)
{
    CRect rcWindow, rcClient;
    wnd.GetWindowRect(&rcWindow);
    wnd.GetClientRect(&rcClient);
    wnd.ClientToScreen(&rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    return rcClient;
}

// A toolbar that draws no frame of its own while docked (its parents paint
// its background).
bool HasNoOwnFrameWhileDocked(CExtToolControlBar& bar)
{
    return (bar.m_nToolbarOptions & CExtToolControlBar::optionInheritedBackground) != 0;
}

}  // namespace

void CExtPaintManagerOffice2003::PaintGripper(CDC& dc, GripperPaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    const bool bSlider = pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtDynAutoHideSlider));
    CExtControlBar* pBar = pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtControlBar))
                               ? static_cast<CExtControlBar*>(pHelper)
                               : NULL;
    if (IsHighContrastFace() || data.m_bFloating || (pBar == NULL && !bSlider) || GetScreenColorDepth() <= 8) {
        CExtPaintManagerXP::PaintGripper(dc, data);
        return;
    }
    CWnd* pWnd = static_cast<CWnd*>(pHelper);
    if (pWnd->GetSafeHwnd() == NULL) {
        CExtPaintManagerXP::PaintGripper(dc, data);
        return;
    }
    CExtToolControlBar* pToolBar =
        pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ? static_cast<CExtToolControlBar*>(pBar) : NULL;
    bool bFrameless = false;
    if (pBar != NULL) {
        if (pBar->m_pDockBar != NULL && pBar->IsFloating()) {
            CExtPaintManagerXP::PaintGripper(dc, data);
            return;
        }
        bFrameless = pBar->IsKindOf(RUNTIME_CLASS(CExtPanelControlBar)) ||
                     (pToolBar != NULL && pBar->IsDocked() && HasNoOwnFrameWhileDocked(*pToolBar));
        if (pBar->m_pDockBar == NULL)
            bFrameless = pToolBar == NULL || !office2003::AsksForBarLook(*pToolBar);
    }
    const CRect rcClient = ClientInWindow(*pWnd);
    const LPARAM lParam = data.m_lParam;
    if (bSlider || data.m_bCaption) {
        // An inactive caption shows the background gradient down to just
        // below the client's top; the XP skin adds the caption's text.
        data.m_bNoBackground = !data.m_bActive;
        if (!data.m_bActive || bSlider) {
            CRect rcFill(data.m_rcGripper.left, data.m_rcGripper.top, data.m_rcGripper.right, rcClient.top + 4);
            const COLORREF clrLeft = GetColor(3000, pHelper, lParam), clrRight = GetColor(3001, pHelper, lParam);
            if (data.m_bRightToLeft)
                FillGradientRect(dc.GetSafeHdc(), rcFill, clrRight, clrLeft, false, 256);
            else
                FillGradientRect(dc.GetSafeHdc(), rcFill, clrLeft, clrRight, false, 256);
        }
        CExtPaintManagerXP::PaintGripper(dc, data);
        return;
    }
    if (!bFrameless && !pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        PaintGripperBand(dc, data, rcClient);
    PaintGripperDots(dc, data, rcClient);
}

void CExtPaintManagerOffice2003::PaintGripperBand(CDC& dc, const GripperPaintData& data, const CRect& rcClient)
{
    // The toolbar's band behind the gripper, rounded like the bar's body.
    const CRect rcBand = data.m_bVertical ? CRect(0, rcClient.top, rcClient.right, rcClient.bottom)
                                          : CRect(rcClient.left, 0, rcClient.right, rcClient.bottom);
    if (rcBand.IsRectEmpty())
        return;
    const CSize sizeCorner = GetToolbarButtonMargins(data.m_pHelper, data.m_lParam);
    const int nSaved = dc.SaveDC();
    if (sizeCorner.cx > 0 && sizeCorner.cy > 0) {
        // Clip regions are in device units.
        CRect rcDevice(rcBand);
        dc.LPtoDP(&rcDevice);
        CRgn rgn;
        if (rgn.CreateRoundRectRgn(rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.bottom, sizeCorner.cx,
                                   sizeCorner.cy))
            dc.SelectClipRgn(&rgn, RGN_AND);
    }
    PaintToolbarGradient(dc, rcBand, data.m_bVertical, data.m_pHelper, data.m_lParam);
    dc.RestoreDC(nSaved);
}

void CExtPaintManagerOffice2003::PaintGripperDots(CDC& dc, const GripperPaintData& data, const CRect& rcClient)
{
    // A column (or row) of dots one pixel off the strip's middle, within the
    // client's extent less a dot, its gap and its shadow and one pixel more
    // at each end, moved one pixel back, packed toward the far end.
    const int nMargin = kGripDotSize + 2 + 1;
    const CRect& rc = data.m_rcGripper;
    const bool bColumn = data.m_bVertical;
    const int nAcross = bColumn ? rc.left + 1 + (rc.Width() - kGripDotSize) / 2
                                : rc.top + 1 + (rc.Height() - kGripDotSize) / 2;
    const int nStart = (bColumn ? std::max(rc.top, rcClient.top) : std::max(rc.left, rcClient.left)) + nMargin - 1;
    const int nEnd = (bColumn ? std::min(rc.bottom, rcClient.bottom) : std::min(rc.right, rcClient.right)) - nMargin - 1;
    const int nCount = nEnd > nStart ? (nEnd - nStart) / kGripDotStep : 0;
    for (int i = 0; i < nCount; ++i) {
        const int nAlong = nEnd - kGripDotStep * (nCount - i);
        if (bColumn)
            PaintGripDot(dc, nAcross, nAlong, data.m_pHelper, data.m_lParam);
        else
            PaintGripDot(dc, nAlong, nAcross, data.m_pHelper, data.m_lParam);
    }
}
