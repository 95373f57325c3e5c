// Text helpers shared by ribbon measuring and painting.
#pragma once
#include <afxwin.h>

class CExtPaintManager;
class CExtBarButton;

// The text height of a font in a DC (the screen when null); 17 when the
// font cannot be measured.
int ExtRibbonFontTextHeight(HFONT hFont, HDC hDC);
// A ribbon text on one line: line breaks, tabs and double blanks become one
// blank, and trailing blanks are cut.
CString ExtRibbonSingleLineText(LPCTSTR lpszText);
// The font the button's bar gives for measuring or painting, else the
// manager's ribbon font.
HFONT ExtRibbonButtonFont(CExtPaintManager& pm, CExtBarButton* pButton, bool bMeasure);
