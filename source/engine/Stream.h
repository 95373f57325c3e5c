// Small stdio file helpers: open with a mode built from flags, size of an
// open file, close.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Mode flags of OpenStream: the first of read / write / read-update /
// write-update that is set, then append and binary.
enum EStreamMode : int {
    STREAM_READ = 1,           // "r"
    STREAM_WRITE = 2,          // "w"
    STREAM_READ_UPDATE = 4,    // "r+"
    STREAM_WRITE_UPDATE = 8,   // "w+"
    STREAM_APPEND = 16,        // "a"
    STREAM_BINARY = 32,        // "b"
};

// Closes a stream already held, then opens path. Shared: other readers and
// writers are allowed; otherwise they are denied. 0 on success, 2 on failure.
int OpenStream(FILE*& stream, const std::wstring& path, int modeFlags, bool shared);

// Size of the open file in bytes; the position is kept. -1 without a stream
// or when seeking fails.
int64_t GetStreamSize(FILE* stream);

// Closes the stream when there is one and clears the holder.
void CloseStream(FILE*& stream);
