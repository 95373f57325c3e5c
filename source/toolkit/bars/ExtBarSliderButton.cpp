/*
 * Puts a small scroll bar into a toolbar button, next to its icon and text. RecalcSliderLayout
 * cuts the button's rectangle into parts, and painting, hit-testing and dragging all read those
 * stored rectangles, so whatever changes the range, the position, an extent or the button's
 * rectangle has to run it again. A press goes from OnClick to TrackSlider, a message loop of its
 * own that drags the thumb or repeats StepPart on a timer. Both move the slider through
 * SetScrollPos and then redraw the button.
 */
#include "ExtBarSliderButton.h"

#include <algorithm>

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtBarSliderButton, CExtBarButton)

namespace {
// The shortest thumb and the shortest channel that shows one.
const int kMinThumb = 6;

// 9 x 9 arrow glyphs: index 1 is the arrow's colour.
const UINT kArrowLeft[81] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const UINT kArrowRight[81] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const UINT kArrowUp[81] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const UINT kArrowDown[81] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Length of the rectangle along the slider's direction.
int Along(const RECT& rc, bool bHorz) { return bHorz ? rc.right - rc.left : rc.bottom - rc.top; }

// "&&" becomes "&", a single "&" is dropped.
CString StripMnemonics(const CString& strText)
{
    // Pairs are taken from the left: "A && &B" becomes "A & B", and "&&&x" becomes "&x". A lone
    // "&" at the very end is dropped as well.
    CString strOut;
    for (int i = 0; i < strText.GetLength(); i++) {
        TCHAR ch = strText[i];
        if (ch == _T('&')) {
            if (i + 1 < strText.GetLength() && strText[i + 1] == _T('&')) {
                strOut += _T('&');
                i++;
            }
            continue;
        }
        strOut += ch;
    }
    return strOut;
}
}  // namespace

// Takes the scroll values as given, without clamping the position. The part rectangles stay empty
// until the button gets a rectangle, and -1 means that no part is pressed or hot.
CExtBarSliderButton::CExtBarSliderButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle, ULONG nScrollTotal,
                                         ULONG nScrollPos, ULONG nScrollPageSize, int nArrowExtentH,
                                         int nArrowExtentV, int nSliderExtentH, int nSliderExtentV)
    : CExtBarButton(pBar, nCmdID, nStyle),
      m_nScrollTotal(nScrollTotal),
      m_nScrollPos(nScrollPos),
      m_nScrollPageSize(nScrollPageSize),
      m_nArrowExtentH(nArrowExtentH),
      m_nArrowExtentV(nArrowExtentV),
      m_nSliderExtentH(nSliderExtentH),
      m_nSliderExtentV(nSliderExtentV),
      m_nPressedPart(-1),
      m_nHotPart(-1)
{
    for (int i = 0; i < partCount; i++)
        ::SetRectEmpty(&m_arrPartRects[i]);
}

// The slider turns vertical only on a vertically docked bar, and not even there when the button is
// set against rotating. Without a bar it is horizontal.
bool CExtBarSliderButton::IsSliderHorizontal()
{
    if (IsNoRotateVerticalLayout())
        return true;
    CExtToolControlBar* pBar = GetBar();
    return pBar == NULL || !pBar->IsDockedVertically();
}

// The highest position that StepPart and a thumb drag can reach. With arrows it is the total less
// one page; without them it is the whole total. A total of 100 and a page of 10 give 90 or 100.
// The first check also keeps the unsigned subtraction from wrapping, and a result above 0 implies
// a total above 0, which RecalcSliderLayout divides by.
ULONG CExtBarSliderButton::GetScrollRange()
{
    if (m_nScrollPageSize >= m_nScrollTotal)
        return 0;
    CExtToolControlBar* pBar = GetBar();
    int nArrow = (pBar != NULL && pBar->IsDockedVertically()) ? m_nArrowExtentV : m_nArrowExtentH;
    return nArrow < 1 ? m_nScrollTotal : m_nScrollTotal - m_nScrollPageSize;
}

// An index outside the parts, such as the -1 for no part, gives an empty rectangle instead of
// reading past the array.
CRect CExtBarSliderButton::GetPartRect(int nPart) const
{
    if (nPart < 0 || nPart >= partCount)
        return CRect(0, 0, 0, 0);
    return CRect(m_arrPartRects[nPart]);
}

ULONG CExtBarSliderButton::SetScrollTotal(ULONG nScrollTotal)
{
    ULONG nOld = m_nScrollTotal;
    // The position is cut down to the new total, not to the scroll range: position 80 with a new
    // total of 50 becomes 50. RecalcSliderLayout limits it to the range when it places the thumb.
    if (m_nScrollPos > nScrollTotal)
        m_nScrollPos = nScrollTotal;
    m_nScrollTotal = nScrollTotal;
    RecalcSliderLayout();
    return nOld;
}

// Stores the position as given and returns the old one. StepPart and TrackSlider clamp before they
// call it, and they redraw afterwards, since this method only recomputes the parts.
ULONG CExtBarSliderButton::SetScrollPos(ULONG nScrollPos)
{
    ULONG nOld = m_nScrollPos;
    m_nScrollPos = nScrollPos;
    RecalcSliderLayout();
    return nOld;
}

// A page of 0 is allowed: the thumb then gets a fixed length and a page step moves by 1. A page as
// large as the total leaves nothing to scroll.
ULONG CExtBarSliderButton::SetScrollPageSize(ULONG nScrollPageSize)
{
    ULONG nOld = m_nScrollPageSize;
    m_nScrollPageSize = nScrollPageSize;
    RecalcSliderLayout();
    return nOld;
}

// Generates the four extent setters, which store the value, lay the parts out again and return the
// old value. A negative extent is not rejected.
#define QLM_SLIDER_EXTENT_SETTER(Name, member)           \
    int CExtBarSliderButton::Name(int nExtent)           \
    {                                                    \
        int nOld = member;                               \
        member = nExtent;                                \
        RecalcSliderLayout();                            \
        return nOld;                                     \
    }
QLM_SLIDER_EXTENT_SETTER(SetArrowExtentH, m_nArrowExtentH)
QLM_SLIDER_EXTENT_SETTER(SetArrowExtentV, m_nArrowExtentV)
QLM_SLIDER_EXTENT_SETTER(SetSliderExtentH, m_nSliderExtentH)
QLM_SLIDER_EXTENT_SETTER(SetSliderExtentV, m_nSliderExtentV)
#undef QLM_SLIDER_EXTENT_SETTER

void CExtBarSliderButton::SetRectImpl(const RECT& rc)
{
    // The base comes first, because RecalcSliderLayout cuts up m_rcButton and must find the new
    // rectangle there.
    CExtBarButton::SetRectImpl(rc);
    RecalcSliderLayout();
}

// Divides m_rcButton into label and slider, the slider into arrows and channel, and the channel
// into thumb and page areas. For a button from 0 to 150 with a slider extent of 100 and arrows of
// 10, the label is 0 to 50, the arrows 50 to 60 and 140 to 150, and the channel 60 to 140.
void CExtBarSliderButton::RecalcSliderLayout()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL)
        pBar->StopClientAnimation(this);
    // Both animation images are emptied, as they belong to the layout being replaced.
    GetAnimationImage(false).Empty();
    GetAnimationImage(true).Empty();
    // All parts are cleared first, so an early return below leaves the thumb and page areas empty,
    // and empty parts are neither painted nor hit.
    for (int i = 0; i < partCount; i++)
        ::SetRectEmpty(&m_arrPartRects[i]);

    bool bHorz = IsSliderHorizontal();
    int nSlider = bHorz ? m_nSliderExtentH : m_nSliderExtentV;
    int nArrow = bHorz ? m_nArrowExtentH : m_nArrowExtentV;
    RECT rcLabel = m_rcButton;
    RECT rcSlider = m_rcButton;
    // The slider takes its extent from the right or bottom end; the label keeps the rest.
    if (bHorz) {
        rcLabel.right -= nSlider;
        rcSlider.left = rcLabel.right;
    } else {
        rcLabel.bottom -= nSlider;
        rcSlider.top = rcLabel.bottom;
    }
    m_arrPartRects[partLabel] = rcLabel;
    m_arrPartRects[partSlider] = rcSlider;
    RECT rcChannel = rcSlider;
    RECT rcArrowBefore = rcSlider;
    RECT rcArrowAfter = rcSlider;
    if (bHorz) {
        rcChannel.left += nArrow;
        rcChannel.right -= nArrow;
        rcArrowBefore.right = rcArrowBefore.left + nArrow;
        rcArrowAfter.left = rcArrowAfter.right - nArrow;
    } else {
        rcChannel.top += nArrow;
        rcChannel.bottom -= nArrow;
        rcArrowBefore.bottom = rcArrowBefore.top + nArrow;
        rcArrowAfter.top = rcArrowAfter.bottom - nArrow;
    }
    m_arrPartRects[partChannel] = rcChannel;
    m_arrPartRects[partArrowBefore] = rcArrowBefore;
    m_arrPartRects[partArrowAfter] = rcArrowAfter;

    int nChannel = Along(rcChannel, bHorz);
    ULONG nRange = GetScrollRange();
    // With too short a channel or nothing to scroll, the label, channel and arrows remain but
    // there is no thumb.
    if (nChannel < kMinThumb || nRange == 0)
        return;
    int nThumb;
    if (m_nScrollPageSize == 0) {
        // Without a page size there is no proportion to show, so the thumb is as long as an arrow,
        // or kMinThumb when there are no arrows.
        nThumb = nArrow != 0 ? nArrow : kMinThumb;
    } else {
        // The thumb's share of the channel equals the page's share of the total: 80 * 10 / 100 =
        // 8. The product is formed in 64 bits so that large scroll values do not overflow it.
        nThumb = (int)((LONGLONG)nChannel * m_nScrollPageSize / m_nScrollTotal);
        if (nThumb == 0)
            return;
    }
    // A thumb of 1 to 5 is raised to 6. The upper limit cannot fall below that, because shorter
    // channels have returned already.
    nThumb = std::min(std::max(nThumb, kMinThumb), nChannel);
    // Signed 64-bit: a position beyond the range keeps the thumb at the end.
    LONGLONG nPos = std::min((LONGLONG)m_nScrollPos, (LONGLONG)nRange);
    // The position is mapped to the space the thumb leaves free. With a channel of 80, a thumb of
    // 8, a range of 90 and position 45 the offset is 72 * 45 / 90 = 36, so a channel starting at
    // 60 has its thumb from 96 to 104.
    int nOffset = (int)((LONGLONG)(nChannel - nThumb) * nPos / (LONGLONG)nRange);
    RECT rcThumb = rcChannel;
    RECT rcPageBefore = rcChannel;
    RECT rcPageAfter = rcChannel;
    if (bHorz) {
        rcThumb.left += nOffset;
        rcThumb.right = rcThumb.left + nThumb;
        rcPageBefore.right = rcThumb.left;
        rcPageAfter.left = rcThumb.right;
    } else {
        rcThumb.top += nOffset;
        rcThumb.bottom = rcThumb.top + nThumb;
        rcPageBefore.bottom = rcThumb.top;
        rcPageAfter.top = rcThumb.bottom;
    }
    m_arrPartRects[partThumb] = rcThumb;
    // A page area exists only on a side where there is still something to scroll to.
    if (m_nScrollPos != 0)
        m_arrPartRects[partPageBefore] = rcPageBefore;
    if (m_nScrollPos < nRange)
        m_arrPartRects[partPageAfter] = rcPageAfter;
}

CSize CExtBarSliderButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    // A button that does not rotate is measured as horizontal whatever the caller asks.
    if (IsNoRotateVerticalLayout())
        bHorz = true;
    CExtToolControlBar* pBar = GetBar();
    // With neither a command node nor a command item there is nothing to measure, and the proposed
    // size is taken over.
    if (GetCmdNode(false) == NULL && GetCmdItem(true) == NULL) {
        SetSize(sizePreCalc);
        return sizePreCalc;
    }
    CSize sizeIcon(0, 0);
    CExtCmdIcon* pIcon = GetIconImpl();
    if (pIcon != NULL && !pIcon->IsEmpty()) {
        sizeIcon = pIcon->GetSize();
        // PaintCompound scales a large icon by the same factor of 2, so the two must change
        // together.
        if (IsLargeIcon())
            sizeIcon = CSize(sizeIcon.cx * 2, sizeIcon.cy * 2);
    }
    CString strText = StripMnemonics(GetText());
    CSize sizeText(0, 0);
    if (!strText.IsEmpty()) {
        HFONT hFont = pBar != NULL ? pBar->GetBarFont(!bHorz, true) : NULL;
        HGDIOBJ hOld = hFont != NULL ? ::SelectObject(dc, hFont) : NULL;
        CRect rcText(0, 0, 0, 0);
        // The markers are gone already: what is left is measured as shown.
        ::DrawText(dc, strText, strText.GetLength(), &rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // The device context belongs to the caller, so its former font is selected again.
        if (hOld != NULL)
            ::SelectObject(dc, hOld);
        sizeText = rcText.Size();
    }
    CSize sizeDefault = pBar != NULL ? pBar->GetDefaultButtonSize() : CSize(23, 22);
    CSize size;
    // A 16 x 16 icon, a text of 40 x 13 and a slider extent of 100 give 16 + 40 + 6 + 100 = 162 by
    // 16, and 168 x 22 once the border below is added.
    if (bHorz) {
        if (!strText.IsEmpty())
            size = CSize(sizeIcon.cx + sizeText.cx + 6, std::max<int>(sizeIcon.cy, sizeText.cy));
        else
            size = CSize(sizeIcon.cx, std::max<int>(sizeIcon.cy, sizeDefault.cy - 7));
        size.cx += m_nSliderExtentH;
    } else {
        // On a vertical bar the text runs down the button, so its height counts toward the width
        // and its width toward the height.
        if (!strText.IsEmpty())
            size = CSize(std::max<int>(sizeIcon.cx, sizeText.cy), sizeIcon.cy + sizeText.cx + 3);
        else
            size = CSize(std::max<int>(sizeIcon.cx, sizeDefault.cx - 7), sizeIcon.cy);
        size.cy += m_nSliderExtentV;
    }
    // A bare slider grows by 4 across its direction only, so its length stays exactly the slider
    // extent. With an icon or a text, both directions grow by 6.
    if ((pIcon == NULL || pIcon->IsEmpty()) && strText.IsEmpty()) {
        if (bHorz)
            size.cy += 4;
        else
            size.cx += 4;
    } else {
        size.cx += 6;
        size.cy += 6;
    }
    SetSize(size);
    return size;
}

// Opens no popup and answers UINT(-1) whatever the arguments are.
UINT CExtBarSliderButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    (void)point;
    (void)bSelectAny;
    (void)bForKeyTip;
    return UINT(-1);
}

// In customize mode hovering is ignored and bHandled keeps the caller's value.
void CExtBarSliderButton::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    if (IsBarCustomizeMode())
        return;
    CExtBarButton::OnHover(point, bOn, bHandled);
}

// Passes the button to its bar, which takes over the delivery; without a bar nothing happens.
void CExtBarSliderButton::OnDeliverCmd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL)
        pBar->OnDeliverButtonCmd(this);
}

void CExtBarSliderButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!IsPaintAble(dc))
        return;
    if (PaintAnimationFrame(dc))
        return;
    // The parents are painted before the button's own visibility is tested, so they appear even
    // when the button itself is skipped.
    if (bPaintParents)
        PaintParentChain(dc);
    CRect rcButton = GetRect();
    if (rcButton.IsRectEmpty() || !IsVisible() || (GetStyle() & styleHidden) != 0 || !dc.RectVisible(&rcButton))
        return;
    CExtToolControlBar* pBar = GetBar();
    bool bCustomize = IsBarCustomizeMode();
    bool bHorz = IsHorizontalLayout();
    CRect rcLabel = GetPartRect(partLabel);
    CString strText = GetText();
    CExtCmdIcon* pIcon = GetIconImpl();
    // Declared at this level because pIcon may point to it until the label is painted. If scaling
    // fails, the icon is drawn at its normal size.
    CExtCmdIcon iconLarge;
    if (pIcon != NULL && !pIcon->IsEmpty() && IsLargeIcon()) {
        CSize size = pIcon->GetSize();
        if (iconLarge.AssignScaled(*pIcon, CSize(size.cx * 2, size.cy * 2)))
            pIcon = &iconLarge;
    }
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(!bHorz, false) : NULL;
    bool bDropDown = IsAbleToTrackMenu() && pBar != NULL && !pBar->OnQueryMenuTrackingVeto();
    // The label is passed as flat, neither hovered nor pressed; only the slider parts show those
    // states. In customize mode it counts as enabled.
    CExtPaintManager::PushButtonPaintData data(this, bHorz, rcLabel, strText, pIcon, true, false, false, false,
                                               !IsDisabled() || bCustomize, true, false, false, 0, hFont, bDropDown,
                                               0, true);
    data.m_clrIconTint = GetDisabledIconColor(dc);
    data.m_rcContentPadding = GetContentMargins();
    data.m_nTextAlign = (UINT)GetTextAlignment();
    data.m_nIconAlign = (UINT)GetIconAlignment();
    data.m_rcIconMargins = GetIconMargins();
    data.m_rcTextMargins = GetTextMargins();
    data.m_bChecked = (GetStyle() & styleChecked) != 0;
    if (!rcLabel.IsRectEmpty())
        g_PaintManagerHolder->PaintPushButton(dc, data);

    CRect rcSlider = GetPartRect(partSlider);
    if (!rcSlider.IsRectEmpty() && dc.RectVisible(&rcSlider)) {
        bool bSliderHorz = IsSliderHorizontal();
        // Parts are painted in the order of their numbers, so a higher one covers a lower one.
        // PaintSliderPart passes over partSlider, which only encloses the others.
        for (int nPart = partSlider; nPart < partCount; nPart++) {
            CRect rcPart = GetPartRect(nPart);
            if (!rcPart.IsRectEmpty() && dc.RectVisible(&rcPart))
                PaintSliderPart(dc, nPart, bSliderHorz);
        }
    }
    // The frame marking the command selected in customize mode comes after the label and the
    // slider, so they do not cover it.
    if (bCustomize && pBar != NULL) {
        CExtCustomizeSite* pSite = pBar->GetCustomizeSite();
        if (pSite != NULL && pSite->GetActiveNode() != NULL && pSite->GetActiveNode() == GetCmdNode(false))
            g_PaintManagerHolder->PaintDoubleFrame(dc, rcButton);
    }
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}

void CExtBarSliderButton::PaintSliderPart(CDC& dc, int nPart, bool bHorz)
{
    CRect rcPart = GetPartRect(nPart);
    if (nPart == partSlider || rcPart.IsRectEmpty() || !dc.RectVisible(&rcPart))
        return;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    bool bCustomize = IsBarCustomizeMode();
    bool bEnabled = !IsDisabled() || bCustomize;
    bool bActive = bEnabled && m_nScrollPageSize < m_nScrollTotal && m_nScrollTotal != 0;
    bool bHover = IsHover() && bActive && !bCustomize;
    // The hot part decides, not the pressed one: while the mouse button is held, an arrow or page
    // area looks released as soon as the cursor leaves it.
    bool bPressed = nPart == m_nHotPart && bActive && !bCustomize;
    // An open menu takes the hover look away, but a press being tracked brings it back even when
    // the cursor is outside the button.
    if (!bCustomize) {
        if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
            bHover = false;
        if (!IsHover() && IsPressedTracking())
            bHover = true;
    }
    bool bArrows = (bHorz ? m_nArrowExtentH : m_nArrowExtentV) > 0;
    // Blend brushes: face toward highlight 1/2, 3/5, 4/5; shadow toward
    // face 1/5.
    HBRUSH hFaceHalf = (HBRUSH)pPM->m_brushBlend[0].GetSafeHandle();
    HBRUSH hFace35 = (HBRUSH)pPM->m_brushBlend[4].GetSafeHandle();
    HBRUSH hFace45 = (HBRUSH)pPM->m_brushBlend[8].GetSafeHandle();
    HBRUSH hShadow15 = (HBRUSH)pPM->m_brushBlend[10].GetSafeHandle();
    // A skin may draw the channel and the thumb in its own look; the
    // slider's thumb has no ticks to point at, so it is square.
    if (nPart == partChannel && pPM->PaintSliderChannel(dc, rcPart, bHorz, this))
        return;
    if (nPart == partThumb &&
        pPM->PaintSliderThumb(dc, rcPart, bHorz, true, true, bActive, bPressed, false, bHover, this, nPart))
        return;
    // Reached only for parts the skin did not draw itself.
    switch (nPart) {
    case partChannel:
        // With arrows the channel is filled like that of a scroll bar; without them it is a thin
        // groove.
        if (bArrows) {
            ::FillRect(dc, &rcPart, (bActive && bHover) ? hFace45 : hFaceHalf);
        } else {
            CRect rcGroove = rcPart;
            if (bHorz) {
                // The groove is 2 pixels thick around the middle, with a 1-pixel edge: a part from
                // 0 to 22 has its middle at 11, the inside from 10 to 12 and the edge from 9 to
                // 13.
                int nMid = rcGroove.top + rcGroove.Height() / 2;
                rcGroove.top = nMid - 1;
                rcGroove.bottom = nMid + 1;
            } else {
                int nMid = rcGroove.left + rcGroove.Width() / 2;
                rcGroove.left = nMid - 1;
                rcGroove.right = nMid + 1;
            }
            rcGroove.InflateRect(1, 1);
            CRect rcInner = rcGroove;
            rcInner.DeflateRect(1, 1);
            if (bActive && bHover) {
                CBrush brush(pPM->GetColor(21, GetBar()));
                ::FillRect(dc, &rcGroove, brush);
                ::FillRect(dc, &rcInner, hFace45);
            } else {
                ::FillRect(dc, &rcGroove, hShadow15);
                ::FillRect(dc, &rcInner, hFace35);
            }
        }
        break;
    case partPageBefore:
    case partPageAfter:
        // Without arrows the page areas still react to clicks but stay unpainted, so the groove
        // shows through.
        if (!bArrows)
            break;
        if (bHover)
            ::FillRect(dc, &rcPart, bPressed ? hShadow15 : hFace45);
        else if (bPressed)
            ::FillRect(dc, &rcPart, hShadow15);
        break;
    case partArrowBefore:
    case partArrowAfter:
    case partThumb: {
        // A pressed arrow is drawn flat, while a pressed thumb keeps its raised shape.
        bool bFlat = nPart != partThumb && bPressed;
        CExtPaintManager::PushButtonPaintData data(this, bHorz, rcPart, _T(""), NULL, bFlat, bHover, bPressed, false,
                                                   bActive, !bFlat, false, false, 0);
        // Tells the paint manager which part of the button this is.
        data.m_lParam = nPart;
        pPM->PaintPushButton(dc, data);
        if (nPart == partThumb)
            break;
        const UINT* pPattern = nPart == partArrowBefore ? (bHorz ? kArrowLeft : kArrowUp)
                                                        : (bHorz ? kArrowRight : kArrowDown);
        PaintGlyph glyph(9, 9, 2, pPattern);
        // Being inactive takes precedence over hover and pressed when the arrow's colour is
        // chosen.
        COLORREF clrArrow = pPM->GetColor(!bActive ? 1017 : ((bHover || bPressed) ? 1016 : 1015), GetBar());
        COLORREF arrColors[2] = {0, clrArrow};
        CRect rcGlyph = rcPart;
        // The arrow shifts by the same offset as the text of a pressed push button.
        if (bPressed) {
            CSize sizeShift = pPM->GetPushButtonTextOffset(this, nPart);
            rcGlyph.OffsetRect(sizeShift);
        }
        pPM->PaintGlyphCentered(dc, rcGlyph, glyph, arrColors);
        break;
    }
    default:
        break;
    }
}

// Moves one step, 1 for an arrow and a page for a page area, and returns whether the position
// changed. With a range of 90 and a page of 10, position 85 goes forward to 90 and position 5 goes
// back to 0.
bool CExtBarSliderButton::StepPart(int nPart)
{
    LONGLONG nRange = (LONGLONG)GetScrollRange();
    LONGLONG nStep = 1;
    if (nPart == partPageBefore || nPart == partPageAfter)
        nStep = std::min(nRange, m_nScrollPageSize == 0 ? (LONGLONG)1 : (LONGLONG)m_nScrollPageSize);
    bool bDecrease = nPart == partPageBefore || nPart == partArrowBefore;
    // Signed 64-bit values let the subtraction fall below 0, where the clamp catches it; an
    // unsigned position would wrap.
    LONGLONG nPos = (LONGLONG)m_nScrollPos;
    LONGLONG nNew = bDecrease ? std::max((LONGLONG)0, nPos - nStep) : std::min(nRange, nPos + nStep);
    if (nNew == nPos)
        return false;
    SetScrollPos((ULONG)nNew);
    RedrawButton(true);
    return true;
}

void CExtBarSliderButton::OnClick(CPoint point, bool bDown)
{
    if (IsBarCustomizeMode())
        return;
    CExtBarButton::OnClick(point, bDown);
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // In help mode a click must not move the slider.
    if (CExtControlBar::IsInHelpMode(pBar))
        return;
    m_nPressedPart = m_nHotPart = -1;
    // A release, or a press with nothing to scroll, only clears the pressed look.
    if (!bDown || GetScrollRange() == 0) {
        RedrawButton(true);
        return;
    }
    // The parts that react to a press must be numbered from partPageBefore to partThumb. A press
    // elsewhere, such as on the label, leaves m_nPressedPart at -1 and starts no tracking.
    for (int nPart = partPageBefore; nPart <= partThumb; nPart++) {
        CRect rcPart = GetPartRect(nPart);
        if (!rcPart.IsRectEmpty() && rcPart.PtInRect(point)) {
            m_nPressedPart = nPart;
            break;
        }
    }
    RedrawButton(true);
    if (m_nPressedPart < 0)
        return;
    TrackSlider(point, m_nPressedPart);
}

// Runs its own message loop until the mouse button is released, the capture is lost or another
// event ends it. A thumb drag follows the mouse; the other parts step while the cursor is over
// them. Every exit goes through the cleanup at the end.
void CExtBarSliderButton::TrackSlider(CPoint ptStart, int nPart)
{
    CExtToolControlBar* pBar = GetBar();
    // The handle is kept apart so that IsWindow can be asked even after a dispatched message has
    // destroyed the bar.
    HWND hWndBar = pBar->GetSafeHwnd();
    bool bHorz = IsSliderHorizontal();
    bool bStepping = nPart != partThumb;
    m_nHotPart = nPart;
    RedrawButton(true);
    pBar->CExtMouseCaptureSink::SetCapture(hWndBar);
    if (bStepping)
        ::SetTimer(hWndBar, timerStepRepeat, timerStepPeriod, NULL);
    // A drag is measured from the position at the press, so rounding does not add up from one move
    // to the next.
    ULONG nStartPos = m_nScrollPos;
    CWinThread* pThread = AfxGetThread();
    for (;;) {
        if (!::IsWindow(hWndBar) || ::GetCapture() != hWndBar)
            break;
        MSG msg;
        // Messages are looked at before they are removed. One that ends the tracking, such as the
        // button release, thus stays queued for its usual handler.
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        // A quit request stays in the queue for the loops outside.
        if (msg.message == WM_QUIT)
            break;
        bool bEnd = false;
        switch (msg.message) {
        case WM_ACTIVATEAPP:
        case WM_CANCELMODE:
        case WM_KEYDOWN:
        case WM_KEYUP:
            bEnd = true;
            break;
        case WM_CAPTURECHANGED:
            // lParam names the window gaining the capture; only another window ends the tracking.
            bEnd = (HWND)msg.lParam != hWndBar;
            break;
        default:
            // This range runs from the left button's release to the middle button's double click.
            // Mouse moves and a left press lie below it.
            bEnd = msg.message >= WM_LBUTTONUP && msg.message <= WM_MBUTTONDBLCLK;
            break;
        }
        if (bEnd)
            break;
        // The live button state is checked too, in case the release never reaches this queue. A
        // second mouse button or an open popup also ends the tracking.
        bool bButtonsOk = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 &&
                          (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) == 0 &&
                          (::GetAsyncKeyState(VK_MBUTTON) & 0x8000) == 0 && !CExtPopupMenuWnd::IsTrackingActive();
        if (!bButtonsOk)
            break;
        bool bOurTimer = msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == timerStepRepeat;
        if (msg.message == WM_MOUSEMOVE || bOurTimer) {
            ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            // The cursor is read afresh, because a timer message carries no client point.
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ::ScreenToClient(hWndBar, &ptCursor);
            if (!bStepping) {
                if (msg.message != WM_MOUSEMOVE)
                    continue;
                CRect rcChannel = GetPartRect(partChannel);
                CRect rcThumb = GetPartRect(partThumb);
                LONGLONG nFree = (LONGLONG)Along(rcChannel, bHorz) - Along(rcThumb, bHorz);
                LONGLONG nRange = (LONGLONG)GetScrollRange();
                // Without free space or range the division below is impossible, and a start beyond
                // the range cannot be dragged from; all these end the tracking.
                if (nFree < 1 || (LONGLONG)nStartPos > nRange || nRange == 0)
                    break;
                LONGLONG nDelta = bHorz ? ptCursor.x - ptStart.x : ptCursor.y - ptStart.y;
                // Limiting the distance to the free space bounds the product below. With 72 free
                // pixels, a range of 90 and a start at 45, moving 8 pixels gives 45 + 10 = 55, and
                // moving back 40 gives -5, clamped to 0.
                nDelta = std::max(-nFree, std::min(nFree, nDelta));
                LONGLONG nNew = (LONGLONG)nStartPos + nRange * nDelta / nFree;
                nNew = std::max((LONGLONG)0, std::min(nRange, nNew));
                if ((ULONG)nNew != m_nScrollPos) {
                    SetScrollPos((ULONG)nNew);
                    RedrawButton(true);
                }
                m_nHotPart = partThumb;
            } else if (GetPartRect(nPart).PtInRect(ptCursor)) {
                // The part's rectangle is read anew each time. Paging moves the thumb toward the
                // cursor, and once the thumb covers it the cursor is outside the page area and the
                // stepping stops.
                StepPart(nPart);
                if (m_nHotPart != nPart) {
                    m_nHotPart = nPart;
                    RedrawButton(true);
                }
            } else if (m_nHotPart != -1) {
                // Leaving the part only pauses the stepping; tracking goes on, and coming back
                // resumes it.
                m_nHotPart = -1;
                RedrawButton(true);
            }
            if (GetScrollRange() == 0)
                break;
            continue;
        }
        // Any other message goes through the thread's pump; a quit request
        // taken there is posted again before the loop ends.
        if (!::GetMessage(&msg, NULL, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // PreTranslateMessage goes first, as in MFC's own pump, and a message it takes is not
        // dispatched.
        if (pThread == NULL || !pThread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // A dispatched message may have changed the total or the page size, leaving nothing to
        // scroll.
        if (GetScrollRange() == 0)
            break;
    }
    // If the bar's window is gone, the members are left alone. Its timer ended with it.
    if (::IsWindow(hWndBar)) {
        if (bStepping)
            ::KillTimer(hWndBar, timerStepRepeat);
        m_nPressedPart = m_nHotPart = -1;
        RedrawButton(true);
        // The capture is given up only while the bar still holds it; otherwise another window
        // would lose its own.
        if (::GetCapture() == hWndBar)
            CExtMouseCaptureSink::ReleaseCapture();
    }
}
