// A colour no skin paints with: a canvas filled with it shows what a skin
// left unpainted.
#pragma once
#include <windows.h>

namespace skintest {

const COLORREF kUnpainted = RGB(1, 2, 3);

}  // namespace skintest
