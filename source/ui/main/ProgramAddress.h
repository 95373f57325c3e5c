// The project's one web address: the help command opens it and the About
// box links to it.
#pragma once

const wchar_t kProgramWebAddress[] = L"https://www.quillmere.org/";
