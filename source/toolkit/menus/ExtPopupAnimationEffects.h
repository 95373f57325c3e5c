// The per-pixel open effects of popups, worked on three 32-bit images of
// the same size (0x00RRGGBB, rows bottom-up, so row 0 is the bottom row and
// grid cells count from the bottom-left corner): what lies under the popup,
// the popup itself, and the output that goes to the screen.
#pragma once
#include <windows.h>

struct CExtPopupAnimationImages {
    const DWORD* m_pBackground = NULL;
    const DWORD* m_pPopup = NULL;
    DWORD* m_pOutput = NULL;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CExtPopupAnimationEffects {
public:
    // Each channel (popup * step + background * (100 - step)) / 100.
    static void Fade(const CExtPopupAnimationImages& images, int nStep);
    // Random popup pixels appear over the earlier frames.
    static void Noise(const CExtPopupAnimationImages& images, int nStep, int nPrevStep);
    // Boxes of a 32 x 32 grid fill with the popup from their left side,
    // the upper rows of each box first.
    static void Boxes(const CExtPopupAnimationImages& images, int nStep, int nPrevStep);
    // Circles growing in each 32 x 32 cell, or holes shrinking in it.
    static void CirclesOrHoles(const CExtPopupAnimationImages& images, int nStep, int nPrevStep, bool bHoles);
    // The effect of the kind (4, 7, 8, 9 or 10); false for any other kind.
    static bool Apply(int nKind, const CExtPopupAnimationImages& images, int nStep, int nPrevStep);
    // Whether the kind composes its frames in the output image and copies it
    // to the screen with the combined-area and shadow exclusions.
    static bool IsGridKind(int nKind) { return nKind >= 7 && nKind <= 10; }

    // The pseudo-random source (0 to 32767); tests may replace it.
    typedef int (*RandomFunction)();
    static RandomFunction g_pfnRandom;
};
