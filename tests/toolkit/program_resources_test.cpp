// The built program carries the toolkit's English colour names, the message
// box's captions and the hyperlink's hand cursor.
#include <gtest/gtest.h>

#include "ToolkitTestPaths.h"

#include <windows.h>

namespace {

// The English text of a string id, read from the module's string table
// block whatever the test's own language; false when it is missing.
bool ReadEnglishString(HMODULE hModule, UINT nID, std::wstring& text)
{
    // String tables are stored in blocks of 16, numbered from 1. Id 30302 is in block 30302 / 16 +
    // 1 = 1894, at position 30302 % 16 = 14.
    const UINT nBlock = nID / 16 + 1;
    HRSRC hBlock = ::FindResourceExW(hModule, RT_STRING, MAKEINTRESOURCEW(nBlock),
                                     MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (hBlock == NULL)
        return false;
    const WCHAR* pUnits = (const WCHAR*)::LockResource(::LoadResource(hModule, hBlock));
    // The size in UTF-16 units is the limit for the walk below, so a damaged block cannot lead it
    // past the end.
    const DWORD nUnits = ::SizeofResource(hModule, hBlock) / sizeof(WCHAR);
    DWORD nPos = 0;
    // An entry is a length followed by that many units, with no terminator. An unused id has
    // length 0, so it still moves the position on by one.
    for (UINT k = 0; k < nID % 16 && nPos < nUnits; ++k)
        nPos += 1 + pUnits[nPos];
    // Both the length and the text it announces must lie inside the block.
    if (nPos >= nUnits || nPos + 1 + pUnits[nPos] > nUnits)
        return false;
    // Copied, because the resource memory goes away with the module while the caller still uses
    // the text.
    text.assign(pUnits + nPos + 1, pUnits[nPos]);
    return true;
}

TEST(ProgramResources, ColourNamesAreTheEnglishDefaults)
{
    const std::wstring path = toolkittest::BuiltProgramPath();
    // Loaded as data only, so the program's resources can be read without running any of its code.
    HMODULE hProgram = ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hProgram) << ::GetLastError();
    // In id order from 30302 to 30341, so inserting or moving a name shifts those after it. The
    // space at the end of the pale green entry is part of the expected text.
    const wchar_t* kNames[] = {
        L"Black",      L"Brown",        L"Dark Olive Green", L"Dark Green",     L"Dark Teal",
        L"Dark blue",  L"Indigo",       L"Dark grey",        L"Dark red",       L"Orange",
        L"Dark yellow", L"Green",       L"Teal",             L"Blue",           L"Blue-grey",
        L"Grey - 40",  L"Red",          L"Light orange",     L"Lime",           L"Sea green",
        L"Aqua",       L"Light blue",   L"Violet",           L"Grey - 50",      L"Pink",
        L"Gold",       L"Yellow",       L"Bright green",     L"Turquoise",      L"Skyblue",
        L"Plum",       L"Light grey",   L"Rose",             L"Tan",            L"Light yellow",
        L"Pale green ", L"Pale turquoise", L"Pale blue",     L"Lavender",       L"White",
    };
    for (UINT i = 0; i < 40; ++i) {
        const UINT nID = 30302 + i;
        std::wstring text;
        // A missing string ends the test here, while a wrong one is only reported and the loop
        // goes on.
        ASSERT_TRUE(ReadEnglishString(hProgram, nID, text)) << nID;
        EXPECT_EQ(kNames[i], text) << nID;
    }
    ::FreeLibrary(hProgram);
}

TEST(ProgramResources, MessageBoxCaptionsAreTheEnglishDefaults)
{
    const std::wstring path = toolkittest::BuiltProgramPath();
    HMODULE hProgram = ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hProgram) << ::GetLastError();
    // The ids run from 30742 to 30758. An ampersand marks the access key, so its place in the word
    // is compared too.
    const wchar_t* kCaptions[] = {
        L"&OK",        L"&Cancel",    L"&Abort",     L"&Retry",    L"&Ignore",   L"Ignore &all",
        L"&Yes",       L"Yes to &all", L"&No",       L"No to a&ll", L"&Continue", L"&Skip",
        L"Skip &all",  L"&Help",      L"Don't display this &message again.",
        L"Don't ask this &question again.", L"C&opy",
    };
    // The range spans two blocks: 30742 is position 6 of its block, and the eleventh caption, id
    // 30752, starts the next one.
    for (UINT i = 0; i < 17; ++i) {
        const UINT nID = 30742 + i;
        std::wstring text;
        ASSERT_TRUE(ReadEnglishString(hProgram, nID, text)) << nID;
        EXPECT_EQ(kCaptions[i], text) << nID;
    }
    ::FreeLibrary(hProgram);
}

TEST(ProgramResources, HandCursorIsAPointingHandWithItsHotSpot)
{
    const std::wstring path = toolkittest::BuiltProgramPath();
    HMODULE hProgram = ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hProgram) << ::GetLastError();
    // The group resource does not hold the picture itself, only a directory of images, so the
    // lookup takes two steps.
    HRSRC hGroup = ::FindResourceW(hProgram, MAKEINTRESOURCEW(30264), RT_GROUP_CURSOR);
    ASSERT_NE(nullptr, hGroup);
    // The group: a 6-byte header, then 14-byte entries ending with the id of
    // the cursor image.
    const BYTE* pGroup = (const BYTE*)::LockResource(::LoadResource(hProgram, hGroup));
    // Makes sure that the header and one full entry are there before they are read through raw
    // pointers.
    ASSERT_GE(::SizeofResource(hProgram, hGroup), 6u + 14u);
    // The image count is the third 16-bit word of the header, at offset 4.
    const WORD nEntries = *(const WORD*)(pGroup + 4);
    ASSERT_GE(nEntries, 1);
    // The id is the last word of the 14-byte entry, at offset 12, which is offset 18 in the
    // resource.
    const WORD nImageID = *(const WORD*)(pGroup + 6 + 12);
    HRSRC hImage = ::FindResourceW(hProgram, MAKEINTRESOURCEW(nImageID), RT_CURSOR);
    ASSERT_NE(nullptr, hImage);
    // A cursor image starts with its hot spot, then a 32 x 32 bitmap header
    // (twice the height: mask and colour).
    const BYTE* pImage = (const BYTE*)::LockResource(::LoadResource(hProgram, hImage));
    // The hot spot is two 16-bit words, x then y. They take up 4 bytes, which is why the bitmap
    // header is read from offset 4.
    EXPECT_EQ(5, *(const WORD*)pImage);
    EXPECT_EQ(0, *(const WORD*)(pImage + 2));
    const BITMAPINFOHEADER* pHeader = (const BITMAPINFOHEADER*)(pImage + 4);
    EXPECT_EQ(32, pHeader->biWidth);
    EXPECT_EQ(64, pHeader->biHeight);
    ::FreeLibrary(hProgram);
}

}  // namespace
