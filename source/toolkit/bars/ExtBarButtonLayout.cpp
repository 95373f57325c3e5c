// How a bar button measures itself and which rectangles it exposes: the
// text it shows (cut at a TAB), its icon, its size with icon, text, margins
// and an 11-pixel drop-down part, and its drop-down and main parts.
#include "ExtBarButton.h"

#include <algorithm>

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// Measures a bar button and splits its rectangle into a main and a drop-down part. CalculateLayout
// builds the size outward: icon with margins, text with margins, content margins, then the
// drop-down part and the paint manager's extra space, and stores the result with SetSize. Text and
// icon come from the active command node if there is one, else from the command item or command
// manager. For a vertical layout the icon and text extents trade axes. GetDropDownRect and
// GetMainPartRect work on the current button rectangle and share DropDownSideOf, so both cut at
// the same edge.
CString CExtBarButton::GetText() const
{
    if (IsSeparator())
        return CString();
    CExtBarButton* pThis = const_cast<CExtBarButton*>(this);
    CExtCmdItem* pCmdItem = pThis->GetCmdItem(true);
    if (m_pCmdNodeActive != NULL)
        return m_pCmdNodeActive->GetTextInToolbar(pCmdItem);
    if (pCmdItem == NULL)
        return CString();
    CString strText = pCmdItem->m_sToolbarText;
    // The text after a TAB is an accelerator.
    const int nTab = strText.Find(L'\t');
    if (nTab >= 0)
        strText = strText.Left(nTab);
    return strText;
}

int CExtBarButton::GetIconAlignment()
{
    // A negative member means that no alignment was set. The default then follows the current
    // text, so it can change when the text does.
    if (m_nIconAlignment >= 0)
        return m_nIconAlignment;
    return GetText().IsEmpty() ? 9 : 8;
}

CExtCmdIcon* CExtBarButton::GetIconImpl()
{
    LPCTSTR lpszProfile = GetProfileName();
    if (lpszProfile == NULL)
        return NULL;
    const UINT nCmdID = GetCmdID(true);
    // An ID of zero or one with the top bit set ends the search before the node or the command
    // manager is asked.
    if (nCmdID == 0 || (nCmdID & 0x80000000) != 0)
        return NULL;
    if (m_pCmdNodeActive != NULL) {
        CExtCmdIcon* pIcon = m_pCmdNodeActive->GetToolbarIcon(g_CmdManager->GetCommand(lpszProfile, nCmdID));
        // A node without an icon ends the search: the command manager is no fallback here. It
        // supplies the icon only if the node has one and also carries the top flag bit, or if
        // there is no node.
        if (pIcon == NULL)
            return NULL;
        if ((m_pCmdNodeActive->GetFlags() & 0x80000000) == 0)
            return pIcon;
    }
    return g_CmdManager->GetCommandIcon(lpszProfile, nCmdID);
}

namespace {
// The font the bar gives its buttons for an orientation, else the paint
// manager's toolbar font.
HFONT BarFontFor(CExtToolControlBar* pBar, bool bHorz)
{
    // GetBarFont is passed the opposite of bHorz, so its first argument is true for a vertical
    // layout.
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(!bHorz, true) : NULL;
    if (hFont == NULL)
        hFont = g_PaintManagerHolder->GetToolbarFont(pBar);
    return hFont;
}
} // namespace

CSize CExtBarButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    // Changed before anything is measured, so every later branch treats such a button as
    // horizontal, even on a vertical bar.
    if (IsNoRotateVerticalLayout())
        bHorz = true;
    CExtToolControlBar* pBar = GetBar();
    const bool bVertLaidOut = (m_nStateFlags & stateVertDocked) != 0;
    // A shown control dictates the size. Its window width is taken as it is, its height is raised
    // to the precalculated one, and no margins or drop-down part are added.
    if (m_pCtrl != NULL && (!bVertLaidOut || IsCtrlVisibleVertically())) {
        CSize size(0, 0);
        if (m_pCtrl->GetSafeHwnd() != NULL) {
            CRect rcCtrl;
            m_pCtrl->GetWindowRect(&rcCtrl);
            size = rcCtrl.Size();
        }
        size.cy = std::max(size.cy, sizePreCalc.cy);
        SetSize(size);
        return size;
    }
    CSize size = sizePreCalc;
    if (IsSeparator()) {
        // Only the extent along the bar is fixed; the other keeps the precalculated value.
        if (bHorz)
            size.cx = 6;
        else
            size.cy = 6;
    } else {
        // Without a node or a command item the precalculated size stands, and neither a drop-down
        // part nor extra space is added.
        if (m_pCmdNodeActive == NULL && GetCmdItem(true) == NULL) {
            SetSize(size);
            return size;
        }
        // The icon box, margins turned with the content in vertical layout.
        CSize sizeIcon(0, 0);
        CExtCmdIcon* pIcon = GetIconImpl();
        if (pIcon != NULL && !pIcon->IsEmpty()) {
            sizeIcon = pIcon->GetSize();
            // Doubling comes before the margins, which stay unscaled: a 16-pixel icon with margins
            // of 2 on both sides takes 32 + 4 = 36 pixels.
            if (IsLargeIcon()) {
                sizeIcon.cx *= 2;
                sizeIcon.cy *= 2;
            }
            const CRect rcIconMargins = GetIconMargins();
            if (bHorz) {
                sizeIcon.cx += rcIconMargins.left + rcIconMargins.right;
                sizeIcon.cy += rcIconMargins.top + rcIconMargins.bottom;
            } else {
                sizeIcon.cx += rcIconMargins.top + rcIconMargins.bottom;
                sizeIcon.cy += rcIconMargins.left + rcIconMargins.right;
            }
        }
        CSize sizeContent = sizeIcon;
        const CString strText = GetText();
        if (!strText.IsEmpty()) {
            // The bar's layout pass has selected the bar font already;
            // selecting a font again costs more than measuring the text.
            const HFONT hFont = BarFontFor(pBar, bHorz);
            HGDIOBJ hOldFont = NULL;
            // hOldFont stays null if the right font is already selected, and then nothing is
            // restored after measuring.
            if (hFont != NULL && ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT) != hFont)
                hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont);
            CRect rcText(0, 0, 0, 0);
            UINT nFormat = DT_CALCRECT | DT_SINGLELINE;
            const int nWrapWidth = GetTextWrapWidth();
            // A negative wrap width means a single line. Otherwise DrawText breaks at rcText.right
            // and reports the height needed, so zero also selects wrapping.
            if (nWrapWidth >= 0) {
                nFormat = DT_CALCRECT | DT_WORDBREAK;
                rcText.right = nWrapWidth;
            }
            ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcText, nFormat);
            if (hOldFont != NULL)
                ::SelectObject(dc.GetSafeHdc(), hOldFont);
            const CRect rcTextMargins = GetTextMargins();
            if (bHorz)
                rcText.InflateRect(rcTextMargins.left, rcTextMargins.top, rcTextMargins.right, rcTextMargins.bottom);
            else
                rcText.InflateRect(rcTextMargins.top, rcTextMargins.right, rcTextMargins.bottom, rcTextMargins.left);
            const int nW = rcText.Width(), nH = rcText.Height();
            const int nAlign = GetTextAlignment();
            // Take an icon box of 20 x 20 and a text box of 50 x 14. Side by side they need 70 x
            // 20, stacked 50 x 34. In vertical layout the same pairs give 20 x 70 and 34 x 50. The
            // first branch counts neither box, so only the margins and the precalculated size
            // remain.
            const bool bIconOverText = (nAlign & 3) == 1;
            if (bIconOverText && (nAlign & 0x1C) == 8)
                sizeContent = CSize(0, 0);
            else if (bHorz && !bIconOverText)
                sizeContent = CSize(sizeIcon.cx + nW, std::max<int>(sizeIcon.cy, nH));
            else if (bHorz)
                sizeContent = CSize(std::max<int>(sizeIcon.cx, nW), sizeIcon.cy + nH);
            else if (!bIconOverText)
                sizeContent = CSize(std::max<int>(sizeIcon.cx, nH), sizeIcon.cy + nW);
            else
                sizeContent = CSize(sizeIcon.cx + nH, std::max<int>(sizeIcon.cy, nW));
            // Menu bar items get 10 more pixels along the bar, but only if they have text.
            if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))) {
                if (bHorz)
                    sizeContent.cx += 10;
                else
                    sizeContent.cy += 10;
            }
        }
        const CRect rcContent = GetContentMargins();
        if (bHorz) {
            sizeContent.cx += rcContent.left + rcContent.right;
            sizeContent.cy += rcContent.top + rcContent.bottom;
        } else {
            sizeContent.cx += rcContent.top + rcContent.bottom;
            sizeContent.cy += rcContent.left + rcContent.right;
        }
        // The precalculated size is a lower limit at this point; the paint manager may still
        // change the result.
        size.cx = std::max(size.cx, sizeContent.cx);
        size.cy = std::max(size.cy, sizeContent.cy);
        g_PaintManagerHolder->AdjustToolbarButtonSize(size, this);
    }
    // Added after the limit above, so the part widens the button even when the precalculated size
    // had room to spare: 40 becomes 51. Unlike CanTrackMenuNow, a missing bar does not rule the
    // part out.
    if (IsAbleToTrackMenu(false) && (pBar == NULL || !pBar->OnQueryMenuTrackingVeto())) {
        if (bHorz)
            size.cx += dropDownPartExtent;
        else
            size.cy += dropDownPartExtent;
    }
    const CSize sizeExtra = g_PaintManagerHolder->GetToolbarButtonExtraSpace(this);
    // The extra space is added along the bar, but across it serves only as a minimum.
    if (bHorz) {
        size.cx += sizeExtra.cx;
        size.cy = std::max(size.cy, sizeExtra.cy);
    } else {
        size.cx = std::max(size.cx, sizeExtra.cx);
        size.cy += sizeExtra.cy;
    }
    SetSize(size);
    return size;
}

namespace {
// Where the drop-down part of a button of the bar lies.
enum DropDownSide { sideRight, sideLeft, sideBottom };

// The order of the tests matters: a vertically docked bar puts the part at the bottom before any
// right-to-left style is looked at, and a ribbon page or a bar without a window gets the right
// side.
DropDownSide DropDownSideOf(CExtBarButton& button)
{
    CExtToolControlBar* pBar = button.GetBar();
    if (pBar == NULL)
        return sideRight;
    if (pBar->IsDockedVertically() && !button.IsNoRotateVerticalLayout())
        return sideBottom;
    if (button.IsOnRibbonPage() || pBar->GetSafeHwnd() == NULL)
        return sideRight;
    if ((pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return sideLeft;
    CWnd* pParent = pBar->GetParent();
    // The parent's right-to-left style counts only while the bar has no dock bar.
    if (pBar->m_pDockBar == NULL && pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return sideLeft;
    return sideRight;
}
} // namespace

// The strip is computed whether or not the button is split; callers that care must ask
// IsSeparatedDropDown. A button from 0 to 40 has its right-hand strip from 29 to 40.
CRect CExtBarButton::GetDropDownRect()
{
    CRect rc = GetRect();
    switch (DropDownSideOf(*this)) {
    case sideBottom:
        rc.top = rc.bottom - dropDownPartExtent;
        break;
    case sideLeft:
        rc.right = rc.left + dropDownPartExtent;
        break;
    default:
        rc.left = rc.right - dropDownPartExtent;
        break;
    }
    return rc;
}

CRect CExtBarButton::GetMainPartRect()
{
    CRect rc = GetRect();
    // An unsplit button answers with its whole rectangle. For a split one the main part ends where
    // the strip starts, as in 0 to 29 and 29 to 40, so no pixel belongs to both.
    if (!IsSeparatedDropDown())
        return rc;
    const CRect rcDropDown = GetDropDownRect();
    switch (DropDownSideOf(*this)) {
    case sideBottom:
        rc.bottom = rcDropDown.top;
        break;
    case sideLeft:
        rc.left = rcDropDown.right;
        break;
    default:
        rc.right = rcDropDown.left;
        break;
    }
    return rc;
}
