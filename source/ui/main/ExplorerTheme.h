// Gives trees and lists of the program's windows the "Explorer" visual
// theme. SetWindowTheme is looked up by name in uxtheme.dll on first use and
// kept for the program's lifetime; nothing happens without it.
#pragma once
#include <windows.h>

void ApplyExplorerTheme(HWND window);
