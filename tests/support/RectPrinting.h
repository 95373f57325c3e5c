// Rectangles print as their four values, (left, top, right, bottom), in
// failure messages.
#pragma once
#include <afxwin.h>

#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
