// Page containers: the background, the page frames and borders, the scroll
// indicator, and each caption's background, glyph, icon, text and frame.
// Every skin paints them with these bodies; the skin's style options switch
// between the classic and the button-like look.
#include "ExtPaintManager.h"

#include "ExtMemoryDC.h"
#include "ExtPageContainerWnd.h"
#include "ExtPaintGlyph.h"

#include <algorithm>

namespace {

// Names the page record in the signatures below, where the painting methods take it by pointer and
// return at once when they use it and it is NULL.
typedef CExtPageContainerWnd::PAGE_ITEM_INFO PageInfo;

// Yields 0 for a NULL object or one that is no page container, so each style test in the callers
// then fails and they paint plain captions with horizontal text.
DWORD ContainerStyle(CObject* pContainer)
{
    const CExtPageContainerWnd* pWnd = DYNAMIC_DOWNCAST(CExtPageContainerWnd, pContainer);
    return pWnd != NULL ? pWnd->GetContainerStyle() : 0;
}

// Gives the caller's DC back as it was: fills change its background colour,
// text changes its colour, mode, alignment and font, captions its clip.
class SavedDcState {
public:
    // SaveDC returns 0 on failure, and the destructor then restores nothing. Declare the object
    // before the first change to the DC, because a change made earlier is saved with the state and
    // stays.
    explicit SavedDcState(CDC& dc) : m_hDC(dc.GetSafeHdc()), m_nSaved(::SaveDC(m_hDC)) {}
    ~SavedDcState()
    {
        // Restoring to the saved level also deselects the font chosen for a caption, so no font of
        // a page stays selected in the caller's DC.
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    // A copy would hold the same level and restore it a second time, so copying is ruled out.
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

bool IsVisible(CDC& dc, const RECT& rc)
{
    // RectVisible tests against the current clip region, so callers skip colour lookups and
    // drawing for parts that would not show.
    return ::RectVisible(dc.GetSafeHdc(), &rc) != FALSE;
}

void Frame3d(CDC& dc, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    dc.Draw3dRect(&rc, clrTopLeft, clrBottomRight);
}

// Where a glyph or icon of the given size goes in a caption's content area;
// the area gives up that place plus a 2-pixel gap.
RECT TakeImagePlace(RECT& rcArea, SIZE size, bool bVerticalCaption)
{
    // For a horizontal caption with area 4,2 to 96,22 and a 16 by 16 image, the place is 4,4 to
    // 20,20 and the area then starts at x 22. The image is not scaled to fit, so a small area can
    // come out empty, and the caller must test for that before drawing text.
    RECT rc;
    if (bVerticalCaption) {
        // In a vertical caption the image sits at the bottom, centred across the width, and the
        // space is taken off the bottom edge, so a second call stacks the next image above the
        // first.
        rc.left = rcArea.left + ((rcArea.right - rcArea.left) - size.cx) / 2;
        rc.right = rc.left + size.cx;
        rc.bottom = rcArea.bottom;
        rc.top = rc.bottom - size.cy;
        rcArea.bottom = rc.top - 2;
    } else {
        rc.left = rcArea.left;
        rc.right = rc.left + size.cx;
        rc.top = rcArea.top + ((rcArea.bottom - rcArea.top) - size.cy) / 2;
        rc.bottom = rc.top + size.cy;
        rcArea.left = rc.right + 2;
    }
    return rc;
}

} // namespace

// Tries the inherited background first and falls back to a solid fill when the object is no
// window, the skin does not want inheritance, or PaintWindowBackground reports that it painted
// nothing.
void CExtPaintManager::PaintPageContainerBackground(CDC& dc, const RECT& rc, CObject* pContainer, LPARAM lParam)
{
    if (!IsVisible(dc, rc))
        return;
    SavedDcState saved(dc);
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pContainer);
    if (pWnd != NULL && UseInheritedBackground(pContainer, lParam) && PaintWindowBackground(true, dc, pWnd, lParam))
        return;
    dc.FillSolidRect(&rc, GetColor(1000, pContainer, lParam));
}

// Fills the rectangle and frames it with the two bevel colours in the opposite order to the
// indicator in PaintPageContainerScrollBar. A rectangle one pixel wide or high is skipped.
void CExtPaintManager::PaintPageContainerItemFrame(CDC& dc, const RECT& rc, CObject* pWnd, LPARAM lParam)
{
    if (rc.right - rc.left <= 1 || rc.bottom - rc.top <= 1 || !IsVisible(dc, rc))
        return;
    SavedDcState saved(dc);
    dc.FillSolidRect(&rc, GetColor(16, pWnd, lParam));
    Frame3d(dc, rc, GetColor(21, pWnd, lParam), GetColor(20, pWnd, lParam));
}

// Draws just the indicator, inside a one-pixel margin, and leaves the rest of the bar as it is.
// The length shows how much of the content fits, the offset how far it is scrolled.
void CExtPaintManager::PaintPageContainerScrollBar(CDC& dc, const RECT& rc, int nPosition, int nTotal,
                                                   CObject* pContainer, LPARAM lParam)
{
    if (rc.right - rc.left <= 1 || rc.bottom - rc.top <= 1 || !IsVisible(dc, rc))
        return;
    CRect rcInner(rc);
    rcInner.DeflateRect(1, 1);
    if (rcInner.Width() < 2 || rcInner.Height() <= 1)
        return;
    // Without a positive total there is nothing to scroll, and the indicator keeps the whole inner
    // area. This also keeps zero out of the divisions below.
    CRect rcIndicator(rcInner);
    if (nTotal > 0) {
        const bool bHorizontal = (ContainerStyle(pContainer) & CExtPageContainerWnd::pcsHorizontal) != 0;
        const int nOuterStart = bHorizontal ? rc.left : rc.top;
        const int nOuterEnd = bHorizontal ? rc.right : rc.bottom;
        const int nInnerStart = bHorizontal ? rcInner.left : rcInner.top;
        const int nInnerLength = bHorizontal ? rcInner.Width() : rcInner.Height();
        // For a bar from 0 to 100 with total 300 and position 150, the visible share is 100 of
        // 400, or 25 percent, giving size 25. The position is 50 percent, so the start is 1 plus
        // 38 (37.5 rounded) and the indicator runs from 39 to 64.
        const int nLength = nOuterEnd - nOuterStart;
        // A position outside 0..total would put the indicator outside the bar.
        const int nPercent = ::MulDiv(std::min(std::max(nPosition, 0), nTotal), 100, nTotal);
        // The share is taken as a whole percentage of the bar length, and the size never drops
        // below 10 pixels, so a very long content still gives a visible indicator.
        int nSize = std::max(::MulDiv(::MulDiv(nLength, 100, nTotal + nLength), nLength, 100), 10);
        // If the minimum size does not fit, the indicator fills the inner length and the position
        // no longer moves it. A bar of length 10 has 8 inner pixels, so size 10 becomes 8.
        int nStart = nInnerStart;
        if (nSize < nInnerLength && nSize < nLength - 2)
            nStart += ::MulDiv(nLength - nSize, nPercent, 100);
        else
            nSize = std::min(nInnerLength, nLength - 2);
        // The start is counted from the inner edge but the free run from the outer length, so at
        // the end position the indicator would overrun. In the example above it would span 76 to
        // 101, and this cuts it at 99.
        const int nEnd = std::min(nStart + nSize, nOuterEnd - 1);
        if (bHorizontal) {
            rcIndicator.left = nStart;
            rcIndicator.right = nEnd;
        } else {
            rcIndicator.top = nStart;
            rcIndicator.bottom = nEnd;
        }
    }
    if (rcIndicator.IsRectEmpty())
        return;
    SavedDcState saved(dc);
    dc.FillSolidRect(&rcIndicator, GetColor(15, pContainer, lParam));
    Frame3d(dc, rcIndicator, GetColor(20, pContainer, lParam), GetColor(21, pContainer, lParam));
}

// Despite the name, this draws the border around an expanded page, and only when the container
// asks for page borders. A collapsed page gets none.
void CExtPaintManager::PaintPageContainerCaption(CDC& dc, const PageInfo* pPage, const RECT& rcPage,
                                                 const RECT& rcCaption, CObject* pContainer, LPARAM lParam)
{
    if (pPage == NULL || ::IsRectEmpty(&rcPage) || !IsVisible(dc, rcPage))
        return;
    const DWORD dwStyle = ContainerStyle(pContainer);
    if ((dwStyle & CExtPageContainerWnd::pcsPageBorders) == 0 || !pPage->IsExpanded())
        return;
    SavedDcState saved(dc);
    // Each edge lies halfway between the page's and the caption's. A page of 0,0 to 200,100 with a
    // caption of 4,4 to 196,24 gives a border of 2,2 to 198,62, so the top line passes just
    // outside the caption.
    CRect rcBorder((rcPage.left + rcCaption.left) / 2, (rcPage.top + rcCaption.top) / 2,
                   (rcPage.right + rcCaption.right) / 2, (rcPage.bottom + rcCaption.bottom) / 2);
    if ((m_nStyleOptions & styleGroupBoxPageBorders) != 0) {
        PaintGroupBoxFrame(dc, rcBorder, COLORREF(-1), pContainer, lParam);
        return;
    }
    if (rcBorder.IsRectEmpty())
        return;
    // Two nested frames with swapped colours make an etched line. Flat captions get it only while
    // hot or pressed, and otherwise fall through to the single line below.
    if ((dwStyle & CExtPageContainerWnd::pcsFlatCaptions) == 0 || pPage->IsHot() || pPage->IsPressed()) {
        const COLORREF clrShadow = GetColor(16, pContainer, lParam), clrLight = GetColor(20, pContainer, lParam);
        Frame3d(dc, rcBorder, clrShadow, clrLight);
        rcBorder.DeflateRect(1, 1);
        Frame3d(dc, rcBorder, clrLight, clrShadow);
        return;
    }
    const COLORREF clr = GetColor(pPage->IsEnabled() ? 21 : 16, pContainer, lParam);
    Frame3d(dc, rcBorder, clr, clr);
}

// Fills the caption's background and draws no image. PaintPageContainerItem fills nothing itself,
// so this has to run before it or the fill would cover the glyph, icon and text.
void CExtPaintManager::PaintPageContainerItemImage(CDC& dc, const PageInfo* pPage, const RECT& rcCaption,
                                                   CObject* pContainer, LPARAM lParam)
{
    if (pPage == NULL || rcCaption.right - rcCaption.left <= 4 || rcCaption.bottom - rcCaption.top <= 4 ||
        !IsVisible(dc, rcCaption))
        return;
    SavedDcState saved(dc);
    if ((m_nStyleOptions & styleButtonLikeCaptions) == 0) {
        dc.FillSolidRect(&rcCaption, GetColor(1000, pContainer, lParam));
        return;
    }
    const DWORD dwStyle = ContainerStyle(pContainer);
    // The button gets an empty text and no icon, so PaintPushButton supplies the background and
    // border while the caption's content is left to PaintPageContainerItem.
    PushButtonPaintData data(pContainer, true, rcCaption, _T(""), NULL,
                             (dwStyle & CExtPageContainerWnd::pcsFlatCaptions) != 0, pPage->IsHot(),
                             pPage->IsPressed(), false, pPage->IsEnabled(), true, false, false, 1);
    // The constructor call does not carry lParam, so it is set here to keep the colour lookups on
    // the caller's value.
    data.m_lParam = lParam;
    CExtMemoryDC dcMemory(&dc, &rcCaption);
    // If no memory DC could be set up, the button is painted straight to the caller's DC.
    PaintPushButton(dcMemory.IsMemoryDC() ? static_cast<CDC&>(dcMemory) : dc, data);
}

// Lays out the glyph, then the icon, then the text, each in the area the one before left over, and
// draws the frame last. The rectangle is read through the pointer but not changed.
void CExtPaintManager::PaintPageContainerItem(CDC& dc, const PageInfo* pPage, RECT* prcCaption,
                                              CObject* pContainer, LPARAM lParam)
{
    if (pPage == NULL || prcCaption == NULL)
        return;
    const CRect rc(*prcCaption);
    if (rc.Width() <= 4 || rc.Height() <= 4 || !IsVisible(dc, rc))
        return;
    HDC hDC = dc.GetSafeHdc();
    // Restoring the saved state also gives back the caller's own clip.
    SavedDcState saved(dc);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);

    const COLORREF clrLight = GetColor(20, pContainer, lParam), clrFace = GetColor(1000, pContainer, lParam),
                   clrShadow = GetColor(16, pContainer, lParam), clrDark = GetColor(21, pContainer, lParam);
    const bool bEnabled = pPage->IsEnabled();
    const DWORD dwStyle = ContainerStyle(pContainer);
    // In a horizontal container the captions stand upright, so the horizontal style selects the
    // vertical caption layout.
    const bool bVertical = (dwStyle & CExtPageContainerWnd::pcsHorizontal) != 0;

    // The margin is 2 pixels across the caption and 4 along its text. A horizontal caption of 0,0
    // to 100,20 leaves an area of 4,2 to 96,18.
    CRect rcArea(rc);
    rcArea.DeflateRect(2, 2);
    if (bVertical)
        rcArea.DeflateRect(0, 2);
    else
        rcArea.DeflateRect(2, 0);

    const CExtPageContainerWnd* pWnd = DYNAMIC_DOWNCAST(CExtPageContainerWnd, pContainer);
    if ((dwStyle & CExtPageContainerWnd::pcsExpandGlyphs) != 0 && pWnd != NULL) {
        const PaintGlyph* pGlyph = pWnd->OnQueryItemExpandStateGlyph(pPage, pPage->IsExpanded());
        if (pGlyph != NULL && pGlyph->GetWidth() > 0 && pGlyph->GetHeight() > 0) {
            const RECT rcGlyph = TakeImagePlace(rcArea, pGlyph->GetSize(), bVertical);
            // Every colour index of the glyph draws in the one glyph colour.
            COLORREF colors[16];
            // The table has 16 entries, so a glyph with more colours is not drawn with it, though
            // its place in the area stays taken.
            std::fill(colors, colors + 16, GetColor(bEnabled ? 18 : 1017, pContainer, lParam));
            if (pGlyph->GetColorCount() <= 16)
                PaintGlyphCentered(dc, rcGlyph, *pGlyph, colors);
        }
    }

    CExtCmdIcon& icon = const_cast<CExtCmdIcon&>(pPage->GetIcon());
    if (!icon.IsEmpty()) {
        const CSize size = icon.GetSize();
        // The area has already lost the glyph's place, so the icon lands next to the glyph, or at
        // the edge when there is none.
        const RECT rcIcon = TakeImagePlace(rcArea, size, bVertical);
        icon.Paint(this, hDC, rcIcon.left, rcIcon.top, size.cx, size.cy,
                   bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled, 255);
    }

    const CString strText(pPage->GetText());
    // Images may have used up the area, and the text is then left out.
    if (!strText.IsEmpty() && !rcArea.IsRectEmpty()) {
        HFONT hFont = pPage->GetFont(bVertical);
        if (hFont == NULL) {
            // Unrotated default font; rotated text reads upward unless the
            // container asks for the other direction.
            const int nFont = !bVertical ? 3 : ((dwStyle & CExtPageContainerWnd::pcsTextOtherWay) != 0 ? 4 : 5);
            hFont = (HFONT)FontAt(nFont).GetSafeHandle();
        }
        ::SelectObject(hDC, hFont);
        ::SetBkMode(hDC, TRANSPARENT);

        struct Pass {
            COLORREF clr;
            int nOffset;
        };
        // Each pass draws the text once in its colour, shifted by its offset both ways. Enabled
        // text needs just the first pass.
        Pass passes[2] = {{GetColor(18, pContainer, lParam), 0}, {0, 0}};
        int nPasses = 1;
        if (!bEnabled) {
            if ((m_nStyleOptions & styleFlatDisabledText) != 0) {
                passes[0].clr = GetColor(1017, pContainer, lParam);
            } else {
                // Disabled text is embossed: the light copy goes down first at the normal place
                // and the grey one over it, one pixel up and left. The reverse order would let the
                // highlight cover the text.
                passes[0].clr = clrLight;
                passes[1] = Pass{GetColor(1017, pContainer, lParam), -1};
                nPasses = 2;
            }
        }

        if (!bVertical) {
            // DT_VCENTER works only together with DT_SINGLELINE, and text too long for the area
            // ends in an ellipsis.
            UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
            if ((dwStyle & CExtPageContainerWnd::pcsCenteredText) != 0)
                nFormat |= DT_CENTER;
            for (int i = 0; i < nPasses; ++i) {
                // A fresh copy for each pass keeps the offsets from adding up.
                CRect rcText(rcArea);
                rcText.OffsetRect(passes[i].nOffset, passes[i].nOffset);
                ::SetTextColor(hDC, passes[i].clr);
                ::DrawText(hDC, strText, strText.GetLength(), &rcText, nFormat);
            }
        } else {
            CRect rcText(rcArea);
            rcText.InflateRect(3, 0);
            rcText.OffsetRect(-2, 0);
            const bool bOtherWay = (dwStyle & CExtPageContainerWnd::pcsTextOtherWay) != 0;
            // ExtTextOut places the baseline, which is a vertical line here, so half the text
            // height is added to centre the letters. Upward text lies left of its baseline and
            // moves right; the other direction moves left. With an area from x 2 to 22 and height
            // 12, the centre of 10 becomes 16 or 4.
            rcText.OffsetRect(bOtherWay ? -pPage->m_nTextHeight / 2 : pPage->m_nTextHeight / 2, 0);
            POINT pt;
            UINT nAlign;
            if ((dwStyle & CExtPageContainerWnd::pcsCenteredText) != 0) {
                nAlign = TA_CENTER | TA_BASELINE;
                pt = rcText.CenterPoint();
            } else {
                // Without centring, the point is where the text starts. Upward text starts at its
                // lower end, so the point is the text extent below the top, less 4; downward text
                // starts 4 below the top.
                nAlign = TA_BASELINE;
                pt.x = rcText.CenterPoint().x;
                pt.y = bOtherWay ? rcText.top + 4 : rcText.top + pPage->m_nTextExtent - 4;
            }
            ::SetTextAlign(hDC, nAlign);
            for (int i = 0; i < nPasses; ++i) {
                CRect rcClip(rcText);
                rcClip.OffsetRect(passes[i].nOffset, passes[i].nOffset);
                ::SetTextColor(hDC, passes[i].clr);
                ::ExtTextOut(hDC, pt.x + passes[i].nOffset, pt.y + passes[i].nOffset, ETO_CLIPPED, &rcClip, strText,
                             (UINT)strText.GetLength(), NULL);
            }
        }
    }

    // Button-like captions already have their border from PaintPushButton. The others are framed
    // here, after the content, so the frame stays on top where an image reaches the edge.
    if ((m_nStyleOptions & styleButtonLikeCaptions) == 0) {
        CRect rcFrame(rc);
        if ((dwStyle & CExtPageContainerWnd::pcsFlatCaptions) != 0) {
            if (pPage->IsPressed())
                Frame3d(dc, rcFrame, clrShadow, clrLight);
            else if (pPage->IsHot())
                Frame3d(dc, rcFrame, clrLight, clrShadow);
            else {
                const COLORREF clr = bEnabled ? clrDark : clrShadow;
                Frame3d(dc, rcFrame, clr, clr);
            }
        } else if (pPage->IsPressed()) {
            // Raised captions show the pressed and hot states with two rings whose colours run in
            // opposite order, and the idle state with a single ring.
            Frame3d(dc, rcFrame, clrDark, clrLight);
            rcFrame.DeflateRect(1, 1);
            Frame3d(dc, rcFrame, clrShadow, clrFace);
        } else if (pPage->IsHot()) {
            Frame3d(dc, rcFrame, clrLight, clrDark);
            rcFrame.DeflateRect(1, 1);
            Frame3d(dc, rcFrame, clrFace, clrShadow);
        } else {
            Frame3d(dc, rcFrame, clrLight, clrShadow);
        }
    }
}
