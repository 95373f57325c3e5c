/*
 * Turns 32-bit pixels into a PNG held in memory, then writes it out with a single WriteFileBytes
 * call. WritePngFromDC copies a device context's bitmap into a DIB section and hands the pixels to
 * WritePng, which enlarges them, packs them with zlib and wraps the result in chunks. PicturePath
 * creates the picture folders and returns a path to pass to either writer.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <vector>

#include "TestSupport.h"

namespace qlmtest {

namespace {

void AppendBigEndian(std::string& out, uint32_t value)
{
    // High byte first, as PNG stores integers: 300 (0x0000012C) goes out as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += (char)((value >> shift) & 0xFF);
}

void AppendChunk(std::string& out, const char type[4], const std::string& data)
{
    // The length counts the data alone, but the CRC covers type and data, so the two are joined in
    // body first.
    AppendBigEndian(out, (uint32_t)data.size());
    std::string body(type, 4);
    body += data;
    out += body;
    AppendBigEndian(out, (uint32_t)crc32(0, (const Bytef*)body.data(), (uInt)body.size()));
}

}  // namespace

bool WritePng(const std::wstring& path, const DWORD* pixels, int width, int height, int stride, int scale)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || scale <= 0 || stride < width)
        return false;
    const int outWidth = width * scale;
    const int outHeight = height * scale;
    // Every row starts with filter type 0 (none).
    std::vector<Bytef> raw;
    raw.reserve((size_t)(outWidth * 3 + 1) * outHeight);
    for (int y = 0; y < outHeight; ++y) {
        raw.push_back(0);
        // Integer division repeats pixels: at scale 2, output rows 0 and 1 both read source row 0,
        // and columns work likewise.
        const DWORD* row = pixels + (size_t)(y / scale) * stride;
        for (int x = 0; x < outWidth; ++x) {
            DWORD p = row[x / scale];
            raw.push_back((Bytef)((p >> 16) & 0xFF));
            raw.push_back((Bytef)((p >> 8) & 0xFF));
            raw.push_back((Bytef)(p & 0xFF));
        }
    }
    // compress2 takes packedSize as the room available and overwrites it with the bytes used, so
    // the resize has to follow it.
    uLongf packedSize = compressBound((uLong)raw.size());
    std::string packed(packedSize, '\0');
    if (compress2((Bytef*)&packed[0], &packedSize, raw.data(), (uLong)raw.size(), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, (uint32_t)outWidth);
    AppendBigEndian(header, (uint32_t)outHeight);
    header += (char)8;  // bits per channel
    header += (char)2;  // RGB
    header += (char)0;  // deflate
    header += (char)0;  // adaptive filtering
    header += (char)0;  // not interlaced

    std::string file("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", packed);
    AppendChunk(file, "IEND", std::string());
    return WriteFileBytes(path, file);
}

bool WritePngFromDC(const std::wstring& path, HDC hDC, int width, int height, int scale)
{
    HBITMAP hBitmap = (HBITMAP)::GetCurrentObject(hDC, OBJ_BITMAP);
    if (hBitmap == NULL || width <= 0 || height <= 0)
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, the row order WritePng reads.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so one block copy fills this and width serves as the
    // stride.
    std::vector<DWORD> pixels((size_t)width * height);
    ::GdiFlush();
    // GetDIBits wants the bitmap out of any DC; a copy into a DIB of our own
    // avoids deselecting the caller's bitmap.
    void* bits = nullptr;
    HBITMAP hCopy = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    if (hCopy == NULL)
        return false;
    HDC hCopyDC = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hCopyDC, hCopy);
    // GDI may batch the blit, so the flush after it must come before bits is read.
    bool copied = ::BitBlt(hCopyDC, 0, 0, width, height, hDC, 0, 0, SRCCOPY) != FALSE;
    ::GdiFlush();
    if (copied)
        memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
    ::SelectObject(hCopyDC, hOld);
    ::DeleteDC(hCopyDC);
    ::DeleteObject(hCopy);
    return copied && WritePng(path, pixels.data(), width, height, width, scale);
}

std::wstring PicturePath(const std::wstring& subfolder, const std::wstring& name)
{
    std::string binary = GetEnv("QLM_BINARY_DIR");
    std::wstring folder = binary.empty() ? L"." : UnixToWindowsPath(binary);
    // CreateDirectoryW makes one level per call, so the parent comes first; a folder that already
    // exists does no harm.
    for (const std::wstring& part : {std::wstring(L"pictures"), subfolder}) {
        folder += L"\\" + part;
        ::CreateDirectoryW(folder.c_str(), NULL);
    }
    return folder + L"\\" + name;
}

}  // namespace qlmtest
