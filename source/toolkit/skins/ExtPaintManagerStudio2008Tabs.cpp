// Tab items of the Studio 2008 skin: flat tabs open toward the page, or the
// visual style's tab part when controls are themed; icon, text and close
// button as the Studio 2005 items have them.
#include "ExtPaintManagerStudio.h"
#include "ExtStudio2008TabContent.h"
#include "ExtStudioSelectedTabFace.h"
#include "ExtTabOneNoteWnd.h"
#include "ExtTabWnd.h"
#include "ExtThemedTabPart.h"

namespace {

// Paints one tab item in two steps: a background shaped for the side its strip is on, then icon,
// text and close button in the rectangle that step shifted or widened. Facts about the item come
// from its source object, and high contrast hands the whole job to the XP painter. The unthemed
// path draws its own outline; the themed one opens the theme in the shared holder, draws through
// ExtPaintThemedTabPart, which relies on that open theme, and closes it. The sizing and strip
// queries ask the same IsControlsThemed question as the painter.
const int kTabStates[] = {4, 3, 5, 2, 1};  // disabled, selected, pressed, hovered, normal

// The outline is left open: three segments join the four points in order, and the gap between the
// last and the first is the side toward the page. The fill region closes that gap by itself and is
// painted first, so the outline stays on top.
void FillAndOutline(CDC& dc, const CPoint pts[4], bool bFill, COLORREF clrFill, COLORREF clrLine)
{
    if (bFill) {
        CRgn rgn;
        CBrush brush(clrFill);
        if (rgn.CreatePolygonRgn(const_cast<CPoint*>(pts), 4, ALTERNATE))
            ::FillRgn(dc, rgn, brush);
    }
    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(pts[0]);
    for (int i = 1; i < 4; ++i)
        dc.LineTo(pts[i]);
    dc.SelectObject(pOld);
}

}  // namespace

void CExtPaintManagerStudio2008::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal,
                                              bool bSelected, bool bCenteredText, bool bGroupedMode,
                                              bool bInGroupActive, bool bInvertedVerticalText,
                                              const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont,
                                              LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc,
                                              LPARAM lParam, COLORREF clrForceText, COLORREF clrForceTabBk,
                                              COLORREF clrForceTabBorderLT, COLORREF clrForceTabBorderRB,
                                              COLORREF clrForceTabSeparator, bool bCompositedText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorizontal, bSelected, bCenteredText,
                                         bGroupedMode, bInGroupActive, bInvertedVerticalText, rcEntireItem,
                                         sizeTextMeasured, pFont, lpszText, pIcon, pHelperSrc, lParam, clrForceText,
                                         clrForceTabBk, clrForceTabBorderLT, clrForceTabBorderRB,
                                         clrForceTabSeparator, bCompositedText);
        return;
    }
    studiotabs::ItemContext c = studiotabs::ReadItemContext(pHelperSrc, lParam);
    // Grouped items are not painted as selected, but pane colours set the flag again, so their
    // test has to come after this one.
    if (bGroupedMode)
        bSelected = false;
    if (c.bPaneColors) {
        clrForceText = c.clrPaneText;
        clrForceTabBk = c.clrPaneBk;
        bSelected = true;
    }
    // A caller's background colour counts only with pane colours or the override flag; otherwise
    // it is dropped and -1 stands for no forced colour.
    const COLORREF clrForced = clrForceTabBk != COLORREF(-1) && (c.bPaneColors || c.bOverrideSource)
                                   ? clrForceTabBk
                                   : COLORREF(-1);
    const COLORREF clrText =
        clrForceText != COLORREF(-1) ? clrForceText : GetColor(c.bEnabled ? COLOR_BTNTEXT : 1017, pHelperSrc, lParam);
    const bool bHover = c.bHover && c.bEnabled, bPressed = c.bPressed && c.bEnabled;
    // Without a strip both end flags stay false, so a selected item grows at both ends. In a
    // grouped strip the ends of a group count as well, except for the item that is the strip's
    // selection.
    const bool bFirst = c.bStrip && (c.nIndex == 0 || (bGroupedMode && c.bFirstInGroup && c.nIndex != c.nSelection));
    const bool bLast =
        c.bStrip && (c.nIndex == c.nCount - 1 || (bGroupedMode && c.bLastInGroup && c.nIndex != c.nSelection));
    // Grouped mode turns the tab round: a horizontal top strip gives extTabTop normally and
    // extTabBottom when grouped.
    const ExtTabSide side = bHorizontal ? (bTopLeft != bGroupedMode ? extTabTop : extTabBottom)
                                        : (bTopLeft != bGroupedMode ? extTabLeft : extTabRight);

    const int nSavedDC = dc.SaveDC();
    CRect rc(rcEntireItem);
    // The selected item grows over its neighbours, except at the strip's
    // ends.
    auto widenSelected = [&](bool bAlongX, bool bAcrossStart, bool bAcrossEnd) {
        if (!bSelected)
            return;
        (bAlongX ? rc.left : rc.top) -= bFirst ? 0 : 2;
        (bAlongX ? rc.right : rc.bottom) += bLast ? 0 : 2;
        if (bAcrossStart)
            (bAlongX ? rc.top : rc.left) -= 2;
        if (bAcrossEnd)
            (bAlongX ? rc.bottom : rc.right) += 2;
    };
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    if (!theme.IsControlsThemed(true)) {
        const bool bOpen = bSelected || bGroupedMode;
        CPoint P[4];
        switch (side) {
        case extTabTop:
            // An item of 0,0,60,24 moves to 0,2,60,26. Selected and away from the strip's ends, it
            // grows to -2,0,62,26 and then loses 2 at the bottom, leaving -2,0,62,24 with its open
            // end points at y 25.
            rc.OffsetRect(0, 2);
            widenSelected(true, true, false);
            if (bSelected)
                rc.bottom -= 2;
            P[0] = CPoint(rc.left, bOpen ? rc.bottom + 1 : rc.bottom), P[1] = rc.TopLeft(),
            P[2] = CPoint(rc.right, rc.top), P[3] = CPoint(rc.right, bOpen ? rc.bottom + 1 : rc.bottom);
            break;
        case extTabBottom:
            widenSelected(true, false, true);
            rc.bottom -= 3;
            // LineTo leaves out its end pixel, so the last point lies one pixel beyond the first
            // and both legs finish on the same line: top - 1 when open, top otherwise.
            P[0] = CPoint(rc.left, bOpen ? rc.top - 1 : rc.top), P[1] = CPoint(rc.left, rc.bottom),
            P[2] = rc.BottomRight(), P[3] = CPoint(rc.right, bOpen ? rc.top - 2 : rc.top - 1);
            break;
        case extTabLeft:
            rc.OffsetRect(2, 0);
            widenSelected(false, true, true);
            P[0] = CPoint(bOpen ? rc.right + 1 : rc.right, rc.top), P[1] = rc.TopLeft(),
            P[2] = CPoint(rc.left, rc.bottom), P[3] = CPoint(bOpen ? rc.right + 1 : rc.right, rc.bottom);
            break;
        case extTabRight:
            widenSelected(false, true, true);
            rc.right -= 3;
            P[0] = CPoint(bOpen ? rc.left - 1 : rc.left, rc.top), P[1] = CPoint(rc.right, rc.top),
            P[2] = rc.BottomRight(), P[3] = CPoint(bOpen ? rc.left - 2 : rc.left - 1, rc.bottom);
            break;
        }
        // An unselected item in an ungrouped strip gets its outline alone, hovered or not.
        const bool bFill = bSelected || (bHover && bGroupedMode);
        FillAndOutline(dc, P, bFill, clrForced != COLORREF(-1) ? clrForced : kStudioSelectedTabFace,
                       GetColor(COLOR_BTNSHADOW, this, 0));
    } else {
        CWnd* pStrip = DYNAMIC_DOWNCAST(CWnd, pHelperSrc);
        const HWND hWndTheme = pStrip != NULL && pStrip->GetSafeHwnd() != NULL ? pStrip->GetSafeHwnd()
                                                                               : ::GetDesktopWindow();
        // If the theme does not open, the background is skipped and the content below is still
        // painted.
        if (theme.OpenThemeData(hWndTheme, L"TAB") != NULL) {
            const bool bVista = (g_PaintManagerHolder.m_nVersionFlags &
                                 CExtPaintManagerAutoPtr::versionVista) != 0;
            switch (side) {
            case extTabTop:
                if (clrForced == COLORREF(-1))
                    rc.OffsetRect(0, 2);
                widenSelected(true, true, false);
                break;
            case extTabBottom:
                if (bVista)
                    rc.top -= 2, rc.bottom -= 2;
                else
                    rc.OffsetRect(0, -1);
                widenSelected(true, false, true);
                break;
            case extTabRight:
                if (bVista)
                    rc.left -= 2, rc.right -= 2;
                widenSelected(false, true, true);
                break;
            case extTabLeft:
                if (clrForced == COLORREF(-1))
                    rc.OffsetRect(2, 0);
                widenSelected(false, true, true);
                break;
            }
            // Runs parallel to kTabStates, and the first true entry wins: a disabled selected item
            // gives 4, a selected hovered one 3. The closing true makes normal the fallback, so
            // both arrays must keep the same length and order.
            const bool bStates[] = {!c.bEnabled, bSelected, bPressed, bHover, true};
            int nState = 1;
            for (int i = 0; i < 5; ++i)
                if (bStates[i]) {
                    nState = kTabStates[i];
                    break;
                }
            ExtPaintThemedTabPart(dc, rc, nState, side, clrForced);
            theme.CloseCachedTheme();
        }
    }

    // Icon, text and close button in the rectangle the background left.
    const studiotabs::ContentLook look = {bTopLeft, bHorizontal, bCenteredText, bGroupedMode, bInGroupActive,
                                          bInvertedVerticalText, true};
    // Takes rc as the background step left it, so the content moves with a shifted or widened
    // item.
    studiotabs::PaintFlatTabItemContent(*this, dc, look, c, rc, sizeTextMeasured, pFont, lpszText, pIcon, clrText,
                                        bCompositedText, pHelperSrc, lParam);
    dc.RestoreDC(nSavedDC);
}

// Replaces the measured size across the strip with a default or theme-given thickness and adds 4
// along it. If the theme gives no part size, a themed horizontal item of 60 by 16 becomes 64 by
// 18. Grouped strips return early and keep the measured size.
void CExtPaintManagerStudio2008::AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size)
{
    (void)pTabItem;
    CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pTabWnd);
    if (pStrip != NULL && (pStrip->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0)
        return;
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    const bool bThemed = theme.IsControlsThemed(true);
    int nThickness = bThemed ? 18 : 21;
    const HWND hWnd = pStrip != NULL && pStrip->GetSafeHwnd() != NULL ? pStrip->GetSafeHwnd() : ::GetDesktopWindow();
    // A part height from the theme replaces the default even when controls count as unthemed; a
    // failed or zero answer keeps 18 or 21.
    if (theme.OpenThemeData(hWnd, L"TAB") != NULL) {
        SIZE sizePart = {0, 0};
        if (theme.GetThemePartSize(dc, 1, 1, NULL, TS_TRUE, &sizePart) == S_OK && sizePart.cy > 0)
            nThickness = sizePart.cy;
        theme.CloseCachedTheme();
    }
    // A missing strip is treated as horizontal. On vertical strips the part's height becomes the
    // item's width, because the part is drawn turned there.
    const bool bHorizontal = pStrip == NULL || pStrip->IsHorizontal();
    (bHorizontal ? size.cy : size.cx) = nThickness;
    (bHorizontal ? size.cx : size.cy) += 4;
}

bool CExtPaintManagerStudio2008::QueryTabStripSkin(CObject*, LPARAM)
{
    return g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true);
}

// Gives 1 for whichever metric is asked. On false, for CExtTabOneNoteWnd strips and unthemed
// controls, nValue is left as it was.
bool CExtPaintManagerStudio2008::QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc, LPARAM lParam)
{
    (void)nMetric;
    (void)lParam;
    if (DYNAMIC_DOWNCAST(CExtTabOneNoteWnd, pHelperSrc) != NULL ||
        !g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true))
        return false;
    nValue = 1;
    return true;
}
