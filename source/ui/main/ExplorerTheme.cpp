/*
 * Resolves SetWindowTheme at run time, so the program needs no import from uxtheme.dll and a null
 * window is simply passed over.
 */
#include "ExplorerTheme.h"

namespace {

using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

SetWindowThemeFn FindSetWindowTheme()
{
    // Looked up once; the library stays loaded for the process.
    static const SetWindowThemeFn function = [] {
        HMODULE library = LoadLibraryW(L"uxtheme.dll");
        if (library == nullptr)
            return SetWindowThemeFn(nullptr);
        // The step through void* keeps compilers from warning about a cast between unrelated
        // function types.
        return reinterpret_cast<SetWindowThemeFn>(
            reinterpret_cast<void*>(GetProcAddress(library, "SetWindowTheme")));
    }();
    return function;
}

}  // namespace

void ApplyExplorerTheme(HWND window)
{
    SetWindowThemeFn function = FindSetWindowTheme();
    if (function != nullptr && window != nullptr)
        function(window, L"Explorer", nullptr);
}
