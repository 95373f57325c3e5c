// The Office 2007 skins' control-bar borders, frames of edit-like controls,
// combo-box drop-down buttons from their state image, and group-box
// frames. A white or black face, a missing image or a requester outside the
// skin's cases draws as the skin below does.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtComboBoxBase.h"
#include "ExtControlBar.h"
#include "ExtDurationWnd.h"
#include "ExtEdit.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResizableDialog.h"

#include <algorithm>

namespace {

// A popup menu that is not a menu bar's own drop-down.
bool IsFreePopupMenu(const CObject* pHelper)
{
    // The class must be tested before the flags are read, because the cast is unchecked. No object
    // gives false.
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)) &&
           (static_cast<const CExtPopupMenuWnd*>(pHelper)->GetTrackFlags() & CExtPopupMenuWnd::trackBarMenu) == 0;
}

bool IsInPopupMenu(const CObject* pHelper)
{
    // Unlike IsFreePopupMenu, this also accepts a menu bar's drop-down. ShowsSkinnedComboButton
    // uses both, so in menus the skinned button appears only where trackBarMenu is set.
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}

// Resizable panes and floating frames get the skin's borders; toolbars and
// other bars keep the Office 2003 ones.
bool HasSkinnedBorders(const CObject* pHelper)
{
    // Without an object the kind of bar is unknown, and PaintControlBarBorders then leaves it to
    // the Office 2003 painter.
    if (pHelper == NULL)
        return false;
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        return true;
    return pHelper->IsKindOf(RUNTIME_CLASS(CExtControlBar)) &&
           !static_cast<const CExtControlBar*>(pHelper)->IsFixedMode();
}

// ExtFrame3d takes two edge colours; passing one colour twice gives a flat frame.
void FrameOnce(CDC& dc, const CRect& rc, COLORREF clr) { ExtFrame3d(dc, rc, clr, clr); }

}  // namespace

// A floating bar gets three nested frames and nothing else. A docked one is filled over its whole
// rectangle and, if it cannot be resized, framed on top of the fill.
void CExtPaintManagerOffice2007_Impl::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    CRect rc = data.m_rcBar;
    if (rc.IsRectEmpty())
        return;
    CObject* pHelper = data.m_pHelper;
    // Screens with 8 bits of colour or fewer also take the Office 2003 borders.
    if (IsHighContrastFace() || !HasSkinnedBorders(pHelper) || GetScreenColorDepth() <= 8) {
        CExtPaintManagerOffice2003::PaintControlBarBorders(dc, data);
        return;
    }
    const LPARAM lParam = data.m_lParam;
    ExtClipKeeper keepClip(dc);
    // The fill below covers the whole bar rectangle; without this exclusion it would paint over
    // the bar's contents.
    dc.ExcludeClipRect(data.m_rcClient);
    if (data.m_bFloating) {
        FrameOnce(dc, rc, m_clrFloatingBarFrame);
        rc.DeflateRect(1, 1);
        FrameOnce(dc, rc, m_clrFloatingBarFrame);
        rc.DeflateRect(1, 1);
        FrameOnce(dc, rc, GetColor(data.m_bResizable ? 2009 : 2010, pHelper, lParam));
        // The inner frame's corners in the outer colour round the frame.
        if (rc.Width() > 0 && rc.Height() > 0) {
            // Right and bottom lie just outside a rectangle, hence the - 1. A bar of 100 x 50 at
            // the origin has its third frame at (2, 2) to (98, 48), with corner pixels (2, 2),
            // (97, 2), (2, 47) and (97, 47).
            const POINT corners[4] = {
                {rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.left, rc.bottom - 1}, {rc.right - 1, rc.bottom - 1}};
            for (const POINT& pt : corners)
                ExtFillSolid(dc, CRect(pt.x, pt.y, pt.x + 1, pt.y + 1), m_clrFloatingBarFrame);
        }
        return;
    }
    // Such a bar gets neither fill nor frame, so what is already behind it stays in view.
    if (ExtIsToolbarOnInheritedBackground(pHelper))
        return;
    ExtFillSolid(dc, rc, GetColor(1000, pHelper, lParam));
    if (!data.m_bResizable)
        FrameOnce(dc, rc, GetColor(COLOR_3DFACE, pHelper, lParam));
}

// Draws up to three rings from the edge inwards: an outer one only if its colour is known, a
// middle one that shows the hot state, and an inner one in the control's own background colour.
// All colours are settled before the first ring is drawn.
void CExtPaintManagerOffice2007_Impl::PaintControlFrame(CDC& dc, ControlFramePaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintControlFrame(dc, data);
        return;
    }
    if (IsFreePopupMenu(pHelper)) {
        CExtPaintManagerOffice2003::PaintControlFrame(dc, data);
        return;
    }
    CRect rc = data.m_rcClient;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    const LPARAM lParam = data.m_lParam;
    const bool bHot = data.m_bEnabled && (data.m_bHover || data.m_bFocus);
    // The value -1 marks a colour as not set; the IsColorSet tests below depend on it.
    COLORREF clrInner = COLORREF(-1), clrOuter = COLORREF(-1);
    if (pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtDurationWnd)))
        clrInner = static_cast<CExtDurationWnd*>(pHelper)->GetBkColor();
    CWnd* pParent = NULL;
    if (pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtEdit))) {
        CExtEdit* pEdit = static_cast<CExtEdit*>(pHelper);
        clrInner = pEdit->GetBkColor();
        // GetParent needs a live window, so an edit without a handle counts as having no parent.
        pParent = pEdit->GetSafeHwnd() != NULL ? pEdit->GetParent() : NULL;
        // A resizable dialog can have a background of its own, so it is asked for it; another
        // dialog is taken to have the system button face.
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtResizableDialog)))
            clrOuter = static_cast<CExtResizableDialog*>(pParent)->GetBkColor();
        else if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            clrOuter = ::GetSysColor(COLOR_BTNFACE);
    }
    if (!IsColorSet(clrInner))
        clrInner = GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, pHelper, lParam);
    COLORREF clrMiddle = GetColor(COLOR_WINDOW, pHelper, lParam);
    // Entry 1 is also the frame colour of a hovered combo-box button, so the control's frame and
    // its button light up alike.
    if (bHot && IsColorSet(m_clrComboButtonFrame[1])) {
        clrMiddle = m_clrComboButtonFrame[1];
        // Hover and focus together colour the outer ring too, in place of a dialog's colour, which
        // makes the hot frame two pixels wide.
        if (data.m_bHover && data.m_bFocus)
            clrOuter = clrMiddle;
    }
    const bool bOuter = IsColorSet(clrOuter);
    if (bOuter)
        FrameOnce(dc, rc, clrOuter);
    CRect rcInside(rc);
    rcInside.DeflateRect(1, 1);
    FrameOnce(dc, rcInside, clrMiddle);
    // For a client rectangle of 100 x 22 at the origin, the outer ring runs along its edge, the
    // middle one along (1, 1) to (99, 21) and the inner one along (2, 2) to (98, 20).
    CRect rcInner(rcInside);
    rcInner.DeflateRect(1, 1);
    FrameOnce(dc, rcInner, clrInner);
    // Without an outer colour the ring shows what the window stands on.
    if (!bOuter && pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CWnd)) &&
        static_cast<CWnd*>(pHelper)->GetSafeHwnd() != NULL) {
        // With the inside excluded, the background call can touch only the one-pixel outer ring.
        // Restoring the saved state lifts the exclusion again.
        const int nSaved = dc.SaveDC();
        dc.ExcludeClipRect(&rcInside);
        CExtPaintManagerOffice2003::PaintWindowBackground(true, dc, static_cast<CWnd*>(pHelper), lParam);
        dc.RestoreDC(nSaved);
    }
}

// Decides between the state image and the Office 2003 button. A single colour set by the caller is
// enough to refuse the image, which could not show it.
bool CExtPaintManagerOffice2007_Impl::ShowsSkinnedComboButton(const ComboBoxButtonPaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    if (IsHighContrastFace() || IsFreePopupMenu(pHelper) || m_bmpComboButton.IsEmpty())
        return false;
    const bool bCustomColors = IsColorSet(data.m_clrButtonFace) || IsColorSet(data.m_clrBorder) ||
                               IsColorSet(data.m_clrHotBorder);
    // This also ensures that the object is not null, and PaintComboBoxButton relies on that when
    // it uses the pointer without a test.
    const bool bKnownWindow = pHelper != NULL && (pHelper->IsKindOf(RUNTIME_CLASS(CComboBox)) ||
                                                  pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)) ||
                                                  IsInPopupMenu(pHelper));
    return !bCustomColors && bKnownWindow && UseInheritedBackground(pHelper, data.m_lParam) &&
           GetScreenColorDepth() > 8;
}

// Finds the button's rectangle, clips away the text, clears the old look in the control's
// background colour, then draws the state's image row and its frame. The clearing must come before
// the image, or it would wipe it out.
void CExtPaintManagerOffice2007_Impl::PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data)
{
    if (!ShowsSkinnedComboButton(data)) {
        CExtPaintManagerOffice2003::PaintComboBoxButton(dc, data);
        return;
    }
    if (data.m_rcClient.IsRectEmpty() || !dc.RectVisible(&data.m_rcClient))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    const bool bInMenu = IsInPopupMenu(pHelper);
    CRect rcControl(data.m_rcClient);
    if (!bInMenu)
        rcControl.DeflateRect(1, 1);
    // A control of 120 x 22 shrinks to (1, 1) to (119, 21); with a button width of 17 and the
    // button at the right, the button starts at 102.
    const int nButton = GetDropDownButtonWidth(pHelper, lParam);
    CRect rcButton(rcControl);
    if (data.m_bButtonAtLeft)
        rcButton.right = rcButton.left + nButton;
    else
        rcButton.left = rcButton.right - nButton;
    // In a menu the button keeps one pixel free on three sides and three pixels on the side of the
    // text.
    if (bInMenu) {
        rcButton.DeflateRect(1, 1);
        if (data.m_bButtonAtLeft)
            rcButton.right -= 2;
        else
            rcButton.left += 2;
    }
    const int nSaved = dc.SaveDC();
    if (!bInMenu) {
        // The text part belongs to the control.
        CRect rcText(rcControl.left + 1, rcControl.top + 1, rcControl.right - 3, rcControl.bottom - 1);
        if (data.m_bButtonAtLeft)
            rcText.left = std::max(rcText.left, rcButton.right);
        else
            rcText.right = std::min(rcText.right, rcButton.left);
        // The clip leaves only the button and a thin ring around the text, so no later step can
        // paint over the text itself.
        dc.IntersectClipRect(&rcControl);
        dc.ExcludeClipRect(&rcText);
    }
    COLORREF clrFrame = COLORREF(-1);
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtComboBoxBase))) {
        CExtComboBoxBase* pCombo = static_cast<CExtComboBoxBase*>(pHelper);
        if (pCombo->GetSafeHwnd() != NULL &&
            !CExtPaintManagerOffice2003::PaintWindowBackground(true, dc, pCombo, lParam)) {
            // The saved state must come back before the XP painter runs, or it would draw through
            // the clip set above.
            dc.RestoreDC(nSaved);
            CExtPaintManagerXP::PaintComboBoxButton(dc, data);
            return;
        }
        clrFrame = pCombo->GetBkColor();
    }
    if (!IsColorSet(clrFrame))
        clrFrame = GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, pHelper, lParam);
    if (!bInMenu) {
        // Clears the old look: the control's edge, then the button area
        // growing a pixel at a time towards the text.
        FrameOnce(dc, rcControl, clrFrame);
        CRect rcArea(rcButton);
        // With the button's left edge at 102, the three frames start at 102, 101 and 100. Where
        // they reach into the text, the clip holds them back.
        for (int i = 0; i < 3; ++i) {
            FrameOnce(dc, rcArea, clrFrame);
            if (data.m_bButtonAtLeft)
                ++rcArea.right;
            else
                --rcArea.left;
        }
    }
    // The row is also the index into m_clrComboButtonFrame, so image rows and frame colours must
    // share one order: normal, hovered, pushed, disabled. Disabled wins over pushed, and pushed
    // over hovered.
    int nRow = 0;
    if (!data.m_bEnabled)
        nRow = 3;
    else if (data.m_bPushed)
        nRow = 2;
    else if (data.m_bHover)
        nRow = 1;
    const CRect rcRow(0, nRow * m_nComboButtonRowHeight, m_nComboButtonWidth, (nRow + 1) * m_nComboButtonRowHeight);
    // If the image has too few rows the face is left out, but the frame below is still drawn.
    if (rcRow.bottom <= m_bmpComboButton.GetSize().cy)
        m_bmpComboButton.AlphaBlendSkin(dc.GetSafeHdc(), rcButton, rcRow, m_rcComboButtonPadding, 2, true, true, 255);
    if (IsColorSet(m_clrComboButtonFrame[nRow]))
        FrameOnce(dc, rcButton, m_clrComboButtonFrame[nRow]);
    dc.RestoreDC(nSaved);
}

// Draws only an outline. A frame colour from the caller comes before the skin's own.
bool CExtPaintManagerOffice2007_Impl::PaintGroupBoxFrame(CDC& dc, const RECT& rc, COLORREF clrFrame,
                                                         CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::PaintGroupBoxFrame(dc, rc, clrFrame, pHelperSrc, lParam);
    if (!dc.RectVisible(&rc))
        return true;
    if (!IsColorSet(clrFrame))
        clrFrame = GetColor(1032, pHelperSrc, lParam);
    CPen pen(PS_SOLID, 1, clrFrame);
    CPen* pOldPen = dc.SelectObject(&pen);
    // Without the null brush, RoundRect would fill the box and cover what stands inside it.
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    // The point is the full size of the corner ellipse, so the corners have a radius of 5.
    dc.RoundRect(&rc, CPoint(10, 10));
    // Both old objects go back before the pen leaves scope, because GDI does not delete a pen that
    // is still selected.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    return true;
}
