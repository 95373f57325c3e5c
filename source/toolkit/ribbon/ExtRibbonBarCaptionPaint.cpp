// The toolkit-painted caption band: the bar repeats the frame's own
// caption painting in the band it covers, so that the frame's borders and
// caption show through the bar, and the skin draws its caption look over
// them.
#include "ExtRibbonBar.h"

#include "ExtMemoryDC.h"
#include "ExtNcFrameImpl.h"
#include "ExtPaintManager.h"

void CExtRibbonBar::PaintCaptionOverFrameParts(CDC& dc)
{
    CWnd* pHost = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetHostWindow() : NULL;
    CExtPaintManager* pPM = m_pNcFrameImpl != NULL ? m_pNcFrameImpl->GetPaintManager() : NULL;
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pPM == NULL)
        return;
    int nExtra = 0;
    const int nHeight = QueryCaptionBand(&nExtra);
    if (nHeight <= 0)
        return;
    // The frame's window left edge lies dx left of its client area.
    CRect rcHostWnd;
    pHost->GetWindowRect(&rcHostWnd);
    pHost->ScreenToClient(&rcHostWnd);
    const int dx = -rcHostWnd.left;
    CRect rcCaption;
    GetClientRect(&rcCaption);
    rcCaption.bottom = rcCaption.top + 2 * nHeight + nExtra;
    rcCaption.top += nHeight;
    rcCaption.InflateRect(dx, 0);
    if (!dc.RectVisible(&rcCaption))
        return;
    const int nQatbRight = IsQatbAboveRibbon() ? m_rcCaptionQatb.right : 0;

    CExtMemoryDC dcMem(&dc, &rcCaption, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    if (dcMem.GetSafeHdc() == NULL)
        return;
    const CPoint ptOldViewport = dcMem.OffsetViewportOrg(-dx, nHeight);
    m_pNcFrameImpl->PaintFrameParts(dcMem, false);
    pPM->PaintNcFrameCaption(dcMem, m_pNcFrameImpl->IsActiveCaption(), nQatbRight, false, NULL, NULL, this, 0);
    dcMem.SetViewportOrg(ptOldViewport);
    // A right-to-left bar shows the frame's parts mirrored. On a target
    // without a mirrored layout the picture is turned over as a whole:
    // drawn through a mirrored layout, the moved viewport would be
    // mirrored too and shift the picture sideways.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && (dcMem.GetLayout() & LAYOUT_RTL) == 0 && dcMem.IsMemoryDC())
        MirrorPictureOf(dcMem);
}

void CExtRibbonBar::MirrorPictureOf(CDC& dc)
{
    BITMAP bm = {};
    HGDIOBJ hBitmap = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP);
    if (hBitmap == NULL || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return;
    HDC hCopy = ::CreateCompatibleDC(dc.GetSafeHdc());
    HBITMAP hCopyBitmap = ::CreateCompatibleBitmap(dc.GetSafeHdc(), bm.bmWidth, bm.bmHeight);
    if (hCopy != NULL && hCopyBitmap != NULL) {
        HGDIOBJ hOld = ::SelectObject(hCopy, hCopyBitmap);
        const int nSaved = dc.SaveDC();
        ::SetLayout(dc.GetSafeHdc(), 0);
        ::SetMapMode(dc.GetSafeHdc(), MM_TEXT);
        ::SetWindowOrgEx(dc.GetSafeHdc(), 0, 0, NULL);
        ::SetViewportOrgEx(dc.GetSafeHdc(), 0, 0, NULL);
        ::SelectClipRgn(dc.GetSafeHdc(), NULL);
        ::StretchBlt(hCopy, bm.bmWidth - 1, 0, -bm.bmWidth, bm.bmHeight, dc.GetSafeHdc(), 0, 0, bm.bmWidth,
                     bm.bmHeight, SRCCOPY);
        ::BitBlt(dc.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, hCopy, 0, 0, SRCCOPY);
        dc.RestoreDC(nSaved);
        ::SelectObject(hCopy, hOld);
    }
    if (hCopyBitmap != NULL)
        ::DeleteObject(hCopyBitmap);
    if (hCopy != NULL)
        ::DeleteDC(hCopy);
}
