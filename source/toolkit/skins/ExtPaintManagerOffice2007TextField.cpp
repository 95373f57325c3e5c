// Text and combo fields of toolbars in the Office 2007 and 2010 skins.
// Fields on a ribbon page are one pixel higher and larger, take the
// edition's field colours, and a combo field gets the skin's drop-down
// button image by state with the ribbon arrow image over it (half
// transparent when disabled, without the button). Fields elsewhere are the
// XP skin's.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarTextFieldButton.h"
#include "ExtMenuControlBar.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerEditParts.h"
#include "ExtResourceManager.h"
#include "ExtRibbonPage.h"

namespace {

// The field being edited, the bar's hovered button, or the button the menu
// bar's keyboard navigation highlights.
bool IsEditing(const CExtBarTextFieldButton* pField)
{
    return pField != NULL && CExtBarTextFieldButton::g_pEditingButton == pField;
}

bool IsBarsHoveredButton(CExtBarTextFieldButton* pField)
{
    CExtToolControlBar* pBar = pField->GetBar();
    return pBar != NULL && pBar->m_nHoverButtonIndex >= 0 && pBar->m_nHoverButtonIndex == pBar->GetButtonIndex(pField);
}

bool IsKeyboardHot(CExtBarTextFieldButton* pField)
{
    CExtMenuControlBar* pBar = DYNAMIC_DOWNCAST(CExtMenuControlBar, pField->GetBar());
    return pBar != NULL && pBar->GetHotItemIndex() >= 0 && pBar->GetHotItemIndex() == pBar->GetButtonIndex(pField);
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintTextField(CDC& dc, TextFieldPaintData& data)
{
    CExtBarTextFieldButton* pField = data.m_pHelper;
    if (IsHighContrastFace() || pField == NULL || !pField->IsOnRibbonPage()) {
        CExtPaintManagerXP::PaintTextField(dc, data);
        return;
    }
    if (!dc.RectVisible(&data.m_rcButton))
        return;
    CObject* pHelper = data.HelperObject();
    const LPARAM lParam = data.m_lParam;
    CRect rc = data.m_rcTextField;
    rc.OffsetRect(0, -1);
    rc.InflateRect(3, 1, 2, 4);
    const bool bEditing = IsEditing(pField);
    COLORREF clrBack;
    if (bEditing || data.m_bPushed || data.m_bHover || !IsColorSet(m_clrTextFieldFrame[data.m_bEnabled ? 0 : 1]))
        clrBack = ::GetSysColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
    else
        clrBack = m_clrTextFieldFrame[data.m_bEnabled ? 0 : 1];

    // Border and button row by state: normal, hot, pressed (or hot
    // without the mouse), disabled.
    int nBorder = 0, nRow = 0;
    if (!data.m_bEnabled) {
        nBorder = 3;
        nRow = -1;
    } else if (data.m_bPushed) {
        nBorder = 2;
        nRow = 3;
    } else if (data.m_bHover) {
        const bool bMouseOver = bEditing || IsBarsHoveredButton(pField);
        nBorder = bMouseOver ? 1 : 2;
        nRow = bMouseOver ? 2 : 1;
    } else if (bEditing || IsKeyboardHot(pField)) {
        nBorder = 1;
        nRow = 2;
    }
    COLORREF clrBorder = m_clrComboButtonFrame[nBorder];
    if (!IsColorSet(clrBorder))
        clrBorder = GetColor(2004, pHelper, lParam);

    if (data.m_bComboField) {
        const int nWidth = GetDropDownButtonWidth(pHelper, lParam);
        rc.right += nWidth;
        ExtFillSolid(dc, rc, clrBack);
        ExtFrame3d(dc, rc, clrBorder, clrBorder);
        const CRect rcDropDown(rc.right - nWidth, rc.top, rc.right, rc.bottom);
        RECT rcSrc;
        if (office2007::RowSource(m_bmpTextFieldButton, nRow, m_sizeTextFieldButton.cy, rcSrc))
            m_bmpTextFieldButton.AlphaBlendSkin(dc, rcDropDown, rcSrc, m_rcTextFieldButtonPadding,
                                                office2007::drawStretched, true, false, 255);
        if (!m_bmpRibbonDropDownArrow.IsEmpty()) {
            const CSize size = m_bmpRibbonDropDownArrow.GetSize();
            const CRect rcArrow(CPoint(rcDropDown.left + (rcDropDown.Width() - size.cx) / 2,
                                       rcDropDown.top + (rcDropDown.Height() - size.cy) / 2),
                                size);
            m_bmpRibbonDropDownArrow.AlphaBlendWhole(dc, rcArrow, BYTE(data.m_bEnabled ? 255 : 128));
        } else {
            // No arrow image: the combo glyph instead of no arrow at all.
            ExtPaintDropDownArrow(*this, dc, rcDropDown,
                                  ::GetSysColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
    } else {
        ExtFillSolid(dc, rc, clrBack);
        if (!data.m_bEnabled || data.m_bHover || data.m_bPushed)
            ExtFrame3d(dc, rc, clrBorder, clrBorder);
    }

    if (data.m_pszText == NULL || data.m_pszText[0] == _T('\0'))
        return;
    CRect rcText = data.m_rcTextField;
    rcText.left += 5;
    rcText.top += 2;
    UINT nFlags = data.m_nDrawTextFlags;
    if ((g_ResourceManager->GetLangLayout() & CExtResourceManager::kLayoutRightToLeft) != 0)
        nFlags |= DT_RTLREADING | DT_RIGHT;
    ExtDcTextStateKeeper keep(dc);
    HGDIOBJ hOldFont = ::SelectObject(dc, FontAt(3).GetSafeHandle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::DrawText(dc, data.m_pszText, -1, &rcText, nFlags);
    ::SelectObject(dc, hOldFont);
}
