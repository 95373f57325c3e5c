// What the layout of a ribbon page and its groups measures with: margins,
// spacing, the group row and its captions, the bands and the page's size,
// each asked of the paint manager.
#include "ExtRibbonPage.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"

// The rectangle starts as zeros, so a side the paint manager does not write counts as no margin.
CRect CExtRibbonPage::GetGroupMargins()
{
    RECT rc = {0, 0, 0, 0};
    g_PaintManagerHolder->GetRibbonGroupMargins(&rc);
    return CRect(rc);
}

// The expanded state is asked first. A minimized ribbon still has a row height when
// IsQatbAboveRibbon() holds, and none otherwise.
int CExtRibbonPage::GetGroupsRowHeight(CExtBarButton* pButton)
{
    if (IsRibbonExpanded())
        return g_PaintManagerHolder->GetRibbonGroupAreaHeight(pButton);
    if (IsQatbAboveRibbon())
        return g_PaintManagerHolder->GetRibbonMinimizedHeight(this);
    return 0;
}

// A page that hosts a whole tab answers true for nested buttons as well. NULL also answers true,
// so callers that need a rectangle test for it themselves.
bool CExtRibbonPage::HasGroupCaption(CExtBarButton* pButton)
{
    return (m_dwHostFlags & hostWholeTab) != 0 || pButton == NULL || pButton->GetParentButtonImpl() == NULL;
}

// All three conditions are needed: the page sits in a popup, it does not host a whole tab, and the
// paint manager does not skin this collapsed group.
bool CExtRibbonPage::HidesGroupCaptionsInPopup(CExtBarButton* pGroup)
{
    return IsPopupHosted() && (m_dwHostFlags & hostWholeTab) == 0 &&
           !g_PaintManagerHolder->RibbonIsGroupCollapsedSkinned(pGroup);
}

// A nested button has height 0 even where HasGroupCaption answers true for it, so its caption
// strip is empty and its content loses nothing.
int CExtRibbonPage::GetGroupCaptionHeight(CExtBarButton* pButton)
{
    if (pButton == NULL || pButton->GetParentButtonImpl() != NULL)
        return 0;
    return g_PaintManagerHolder->GetRibbonGroupCaptionTextHeight(pButton);
}

bool CExtRibbonPage::IsGroupCaptionAtTop(CExtBarButton* pButton)
{
    return g_PaintManagerHolder->RibbonIsGroupCaptionAtTop(pButton);
}

// Cuts the caption strip from one edge of the button's rectangle. For a button from 0 to 90 and a
// height of 17, the strip is 0 to 17 at the top or 73 to 90 at the bottom.
CRect CExtRibbonPage::GetGroupCaptionRect(CExtBarButton* pButton)
{
    if (pButton == NULL || !HasGroupCaption(pButton))
        return CRect(0, 0, 0, 0);
    CRect rc = pButton->GetRect();
    const int nHeight = GetGroupCaptionHeight(pButton);
    if (IsGroupCaptionAtTop(pButton))
        rc.bottom = rc.top + nHeight;
    else
        rc.top = rc.bottom - nHeight;
    return rc;
}

// The counterpart of GetGroupCaptionRect: what remains after the caption and then the button's own
// margins. From 0 to 90 with a caption of 17 at the bottom and margins of 2, the content runs from
// 2 to 71.
CRect CExtRibbonPage::GetGroupContentRect(CExtBarButton* pButton)
{
    if (pButton == NULL)
        return CRect(0, 0, 0, 0);
    CRect rc = pButton->GetRect();
    // The same test and the same edge as in GetGroupCaptionRect, otherwise caption and content
    // would overlap.
    if (HasGroupCaption(pButton)) {
        const int nHeight = GetGroupCaptionHeight(pButton);
        if (IsGroupCaptionAtTop(pButton))
            rc.top += nHeight;
        else
            rc.bottom -= nHeight;
    }
    const CRect rcMargins = pButton->GetRibbonMargins();
    rc.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
    return rc;
}

CRect CExtRibbonPage::GetGroupButtonMargins(CExtBarButton* pButton) { return GetButtonMargins(pButton); }

CRect CExtRibbonPage::GetButtonMargins(CExtBarButton* pButton)
{
    RECT rc = {0, 0, 0, 0};
    g_PaintManagerHolder->GetRibbonButtonMargins(&rc, pButton);
    return CRect(rc);
}

int CExtRibbonPage::GetGroupSpacing(CExtBarButton* pButton, bool bBefore)
{
    return g_PaintManagerHolder->GetRibbonGroupSpacing(pButton, bBefore);
}

// The extent is 2 for every button and both directions.
int CExtRibbonPage::GetSeparatorExtent(CExtBarButton* pButton, bool bVert)
{
    (void)pButton;
    (void)bVert;
    return 2;
}

int CExtRibbonPage::GetBottomBandHeight() { return IsQatbAboveRibbon() ? 0 : GetQatbBelowBandHeight(); }

// A negative width stands for the client width of the parent window, or 0 when there is no window
// or no parent.
CSize CExtRibbonPage::CalcFixedSize(int nWidth)
{
    if (nWidth < 0) {
        CRect rcParent(0, 0, 0, 0);
        CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
        if (pParent != NULL)
            pParent->GetClientRect(&rcParent);
        nWidth = rcParent.Width();
    }
    const int nCaptionBand = GetCaptionBandHeight();
    // The height must add the same bands that RecalcButtonsLayout takes off the client area. With
    // a row of 90, tabs 24, caption 30 and no bottom band it is 144.
    int nHeight = GetGroupsRowHeight(NULL) + GetTabBandHeight() + nCaptionBand + GetBottomBandHeight();
    // With a further caption band of 30 and an extra of 4, the height becomes 178. The layout then
    // takes 88 off the top and 90 remain for the groups.
    if (IsInFrameCaption() && !IsFrameCaptionComposited())
        nHeight += nCaptionBand + GetCaptionBandExtraHeight();
    return CSize(nWidth, nHeight);
}

// Stretching and direction have no influence: the page takes the width of its parent and the
// height of its bands.
CSize CExtRibbonPage::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    (void)bStretch;
    (void)bHorz;
    return CalcFixedSize(-1);
}

// The same size as for the fixed layout, whatever length or mode is asked for.
CSize CExtRibbonPage::CalcDynamicLayout(int nLength, DWORD nMode)
{
    (void)nLength;
    (void)nMode;
    return CalcFixedSize(-1);
}
