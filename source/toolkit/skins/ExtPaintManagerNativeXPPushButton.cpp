// The native skin's push buttons: the "BUTTON" push part for plain buttons,
// the "TOOLBAR" button parts for toolbar and menu scroll buttons, a plain
// highlight for menu-bar buttons, then the common content.
#include <algorithm>

#include "ExtNativePushButtonKind.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerRecords.h"

namespace {

// State rule of toolbar buttons: a checked button stays checked-looking
// while pressed.
int ToolbarState(const CExtPaintManager::PushButtonPaintData& data)
{
    // The order of the tests is the rule: disabled hides everything else, and pressed counts only
    // for an unchecked button. A checked button that is pressed under the mouse therefore gives 6,
    // and without hover 5.
    if (!data.m_bEnabled)
        return 4;
    if (data.m_bPressed && !data.m_bChecked)
        return 3;
    if (data.m_bHover)
        return data.m_bChecked ? 6 : 2;
    return data.m_bChecked ? 5 : 1;
}

int PlainButtonState(const CExtPaintManager::PushButtonPaintData& data)
{
    if (!data.m_bEnabled)
        return 4;
    // The push part is drawn as one piece, so a pressed drop-down pushes the whole button in.
    // Default and focused matter only when the button is neither pressed nor hovered.
    if (data.m_bPressed || data.m_bDropDownPressed)
        return 3;
    if (data.m_bHover)
        return 2;
    return (data.m_bDefault || data.m_bFocused) ? 5 : 1;
}

// The drop-down part is the arrow's 5 pixels plus 6 at the trailing side
// (the bottom of vertical buttons); the main part is the rest, without the
// shared column of the classic layout.
ExtPushButtonLayout NativeLayout(const CExtPaintManager::PushButtonPaintData& data, bool bRightToLeft)
{
    // The common layout remains the base; a button with a drop-down has just three of its
    // rectangles replaced below.
    ExtPushButtonLayout layout = ExtLayoutPushButton(data, bRightToLeft);
    if (!data.m_bDropDown)
        return layout;
    const int nDropDown = 5 + 6;
    CRect rcMain(data.m_rcButton), rcDropDown(data.m_rcButton);
    if (!data.m_bHorizontal) {
        // The limits here and below keep the drop-down inside the button. One 40 pixels long is
        // split into 29 and 11; one of only 8 is all drop-down and its main part is empty.
        rcDropDown.top = std::max(rcMain.top, rcMain.bottom - nDropDown);
        rcMain.bottom = rcDropDown.top;
    } else if (bRightToLeft) {
        rcDropDown.right = std::min(rcMain.right, rcMain.left + nDropDown);
        rcMain.left = rcDropDown.right;
    } else {
        rcDropDown.left = std::max(rcMain.left, rcMain.right - nDropDown);
        rcMain.right = rcDropDown.left;
    }
    layout.rcMain = rcMain;
    // Without a separated drop-down the main background spans the whole button, although the main
    // part itself ends before the arrow.
    layout.rcMainPaint = data.m_bSeparatedDropDown ? rcMain : data.m_rcButton;
    layout.rcDropDown = rcDropDown;
    return layout;
}

}  // namespace

void CExtPaintManagerNativeXP::PaintPushButton(CDC& dc, PushButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintPushButton(dc, data);
        return;
    }
    // The theme has no indeterminate look: such a button shows pushed.
    if (data.m_bIndeterminate)
        data.m_bPressed = true;
    // Has to follow the change above so that it already sees an indeterminate button as pressed.
    // That change is made in the caller's record and stays there.
    if (!ExtBeginPushButton(*this, dc, data))
        return;
    const bool bRightToLeft = data.IsRightToLeft();
    ExtDcTextStateKeeper keep(dc);
    const ExtPushButtonLayout layout = NativeLayout(data, bRightToLeft);
    const HDC hDC = dc.GetSafeHdc();
    const HWND hWnd = ExtNativeWindowOf(data.m_pHelper);

    switch (ExtNativeButtonKindOf(data)) {
    case ExtNativeButtonKind::plain: {
        ExtNativeThemeScope theme(hWnd, L"BUTTON");
        if (theme.IsOpen() && !theme.Draw(hDC, kButtonPush, PlainButtonState(data), data.m_rcButton)) {
            // A theme that refuses to draw leaves the whole button classic.
            theme.Close();
            // The base class paints the complete button, content included, so the method must
            // return instead of going on to the common content.
            CExtPaintManager::PaintPushButton(dc, data);
            return;
        }
        if (data.m_bDropDown) {
            // The arrow is moved one pixel left, or up on vertical buttons, in a copy, because the
            // content painted at the end still needs the unshifted layout.
            ExtPushButtonLayout arrow = layout;
            arrow.rcDropDown.OffsetRect(data.m_bHorizontal ? -1 : 0, data.m_bHorizontal ? 0 : -1);
            ExtPaintPushButtonArrow(*this, dc, data, arrow, bRightToLeft, true,
                                    ::GetSysColor(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            if (data.m_bSeparatedDropDown) {
                // A groove 2 pixels wide, shadow beside window colour, at the left or top edge of
                // the shifted drop-down. A drop-down from 29 to 40 is shifted to 28 to 39 and gets
                // the groove at 28 to 30, shortened by 4 pixels at both ends.
                CRect rcSeparator = arrow.rcDropDown;
                if (data.m_bHorizontal) {
                    rcSeparator.right = rcSeparator.left + 2;
                    rcSeparator.DeflateRect(0, 4);
                } else {
                    rcSeparator.bottom = rcSeparator.top + 2;
                    rcSeparator.DeflateRect(4, 0);
                }
                dc.Draw3dRect(&rcSeparator, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_WINDOW));
            }
        }
        break;
    }
    case ExtNativeButtonKind::toolbar: {
        ExtNativeThemeScope theme(hWnd, L"TOOLBAR");
        if (!theme.IsOpen())
            break;
        const int nState = ToolbarState(data);
        if (!data.m_bDropDown) {
            theme.Draw(hDC, kToolbarButton, nState, data.m_rcButton);
        } else if (data.m_bNoDropDownArrow) {
            // No background at all.
        } else if (data.m_bSeparatedDropDown) {
            // The two halves have separate states: pressing the drop-down shows it pushed while
            // the main part only looks hovered. Both light up under the mouse, wherever on the
            // button it is.
            const int nMain = !data.m_bEnabled                          ? 4
                              : (data.m_bPressed && !data.m_bChecked)   ? 3
                              : (data.m_bHover || data.m_bDropDownPressed) ? 2
                                                                           : 1;
            const int nDrop = !data.m_bEnabled ? 4 : data.m_bDropDownPressed ? 3 : data.m_bHover ? 2 : 1;
            theme.Draw(hDC, kToolbarSplit, nMain, layout.rcMainPaint);
            theme.Draw(hDC, kToolbarSplitDropDown, nDrop, layout.rcDropDown);
        } else {
            // The whole button carries the state here, so the arrow part drawn over it is only
            // told enabled from disabled.
            theme.Draw(hDC, kToolbarDropDown, nState, data.m_rcButton);
            theme.Draw(hDC, kToolbarSplitDropDown, data.m_bEnabled ? 1 : 4, layout.rcDropDown);
        }
        break;
    }
    case ExtNativeButtonKind::menuBar:
        // An idle or disabled menu-bar button gets no fill and shows what is behind it.
        if (data.m_bEnabled && (data.m_bHover || data.m_bPressed))
            ExtFillSolid(hDC, data.m_rcButton, ::GetSysColor(COLOR_HIGHLIGHT));
        break;
    }
    dc.SetBkMode(TRANSPARENT);
    // Every case that breaks out of the switch ends here, so a toolbar button still gets its
    // content when its theme cannot be opened.
    ExtPaintPushButtonContent(*this, dc, data, layout, ::GetSysColor(COLOR_BTNFACE));
}
