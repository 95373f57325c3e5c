// Pieces shared by the popup-menu item painting of both looks.
#pragma once
#include "ExtPaintManagerButtonParts.h"

// The menu's own right-to-left query, when the record's object is a menu.
bool ExtIsMenuRightToLeft(const CExtPaintManager::PAINTMENUITEMDATA& data);

// A rectangle laid out left to right inside rcWithin, mirrored across it
// when right to left.
CRect ExtMirrorIn(const CRect& rc, const CRect& rcWithin, bool bRightToLeft);
