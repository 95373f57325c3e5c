// The pens of the program's own painting, made once for the whole run.
#pragma once
#include <afxwin.h>

// Solid one-pixel pen of light grey 0xEAEAEA.
CPen& LightGreyPen();
// Solid one-pixel white pen.
CPen& WhitePen();
