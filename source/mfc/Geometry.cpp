// CRect operations that are more than one Win32 call.
#include "AfxGeometry.h"
#include <utility>

// Grows, shrinks and reorders the edges of a rectangle in place.
void CRect::InflateRect(LPCRECT lpRect)
{
    InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    // Positive amounts move the edges outwards: (10,10,20,20) with 1,2,3,4 becomes (9,8,23,24).
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(LPCRECT lpRect)
{
    DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b)
{
    left += l;
    top += t;
    right -= r;
    bottom -= b;
}

void CRect::NormalizeRect()
{
    // The two axes are put in order independently: (30,5,10,25) becomes (10,5,30,25).
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void PASCAL CRect::SwapLeftRight(LPRECT lpRect)
{
    std::swap(lpRect->left, lpRect->right);
}
