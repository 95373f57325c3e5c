// Writer of ZIP archives (PKWARE APPNOTE layout, no ZIP64): files stored or
// compressed with the program's own Deflate, folders, extended time stamps.
// An archive is written under a temporary name beside its final one and takes
// the final name only when it is closed completely, so that a previous archive
// of that name survives a failed or abandoned run.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Result codes of the writer.
enum : DWORD {
    ZIP_OK = 0,
    ZIP_CANNOT_OPEN = 0x200,   // archive or source cannot be created or opened, or its information read
    ZIP_WRITE_FAILED = 0x400,  // a write fell short, or the compressor reported an inconsistency
    ZIP_STOPPED = 0x800,       // the progress callback stopped the file; it was left out of the archive
    ZIP_TOO_LARGE = 0x1000,    // the file, its name or the archive does not fit the format's 16/32-bit fields
    ZIP_EMPTY_NAME = 0x10000,
};

// Progress of a compressed file: its size and the bytes compressed so far.
// Returns 0 to go on, anything else to stop.
typedef int (*ZipProgressCallback)(const uint64_t* total, const uint64_t* done, void* data);

class CZipWriter;

// Creates the archive (replacing an existing file of that name when it is
// closed); null when it cannot be created (GetLastError tells why).
CZipWriter* ZipArchiveOpen(const wchar_t* path);

// Adds a file under an entry name (backslash or slash separators).
// A failed or stopped addition leaves no trace in the archive.
DWORD ZipArchiveAddFile(CZipWriter* zip, const wchar_t* name, const wchar_t* sourcePath, ZipProgressCallback progress,
                        void* data);

// Lets worker threads compress the files named by ZipArchiveExpectFile ahead
// of their ZipArchiveAddFile (1 or fewer: none). The archive's bytes stay
// those a single thread writes; only the time changes.
void ZipArchiveCompressAhead(CZipWriter* zip, unsigned threads);

// Names the next file that will be added (entry name and source as
// ZipArchiveAddFile will get them, and its size as last seen), so that a
// worker may compress it ahead. A file compressed ahead that has changed by
// the time it is added is compressed again; a file never added costs only
// the work.
void ZipArchiveExpectFile(CZipWriter* zip, const wchar_t* name, const wchar_t* sourcePath, uint64_t size);

// Entries so far written from a worker's result (for the benchmarks and
// tests: the count says nothing about the archive, which is the same).
size_t ZipArchiveCompressedAheadCount(const CZipWriter* zip);

// Adds a folder entry; a trailing '/' is added when missing.
DWORD ZipArchiveAddFolder(CZipWriter* zip, const wchar_t* name);

// Writes the central directory, closes the file and gives it its final name.
// The handle is freed in every case.
DWORD ZipArchiveClose(CZipWriter* zip);

// Abandons the archive: the temporary file is deleted, an existing archive of
// the final name is left as it was. The handle is freed.
void ZipArchiveDiscard(CZipWriter* zip);
