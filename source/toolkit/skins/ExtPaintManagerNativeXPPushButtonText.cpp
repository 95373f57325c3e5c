// The native skin's push-button caption and icon. The caption is the
// classic one (embossed when disabled, turned downward with its mnemonic
// line on vertical buttons) with the theme's colours for menu-bar buttons;
// the icon is the classic one, except that a system-command glyph never
// takes the button's text colours.
#include "ExtPaintManagerNativeXP.h"

#include "ExtNativePushButtonKind.h"
#include "ExtPaintManagerButtonParts.h"

void CExtPaintManagerNativeXP::PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintPushButtonText(dc, rcText, data);
        return;
    }
    if (data.m_rcButton.IsRectEmpty() || ::IsRectEmpty(&rcText) || data.m_pszText == NULL ||
        data.m_pszText[0] == _T('\0'))
        return;
    // Pushed text moves here for both orientations; the classic painter
    // moves horizontal text once more.
    if (data.m_bPressed) {
        const CSize offset = GetPushButtonTextOffset(data.m_pHelper, data.m_lParam);
        ::OffsetRect(&rcText, offset.cx, offset.cy);
    }
    PushButtonPaintData text = data;
    // A highlighted menu-bar button shows its text in the highlight text
    // colour unless the record gives one for the state.
    const bool bForced = (data.m_bPressed && IsColorSet(data.m_clrTextPressed)) ||
                         (data.m_bHover && IsColorSet(data.m_clrTextHover)) || IsColorSet(data.m_clrTextNormal);
    if (data.m_bEnabled && (data.m_bHover || data.m_bPressed) && !bForced &&
        ExtNativeButtonKindOf(data) == ExtNativeButtonKind::menuBar)
        text.m_clrTextNormal = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Plain disabled text is plain also when vertical; it takes the shadow
    // colour, as horizontal plain text does, so it does not vanish on the
    // face.
    if (!data.m_bEnabled && !data.m_bHorizontal && data.m_bPlainDisabledText && !IsColorSet(data.m_clrTextDisabled))
        text.m_clrTextDisabled = GetColor(COLOR_3DSHADOW, data.m_pHelper, data.m_lParam);
    CExtPaintManager::PaintPushButtonText(dc, rcText, text);
}

void CExtPaintManagerNativeXP::PaintPushButtonIcon(CDC& dc, const RECT& rcArea, RECT& rcText, RECT& rcFocus,
                                                   PushButtonPaintData& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintPushButtonIcon(dc, rcArea, rcText, rcFocus, data);
        return;
    }
    // The glyph of a system command keeps its default colour: the classic
    // painter would take the text colour of an MDI button's state.
    PushButtonPaintData icon = data;
    icon.m_clrTextDisabled = icon.m_clrTextNormal = icon.m_clrTextHover = icon.m_clrTextPressed = COLORREF(-1);
    CExtPaintManager::PaintPushButtonIcon(dc, rcArea, rcText, rcFocus, icon);
}
