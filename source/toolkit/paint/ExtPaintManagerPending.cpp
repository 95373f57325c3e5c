// The one operation still without its body: passing the default colour pair
// to a target needs the target's colour operation, which the ribbon's own
// classes bring. Until then it passes nothing and says so.
#include "ExtPaintManager.h"

bool CExtPaintManager::ApplyDefaultColorPair(CObject*, CObject*, LPARAM) { return false; }
