// The MD5 digest of a stream's bytes, as services give a stored file's
// checksum: to tell whether a file they hold is the one sent.
#pragma once

#include <cstdio>
#include <string>

// The digest of source's bytes from its position to its end, in lower-case
// hexadecimal; false when the stream cannot be read or the system has no MD5.
bool StreamMd5(FILE* source, std::string& hex);
