// The shell's small icons as the results trees show them: an index handed out
// for a file kind is the system list's index, the icon drawn from the copies
// has exactly the pixels the system list draws there on any background, and
// the list the tree gets has the icons' size and no images. The shell's own
// icons have an alpha channel and take the fast way.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "FrameTab.h"
#include "ResultIconList.h"
#include "TextConvert.h"

namespace {

HIMAGELIST SystemSmallIcons()
{
    SHFILEINFOW sfi = {};
    return (HIMAGELIST)::SHGetFileInfoW(L"C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
}

int SystemIndex(const std::wstring& name, DWORD attributes)
{
    SHFILEINFOW sfi = {};
    ::SHGetFileInfoW(name.c_str(), attributes, &sfi, sizeof(sfi),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    return sfi.iIcon;
}

// The 32-bit pixels of an icon-sized field of the colour after draw() drew
// into it at 0, 0.
template <typename Draw>
std::vector<DWORD> DrawnPixels(int cx, int cy, COLORREF background, Draw draw)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hdc = ::CreateCompatibleDC(NULL);
    HBITMAP hbm = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rc = {0, 0, cx, cy};
    HBRUSH hBrush = ::CreateSolidBrush(background);
    ::FillRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
    draw(hdc);
    ::GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(pBits), static_cast<const DWORD*>(pBits) + cx * cy);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return pixels;
}

const struct {
    const wchar_t* Name;
    DWORD Attributes;
} kKinds[] = {
    {L"docs", FILE_ATTRIBUTE_DIRECTORY}, {L"notes.txt", FILE_ATTRIBUTE_NORMAL},
    {L"setup.exe", FILE_ATTRIBUTE_NORMAL}, {L"photo.JPG", FILE_ATTRIBUTE_NORMAL},
    {L"README", FILE_ATTRIBUTE_NORMAL},    {L"data.qlmunknown", FILE_ATTRIBUTE_NORMAL},
};

TEST(ResultIconList, EachKindGetsTheSystemIndexAndDrawsTheSystemListsPixels)
{
    HIMAGELIST hSystem = SystemSmallIcons();
    ASSERT_NE(nullptr, hSystem);
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(hSystem, &cx, &cy);
    std::vector<int> handedOut;
    for (const auto& kind : kKinds) {
        const std::wstring probe = (kind.Attributes & FILE_ATTRIBUTE_DIRECTORY) ? L"folder" : kind.Name;
        const int index = CFrameTab::ShellIconIndex(kind.Name, kind.Attributes);
        EXPECT_EQ(SystemIndex(probe, kind.Attributes), index) << WideToUtf8(kind.Name);
        EXPECT_TRUE(ResultIconList::IsBlended(index)) << WideToUtf8(kind.Name) << ": the fast way";
        handedOut.push_back(index);
    }
    // Checked after all kinds are in: a later copy leaves earlier icons.
    const COLORREF backgrounds[] = {::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_HIGHLIGHT), RGB(40, 90, 160),
                                    RGB(0, 0, 0)};
    for (size_t k = 0; k < handedOut.size(); ++k)
        for (COLORREF background : backgrounds) {
            const int i = handedOut[k];
            const auto system =
                DrawnPixels(cx, cy, background, [&](HDC hdc) { ::ImageList_Draw(hSystem, i, hdc, 0, 0, ILD_NORMAL); });
            const auto copy =
                DrawnPixels(cx, cy, background, [&](HDC hdc) { EXPECT_TRUE(ResultIconList::Draw(hdc, i, 0, 0)); });
            EXPECT_EQ(system, copy) << WideToUtf8(kKinds[k].Name) << " background " << std::hex << background;
            EXPECT_NE(std::vector<DWORD>(system.size(), system[0]), system) << WideToUtf8(kKinds[k].Name);
        }
}

TEST(ResultIconList, TheTreesListHasTheIconsSizeAndNoImages)
{
    HIMAGELIST hRoom = ResultIconList::RoomList();
    ASSERT_NE(nullptr, hRoom);
    int cx = 0, cy = 0, sx = 0, sy = 0;
    ::ImageList_GetIconSize(hRoom, &cx, &cy);
    ::ImageList_GetIconSize(SystemSmallIcons(), &sx, &sy);
    EXPECT_EQ(sx, cx);
    EXPECT_EQ(sy, cy);
    CFrameTab::ShellIconIndex(L"x.txt", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(0, ::ImageList_GetImageCount(hRoom));
}

TEST(ResultIconList, IndicesOutsideTheSystemListDrawNothing)
{
    const int count = ::ImageList_GetImageCount(SystemSmallIcons());
    for (int index : {-1, count, count + 50}) {
        EXPECT_EQ(index, ResultIconList::Adopt(index));
        const auto pixels = DrawnPixels(16, 16, RGB(255, 255, 255), [&](HDC hdc) {
            EXPECT_FALSE(ResultIconList::Draw(hdc, index, 0, 0)) << index;
        });
        EXPECT_EQ(std::vector<DWORD>(pixels.size(), 0xFFFFFFu), pixels) << index;
    }
}

} // namespace
