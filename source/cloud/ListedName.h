// A name as a server lists it: bytes, which the program reads as UTF-8. A
// name that is not UTF-8 (Latin-1, as older servers, tools and archives still
// write names) cannot be told to the server again from the program's text,
// so it only gets a readable form, to be shown and held back.
#pragma once
#include <string>

// True when the bytes are UTF-8 in its shortest forms, without surrogates
// and nothing past U+10FFFF.
bool IsValidUtf8(const std::string& bytes);

// The name of the listed bytes: true with the decoded name when they are
// UTF-8; false with their readable form otherwise, in which what is UTF-8 is
// decoded and every other byte, and every '\', is written as \xHH ("café"
// in Latin-1 is caf\xE9). Two such names never share a readable form, and a
// readable form always holds a '\', which the scan refuses in every name a
// server gives in UTF-8: it stands for no other entry.
bool DecodeListedName(const std::string& bytes, std::wstring& name);
