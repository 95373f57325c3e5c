// Frames of edits and combo boxes, combo drop-down buttons and toolbar text
// fields, in the classic 3-D look and the flat XP look.
#include "ExtPaintManager.h"

#include "ExtBarTextFieldButton.h"
#include "ExtComboBoxBase.h"
#include "ExtDurationWnd.h"
#include "ExtEdit.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerEditParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResizableDialog.h"
#include "ExtResourceManager.h"

namespace {

// Inner colour B and outer colour A of a control frame: a duration window
// brings its background, an edit its own and its dialog's.
void FrameBackgroundColors(CExtPaintManager& pm, const CExtPaintManager::ControlFramePaintData& data,
                           COLORREF& clrInner, COLORREF& clrOuter)
{
    // Both colours start as the unset marker, so that a branch below which supplies just one of
    // them, as the duration window does, leaves the other to the fallbacks at the end.
    clrInner = clrOuter = COLORREF(-1);
    if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtDurationWnd)))
        clrInner = static_cast<CExtDurationWnd*>(data.m_pHelper)->GetBkColor();
    if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtEdit))) {
        CExtEdit* pEdit = static_cast<CExtEdit*>(data.m_pHelper);
        clrInner = pEdit->GetBkColor();
        CWnd* pParent = pEdit->GetSafeHwnd() != NULL ? pEdit->GetParent() : NULL;
        if (pParent != NULL) {
            if (pParent->IsKindOf(RUNTIME_CLASS(CExtResizableDialog)))
                clrOuter = static_cast<CExtResizableDialog*>(pParent)->GetBkColor();
            else if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
                clrOuter = ::GetSysColor(COLOR_BTNFACE);
        }
    }
    if (!IsColorSet(clrInner))
        clrInner = pm.GetColor(COLOR_WINDOW, data.m_pHelper, data.m_lParam);
    if (!IsColorSet(clrOuter))
        clrOuter = pm.GetColor(1000, data.m_pHelper, data.m_lParam);
}

// A disabled control shows neither hover nor focus, in its colours and in
// where its rings lie.
bool FrameIsHot(const CExtPaintManager::ControlFramePaintData& data)
{
    return data.m_bEnabled && (data.m_bHover || data.m_bFocus);
}

// The outer ring of a hot frame lies one pixel outside the rectangle.
bool FrameIsVisible(CDC& dc, const CExtPaintManager::ControlFramePaintData& data)
{
    // The test takes in the pixel around the client: for a client of (10,10)-(50,30) the idle
    // frame's outer ring runs along (9,9)-(51,31), and a clip region that touches just that ring
    // must still get it painted.
    CRect rc = data.m_rcClient;
    rc.InflateRect(1, 1);
    return dc.RectVisible(&rc) != FALSE;
}

// Face colour F of an idle combo button.
COLORREF ComboFaceColor(CExtPaintManager& pm, const CExtPaintManager::ComboBoxButtonPaintData& data, bool bHot)
{
    if (IsColorSet(data.m_clrButtonFace) && !bHot)
        return data.m_clrButtonFace;
    COLORREF clr = COLORREF(-1);
    if (data.m_pHelper != NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtComboBoxBase)))
        clr = static_cast<CExtComboBoxBase*>(data.m_pHelper)->GetBkColor();
    // A null helper, a helper of another class and a combo box whose own colour is unset end up
    // here, where a disabled button gets the 3-D face in place of the window colour.
    if (!IsColorSet(clr))
        clr = pm.GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, data.m_pHelper, data.m_lParam);
    return clr;
}

CRect ComboButtonRect(CExtPaintManager& pm, const CExtPaintManager::ComboBoxButtonPaintData& data, CRect rc)
{
    // The button takes the full height of the rectangle and one end of it. With a width of 17,
    // (1,1)-(99,19) gives (1,1)-(18,19) at the left and (82,1)-(99,19) at the right.
    int nWidth = pm.GetDropDownButtonWidth(data.m_pHelper, data.m_lParam);
    if (data.m_bButtonAtLeft)
        rc.right = rc.left + nWidth;
    else
        rc.left = rc.right - nWidth;
    return rc;
}

bool IsInPopupMenu(const CObject* pHelper)
{
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}

// The field's text in the default font, right to left when the resources
// are laid out so.
void PaintTextFieldText(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::TextFieldPaintData& data)
{
    if (data.m_pszText[0] == _T('\0'))
        return;
    CRect rcText = data.m_rcTextField;
    rcText.left += 5;
    rcText.top += 2;
    UINT nFlags = data.m_nDrawTextFlags;
    if ((g_ResourceManager->GetLangLayout() & CExtResourceManager::kLayoutRightToLeft) != 0)
        nFlags |= DT_RTLREADING | DT_RIGHT;
    ExtDcTextStateKeeper keep(dc);
    // Position 3 is m_FontNormal in the table of FontAt. Should it have no handle, SelectObject
    // fails and the text comes out in the font the DC already holds.
    HGDIOBJ hOldFont = ::SelectObject(dc, pm.FontAt(3).GetSafeHandle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ::DrawText(dc, data.m_pszText, -1, &rcText, nFlags);
    ::SelectObject(dc, hOldFont);
}

// The three rings of a control frame, from the inside: the background ring
// one pixel in, the middle ring (on the client edge unless the frame is
// hot), and the outer ring.
void PaintFrameRings(CDC& dc, const CExtPaintManager::ControlFramePaintData& data, COLORREF clrInner,
                     COLORREF clrMiddleTopLeft, COLORREF clrMiddleBottomRight, COLORREF clrOuterTopLeft,
                     COLORREF clrOuterBottomRight)
{
    // Traced for a client of (10,10)-(50,30): an idle frame puts its rings on (11,11)-(49,29),
    // (10,10)-(50,30) and (9,9)-(51,31). A hot frame skips the inflation between the first two, so
    // the middle ring covers the background ring on (11,11)-(49,29) and the outer ring falls on
    // the client edge. Painting from the inside outwards is what lets the middle colour win there.
    CRect rc = data.m_rcClient;
    rc.DeflateRect(1, 1);
    ExtFrame3d(dc, rc, clrInner, clrInner);
    if (!FrameIsHot(data))
        rc.InflateRect(1, 1);
    ExtFrame3d(dc, rc, clrMiddleTopLeft, clrMiddleBottomRight);
    rc.InflateRect(1, 1);
    ExtFrame3d(dc, rc, clrOuterTopLeft, clrOuterBottomRight);
}

}  // namespace

// Works out the colours and leaves the drawing to PaintFrameRings. clrP and clrQ are the top-left
// and bottom-right of the middle ring, clrOuter and clrR those of the outer ring. Hover with focus
// gives two sunken edges, either one alone a single sunken edge, idle a flat darkened line, and
// disabled a flat line in colour 1000.
void CExtPaintManager::PaintControlFrame(CDC& dc, ControlFramePaintData& data)
{
    if (!FrameIsVisible(dc, data))
        return;
    COLORREF clrInner, clrOuter;
    FrameBackgroundColors(*this, data, clrInner, clrOuter);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    COLORREF clrP = GetColor(1000, pHelper, lParam), clrQ = clrP, clrR = clrOuter;
    bool bHover = data.m_bEnabled && data.m_bHover, bFocus = data.m_bEnabled && data.m_bFocus;
    if (data.m_bEnabled) {
        if (bHover && bFocus) {
            clrQ = GetColor(COLOR_3DFACE, pHelper, lParam);
            clrP = GetColor(COLOR_3DDKSHADOW, pHelper, lParam);
            clrR = GetColor(COLOR_3DHILIGHT, pHelper, lParam);
            clrOuter = GetColor(COLOR_3DSHADOW, pHelper, lParam);
        } else if (bHover || bFocus) {
            clrQ = GetColor(COLOR_3DHILIGHT, pHelper, lParam);
            clrP = GetColor(COLOR_3DSHADOW, pHelper, lParam);
        } else {
            clrP = clrQ = ExtDarkenedColor(dc, GetColor(COLOR_3DFACE, pHelper, lParam));
        }
    }
    PaintFrameRings(dc, data, clrInner, clrP, clrQ, clrOuter, clrR);
}

// The flat look has one colour per ring. Hover or focus turns the middle ring to colour 2004; both
// together turn the outer ring too, and because a hot frame's rings lie on the client edge and one
// pixel inside it, the result is a border two pixels wide.
void CExtPaintManagerXP::PaintControlFrame(CDC& dc, ControlFramePaintData& data)
{
    if (!FrameIsVisible(dc, data))
        return;
    COLORREF clrInner, clrOuter;
    FrameBackgroundColors(*this, data, clrInner, clrOuter);
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    COLORREF clrP = GetColor(1000, pHelper, lParam);
    if (data.m_bEnabled) {
        if (data.m_bHover) {
            clrP = GetColor(2004, pHelper, lParam);
            if (data.m_bFocus)
                clrOuter = clrP;
        } else if (data.m_bFocus) {
            clrP = GetColor(2004, pHelper, lParam);
        } else {
            clrP = ExtDarkenedColor(dc, GetColor(1000, pHelper, lParam));
        }
    }
    PaintFrameRings(dc, data, clrInner, clrP, clrP, clrOuter, clrOuter);
}

// Paints from the outside in: outer ring, second ring, push button, idle face frame, arrow, with
// later steps drawing over earlier ones. For a client of (0,0)-(100,20) and a button 17 wide at
// the right, the second ring lies on (1,1)-(99,19) and the push button on (83,2)-(98,18).
void CExtPaintManager::PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data)
{
    if (!dc.RectVisible(&data.m_rcClient))
        return;
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    bool bHot = data.m_bHover || data.m_bPushed;
    COLORREF clrM = (!IsColorSet(data.m_clrButtonFace) || bHot) ? GetColor(1000, pHelper, lParam)
                                                                 : data.m_clrButtonFace;
    CRect rc = data.m_rcClient;
    // A caller that frames the control itself (the text field) asks for no
    // outer ring.
    if (!data.m_bNoOuterBorder) {
        if (bHot) {
            ExtFrame3d(dc, rc, GetColor(1010, pHelper, lParam),
                       GetColor(1007, pHelper, lParam));
        } else {
            COLORREF clrX = IsColorSet(data.m_clrBorder) ? data.m_clrBorder : clrM;
            ExtFrame3d(dc, rc, clrX, clrX);
        }
    }
    COLORREF clrL =
        !IsColorSet(data.m_clrBorder) ? ExtDarkenedColor(dc, GetColor(1000, pHelper, lParam)) : clrM;
    // The rectangle shrinks even when the outer ring was left out, so the button and arrow keep
    // their place either way.
    rc.DeflateRect(1, 1);
    if (data.m_bEnabled) {
        ExtFrame3d(dc, rc, clrL, clrL);
    } else {
        COLORREF clrK = (!IsColorSet(data.m_clrButtonFace) || bHot) ? GetColor(1006, pHelper, lParam)
                                                                    : data.m_clrButtonFace;
        ExtFrame3d(dc, rc, clrK, clrK);
    }
    CRect rcButton = ComboButtonRect(*this, data, rc);
    if (bHot)
        ExtFrame3d(dc, rcButton, clrL, clrL);
    rcButton.DeflateRect(1, 1);
    PushButtonPaintData pb(pHelper, true, rcButton, _T(""), NULL, true, data.m_bHover && !data.m_bPushed,
                           data.m_bPushed, false, data.m_bEnabled, true, false, false,
                           ExtAlign::Center | ExtAlign::Middle);
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    // This frame must follow PaintPushButton: on the same rectangle, it covers the edge of the
    // idle button with the face colour.
    if (!bHot) {
        COLORREF clrF = ComboFaceColor(*this, data, bHot);
        ExtFrame3d(dc, rcButton, clrF, clrF);
    }
    CRect rcArrow = rcButton;
    if (data.m_bPushed)
        rcArrow.OffsetRect(1, 1);
    ExtPaintDropDownArrow(*this, dc, rcArrow, ::GetSysColor(COLOR_BTNTEXT));
}

// Outside a popup menu the client edge is kept for the outer ring and the rest moves in by one
// pixel; inside one the inner ring lies on the client edge itself. With a client of (0,0)-(100,20)
// and a width of 17 at the right, an enabled button is (82,1)-(99,19) outside and (83,0)-(100,20)
// inside.
void CExtPaintManagerXP::PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data)
{
    if (!dc.RectVisible(&data.m_rcClient))
        return;
    CObject* pHelper = data.m_pHelper;
    LPARAM lParam = data.m_lParam;
    bool bHot = data.m_bHover || data.m_bPushed;
    COLORREF clrF = ComboFaceColor(*this, data, bHot);
    COLORREF clrO;
    // An idle button takes the caller's border colour, or else a darkened colour 1000 if it is
    // enabled; a hot one, or a disabled one without a border colour, takes colour 1000 undarkened.
    // The caller's hot border colour, tested last, overrides these for a hot button.
    if (IsColorSet(data.m_clrBorder) && !bHot)
        clrO = data.m_clrBorder;
    else if (data.m_bEnabled && !bHot)
        clrO = ExtDarkenedColor(dc, GetColor(1000, pHelper, lParam));
    else
        clrO = ::GetNearestColor(dc, GetColor(1000, pHelper, lParam));
    if (IsColorSet(data.m_clrHotBorder) && bHot)
        clrO = data.m_clrHotBorder;

    CRect rc = data.m_rcClient;
    bool bInMenu = IsInPopupMenu(pHelper);
    if (!bInMenu) {
        if (!data.m_bNoOuterBorder)
            ExtFrame3d(dc, rc, clrO, clrO);
        rc.DeflateRect(1, 1);
    }
    COLORREF clrInner = GetColor(2001, pHelper, lParam);
    ExtFrame3d(dc, rc, clrInner, clrInner);
    if (bHot) {
        COLORREF clrHot = GetColor(2004, pHelper, lParam);
        ExtFrame3d(dc, rc, clrHot, clrHot);
    }
    CRect rcButton = ComboButtonRect(*this, data, rc);
    if (!data.m_bEnabled)
        rcButton.DeflateRect(1, 1);
    // Inside a popup menu an idle button's face keeps off the menu item's
    // frame; its own frame and arrow stay in place.
    CRect rcFace = rcButton;
    // For a button on (83,0)-(100,20) the face becomes (83,1)-(99,19); the left edge does not
    // move.
    if (bInMenu && !bHot) {
        rcFace.top += 1;
        rcFace.right -= 1;
        rcFace.bottom -= 1;
    }
    // True for a disabled button and for one whose helper is a list box; an enabled button with no
    // helper at all gets false.
    bool bTransparent = !(data.m_bEnabled && (pHelper == NULL || !pHelper->IsKindOf(RUNTIME_CLASS(CListBox))));
    PushButtonPaintData pb(pHelper, true, rcFace, _T(""), NULL, true, data.m_bHover, data.m_bPushed, false,
                           data.m_bEnabled, true, false, false, ExtAlign::Center | ExtAlign::Middle, NULL, false, 0,
                           bTransparent);
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    if (!bHot)
        ExtFrame3d(dc, rcButton, clrF, clrF);
    COLORREF clrArrow = !data.m_bEnabled  ? ::GetSysColor(COLOR_GRAYTEXT)
                        : data.m_bPushed ? GetColor(COLOR_3DDKSHADOW, pHelper, lParam)
                                         : GetColor(COLOR_BTNTEXT, pHelper, lParam);
    ExtPaintDropDownArrow(*this, dc, rcButton, clrArrow);
}

// Background and frame go first, the text area is filled over them, and the text comes last. An
// enabled combo field borrows PaintComboBoxButton, an enabled plain field PaintControlFrame; a
// disabled field gets a simple window-coloured ring, one pixel further in.
void CExtPaintManager::PaintTextField(CDC& dc, TextFieldPaintData& data)
{
    if (!dc.RectVisible(&data.m_rcButton))
        return;
    CObject* pHelper = data.HelperObject();
    LPARAM lParam = data.m_lParam;
    COLORREF clrBack = GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, pHelper, lParam);
    COLORREF clrWindow = GetColor(COLOR_WINDOW, pHelper, lParam);
    CRect rcOuter = data.m_rcButton;
    if (!data.m_bEnabled)
        rcOuter.DeflateRect(1, 1);
    if (data.m_bComboField) {
        if (data.m_bEnabled) {
            ExtFillSolid(dc, rcOuter, clrBack);
            ComboBoxButtonPaintData cb(pHelper, rcOuter, data.m_bHover, data.m_bPushed, true, false);
            cb.m_lParam = lParam;
            cb.m_bNoOuterBorder = true;
            PaintComboBoxButton(dc, cb);
        } else {
            ExtFrame3d(dc, rcOuter, clrWindow, clrWindow);
            CRect rcArrow = rcOuter;
            rcArrow.left = rcArrow.right - GetDropDownButtonWidth(pHelper, lParam);
            ExtPaintDropDownArrow(*this, dc, rcArrow, ::GetSysColor(COLOR_WINDOWTEXT));
        }
    } else if (data.m_bEnabled) {
        ControlFramePaintData frame(pHelper, rcOuter, true, data.m_bHover, true, false, false);
        frame.m_lParam = lParam;
        PaintControlFrame(dc, frame);
    } else {
        ExtFrame3d(dc, rcOuter, clrWindow, clrWindow);
    }
    CRect rcText = data.m_rcTextField;
    if (!data.m_bEnabled)
        rcText.DeflateRect(0, 1);
    ExtFillSolid(dc, rcText, clrBack);
    // Takes the field's rectangle from data and not the shrunken rcText, so the text keeps its
    // position when the field is disabled.
    PaintTextFieldText(*this, dc, data);
}

void CExtPaintManagerXP::PaintTextField(CDC& dc, TextFieldPaintData& data)
{
    if (!dc.RectVisible(&data.m_rcButton))
        return;
    CObject* pHelper = data.HelperObject();
    LPARAM lParam = data.m_lParam;
    CRect rcText = data.m_rcTextField;
    // The hot and disabled looks reach one pixel beyond the text area; an idle field starts from
    // just that area.
    if (data.m_bHover || data.m_bPushed || !data.m_bEnabled)
        rcText.InflateRect(1, 1);
    COLORREF clrFill = ::GetSysColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
    if (data.m_bComboField) {
        int nWidth = GetDropDownButtonWidth(pHelper, lParam);
        // The button lies to the right of the text rectangle, which is therefore widened to take
        // it in. An idle (10,5)-(80,25) with a width of 13 becomes (10,5)-(93,25), with the button
        // on (80,5)-(93,25).
        rcText.right += nWidth;
        CRect rcButton(rcText.right - nWidth, rcText.top, rcText.right, rcText.bottom);
        // The caller's clip comes back as it was.
        int nSaved = ::SaveDC(dc);
        // Keeps the fill off the inside of an idle button, which goes on showing what the DC
        // already holds. For a button on (80,5)-(93,25) the hole is (83,6)-(92,24), so three
        // columns at the left and one pixel on the other sides are filled.
        if (data.m_bEnabled && !data.m_bHover && !data.m_bPushed)
            ::ExcludeClipRect(dc, rcButton.left + 3, rcButton.top + 1, rcButton.right - 1, rcButton.bottom - 1);
        ExtFillSolid(dc, rcText, clrFill);
        ::RestoreDC(dc, nSaved);
        if (data.m_bHover || !data.m_bEnabled) {
            COLORREF clrBorder = GetColor(data.m_bEnabled ? 2004 : 2012,
                                          pHelper, lParam);
            if (data.m_bEnabled) {
                PushButtonPaintData pb(pHelper, true, rcButton, _T(""), NULL, true, data.m_bHover, data.m_bPushed,
                                       false, true, true, false, false, ExtAlign::Center | ExtAlign::Middle);
                pb.m_lParam = lParam;
                PaintPushButton(dc, pb);
            }
            // The border follows the push button so that the button cannot cover it, and it runs
            // around text and button together.
            ExtFrame3d(dc, rcText, clrBorder, clrBorder);
        }
        CRect rcArrow = rcButton;
        rcArrow.top += 1;
        if (!data.m_bEnabled)
            rcArrow.left += 1;
        COLORREF clrArrow = !data.m_bEnabled  ? ::GetSysColor(COLOR_GRAYTEXT)
                            : data.m_bPushed ? GetColor(COLOR_3DDKSHADOW, pHelper, lParam)
                                             : GetColor(COLOR_WINDOWTEXT, pHelper, lParam);
        ExtPaintDropDownArrow(*this, dc, rcArrow, clrArrow);
        rcText.right -= nWidth;
    } else {
        ExtFillSolid(dc, rcText, clrFill);
        if (!data.m_bEnabled) {
            COLORREF clr = GetColor(2012, pHelper, lParam);
            ExtFrame3d(dc, rcText, clr, clr);
        } else if (data.m_bHover || data.m_bPushed) {
            COLORREF clr = GetColor(2004, pHelper, lParam);
            ExtFrame3d(dc, rcText, clr, clr);
        }
    }
    // The text is placed by the rectangle in data, which the inflation above did not touch, so it
    // does not shift on hover.
    PaintTextFieldText(*this, dc, data);
}
