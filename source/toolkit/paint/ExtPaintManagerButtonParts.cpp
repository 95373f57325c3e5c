#include "ExtPaintManagerButtonParts.h"

#include "ExtBarButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtPaintGlyph.h"

namespace {

// Width of the drop-down part beyond the shared column: 6 + the arrow's 5.
const int kDropDownExtent = 11;

// The drop-down arrow: the built-in 5 x 3 downward triangle, turned for
// vertical buttons. Built once; the turned copy owns its pattern.
const PaintGlyph& DropDownArrowGlyph(bool bHorizontal)
{
    if (bHorizontal)
        return ExtPaintManagerGlyph(0);
    static const PaintGlyph turned(ExtPaintManagerGlyph(0), 270);
    return turned;
}

}  // namespace

ExtDcTextStateKeeper::ExtDcTextStateKeeper(HDC hDC)
    : m_hDC(hDC), m_clrText(::GetTextColor(hDC)), m_clrBk(::GetBkColor(hDC)), m_nBkMode(::GetBkMode(hDC))
{
}

ExtDcTextStateKeeper::~ExtDcTextStateKeeper()
{
    ::SetTextColor(m_hDC, m_clrText);
    ::SetBkColor(m_hDC, m_clrBk);
    ::SetBkMode(m_hDC, m_nBkMode);
}

void ExtFillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

void ExtFrame3d(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    COLORREF clrOld = ::SetBkColor(hDC, clrTopLeft);
    RECT part = {rc.left, rc.top, rc.right - 1, rc.top + 1};
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &part, NULL, 0, NULL);
    part = {rc.left, rc.top, rc.left + 1, rc.bottom - 1};
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &part, NULL, 0, NULL);
    ::SetBkColor(hDC, clrBottomRight);
    part = {rc.right - 1, rc.top, rc.right, rc.bottom};
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &part, NULL, 0, NULL);
    part = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &part, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

ExtPushButtonLayout ExtLayoutPushButton(const CExtPaintManager::PushButtonPaintData& data, bool bRightToLeft)
{
    ExtPushButtonLayout layout;
    layout.rcMain = data.m_rcButton;
    if (data.m_bDropDown) {
        CRect& rc = layout.rcMain;
        if (!data.m_bHorizontal) {
            rc.bottom -= kDropDownExtent;
            layout.rcDropDown.SetRect(rc.left, rc.bottom - 1, rc.right, data.m_rcButton.bottom);
        } else if (bRightToLeft) {
            rc.left += kDropDownExtent;
            layout.rcDropDown.SetRect(data.m_rcButton.left, rc.top, rc.left + 1, rc.bottom);
        } else {
            rc.right -= kDropDownExtent;
            layout.rcDropDown.SetRect(rc.right - 1, rc.top, data.m_rcButton.right, rc.bottom);
        }
        layout.bDropDownLooksPressed = (data.m_bPressed && !data.m_bSeparatedDropDown) || data.m_bDropDownPressed;
    }
    layout.rcMainPaint = data.m_bSeparatedDropDown ? layout.rcMain : data.m_rcButton;
    return layout;
}

bool ExtBeginPushButton(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PushButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty() || !dc.RectVisible(&data.m_rcButton))
        return false;
    if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton))) {
        CExtBarButton* pButton = static_cast<CExtBarButton*>(data.m_pHelper);
        bool bOnRibbonPage = pButton->IsOnRibbonPage() && !pButton->OptsOutOfRibbonLook() &&
                             !pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton));
        if (bOnRibbonPage || pButton->IsRibbonPaintingMode()) {
            pm.PaintRibbonButton(dc, data);
            return false;
        }
    }
    if (!data.m_bEnabled) {
        data.m_bFocused = false;
        data.m_bHover = false;
        data.m_bIndeterminate = false;
    }
    return true;
}

void ExtPaintPushButtonArrow(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::PushButtonPaintData& data,
                             const ExtPushButtonLayout& layout, bool bRightToLeft, bool bWidenOddPart,
                             COLORREF clrArrow)
{
    if (!data.m_bDropDown || data.m_bNoDropDownArrow)
        return;
    CRect rcArrow = layout.rcDropDown;
    if (layout.bDropDownLooksPressed)
        rcArrow.OffsetRect(pm.GetPushButtonTextOffset(data.m_pHelper, data.m_lParam));
    if (bRightToLeft && (rcArrow.Width() % 2 != 0) == bWidenOddPart)
        rcArrow.right += 1;
    const COLORREF colors[2] = {COLORREF(-1), clrArrow};
    pm.PaintGlyphCentered(dc, rcArrow, DropDownArrowGlyph(data.m_bHorizontal), colors);
}

void ExtPaintPushButtonContent(CExtPaintManager& pm, CDC& dc, CExtPaintManager::PushButtonPaintData& data,
                               const ExtPushButtonLayout& layout, COLORREF clrBackground)
{
    ::SetBkColor(dc, clrBackground);
    CRect rcContent = layout.rcMain;
    rcContent.left += data.m_rcContentPadding.left;
    rcContent.top += data.m_rcContentPadding.top;
    rcContent.right -= data.m_rcContentPadding.right;
    rcContent.bottom -= data.m_rcContentPadding.bottom;
    if (rcContent.IsRectEmpty())
        return;
    bool bHasText = data.m_pszText != NULL && data.m_pszText[0] != _T('\0');
    CRect rcText = rcContent, rcFocus = rcContent;
    pm.PaintPushButtonIcon(dc, rcContent, rcText, rcFocus, data);
    if (!rcText.IsRectEmpty() && bHasText)
        pm.PaintPushButtonText(dc, rcText, data);
    if (data.m_bFocused && (bHasText || data.m_nFocusMode == 1) && !rcFocus.IsRectEmpty()) {
        rcFocus.DeflateRect(2, 2);
        ::DrawFocusRect(dc, &rcFocus);
    }
}
