/*
 * Builds a BMP file in memory from character drawings of a boxed plus or minus sign.
 * ToolBoxExpandImageData picks a drawing by state and size, writes the headers into a zeroed
 * buffer, then turns each character into three colour bytes through PixelColor.
 */
#include "ExtToolBoxExpandImages.h"

#include <string.h>

namespace {

// '#' frame, '+' sign, 'o' box face, '.' background (magenta in the small
// images, the face colour in the large ones).
const char* const kSmallCollapsed[9] = {".#######.", "#ooooooo#", "#ooo+ooo#", "#ooo+ooo#", "#o+++++o#",
                                        "#ooo+ooo#", "#ooo+ooo#", "#ooooooo#", ".#######."};
const char* const kSmallExpanded[9] = {".#######.", "#ooooooo#", "#ooooooo#", "#ooooooo#", "#o+++++o#",
                                       "#ooooooo#", "#ooooooo#", "#ooooooo#", ".#######."};
const char* const kLargeCollapsed[11] = {".#########.", "#ooooooooo#", "#ooooooooo#", "#oooo+oooo#",
                                         "#oooo+oooo#", "#oo+++++oo#", "#oooo+oooo#", "#oooo+oooo#",
                                         "#ooooooooo#", "#ooooooooo#", ".#########."};
const char* const kLargeExpanded[11] = {".#########.", "#ooooooooo#", "#ooooooooo#", "#ooooooooo#",
                                        "#ooooooooo#", "#oo+++++oo#", "#ooooooooo#", "#ooooooooo#",
                                        "#ooooooooo#", "#ooooooooo#", ".#########."};

COLORREF PixelColor(char c, bool bLarge)
{
    switch (c) {
    case '#': return RGB(128, 128, 128);
    case '+': return RGB(0, 0, 0);
    case 'o': return RGB(255, 255, 255);
    default: return bLarge ? RGB(236, 233, 216) : RGB(255, 0, 255);
    }
}

// Writes the low nBytes bytes of the value, lowest first. The buffer must already reach past them,
// as it is neither grown nor checked here.
void PutLittleEndian(std::vector<BYTE>& data, size_t at, DWORD value, int nBytes)
{
    for (int i = 0; i < nBytes; i++)
        data[at + i] = (BYTE)(value >> (8 * i));
}

} // namespace

std::vector<BYTE> ToolBoxExpandImageData(bool bExpanded, bool bLarge)
{
    const char* const* rows = bLarge ? (bExpanded ? kLargeExpanded : kLargeCollapsed)
                                     : (bExpanded ? kSmallExpanded : kSmallCollapsed);
    const int nSize = bLarge ? 11 : 9;
    // BMP rows are padded to a multiple of 4 bytes: 9 pixels take 27 bytes and become 28, 11 take
    // 33 and become 36.
    const int nStride = (nSize * 3 + 3) & ~3;
    const size_t nHeaders = 14 + 40;
    // The zero fill also supplies the row padding and the header fields not written below. The
    // small file has 54 + 28 * 9 = 306 bytes, the large one 54 + 36 * 11 = 450.
    std::vector<BYTE> data(nHeaders + (size_t)nStride * nSize, 0);
    data[0] = 'B';
    data[1] = 'M';
    PutLittleEndian(data, 2, (DWORD)data.size(), 4);
    PutLittleEndian(data, 10, (DWORD)nHeaders, 4);
    PutLittleEndian(data, 14, 40, 4);
    PutLittleEndian(data, 18, (DWORD)nSize, 4);
    PutLittleEndian(data, 22, (DWORD)nSize, 4); // bottom-up rows
    PutLittleEndian(data, 26, 1, 2);
    PutLittleEndian(data, 28, 24, 2);
    PutLittleEndian(data, 34, (DWORD)(nStride * nSize), 4);
    for (int y = 0; y < nSize; y++) {
        // The top row is stored last: in the small image y = 0 starts at 54 + 8 * 28 = 278 and y =
        // 8 at 54.
        BYTE* pRow = &data[nHeaders + (size_t)(nSize - 1 - y) * nStride];
        for (int x = 0; x < nSize; x++) {
            const COLORREF color = PixelColor(rows[y][x], bLarge);
            // Pixels are stored blue first and red last.
            pRow[x * 3 + 0] = GetBValue(color);
            pRow[x * 3 + 1] = GetGValue(color);
            pRow[x * 3 + 2] = GetRValue(color);
        }
    }
    return data;
}
