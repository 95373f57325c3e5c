// The Office 2007 ribbon gallery: item highlights from the edition's item
// image, list items with icon and text, the gallery's background and frame
// in the ribbon, and the in-place scroll bar's three buttons from their
// images (plain push buttons where an image is missing).
#include "ExtPaintManagerOffice2007.h"

#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtToolControlBar.h"

#include <algorithm>

namespace {

// Items reach the painters as an LPARAM and are cast back to this type without a check, so a
// caller must pass a pointer to such an item or zero.
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA GalleryItem;

// A gallery popup's track flag that gives the gallery its left lines.
const DWORD kTrackFlagGalleryLines = 0x200000;
const COLORREF kGalleryLineDark = RGB(0xC5, 0xC5, 0xC5);
const COLORREF kGalleryLineLight = RGB(0xF5, 0xF5, 0xF5);
const COLORREF kGalleryPopupFill = RGB(0xE9, 0xEA, 0xEE);
// End ellipsis, single line, vertically centred.
const UINT kItemTextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

// Gives NULL for a null helper as well as for an object of another class, so one test in the item
// painter sends both cases to the base look.
CExtRibbonGalleryWnd* GalleryOf(CObject* pHelperSrc) { return DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, pHelperSrc); }

// The gallery's popup when it sits in a gallery popup with the lines flag.
bool HasLeftLines(CExtRibbonGalleryWnd& gallery)
{
    // MFC's GetParent needs a real window handle, so the handle is tested first. A missing parent,
    // or one of another class, ends as a NULL popup and the answer is false.
    CWnd* pParent = gallery.GetSafeHwnd() != NULL ? gallery.GetParent() : NULL;
    CExtRibbonGalleryPopupMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, pParent);
    return pPopup != NULL && (pPopup->GetTrackFlags() & kTrackFlagGalleryLines) != 0;
}

// The two lines are one-pixel columns at the client's left edge, dark outside and light inside,
// over the full client height whichever item is being painted. The background painter draws them,
// and the item painter draws them again over its highlight.
void PaintLeftLines(CDC& dc, CExtRibbonGalleryWnd& gallery)
{
    CRect rcClient;
    gallery.GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient.left, rcClient.top, 1, rcClient.Height(), kGalleryLineDark);
    dc.FillSolidRect(rcClient.left + 1, rcClient.top, 1, rcClient.Height(), kGalleryLineLight);
}

// The gallery's button has its popup open: the bar tracks a menu from it.
bool IsPopupOpen(CExtRibbonGalleryWnd& gallery)
{
    return office2007::IsMenuOpenFrom(gallery.m_pOwnerButton);
}

// The cursor is over the gallery window or its in-place scroll bar.
bool IsCursorOver(CExtRibbonGalleryWnd& gallery)
{
    // The cursor position and the window rectangles below are both in screen coordinates, so
    // nothing is converted.
    CPoint pt;
    if (!::GetCursorPos(&pt))
        return false;
    // The scroll bar is a window of its own with its own rectangle. Testing both keeps the
    // gallery's hover colours while the cursor is on the buttons; a missing or hidden window is
    // passed over.
    for (HWND hWnd : {gallery.GetSafeHwnd(), gallery.m_wndScrollBarInplace.GetSafeHwnd()}) {
        CRect rc;
        if (hWnd != NULL && ::IsWindowVisible(hWnd) && ::GetWindowRect(hWnd, &rc) && rc.PtInRect(pt))
            return true;
    }
    return false;
}

// Scales width along axis 0 and height along axis 1, so an icon follows the DPI of each direction
// separately.
CSize ScaledIconSize(CExtPaintManager& pm, CExtCmdIcon& icon)
{
    const CSize size = icon.GetSize();
    return CSize(pm.ScaleDpi(size.cx, 0), pm.ScaleDpi(size.cy, 1));
}

}  // namespace

HFONT CExtPaintManagerOffice2007_Impl::GetRibbonGalleryItemFont(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonGalleryItemFont(pHelperSrc, lParam);
    // A null item is allowed here and gets the normal font. The handle belongs to the manager's
    // own font member, so the caller may select it but must not delete it.
    const GalleryItem* pItem = reinterpret_cast<const GalleryItem*>(lParam);
    const bool bGroupCaption = pItem != NULL && pItem->IsGroup();
    return (HFONT)(bGroupCaption ? m_FontBold : m_FontNormal).GetSafeHandle();
}

bool CExtPaintManagerOffice2007_Impl::PaintRibbonGalleryItem(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                             LPARAM lParam)
{
    CExtRibbonGalleryWnd* pGallery = GalleryOf(pHelperSrc);
    GalleryItem* pItem = reinterpret_cast<GalleryItem*>(lParam);
    if (IsHighContrastFace() || pGallery == NULL || pItem == NULL)
        return CExtPaintManagerOffice2003::PaintRibbonGalleryItem(dc, rc, pHelperSrc, lParam);
    const DWORD dwState = pItem->GetState();
    CRect rcItem(rc);
    // Hidden, empty or clipped items return true, the same answer as a painted one.
    if ((dwState & CExtToolBoxWnd::itemVisible) == 0 || rcItem.IsRectEmpty() || !dc.RectVisible(&rcItem))
        return true;
    if (pItem->IsGroup()) {
        CWnd* pParent = pGallery->GetParent();
        // The popup argument is NULL when the gallery's parent is not a popup menu, as for a
        // gallery lying in the ribbon.
        PaintMenuCaption(dc, rcItem, pItem->GetText(), DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pParent));
        return true;
    }
    const bool bEnabled = (dwState & CExtToolBoxWnd::itemEnabled) != 0;
    // A disabled item gets no highlight, even when it is hot or selected; its icon is drawn in the
    // disabled state further down.
    if (bEnabled) {
        const bool bHover = (dwState & CExtToolBoxWnd::itemHot) != 0;
        const bool bSelected = (dwState & (CExtToolBoxWnd::itemSelected | CExtToolBoxWnd::itemPressed)) != 0;
        // Pressed counts as selected. Hot alone gives 1, selected alone 2, and hot with pressed 3;
        // the edition's row table then turns that index into an image row. Index 0 draws nothing,
        // so the background shows through.
        const int nIndex = bSelected ? (bHover ? 3 : 2) : (bHover ? 1 : 0);
        if (nIndex > 0) {
            RECT rcSrc;
            if (office2007::RowSource(m_bmpRibbonGalleryItem, m_arrRibbonGalleryItemRows[nIndex],
                                      m_nRibbonGalleryItemRowHeight, rcSrc)) {
                const office2007::StretchModeScope stretch(dc);
                m_bmpRibbonGalleryItem.AlphaBlendSkin(dc, rcItem, rcSrc, m_rcRibbonGalleryItemBorders,
                                                      office2007::drawStretched, true, true, 255);
            }
        }
    }
    CExtCmdIcon& icon = pItem->GetIcon();
    const int nIconState = bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled;
    const CString strText = pItem->GetText();
    // A list item without text takes the other branch and shows its icon centred, like an item in
    // a grid.
    if (pItem->IsListViewItem() && !strText.IsEmpty()) {
        const DWORD dwStyle = pGallery->GetToolBoxStyle();
        // The highlight is already drawn, so this narrows only the icon and text, not the
        // highlight.
        if ((dwStyle & (CExtToolBoxWnd::tbsFlatCaptions | CExtToolBoxWnd::tbsButtonLook)) != 0)
            rcItem.DeflateRect(2, 0);
        // The check column's room at the left (its mark is the gallery's).
        if ((dwStyle & CExtToolBoxWnd::tbsExpandSigns) != 0)
            rcItem.left += std::max<int>(16, rcItem.Height());
        // Example: an item from 0 to 200, 22 high, with flat captions and expand signs. The left
        // edge moves to 2, then by 22 to 24, and the content starts at 27. A 16 pixel icon puts
        // the text at 46, and the right edge is 195.
        CRect rcContent = rcItem;
        rcContent.DeflateRect(3, 1);
        if (!icon.IsEmpty()) {
            const CSize sizeIcon = ScaledIconSize(*this, icon);
            icon.Paint(this, dc.GetSafeHdc(), rcContent.left, rcContent.top + (rcContent.Height() - sizeIcon.cy) / 2,
                       sizeIcon.cx, sizeIcon.cy, nIconState);
            rcContent.left += sizeIcon.cx + 3;
        }
        // What the icon leaves may be too narrow or even negative in width; at 6 pixels or less in
        // either direction no text is drawn.
        if (rcContent.Width() > 6 && rcContent.Height() > 6) {
            CFont* pFont = pGallery->GetItemFont(pItem);
            // With no font from the gallery, the text uses whatever font the DC holds, and the
            // NULL kept here means there is nothing to put back.
            HGDIOBJ hOldFont = pFont != NULL ? ::SelectObject(dc.GetSafeHdc(), pFont->GetSafeHandle()) : NULL;
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            const COLORREF clrText =
                m_clrRibbonGalleryItemText != COLORREF(-1) ? m_clrRibbonGalleryItemText : GetColor(COLOR_BTNTEXT);
            const COLORREF clrOld = dc.SetTextColor(clrText);
            // Lifts the text by one pixel against the centred position; the icon is already
            // painted and stays where it is.
            rcContent.OffsetRect(0, -1);
            ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcContent, kItemTextFormat);
            dc.SetTextColor(clrOld);
            dc.SetBkMode(nOldMode);
            if (hOldFont != NULL)
                ::SelectObject(dc.GetSafeHdc(), hOldFont);
        }
    } else if (!icon.IsEmpty()) {
        const CSize sizeIcon = ScaledIconSize(*this, icon);
        icon.Paint(this, dc.GetSafeHdc(), rcItem.left + (rcItem.Width() - sizeIcon.cx) / 2,
                   rcItem.top + (rcItem.Height() - sizeIcon.cy) / 2, sizeIcon.cx, sizeIcon.cy, nIconState);
    }
    // Drawn last, because a highlight starting at the client's left edge would cover the lines.
    if (HasLeftLines(*pGallery))
        PaintLeftLines(dc, *pGallery);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintRibbonGalleryBackground(CDC& dc, CExtRibbonGalleryWnd* pGallery,
                                                                   LPARAM lParam)
{
    if (IsHighContrastFace() || pGallery == NULL || pGallery->GetSafeHwnd() == NULL)
        return CExtPaintManagerOffice2003::PaintRibbonGalleryBackground(dc, pGallery, lParam);
    CRect rcClient;
    pGallery->GetClientRect(&rcClient);
    if (!pGallery->IsInplaceMode()) {
        if (HasLeftLines(*pGallery)) {
            dc.FillSolidRect(&rcClient, kGalleryPopupFill);
            PaintLeftLines(dc, *pGallery);
        } else {
            dc.FillSolidRect(&rcClient, GetColor(COLOR_WINDOW, pGallery, lParam));
        }
        return true;
    }
    // Hover is read from the cursor at paint time, not from a stored state, so the colours change
    // only when the gallery is repainted.
    const bool bHover = IsCursorOver(*pGallery);
    COLORREF clrFill = bHover ? m_clrRibbonGalleryFillHover : m_clrRibbonGalleryFill;
    const COLORREF clrBorder = bHover ? m_clrRibbonGalleryBorderHover : m_clrRibbonGalleryBorder;
    // An edition without the gallery's colours: the base look.
    if (clrFill == COLORREF(-1) || clrBorder == COLORREF(-1))
        return CExtPaintManagerOffice2003::PaintRibbonGalleryBackground(dc, pGallery, lParam);
    // Runs after the check for missing colours, since the -1 marker must not be adjusted as if it
    // were a colour. Hover wins over an open popup: under the cursor the hover fill stays as it
    // is.
    if (!bHover && IsPopupOpen(*pGallery))
        clrFill = AdjustColorHLS(clrFill, 0.0, 0.5, 0.0);
    dc.FillSolidRect(&rcClient, clrFill);
    // The border lies inside the client rectangle, so it has to follow the fill.
    dc.Draw3dRect(&rcClient, clrBorder, clrBorder);
    return true;
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonGalleryScrollBar(CDC& dc,
                                                                  CExtRibbonGalleryInplaceScrollBar* pScrollBar,
                                                                  LPARAM lParam)
{
    if (IsHighContrastFace() || pScrollBar == NULL || pScrollBar->GetSafeHwnd() == NULL) {
        CExtPaintManagerOffice2003::PaintRibbonGalleryScrollBar(dc, pScrollBar, lParam);
        return;
    }
    typedef CExtRibbonGalleryInplaceScrollBar Bar;
    if (m_clrRibbonGalleryScrollBack != COLORREF(-1)) {
        CRect rcClient;
        pScrollBar->GetClientRect(&rcClient);
        dc.FillSolidRect(&rcClient, m_clrRibbonGalleryScrollBack);
    }
    // Looks up only windows that already have a lasting MFC object; a temporary wrapper could not
    // be cast to the gallery class. Without a gallery the popup simply counts as closed.
    CExtRibbonGalleryWnd* pGallery =
        DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, CWnd::FromHandlePermanent(::GetParent(pScrollBar->GetSafeHwnd())));
    const bool bPopupOpen = pGallery != NULL && pGallery->IsInplaceMode() && IsPopupOpen(*pGallery);
    // This table, the row heights, the glyphs, the button states and the button rectangles share
    // one index, so their order must change together.
    CExtBitmap* const images[Bar::buttonCount] = {&m_bmpRibbonGalleryScrollUp, &m_bmpRibbonGalleryScrollDown,
                                                  &m_bmpRibbonGalleryScrollMenu};
    // Row heights when the edition gives none.
    static const int kDefaultRowHeights[Bar::buttonCount] = {21, 19, 20};
    // The symbol font's up arrow, down arrow and "more" arrow.
    static const LPCTSTR kGlyphs[Bar::buttonCount] = {_T("t"), _T("u"), _T("7")};
    const office2007::StretchModeScope stretch(dc);
    // Buttons with an image are stacked from the top, each starting where the last one ended. With
    // the default heights unscaled and enough room, they start at 0, 21 and 40 and end at 60.
    int y = 0;
    for (int nButton = 0; nButton < Bar::buttonCount; ++nButton) {
        int nState = pScrollBar->m_arrButtonStates[nButton];
        // While the popup is open its button looks hovered, even if it is pressed. Only the local
        // copy changes, and a disabled button stays disabled.
        if (nButton == Bar::buttonPopup && bPopupOpen && nState != Bar::stateDisabled)
            nState = Bar::stateHover;
        const CRect rcButton = pScrollBar->GetButtonRect(nButton);
        // A negative height selects the default for the button; zero is kept and fails the test
        // below, which leads to the plain push button.
        const int h =
            m_nRibbonGalleryScrollButtonRowHeight < 0 ? kDefaultRowHeights[nButton] : m_nRibbonGalleryScrollButtonRowHeight;
        const int nRow = nState == Bar::stateDisabled ? m_nRibbonGalleryScrollRowDisabled
                         : nState == Bar::statePressed ? m_nRibbonGalleryScrollRowPressed
                         : nState == Bar::stateHover   ? m_nRibbonGalleryScrollRowHover
                                                       : m_nRibbonGalleryScrollRowNormal;
        RECT rcSrc;
        if (h > 0 && office2007::RowSource(*images[nButton], nRow, h, rcSrc)) {
            // The source row keeps the image's own height while the target is scaled, and the
            // target stops at the button's bottom edge.
            const CRect rcDst(rcButton.left, y, rcButton.right, std::min<int>(rcButton.bottom, y + ScaleDpi(h, 0)));
            images[nButton]->AlphaBlendSkin(dc, rcDst, rcSrc, m_rcRibbonGalleryScrollButtonBorders,
                                            office2007::drawStretched, true, true, 255);
            y = rcDst.bottom;
            continue;
        }
        // No image: a plain push button in the button's own rectangle.
        PushButtonPaintData pb(pScrollBar, true, rcButton, kGlyphs[nButton], NULL, true, nState == Bar::stateHover,
                               nState == Bar::statePressed, false, nState != Bar::stateDisabled, true, false, false,
                               ExtAlign::Center | ExtAlign::Middle, (HFONT)m_FontMarlett.GetSafeHandle());
        pb.m_lParam = lParam;
        // The qualified call skips virtual dispatch, so the root manager's push button is drawn
        // and not a derived skin's.
        CExtPaintManager::PaintPushButton(dc, pb);
    }
}
