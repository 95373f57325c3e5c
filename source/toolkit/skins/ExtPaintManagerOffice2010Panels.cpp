// Backgrounds of the Office 2010 skins: the client picture stretched over the
// whole client area, and item panels with a line at their top and bottom and
// no grip.
#include "ExtPaintManagerOffice2010.h"

#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"

bool CExtPaintManagerOffice2010_Impl::PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace() || m_bmpClientBackground.IsEmpty() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return CExtPaintManager::PaintClientAreaBackground(dc, pWnd, lParam);
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    if (!dc.RectVisible(&rcClient))
        return true;
    office2007::StretchModeScope stretch(dc.GetSafeHdc());
    m_bmpClientBackground.DrawOpaqueWhole(dc.GetSafeHdc(), rcClient, SRCCOPY);
    return true;
}

void CExtPaintManagerOffice2010_Impl::PaintItemPanel(CDC& dc, const RECT& rcItem, bool bGrip)
{
    if (IsHighContrastFace()) {
        CExtPaintManager::PaintItemPanel(dc, rcItem, bGrip);
        return;
    }
    // The Office 2007 panel (whose grip is this skin's: none), closed at the
    // bottom as at the top.
    CExtPaintManagerOffice2007_Impl::PaintItemPanel(dc, rcItem, bGrip);
    if (GetScreenColorDepth() <= 8 || !dc.RectVisible(&rcItem))
        return;
    ExtFillSolid(dc, CRect(rcItem.left, rcItem.bottom - 1, rcItem.right, rcItem.bottom), GetColor(3027, this));
}

void CExtPaintManagerOffice2010_Impl::PaintItemGrip(CDC& dc, const RECT& rcItem, int nOffsetY)
{
    if (IsHighContrastFace())
        CExtPaintManager::PaintItemGrip(dc, rcItem, nOffsetY);
}
