// The native skin's tab strips: items drawn as the visual style's tab part
// (turned for strips on the other sides), sized by the part's thickness;
// themed tabs of a plain strip stand side by side without gaps, and each
// strip metric is one pixel.
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtStudio2008TabContent.h"
#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"
#include "ExtThemedTabPart.h"

namespace {

// A null source or an object that is not a tab strip counts as ungrouped, so the sizing, spacing
// and skin queries below treat it like a plain strip.
bool IsGroupedStrip(CObject* pHelperSrc)
{
    return pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd)) &&
           (static_cast<CExtTabWnd*>(pHelperSrc)->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0;
}

// The strip's window, or the desktop's when it has none.
HWND ThemeWindowOf(CObject* pHelperSrc)
{
    const HWND hWnd = ExtNativeWindowOf(pHelperSrc);
    return hWnd != NULL ? hWnd : ::GetDesktopWindow();
}

}  // namespace

// Draws in two steps: the themed tab part inside a short theme scope, then icon and text through
// the flat content painter. The ribbon's tabs come through here too, as top, horizontal, ungrouped
// items.
void CExtPaintManagerNativeXP::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal,
                                            bool bSelected, bool bCenteredText, bool bGroupedMode,
                                            bool bInGroupActive, bool bInvertedVerticalText,
                                            const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont,
                                            LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam,
                                            COLORREF clrText, COLORREF clrBk, COLORREF clrLight, COLORREF clrShadow,
                                            COLORREF clrDark, bool bCompositedText)
{
    // Grouped items go to the base here just as they do in AdjustTabItemSize and
    // GetTabItemSpacing; the three must agree, or an item would be drawn in one look and measured
    // in the other.
    if (bGroupedMode || !IsControlsThemed()) {
        CExtPaintManager::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorizontal, bSelected, bCenteredText,
                                       bGroupedMode, bInGroupActive, bInvertedVerticalText, rcEntireItem,
                                       sizeTextMeasured, pFont, lpszText, pIcon, pHelperSrc, lParam, clrText, clrBk,
                                       clrLight, clrShadow, clrDark, bCompositedText);
        return;
    }
    studiotabs::ItemContext c = studiotabs::ReadItemContext(pHelperSrc, lParam);
    // The index counts only when c.bStrip is set; otherwise both flags stay false and a selected
    // item grows at both ends. In a strip of one item both are true and it does not grow along the
    // strip.
    const bool bFirst = c.bStrip && c.nIndex == 0, bLast = c.bStrip && c.nIndex == c.nCount - 1;
    const ExtTabSide side = bHorizontal ? (bTopLeft ? extTabTop : extTabBottom) : (bTopLeft ? extTabLeft : extTabRight);
    // Paired with the RestoreDC at the end; a return added in between would leave the caller's DC
    // changed.
    const int nSavedDC = dc.SaveDC();
    CRect rc(rcEntireItem);
    {
        ExtNativeThemeScope theme(ThemeWindowOf(pHelperSrc), L"TAB");
        // Without an open tab theme the part, the pane colours and the growth are all skipped, but
        // icon and text are still drawn in the original rectangle.
        if (theme.IsOpen()) {
            // Pane colours replace the caller's text and background and force the selected state,
            // so the growth and the state number below follow from them.
            if (c.bPaneColors) {
                clrText = c.clrPaneText;
                clrBk = c.clrPaneBk;
                bSelected = true;
            }
            // A background passed by the caller counts only when the item context names pane
            // colours or an override source; otherwise it is ignored and the theme's own face is
            // drawn.
            const COLORREF clrForced =
                clrBk != COLORREF(-1) && (c.bPaneColors || c.bOverrideSource) ? clrBk : COLORREF(-1);
            // A selected item grows over its neighbours (not beyond the
            // strip's ends) and toward the page.
            if (side == extTabTop && clrForced == COLORREF(-1))
                rc.OffsetRect(0, 2);
            else if (side == extTabLeft && clrForced == COLORREF(-1))
                rc.OffsetRect(2, 0);
            // For example, a middle top tab of (10, 0, 60, 20) without a forced colour is first
            // moved to (10, 2, 60, 22), then grown to (8, 0, 62, 24). As the first item its left
            // edge would stay at 10.
            if (bSelected) {
                const bool bAlongX = side == extTabTop || side == extTabBottom;
                (bAlongX ? rc.left : rc.top) -= bFirst ? 0 : 2;
                (bAlongX ? rc.right : rc.bottom) += bLast ? 0 : 2;
                (bAlongX ? rc.top : rc.left) -= 2;
                (bAlongX ? rc.bottom : rc.right) += 2;
            }
            // The order decides: disabled wins over selected, and selected over pressed and hover.
            // A disabled selected item is still grown above but drawn in state 4.
            const int nState = !c.bEnabled ? 4 : bSelected ? 3 : c.bPressed ? 5 : c.bHover ? 2 : 1;
            ExtPaintThemedTabPart(dc, rc, nState, side, clrForced);
        }
    }
    if (clrText == COLORREF(-1))
        clrText = GetColor(c.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT, pHelperSrc, lParam);
    const studiotabs::ContentLook look = {bTopLeft, bHorizontal, bCenteredText, false, bInGroupActive,
                                          bInvertedVerticalText, false};
    // Takes the moved and grown rectangle, so icon and text shift together with the tab part.
    studiotabs::PaintFlatTabItemContent(*this, dc, look, c, rc, sizeTextMeasured, pFont, lpszText, pIcon, clrText,
                                        bCompositedText, pHelperSrc, lParam);
    dc.RestoreDC(nSavedDC);
}

void CExtPaintManagerNativeXP::AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size)
{
    if (!IsControlsThemed() || IsGroupedStrip(pTabWnd)) {
        CExtPaintManager::AdjustTabItemSize(pTabWnd, pTabItem, dc, size);
        return;
    }
    // The thickness of the theme's tab item; 18 when it cannot be read.
    SIZE sizePart = {0, 0};
    ExtNativeThemeScope theme(ThemeWindowOf(pTabWnd), L"TAB");
    // The part's height is the thickness for vertical strips too, since the part is turned there.
    const int nThickness = theme.TrueSize(dc.GetSafeHdc(), kTabItem, 1, sizePart) ? sizePart.cy : 18;
    const CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pTabWnd);
    // An object that is not a tab strip is sized as horizontal. The thickness replaces the
    // measured value and the length gains 4: at the fallback of 18, (50, 30) becomes (54, 18), and
    // on a vertical strip (30, 50) becomes (18, 54).
    const bool bHorizontal = pStrip == NULL || pStrip->IsHorizontal();
    (bHorizontal ? size.cy : size.cx) = nThickness;
    (bHorizontal ? size.cx : size.cy) += 4;
}

void CExtPaintManagerNativeXP::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                  const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                  bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    if (bGroupedMode || pHelperSrc == NULL || !IsControlsThemed()) {
        CExtPaintManager::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, dwOrientation,
                                             bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // The background must come first, as the border line is drawn over it. A source that is not a
    // tab strip gets the line alone.
    if (CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc))
        PaintWindowBackground(true, dc, pStrip, lParam);
    const CRect rc(rcTabNearBorderArea);
    CRect rcLine;
    // The line takes the near-border area's top, bottom, left or right edge for 0 to 3: with 0,
    // (0, 20, 100, 24) gives (0, 20, 100, 21). Other values leave just the background.
    switch (dwOrientation) {
    case 0: rcLine.SetRect(rc.left, rc.top, rc.right, rc.top + 1); break;
    case 1: rcLine.SetRect(rc.left, rc.bottom - 1, rc.right, rc.bottom); break;
    case 2: rcLine.SetRect(rc.left, rc.top, rc.left + 1, rc.bottom); break;
    case 3: rcLine.SetRect(rc.right - 1, rc.top, rc.right, rc.bottom); break;
    default: return;
    }
    // The edit fields' border colour; where the theme cannot give it, the
    // classic shadow colour.
    COLORREF clrLine = COLORREF(-1);
    {
        ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"EDIT");
        if (!theme.Color(kEditText, 0, kPropBorderColor, clrLine))
            clrLine = GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam);
    }
    ExtFillSolid(dc.GetSafeHdc(), rcLine, clrLine);
}

void CExtPaintManagerNativeXP::PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected,
                                                 CObject* pHelperSrc, LPARAM lParam)
{
    CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    // The strip's background shows in the separator's place only: painted
    // over the whole window it would wipe out the items drawn before.
    if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL && !::IsRectEmpty(&rc)) {
        // The clip is narrowed for the background only and restored before the base painter may
        // draw the separator.
        const int nSavedDC = dc.SaveDC();
        dc.IntersectClipRect(&rc);
        PaintWindowBackground(false, dc, pStrip, lParam);
        dc.RestoreDC(nSavedDC);
    }
    // A plain themed strip gets no separator mark, only the background; the base draws it for
    // OneNote strips, for other objects and without themed controls.
    if (!IsControlsThemed() || pStrip == NULL || pStrip->IsKindOf(RUNTIME_CLASS(CExtTabOneNoteWnd)))
        CExtPaintManager::PaintTabSeparator(dc, rc, bHorizontal, bSelected, pHelperSrc, lParam);
}

void CExtPaintManagerNativeXP::GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird)
{
    if (!IsControlsThemed() || IsGroupedStrip(pHelperSrc)) {
        CExtPaintManager::GetTabItemSpacing(pHelperSrc, nFirst, nSecond, nThird);
        return;
    }
    nFirst = nSecond = nThird = 0;
}

bool CExtPaintManagerNativeXP::QueryTabStripSkin(CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::QueryTabStripSkin(pHelperSrc, lParam);
    // Also true for a null source, which counts as ungrouped.
    return !IsGroupedStrip(pHelperSrc);
}

bool CExtPaintManagerNativeXP::QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed() || (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabOneNoteWnd))))
        return CExtPaintManager::QueryTabStripMetric(nMetric, nValue, pHelperSrc, lParam);
    // The same answer for every metric number; OneNote strips have been passed to the base above.
    nValue = 1;
    return true;
}
