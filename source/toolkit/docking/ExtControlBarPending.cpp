// Bar operations that belong to parts of docking not built yet; until then
// they keep the bar's plain answers.
#include "ExtControlBar.h"

