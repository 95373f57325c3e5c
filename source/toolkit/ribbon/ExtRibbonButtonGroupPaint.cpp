// Painting a group: the frame and caption of an expanded group or the
// collapsed group button by the paint manager, then its children; on the
// quick access toolbar the skin's group background, else a bar button.
#include "ExtRibbonButtonGroup.h"

#include "ExtPaintManager.h"

void CExtRibbonButtonGroup::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!BeginRibbonPaint(dc, bPaintParents))
        return;
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return;
    if (IsOnQuickAccess()) {
        if (!g_PaintManagerHolder->PaintRibbonGroupBackground(dc, GetRect(), this))
            CExtBarButton::PaintCompound(dc, false, bPaintChildren, bChildrenOneLevel);
        return;
    }
    g_PaintManagerHolder->PaintRibbonGroupButton(dc, GetRect(), this);
    if (!bPaintChildren)
        return;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (IsShown(pChild))
            pChild->PaintCompound(dc, false, !bChildrenOneLevel, false);
    }
}
