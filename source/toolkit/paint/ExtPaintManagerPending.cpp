// Stand-ins for the operations whose real bodies are still being written:
// each paints nothing and gives the neutral answer (false, 0, empty, -1 for
// a colour), so every window already builds and runs against the whole
// interface. Each section is replaced by its owner's own file.
#include "ExtPaintManager.h"

namespace {

RECT EmptyRect()
{
    RECT rc = {0, 0, 0, 0};
    return rc;
}

}  // namespace

// ---------------------------------------------------------------- colours
// (in ExtPaintManagerColors.cpp, ExtPaintManagerXPColors.cpp, ExtBlendBrushes.cpp
// and ExtNotebookTabColors.cpp)

// ---------------------------------------------------------------- holder
// (no operations of the interface)

// ---------------------------------------------------------------- fonts
// (in ExtPaintManagerFonts.cpp)

// ---------------------------------------------------------------- bindings
// (no operations of the interface)

// ---------------------------------------------------------------- glyphs

// (the glyph slots live in ExtPaintManagerGlyphs.cpp)

// ---------------------------------------------------------------- texts
// (in ExtPaintManagerBackground.cpp, ExtPaintManagerFrameMetrics.cpp,
// ExtPaintManagerPanels.cpp, ExtPaintManagerTexts.cpp,
// ExtPaintManagerDisabledIcon.cpp and ExtPaintManagerScreenTip.cpp)

// ---------------------------------------------------------------- records and painting

bool CExtPaintManager::ApplyDefaultColorPair(CObject*, CObject*, LPARAM) { return false; }
