// Ribbon groups of the Office 2007 and 2010 skins: a collapsed group is the
// collapsed-group image by state with the group's icon (in its frame image
// when the edition has one) and its caption over the drop-down arrow; an
// expanded group is the group image, its caption band at the top or bottom,
// with the caption text (a shadow first when the edition has one). A
// collapsed group shows its node's small icon (the first release its large
// one at 32 x 32); the first release closes a page's row with an empty
// group. An edition without the group images keeps the base look.
#include "ExtPaintManagerOffice2007.h"

#include "ExtCmdIcon.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerRibbonMeasure.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonNode.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

#include <algorithm>

namespace {

// The group caption font.
HFONT CaptionFont(CFont& font) { return (HFONT)font.GetSafeHandle(); }

// The first release's collapsed groups show their icon at this size at any
// DPI.
const int kR1CollapsedIconSide = 32;

}  // namespace

// Paints one group image in two parts so that the caption band can take the height of the caption
// text while the body takes the rest. With an image 60 high, a band of 17, a caption of 20 at the
// bottom and a target 90 high, source rows 0 to 43 fill target rows 0 to 70, and source rows 43 to
// 60 fill rows 70 to 90. PaintRibbonGroupButton uses it for expanded groups, and the first release
// for the empty rest of a page's row.
void CExtPaintManagerOffice2007_Impl::PaintRibbonGroupImage(CDC& dc, CExtBitmap& bmp, const RECT& rc, int nCaption,
                                                            bool bCaptionAtTop)
{
    const CSize size = bmp.GetSize();
    const int nBand = std::min<int>(m_nRibbonGroupCaptionBand, size.cy);
    // Without a caption height, or when the band is missing or covers the whole image, there is
    // nothing to split, and the image is drawn in one piece.
    if (nCaption <= 0 || nBand <= 0 || nBand >= size.cy) {
        bmp.AlphaBlendSkinWhole(dc, rc, m_rcRibbonGroupBorders, office2007::drawStretched, true, false, 255);
        return;
    }
    CRect rcBody(rc), rcBand(rc), rcBodySrc(0, 0, size.cx, size.cy), rcBandSrc(0, 0, size.cx, size.cy);
    // Target and source must be cut on the same side, or the caption part of the image would land
    // in the body.
    if (bCaptionAtTop) {
        rcBand.bottom = rcBand.top + nCaption;
        rcBody.top = rcBand.bottom;
        rcBandSrc.bottom = nBand;
        rcBodySrc.top = nBand;
    } else {
        rcBand.top = rcBand.bottom - nCaption;
        rcBody.bottom = rcBand.top;
        rcBandSrc.top = size.cy - nBand;
        rcBodySrc.bottom = size.cy - nBand;
    }
    // Both parts use the same border sizes, although each is only a slice of the image.
    bmp.AlphaBlendSkin(dc, rcBody, rcBodySrc, m_rcRibbonGroupBorders, office2007::drawStretched, true, false, 255);
    bmp.AlphaBlendSkin(dc, rcBand, rcBandSrc, m_rcRibbonGroupBorders, office2007::drawStretched, true, false, 255);
}

// Lets the shared page painting run first and then fills the space right of the last visible group
// with the normal group image. The order matters, because the page image would otherwise cover the
// filler.
void CExtPaintManagerOffice2007_R1::PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam)
{
    CExtPaintManagerOffice2007_Impl::PaintRibbonPage(dc, rc, pPage, lParam);
    if (IsHighContrastFace() || pPage == NULL || m_bmpRibbonGroup[0].IsEmpty())
        return;
    CExtRibbonButtonGroup* pLast = NULL;
    // The last group is the visible one with the highest index, not the one found to lie furthest
    // right. Null entries, invisible groups and groups with the hidden style are passed over.
    for (int i = 0; i < pPage->GetGroupButtonCount(); i++) {
        CExtRibbonButtonGroup* pGroup = pPage->GetGroupButton(i);
        if (pGroup != NULL && pGroup->IsVisible() && (pGroup->GetStyle() & CExtBarButton::styleHidden) == 0)
            pLast = pGroup;
    }
    if (pLast == NULL)
        return;
    // Caption height and caption side are taken from the last group, so the filler's band lines up
    // with its neighbour's. Without a caption height no filler is painted.
    const int nCaption = GetRibbonGroupCaptionTextHeight(pLast, lParam);
    if (nCaption <= 0)
        return;
    // The rest of the row looks like one more group without content.
    const CRect rcLast = pLast->GetRect();
    // The filler keeps the top and bottom of the last group and runs to the right edge of the
    // page: with a group ending at 620 on a page ending at 800 it covers 620 to 800. If the group
    // already reaches the edge, the rectangle is empty and nothing is drawn.
    const CRect rcRest(rcLast.right, rcLast.top, rc.right, rcLast.bottom);
    if (rcRest.IsRectEmpty() || !dc.RectVisible(&rcRest))
        return;
    PaintRibbonGroupImage(dc, m_bmpRibbonGroup[0], rcRest, nCaption, RibbonIsGroupCaptionAtTop(pLast, lParam));
}

CExtCmdIcon* CExtPaintManagerOffice2007_Impl::RibbonNodeSmallIcon(CExtBarButton* pButton, LPARAM lParam)
{
    return ExtRibbonNodeIcon(*this, pButton, false, lParam);
}

// Despite its name this returns the node's small icon outside high contrast. The collapsed branch
// of PaintRibbonGroupButton gets its icon here, and the first release overrides it to get a large
// one.
CExtCmdIcon* CExtPaintManagerOffice2007_Impl::GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonButtonLargeIcon(pButton, lParam);
    return RibbonNodeSmallIcon(pButton, lParam);
}

// Calls the Office 2003 class directly, because the override in between would return the small
// icon. A missing or empty icon is handed back unchanged, so callers must still test for both.
CExtCmdIcon* CExtPaintManagerOffice2007_R1::GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam)
{
    CExtCmdIcon* pIcon = CExtPaintManagerOffice2003::GetRibbonButtonLargeIcon(pButton, lParam);
    if (IsHighContrastFace() || pIcon == NULL || pIcon->IsEmpty())
        return pIcon;
    const CSize sizeFixed(kR1CollapsedIconSide, kR1CollapsedIconSide);
    // An icon that already has the fixed size is returned itself, without a copy.
    if (pIcon->GetSize() == sizeFixed)
        return pIcon;
    // The node keeps its large icon for large buttons; the scaled copy is
    // the skin's.
    if (!m_iconCollapsedGroup.AssignScaled(*pIcon, sizeFixed))
        return pIcon;
    // The scaled copy lives in a single member shared by all groups. The next call that scales an
    // icon overwrites it, so the result has to be painted before another group's icon is
    // requested.
    return &m_iconCollapsedGroup;
}

// Paints a top-level group, either collapsed to a button or expanded. The collapsed form has
// images for hover, pressed and open menu; the expanded form reacts only to hover. The text is
// drawn on top of the image, so the image always comes first.
void CExtPaintManagerOffice2007_Impl::PaintRibbonGroupButton(CDC& dc, const RECT& rc, CExtBarButton* pGroupButton,
                                                             LPARAM lParam)
{
    if (pGroupButton == NULL)
        return;
    // A button that is not a CExtRibbonButtonGroup leaves pGroup null and is painted as an
    // expanded group, so later uses of pGroup need their own test.
    CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pGroupButton);
    const bool bCollapsed = pGroup != NULL && pGroup->IsCollapsed();
    // Only the normal image of the form about to be painted is tested. This is what lets the later
    // code fall back to index 0 without another check.
    const bool bHaveImages = bCollapsed ? !m_bmpRibbonGroupCollapsed[0].IsEmpty() : !m_bmpRibbonGroup[0].IsEmpty();
    if (IsHighContrastFace() || !bHaveImages) {
        CExtPaintManagerOffice2003::PaintRibbonGroupButton(dc, rc, pGroupButton, lParam);
        return;
    }
    // A group inside another button draws nothing here; only top-level groups have a frame of
    // their own.
    if (pGroupButton->GetParentButtonImpl() != NULL || ::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    const bool bEnabled = pGroupButton->IsEnabled();
    CExtToolControlBar* pBar = pGroupButton->GetBar();
    // Hover does not count while the bar has a tracking index of 0 or more, so a group does not
    // light up while another button is being tracked.
    const bool bHot = bEnabled && pGroupButton->IsHover() && (pBar == NULL || pBar->m_nTrackingButtonIndex < 0);
    const bool bPressed = bEnabled && pGroupButton->IsPressed();
    const bool bMenuOpen = office2007::IsMenuOpenFrom(pGroupButton);
    const CString strText = ExtRibbonSingleLineText(pGroupButton->GetText());
    ExtDcTextStateKeeper keep(dc.GetSafeHdc());
    // The old font has to be selected back on both ways out, at the end of the collapsed branch
    // and at the end of the method.
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), CaptionFont(m_FontAuxiliary1));
    dc.SetBkMode(TRANSPARENT);

    if (bCollapsed) {
        // An open menu wins over pressed, and pressed over hover: a group that is hovered, pressed
        // and has its menu open gets state 3. The menu state does not depend on the group being
        // enabled.
        const int nState = bMenuOpen ? 3 : bPressed ? 2 : bHot ? 1 : 0;
        // An edition may lack some of the state images; the normal one then stands in.
        CExtBitmap& bmp = m_bmpRibbonGroupCollapsed[m_bmpRibbonGroupCollapsed[nState].IsEmpty() ? 0 : nState];
        bmp.AlphaBlendSkinWhole(dc, rc, m_rcRibbonGroupCollapsedBorders, office2007::drawStretched, true, false, 255);
        // The caption starts 16 below the top without an icon.
        CRect rcText(rc.left, rc.top + 16, rc.right, rc.bottom);
        // The call reaches the edition's own choice of icon, so the layout below works from the
        // size returned and assumes none.
        CExtCmdIcon* pIcon = GetRibbonButtonLargeIcon(pGroupButton, lParam);
        if (pIcon != NULL && !pIcon->IsEmpty()) {
            const CSize sizeIcon = pIcon->GetSize();
            const int x = rc.left + (rc.right - rc.left - sizeIcon.cx) / 2;
            int y;
            // With a frame image the frame has a fixed distance from the top and the icon follows
            // it; without one the icon is placed by the height of the whole button.
            if (!m_bmpRibbonGroupIconFrame.IsEmpty()) {
                const CSize sizeFrame = m_bmpRibbonGroupIconFrame.GetSize();
                const int xFrame = rc.left + (rc.right - rc.left - sizeFrame.cx) / 2;
                const int yFrame = rc.top + m_nRibbonGroupIconFrameTop;
                m_bmpRibbonGroupIconFrame.AlphaBlendAt(dc, xFrame, yFrame, sizeFrame.cx, sizeFrame.cy, 255);
                // The 8 lifts the icon 4 above the middle of the frame: a 16 high icon in a 32
                // high frame starts (32 - 16 - 8) / 2 = 4 below the frame's top, not 8. The
                // caption then starts 2 below the frame.
                y = yFrame + (sizeFrame.cy - sizeIcon.cy - 8) / 2;
                rcText.top = yFrame + sizeFrame.cy + 2;
            } else {
                // The icon sits 6 above the middle. In a button 90 high a 32 high icon starts at
                // 29 - 6 = 23, and the caption at 23 + 32 + 7 = 62.
                y = rc.top + (rc.bottom - rc.top - sizeIcon.cy) / 2 - 6;
                rcText.top = y + sizeIcon.cy + 7;
            }
            pIcon->Paint(this, dc.GetSafeHdc(), x, y, sizeIcon.cx, sizeIcon.cy, CExtCmdIcon::stateNormal, 255);
        }
        if (!strText.IsEmpty()) {
            // The first release moves the whole text rectangle up by 5, while the other editions
            // above 96 DPI only push its top down by 10 and keep the bottom.
            if (IsR1())
                rcText.OffsetRect(0, -5);
            else if (g_PaintManagerHolder.GetDpiY() > 96)
                rcText.top += 10;
            dc.SetTextColor(m_clrRibbonGroupCollapsedText);
            PaintRibbonButtonText(dc, strText, rcText, DT_CENTER, true, 0, &m_bmpRibbonDropDownArrow, pGroupButton,
                                  lParam);
        }
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        return;
    }

    // Expanded: the body and the caption band from their parts of the image.
    CExtBitmap& bmp = m_bmpRibbonGroup[bHot && !m_bmpRibbonGroup[1].IsEmpty() ? 1 : 0];
    const int nCaption = GetRibbonGroupCaptionTextHeight(pGroupButton, lParam);
    const bool bTop = RibbonIsGroupCaptionAtTop(pGroupButton, lParam);
    // A page in a popup that shows no group captions.
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pBar);
    // The skin's own RibbonIsGroupCollapsedSkinned answers true outside high contrast, so captions
    // are suppressed here only for an edition that overrides it, as the first release does.
    const bool bCaptionSuppressed =
        pPage != NULL && pPage->IsCaptionLess() && !RibbonIsGroupCollapsedSkinned(pPage, lParam);
    const CSize size = bmp.GetSize();
    const int nBand = std::min<int>(m_nRibbonGroupCaptionBand, size.cy);
    // Only a suppressed caption drops the band from the image. A caption height of 0 for another
    // reason goes to PaintRibbonGroupImage, which then draws the whole image, band included.
    if (nCaption <= 0 && bCaptionSuppressed && nBand < size.cy) {
        // The image without its caption band, shrunk by 2 on every side.
        CRect rcSrc(0, 0, size.cx, size.cy);
        if (bTop)
            rcSrc.top = nBand;
        else
            rcSrc.bottom = size.cy - nBand;
        // Cutting 2 off each side leaves out the outer edge of the image. From a 60 by 60 image
        // with a band of 17 at the bottom, the part from (2, 2) to (58, 41) is stretched over the
        // group.
        rcSrc.DeflateRect(2, 2);
        if (!rcSrc.IsRectEmpty())
            bmp.AlphaBlendSkin(dc, rc, rcSrc, m_rcRibbonGroupBorders, office2007::drawStretched, true, false, 255);
    } else {
        PaintRibbonGroupImage(dc, bmp, rc, nCaption, bTop);
    }
    // This repeats the band that PaintRibbonGroupImage computes from the same values; the two must
    // stay in step or the text leaves its band.
    CRect rcBand(rc);
    if (bTop)
        rcBand.bottom = rcBand.top + nCaption;
    else
        rcBand.top = rcBand.bottom - nCaption;
    if (nCaption > 0 && !strText.IsEmpty()) {
        CRect rcText(rcBand.left + m_rcRibbonGroupBorders.left, rcBand.top + 2,
                     rcBand.right - m_rcRibbonGroupBorders.right, rcBand.bottom - 2);
        if (!bTop)
            rcText.OffsetRect(0, -1);
        if (IsColorSet(m_clrRibbonGroupCaptionShadow)) {
            CRect rcShadow(rcText);
            rcShadow.OffsetRect(m_ptRibbonGroupCaptionShadowOffset);
            dc.SetTextColor(m_clrRibbonGroupCaptionShadow);
            ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcShadow, m_dwRibbonGroupCaptionShadowFormat);
        }
        // The group's caption rectangle can only narrow the text, never widen it, and its top and
        // bottom are ignored. Text from 4 to 96 with a caption rectangle from 0 to 80 is drawn
        // from 4 to 80. An empty rectangle changes nothing.
        if (pGroup != NULL) {
            const CRect rcCaption = pGroup->GetCaptionRect();
            if (!rcCaption.IsRectEmpty()) {
                rcText.left = std::max(rcText.left, rcCaption.left);
                rcText.right = std::min(rcText.right, rcCaption.right);
            }
        }
        dc.SetTextColor(m_clrRibbonGroupCaptionText);
        ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcText, m_dwRibbonGroupCaptionFormat);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

// Paints a group shown as a plain button with its icon in the middle. True means that the
// background is dealt with; false leaves the painting to the caller.
bool CExtPaintManagerOffice2007_Impl::PaintRibbonGroupBackground(CDC& dc, const RECT& rc, CExtBarButton* pButton,
                                                                 LPARAM lParam)
{
    if (IsHighContrastFace() || pButton == NULL)
        return CExtPaintManagerOffice2003::PaintRibbonGroupBackground(dc, rc, pButton, lParam);
    // Nothing to draw still counts as done, so the caller does not start its own painting.
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return true;
    const bool bEnabled = pButton->IsEnabled();
    CExtToolControlBar* pBar = pButton->GetBar();
    const bool bMenuOpen = office2007::IsMenuOpenFrom(pButton);
    const bool bHot = bEnabled && pButton->IsHover() && (pBar == NULL || pBar->m_nTrackingButtonIndex < 0);
    const int nState = bMenuOpen ? 3 : (bEnabled && pButton->IsPressed()) ? 2 : bHot ? 1 : 0;
    // The quick access toolbar's group image, else the collapsed group's;
    // neither: the ribbon paints a plain bar button.
    CExtBitmap* pBmp = &m_bmpRibbonQatGroup[nState];
    // The fallback keeps the state and changes only the image set. There is no step back to the
    // normal state as in PaintRibbonGroupButton: if both sets lack this state, the method returns
    // false.
    if (pBmp->IsEmpty())
        pBmp = &m_bmpRibbonGroupCollapsed[nState];
    if (pBmp->IsEmpty())
        return false;
    const RECT rcBorders = {3, 3, 3, 3};
    pBmp->AlphaBlendSkinWhole(dc, rc, rcBorders, office2007::drawStretched, true, true, 255);
    // The small icon is requested directly, so the first release's icon scaled to 32 by 32 does
    // not appear here.
    CExtCmdIcon* pIcon = RibbonNodeSmallIcon(pButton, lParam);
    if (pIcon != NULL) {
        const CSize size = pIcon->GetSize();
        pIcon->Paint(this, dc.GetSafeHdc(), rc.left + (rc.right - rc.left - size.cx) / 2,
                     rc.top + (rc.bottom - rc.top - size.cy) / 2, size.cx, size.cy, CExtCmdIcon::stateNormal, 255);
    }
    return true;
}
