// The content of a Studio 2008 or native-theme tab item (icon, text and
// close button) inside the rectangle its background step left: the icon
// in a box one pixel inside the content, centred across the strip; the
// text past the icon; the close button moved off the strip's outer edge.
#pragma once
#include "ExtPaintManager.h"
#include "ExtStudioTabItemContext.h"

namespace studiotabs {

struct ContentLook {
    bool bTopLeft, bHorizontal, bCenteredText, bGroupedMode, bInGroupActive, bInvertedVerticalText;
    // Studio 2008 keeps the icon at the start for an item that is not
    // group-active in a grouped strip.
    bool bIconAtStartWhenGroupInactive;
};

void PaintFlatTabItemContent(CExtPaintManager& pm, CDC& dc, const ContentLook& look, ItemContext c,
                             const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                             CExtCmdIcon* pIcon, COLORREF clrText, bool bCompositedText, CObject* pHelperSrc,
                             LPARAM lParam);

}  // namespace studiotabs
