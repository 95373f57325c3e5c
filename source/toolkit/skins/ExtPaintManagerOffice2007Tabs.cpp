// Tab strips of the Office 2007 skins: item backgrounds from the state rows
// of the strip side's image (tinted for panes with colours of their own),
// the item's content, the separator at its trailing edge, the border band
// toward the page and the strip's background. An edition without item
// images draws its strips as Office 2003; one without a separator or border
// image leaves that part out.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtStudioTabItemContext.h"
#include "ExtTabWnd.h"

#include <algorithm>

namespace {

// Draws tab strips one item at a time, with separate calls for the strip's background and border
// band. The images, row sizes and paddings lie in arrays indexed by the strip's side, which
// TabOrientation works out for items and the caller passes in for the strip. PaintTabItem reads
// the item's state, turns it into an image row and a text colour, then draws background, content
// and separator in that order. AdjustTabItemSize adds beforehand the room that PaintTabItem later
// takes off around the content. PaintTabItem also serves callers whose helper is a bar button and
// not a tab strip.
CExtTabWnd* AsTabStrip(CObject* pHelper) { return DYNAMIC_DOWNCAST(CExtTabWnd, pHelper); }

// The style number of the second-release Obsidian edition, whose item
// separators end higher above the border.
const int kR2ObsidianStyle = 29759;
// What a tab item grows by beyond its measured size.
const int kItemGrowth = 6;

}  // namespace

int CExtPaintManagerOffice2007_Impl::TabOrientation(bool bTopLeft, bool bHorizontal, bool bFlipped)
{
    int nOrientation = bHorizontal ? (bTopLeft ? kTop : kBottom) : (bTopLeft ? kLeft : kRight);
    // Flipping the lowest bit gives the opposite side, so the side numbers must stay in pairs such
    // as 0 and 1 for top and bottom, 2 and 3 for left and right. Renumbering them would pick
    // images of the wrong side.
    if (bFlipped)
        nOrientation ^= 1;
    return nOrientation;
}

void CExtPaintManagerOffice2007_Impl::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft,
                                                   bool bHorizontal, bool bSelected, bool bCenteredText,
                                                   bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                                                   const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont,
                                                   LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc,
                                                   LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                                                   COLORREF clrLight, COLORREF clrShadow, COLORREF clrDark,
                                                   bool bCompositedText)
{
    // An edition without tab images draws its strips as Office 2003.
    if (IsHighContrastFace() || m_bmpTabItem[TabOrientation(bTopLeft, bHorizontal, bGroupedMode)].IsEmpty()) {
        CExtPaintManagerOffice2003::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorizontal, bSelected, bCenteredText,
                                                 bGroupedMode, bInGroupActive, bInvertedVerticalText, rcEntireItem,
                                                 sizeTextMeasured, pFont, lpszText, pIcon, pHelperSrc, lParam,
                                                 clrText, clrBk, clrLight, clrShadow, clrDark, bCompositedText);
        return;
    }
    const studiotabs::ItemContext c = studiotabs::ReadItemContext(pHelperSrc, lParam);
    // An item of a grouped (flipped) strip takes the images of the other
    // side and never shows as selected.
    const int nOrientation = TabOrientation(bTopLeft, bHorizontal, bGroupedMode);
    bool bShownSelected = bSelected && !bGroupedMode;
    // Pane colours replace the colours the caller passed and turn on the selected look. This comes
    // after the grouped test, so such an item shows as selected even in a grouped strip.
    if (c.bPaneColors) {
        clrText = c.clrPaneText;
        clrBk = c.clrPaneBk;
        bShownSelected = true;
    }

    // The text colour is settled in steps, and a later step wins: the control's own colour, or the
    // skin's enabled or disabled colour if it has none, then the selected colour, then the colour
    // of a tinted item. COLORREF(-1) means not set.
    COLORREF clrItemText = GetControlTextColor(pHelperSrc, lParam);
    if (clrItemText == COLORREF(-1))
        clrItemText = c.bEnabled ? m_clrTabText : GetColor(1017, pHelperSrc, lParam);
    // A disabled item keeps its disabled colour even when it is selected.
    if (bShownSelected && c.bEnabled)
        clrItemText = m_clrTabTextSelected;

    int nRow = m_nTabRowNormal;
    // Selection is tested first, so a selected item never takes the pressed row; while pressed it
    // shows the plain selected row, even under the mouse. Among the other items a press wins over
    // hovering.
    if (bShownSelected)
        nRow = c.bHover && !c.bPressed ? m_nTabRowSelectedHover : m_nTabRowSelected;
    else if (c.bPressed)
        nRow = m_nTabRowPressed;
    else if (c.bHover)
        nRow = m_nTabRowHover;

    // Panes with colours of their own tint the image and name the text
    // colour.
    const bool bTinted = clrBk != COLORREF(-1) && (c.bPaneColors || c.bOverrideSource);
    // Runs last so that it overrides the selected and disabled colours. If only the override flag
    // caused the tint, this is the caller's text colour and not the pane's.
    if (bTinted && clrText != COLORREF(-1))
        clrItemText = clrText;

    const HDC hDC = dc.GetSafeHdc();
    CExtBitmapCache& bmpItem = m_bmpTabItem[nOrientation];
    const SIZE sizeRow = m_sizeTabItem[nOrientation];
    RECT rcSrc;
    // If no source rectangle can be had for the row, only the background is left out; content and
    // separator are still drawn.
    if (office2007::RowSource(bmpItem, nRow, sizeRow.cy, rcSrc, sizeRow.cx)) {
        CRect rcBack(rcEntireItem);
        // The background stops one pixel short of the trailing edge: a horizontal item from 10 to
        // 60 is filled from 10 to 59.
        if (bHorizontal)
            rcBack.right -= 1;
        else
            rcBack.bottom -= 1;
        if (!bTinted)
            bmpItem.AlphaBlendSkin(hDC, rcBack, rcSrc, m_rcTabItemPadding[nOrientation], office2007::drawStretched);
        else {
            // A grey copy of the image coloured with the pane's colour,
            // freed when the item is drawn.
            CExtBitmapCache bmpTinted(bmpItem);
            // A failed conversion leaves the item without a background. The source rectangle found
            // for the original image is used for the tinted one too, as recolouring does not
            // change the layout of its rows.
            if (bmpTinted.ConvertTo32Bit()) {
                bmpTinted.AdjustHLS(COLORREF(-1), 0, 0.0, -0.5, -1.0);
                bmpTinted.ConvertToGrayscale(clrBk);
                bmpTinted.AlphaBlendSkin(hDC, rcBack, rcSrc, m_rcTabItemPadding[nOrientation],
                                         office2007::drawStretched);
            }
        }
    }

    CRect rcContent(rcEntireItem);
    // Three pixels on each side make up the six that AdjustTabItemSize adds, so the content gets
    // the measured size back. Change the two together.
    rcContent.DeflateRect(3, 3);
    const bool bDrawIcon = pIcon != NULL && !pIcon->IsEmpty() && !c.bNoIcons;
    // Ribbon tabs arrive here with their bar button as the helper; the flag passed on below is the
    // reverse of this one.
    const bool bBarButton = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton));
    // The text colour is already settled above, so the other four colours are passed as not set.
    PaintTabItemContent(dc, bTopLeft, bHorizontal, bShownSelected, bCenteredText, bGroupedMode, bInGroupActive,
                        bInvertedVerticalText, rcContent, sizeTextMeasured, pFont, lpszText, c.bEnabled, bDrawIcon,
                        pIcon, clrItemText, COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), bCompositedText,
                        c.pIconClose, c.nCloseState, c.rcClose, c.bNoPrefix, !bBarButton, pHelperSrc, lParam);

    // The separator along the item's trailing edge.
    CExtBitmapCache& bmpSeparator = m_bmpTabItemSeparator[nOrientation];
    const SIZE sizeSeparator = m_sizeTabItemSeparator[nOrientation];
    // Leaving here is fine for an edition without separators, because the separator is the last
    // thing drawn.
    if (bmpSeparator.IsEmpty() || sizeSeparator.cx <= 0 || sizeSeparator.cy <= 0)
        return;
    CRect rcSeparator(rcEntireItem);
    // The separator takes the right end of a horizontal item and the bottom end of a vertical one,
    // and is shortened on the side toward the page. For a top item of 10, 0, 60, 24 and a
    // separator 2 wide, this gives 58, 0, 60, 23, or a bottom of 21 in the Obsidian edition. In a
    // grouped strip the side is already flipped, so the opposite end is shortened.
    switch (nOrientation) {
    case kTop:
    case kBottom:
        rcSeparator.left = rcSeparator.right - sizeSeparator.cx;
        if (nOrientation == kTop)
            rcSeparator.bottom -= GetSkinStyleId() == kR2ObsidianStyle ? 3 : 1;
        else
            rcSeparator.top += 1;
        break;
    default:
        rcSeparator.top = rcSeparator.bottom - sizeSeparator.cy;
        if (nOrientation == kLeft)
            rcSeparator.right -= 1;
        else
            rcSeparator.left += 1;
        break;
    }
    const RECT rcSeparatorSrc = {0, 0, sizeSeparator.cx, sizeSeparator.cy};
    if (!rcSeparator.IsRectEmpty() && dc.RectVisible(&rcSeparator))
        bmpSeparator.AlphaBlendSkin(hDC, rcSeparator, rcSeparatorSrc, m_rcTabItemSeparatorPadding[nOrientation],
                                    office2007::drawStretched);
}

void CExtPaintManagerOffice2007_Impl::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                         const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                         bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    CExtTabWnd* pStrip = AsTabStrip(pHelperSrc);
    // The side is checked against kRight before it is used as an index, so the order of these
    // tests matters.
    if (IsHighContrastFace() || pStrip == NULL || dwOrientation > kRight || m_bmpTabItem[dwOrientation].IsEmpty()) {
        CExtPaintManagerOffice2003::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                       dwOrientation, bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // The strip's window background is tried first, and only with a live window. The plain fill
    // steps in when there is no window or the call reports that it painted nothing.
    if (pStrip->GetSafeHwnd() == NULL || !PaintWindowBackground(true, dc, pStrip, lParam))
        PaintDefaultBackground(false, dc, rcClient);
    const int nSide = (int)dwOrientation;
    CExtBitmapCache& bmpBorder = m_bmpTabStripBorder[nSide];
    // A grouped strip gets its background but no border band.
    if (bGroupedMode || bmpBorder.IsEmpty())
        return;
    // The band between the items and the page, cut to the image's
    // thickness from the items' side.
    const CRect rcArea(rcClient), rcItems(rcTabItemsArea);
    // The band reaches this far into the items' area, so it overlaps the edge of the tabs.
    const int nWidth = m_nTabStripBorderWidth[nSide];
    const CSize sizeImage = bmpBorder.GetSize();
    CRect rcBand;
    // Each case starts the band at the overlap, runs it to the client edge on the page side and
    // then cuts it to the image. At the top, with items ending at 30, an overlap of 2, a client
    // bottom of 40 and an image 5 high, the band is 28 to 33. At the bottom the cut moves the top
    // edge: with items starting at 10 and a client top of 0, the band is 7 to 12.
    switch (nSide) {
    case kTop:
        rcBand.SetRect(rcArea.left, rcItems.bottom - nWidth, rcArea.right, rcArea.bottom);
        rcBand.bottom = std::min(rcBand.bottom, rcBand.top + sizeImage.cy);
        break;
    case kBottom:
        rcBand.SetRect(rcArea.left, rcArea.top, rcArea.right, rcItems.top + nWidth);
        rcBand.top = std::max(rcBand.top, rcBand.bottom - sizeImage.cy);
        break;
    case kLeft:
        rcBand.SetRect(rcItems.right - nWidth, rcArea.top, rcArea.right, rcArea.bottom);
        rcBand.right = std::min(rcBand.right, rcBand.left + sizeImage.cx);
        break;
    default:
        rcBand.SetRect(rcArea.left, rcArea.top, rcItems.left + nWidth, rcArea.bottom);
        rcBand.left = std::max(rcBand.left, rcBand.right - sizeImage.cx);
        break;
    }
    if (!rcBand.IsRectEmpty() && dc.RectVisible(&rcBand))
        bmpBorder.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcBand, m_rcTabStripBorderPadding[nSide],
                                      office2007::drawStretched);
}

void CExtPaintManagerOffice2007_Impl::PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                          const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                          bool bIgnored, CObject* pHelperSrc, LPARAM lParam)
{
    CExtTabWnd* pStrip = AsTabStrip(pHelperSrc);
    if (IsHighContrastFace() || pStrip == NULL) {
        // The fallback goes straight to the root paint manager and skips the Office 2003 look.
        CExtPaintManager::PaintTabStripBorder(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, dwOrientation,
                                              bIgnored, pHelperSrc, lParam);
        return;
    }
    if (pStrip->GetSafeHwnd() == NULL || !PaintWindowBackground(true, dc, pStrip, lParam))
        PaintDefaultBackground(false, dc, rcClient);
}

void CExtPaintManagerOffice2007_Impl::PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected,
                                                        CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintTabSeparator(dc, rc, bHorizontal, bSelected, pHelperSrc, lParam);
        return;
    }
    CExtTabWnd* pStrip = AsTabStrip(pHelperSrc);
    // The top image stands for the whole edition here: without it the strip counts as having no
    // tab images, whichever side it is on.
    if (m_bmpTabItem[kTop].IsEmpty()) {
        CExtPaintManagerOffice2003::PaintTabSeparator(dc, rc, bHorizontal, bSelected, pHelperSrc, lParam);
        return;
    }
    // Only a real strip that is not in notebook style gets the solid fill below; a helper of
    // another type is drawn by the root class.
    if (pStrip == NULL || pStrip->IsNotebookStyle()) {
        CExtPaintManager::PaintTabSeparator(dc, rc, bHorizontal, bSelected, pHelperSrc, lParam);
        return;
    }
    dc.FillSolidRect(&rc, GetColor(3001, pHelperSrc, lParam));
}

void CExtPaintManagerOffice2007_Impl::AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size)
{
    // The base class sets the size first, and the growth goes on top of it. High contrast keeps
    // the base size, since its items are not drawn with the inset used here.
    CExtPaintManagerOffice2003::AdjustTabItemSize(pTabWnd, pTabItem, dc, size);
    if (IsHighContrastFace())
        return;
    // An item measured as 50 by 18 becomes 56 by 24.
    size.cx += kItemGrowth;
    size.cy += kItemGrowth;
}
