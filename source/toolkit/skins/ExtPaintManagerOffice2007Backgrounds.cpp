// The Office 2007 skins' backgrounds: the client part of the active frame
// image behind bars, and the client areas of windows in the edition's
// picture over its three-colour gradient, or in its plain colour.
#include "ExtPaintManagerOffice2007.h"

#include "ExtPaintGradients.h"
#include "ExtPaintManagerButtonParts.h"

#include <algorithm>

// Both painters try the skin's own picture and colours first, and hand the whole call to the
// Office 2003 class when a high-contrast face, an unset flag or colour, or an unusable image
// leaves them nothing of their own to draw. The first stretches a part cut out of the frame image;
// the second chooses between picture with gradient, plain colour and the class below. They only
// read the bitmaps, paddings and colours held by the object, so those have to be filled in before
// painting starts.
bool CExtPaintManagerOffice2007_Impl::PaintDefaultBackground(bool bIgnored, CDC& dc, const RECT& rc)
{
    if (IsHighContrastFace() || !m_bFrameImageAsBackground)
        return CExtPaintManagerOffice2003::PaintDefaultBackground(bIgnored, dc, rc);
    // The frame image below its caption and inside its padding.
    const CSize size = m_bmpNcFrameActive.GetSize();
    const RECT& pad = m_rcNcFramePaddingActive;
    // With a 100 x 80 image, a padding of 4 on every side and a caption 26 high, the source is (4,
    // 30) to (96, 76).
    const CRect rcSrc(pad.left, pad.top + m_nNcCaptionHeightActive, size.cx - pad.right, size.cy - pad.bottom);
    bool bDrawn = false;
    if (!m_bmpNcFrameActive.IsEmpty() && !rcSrc.IsRectEmpty()) {
        const CRect rcNoPadding(0, 0, 0, 0);
        bDrawn = g_PaintManagerHolder.IsWin2000OrLater()
                     ? m_bmpNcFrameActive.DrawSkin(dc.GetSafeHdc(), rc, rcSrc, rcNoPadding, 2, true, true, SRCCOPY)
                     : m_bmpNcFrameActive.AlphaBlendSkin(dc.GetSafeHdc(), rc, rcSrc, rcNoPadding, 2, true, true, 255);
    }
    // An empty image, an empty source part and a failed draw all end here, so the area is still
    // painted.
    if (!bDrawn)
        return CExtPaintManagerOffice2003::PaintDefaultBackground(bIgnored, dc, rc);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return CExtPaintManagerOffice2003::PaintClientAreaBackground(dc, pWnd, lParam);
    // The picture counts only together with all three gradient colours; if one is missing, the
    // plain colour is tried instead.
    const bool bPictureLook = !m_bmpClientBackground.IsEmpty() && IsColorSet(m_clrClientGradient[0]) &&
                              IsColorSet(m_clrClientGradient[1]) && IsColorSet(m_clrClientGradient[2]);
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    if (!bPictureLook) {
        if (!IsColorSet(m_clrClientPlain))
            return CExtPaintManagerOffice2003::PaintClientAreaBackground(dc, pWnd, lParam);
        ExtFillSolid(dc, rcClient, m_clrClientPlain);
        return true;
    }
    if (!dc.RectVisible(&rcClient))
        return true;
    const CSize sizePicture = m_bmpClientBackground.GetSize();
    CRect rcGradient(rcClient);
    // The gradient starts below the picture. A client area 20 high under a picture 50 high gives a
    // top equal to the bottom, so the gradient is skipped.
    if (m_bClientPictureOnTop)
        rcGradient.top = std::min(rcClient.bottom, rcClient.top + sizePicture.cy);
    if (!rcGradient.IsRectEmpty())
        FillTwoPartGradientRect(dc.GetSafeHdc(), rcGradient, m_clrClientGradient[0], m_clrClientGradient[1],
                                m_clrClientGradient[2], true, 2, 3, 256);
    if (m_bClientPictureOnTop) {
        // Only the picture's last 8 columns stretch along the band.
        const CRect rcBand(rcClient.left, rcClient.top, rcClient.right, rcClient.top + sizePicture.cy);
        // A picture 200 wide keeps its left 192 columns unstretched. One narrower than 8 gets a
        // padding of 0 and stretches as a whole.
        const CRect rcPadding(std::max(0, (int)sizePicture.cx - 8), 0, 0, 0);
        m_bmpClientBackground.DrawSkinWhole(dc.GetSafeHdc(), rcBand, rcPadding, 2, true, true, SRCCOPY);
    } else {
        m_bmpClientBackground.DrawSkinWhole(dc.GetSafeHdc(), rcClient, CRect(0, 0, 0, 0), 5, true, true, SRCCOPY);
    }
    return true;
}
