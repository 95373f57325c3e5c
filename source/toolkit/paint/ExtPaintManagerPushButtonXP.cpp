// Push-like buttons in the flat XP look: one-colour frames, a hover fill,
// a tinted default button.
#include "ExtPaintManagerButtonParts.h"

#include "ExtColor.h"
#include "ExtPaintGradients.h"

#include <utility>

namespace {

// The gradient pair a derived skin set for the button's state, or false
// when the state has none or the pair is unset.
bool ButtonGradientIds(const CExtPaintManagerXP& pm, const CExtPaintManager::PushButtonPaintData& data,
                       int& nFromId, int& nToId)
{
    int nPair;
    // Pressed is tested first, so a default button that is pressed uses pair 1 or 2 and not pair
    // 0, which hover and default share. An indeterminate button with none of these states has no
    // pair.
    if (data.m_bPressed)
        nPair = data.m_bHover ? 2 : 1;
    else if (data.m_bHover || data.m_bDefault)
        nPair = 0;
    else
        return false;
    nFromId = pm.m_nButtonGradientIds[nPair][0];
    nToId = pm.m_nButtonGradientIds[nPair][1];
    // Both ends must be set; with just one of them the caller falls back to a solid fill.
    return nFromId != -1 && nToId != -1;
}

}  // namespace

// The colours are settled first, then the drop-down part, the main part, the arrow and the content
// are painted in that order, so that the fills do not cover what lies on them.
void CExtPaintManagerXP::PaintPushButton(CDC& dc, PushButtonPaintData& data)
{
    if (!ExtBeginPushButton(*this, dc, data))
        return;
    bool bRightToLeft = data.IsRightToLeft();
    ExtDcTextStateKeeper keep(dc);
    dc.SetBkMode(TRANSPARENT);

    ExtPushButtonLayout layout = ExtLayoutPushButton(data, bRightToLeft);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    bool bOwnBackground = IsColorSet(data.m_clrBackground);
    // Focus, check and the enabled flag do not count here: a disabled button can still be idle.
    bool bIdle = !data.m_bHover && !data.m_bPressed && !data.m_bIndeterminate && !data.m_bDropDownPressed &&
                 !data.m_bDefault;

    COLORREF clrBackground, clrDropDown;
    if (bOwnBackground)
        clrBackground = clrDropDown = data.m_clrBackground;
    else if (bIdle)
        clrBackground = clrDropDown = GetColor(data.m_bFlat ? 1000 : COLOR_3DFACE, pHelper, lParam);
    else {
        // Later assignments override earlier ones. A default button starts from an adjusted 2003,
        // but pressing replaces that with clrPressed. The indeterminate adjustment works on
        // whatever colour is there, so a default and indeterminate button is adjusted twice.
        clrBackground = GetColor(1001, pHelper, lParam);
        if (data.m_bDefault)
            clrBackground = dc.GetNearestColor(ColorAdjustHLS(GetColor(2003, pHelper, lParam), 0.0, 0.2, 0.0));
        COLORREF clrPressed = GetColor(data.m_bHover ? 2003 : 1001, pHelper, lParam);
        if (data.m_bPressed)
            clrBackground = clrPressed;
        if (data.m_bIndeterminate && !data.m_bHover && !data.m_bPressed)
            clrBackground = dc.GetNearestColor(ColorAdjustHLS(clrBackground, 0.0, 0.5, 0.5));
        // The drop-down part follows the main part unless it is pressed itself or is separated
        // from a main part pressed without hover: then the main part takes 1001 and the drop-down
        // part 1000.
        clrDropDown = clrBackground;
        if (data.m_bDropDownPressed)
            clrDropDown = clrPressed;
        else if (data.m_bSeparatedDropDown && data.m_bPressed && !data.m_bHover)
            clrDropDown = GetColor(1000, pHelper, lParam);
    }
    // Only an idle button that is not flat gets COLOR_3DSHADOW; the other combinations end at
    // 2004.
    COLORREF clrFrame = bIdle ? GetColor(data.m_bFlat ? 2004 : COLOR_3DSHADOW, pHelper, lParam)
                              : GetColor(2004, pHelper, lParam);

    if (data.m_bDropDown) {
        if ((!data.m_bTransparent && (data.m_bHover || data.m_bDropDownPressed)) || bOwnBackground)
            ExtFillSolid(dc, layout.rcDropDown, clrDropDown);
        if (data.m_bSeparatedDropDown) {
            // A flat drop-down part that does not look pressed needs both hover and m_bDrawBorder
            // for its frame; one that looks pressed needs only m_bDrawBorder.
            bool bFramed = layout.bDropDownLooksPressed ? (!data.m_bFlat || data.m_bDrawBorder)
                                                        : (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder));
            if (bFramed)
                ExtFrame3d(dc, layout.rcDropDown, clrFrame, clrFrame);
        }
    }

    if (!data.m_bTransparent || data.m_bIndeterminate || bOwnBackground) {
        int nFromId, nToId;
        // An own background rules out the gradient. The two ids are read only after a true result,
        // since otherwise they may never have been assigned.
        if (!bOwnBackground && ButtonGradientIds(*this, data, nFromId, nToId)) {
            COLORREF clrFrom = GetColor(nFromId, pHelper, lParam), clrTo = GetColor(nToId, pHelper, lParam);
            // Default and hover share a gradient pair, so the adjustment is what sets a merely
            // default button apart from a hovered one.
            if (data.m_bDefault && !data.m_bHover && !data.m_bPressed) {
                clrFrom = dc.GetNearestColor(ColorAdjustHLS(clrFrom, 0.0, 0.2, 0.0));
                clrTo = dc.GetNearestColor(ColorAdjustHLS(clrTo, 0.0, 0.2, 0.0));
            }
            // Across the button: top to bottom on horizontal buttons, whose
            // gradient runs upward, left to right on vertical ones.
            if (data.m_bHorizontal)
                std::swap(clrFrom, clrTo);
            FillGradientRect(dc, layout.rcMainPaint, clrFrom, clrTo, data.m_bHorizontal, 256);
        } else
            ExtFillSolid(dc, layout.rcMainPaint, clrBackground);
    }

    // Frames come after the fill, which would otherwise cover them. This branch frames the main
    // part alone, even under hover.
    if (data.m_bPressed || data.m_bIndeterminate || data.m_bDropDownPressed) {
        if (!data.m_bFlat || data.m_bDrawBorder)
            ExtFrame3d(dc, layout.rcMainPaint, clrFrame, clrFrame);
    } else if (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder)) {
        // Idle, default or hovered: the main part, and around the whole
        // button when hovered.
        ExtFrame3d(dc, layout.rcMainPaint, clrFrame, clrFrame);
        if (data.m_bHover)
            ExtFrame3d(dc, data.m_rcButton, clrFrame, clrFrame);
    }

    int nArrowId = m_nButtonArrowIds[data.m_bEnabled ? 0 : 1];
    // An id of -1 means that no arrow colour was set for this state, and a system colour replaces
    // it.
    if (nArrowId == -1)
        nArrowId = data.m_bEnabled ? COLOR_BTNTEXT : COLOR_3DSHADOW;
    ExtPaintPushButtonArrow(*this, dc, data, layout, bRightToLeft, false, GetColor(nArrowId, pHelper, lParam));
    // The content gets the solid clrBackground even where a gradient was painted.
    ExtPaintPushButtonContent(*this, dc, data, layout, clrBackground);
}
