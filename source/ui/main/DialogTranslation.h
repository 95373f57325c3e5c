// The translation step every program dialog runs while a language file is
// loaded: each child with a text takes the loaded text numbered its control
// id + 2000.
#pragma once
#include <afxwin.h>

// Translates the children when a language table is loaded; true when it is.
bool TranslateDialog(CWnd& dialog);
