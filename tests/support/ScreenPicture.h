// Pictures of screen areas for a person to look at (never compared).
#pragma once
#include <string>

#include "CanvasTestSupport.h"
#include "PngWriter.h"

namespace qlmtest {

// Writes a screen area (screen coordinates) to
// build/pictures/<folder>/<name>, each pixel nScale x nScale; false for an
// empty area or when the file cannot be written.
inline bool WriteScreenPicture(const std::wstring& folder, const std::wstring& name, const RECT& rcScreen,
                               int nScale = 1)
{
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0)
        return false;
    mfctest::Canvas canvas(cx, cy);
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    return WritePngFromDC(PicturePath(folder, name), canvas.Handle(), cx, cy, nScale);
}

}  // namespace qlmtest
