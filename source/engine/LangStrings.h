// Every text the program shows is looked up by number: first in the table
// loaded from the chosen language file, then in the built-in English table,
// and "N/A" when neither has it. Dialog controls and menu items are
// translated only from a loaded file, by control or command id + 2000.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

struct SLangEntry {
    int32_t Id = 0;
    std::wstring Text;
};

// Offset of the ids of dialog controls and menu commands in a language file.
const int32_t kLangControlIdOffset = 2000;

// The loaded text for id, else the built-in one, else "N/A". The text stays
// valid until FreeLanguageTable. Never use the result as a printf format:
// a language file could hold conversion specifiers.
const wchar_t* GetLangString(int32_t id);

// The first loaded text for id, or nullptr; no built-in fallback.
const wchar_t* FindLoadedText(int32_t id);

// The built-in English text for id, or nullptr.
const wchar_t* FindBuiltInText(int32_t id);

// True while a language file's texts are loaded.
bool HasLoadedTexts();

// Adds one loaded entry (the language-file reader calls it line by line, in
// file order; the first entry of an id wins in every lookup).
void AddLoadedText(int32_t id, const std::wstring& text);

// The "#LanguageName" of the loaded file; empty while none is loaded.
const std::wstring& LoadedLanguageName();
void SetLoadedLanguageName(const std::wstring& name);

// Empties the loaded table and the language name.
void FreeLanguageTable();

// Child-window enumeration callback: a control with a non-empty text whose
// id + 2000 has a loaded text takes that text. Always continues.
BOOL CALLBACK TranslateChildText(HWND child, LPARAM unused);
