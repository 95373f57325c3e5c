// How a bar button paints: the checks that decide whether anything is
// drawn, the push-button record it fills for the paint manager, and the
// order of parents and children.
#include "ExtBarButton.h"

#include <memory>

#include "ExtCmdIcon.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

// Paints a button by turning its state into one record for the paint manager. PaintCompound is the
// centre: it checks visibility and clipping, lets a running animation replace the normal look,
// paints parents if asked, fills and paints the record, and finishes with the children.
// PaintParentChain and PaintChildren call back into it with flags that keep the recursion from
// going round in circles. Later steps override earlier ones, so the order in which the record is
// filled is part of the result.
bool CExtBarButton::IsPaintAble(CDC& dc)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return false;
    const CRect rc = GetRect();
    return dc.RectVisible(&rc) != FALSE;
}

void CExtBarButton::Paint(CDC& dc) { PaintCompound(dc, false, false, false); }

void CExtBarButton::PaintParentChain(CDC& dc)
{
    // Parents are collected from the nearest outward and painted in reverse, so the outermost lies
    // at the back. Each is painted without its own parents or children; otherwise the chain would
    // be drawn repeatedly.
    CArray<CExtBarButton*, CExtBarButton*> arrChain;
    for (CExtBarButton* p = GetParentButtonImpl(); p != NULL; p = p->GetParentButtonImpl())
        arrChain.Add(p);
    for (INT_PTR i = arrChain.GetSize() - 1; i >= 0; i--)
        arrChain[i]->PaintCompound(dc, false, false, false);
}

void CExtBarButton::PaintChildren(CDC& dc, bool bOneLevel)
{
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        // With bOneLevel set, the children are painted but not their children. Without it the
        // whole subtree follows, since the last argument is false at each further level.
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & styleHidden) == 0)
            pChild->PaintCompound(dc, false, !bOneLevel, false);
    }
}

namespace {
// The open popup menu of the bar's tracking button when it is joined to
// this button (painted as part of the menu), else null.
bool IsPaintedIntoOpenMenu(CExtBarButton& button, CExtToolControlBar* pBar)
{
    if (!CExtToolControlBar::g_bMenuTracking || pBar == NULL)
        return false;
    const int nIndex = pBar->GetButtonIndex(&button);
    // The test for a negative index matters: without it, a button that the bar does not list could
    // equal a tracking index of -1.
    if (nIndex < 0 || nIndex != pBar->m_nTrackingButtonIndex)
        return false;
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::GetSite().GetTopMenu();
    if (pPopup == NULL || pPopup->GetSafeHwnd() == NULL || !::IsWindow(pPopup->GetSafeHwnd()))
        return false;
    return pPopup->IsCombined() && pPopup->IsWindowVisible();
}
} // namespace

void CExtBarButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!IsPaintAble(dc))
        return;
    // A running fade replaces the look (children are painted over it).
    if (PaintAnimationFrame(dc))
        return;
    // Parents come before the control test, so they are painted even for a button whose look is
    // left to its control.
    if (bPaintParents)
        PaintParentChain(dc);
    const bool bVertLaidOut = (m_nStateFlags & stateVertDocked) != 0;
    // The control's window draws itself. This return also skips the children and the customize
    // frame.
    if (m_pCtrl != NULL && (!bVertLaidOut || IsCtrlVisibleVertically()))
        return;
    const CRect rcButton = GetRect();
    if (rcButton.left >= rcButton.right || rcButton.top >= rcButton.bottom || !IsVisible()
        || (GetStyle() & styleHidden) != 0 || !dc.RectVisible(&rcButton))
        return;

    CExtToolControlBar* pBar = GetBar();
    const bool bCustomize = IsBarCustomizeMode();
    // In customize mode the button looks enabled and at rest, whatever its command state, so that
    // disabled commands can be recognised and picked.
    const bool bPressed = IsPressed() && !bCustomize;
    const bool bEnabled = !IsDisabled() || bCustomize;
    const bool bIndeterminate = IsIndeterminate() && !bCustomize;
    bool bHover = false;
    if (!bCustomize) {
        // If the bar allows hover during menu tracking, only IsHover counts. Otherwise the button
        // is hot only while no menu is tracked, and a press being tracked counts as well.
        if (pBar != NULL && pBar->OnQueryHoverWhileMenuTracking())
            bHover = IsHover();
        else if (!CExtToolControlBar::g_bMenuTracking && !CExtPopupMenuWnd::IsTrackingActive())
            bHover = IsHover() || IsPressedTracking();
    }
    // The button with the keyboard focus looks hot and is framed.
    const bool bFocused = !bCustomize && pBar != NULL && pBar->IsKeyboardFocusButton(this);
    bHover = bHover || bFocused;

    const CString strText = GetText();
    CExtCmdIcon* pIcon = GetIconImpl();
    std::unique_ptr<CExtCmdIcon> pLarge;
    // pLarge owns the doubled copy, for example 32 x 32 from 16 x 16, and the original icon stays
    // untouched. If scaling fails, pIcon still refers to the original, which is then painted at
    // normal size.
    if (pIcon != NULL && !pIcon->IsEmpty() && IsLargeIcon()) {
        const CSize sizeIcon = pIcon->GetSize();
        pLarge.reset(new CExtCmdIcon);
        if (pLarge->AssignScaled(*pIcon, CSize(sizeIcon.cx * 2, sizeIcon.cy * 2)))
            pIcon = pLarge.get();
    }
    const bool bDropDown = CanTrackMenuNow();
    const bool bHorz = IsHorizontalLayout();
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(!bHorz, true) : NULL;

    // Text and icon are handed over as pointers, so strText and pLarge must live until
    // PaintPushButton returns. The last argument is false exactly when an enabled button is hot or
    // pressed.
    CExtPaintManager::PushButtonPaintData data(this, bHorz, rcButton, strText.IsEmpty() ? NULL : (LPCTSTR)strText,
                                               pIcon, true, bHover, bPressed, bIndeterminate, bEnabled,
                                               (m_nPaintOptionFlags & 0x01) != 0, false, false, 0, hFont, bDropDown,
                                               0, !(bEnabled && (bHover || bPressed)));
    data.m_rcContentPadding = GetContentMargins();
    data.m_nTextAlign = GetTextAlignment();
    data.m_nIconAlign = GetIconAlignment();
    data.m_rcIconMargins = GetIconMargins();
    // The paint manager turns the text margins for a vertical button.
    data.m_rcTextMargins = GetTextMargins();
    // The same test as in CalculateLayout, so text is painted with wrapping just when it was
    // measured that way.
    data.m_bWordBreak = GetTextWrapWidth() >= 0;
    data.m_clrIconTint = GetDisabledIconColor(dc);
    data.m_bChecked = (GetStyle() & styleChecked) != 0;
    if (bFocused) {
        data.m_bFocused = true;
        data.m_nFocusMode = 1;  // also around a button that shows no text
    }
    if (IsSeparatedDropDown()) {
        data.m_bSeparatedDropDown = true;
        const bool bDropDownHot = (m_nOptionFlags & optionDropDownHot) != 0;
        // The drop-down part looks pressed only if it was the hot part; a press on the main part
        // leaves it at rest.
        data.m_bDropDownPressed = bDropDownHot && bPressed && !bCustomize;
    }
    // Must follow all the state assignments above: the menu supplies the look of the joined
    // button, so its hover, pressed, checked and border settings are withdrawn here.
    if (IsPaintedIntoOpenMenu(*this, pBar)) {
        data.m_bHover = false;
        data.m_bPressed = false;
        data.m_bChecked = false;
        data.m_bDrawBorder = false;
        data.m_bDropDownPressed = false;
        data.m_bTransparent = true;
    }
    g_PaintManagerHolder->PaintPushButton(dc, data);

    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    // Only the button whose node is the site's active one is framed, and after its own painting,
    // so the frame lies on top.
    if (pSite != NULL && pSite->IsCustomizeMode() && m_pCmdNodeActive != NULL
        && pSite->GetActiveNode() == m_pCmdNodeActive)
        g_PaintManagerHolder->PaintDoubleFrame(dc, rcButton);
    // Children come last and so cover the button's face.
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}
