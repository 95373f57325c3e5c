// Icon, text and close button of Studio 2008 and native-theme tab items.
#include "ExtStudio2008TabContent.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManagerRecords.h"

#include <algorithm>

namespace studiotabs {

namespace {

// The icon's box: its size at the content's top-left, centred across the
// strip, then kept one pixel inside the content's start and stretched to
// one pixel inside its end.
CRect IconBox(const CRect& rcContent, CSize sizeIcon, bool bHorizontal)
{
    CRect rc(rcContent.TopLeft(), sizeIcon);
    if (bHorizontal)
        rc.OffsetRect(0, (rcContent.Height() - sizeIcon.cy) / 2);
    else
        rc.OffsetRect((rcContent.Width() - sizeIcon.cx) / 2, 0);
    rc.left = std::max(rc.left, rcContent.left + 1);
    rc.top = std::max(rc.top, rcContent.top + 1);
    rc.right = std::max(rc.right, rcContent.right - 1);
    rc.bottom = std::max(rc.bottom, rcContent.bottom - 1);
    return rc;
}

}  // namespace

void PaintFlatTabItemContent(CExtPaintManager& pm, CDC& dc, const ContentLook& look, ItemContext c,
                             const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                             CExtCmdIcon* pIcon, COLORREF clrText, bool bCompositedText, CObject* pHelperSrc,
                             LPARAM lParam)
{
    const bool bHorizontal = look.bHorizontal;
    CRect rcContent(rcItem);
    rcContent.DeflateRect(2, 2);
    const bool bIconCounts = pIcon != NULL && !pIcon->IsEmpty() && !c.bNoIcons;
    const CSize sizeIcon = bIconCounts ? pIcon->GetSize() : CSize(0, 0);
    const bool bIconSized = sizeIcon.cx > 0 && sizeIcon.cy > 0;

    // The text starts past the icon and ends at the close button.
    const int nIconLength = bHorizontal ? sizeIcon.cx : sizeIcon.cy;
    const int nPastIcon = nIconLength > 0 ? nIconLength + 3 : 0;
    CRect rcTextItem(rcItem);
    (bHorizontal ? rcTextItem.left : rcTextItem.top) += nPastIcon;
    CRect rcText(rcTextItem);
    rcText.DeflateRect(2, 2);
    const bool bCloseButton = c.pIconClose != NULL && !c.pIconClose->IsEmpty() && !c.rcClose.IsRectEmpty();
    if (bCloseButton) {
        if (bHorizontal)
            rcText.right = std::min(rcText.right, c.rcClose.left);
        else
            rcText.bottom = std::min(rcText.bottom, c.rcClose.top);
    }
    const bool bTextShown = lpszText != NULL && lpszText[0] != 0 && !rcText.IsRectEmpty();

    if (bIconSized) {
        CRect rcIcon = IconBox(rcContent, sizeIcon, bHorizontal);
        UINT nAlign = ExtAlign::Start | ExtAlign::Top;
        const bool bAtStart =
            bTextShown || (look.bIconAtStartWhenGroupInactive && look.bGroupedMode && !look.bInGroupActive);
        if (!bAtStart && look.bCenteredText)
            nAlign = ExtAlign::Center | ExtAlign::Middle;
        else if (!bAtStart) {
            // Half the free length along the strip ahead of the icon.
            if (bHorizontal)
                rcIcon.OffsetRect((rcContent.Width() - sizeIcon.cx) / 2, 0);
            else
                rcIcon.OffsetRect(0, (rcContent.Height() - sizeIcon.cy) / 2);
        }
        if (bHorizontal ? sizeIcon.cx <= rcIcon.Width() : sizeIcon.cy <= rcIcon.Height())
            pm.PaintIconOnButton(dc, true, pIcon, rcIcon, false, c.bEnabled, false, nAlign, false, NULL, NULL, NULL);
    }

    // The close button moves off the strip's outer edge on top and left
    // strips.
    if (look.bTopLeft)
        c.rcClose.OffsetRect(bHorizontal ? 0 : 2, bHorizontal ? 2 : 0);
    const bool bBarButton = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton));
    // The shared content painter draws the text and the close button; it
    // is handed the item without the icon's part so that its text starts
    // where this look wants it, or, with no text to show, the whole item
    // for the close button alone.
    pm.PaintTabItemContent(dc, look.bTopLeft, bHorizontal, false, look.bCenteredText, look.bGroupedMode,
                           look.bInGroupActive, look.bInvertedVerticalText, bTextShown ? rcTextItem : rcItem,
                           sizeTextMeasured, pFont, bTextShown ? lpszText : NULL, c.bEnabled, false, NULL, clrText,
                           COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), bCompositedText, c.pIconClose,
                           c.nCloseState, c.rcClose, c.bNoPrefix, !bBarButton, pHelperSrc, lParam);
}

}  // namespace studiotabs
