// Ribbon buttons of the Office 2007 and 2010 skins: a large button's upper
// and lower image, a small button's image (command and drop-down part of a
// split one), a tool-group member's image by its place in the group with
// the splitter and arrow of a split member; rows by state through the
// edition's row tables, the partner row on the part that is not active.
// An edition without the layout's image draws the button as the base does.
#include "ExtBarButton.h"
#include "ExtBarCheckBoxButton.h"
#include "ExtBarRadioBoxButton.h"
#include "ExtCmdIcon.h"
#include "ExtIsRibbonToolGroup.h"
#include "ExtMenuControlBar.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerOffice2007.h"
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonNodes.h"

namespace {

// The layout decides which images, row table and text alignment PaintRibbonButton uses. Small
// buttons and tool-group members share SmallStates, while large ones take their indexes from
// LargeStates.
enum RibbonLayout { layoutToolGroupMember = 0, layoutSmall = 1, layoutLarge = 2 };

// For a ribbon button with a parent, a tool-group parent wins over the size level; outside such a
// group level 2 gives the large layout and every other level the small one. Other buttons count as
// members only through a tool-group parent, and a file, check box or radio button stays small even
// there.
RibbonLayout LayoutOf(CExtBarButton* pButton)
{
    CExtBarButton* pParent = pButton->GetParentButtonImpl();
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton))) {
        if (pParent != NULL)
            return IsRibbonToolGroup(pParent) ? layoutToolGroupMember
                                              : (pButton->GetRibbonSizeLevel() == 2 ? layoutLarge : layoutSmall);
        // A ribbon button without a parent is never large, whatever its size level: its node makes
        // it small, or it falls back to a member, which PlaceInGroup then treats as standing
        // alone.
        CExtRibbonNode* pNode = pButton->GetRibbonNodeImpl();
        return pNode != NULL && pNode->IsInQuickAccessOrRightButtons() ? layoutSmall : layoutToolGroupMember;
    }
    const bool bOwnLook = pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)) ||
                          pButton->IsKindOf(RUNTIME_CLASS(CExtBarCheckBoxButton)) ||
                          pButton->IsKindOf(RUNTIME_CLASS(CExtBarRadioBoxButton));
    return IsRibbonToolGroup(pParent) && !bOwnLook ? layoutToolGroupMember : layoutSmall;
}

// The place of a member in its tool group: alone, first, middle, last.
int PlaceInGroup(CExtBarButton* pButton)
{
    CExtBarButton* pParent = pButton->GetParentButtonImpl();
    if (pParent == NULL)
        return 0;
    // The result indexes m_bmpRibbonToolGroupButton, so it has to stay within 0 to 3. In a group
    // of three, indexes 0, 1 and 2 give 1, 2 and 3; a group of one gives 0.
    const int nCount = pParent->GetChildButtonCount(), nIndex = pParent->GetChildButtonIndex(pButton);
    if (nCount <= 1)
        return 0;
    return nIndex <= 0 ? 1 : (nIndex >= nCount - 1 ? 3 : 2);
}

// Here w is the index for the command or upper part and v the one for the drop-down or lower part.
// Both are positions in the edition's row tables, not image rows; RowAt translates them.
struct StatePair {
    int w, v;
};

// The pointer is over the drop-down part of a split button.
bool IsDropDownHot(CExtBarButton* pButton)
{
    return (pButton->m_nOptionFlags & CExtBarButton::optionDropDownHot) != 0;
}

// The state indexes of the two parts of a small or tool-group button.
StatePair SmallStates(const CExtPaintManager::PushButtonPaintData& data, bool bMenuOpen, bool bDropDownHot)
{
    // The order of the tests is the priority: an open menu beats disabled, and disabled beats
    // pressed and hover. Index 4 marks the partner of the active part, so a split button pressed
    // on its drop-down gives {4, 2} and one pressed on its command gives {2, 4}.
    const bool bSplit = data.m_bSeparatedDropDown;
    if (bMenuOpen)
        return {4, 4};
    if (!data.m_bEnabled)
        return {0, 0};
    // An indeterminate button looks pressed only while the pointer is elsewhere; under the pointer
    // it falls through to the hover pair.
    if (data.m_bPressed || (data.m_bIndeterminate && !data.m_bHover))
        return !bSplit ? StatePair{2, 2} : (data.m_bDropDownPressed ? StatePair{4, 2} : StatePair{2, 4});
    if (data.m_bHover)
        return !bSplit ? StatePair{1, 1} : (bDropDownHot ? StatePair{4, 1} : StatePair{1, 4});
    return {0, 0};
}

// The upper and lower part's state indexes of a large button.
StatePair LargeStates(const CExtPaintManager::PushButtonPaintData& data, bool bMenuOpen, bool bDropDownHot)
{
    // Unlike in SmallStates, the indeterminate look comes last, so it shows only at rest. The
    // partner index is 2 here: hovering over the upper part gives {1, 2}, pressing it gives {3,
    // 2}.
    const bool bSplit = data.m_bSeparatedDropDown;
    if (bMenuOpen)
        return {7, 7};
    if (!data.m_bEnabled)
        return {0, 0};
    if (data.m_bPressed)
        return !bSplit ? StatePair{3, 3} : (data.m_bDropDownPressed ? StatePair{2, 3} : StatePair{3, 2});
    if (data.m_bHover)
        return !bSplit ? StatePair{1, 1} : (bDropDownHot ? StatePair{2, 1} : StatePair{1, 2});
    if (data.m_bIndeterminate)
        return {6, 6};
    return {0, 0};
}

// The separator in the gap between the button's tool group and the next
// one, when the group is neither first nor last in its own group and both
// stand in one row.
void PaintToolGroupGap(CExtPaintManager& pm, CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    // This runs for each member painted, not once per group, so the same separator is drawn again
    // with every member.
    CExtBarButton* pGroup = pButton->GetParentButtonImpl();
    CExtBarButton* pOuter = pGroup != NULL ? pGroup->GetParentButtonImpl() : NULL;
    if (pOuter == NULL)
        return;
    const int nIndex = pOuter->GetChildButtonIndex(pGroup);
    // Of four children in the outer group only indexes 1 and 2 go on. This also ensures that
    // nIndex + 1 below is a valid position.
    if (nIndex <= 0 || nIndex >= pOuter->GetChildButtonCount() - 1)
        return;
    CExtBarButton* pNext = pOuter->GetChildButton(nIndex + 1);
    if (pNext == NULL)
        return;
    // Both rectangles must share top and bottom and leave a real gap. A group ending at 100 and a
    // neighbour starting at 104 give a separator 4 wide; touching groups give none.
    const CRect rc = pGroup->Rect(), rcNext = pNext->Rect();
    if (rc.top != rcNext.top || rc.bottom != rcNext.bottom || rc.right >= rcNext.left)
        return;
    pm.PaintRibbonSeparator(dc, CRect(rc.right, rc.top, rcNext.left, rc.bottom), pButton, lParam);
}

// An index outside the table gives -1, meaning no row. Callers either test for it or hand it to
// PaintRibbonRow, which leaves the decision to RowSource. nCount must not exceed the length of the
// table.
int RowAt(const int* pRows, int nCount, int nIndex)
{
    return nIndex >= 0 && nIndex < nCount ? pRows[nIndex] : -1;
}

// Disabled wins over pressed and pressed over hover. An open menu or an indeterminate state
// changes the background but not the icon.
int IconState(const CExtPaintManager::PushButtonPaintData& data)
{
    if (!data.m_bEnabled)
        return CExtCmdIcon::stateDisabled;
    if (data.m_bPressed)
        return CExtCmdIcon::statePressed;
    return data.m_bHover ? CExtCmdIcon::stateHover : CExtCmdIcon::stateNormal;
}

}  // namespace

// Stretches one row of a skin image over rcDst. rcTrim is cut from the source only, so the
// remaining pixels still fill the whole destination; a row 22 high with a bottom trim of 3
// supplies its upper 19 lines.
void CExtPaintManagerOffice2007_Impl::PaintRibbonRow(CDC& dc, CExtBitmap& bmp, int nRow, int nRowHeight,
                                                     const RECT& rcDst, const RECT& rcBorders, BYTE nAlpha,
                                                     const RECT& rcTrim)
{
    RECT rcSrc;
    if (rcDst.right <= rcDst.left || rcDst.bottom <= rcDst.top ||
        !office2007::RowSource(bmp, nRow, nRowHeight, rcSrc))
        return;
    rcSrc.left += rcTrim.left;
    rcSrc.top += rcTrim.top;
    rcSrc.right -= rcTrim.right;
    rcSrc.bottom -= rcTrim.bottom;
    // A trim as large as the row leaves nothing to stretch, so the part is skipped.
    if (rcSrc.right <= rcSrc.left || rcSrc.bottom <= rcSrc.top)
        return;
    bmp.AlphaBlendSkin(dc, rcDst, rcSrc, rcBorders, office2007::drawStretched, true, true, nAlpha);
}

COLORREF CExtPaintManagerOffice2007_Impl::RibbonButtonTextColor(CExtBarButton* pButton,
                                                                const PushButtonPaintData& data)
{
    // Only at rest does a button among the right buttons take the caption's text colour; under the
    // pointer or pressed it has a button background behind it and returns to the ordinary button
    // colours.
    if (IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Obsidian)) && !data.m_bHover && !data.m_bPressed) {
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
        CExtCustomizeCmdTreeNode* pParent = pNode != NULL ? pNode->GetParentNode() : NULL;
        const COLORREF clrCaption = data.m_bEnabled ? m_clrNcCaptionTextActive : m_clrNcCaptionTextInactive;
        // An edition without caption text keeps the button's colour.
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeRightButtonsCollection)) &&
            clrCaption != COLORREF(-1))
            return clrCaption;
    }
    return data.m_bEnabled ? m_clrRibbonButtonText : m_clrRibbonButtonTextDisabled;
}

// Accepts NULL and a button without a bar, both answering false. A button on a bar that is not a
// CExtMenuControlBar also counts as closed, whatever menu it may have open.
bool CExtPaintManagerOffice2007_Impl::IsRibbonButtonMenuOpen(CExtBarButton* pButton)
{
    CExtToolControlBar* pBar = pButton != NULL ? pButton->GetBar() : NULL;
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) && office2007::IsMenuOpenFrom(pButton);
}

// Geometry is settled first, then background, icon and text are painted in that order, since each
// lies on top of the one before.
void CExtPaintManagerOffice2007_Impl::PaintRibbonButton(CDC& dc, PushButtonPaintData& data)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonButton(dc, data);
        return;
    }
    if (data.m_rcButton.IsRectEmpty() || !dc.RectVisible(&data.m_rcButton))
        return;
    CExtBarButton* pButton = DYNAMIC_DOWNCAST(CExtBarButton, data.m_pHelper);
    if (pButton == NULL)
        return;
    const RibbonLayout layout = LayoutOf(pButton);
    const bool bSplit = data.m_bSeparatedDropDown;
    // An edition without this layout's images: the base look.
    const bool bHasImages =
        layout == layoutLarge   ? !m_bmpRibbonLargeButtonTop.IsEmpty() && !m_bmpRibbonLargeButtonBottom.IsEmpty()
        : layout == layoutSmall ? !(bSplit ? m_bmpRibbonSmallSplitButton[0] : m_bmpRibbonSmallButton).IsEmpty()
                                : !m_bmpRibbonToolGroupButton[PlaceInGroup(pButton)].IsEmpty();
    // The check comes before anything is drawn, so a button is painted wholly by the base or
    // wholly here, never as a mixture.
    if (!bHasImages) {
        CExtPaintManagerOffice2003::PaintRibbonButton(dc, data);
        return;
    }
    const LPARAM lParam = data.m_lParam;
    const bool bTracksMenu = pButton->IsAbleToTrackMenu();
    const bool bGroup = pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup));
    const bool bPlainBarButton = !pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButton)) && layout == layoutSmall;

    CRect rcMargins(0, 0, 0, 0);
    GetRibbonButtonMargins(&rcMargins, pButton, lParam);
    // The margins shrink only the area for icon and text; the backgrounds below still fill the
    // whole of m_rcButton.
    CRect rcContent = data.m_rcButton;
    rcContent.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
    CString strSingleLine = ExtRibbonSingleLineText(data.m_pszText);
    strSingleLine.TrimLeft(_T(" "));
    // A large button keeps its text as given, with any line breaks, and NULL becomes an empty
    // string. Whether there is text at all is judged by the trimmed single line in every layout.
    const CString strText =
        layout == layoutLarge ? CString(data.m_pszText != NULL ? data.m_pszText : _T("")) : strSingleLine;
    const bool bHasText = !strSingleLine.IsEmpty();

    // The icon's box.
    CExtCmdIcon* pIcon = pButton->GetIconImpl();
    const bool bHasIcon = pIcon != NULL && !pIcon->IsEmpty();
    const int nLevel = pButton->GetRibbonSizeLevel();
    CSize sizeIcon(0, 0);
    CRect rcIcon(0, 0, 0, 0), rcText = rcContent;
    if (bHasIcon) {
        GetRibbonIconSize(&sizeIcon, pButton, nLevel, lParam);
        const int nGap = GetRibbonIconTextGap(&dc, nLevel, pButton, lParam);
        if (layout == layoutLarge) {
            rcIcon.left = rcContent.left + (rcContent.Width() - sizeIcon.cx) / 2;
            rcIcon.top = rcContent.top + 4;
            rcText.top = rcIcon.top + sizeIcon.cy + nGap;
        } else if (bHasText) {
            // Icon and text stand side by side: with a content height of 22 and an icon 16 high
            // the icon starts 3 below the top, and the text starts one gap after the icon's width.
            rcIcon.left = rcContent.left;
            rcIcon.top = rcContent.top + (rcContent.Height() - sizeIcon.cy) / 2;
            rcText.left = rcContent.left + sizeIcon.cx + nGap;
        } else {
            // An icon alone is centred in the full button, not in the content area, minus the
            // drop-down part if there is one. A button 40 wide with a drop-down of 12 leaves 28,
            // so a 16 wide icon starts at 28 - 16 = 12, halved, plus 1, which is 7.
            CRect rcCentre = data.m_rcButton;
            if (bTracksMenu && !bGroup)
                rcCentre.right -= GetDropDownButtonWidth(pButton, lParam);
            rcIcon.left = rcCentre.left + (rcCentre.Width() - sizeIcon.cx) / 2 + 1;
            rcIcon.top = rcCentre.top + (rcCentre.Height() - sizeIcon.cy) / 2;
        }
        rcIcon.right = rcIcon.left + sizeIcon.cx;
        rcIcon.bottom = rcIcon.top + sizeIcon.cy;
    }

    // The background.
    const bool bMenuOpen = IsRibbonButtonMenuOpen(pButton);
    bool bArrow = data.m_bDropDown;
    BYTE nAlpha = 255;
    // An indeterminate button at rest gets a fainter background, 96 of 255; hover or a press
    // restores full strength. The icon and text are not affected.
    if (data.m_bEnabled && data.m_bIndeterminate && !data.m_bHover && !data.m_bPressed && !data.m_bDropDownPressed)
        nAlpha = 96;
    const RECT rcNoTrim = {0, 0, 0, 0};
    const office2007::StretchModeScope stretch(dc);
    if (layout == layoutLarge) {
        // rcText.top after this call is the seam between the upper and lower image, so the call
        // must come before both are drawn.
        GetRibbonLargeButtonTextRect(&rcText, pButton);
        const StatePair states = LargeStates(data, bMenuOpen, IsDropDownHot(pButton));
        const int nTop = RowAt(m_arrRibbonLargeTopRows, 8, states.w),
                  nBottom = RowAt(m_arrRibbonLargeBottomRows, 8, states.v);
        // Both halves are drawn or neither, so a state with no row in one table shows no half
        // background.
        if (nTop >= 0 && nBottom >= 0) {
            // Without a split the inner edges are cut from both images so that they join as one
            // surface; a split button keeps them as the line between its parts.
            const RECT rcTrimTop = {0, 0, 0, bSplit ? 0 : m_rcRibbonLargeButtonTopBorders.bottom};
            const RECT rcTrimBottom = {0, bSplit ? 0 : m_rcRibbonLargeButtonTopBorders.top, 0, 0};
            PaintRibbonRow(dc, m_bmpRibbonLargeButtonTop, nTop, m_nRibbonLargeButtonTopRowHeight,
                           CRect(data.m_rcButton.left, data.m_rcButton.top, data.m_rcButton.right, rcText.top),
                           m_rcRibbonLargeButtonTopBorders, nAlpha, rcTrimTop);
            PaintRibbonRow(dc, m_bmpRibbonLargeButtonBottom, nBottom, m_nRibbonLargeButtonBottomRowHeight,
                           CRect(data.m_rcButton.left, rcText.top, data.m_rcButton.right, data.m_rcButton.bottom),
                           m_rcRibbonLargeButtonBottomBorders, nAlpha, rcTrimBottom);
        }
    } else if (layout == layoutSmall) {
        const StatePair states = SmallStates(data, bMenuOpen, IsDropDownHot(pButton));
        const int nRow = RowAt(m_arrRibbonSmallButtonRows, 6, states.w);
        if (nRow >= 0 && !bSplit) {
            PaintRibbonRow(dc, m_bmpRibbonSmallButton, nRow, m_nRibbonSmallButtonRowHeight, data.m_rcButton,
                           m_rcRibbonSmallButtonBorders, nAlpha, rcNoTrim);
        } else if (nRow >= 0) {
            // The drop-down image is narrower than the drop-down part by 1 and the right border: a
            // width of 13 with a border of 2 gives 10. Both rectangles use the same dividing edge,
            // so they neither overlap nor leave a gap.
            const int nDropDown = GetDropDownButtonWidth(pButton, lParam) - 1 - m_rcRibbonSmallButtonBorders.right;
            CRect rcCommand = data.m_rcButton, rcDropDown = data.m_rcButton;
            rcCommand.right -= nDropDown;
            rcDropDown.left = rcCommand.right;
            PaintRibbonRow(dc, m_bmpRibbonSmallSplitButton[0], nRow, m_nRibbonSmallButtonRowHeight, rcCommand,
                           m_rcRibbonSmallButtonBorders, nAlpha, rcNoTrim);
            PaintRibbonRow(dc, m_bmpRibbonSmallSplitButton[1], RowAt(m_arrRibbonSmallDropDownRows, 6, states.v),
                           m_nRibbonSmallButtonRowHeight, rcDropDown, m_rcRibbonSmallButtonBorders, nAlpha,
                           rcNoTrim);
        }
    } else {
        // Keeps the text painter from drawing an arrow; a split member gets its arrow from the
        // image further down.
        bArrow = false;
        // The icon moves to 3 pixels from the button's left edge, leaving the right side to the
        // drop-down part; its height position stays.
        if (bTracksMenu && bHasIcon)
            rcIcon.OffsetRect(data.m_rcButton.left + 3 - rcIcon.left, 0);
        if (IsRibbonToolGroupSeparatorVisible())
            PaintToolGroupGap(*this, dc, pButton, lParam);
        CExtBitmap& bmp = m_bmpRibbonToolGroupButton[PlaceInGroup(pButton)];
        const StatePair states = SmallStates(data, bMenuOpen, IsDropDownHot(pButton));
        const int nRowW = RowAt(m_arrRibbonToolGroupButtonRows, 6, states.w),
                  nRowV = RowAt(m_arrRibbonToolGroupButtonRows, 6, states.v);
        const int nDropDown = GetDropDownButtonWidth(pButton, lParam);
        const CRect rcDropDown(data.m_rcButton.right - nDropDown, data.m_rcButton.top, data.m_rcButton.right,
                               data.m_rcButton.bottom);
        if (bSplit && nRowV >= 0) {
            CRect rcCommand = data.m_rcButton;
            rcCommand.right = rcDropDown.left;
            RECT rcBordersCommand = m_rcRibbonToolGroupButtonBorders, rcBordersDropDown = rcBordersCommand;
            // The trims must be read before the borders are set to 0 below, or they would be 0
            // too. Trimming the inner border and zeroing it together let the two parts meet
            // without an edge between them.
            const RECT rcTrimCommand = {0, 0, rcBordersCommand.right, 0};
            const RECT rcTrimDropDown = {rcBordersDropDown.left, 0, 0, 0};
            rcBordersCommand.right = 0;
            rcBordersDropDown.left = 0;
            PaintRibbonRow(dc, bmp, nRowW, m_nRibbonToolGroupButtonRowHeight, rcCommand, rcBordersCommand, nAlpha,
                           rcTrimCommand);
            PaintRibbonRow(dc, bmp, nRowV, m_nRibbonToolGroupButtonRowHeight, rcDropDown, rcBordersDropDown, nAlpha,
                           rcTrimDropDown);
        } else {
            // Also reached by a split member whose drop-down state has no row: the command's row
            // then covers the whole button.
            PaintRibbonRow(dc, bmp, nRowW, m_nRibbonToolGroupButtonRowHeight, data.m_rcButton,
                           m_rcRibbonToolGroupButtonBorders, nAlpha, rcNoTrim);
        }
        if (bSplit) {
            // The splitter appears only on an enabled button that is hovered, pressed or
            // indeterminate. Its second image goes with the pressed look, by the same condition
            // SmallStates uses.
            const bool bActive = data.m_bHover || data.m_bPressed || data.m_bIndeterminate;
            CExtBitmap& bmpSplitter =
                m_bmpRibbonToolGroupSplitter[(data.m_bPressed || (data.m_bIndeterminate && !data.m_bHover)) ? 1 : 0];
            if (bActive && data.m_bEnabled && !bmpSplitter.IsEmpty()) {
                const CSize size = bmpSplitter.GetSize();
                // The splitter covers the last columns of the command part, ending where the
                // drop-down begins, so it has to be drawn after the backgrounds.
                const CRect rcSplitter(rcDropDown.left - size.cx, data.m_rcButton.top, rcDropDown.left,
                                       data.m_rcButton.bottom);
                bmpSplitter.AlphaBlendSkinWhole(dc, rcSplitter, m_rcRibbonToolGroupSplitterBorders,
                                                office2007::drawStretched, true, true, 255);
            }
            if (data.m_bDropDown && !m_bmpRibbonDropDownArrow.IsEmpty()) {
                const CSize size = m_bmpRibbonDropDownArrow.GetSize();
                m_bmpRibbonDropDownArrow.AlphaBlendAt(dc, rcDropDown.left + (rcDropDown.Width() - size.cx) / 2,
                                                      rcDropDown.top + (rcDropDown.Height() - size.cy) / 2, size.cx,
                                                      size.cy, 255);
            }
        }
    }

    // The icon at its own size, centred on its box.
    if (bHasIcon) {
        // A large button with neither text nor arrow has nothing below its icon, so the icon is
        // centred over the full height instead of sitting 4 below the content's top.
        CRect rcPlace = rcIcon;
        if (layout == layoutLarge && !bHasText && !data.m_bDropDown)
            rcPlace.OffsetRect(0, data.m_rcButton.top + (data.m_rcButton.Height() - sizeIcon.cy) / 2 - rcPlace.top);
        // The icon is not scaled to its box: one 32 wide in a box of 16 starts 8 to the left and
        // overlaps both sides equally.
        const CSize sizeReal = pIcon->GetSize();
        pIcon->Paint(this, dc.GetSafeHdc(), rcPlace.left + (rcPlace.Width() - sizeReal.cx) / 2,
                     rcPlace.top + (rcPlace.Height() - sizeReal.cy) / 2, sizeReal.cx, sizeReal.cy, IconState(data),
                     255);
    }

    // The text and the drop-down arrow.
    if (!bHasText && !bArrow)
        return;
    // Without DT_SINGLELINE a large button's text may take several lines. The others get one
    // vertically centred line, which starts at the left for plain bar buttons.
    UINT nFormat = DT_CENTER;
    if (layout != layoutLarge)
        nFormat = DT_SINGLELINE | DT_VCENTER | (bPlainBarButton ? 0 : DT_CENTER);
    ExtDcTextStateKeeper keep(dc.GetSafeHdc());
    const HFONT hFont = ExtRibbonButtonFont(*this, pButton, false);
    // With no font the context's current one is used. Otherwise the old font is selected back
    // after drawing, so the context does not keep hold of this one.
    const HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RibbonButtonTextColor(pButton, data));
    // Draws the arrow as well when bArrow is set, which is why a button without text still gets
    // here.
    PaintRibbonButtonText(dc, strText, rcText, nFormat, bArrow, 0, &m_bmpRibbonDropDownArrow, data.m_pHelper, lParam);
    if (hOldFont != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
}
