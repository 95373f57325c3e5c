// Pictures that tests write for a person to look at (never compared: fonts
// differ between machines).
#pragma once
#include <windows.h>
#include <string>

namespace qlmtest {

// Writes width x height pixels as an 8-bit RGB PNG. Pixels are 32-bit
// 0x00RRGGBB values (a 32-bit DIB's layout), rows top-down, stride in pixels.
// Each pixel becomes scale x scale pixels. False when the file cannot be
// written or the size is empty.
bool WritePng(const std::wstring& path, const DWORD* pixels, int width, int height, int stride, int scale = 1);

// Writes the top-left width x height pixels of the bitmap selected into the
// device context.
bool WritePngFromDC(const std::wstring& path, HDC hDC, int width, int height, int scale = 1);

// "<build folder>\pictures\<subfolder>\<name>", with the folders created; the
// build folder comes from QLM_BINARY_DIR (the current folder when unset).
std::wstring PicturePath(const std::wstring& subfolder, const std::wstring& name);

}  // namespace qlmtest
