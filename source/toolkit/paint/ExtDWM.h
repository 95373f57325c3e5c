// Desktop composition and pending paint messages, as the toolkit's
// animations and windows ask for them.
#pragma once
#include <windows.h>

class CExtDWM {
public:
    // True when dwmapi is there and reports desktop composition on.
    static bool IsCompositionEnabled();
};

// Dispatches the calling thread's queued non-client paint, erase and paint
// messages of all its windows.
void DispatchPendingPaintMessages(bool bNcPaint = true, bool bEraseBk = true, bool bPaint = true);
