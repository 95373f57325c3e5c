// Language files: "*.lng" files in the folder "Languages" beside the
// executable, UTF-8 text that gives the program's texts in another language.
//
// A file's first line loses its first three bytes (the byte-order mark)
// unless it begins with "#". Header lines are "#LanguageName=<name>" and
// "#ID=<decimal language id>"; text lines are "<number>=<text>" (blanks
// before the number and before the text are skipped). A line ends at "\n",
// at the end of the file or after 257 bytes, but never inside a UTF-8
// character; "\r" bytes are dropped and do not count; empty lines are
// skipped. A file is outside input: nothing in it can make the reader write
// or read past its buffers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Why a line of a language file was not loaded as it stands.
enum class ELanguageLineIssue {
    NoEqualsSign,    // neither a header nor a text line: skipped
    NoNumber,        // no digits before the "=": skipped
    NumberTooLarge,  // the number does not fit in 32 bits: skipped
    CutLine,         // the rest of a physical line longer than 257 bytes,
                     // read as a further line (and loaded when it is one)
};

struct SLanguageLineIssue {
    int32_t Line = 0;  // physical line of the file, from 1
    ELanguageLineIssue Reason = ELanguageLineIssue::NoEqualsSign;
};

using LanguageFileReport = std::vector<SLanguageLineIssue>;

// Appends the file's text lines to the loaded table (LangStrings.h) and keeps
// its "#LanguageName". Lines that cannot be loaded are skipped and, when a
// report is given, listed in it; the rest of the file still loads. False only
// when the file cannot be opened (nothing changes then).
bool LoadLanguageFile(const std::wstring& path, LanguageFileReport* report = nullptr);

// Reads only the header of a file: its first line (of any kind) and the lines
// after it up to the first that does not begin with "#". id and name are
// cleared first, then filled from "#ID" (0 unless a 32-bit decimal number)
// and "#LanguageName". False when the file cannot be opened.
bool ReadLanguageFileHeader(const std::wstring& path, int32_t& id, std::wstring& name);

// Gives the toolkit the language of its own texts. The engine links no
// toolkit: the caller passes the toolkit's function.
using SetToolkitLanguageFn = void (*)(LANGID toolkitLanguage);

// The file name in "Languages" and the toolkit language of a program language
// id; false for any id without a file (English 1033 and 0 included).
bool FindLanguageFile(int32_t languageId, std::wstring& fileName, LANGID& toolkitLanguage);

// "<folder of the executable>\Languages"; empty when it cannot be found.
std::wstring LanguageFolder();

// Loads the file of languageId from folder and gives the toolkit its
// language. An id without a file does nothing at all; a missing or
// unreadable file leaves the English texts but still sets the toolkit's
// language; an empty folder loads nothing.
void LoadLanguageFromFolder(const std::wstring& folder, int32_t languageId, SetToolkitLanguageFn setToolkitLanguage,
                            LanguageFileReport* report = nullptr);

// Called once at start, with the "Lang" setting: LoadLanguageFromFolder on
// LanguageFolder().
void LoadLanguage(int32_t languageId, SetToolkitLanguageFn setToolkitLanguage, LanguageFileReport* report = nullptr);
