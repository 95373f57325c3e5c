// Files the build puts beside the toolkit test programs, or in the build's
// bin folder (the test programs live in <build>\tests\toolkit).
#pragma once
#include <windows.h>

#include <string>

namespace toolkittest {

inline std::wstring TestProgramFolder()
{
    wchar_t path[MAX_PATH * 4] = {0};
    const DWORD nLength = ::GetModuleFileNameW(NULL, path, MAX_PATH * 4);
    std::wstring folder(path, nLength);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

inline std::wstring BuiltProgramPath() { return TestProgramFolder() + L"\\..\\..\\bin\\Quillmere.exe"; }

inline std::wstring TestResourceModulePath() { return TestProgramFolder() + L"\\ResourceModule.dll"; }

}  // namespace toolkittest
