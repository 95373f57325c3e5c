// Pieces shared by the popup-menu item painting of both looks.
#pragma once
#include "ExtPaintManagerButtonParts.h"

// The menu's own right-to-left query, when the record's object is a menu.
bool ExtIsMenuRightToLeft(const CExtPaintManager::PAINTMENUITEMDATA& data);

// A rectangle laid out left to right inside rcWithin, mirrored across it
// when right to left.
CRect ExtMirrorIn(const CRect& rc, const CRect& rcWithin, bool bRightToLeft);

// Fills the icon column of a flat-look menu item or separator with its
// colour, or with the gradient a derived skin set for it on displays of
// more than 256 colours (from the menu's outer edge inward).
void ExtFillMenuIconColumn(CExtPaintManagerXP& pm, HDC hDC, const CRect& rcColumn, bool bRarelyUsed,
                           bool bRightToLeft, CObject* pHelper, LPARAM lParam);

// Fills the check background of a flat-look menu item with the given
// colour, or with the gradient a derived skin set for it.
void ExtFillMenuCheckBackground(CExtPaintManagerXP& pm, HDC hDC, const CRect& rc, COLORREF clrSolid,
                                CObject* pHelper, LPARAM lParam);
