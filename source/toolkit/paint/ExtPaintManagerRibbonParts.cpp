// The ribbon's plainer parts in the base look: the page background, the
// separators, the tabs, the buttons of a ribbon frame's caption, bar buttons
// and the dialog launcher drawn as push buttons, and the gallery's
// background, view rectangle and in-place scroll buttons.
#include "ExtPaintManager.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtRibbonPage.h"
#include "ExtTextMeasure.h"

namespace {

// Centred along and across the button.
const UINT kCentredAlign = ExtAlign::Center | ExtAlign::Middle;

// RectVisible is true as soon as some part of the rectangle lies in the DC's clipping region, so
// the painters below skip their work when nothing of it could show. The handle is tested first,
// which lets them go on without testing the DC again.
bool IsVisible(CDC& dc, const RECT& rc)
{
    return dc.GetSafeHdc() != NULL && ::RectVisible(dc.GetSafeHdc(), &rc) != FALSE;
}

// The gallery window an in-place scroll bar belongs to: its parent window.
CExtRibbonGalleryWnd* GalleryOf(CExtRibbonGalleryInplaceScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() == NULL)
        return NULL;
    // FromHandlePermanent finds windows that MFC code has attached to an object and makes no
    // temporary wrapper. For a foreign parent it gives null, and the downcast gives null both for
    // that and for a parent of another class.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pScrollBar->GetSafeHwnd()));
    return DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, pParent);
}

// Accepts null, so the result of GalleryOf can be passed on untested.
bool IsInplaceAndOwnerKeyboardHot(const CExtRibbonGalleryWnd* pGallery)
{
    return pGallery != NULL && pGallery->IsInplaceMode() && pGallery->IsOwnerKeyboardHot();
}

// The push-button record both bar-button looks start from: the button's
// rectangle and state, centred content with a border.
CExtPaintManager::PushButtonPaintData BarButtonRecord(CExtBarButton& button, LPCTSTR pszText, bool bFlat)
{
    // The callers test the button pointer before they dereference it for this record, then set the
    // fields in which their looks differ.
    return CExtPaintManager::PushButtonPaintData(&button, true, button.Rect(), pszText, NULL, bFlat,
                                                 button.IsHover(), button.IsPressed(), false, button.IsEnabled(),
                                                 true, false, false, kCentredAlign);
}

}  // namespace

void CExtPaintManager::PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam)
{
    if (!IsVisible(dc, rc))
        return;
    // A page shown inside a popup menu lies on the menu's own background.
    if (pPage != NULL && pPage->GetSafeHwnd() != NULL) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pPage->GetSafeHwnd()));
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
            return;
    }
    // The page is drawn two pixels in at the left and right: an area from 0 to 100 is painted from
    // 2 to 98. Top and bottom stay as given.
    CRect rcPage(rc);
    rcPage.DeflateRect(2, 0);
    const COLORREF clrTop = GetColor(COLOR_3DFACE, pPage, lParam);
    const COLORREF clrBottom = GetColor(COLOR_3DHIGHLIGHT, pPage, lParam);
    // A vertical gradient runs from its first colour at the bottom.
    FillGradientRect(dc.GetSafeHdc(), rcPage, clrBottom, clrTop, true, 256);
    // The frame uses the same narrowed rectangle as the gradient and has to follow it, or the fill
    // would cover the lines.
    ExtFrame3d(dc.GetSafeHdc(), rcPage, GetColor(COLOR_3DHIGHLIGHT, pPage, lParam),
               GetColor(COLOR_3DSHADOW, pPage, lParam));
}

void CExtPaintManager::PaintRibbonSeparator(CDC& dc, const RECT& rcArg, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsVisible(dc, rcArg))
        return;
    CRect rc(rcArg);
    // InflateRect moves both opposite sides, so each pass adds two pixels and keeps the centre: a
    // width of 1 becomes 3, and 2 becomes 4. Wider rectangles pass unchanged, and the height is
    // treated the same way below.
    while (rc.Width() <= 2)
        rc.InflateRect(1, 0);
    while (rc.Height() <= 2)
        rc.InflateRect(0, 1);
    // The direction comes from the shape of the grown rectangle; equal sides pass false.
    PaintMenuSeparator(dc, rc, rc.Height() > rc.Width(), false, pHelperSrc, lParam);
}

void CExtPaintManager::PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected, const RECT& rcItemArg,
                                          HFONT hFont, LPCTSTR lpszText, CExtCmdIcon* pIcon, CExtBarButton* pButton,
                                          LPARAM lParam, COLORREF clrText, COLORREF clrBk, COLORREF clrLight,
                                          COLORREF clrShadow, COLORREF clrDark)
{
    if (!IsVisible(dc, rcItemArg))
        return;
    // A colour of -1 means that the caller gave none. The text and dark colours are filled in
    // here, while the background, light and shadow colours go on as they came, -1 included.
    if (clrText == COLORREF(-1))
        clrText = GetColor(COLOR_BTNTEXT, pButton, lParam);
    if (clrDark == COLORREF(-1))
        clrDark = GetColor(COLOR_BTNTEXT, pButton, lParam);
    CRect rcItem(rcItemArg);
    // An unselected tab ends two pixels above the item's bottom and a selected one reaches it: in
    // an item from 0 to 24 they cover 2 to 22 and 2 to 24.
    rcItem.top += 2;
    if (!bSelected)
        rcItem.bottom -= 2;
    // A null text is measured and painted as an empty one.
    const LPCTSTR pszText = lpszText != NULL ? lpszText : _T("");
    const RECT rcText = MeasureTextRect(dc.GetSafeHdc(), hFont, pszText, DT_SINGLELINE);
    const CSize sizeText(rcText.right - rcText.left, rcText.bottom - rcText.top);
    // FromHandle wraps the handle without taking it over, and the wrapper may be a temporary MFC
    // object, so it must not be kept beyond this call. The caller still owns the font.
    CFont* pFont = hFont != NULL ? CFont::FromHandle(hFont) : NULL;
    PaintTabItem(dc, rcStripArea, true, true, bSelected, false, false, false, false, rcItem, sizeText, pFont,
                 pszText, pIcon, pButton, lParam, clrText, clrBk, clrLight, clrShadow, clrDark);
}

void CExtPaintManager::LayoutRibbonFrameCaption(RibbonCaptionButtonData& data, CExtCmdIcon* pIcon, LPCTSTR lpszText,
                                                LPARAM lParam)
{
    // Set before the two ways part, so the painted and the measured record both carry the flag.
    data.m_nFlags |= RibbonCaptionButtonData::flagLaidOut;
    const LPCTSTR pszText = lpszText != NULL ? lpszText : _T("");
    if (data.m_pDC != NULL) {
        // Hover and pressed are read from the record's flags, and the button is painted as enabled
        // in any case. This way returns without touching m_nWidth.
        PushButtonPaintData pb(data.m_pHelper, true, data.m_rcButton, pszText, pIcon, false,
                               (data.m_nFlags & RibbonCaptionButtonData::flagHover) != 0,
                               (data.m_nFlags & RibbonCaptionButtonData::flagPressed) != 0, false, true, true, false,
                               false, kCentredAlign);
        pb.m_lParam = lParam;
        PaintPushButton(*data.m_pDC, pb);
        return;
    }
    const bool bIcon = pIcon != NULL && !pIcon->IsEmpty();
    const int nIconWidth = bIcon ? pIcon->GetSize().cx : 0;
    // Measuring has no DC from the caller, so a memory DC is made and deleted here. If that fails,
    // the text counts as 0 wide and the icon and the padding still give a width.
    HDC hDC = ::CreateCompatibleDC(NULL);
    const int nTextWidth = hDC != NULL ? MeasureTextWidth(hDC, (HFONT)m_FontNormal.GetSafeHandle(), pszText) : 0;
    if (hDC != NULL)
        ::DeleteDC(hDC);
    // The padding is 15 pixels with an icon and 10 without: an icon of 16 and a text of 40 give
    // 71, the text alone 50.
    data.m_nWidth = nIconWidth + nTextWidth + (bIcon ? 15 : 10);
}

// The bar button's flat look with a drop-down and no text. False means that there was no button
// and nothing was painted.
bool CExtPaintManager::PaintBarButtonAsPushButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    if (pButton == NULL)
        return false;
    PushButtonPaintData pb = BarButtonRecord(*pButton, _T(""), true);
    pb.m_bDropDown = true;
    pb.m_bTransparent = true;
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    return true;
}

// Shares its record with PaintBarButtonAsPushButton, but is not flat, has dots for its text and
// leaves the drop-down and transparent fields as the record set them.
void CExtPaintManager::PaintRibbonDialogLauncher(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    if (pButton == NULL)
        return;
    PushButtonPaintData pb = BarButtonRecord(*pButton, _T("..."), false);
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
}

bool CExtPaintManager::PaintRibbonGalleryBackground(CDC& dc, CExtRibbonGalleryWnd* pGallery, LPARAM lParam)
{
    if (pGallery == NULL || pGallery->GetSafeHwnd() == NULL || dc.GetSafeHdc() == NULL)
        return false;
    // The whole client area is filled, whatever part of it needs repainting; the DC's clipping
    // limits what reaches the screen.
    CRect rcClient;
    ::GetClientRect(pGallery->GetSafeHwnd(), &rcClient);
    const int nColor = IsInplaceAndOwnerKeyboardHot(pGallery) ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    ExtFillSolid(dc.GetSafeHdc(), rcClient, GetColor(nColor, pGallery, lParam));
    return true;
}

// Changes nothing unless the gallery is in place and has a vertical scroll bar control. The right
// side is kept: 0, 0, 100, 50 becomes 1, 1, 100, 49.
void CExtPaintManager::AdjustRibbonGalleryRect(RECT* pRect, CExtRibbonGalleryWnd* pGallery, LPARAM)
{
    if (pRect == NULL || pGallery == NULL || !pGallery->IsInplaceMode() ||
        pGallery->GetScrollBarCtrl(SB_VERT) == NULL)
        return;
    // Room for the one-pixel border the in-place look puts around the items.
    pRect->left += 1;
    pRect->top += 1;
    pRect->bottom -= 1;
}

void CExtPaintManager::PaintRibbonGalleryScrollBar(CDC& dc, CExtRibbonGalleryInplaceScrollBar* pScrollBar,
                                                   LPARAM lParam)
{
    if (pScrollBar == NULL || dc.GetSafeHdc() == NULL)
        return;
    typedef CExtRibbonGalleryInplaceScrollBar Bar;
    // The symbol font's up arrow, down arrow and "more" arrow.
    static const LPCTSTR kGlyphs[Bar::buttonCount] = {_T("t"), _T("u"), _T("7")};
    // Looked up once for all the buttons. A scroll bar whose parent is no gallery counts as not
    // hot.
    const bool bGalleryHot = IsInplaceAndOwnerKeyboardHot(GalleryOf(pScrollBar));
    // The button number indexes the states, the rectangles and the glyphs alike, so the glyph
    // table must keep the order of the button numbers.
    for (int nButton = 0; nButton < Bar::buttonCount; ++nButton) {
        const int nState = pScrollBar->m_arrButtonStates[nButton];
        // The popup button also looks hovered while the owner's keyboard focus look is on the
        // gallery, whatever its own state is.
        const bool bHover = nState == Bar::stateHover || (nButton == Bar::buttonPopup && bGalleryHot);
        PushButtonPaintData pb(pScrollBar, true, pScrollBar->GetButtonRect(nButton), kGlyphs[nButton], NULL, true,
                               bHover, nState == Bar::statePressed, false, nState != Bar::stateDisabled, true, false,
                               false, kCentredAlign, (HFONT)m_FontMarlett.GetSafeHandle());
        pb.m_lParam = lParam;
        PaintPushButton(dc, pb);
    }
}
