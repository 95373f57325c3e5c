// A path shortened in the middle to fit the room it is drawn in, so that
// paths that differ only at their end still look different.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// The path whole when it fits; else its start (the drive, the server and
// share, or the scheme and host) and its last part whole, with as many
// parts beside them as fit and the parts between replaced by an ellipsis:
// D:\Work\…\2026\left. When even the start, the ellipsis and the last part
// do not fit, that shortest form is given; the caller cuts its end. A list
// of folders joined by '|' is given whole.
// measure: the drawn width of a text.
std::wstring ShortenPathToWidth(const std::wstring& path, int width,
                                const std::function<int(const std::wstring&)>& measure);

// The same, measured in the font selected into the device context.
std::wstring ShortenPathToWidth(HDC dc, const std::wstring& path, int width);

// Two paths shown as "left, right" in the room of one text: whole when they
// fit, else each shortened as above, the shorter keeping what it needs of
// its half and the longer taking the rest.
std::wstring ShortenPathPairToWidth(const std::wstring& left, const std::wstring& right, int width,
                                    const std::function<int(const std::wstring&)>& measure);

// The same, measured in the font selected into the device context.
std::wstring ShortenPathPairToWidth(HDC dc, const std::wstring& left, const std::wstring& right, int width);

// The drawn width of a text in the font selected into the device context.
std::function<int(const std::wstring&)> TextWidthIn(HDC dc);
