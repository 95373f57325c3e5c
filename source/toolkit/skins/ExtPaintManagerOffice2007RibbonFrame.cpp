// Where an Office 2007 ribbon meets the skinned frame: how far the tabs
// reach below their band and the band's fill (glass where the skin lets it
// reach over the tab row), the frame's second region from the shape image,
// and the ribbon's rectangle in a maximised frame.
#include "ExtPaintManagerOffice2007.h"

#include "ExtNcFrameImpl.h"
#include "ExtOffice2007FrameShape.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtRibbonBar.h"

#include <algorithm>

int CExtPaintManagerOffice2007_Impl::GetRibbonTabBandExtraHeight(CExtRibbonBar* pBar, LPARAM lParam1,
                                                                 LPARAM lParam2)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::GetRibbonTabBandExtraHeight(pBar, lParam1, lParam2);
    return m_nRibbonCaptionStyleValue;
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonTabArea(CDC& dc, const RECT& rcClient, const RECT& rcTabBand,
                                                         const RECT& rcTabBandExtended, CExtRibbonPage* pPage,
                                                         LPARAM lParam)
{
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pPage);
    if (IsHighContrastFace() || pBar == NULL) {
        CExtPaintManagerOffice2003::PaintRibbonTabArea(dc, rcClient, rcTabBand, rcTabBandExtended, pPage, lParam);
        return;
    }
    if (PaintRibbonTabRowGlass(dc, rcTabBand, rcTabBandExtended, pBar))
        return;
    // An edition with tab row colours fills the band after its frame's
    // activity; without a frame or colours the page's background stays.
    if ((m_clrRibbonTabRowActive == COLORREF(-1) && m_clrRibbonTabRowInactive == COLORREF(-1)) ||
        pBar->m_pNcFrameImpl == NULL)
        return;
    const COLORREF clr =
        pBar->m_pNcFrameImpl->IsActiveCaption() ? m_clrRibbonTabRowActive : m_clrRibbonTabRowInactive;
    if (clr == COLORREF(-1))
        return;
    dc.FillSolidRect(&rcTabBandExtended, clr);
}

bool CExtPaintManagerOffice2007_Impl::PaintRibbonTabRowGlass(CDC& dc, const RECT& rcTabBand,
                                                             const RECT& rcTabBandExtended, CExtRibbonBar* pBar)
{
    // Only where the glass reaches over the tab row: a skin that says so, its
    // image, composition on and the frame's caption on glass with the ribbon.
    if (!IsRibbonGlassOverTabBand(pBar) || m_bmpRibbonTabRowGlass.IsEmpty() ||
        !g_PaintManagerHolder.m_DWM.IsCompositionEnabled() || pBar->m_pNcFrameImpl == NULL ||
        !pBar->m_pNcFrameImpl->IsDwmCaptionBridged())
        return false;
    CRect rcGlass(rcTabBandExtended);
    rcGlass.top = std::min(rcGlass.top, rcTabBand.top);
    // The image has no right-to-left form: drawn left to right, the layout
    // put back afterwards.
    const HDC hDC = dc.GetSafeHdc();
    const DWORD dwLayout = ::GetLayout(hDC);
    if (dwLayout != GDI_ERROR && (dwLayout & LAYOUT_RTL) != 0)
        ::SetLayout(hDC, dwLayout & ~DWORD(LAYOUT_RTL));
    {
        const office2007::StretchModeScope stretch(hDC);
        m_bmpRibbonTabRowGlass.AlphaBlendSkinWhole(hDC, rcGlass, m_rcRibbonTabRowGlassBorders,
                                                   office2007::drawStretched, true, true, 255);
    }
    if (dwLayout != GDI_ERROR && (dwLayout & LAYOUT_RTL) != 0)
        ::SetLayout(hDC, dwLayout);
    return true;
}

HRGN CExtPaintManagerOffice2007_Impl::CreateNcFrameRegionEx(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::CreateNcFrameRegionEx(rcWnd, pWnd, lParam);
    // The shape's green pixels: the spot where the frame answers a top-left
    // sizing hit, mirrored for a right-to-left window. Built once and kept;
    // whoever asks gets a copy to own.
    const bool bMirror = pWnd != NULL && pWnd->GetSafeHwnd() != NULL &&
                         (::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    return office2007::CopyKeptShapeRegion(m_rgnNcFrameEx, m_bmpNcFrameShape, RGB(0, 255, 0), bMirror);
}

void CExtPaintManagerOffice2007_Impl::AdjustNcFrameRect(RECT& rc, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::AdjustNcFrameRect(rc, pWnd, lParam);
        return;
    }
    const CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, const_cast<CWnd*>(pWnd));
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CExtNcFrameImpl* pFrameImpl = pBar->m_pNcFrameImpl;
    // A caption on glass with the ribbon places the ribbon itself.
    if (pFrameImpl != NULL && pFrameImpl->IsDwmCaptionBridged())
        return;
    const HWND hWndParent = ::GetParent(pBar->GetSafeHwnd());
    if (hWndParent != NULL && ::IsZoomed(hWndParent))
        ::OffsetRect(&rc, 0, 3);
}
