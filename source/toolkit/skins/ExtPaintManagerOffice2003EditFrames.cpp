// The Office 2003 skin's edit frames and combo-box buttons: the XP rings,
// with the window's background (a toolbar's band, the frame's gradient)
// continued around them, and a flat drop-down button whose old look is
// cleared first. White or black faces, other requesters, custom colours and
// 8-bit screens keep the XP drawing.
#include "ExtPaintManagerOffice2003.h"

#include "ExtBarButton.h"
#include "ExtComboBoxBase.h"
#include "ExtEdit.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerControlRecords.h"
#include "ExtPaintManagerEditParts.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResizableDialog.h"

namespace {

// Whether the frame's outer ring shows a known parent background: an
// edit's dialog gives one.
bool KnowsParentBackground(const CObject* pHelper)
{
    if (pHelper == NULL || !pHelper->IsKindOf(RUNTIME_CLASS(CExtEdit)))
        return false;
    const CWnd* pEdit = static_cast<const CWnd*>(pHelper);
    CWnd* pParent = pEdit->GetSafeHwnd() != NULL ? pEdit->GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CDialog));
}

bool IsInPopupMenu(const CObject* pHelper)
{
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}

CExtComboBoxBase* AsComboBase(CObject* pHelper)
{
    return pHelper != NULL && pHelper->IsKindOf(RUNTIME_CLASS(CExtComboBoxBase))
               ? static_cast<CExtComboBoxBase*>(pHelper)
               : NULL;
}

}  // namespace

void CExtPaintManagerOffice2003::PaintControlFrame(CDC& dc, ControlFramePaintData& data)
{
    CExtPaintManagerXP::PaintControlFrame(dc, data);
    if (IsHighContrastFace() || data.m_pHelper == NULL || !data.m_pHelper->IsKindOf(RUNTIME_CLASS(CWnd)))
        return;
    // Around the rings the window shows what it stands on; an outer ring
    // in the parent's own background stays.
    CWnd* pWnd = static_cast<CWnd*>(data.m_pHelper);
    if (pWnd->GetSafeHwnd() == NULL)
        return;
    CRect rcKeep(data.m_rcClient);
    if (KnowsParentBackground(data.m_pHelper))
        rcKeep.InflateRect(1, 1);
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcKeep);
    PaintWindowBackground(true, dc, pWnd, data.m_lParam);
    dc.RestoreDC(nSaved);
}

bool CExtPaintManagerOffice2003::ShowsOfficeComboButton(const ComboBoxButtonPaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    const bool bKnownRequester = pHelper != NULL && (pHelper->IsKindOf(RUNTIME_CLASS(CComboBox)) ||
                                                     pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)) ||
                                                     IsInPopupMenu(pHelper));
    const bool bCustomColors = data.m_clrButtonFace != COLORREF(-1) || data.m_clrBorder != COLORREF(-1) ||
                               data.m_clrHotBorder != COLORREF(-1);
    return !IsHighContrastFace() && data.m_bEnabled && !bCustomColors && bKnownRequester &&
           UseInheritedBackground(pHelper, data.m_lParam) && GetScreenColorDepth() > 8;
}

void CExtPaintManagerOffice2003::PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data)
{
    if (!dc.RectVisible(&data.m_rcClient))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    CExtComboBoxBase* pCombo = AsComboBase(pHelper);
    if (!ShowsOfficeComboButton(data)) {
        CExtPaintManagerXP::PaintComboBoxButton(dc, data);
        if (!IsHighContrastFace() && !data.m_bEnabled && pCombo != NULL && pCombo->GetSafeHwnd() != NULL) {
            // A disabled combo shows what it stands on around its frame.
            CRect rcKeep(data.m_rcClient);
            rcKeep.DeflateRect(1, 1);
            const int nSaved = dc.SaveDC();
            dc.ExcludeClipRect(&rcKeep);
            PaintWindowBackground(true, dc, pCombo, lParam);
            dc.RestoreDC(nSaved);
        }
        return;
    }
    const bool bInMenu = IsInPopupMenu(pHelper);
    const bool bHot = data.m_bHover || data.m_bPushed;
    CRect rcControl(data.m_rcClient);
    if (!bInMenu)
        rcControl.DeflateRect(1, 1);
    const int nButton = GetDropDownButtonWidth(pHelper, lParam);
    CRect rcButton(rcControl), rcField(rcControl);
    if (data.m_bButtonAtLeft)
        rcButton.right = rcField.left = rcControl.left + nButton;
    else
        rcButton.left = rcField.right = rcControl.right - nButton;

    const int nSaved = dc.SaveDC();
    if (!bInMenu) {
        // The control less the field's inside, which belongs to the control.
        dc.IntersectClipRect(&data.m_rcClient);
        dc.ExcludeClipRect(rcField.left + 1, rcField.top + 1, rcField.right - 2, rcField.bottom - 1);
        if (pCombo != NULL && pCombo->GetSafeHwnd() != NULL && !PaintWindowBackground(true, dc, pCombo, lParam)) {
            dc.RestoreDC(nSaved);
            CExtPaintManagerXP::PaintComboBoxButton(dc, data);
            return;
        }
        // Clear the old look: a ring around the control, then rings of the
        // field whose button side lies between the field and the button.
        COLORREF clrField = pCombo != NULL ? pCombo->GetBkColor() : COLORREF(-1);
        if (clrField == COLORREF(-1))
            clrField = GetColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE, pHelper, lParam);
        ExtFrame3d(dc, data.m_rcClient, clrField, clrField);
        ExtFrame3d(dc, rcControl, clrField, clrField);
        CRect rcRing(rcField);
        for (int i = 0; i < 3; ++i, rcRing.DeflateRect(1, 1))
            ExtFrame3d(dc, rcRing, clrField, clrField);
    }
    if (bHot) {
        const COLORREF clrHot = GetColor(2004, pHelper, lParam);
        ExtFrame3d(dc, rcControl, clrHot, clrHot);
    } else if (bInMenu) {
        const CRect rcFace(rcButton.left + 1, rcButton.top + 2, rcButton.right - 2, rcButton.bottom - 2);
        ExtFillSolid(dc, rcFace, GetColor(data.m_bEnabled ? 2011 : 2012, pHelper, lParam));
    } else {
        CRect rcOuter(rcControl);
        rcOuter.InflateRect(1, 1);
        const COLORREF clrFrame = ExtDarkenedColor(dc, GetColor(1000, pHelper, lParam));
        ExtFrame3d(dc, rcOuter, clrFrame, clrFrame);
    }
    PushButtonPaintData pb(pHelper, true, rcButton, _T(""), NULL, true, bHot, data.m_bPushed, false, data.m_bEnabled,
                           true, false, false, ExtAlign::Center | ExtAlign::Middle);
    pb.m_lParam = lParam;
    PaintPushButton(dc, pb);
    const COLORREF clrArrow = !data.m_bEnabled ? ::GetSysColor(COLOR_GRAYTEXT)
                              : data.m_bPushed ? GetColor(2007, pHelper, lParam)
                                               : GetColor(COLOR_BTNTEXT, pHelper, lParam);
    ExtPaintDropDownArrow(*this, dc, rcButton, clrArrow);
    dc.RestoreDC(nSaved);
}
