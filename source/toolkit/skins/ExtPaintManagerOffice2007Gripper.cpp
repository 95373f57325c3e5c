// Pane captions of the Office 2007 and 2010 skins: the skin's caption
// gradient for an active caption, the floating-caption colour for the
// caption of a floating frame that holds a toolbar-like bar, the bar
// gradient otherwise, and the edition's caption text colours. Toolbar
// grippers and other windows keep the Office 2003 gripper; a white or
// black face the XP one.
#include "ExtPaintManagerOffice2007.h"

#include "ExtControlBar.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtDynControlBar.h"
#include "ExtDynTabControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"

namespace {

// The gripper font and its turned form.
enum : int { kFontGripper = 18, kFontGripperVert = 20 };

bool IsCaptionHelper(CObject* pHelper)
{
    return pHelper != NULL && (pHelper->IsKindOf(RUNTIME_CLASS(CExtControlBar)) ||
                               pHelper->IsKindOf(RUNTIME_CLASS(CExtDynAutoHideSlider)) ||
                               pHelper->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintGripper(CDC& dc, GripperPaintData& data)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintGripper(dc, data);
        return;
    }
    CObject* pHelper = data.m_pHelper;
    if (!(data.m_bCaption || data.m_bFloating) || !IsCaptionHelper(pHelper) || GetScreenColorDepth() <= 8) {
        CExtPaintManagerOffice2003::PaintGripper(dc, data);
        return;
    }
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
        CExtControlBar* pBar = static_cast<CExtMiniDockFrameWnd*>(pHelper)->GetExtControlBar();
        if (pBar == NULL) {
            CExtPaintManagerOffice2003::PaintGripper(dc, data);
            return;
        }
        // A toolbar-like bar's frame shows a floating caption.
        if (!pBar->IsKindOf(RUNTIME_CLASS(CExtDynTabControlBar)) &&
            (pBar->IsFixedMode() || pBar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)))) {
            data.m_bFloating = true;
            data.m_bActive = false;
            data.m_bCaption = false;
        }
    }
    const LPARAM lParam = data.m_lParam;
    const CRect& rc = data.m_rcGripper;
    if (!data.m_bNoBackground) {
        if (data.m_bCustomColors)
            ExtFillSolid(dc, rc, data.m_clrCustomBackground);
        else if (data.m_bFloating && !data.m_bCaption && IsColorSet(m_clrGripper[0]))
            ExtFillSolid(dc, rc, m_clrGripper[0]);
        else if (data.m_bActive) {
            // 3026 at the top, 3025 at the bottom; a turned caption from 3025
            // at the left to 3026 at the right.
            const COLORREF clrTop = GetColor(3026, pHelper, lParam), clrBottom = GetColor(3025, pHelper, lParam);
            if (data.m_bVertical)
                FillGradientRect(dc, rc, clrBottom, clrTop, false, 256);
            else
                FillGradientRect(dc, rc, clrBottom, clrTop, true, 256);
        } else
            PaintToolbarGradient(dc, rc, !data.m_bVertical, pHelper, lParam);
    }
    COLORREF clrText;
    if (data.m_bCustomColors)
        clrText = data.m_clrCustomText;
    else if (data.m_bCaption)
        clrText = m_clrGripper[data.m_bActive ? 1 : 2];
    else
        clrText = m_clrGripper[3];
    ExtPaintCaptionText(*this, dc, data, data.m_bVertical ? kFontGripperVert : kFontGripper, clrText);
}
