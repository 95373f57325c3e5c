// The built program carries the toolkit's English colour names.
#include <gtest/gtest.h>

#include "ToolkitTestPaths.h"

#include <windows.h>

namespace {

TEST(ProgramResources, ColourNamesAreTheEnglishDefaults)
{
    const std::wstring path = toolkittest::BuiltProgramPath();
    HMODULE hProgram = ::LoadLibraryExW(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hProgram) << ::GetLastError();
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
        // The English table, whatever the test's own language.
        const UINT nBlock = nID / 16 + 1;
        HRSRC hBlock = ::FindResourceExW(hProgram, RT_STRING, MAKEINTRESOURCEW(nBlock),
                                         MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        ASSERT_NE(nullptr, hBlock) << nID;
        const WCHAR* pUnits = (const WCHAR*)::LockResource(::LoadResource(hProgram, hBlock));
        const DWORD nUnits = ::SizeofResource(hProgram, hBlock) / sizeof(WCHAR);
        DWORD nPos = 0;
        for (UINT k = 0; k < nID % 16 && nPos < nUnits; ++k)
            nPos += 1 + pUnits[nPos];
        ASSERT_LT(nPos, nUnits) << nID;
        const std::wstring text(pUnits + nPos + 1, pUnits[nPos]);
        EXPECT_EQ(kNames[i], text) << nID;
    }
    ::FreeLibrary(hProgram);
}

}  // namespace
