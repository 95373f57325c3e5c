// Helpers of the bitmap tests: the generated fixtures, pixel comparison and
// small images built in code.
#pragma once
#include <ExtBitmap.h>
#include <TestSupport.h>
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bmptest {

struct Fixture {
    std::string name;
    int cx = 0, cy = 0, resourceId = 0;
    std::string bmp;   // with file header
    std::string bgra;  // expected straight pixels, top row first

    // The packed DIB without the 14-byte file header.
    std::string Dib() const { return bmp.substr(14); }
};

// Written at build time beside the test programs.
inline std::wstring FixtureDir()
{
    wchar_t path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L'\\')) + L"\\fixtures";
}

inline std::vector<Fixture> LoadFixtures()
{
    std::vector<Fixture> all;
    std::string listing;
    if (!qlmtest::ReadFileBytes(FixtureDir() + L"\\fixtures.txt", listing))
        return all;
    std::istringstream lines(listing);
    Fixture f;
    while (lines >> f.name >> f.cx >> f.cy >> f.resourceId) {
        std::wstring base = FixtureDir() + L"\\" + std::wstring(f.name.begin(), f.name.end());
        qlmtest::ReadFileBytes(base + L".bmp", f.bmp);
        qlmtest::ReadFileBytes(base + L".bgra", f.bgra);
        all.push_back(f);
    }
    return all;
}

inline Fixture FixtureNamed(const std::string& name)
{
    for (const Fixture& f : LoadFixtures())
        if (f.name == name)
            return f;
    ADD_FAILURE() << "no fixture " << name;
    return Fixture();
}

// Every pixel of the image (through GetPixel) against straight BGRA bytes,
// top row first. Reports the first difference.
inline ::testing::AssertionResult PixelsEqual(const CExtBitmap& image, const std::string& bgra, int cx, int cy)
{
    CSize size = image.GetSize();
    if (size.cx != cx || size.cy != cy)
        return ::testing::AssertionFailure() << "size " << size.cx << "x" << size.cy << ", expected " << cx << "x" << cy;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            BYTE px[4];
            if (!image.GetPixel(x, y, px))
                return ::testing::AssertionFailure() << "GetPixel failed at " << x << "," << y;
            const BYTE* e = (const BYTE*)bgra.data() + ((size_t)y * cx + x) * 4;
            for (int c = 0; c < 4; ++c)
                if (px[c] != e[c])
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " channel " << c << ": " << (int)px[c] << ", expected "
                           << (int)e[c];
        }
    return ::testing::AssertionSuccess();
}

// A 32-bit image with alpha whose pixels come from f(x, y, pixel[4]).
inline CExtBitmap MakeImage(int cx, int cy, const std::function<void(int, int, BYTE*)>& f)
{
    CExtBitmap image;
    image.CreateFilled(RGB(0, 0, 0), CSize(cx, cy), 255);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            BYTE px[4];
            f(x, y, px);
            image.SetPixel(x, y, px);
        }
    return image;
}

inline std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

}  // namespace bmptest
