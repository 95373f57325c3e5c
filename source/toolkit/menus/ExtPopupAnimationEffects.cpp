/*
 * Computes one frame of a popup's opening per call, mixing background and popup pixels into the
 * output image. Apply picks the effect from the kind number and returns false for a kind that has
 * to be drawn some other way. Nothing is kept between calls except the output image, which Noise
 * builds on from step to step. Missing or empty images leave the output untouched.
 */
#include "ExtPopupAnimationEffects.h"

#include <cmath>
#include <cstdlib>

namespace {

int DefaultRandom() { return std::rand() & 0x7FFF; }

bool HasImages(const CExtPopupAnimationImages& images)
{
    return images.m_pBackground != NULL && images.m_pPopup != NULL && images.m_pOutput != NULL &&
           images.m_nWidth > 0 && images.m_nHeight > 0;
}

} // namespace

// Also picks the kind when CExtPopupBaseWnd draws one at random. A replacement must not return
// negative values, since % would keep the sign.
CExtPopupAnimationEffects::RandomFunction CExtPopupAnimationEffects::g_pfnRandom = &DefaultRandom;

void CExtPopupAnimationEffects::Fade(const CExtPopupAnimationImages& images, int nStep)
{
    if (!HasImages(images))
        return;
    const int nCount = images.m_nWidth * images.m_nHeight;
    for (int i = 0; i < nCount; ++i) {
        const DWORD p = images.m_pPopup[i], b = images.m_pBackground[i];
        DWORD out = 0;
        for (int nShift = 0; nShift <= 16; nShift += 8) {
            const int nP = (int)((p >> nShift) & 0xFF), nB = (int)((b >> nShift) & 0xFF);
            // At step 20 a popup channel of 200 over a background of 100 gives (200 * 20 + 100 *
            // 80) / 100 = 120. The step has to stay within 0 to 100, or a channel could spill into
            // its neighbours.
            out |= (DWORD)((nP * nStep + nB * (100 - nStep)) / 100) << nShift;
        }
        images.m_pOutput[i] = out;
    }
}

void CExtPopupAnimationEffects::Noise(const CExtPopupAnimationImages& images, int nStep, int nPrevStep)
{
    if (!HasImages(images) || nStep == nPrevStep)
        return;
    // From step 20 to 40, d is 20 and t is 11, so a pixel is taken for remainders 12 to 19, 8
    // cases of 20.
    const int d = nStep - nPrevStep, t = d / 2 + 1;
    const int nCount = images.m_nWidth * images.m_nHeight;
    for (int i = 0; i < nCount; ++i)
        if (g_pfnRandom() % d > t)
            images.m_pOutput[i] = images.m_pPopup[i];
}

void CExtPopupAnimationEffects::Boxes(const CExtPopupAnimationImages& images, int nStep, int nPrevStep)
{
    if (!HasImages(images) || nStep == nPrevStep)
        return;
    for (int y = 0; y < images.m_nHeight; ++y) {
        const int nRow = y * images.m_nWidth;
        const bool bWholeRow = 100 - ((y % 32) * 100 / 32) < nStep;
        for (int x = 0; x < images.m_nWidth; ++x) {
            const bool bPopup = !bWholeRow && (x % 32) * 100 / 32 < nStep;
            images.m_pOutput[nRow + x] = bPopup ? images.m_pPopup[nRow + x] : images.m_pBackground[nRow + x];
        }
    }
}

void CExtPopupAnimationEffects::CirclesOrHoles(const CExtPopupAnimationImages& images, int nStep, int nPrevStep,
                                               bool bHoles)
{
    if (!HasImages(images) || nStep == nPrevStep)
        return;
    // At step 20 a circle has radius 3.2 and a hole 12.8, measured from the cell's centre at (16,
    // 16).
    const double dRadius = (bHoles ? 100 - nStep : nStep) * 16.0 / 100;
    if (!(dRadius > 0))
        return;
    for (int y = 0; y < images.m_nHeight; ++y) {
        const int nRow = y * images.m_nWidth;
        const int dy = std::abs((y % 32) - 16);
        for (int x = 0; x < images.m_nWidth; ++x) {
            const int dx = std::abs((x % 32) - 16);
            const double dDist = std::sqrt((double)(dx * dx + dy * dy));
            const bool bPopup = bHoles ? dDist >= dRadius : dRadius > dDist;
            images.m_pOutput[nRow + x] = bPopup ? images.m_pPopup[nRow + x] : images.m_pBackground[nRow + x];
        }
    }
}

bool CExtPopupAnimationEffects::Apply(int nKind, const CExtPopupAnimationImages& images, int nStep, int nPrevStep)
{
    switch (nKind) {
    case 4:
        Fade(images, nStep);
        return true;
    case 7:
        Noise(images, nStep, nPrevStep);
        return true;
    case 8:
        Boxes(images, nStep, nPrevStep);
        return true;
    case 9:
    case 10:
        CirclesOrHoles(images, nStep, nPrevStep, nKind == 10);
        return true;
    default:
        return false;
    }
}
