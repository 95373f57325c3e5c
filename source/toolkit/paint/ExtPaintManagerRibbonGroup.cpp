// Ribbon groups in the base look: a collapsed group is one push button with
// the group's large icon and its caption over a drop-down arrow; an expanded
// group gets a frame (a hot one also a light fill) and a caption band.
#include "ExtPaintManager.h"

#include "ExtCmdIcon.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerRibbonText.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

#include <algorithm>

namespace {

// Selects a font, a text colour and the transparent mode into a DC and puts
// the previous ones back when it goes.
class TextSetup {
public:
    // Without a font the DC keeps its own, and m_hOldFont stays null so that the destructor leaves
    // the font alone.
    TextSetup(CDC& dc, HFONT hFont, COLORREF clrText)
        : m_hDC(dc.GetSafeHdc()), m_hOldFont(hFont != NULL ? ::SelectObject(m_hDC, hFont) : NULL),
          m_clrOld(::SetTextColor(m_hDC, clrText)), m_nOldMode(::SetBkMode(m_hDC, TRANSPARENT))
    {
    }
    ~TextSetup()
    {
        ::SetBkMode(m_hDC, m_nOldMode);
        ::SetTextColor(m_hDC, m_clrOld);
        if (m_hOldFont != NULL)
            ::SelectObject(m_hDC, m_hOldFont);
    }
    // A copy would put the old state back a second time, perhaps after something else was
    // selected.
    TextSetup(const TextSetup&) = delete;
    TextSetup& operator=(const TextSetup&) = delete;

private:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // others use this handle in their initialisers.
    HDC m_hDC;
    HGDIOBJ m_hOldFont;
    COLORREF m_clrOld;
    int m_nOldMode;
};

void FrameWith(CDC& dc, const RECT& rc, COLORREF clr)
{
    ExtFrame3d(dc.GetSafeHdc(), rc, clr, clr);
}

}  // namespace

// Paints top-level groups only; a button with a parent is left alone. A button that is no
// CExtRibbonButtonGroup is painted like an expanded group, without a caption rectangle of its own
// to narrow the text.
void CExtPaintManager::PaintRibbonGroupButton(CDC& dc, const RECT& rcArg, CExtBarButton* pGroupButton, LPARAM lParam)
{
    if (pGroupButton == NULL || pGroupButton->GetParentButtonImpl() != NULL || dc.GetSafeHdc() == NULL)
        return;
    if (::IsRectEmpty(&rcArg) || !dc.RectVisible(&rcArg))
        return;
    CRect rc(rcArg);
    // The face, fill, frames and caption band all follow from this rectangle, one pixel larger at
    // the right and bottom than the one given: 0 to 100 becomes 0 to 101.
    rc.right += 1;
    rc.bottom += 1;
    const bool bEnabled = pGroupButton->IsEnabled();
    CExtToolControlBar* pBar = pGroupButton->GetBar();
    // Not hot while a button of the bar shows its menu.
    const bool bHot = bEnabled && pGroupButton->IsHover() && (pBar == NULL || pBar->m_nTrackingButtonIndex < 0);
    CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pGroupButton);
    HFONT hCaptionFont = (HFONT)m_FontAuxiliary1.GetSafeHandle();
    const CString strText = pGroupButton->GetText();

    if (pGroup != NULL && pGroup->IsCollapsed()) {
        // Text and icon are not handed to the push button; they are drawn over it below, at places
        // of their own.
        PushButtonPaintData pb;
        pb.m_pHelper = pGroupButton;
        pb.m_lParam = lParam;
        pb.m_rcButton = rc;
        pb.m_bHorizontal = true;
        pb.m_bHover = bHot;
        pb.m_bPressed = bEnabled && pGroupButton->IsPressed();
        pb.m_bEnabled = bEnabled;
        PaintPushButton(dc, pb);

        // The start of the text when there is no icon: 16 pixels below the top, less the 5 taken
        // off further down.
        CRect rcText(rc.left, rc.top + 16, rc.right, rc.bottom);
        CExtCmdIcon* pIcon = GetRibbonButtonLargeIcon(pGroupButton, lParam);
        if (pIcon != NULL && !pIcon->IsEmpty()) {
            const CSize sizeIcon = pIcon->GetSize();
            const int x = rc.left + (rc.Width() - sizeIcon.cx) / 2;
            // This height is a reference for both parts: the icon is painted 10 pixels above it,
            // and the text starts 7 below the icon's height counted from it. In a button 90 high
            // with an icon of 32, y is 29 - 6 = 23, the icon covers 13 to 45, and the text starts
            // at 62 - 5 = 57.
            const int y = rc.top + (rc.Height() - sizeIcon.cy) / 2 - 6;
            pIcon->Paint(this, dc.GetSafeHdc(), x, y - 10, sizeIcon.cx, sizeIcon.cy,
                         bEnabled ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled);
            rcText.top = y + sizeIcon.cy + 7;
        }
        rcText.OffsetRect(0, -5);
        TextSetup setup(dc, hCaptionFont, GetColor(COLOR_BTNTEXT, pGroupButton, lParam));
        // A collapsed group shows its arrow whatever the length of its caption, since the flag is
        // fixed here.
        PaintRibbonButtonText(dc, strText, rcText, DT_CENTER, true, 0, NULL, pGroupButton, lParam);
        return;
    }

    // The ribbon bar may hide the captions of its pages' groups.
    bool bCaption = true;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pGroupButton->IsOnRibbonPage()) {
        // The bar's parent window is the ribbon bar if it is one. FromHandlePermanent gives null
        // for a window without a lasting MFC object; the cast then gives null too, and the caption
        // stays.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pBar->GetSafeHwnd()));
        CExtRibbonBar* pRibbonBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pParent);
        if (pRibbonBar != NULL && !pRibbonBar->AreGroupCaptionsShown() &&
            !RibbonIsGroupCollapsedSkinned(pGroupButton, lParam))
            bCaption = false;
    }

    COLORREF clrFrame = GetColor(COLOR_3DSHADOW, pGroupButton, lParam);
    if (bHot) {
        ::FillRect(dc.GetSafeHdc(), &rc, (HBRUSH)m_brushBlend[4].GetSafeHandle());
        clrFrame = GetColor(COLOR_3DDKSHADOW, pGroupButton, lParam);
    }
    // Drawn after the hot fill, which covers the same rectangle and would hide it.
    FrameWith(dc, rc, clrFrame);
    if (!bCaption)
        return;

    // The same height that GetRibbonGroupAreaHeight reckons with, so the painted band and the
    // measured area change together.
    const int nCaptionHeight = GetRibbonGroupCaptionTextHeight(pGroupButton, lParam);
    CRect rcBand(rc);
    if (RibbonIsGroupCaptionAtTop(pGroupButton, lParam))
        rcBand.bottom = rcBand.top + nCaptionHeight;
    else
        rcBand.top = rcBand.bottom - nCaptionHeight;
    ExtFillSolid(dc.GetSafeHdc(), rcBand, GetColor(COLOR_3DSHADOW, pGroupButton, lParam));
    FrameWith(dc, rcBand, clrFrame);

    CRect rcText(rcBand);
    // Only the left and right are narrowed to the group's caption rectangle; top and bottom stay
    // those of the band. An empty rectangle leaves the full width.
    if (pGroup != NULL) {
        const CRect rcCaption = pGroup->GetCaptionRect();
        if (!rcCaption.IsRectEmpty()) {
            rcText.left = std::max(rcText.left, rcCaption.left);
            rcText.right = std::min(rcText.right, rcCaption.right);
        }
    }
    const CString strLine = ExtRibbonSingleLineText(strText);
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    // Sets the colour of the shadow, which is drawn first, one pixel right and down. The light
    // text over it changes the colour directly; the destructor still puts back the one found
    // before both.
    TextSetup setup(dc, hCaptionFont, GetColor(COLOR_3DDKSHADOW, pGroupButton, lParam));
    CRect rcShadow(rcText);
    rcShadow.OffsetRect(1, 1);
    ::DrawText(dc.GetSafeHdc(), strLine, strLine.GetLength(), &rcShadow, nFormat);
    ::SetTextColor(dc.GetSafeHdc(), GetColor(COLOR_3DHIGHLIGHT, pGroupButton, lParam));
    ::DrawText(dc.GetSafeHdc(), strLine, strLine.GetLength(), &rcText, nFormat);
}
