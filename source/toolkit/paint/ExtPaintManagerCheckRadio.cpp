// Check boxes and radio buttons: the glyph from the visual style's "BUTTON"
// parts when controls are themed, else from DrawFrameControl, and the text
// beside it. One body for every look.
#include "ExtPaintManagerButtonParts.h"

#include "ExtBarButton.h"
#include "ExtToolControlBar.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace {

enum class GlyphKind { Check, Radio };

// The visual-style parts and DrawFrameControl flags of the 12 glyph states
// (check value + 3 x look: normal, pressed, hovered, disabled).
struct GlyphState {
    int nCheckState;
    int nRadioState; // 0: the radio has no such state
    UINT nFrameFlags;
};
const GlyphState kGlyphStates[12] = {
    {CBS_UNCHECKEDNORMAL, RBS_UNCHECKEDNORMAL, 0},
    {CBS_CHECKEDNORMAL, RBS_CHECKEDNORMAL, DFCS_CHECKED},
    {CBS_MIXEDNORMAL, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
    {CBS_UNCHECKEDPRESSED, RBS_UNCHECKEDPRESSED, DFCS_PUSHED},
    {CBS_CHECKEDPRESSED, RBS_CHECKEDPRESSED, DFCS_PUSHED | DFCS_CHECKED},
    {CBS_MIXEDPRESSED, 0, DFCS_PUSHED | DFCS_CHECKED | DFCS_BUTTON3STATE},
    {CBS_UNCHECKEDHOT, RBS_UNCHECKEDHOT, 0},
    {CBS_CHECKEDHOT, RBS_CHECKEDHOT, DFCS_CHECKED},
    {CBS_MIXEDHOT, 0, DFCS_CHECKED | DFCS_BUTTON3STATE},
    {CBS_UNCHECKEDDISABLED, RBS_UNCHECKEDDISABLED, DFCS_INACTIVE},
    {CBS_CHECKEDDISABLED, RBS_CHECKEDDISABLED, DFCS_INACTIVE | DFCS_CHECKED},
    {CBS_MIXEDDISABLED, 0, DFCS_INACTIVE | DFCS_CHECKED | DFCS_BUTTON3STATE},
};

// An out-of-range state draws as unchecked and normal.
const GlyphState& StateOf(int nState) { return kGlyphStates[(nState >= 0 && nState < 12) ? nState : 0]; }

int ThemePart(GlyphKind kind) { return kind == GlyphKind::Check ? BP_CHECKBOX : BP_RADIOBUTTON; }
int ThemeState(GlyphKind kind, int nState)
{
    return kind == GlyphKind::Check ? StateOf(nState).nCheckState : StateOf(nState).nRadioState;
}
UINT FrameFlags(GlyphKind kind, int nState)
{
    UINT nFlags = StateOf(nState).nFrameFlags;
    // A radio has no indeterminate look: it shows unchecked.
    if (kind == GlyphKind::Radio && (nFlags & DFCS_BUTTON3STATE) != 0)
        nFlags &= ~(DFCS_BUTTON3STATE | DFCS_CHECKED);
    return nFlags | (kind == GlyphKind::Check ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
}

// The record's window: a bar button's bar, or the helper when it is a
// window; may be none.
CWnd* RecordWindow(const CExtPaintManager::CheckRadioPaintData& data)
{
    if (data.m_pHelper == NULL)
        return NULL;
    if (data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)))
        return static_cast<CExtBarButton*>(data.m_pHelper)->GetBar();
    if (data.m_pHelper->IsKindOf(RUNTIME_CLASS(CWnd)))
        return static_cast<CWnd*>(data.m_pHelper);
    return NULL;
}

HWND RecordHwnd(const CExtPaintManager::CheckRadioPaintData& data)
{
    CWnd* pWnd = RecordWindow(data);
    return pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
}

// The "BUTTON" theme for the record's window when controls are themed; the
// caller closes it with CloseCachedTheme.
bool OpenButtonTheme(const CExtPaintManager::CheckRadioPaintData& data)
{
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    return theme.IsControlsThemed(true) && theme.OpenThemeData(RecordHwnd(data), VSCLASS_BUTTON) != NULL;
}

CSize GlyphSize(CExtPaintManager& pm, CSize& size, CDC& dc, CExtPaintManager::CheckRadioPaintData& data,
                GlyphKind kind)
{
    size.cx = pm.ScaleDpi(13, 0);
    size.cy = pm.ScaleDpi(13, 1);
    if (data.m_pHelper != NULL && OpenButtonTheme(data)) {
        SIZE sizePart = {0, 0};
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        if (theme.GetThemePartSize(dc, ThemePart(kind), ThemeState(kind, data.m_nState), NULL, TS_TRUE,
                                   &sizePart) == S_OK)
            size = sizePart;
        theme.CloseCachedTheme();
    }
    return size;
}

void PaintButtonGlyph(CDC& dc, CExtPaintManager::CheckRadioPaintData& data, GlyphKind kind)
{
    if (data.m_rcItem.IsRectEmpty() || data.m_pHelper == NULL || !dc.RectVisible(&data.m_rcGlyph))
        return;
    int nBkMode = ::SetBkMode(dc, TRANSPARENT);
    bool bDone = false;
    if (OpenButtonTheme(data)) {
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        bDone = theme.DrawThemeBackground(dc, ThemePart(kind), ThemeState(kind, data.m_nState), &data.m_rcGlyph,
                                          &data.m_rcGlyph) == S_OK;
        theme.CloseCachedTheme();
    }
    if (!bDone) {
        UINT nFlags = FrameFlags(kind, data.m_nState);
        CWnd* pWnd = RecordWindow(data);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & BS_FLAT) != 0)
            nFlags |= DFCS_FLAT;
        CRect rcGlyph = data.m_rcGlyph;
        ::DrawFrameControl(dc, &rcGlyph, DFC_BUTTON, nFlags);
    }
    ::SetBkMode(dc, nBkMode);
}

void PaintControl(CExtPaintManager& pm, CDC& dc, CExtPaintManager::CheckRadioPaintData& data, GlyphKind kind)
{
    if (data.m_rcItem.IsRectEmpty())
        return;
    if (!data.m_bEnabled) {
        data.m_bHover = false;
        data.m_bFocused = false;
    }
    CSize sizeGlyph(0, 0);
    if (kind == GlyphKind::Check)
        pm.GetCheckBoxGlyphSize(sizeGlyph, dc, data);
    else
        pm.GetRadioButtonGlyphSize(sizeGlyph, dc, data);
    RECT rcGlyph = {0, 0, 0, 0};
    pm.PaintCheckOrRadioButton(dc, data, sizeGlyph, rcGlyph);
    data.m_rcGlyph = rcGlyph;
    if (kind == GlyphKind::Check)
        pm.PaintCheckBoxGlyph(dc, data);
    else
        pm.PaintRadioButtonGlyph(dc, data);
}

COLORREF ControlTextColor(CExtPaintManager& pm, const CExtPaintManager::CheckRadioPaintData& data)
{
    COLORREF clr = pm.GetControlTextColor(data.m_pHelper, data.m_lParam);
    if (IsColorSet(clr))
        return clr;
    if (!data.m_bEnabled)
        return IsColorSet(data.m_clrTextDisabled) ? data.m_clrTextDisabled
                                                   : pm.GetColor(1017, data.m_pHelper, data.m_lParam);
    if (data.m_bPressed && IsColorSet(data.m_clrTextPressed))
        return data.m_clrTextPressed;
    if (data.m_bHover && IsColorSet(data.m_clrTextHover))
        return data.m_clrTextHover;
    if (IsColorSet(data.m_clrTextNormal))
        return data.m_clrTextNormal;
    return pm.GetColor(COLOR_BTNTEXT, data.m_pHelper, data.m_lParam);
}

}  // namespace

CSize CExtPaintManager::GetCheckBoxGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data)
{
    return GlyphSize(*this, size, dc, data, GlyphKind::Check);
}

CSize CExtPaintManager::GetRadioButtonGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data)
{
    return GlyphSize(*this, size, dc, data, GlyphKind::Radio);
}

void CExtPaintManager::PaintCheckBoxGlyph(CDC& dc, CheckRadioPaintData& data)
{
    PaintButtonGlyph(dc, data, GlyphKind::Check);
}

void CExtPaintManager::PaintRadioButtonGlyph(CDC& dc, CheckRadioPaintData& data)
{
    PaintButtonGlyph(dc, data, GlyphKind::Radio);
}

void CExtPaintManager::PaintCheckBox(CDC& dc, CheckRadioPaintData& data)
{
    PaintControl(*this, dc, data, GlyphKind::Check);
}

void CExtPaintManager::PaintRadioButton(CDC& dc, CheckRadioPaintData& data)
{
    PaintControl(*this, dc, data, GlyphKind::Radio);
}

void CExtPaintManager::PaintCheckOrRadioButton(CDC& dc, CheckRadioPaintData& data, CSize sizeGlyph, RECT& rcGlyphOut)
{
    if (data.m_rcItem.IsRectEmpty())
        return;
    if (!data.m_bEnabled) {
        data.m_bHover = false;
        data.m_bFocused = false;
    }
    const CRect& rcItem = data.m_rcItem;
    CRect rcGlyph(rcItem.TopLeft(), sizeGlyph);
    UINT nAcross = data.m_nTextAlign & ExtAlign::AcrossMask;
    if (nAcross == ExtAlign::Bottom)
        rcGlyph.OffsetRect(0, rcItem.Height() - sizeGlyph.cy - 2);
    else if (nAcross == ExtAlign::Middle)
        rcGlyph.OffsetRect(0, (rcItem.Height() - sizeGlyph.cy) / 2);
    else
        rcGlyph.OffsetRect(0, 1);
    CRect rcTextPart = rcItem;
    if (data.m_bGlyphRight) {
        rcGlyph.OffsetRect(rcItem.right - rcGlyph.right, 0);
        rcTextPart.left = rcItem.left + 1;
        rcTextPart.right = rcGlyph.left - 2;
    } else
        rcTextPart.left = rcGlyph.right + 4;
    rcTextPart.left += data.m_rcTextMargins.left;
    rcTextPart.top += data.m_rcTextMargins.top;
    rcTextPart.right -= data.m_rcTextMargins.right;
    rcTextPart.bottom -= data.m_rcTextMargins.bottom;

    int nBkMode = ::SetBkMode(dc, TRANSPARENT);
    if (data.m_pszText != NULL && data.m_pszText[0] != _T('\0') && !rcTextPart.IsRectEmpty() &&
        dc.RectVisible(&rcTextPart)) {
        COLORREF clrOld = ::SetTextColor(dc, ControlTextColor(*this, data));
        HFONT hFont = data.m_hFont != NULL ? data.m_hFont : (HFONT)m_FontNormal.GetSafeHandle();
        HGDIOBJ hOldFont = ::SelectObject(dc, hFont);

        UINT nLines = data.m_bWordBreak ? DT_WORDBREAK : DT_SINGLELINE;
        CRect rcText(0, 0, data.m_bWordBreak ? rcTextPart.Width() : 0, 0);
        ::DrawText(dc, data.m_pszText, -1, &rcText, DT_CALCRECT | nLines);
        UINT nFormat = nLines;
        UINT nAlong = data.m_nTextAlign & ExtAlign::AlongMask;
        int cx = rcText.Width(), cy = rcText.Height();
        if (nAlong == ExtAlign::End) {
            nFormat |= DT_RIGHT;
            rcText.left = rcTextPart.right - cx;
        } else if (nAlong == ExtAlign::Center) {
            nFormat |= DT_CENTER;
            rcText.left = rcTextPart.left + (rcTextPart.Width() - cx) / 2;
        } else
            rcText.left = rcTextPart.left;
        if (nAcross == ExtAlign::Bottom) {
            nFormat |= DT_BOTTOM;
            rcText.top = rcTextPart.bottom - cy;
        } else if (nAcross == ExtAlign::Top)
            rcText.top = rcTextPart.top;
        else {
            nFormat |= DT_VCENTER;
            rcText.top = rcTextPart.top + (rcTextPart.Height() - cy) / 2;
        }
        rcText.right = rcText.left + cx;
        rcText.bottom = rcText.top + cy;
        ::DrawText(dc, data.m_pszText, -1, &rcText, nFormat);
        ::SelectObject(dc, hOldFont);
        ::SetTextColor(dc, clrOld);

        if (data.m_bFocused) {
            CRect rcFocus = rcText;
            rcFocus.InflateRect(2, 2);
            rcFocus.IntersectRect(&rcFocus, &rcTextPart);
            if (data.m_bGlyphRight)
                rcFocus.right += 1;
            else
                rcFocus.left -= 1;
            ::DrawFocusRect(dc, &rcFocus);
        }
    }
    ::SetBkMode(dc, nBkMode);
    rcGlyphOut = rcGlyph;
}
