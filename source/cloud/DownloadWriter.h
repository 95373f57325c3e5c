// A download's writer: libcurl hands a transfer's body over in pieces of at
// most 16 KiB; they are written to the file in blocks of up to 256 KiB. Under
// Wine every file write is a costly system call, and a 200 MB download
// written piece by piece spent much of its time there; a block that still
// fits the processor's cache is copied on into the file's pages at once
// (4 MiB blocks went through memory twice and took 1.7 times curl's time).
#pragma once

#include <cstdio>
#include <vector>

class CDownloadWriter {
public:
    explicit CDownloadWriter(FILE* file) : m_file(file) {}
    // Takes a piece; false when the file refused a write (nothing more is taken).
    bool Write(const char* data, size_t size);
    // Writes what is held; false when the file refused it.
    bool Flush();

private:
    bool WriteOut(const char* data, size_t size);

    FILE* m_file;
    std::vector<char> m_held;
};
