// Push buttons of the Office 2007 and 2010 skins: dialog buttons, buttons
// of the date picker and the tool box drawn from the skin's button images
// (whole button, or command and drop-down part of a split button), rows by
// state. Toolbar buttons off a ribbon page, popup menus' buttons, a white or
// black face, 8-bit screens and editions without button images keep the XP
// look. Before drawing, the editions give the record their default text
// colours: a dark edition white (2010 Black light grey) text on buttons
// that sit on its dark bars, the others a grey disabled text.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtDatePickerWnd.h"
#include "ExtMenuControlBar.h"
#include "ExtOffice2003BarLook.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerOffice2010.h"
#include "ExtPaintMarks.h"
#include "ExtPopupBaseWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtToolBoxWnd.h"
#include "ExtToolControlBar.h"

namespace {

const COLORREF kDarkEditionText = RGB(255, 255, 255);
const COLORREF kBlack2010Text = RGB(0xDC, 0xDC, 0xDC);
const COLORREF kGreyDisabledText = RGB(0x8D, 0x8D, 0x8D);

// A toolbar button lies on the dark bar background of its toolbar: the
// menu bar (not a ribbon page), a docked toolbar its parents paint, or a
// toolbar outside a dock bar that does not paint its own bar look.
bool LiesOnDarkBar(CExtBarButton& button)
{
    CExtToolControlBar* pBar = button.GetBar();
    if (pBar == NULL)
        return false;
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        return !button.IsOnRibbonPage();
    if (pBar->m_pDockBar != NULL)
        return pBar->HasInheritedBackground();
    return !office2003::AsksForBarLook(*pBar);
}

// Whether a normal-state button of a dark edition takes the light text.
bool TakesLightText(CObject* pHelper)
{
    if (pHelper == NULL)
        return true;
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)) && !pHelper->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton)))
        return LiesOnDarkBar(*static_cast<CExtBarButton*>(pHelper));
    return !pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupBaseWnd)) &&
           !pHelper->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) &&
           !pHelper->IsKindOf(RUNTIME_CLASS(CExtDatePickerWnd));
}

// The drop-down part's width beyond the main part: the arrow glyph's 5
// plus 6, or plus 4 in the date picker and the tool box.
int DropDownWidth(CObject* pHelper)
{
    const bool bNarrow = pHelper != NULL && (pHelper->IsKindOf(RUNTIME_CLASS(CExtDatePickerWnd)) ||
                                             pHelper->IsKindOf(RUNTIME_CLASS(CExtToolBoxWnd)));
    return 5 + (bNarrow ? 4 : 6);
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::ApplyPushButtonTextDefaults(PushButtonPaintData& data)
{
    const bool bObsidian = IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Obsidian));
    const bool bBlack2010 = IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2010_R2_Black));
    if (bObsidian || bBlack2010) {
        if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CButton)))
            return;
        if (!data.m_bHover && !data.m_bPressed && !data.m_bDropDownPressed && !IsColorSet(data.m_clrTextNormal) &&
            TakesLightText(data.m_pHelper))
            data.m_clrTextNormal = bObsidian ? kDarkEditionText : kBlack2010Text;
    } else if (!IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R1)) &&
               !IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_LunaBlue)) &&
               !IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Silver))) {
        return;
    }
    if (!IsColorSet(data.m_clrTextDisabled))
        data.m_clrTextDisabled = kGreyDisabledText;
}

void CExtPaintManagerOffice2007_Impl::PaintPushButton(CDC& dc, PushButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    ApplyPushButtonTextDefaults(data);
    CObject* pHelper = data.m_pHelper;
    if (GetScreenColorDepth() <= 8 || pHelper == NULL || pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) ||
        pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton))) {
        // The XP painting hands ribbon buttons to the ribbon painting.
        CExtPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    // Images missing: the XP look rather than a button without background.
    CExtBitmap& bmpMain = m_bmpPushButton[data.m_bSeparatedDropDown ? 2 : 0];
    CExtBitmap& bmpDropDown = m_bmpPushButton[4];
    const int nMainRowHeight = m_nPushButtonRowHeight[data.m_bSeparatedDropDown ? 1 : 0];
    const int nDropDownRowHeight = m_nPushButtonRowHeight[2];
    RECT rcProbe;
    if (!office2007::RowSource(bmpMain, data.m_bSeparatedDropDown ? 5 : 4, nMainRowHeight, rcProbe) ||
        (data.m_bSeparatedDropDown && !office2007::RowSource(bmpDropDown, 5, nDropDownRowHeight, rcProbe))) {
        CExtPaintManagerXP::PaintPushButton(dc, data);
        return;
    }
    if (!data.m_bEnabled) {
        data.m_bFocused = false;
        data.m_bHover = false;
        data.m_bIndeterminate = false;
    }
    ExtDcTextStateKeeper keep(dc);
    const bool bOtherKind = pHelper->IsKindOf(RUNTIME_CLASS(CExtDatePickerWnd)) ||
                            pHelper->IsKindOf(RUNTIME_CLASS(CExtToolBoxWnd));
    if (!bOtherKind && !data.m_bTransparent && pHelper->IsKindOf(RUNTIME_CLASS(CWnd)) &&
        static_cast<CWnd*>(pHelper)->GetSafeHwnd() != NULL)
        CExtPaintManagerOffice2003::PaintWindowBackground(true, dc, static_cast<CWnd*>(pHelper), 0);

    // Main part and drop-down part at the right, without overlap.
    ExtPushButtonLayout layout;
    layout.rcMain = data.m_rcButton;
    if (data.m_bDropDown) {
        layout.rcMain.right -= DropDownWidth(pHelper);
        layout.rcDropDown.SetRect(layout.rcMain.right, data.m_rcButton.top, data.m_rcButton.right,
                                  data.m_rcButton.bottom);
        layout.bDropDownLooksPressed = data.m_bDropDownPressed;
    }
    layout.rcMainPaint = data.m_bSeparatedDropDown ? layout.rcMain : data.m_rcButton;

    int nMainRow = !data.m_bEnabled ? 4 : data.m_bPressed ? 2 : data.m_bHover ? 1 : data.m_bDefault ? 3 : 0;
    int nDropDownRow = nMainRow;
    if (data.m_bSeparatedDropDown && (nMainRow == 1 || nMainRow == 2)) {
        if (data.m_bDropDownPressed)
            nMainRow = 5;
        else
            nDropDownRow = 5;
    }
    const office2007::StretchModeScope stretch(dc);
    RECT rcSrc;
    if (data.m_bSeparatedDropDown && office2007::RowSource(bmpDropDown, nDropDownRow, nDropDownRowHeight, rcSrc))
        bmpDropDown.AlphaBlendSkin(dc, layout.rcDropDown, rcSrc, m_rcPushButtonPadding[4],
                                   office2007::drawStretched, true, true, 255);
    if (office2007::RowSource(bmpMain, nMainRow, nMainRowHeight, rcSrc))
        bmpMain.AlphaBlendSkin(dc, layout.rcMainPaint, rcSrc, m_rcPushButtonPadding[data.m_bSeparatedDropDown ? 2 : 0],
                               office2007::drawStretched, true, true, 255);

    // The arrow, even when the record asks for none.
    if (data.m_bDropDown) {
        CRect rcArrow = layout.rcDropDown;
        if (data.m_bDropDownPressed)
            rcArrow.OffsetRect(GetPushButtonTextOffset(pHelper, data.m_lParam));
        if (data.IsRightToLeft() && rcArrow.Width() % 2 == 0)
            rcArrow.right += 1;
        COLORREF clrArrow = m_clrPushButtonArrow[data.m_bEnabled ? 0 : 1];
        if (!IsColorSet(clrArrow))
            clrArrow = GetColor(data.m_bEnabled ? COLOR_BTNTEXT : 1017, pHelper, data.m_lParam);
        const COLORREF colors[2] = {COLORREF(-1), clrArrow};
        static const PaintGlyph turned(ExtPaintManagerGlyph(0), 270);
        PaintGlyphCentered(dc, rcArrow, data.m_bHorizontal ? ExtPaintManagerGlyph(0) : turned, colors);
    }

    // Content, with a dotted black focus frame.
    dc.SetBkMode(TRANSPARENT);
    CRect rcContent = layout.rcMain;
    rcContent.left += data.m_rcContentPadding.left;
    rcContent.top += data.m_rcContentPadding.top;
    rcContent.right -= data.m_rcContentPadding.right;
    rcContent.bottom -= data.m_rcContentPadding.bottom;
    if (rcContent.IsRectEmpty())
        return;
    const bool bHasText = data.m_pszText != NULL && data.m_pszText[0] != _T('\0');
    CRect rcText = rcContent, rcFocus = rcContent;
    PaintPushButtonIcon(dc, rcContent, rcText, rcFocus, data);
    if (bHasText && !rcText.IsRectEmpty())
        PaintPushButtonText(dc, rcText, data);
    if (data.m_bFocused && (bHasText || data.m_nFocusMode == 1)) {
        rcFocus.DeflateRect(2, 2);
        if (rcFocus.IsRectEmpty())
            return;
        DrawDottedHLine(dc, rcFocus.left, rcFocus.right, rcFocus.top, RGB(0, 0, 0));
        DrawDottedHLine(dc, rcFocus.left, rcFocus.right, rcFocus.bottom - 1, RGB(0, 0, 0));
        DrawDottedVLine(dc, rcFocus.left, rcFocus.top, rcFocus.bottom, RGB(0, 0, 0));
        DrawDottedVLine(dc, rcFocus.right - 1, rcFocus.top, rcFocus.bottom, RGB(0, 0, 0));
    }
}
