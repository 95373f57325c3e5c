// The tool box's expand and collapse images, as BMP data: small ones of 9 x
// 9 pixels on magenta, large ones of 11 x 11 with corners to be faded.
#pragma once
#include <windows.h>

#include <vector>

// A complete BMP file (24 bits per pixel) of the image.
std::vector<BYTE> ToolBoxExpandImageData(bool bExpanded, bool bLarge);
