// Conversions between UTF-8 (files, requests, remote names, credentials) and
// the program's UTF-16 texts, and small trimming helpers for paths.
#pragma once
#include <cstdint>
#include <string>

// Appends the UTF-16 form of the bytes; a length of 0 or less appends nothing.
// Code points above U+FFFF become surrogate pairs. A stray continuation byte
// is skipped; a byte that cannot start a complete, shortest-form sequence is
// kept as the code unit of the same value.
void Utf8ToWide(const char* bytes, int32_t length, std::wstring& out);

// Appends the UTF-8 form of the units; a surrogate pair becomes one 4-byte
// sequence. A lone surrogate is written as its 3-byte form.
void WideToUtf8(const wchar_t* units, int32_t count, std::string& out);

// Whole-string convenience forms.
std::wstring Utf8ToWide(const std::string& bytes);
std::string WideToUtf8(const std::wstring& text);

// Removes every occurrence of ch at the end of text ("D:\Data\\" -> "D:\Data").
void TrimTrailingChar(std::wstring& text, wchar_t ch);

// Removes every occurrence of ch at the start of text.
void TrimLeadingCharA(std::string& text, char ch);

// "//a/b" -> "a/b"; a text that does not begin with '/' is left alone.
void TrimLeadingSlashes(std::wstring& text);

// Every character lower- or upper-cased by the invariant locale's full
// Unicode mapping (not only A to Z), the same on every system language.
// Names are compared case-insensitively in upper case.
std::wstring ToLowerText(const std::wstring& text);
std::wstring ToUpperText(const std::wstring& text);
