// How the Office 2010 ribbon sits in its frame: the window icon stays in
// the caption with the quick access toolbar right of it, the glass and the
// page background take in the tab row, and the file button is the tab
// row's first item instead of a round button in the caption.
#include "ExtPaintManagerOffice2010.h"

#include "ExtNcFrameImpl.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"

#include <algorithm>

namespace {

// Where the quick access toolbar starts in the caption: right of the window
// icon, a little further on glass.
const int kQatbLeftPlain = 20;
const int kQatbLeftComposited = 24;

// The file button's gap from the bar's left edge (scaled).
const int kFileButtonLeft = 2;

// The first tab button that shows; null when none does.
CExtBarButton* FirstShownTabButton(CExtRibbonBar& bar)
{
    for (int n = 0; n < bar.GetTabButtonCount(); ++n) {
        CExtBarButton* pTab = bar.GetTabButton(n);
        if (pTab != NULL && pTab->IsVisible() && (pTab->GetStyle() & CExtBarButton::styleHidden) == 0)
            return pTab;
    }
    return NULL;
}

}  // namespace

bool CExtPaintManagerOffice2010_Impl::IsNcFrameIconShownWithRibbon(CExtRibbonBar*) { return true; }
bool CExtPaintManagerOffice2010_Impl::IsRibbonGlassOverTabBand(CExtRibbonBar*) { return true; }
bool CExtPaintManagerOffice2010_Impl::IsRibbonTabAnimationOff(CObject*, LPARAM) { return true; }
bool CExtPaintManagerOffice2010_Impl::QueryRibbonStyleFlag(CObject*, CObject*, bool) { return false; }

int CExtPaintManagerOffice2010_Impl::GetRibbonCaptionQatbLeft(CExtRibbonBar* pBar, LPARAM, LPARAM)
{
    // Not scaled: the icon beside it keeps its size at every DPI.
    if (pBar == NULL || pBar->m_pNcFrameImpl == NULL)
        return kQatbLeftPlain;
    return pBar->m_pNcFrameImpl->IsDwmCaptionBridged() ? kQatbLeftComposited : kQatbLeftPlain;
}

bool CExtPaintManagerOffice2010_Impl::LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl,
                                                                      CExtRibbonButtonFile* pButton)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2007_Impl::LayoutRibbonFileButtonInCaption(dc, pFrameImpl, pButton);
    if (pButton == NULL || m_bmpRibbonFileButton.IsEmpty())
        return false;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pButton->GetBar());
    if (pBar == NULL)
        return false;
    // As wide as the image, one row less one pixel high, but never lower
    // than the tabs beside it.
    const int cx = ScaleDpi(m_bmpRibbonFileButton.GetSize().cx, 0);
    int cy = ScaleDpi(m_nRibbonFileButtonRowHeight - 1, 1);
    if (CExtBarButton* pTab = FirstShownTabButton(*pBar))
        cy = std::max(cy, pTab->Rect().Height());
    // Its bottom on the tab row's bottom, below the caption band (twice the
    // band and the frame's border when the toolkit paints the caption).
    CRect rcClient(0, 0, 0, 0);
    if (pBar->GetSafeHwnd() != NULL)
        pBar->GetClientRect(&rcClient);
    const int nTabRow = pBar->GetTabBandHeight();
    const int nCaption = pBar->GetCaptionBandHeight();
    int y = rcClient.top + nCaption + nTabRow;
    if (pBar->IsInFrameCaption() && !pBar->IsFrameCaptionComposited())
        y += nCaption + pBar->GetCaptionBandExtraHeight();
    CRect rcTabRow(rcClient.left, y - nTabRow, rcClient.right, y);
    pBar->OnLayoutTopBand(rcTabRow);
    const int x = ScaleDpi(kFileButtonLeft, 0);
    pButton->SetSize(CSize(cx, cy));
    pButton->SetRect(CRect(x, y - cy, x + cx, y));
    return true;
}
