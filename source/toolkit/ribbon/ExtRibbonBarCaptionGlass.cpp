// The ribbon bar on a composited (glass) caption: the bar paints its window
// onto black, which the window manager shows as glass; the frame's skin
// paints the caption text between the quick access toolbar and the window
// manager's own caption buttons; the quick access buttons are blended over
// the glass with a colour key, so that the glass shows where they draw
// nothing.
#include <algorithm>

#include "ExtBitmap.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonShownButton.h"

namespace {

// The background the quick access buttons are painted on before it is
// keyed out; near greys within the tolerance go too (smoothed edges).
const COLORREF kGlassKey = RGB(0xA4, 0xA4, 0xA4);
const COLORREF kGlassKeyTolerance = RGB(0x0A, 0x0A, 0x0A);

// The first ancestor of the window that is no child window; null when
// there is none.
CWnd* FirstNonChildAncestor(CWnd* pWnd)
{
    HWND hWnd = pWnd != NULL ? ::GetParent(pWnd->GetSafeHwnd()) : NULL;
    while (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

int GlassCaptionHeight() { return ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION); }

} // namespace

void CExtRibbonBar::PaintOnGlass()
{
    m_nTransparentPainting &= BYTE(~0x01);
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtMemoryDC dcMem(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_DIB_SECTION);
    PaintGlassClient(dcMem.GetSafeHdc() != NULL ? static_cast<CDC&>(dcMem) : static_cast<CDC&>(dcPaint));
}

void CExtRibbonBar::PaintGlassClient(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Black is what the window manager shows as glass.
    dc.FillSolidRect(&rcClient, RGB(0, 0, 0));
    m_nTransparentPainting |= 0x01;
    DoPaint(&dc);
    m_nTransparentPainting &= BYTE(~0x01);
}

CRect CExtRibbonBar::CalcGlassCaptionTextRect(CWnd* pTopLevel)
{
    CRect rcText(0, 0, 0, 0);
    CString strText;
    if (pTopLevel == NULL || pTopLevel->GetSafeHwnd() == NULL)
        return rcText;
    pTopLevel->GetWindowText(strText);
    if (strText.IsEmpty())
        return rcText;
    pTopLevel->GetClientRect(&rcText);
    rcText.bottom = rcText.top + GlassCaptionHeight();
    CWnd* pHost = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetHostWindow() : NULL;
    if (pHost != NULL && pHost->GetSafeHwnd() != NULL && pHost->IsZoomed())
        rcText.OffsetRect(0, ::GetSystemMetrics(SM_CYFRAME));
    if (!m_rcCaptionQatb.IsRectEmpty() && IsQatbAboveRibbon())
        rcText.left = std::max(rcText.left, m_rcCaptionQatb.right);
    CExtPaintManager* pPM = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetPaintManager() : NULL;
    if (pPM != NULL)
        pPM->AdjustNcFrameRect(rcText, this, 0);
    // The window manager draws its caption buttons over the glass: the text
    // ends where they begin. Without its answer the text keeps its place.
    RECT rcButtons = {0, 0, 0, 0};
    if (g_PaintManagerHolder.m_DWM.DwmGetWindowAttribute(pTopLevel->GetSafeHwnd(), DWMWA_CAPTION_BUTTON_BOUNDS,
                                                         &rcButtons, sizeof(rcButtons)) == S_OK)
        rcText.right = std::min(rcText.right, rcButtons.left);
    return rcText;
}

CWnd* CExtRibbonBar::PaintGlassCaption(CDC& dc)
{
    CExtPaintManager* pPM = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetPaintManager() : NULL;
    CWnd* pHost = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetHostWindow() : NULL;
    if (pPM == NULL || pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return NULL;
    // The skin paints in the host's client coordinates, the bar sits at
    // the host's client left: the host's left border is left out.
    CRect rcWindow;
    pHost->GetWindowRect(&rcWindow);
    pHost->ScreenToClient(&rcWindow);
    const int dx = -rcWindow.left;
    const CPoint ptOldViewport = dc.OffsetViewportOrg(-dx, 0);
    CWnd* pTopLevel = QueryCaptionBand(NULL) >= 1 ? FirstNonChildAncestor(this) : NULL;
    // No text, no text rectangle: the skin paints no title.
    const CRect rcText = CalcGlassCaptionTextRect(pTopLevel);
    pPM->PaintNcFrameCaption(dc, rcText, m_pNcFrameImpl->IsActiveCaption(), this, 0);
    dc.SetViewportOrg(ptOldViewport);
    return pTopLevel;
}

bool CExtRibbonBar::PaintQatbOnGlass(CDC& dc)
{
    CRect rcUnion(0, 0, 0, 0);
    for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
        CExtBarButton* pButton = m_arrQatbButtons[i];
        const CRect rc = IsShownButton(pButton) ? pButton->GetRect() : CRect(0, 0, 0, 0);
        if (!rc.IsRectEmpty() && dc.RectVisible(&rc))
            rcUnion.UnionRect(&rcUnion, &rc);
    }
    if (rcUnion.IsRectEmpty())
        return false;
    rcUnion.bottom = std::max(rcUnion.bottom, rcUnion.top + GlassCaptionHeight() + 2);

    // The buttons on the key colour in a picture of their own.
    void* pBits = NULL;
    HBITMAP hSection = CExtBitmap::CreateDibSection32(dc.GetSafeHdc(), rcUnion.Width(), rcUnion.Height(), &pBits);
    HDC hMem = hSection != NULL ? ::CreateCompatibleDC(dc.GetSafeHdc()) : NULL;
    CExtBitmap bmpButtons;
    if (hMem != NULL) {
        const HGDIOBJ hOldBitmap = ::SelectObject(hMem, hSection);
        const HGDIOBJ hOldFont = ::SelectObject(hMem, ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
        ::SetTextColor(hMem, dc.GetTextColor());
        ::SetBkMode(hMem, dc.GetBkMode());
        ::SetViewportOrgEx(hMem, -rcUnion.left, -rcUnion.top, NULL);
        CDC dcButtons;
        dcButtons.Attach(hMem);
        dcButtons.FillSolidRect(&rcUnion, kGlassKey);
        for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
            CExtBarButton* pButton = m_arrQatbButtons[i];
            const CRect rc = IsShownButton(pButton) ? pButton->GetRect() : CRect(0, 0, 0, 0);
            if (!rc.IsRectEmpty() && dcButtons.RectVisible(&rc))
                pButton->Paint(dcButtons);
        }
        dcButtons.Detach();
        bmpButtons.CaptureFromDC(hMem, rcUnion);
        ::SelectObject(hMem, hOldFont);
        ::SelectObject(hMem, hOldBitmap);
        ::DeleteDC(hMem);
    }
    if (hSection != NULL)
        ::DeleteObject(hSection);
    if (bmpButtons.IsEmpty())
        return false;
    // The key colour becomes transparent; every other pixel is opaque (the
    // capture makes it so), also where GDI left its alpha at 0.
    bmpButtons.SetAlphaByColorRange(kGlassKey, kGlassKeyTolerance, 0);
    bmpButtons.SetBitmapFlags(bmpButtons.GetBitmapFlags() | CExtBitmap::flagAlphaBlendOnRtl);
    bmpButtons.AlphaBlendWhole(dc.GetSafeHdc(), rcUnion, 255);
    return true;
}
