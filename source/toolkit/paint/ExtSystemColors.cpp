#include "ExtSystemColors.h"

#include <atomic>

namespace {

const int kSystemColorCount = 50;

struct TestValues {
    bool bColorSet[kSystemColorCount] = {};
    COLORREF colors[kSystemColorCount] = {};
    int nScreenColorDepth = 0;  // 0: measure
};

TestValues& Values()
{
    static TestValues values;
    return values;
}

// The depth measured last; 0 until measured and after a display change.
// Painting asks for it many times a frame, and each measurement is a screen
// DC taken and given back. Windows of other threads paint too.
std::atomic<int>& MeasuredScreenColorDepth()
{
    static std::atomic<int> nBits{0};
    return nBits;
}

}  // namespace

COLORREF CExtSystemColors::GetSysColor(int nIndex)
{
    const TestValues& v = Values();
    if (nIndex >= 0 && nIndex < kSystemColorCount && v.bColorSet[nIndex])
        return v.colors[nIndex];
    return ::GetSysColor(nIndex);
}

int CExtSystemColors::GetScreenColorDepth()
{
    if (Values().nScreenColorDepth > 0)
        return Values().nScreenColorDepth;
    const int nKnown = MeasuredScreenColorDepth();
    if (nKnown > 0)
        return nKnown;
    HWND hWnd = ::GetDesktopWindow();
    HDC hDC = ::GetWindowDC(hWnd);
    if (hDC == NULL)
        return 0;
    const int nBits = ::GetDeviceCaps(hDC, BITSPIXEL);
    ::ReleaseDC(hWnd, hDC);
    MeasuredScreenColorDepth() = nBits;
    return nBits;
}

void CExtSystemColors::OnDisplayChange() { MeasuredScreenColorDepth() = 0; }

void CExtSystemColors::SetTestColor(int nIndex, COLORREF color)
{
    if (nIndex < 0 || nIndex >= kSystemColorCount)
        return;
    Values().bColorSet[nIndex] = true;
    Values().colors[nIndex] = color;
}

void CExtSystemColors::SetTestScreenColorDepth(int nBitsPerPixel) { Values().nScreenColorDepth = nBitsPerPixel; }

void CExtSystemColors::ResetTestValues() { Values() = TestValues(); }
