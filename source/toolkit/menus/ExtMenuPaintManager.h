// The paint manager the popup menus measure and paint with: the one the
// holder has now (a skin change replaces it).
#pragma once
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

inline CExtPaintManager* PM() { return g_PaintManagerHolder.GetPaintManager(); }
