// What the screen this process draws on really does, measured once by
// showing two tiny windows and reading the screen's pixels back: whether
// pixels read from the screen DC show what windows painted, and whether a
// window with per-pixel alpha (UpdateLayeredWindow) is blended with what lies
// behind it. Some window systems accept layered windows but show their
// translucent pixels opaque (black for a shadow): callers choose another
// drawing there.
#pragma once
#include <windows.h>

class CExtScreenFacilities {
public:
    // BitBlt from the screen DC returns the pixels that windows show.
    static bool CanReadScreen();
    // A per-pixel-alpha layered window is blended with what lies behind it.
    static bool BlendsPerPixelAlpha();

    // Test entry points: fixed answers instead of the measurement, until
    // reset (the measurement is then made again on the next question).
    static void SetTestAnswers(bool bCanReadScreen, bool bBlendsPerPixelAlpha);
    static void ResetTestAnswers();
};
