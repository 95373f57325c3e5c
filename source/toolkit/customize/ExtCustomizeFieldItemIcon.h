// The small image of a list item or colour item of a field: a colour
// square, a framed colour, a letter sample in the colour, or a toolkit
// picture over a colour bar.
#pragma once
#include <afxwin.h>

class CExtCmdIcon;
class CExtPaintManager;

enum : int {
    // Item-image kinds of a field.
    kExtFieldItemImageSquare = 0,
    kExtFieldItemImageFramed = 1,
    kExtFieldItemImageLetter = 2,
    kExtFieldItemImageBucket = 3,
    kExtFieldItemImageLetterBitmap = 4,
};
enum : UINT { kExtFieldItemBitmapBucket = 30770, kExtFieldItemBitmapLetter = 30771 };

// Fills the icon for the item value in the kind; the value -1 gives a fully
// transparent 16 x 16 image whatever the kind. The letter kind takes the
// paint manager's normal font (the installed one when none is given).
void ExtBuildFieldItemIcon(int nKind, LONG nValue, CExtPaintManager* pPM, CExtCmdIcon& icon);
