// Rebinds the holder's optional system libraries (visual styles,
// composition, msimg32, the common-controls version) for a test: over the
// system's copies, over nothing, or over one stand-in file. The holder is
// bound as at start again when the scope ends.
#pragma once
#include "ExtPaintManager.h"

namespace painttest {

// The system's copies, with the common controls reported as 6.0 as Windows
// reports them (Wine's copy says 5.81), so the themed paths run.
inline CExtSystemLibrarySource PresentBindings()
{
    return CExtSystemLibrarySource::SystemFolder().WithComCtl32Version(0x00060000);
}

// As on a system without any of them.
inline CExtSystemLibrarySource AbsentBindings() { return CExtSystemLibrarySource::Nothing(); }

class ScopedBindings {
public:
    explicit ScopedBindings(const CExtSystemLibrarySource& source) { g_PaintManagerHolder.RebindSystemLibraries(source); }
    ~ScopedBindings() { g_PaintManagerHolder.RebindSystemLibraries(CExtSystemLibrarySource::SystemFolder()); }
    ScopedBindings(const ScopedBindings&) = delete;
    ScopedBindings& operator=(const ScopedBindings&) = delete;
};

}  // namespace painttest
