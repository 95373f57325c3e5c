// The Studio 2005 skin's tab strip around its items: the strip's border
// line, its scroll and close buttons, and the caption buttons of floating
// bars.
#include "ExtPaintManagerStudio.h"

#include "ExtBarNcAreaButton.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtTabWnd.h"

// Paints what surrounds the tab items: the strip's background and border line, the area next to
// the page, ribbon pages, and the buttons on strips and on floating bars. Backgrounds go down
// first and lines, frames or glyphs on top, so the order of calls inside each method decides what
// stays visible. With a white or black face the painting is left to the base skins. Colours are
// fetched through GetColor() with the helper object, id 1000 being the strip's plain background.
void CExtPaintManagerStudio2005::PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                     const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                     bool bIgnored, CObject* pHelperSrc, LPARAM lParam)
{
    CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintTabStripBorder(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                        dwOrientation, bIgnored, pHelperSrc, lParam);
        return;
    }
    // Without a tab strip as helper nothing is drawn at all, not even the background.
    if (pStrip == NULL || !dc.RectVisible(&rcClient))
        return;
    // The solid fill is the fallback for when PaintWindowBackground() reports that it painted
    // nothing.
    if (!PaintWindowBackground(true, dc, pStrip, lParam))
        ExtFillSolid(dc, rcClient, GetColor(1000, pHelperSrc, lParam));
    // One pixel outside the items area, on the page's side.
    const RECT& rcItems = rcTabItemsArea;
    RECT rcLine;
    // The orientation tells on which side of the items the page lies: 0 below, 1 above, 2 right, 3
    // left. With orientation 0 and an items area ending at 25, the line fills row 25 alone. It
    // runs the full length of the client area, past the items. Any other value leaves just the
    // background.
    switch (dwOrientation) {
    case 0:
        rcLine = {rcClient.left, rcItems.bottom, rcClient.right, rcItems.bottom + 1};
        break;
    case 1:
        rcLine = {rcClient.left, rcItems.top - 1, rcClient.right, rcItems.top};
        break;
    case 2:
        rcLine = {rcItems.right, rcClient.top, rcItems.right + 1, rcClient.bottom};
        break;
    case 3:
        rcLine = {rcItems.left - 1, rcClient.top, rcItems.left, rcClient.bottom};
        break;
    default:
        return;
    }
    ExtFillSolid(dc, rcLine, GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam));
}

void CExtPaintManagerStudio2005::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                    const RECT& rcTabNearBorderArea, DWORD dwOrientation,
                                                    bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // The base paints the whole area first; the strip next to the page is then filled over its
    // result, so the two can't be swapped.
    CExtPaintManagerOffice2003::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, dwOrientation,
                                                   bGroupedMode, pHelperSrc, lParam);
    if (IsHighContrastFace() || ::IsRectEmpty(&rcTabNearBorderArea))
        return;
    const CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    // A helper that isn't a tab strip counts as having no selection and gets the plain background
    // colour.
    const bool bSelection = pStrip != NULL && pStrip->GetSelectedItem() != NULL;
    ExtFillSolid(dc, rcTabNearBorderArea, bSelection ? RGB(252, 252, 254) : GetColor(1000, pHelperSrc, lParam));
}

void CExtPaintManagerStudio2005::PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonPage(dc, rc, pPage, lParam);
        return;
    }
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    // A page shown inside a popup menu lies on the menu's own background.
    if (pPage != NULL && pPage->GetSafeHwnd() != NULL) {
        // FromHandlePermanent() finds only windows already attached to an MFC object and creates
        // no temporary one, whose class would tell nothing. A parent it doesn't know yields NULL,
        // and the page is painted normally.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pPage->GetSafeHwnd()));
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
            return;
    }
    CRect rcPage(rc);
    // Two pixels stay free at the left and right, none at the top and bottom.
    rcPage.DeflateRect(2, 0);
    // From the highlight colour at the top to the face at the bottom.
    FillGradientRect(dc, rcPage, GetColor(COLOR_BTNFACE, pPage, lParam), GetColor(COLOR_BTNHIGHLIGHT, pPage, lParam),
                     true, 256);
    // The same colour on both edges turns the 3D frame into a flat line.
    const COLORREF clrFrame = GetColor(COLOR_BTNSHADOW, pPage, lParam);
    ExtFrame3d(dc, rcPage, clrFrame, clrFrame);
}

void CExtPaintManagerStudio2005::PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool bTopLeft,
                                                bool bHorizontal, bool bEnabled, bool bHover, bool bPressed,
                                                bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam, bool bNoFrame)
{
    if (!IsHighContrastFace()) {
        // The button face has to be drawn before the base call below, which puts the glyph on top.
        // A disabled button gets no face, even under the pointer. PaintPushButton() is virtual, so
        // a derived skin's own button look shows up here as well.
        if (bEnabled && (bHover || bPressed)) {
            PushButtonPaintData button(pHelperSrc, true, rcButton, L"", NULL, false, true, bPressed, false, true,
                                       true, false, false, 0);
            button.m_lParam = lParam;
            PaintPushButton(dc, button);
        }
        // Overrides the caller's choice; with a white or black face the caller's value is passed
        // on unchanged.
        bNoFrame = true;
    }
    CExtPaintManager::PaintTabButton(dc, rcButton, nHitTest, bTopLeft, bHorizontal, bEnabled, bHover, bPressed,
                                     bGroupedMode, pHelperSrc, lParam, bNoFrame);
}

void CExtPaintManagerStudio2005::PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data)
{
    // The null test guards the IsKindOf() call, and a button without a helper counts as an
    // ordinary one. The classic branch names the root class, which passes over the Office 2003
    // painting.
    const bool bClassic = !IsHighContrastFace() && data.m_bFloating && data.m_bBarResizable &&
                          (data.m_pHelper == NULL || !data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButtonMenu)));
    if (bClassic)
        CExtPaintManager::PaintNcAreaButton(dc, data);
    else
        CExtPaintManagerOffice2003::PaintNcAreaButton(dc, data);
}

// Moves the button without resizing it: 10 to 26 becomes 11 to 27. There is no test for a white or
// black face, so the shift applies there too.
void CExtPaintManagerStudio2005::AdjustTabButtonRect(RECT& rcButton, CObject*, LPARAM)
{
    ::OffsetRect(&rcButton, 1, 0);
}
