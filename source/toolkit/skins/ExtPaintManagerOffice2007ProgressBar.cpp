// The Office 2007 skins' progress bars: the channel and the bar cut from
// one strip image, in the skin's frame, drawn off screen and copied at once.
#include "ExtPaintManagerOffice2007.h"

#include "ExtProgressWnd.h"

#include <algorithm>

namespace {

// Where a progress bar's filled part lies inside its channel: from the
// start (left, or bottom), with the bar's padding, or a marquee's block.
CRect ProgressBarRect(const CExtProgressWnd::PROGRESS_PAINT_DATA& data, const CRect& rcInner, bool bHorizontal,
                      const RECT& rcPadding)
{
    // Without a range nothing is filled (and nothing divided by zero).
    const int nRange = std::max(0, data.m_nRange);
    const int nPos = nRange > 0 ? std::max(0, std::min(data.m_nPos, nRange)) : 0;
    const int nExtent = bHorizontal ? rcInner.Width() : rcInner.Height();
    auto share = [](int nValue, int nNumerator, int nDenominator) {
        return nDenominator > 0 ? ::MulDiv(nValue, nNumerator, nDenominator) : 0;
    };
    CRect rc(rcInner);
    if (data.m_bEndless) {
        const int nBlock = std::max(0, std::min(nExtent, share(nExtent, data.m_nEndlessNominator,
                                                               data.m_nEndlessDenominator)));
        const int nStart = share(nExtent - nBlock, nPos, nRange);
        if (bHorizontal) {
            rc.left = rcInner.left + nStart;
            rc.right = rc.left + nBlock;
        } else {
            rc.bottom = rcInner.bottom - nStart;
            rc.top = rc.bottom - nBlock;
        }
        return rc;
    }
    const int nFilled = share(nExtent, nPos, nRange);
    if (bHorizontal)
        rc.right = std::min(rcInner.right, rcInner.left + nFilled + (int)rcPadding.right);
    else
        rc.top = std::max(rcInner.top, rcInner.bottom - (int)rcPadding.top - nFilled);
    return rc;
}

// A memory DC over a 32-bit copy of part of another DC, in the same
// coordinates; what is drawn into it goes back with Put.
class OffscreenArea {
public:
    OffscreenArea(CDC& dc, const CRect& rc) : m_dc(dc), m_rc(rc)
    {
        m_hDC = ::CreateCompatibleDC(dc.GetSafeHdc());
        m_hBitmap = m_hDC != NULL ? CExtBitmap::CreateDibSection32(dc.GetSafeHdc(), rc.Width(), rc.Height(), NULL)
                                  : NULL;
        if (m_hBitmap == NULL)
            return;
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::SetViewportOrgEx(m_hDC, -rc.left, -rc.top, NULL);
        ::BitBlt(m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), dc.GetSafeHdc(), rc.left, rc.top, SRCCOPY);
    }
    ~OffscreenArea()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        if (m_hDC != NULL)
            ::DeleteDC(m_hDC);
    }
    OffscreenArea(const OffscreenArea&) = delete;
    OffscreenArea& operator=(const OffscreenArea&) = delete;

    // The DC to draw into: the memory one, or the target itself when no
    // memory bitmap could be made.
    HDC Handle() const { return m_hBitmap != NULL ? m_hDC : m_dc.GetSafeHdc(); }
    void Put()
    {
        if (m_hBitmap != NULL)
            ::BitBlt(m_dc.GetSafeHdc(), m_rc.left, m_rc.top, m_rc.Width(), m_rc.Height(), m_hDC, m_rc.left,
                     m_rc.top, SRCCOPY);
    }

private:
    CDC& m_dc;
    CRect m_rc;
    HDC m_hDC = NULL;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
};

}  // namespace

bool CExtPaintManagerOffice2007_Impl::PaintProgressBar(CDC& dc, const RECT& rcArg, CObject* pHelperSrc,
                                                       LPARAM lParam)
{
    if (IsHighContrastFace() || lParam == 0)
        return CExtPaintManagerOffice2003::PaintProgressBar(dc, rcArg, pHelperSrc, lParam);
    const auto& data = *reinterpret_cast<const CExtProgressWnd::PROGRESS_PAINT_DATA*>(lParam);
    const bool bHorizontal = (data.m_dwFlags & CExtProgressWnd::PROGRESS_PAINT_DATA::flagHorizontal) != 0;
    CExtBitmap& bmpStrip = bHorizontal ? m_bmpProgressBar : m_bmpProgressBarV;
    CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc) || bmpStrip.IsEmpty())
        return false;
    if ((data.m_dwFlags & CExtProgressWnd::PROGRESS_PAINT_DATA::flagFramed) != 0) {
        CExtBitmap& bmpFrame = bHorizontal ? m_bmpProgressFrame : m_bmpProgressFrameV;
        const RECT& rcFramePadding = bHorizontal ? m_rcProgressFramePadding : m_rcProgressFramePaddingV;
        if (bmpFrame.IsEmpty() ||
            !bmpFrame.AlphaBlendSkinWhole(dc.GetSafeHdc(), rc, rcFramePadding, 2, true, true, 255))
            return false;
        rc.DeflateRect(rcFramePadding.left, rcFramePadding.top, rcFramePadding.right, rcFramePadding.bottom);
    }
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return true;
    OffscreenArea area(dc, rc);
    bmpStrip.AlphaBlendSkin(area.Handle(), rc, bHorizontal ? m_rcProgressChannelSrc : m_rcProgressChannelSrcV,
                            bHorizontal ? m_rcProgressChannelPadding : m_rcProgressChannelPaddingV, 2, true, true, 255);
    const RECT& rcBarPadding = bHorizontal ? m_rcProgressBarPadding : m_rcProgressBarPaddingV;
    const CRect rcBar = ProgressBarRect(data, rc, bHorizontal, rcBarPadding);
    if (!rcBar.IsRectEmpty() && ::RectVisible(area.Handle(), &rcBar))
        bmpStrip.AlphaBlendSkin(area.Handle(), rcBar, bHorizontal ? m_rcProgressBarSrc : m_rcProgressBarSrcV,
                                rcBarPadding, 2, true, true, 255);
    area.Put();
    return true;
}
