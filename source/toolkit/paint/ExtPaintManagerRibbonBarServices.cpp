// What the ribbon bar and its pages ask the base look about their bands,
// the quick access toolbar, the file button and the file menu's foot
// buttons. Skins answer for themselves; the base gives the plain look.
#include "ExtPaintManager.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonFileMenuButtonQuery.h"

namespace {

// The id under which skins of the Office 2007 family keep their height of
// the quick access band below the ribbon (RibbonGetMetric).
const int kMetricQatbBelowHeight = 2;

// Text of a foot button: vertically centred, from its left.
const UINT kFootButtonTextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

}  // namespace

int CExtPaintManager::GetRibbonTabBandHeight(CExtRibbonBar*, LPARAM, LPARAM) { return RibbonGetTabHeight(); }
int CExtPaintManager::GetRibbonTabBandExtraHeight(CExtRibbonBar*, LPARAM, LPARAM) { return 0; }
int CExtPaintManager::GetRibbonQatbBandOffset(CExtRibbonPage*, LPARAM) { return 0; }

int CExtPaintManager::GetRibbonQatbBelowHeight(CExtRibbonPage* pPage, LPARAM lParam)
{
    const int nHeight = RibbonGetMetric(kMetricQatbBelowHeight, pPage, lParam);
    return nHeight > 0 ? nHeight : ScaleDpi(24, 1);
}

int CExtPaintManager::GetRibbonGroupSpacing(CExtBarButton*, bool) { return 1; }
int CExtPaintManager::GetRibbonMinimizedHeight(CExtRibbonPage*, LPARAM) { return 0; }
bool CExtPaintManager::IsRibbonTabAnimationOff(CObject*, LPARAM) { return false; }
void CExtPaintManager::PaintRibbonTabArea(CDC&, const RECT&, const RECT&, const RECT&, CExtRibbonPage*, LPARAM) {}

POINT* CExtPaintManager::GetRibbonQatbMenuOffset(POINT* pOffset, CDC*, CExtBarButton*, LPARAM)
{
    pOffset->x = 0;
    pOffset->y = 0;
    return pOffset;
}

bool CExtPaintManager::MeasureRibbonQatbExpandButton(CDC&, CExtBarButton* pButton, LPARAM)
{
    if (pButton == NULL)
        return false;
    pButton->SetSize(CSize(ScaleDpi(13, 0), ScaleDpi(22, 1)));
    return true;
}

bool CExtPaintManager::PaintRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam)
{
    return PaintBarButtonAsPushButton(dc, pButton, lParam);
}

void CExtPaintManager::MeasureOrPaintRibbonFileMenuButton(CExtRibbonFileMenuButtonQuery& query, CExtCmdIcon* pIcon,
                                                          LPCTSTR lpszText, LPARAM lParam)
{
    typedef CExtRibbonFileMenuButtonQuery Query;
    const bool bMeasuring = query.m_pDC == NULL;
    HDC hDC = bMeasuring ? ::GetDC(NULL) : query.m_pDC->GetSafeHdc();
    if (hDC == NULL)
        return;
    const CString strText = lpszText != NULL ? lpszText : _T("");
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_FontAuxiliary0.GetSafeHandle() != NULL
                                               ? m_FontAuxiliary0.GetSafeHandle()
                                               : m_FontNormal.GetSafeHandle());
    CRect rcText(0, 0, 0, 0);
    ::DrawText(hDC, strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_CALCRECT);
    const CSize sizeIcon = pIcon != NULL ? pIcon->GetSize() : CSize(0, 0);
    if (bMeasuring) {
        query.m_nWidth = sizeIcon.cx + rcText.Width() + 10 + (pIcon != NULL ? 5 : 0);
    } else {
        const CRect rcButton(query.m_rcButton);
        if ((query.m_nFlags & (Query::flagHover | Query::flagPressed)) != 0) {
            const COLORREF clrFrame = GetColor(COLOR_3DSHADOW, NULL, lParam);
            query.m_pDC->Draw3dRect(rcButton, clrFrame, clrFrame);
        }
        int x = rcButton.left + 5;
        if (pIcon != NULL) {
            pIcon->Paint(this, hDC, x, rcButton.top + (rcButton.Height() - sizeIcon.cy) / 2);
            x += sizeIcon.cx + 5;
        }
        CRect rcDraw(x, rcButton.top, rcButton.right - 5, rcButton.bottom);
        const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
        const COLORREF clrOld = ::SetTextColor(hDC, GetColor(COLOR_BTNTEXT, NULL, lParam));
        ::DrawText(hDC, strText, strText.GetLength(), &rcDraw, kFootButtonTextFormat);
        ::SetTextColor(hDC, clrOld);
        ::SetBkMode(hDC, nOldMode);
    }
    ::SelectObject(hDC, hOldFont);
    if (bMeasuring)
        ::ReleaseDC(NULL, hDC);
    query.m_nFlags |= Query::flagHandled;
}

// The plain look has no caption place of its own for the file button: it
// keeps the place and size it has outside the caption, so that the quick
// access toolbar still moves into the caption band beside it.
bool CExtPaintManager::LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl*, CExtRibbonButtonFile* pButton)
{
    return pButton != NULL && pButton->LayoutInCaptionPlainly(dc);
}
bool CExtPaintManager::PaintRibbonFileButtonInCaption(CDC&, CExtRibbonButtonFile*, LPARAM) { return false; }

int CExtPaintManager::GetRibbonCaptionQatbLeft(CExtRibbonBar* pBar, LPARAM lParam, LPARAM)
{
    return RibbonGetCaptionInset(pBar, lParam);
}

void CExtPaintManager::AdjustRibbonCaptionQatbButtonRect(CExtBarButton*, RECT&, CExtRibbonBar*) {}
int CExtPaintManager::GetRibbonCaptionQatbEndWidth(bool) { return 0; }
HRGN CExtPaintManager::CreateNcFrameRegionEx(const RECT&, const CWnd*, LPARAM) { return NULL; }

bool CExtPaintManager::IsRibbonGlassOverTabBand(CExtRibbonBar*) { return false; }

void CExtPaintManager::AdjustRibbonGlassMargins(MARGINS& margins, CExtRibbonBar* pBar)
{
    if (pBar != NULL && IsRibbonGlassOverTabBand(pBar))
        margins.cyTopHeight += pBar->GetTabBandHeight();
}

bool CExtPaintManager::IsNcFrameIconShownWithRibbon(CExtRibbonBar*) { return false; }
UINT CExtPaintManager::GetNcFrameCaptionTextFormat(CExtRibbonBar*, LPARAM) { return DT_CENTER | DT_VCENTER | DT_SINGLELINE; }
bool CExtPaintManager::IsRibbonOptionsPageThemed() { return false; }
bool CExtPaintManager::QueryRibbonStyleFlag(CObject*, CObject*, bool) { return true; }
