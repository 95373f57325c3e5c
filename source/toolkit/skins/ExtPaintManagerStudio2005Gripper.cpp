// Bar captions and toolbar grippers of the Studio 2005 skin.
#include "ExtPaintManagerStudio.h"

#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"

void CExtPaintManagerStudio2005::PaintGripper(CDC& dc, GripperPaintData& data)
{
    // An unknown docking style draws the XP gripper rather than failing the
    // bar's paint.
    if (IsHighContrastFace() || m_nDockingStyle < 1 || m_nDockingStyle > 3) {
        CExtPaintManagerXP::PaintGripper(dc, data);
        return;
    }
    if (!data.m_bCaption) {
        CExtPaintManagerOffice2003::PaintGripper(dc, data);
        return;
    }
    if (m_nDockingStyle == 1) {
        CExtPaintManager::PaintGripper(dc, data);
        return;
    }
    const CRect& rc = data.m_rcGripper;
    CObject* pHelper = data.m_pHelper;
    if (data.m_bCustomColors)
        ExtFillSolid(dc, rc, data.m_clrCustomBackground);
    else if (GetScreenColorDepth() <= 8)
        ExtFillSolid(dc, rc, GetColor(data.m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION, pHelper,
                                       data.m_lParam));
    else if (!data.m_bActive)
        ExtFillSolid(dc, rc, GetColor(4000, pHelper, data.m_lParam));
    else if (data.m_bVertical)
        FillGradientRect(dc, rc, GetColor(4002, pHelper, data.m_lParam), GetColor(4001, pHelper, data.m_lParam),
                         false, 256);
    else
        // From 4001 at the top to 4002 at the bottom.
        FillGradientRect(dc, rc, GetColor(4002, pHelper, data.m_lParam), GetColor(4001, pHelper, data.m_lParam),
                         true, 256);
    data.m_bNoBackground = true;
    if (IsVisualStyleActive())
        CExtPaintManagerXP::PaintGripper(dc, data);
    else
        CExtPaintManager::PaintGripper(dc, data);
}
