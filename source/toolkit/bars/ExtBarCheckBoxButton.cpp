/*
 * Draws a check-box glyph next to a toolbar button's text and sizes the button to hold both.
 * Measuring and painting fill the same glyph record, whose state number joins the check look with
 * a mouse or disabled column, and pass it to the paint manager. The layout adds the glyph and a
 * fixed gap to the base button's size, and painting splits the rectangle by the same amounts, so
 * the two must change together. In customize mode the button looks enabled and its indeterminate
 * state is not shown.
 */
#include "ExtBarCheckBoxButton.h"

#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtBarCheckBoxButton, CExtBarButton)

namespace {
// Room between the glyph and the text.
const int kBoxGap = 4;
}  // namespace

// Disabled outranks pressed, pressed outranks hot. The pressed look needs both flags, so a button
// that is tracked as pressed but not hot gets the normal look.
int CExtBarCheckBoxButton::GetBoxStateColumn()
{
    CExtToolControlBar* pBar = GetBar();
    bool bCustomize = IsBarCustomizeMode();
    bool bEnabled = !IsDisabled() || bCustomize;
    bool bHot = IsHover() && !bCustomize;
    // Unless the bar allows hovering during menu tracking, an open menu switches the hot look off.
    if (pBar == NULL || !pBar->OnQueryHoverWhileMenuTracking()) {
        if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
            bHot = false;
        // A press being tracked then counts as hot again, which lets the pressed look through
        // below even when the mouse is not over the button.
        if (!bHot && IsPressedTracking())
            bHot = true;
    }
    bool bPressed = IsPressedTracking();
    if (!bEnabled)
        return CExtPaintManager::CheckRadioPaintData::lookDisabled;
    if (bHot && bPressed)
        return CExtPaintManager::CheckRadioPaintData::lookPressed;
    if (bHot)
        return CExtPaintManager::CheckRadioPaintData::lookHovered;
    return CExtPaintManager::CheckRadioPaintData::lookNormal;
}

// Indeterminate wins over the checked style. The looks stay below 3 and the columns are multiples
// of 3, so each sum is unique: checked under the mouse is 1 + 6 = 7.
int CExtBarCheckBoxButton::GetBoxState()
{
    int nLook = CExtPaintManager::CheckRadioPaintData::stateUnchecked;
    if (IsIndeterminate() && !IsBarCustomizeMode())
        nLook = CExtPaintManager::CheckRadioPaintData::stateIndeterminate;
    else if ((GetStyle() & styleChecked) != 0)
        nLook = CExtPaintManager::CheckRadioPaintData::stateChecked;
    return nLook + GetBoxStateColumn();
}

void CExtBarCheckBoxButton::FillBoxRecord(CExtPaintManager::CheckRadioPaintData& data, const RECT& rcBox)
{
    data.m_pHelper = GetBar();
    data.m_nState = GetBoxState();
    data.m_nTextAlign = (UINT)GetIconAlignment();
    data.m_rcTextMargins = GetTextMargins();
    if (!IsHorizontalLayout()) {
        CRect rc = data.m_rcTextMargins;
        // The margins turn with the button: left, top, right, bottom of 1, 2, 3, 4 become 2, 3, 4,
        // 1.
        data.m_rcTextMargins.SetRect(rc.top, rc.right, rc.bottom, rc.left);
    }
    data.m_rcItem = rcBox;
    data.m_rcGlyph = rcBox;
    data.m_bEnabled = !IsDisabled() || IsBarCustomizeMode();
}

CSize CExtBarCheckBoxButton::MeasureBox(CDC& dc)
{
    CExtPaintManager::CheckRadioPaintData data;
    // An empty rectangle will do, as only the glyph's size is wanted.
    FillBoxRecord(data, CRect(0, 0, 0, 0));
    CSize size(0, 0);
    return g_PaintManagerHolder->GetCheckBoxGlyphSize(size, dc, data);
}

void CExtBarCheckBoxButton::PaintBox(CDC& dc, const RECT& rcBox)
{
    CExtPaintManager::CheckRadioPaintData data;
    FillBoxRecord(data, rcBox);
    g_PaintManagerHolder->PaintCheckBoxGlyph(dc, data);
}

// The glyph and gap extend the direction the bar runs in; across it the larger size wins. A base
// size of 40 x 20 with a 13 x 13 glyph gives 57 x 20 horizontally and 40 x 37 vertically.
CSize CExtBarCheckBoxButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    CSize size = CExtBarButton::CalculateLayout(dc, sizePreCalc, bHorz);
    CSize sizeBox = MeasureBox(dc);
    if (bHorz) {
        size.cx += sizeBox.cx + kBoxGap;
        size.cy = std::max(size.cy, sizeBox.cy);
    } else {
        size.cy += sizeBox.cy + kBoxGap;
        size.cx = std::max(size.cx, sizeBox.cx);
    }
    return size;
}

// The size level plays no part: the ribbon gets the ordinary toolbar size.
CSize CExtBarCheckBoxButton::MeasureRibbonButton(CDC& dc, int nLevel)
{
    (void)nLevel;
    return CalculateLayout(dc, CSize(0, 0), IsHorizontalLayout());
}

// Paints from back to front: parents, glyph, text, customize frame, children. An animation frame,
// if one is painted, replaces all of these.
void CExtBarCheckBoxButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!IsPaintAble(dc))
        return;
    if (PaintAnimationFrame(dc))
        return;
    if (bPaintParents)
        PaintParentChain(dc);
    CWnd* pCtrl = GetCtrl();
    // An embedded control stands in for the button's own drawing, except on a vertically docked
    // bar where the control is not shown.
    if (pCtrl != NULL && (!(m_nStateFlags & stateVertDocked) || IsCtrlVisibleVertically()))
        return;
    CRect rcButton = GetRect();
    if (rcButton.left >= rcButton.right || rcButton.top >= rcButton.bottom || !IsVisible() ||
        (GetStyle() & styleHidden) != 0 || !dc.RectVisible(&rcButton))
        return;

    CExtToolControlBar* pBar = GetBar();
    bool bCustomize = IsBarCustomizeMode();
    bool bHorz = IsHorizontalLayout();
    CSize sizeBox = MeasureBox(dc);
    CRect rcBox(rcButton.TopLeft(), sizeBox);
    CRect rcText = rcButton;
    if (bHorz) {
        // Centres the glyph across the bar. A 13-pixel glyph in a 22-pixel high button moves down
        // (22 - 13) / 2 = 4.
        rcBox.OffsetRect(0, (rcButton.Height() - sizeBox.cy) / 2);
        rcText.left += sizeBox.cx + kBoxGap;
    } else {
        rcBox.OffsetRect((rcButton.Width() - sizeBox.cx) / 2, 0);
        rcText.top += sizeBox.cy + kBoxGap;
    }
    PaintBox(dc, rcBox);

    CString strText = GetText();
    bool bEnabled = !IsDisabled() || bCustomize;
    bool bDropDown = IsAbleToTrackMenu() && pBar != NULL && !pBar->OnQueryMenuTrackingVeto();
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(!bHorz, false) : NULL;
    // Gets rcText rather than the whole button, which keeps the text area clear of the glyph.
    CExtPaintManager::PushButtonPaintData data(this, bHorz, rcText, strText, NULL, true, false, false,
                                               IsIndeterminate() && !bCustomize, bEnabled, false, false, false, 0,
                                               hFont, bDropDown, 0, true);
    data.m_clrIconTint = GetDisabledIconColor(dc);
    data.m_rcContentPadding = GetContentMargins();
    data.m_nTextAlign = (UINT)GetTextAlignment();
    data.m_nIconAlign = (UINT)GetIconAlignment();
    data.m_rcIconMargins = GetIconMargins();
    data.m_rcTextMargins = GetTextMargins();
    // A wrap width of 0 or more turns word breaking on; a negative one turns it off.
    data.m_bWordBreak = GetTextWrapWidth() >= 0;
    if (IsSeparatedDropDown()) {
        data.m_bSeparatedDropDown = true;
        // The flag is the one the base button's OnToolHitTest keeps up to date, so the drop-down
        // part looks pressed only if the point was last found over it.
        bool bDropDownHot = (m_nOptionFlags & optionDropDownHot) != 0;
        if (bDropDownHot && IsPressed() && !bCustomize)
            data.m_bDropDownPressed = true;
    }
    g_PaintManagerHolder->PaintPushButton(dc, data);

    if (bCustomize && pBar != NULL) {
        CExtCustomizeSite* pSite = pBar->GetCustomizeSite();
        // The NULL test matters: without it a button with no node would match a site with no
        // active node and get the frame.
        if (pSite != NULL && pSite->GetActiveNode() != NULL && pSite->GetActiveNode() == GetCmdNode(false))
            g_PaintManagerHolder->PaintDoubleFrame(dc, rcButton);
    }
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}
