// Compression of an archive's coming entries on worker threads, ahead of the
// writer that adds them one by one. The writer is told the files it will add,
// in order; workers take them in that order and keep each result in memory
// (at most a bounded amount at a time) until the writer asks for it. Only the
// work moves: the writer still writes every entry itself, in its own order,
// so the archive is the same as one written on a single thread.
#pragma once
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <deque>
#include <unordered_map>
#include <vector>

#include "Deflate.h"

// What a worker made of one file.
struct SCompressedAhead {
    BY_HANDLE_FILE_INFORMATION Info = {};  // of the open source, as the file was read
    bool Executable = false;
    uint32_t Crc = 0;
    uint64_t BytesRead = 0;
    std::vector<uint8_t> Data;  // the complete Deflate stream
};

class CZipCompressAhead {
public:
    // Compresses the named source file into the result; false when it cannot
    // (the writer then adds the file itself and meets the same failure).
    // abandon turns true when the result is no longer wanted.
    // compressor: the worker's own, made on its first file.
    using Compressor =
        std::function<bool(const std::wstring& name, const std::wstring& source, SCompressedAhead& result,
                           std::unique_ptr<SDeflateState>& compressor, const std::atomic<bool>& abandon)>;

    // Files larger than this are left to the writer, which streams them.
    static const uint64_t kLargestFile = 8u << 20;
    // Bytes of sources taken by the workers and not yet handed to the writer.
    static const uint64_t kMostBytesAhead = 96u << 20;

    CZipCompressAhead(unsigned threads, Compressor compressor);
    // Stops the workers; results not taken are dropped.
    ~CZipCompressAhead();
    CZipCompressAhead(const CZipCompressAhead&) = delete;
    CZipCompressAhead& operator=(const CZipCompressAhead&) = delete;

    // The next file the writer will add (its size as the scan saw it).
    void Expect(const std::wstring& name, const std::wstring& source, uint64_t size);
    // The result for this file when a worker compressed it; false when the
    // writer must add it itself. Files expected before it and never asked
    // for are dropped.
    bool Take(const std::wstring& name, const std::wstring& source, SCompressedAhead& result);
    // Entries so far handed over from a worker's result.
    size_t TakenCount() const { return m_taken; }

private:
    enum EState : uint8_t { WAITING, WORKING, READY, FAILED, GONE };
    struct SFile {
        std::wstring Name;
        std::wstring Source;
        uint64_t Size;
        EState State = WAITING;
        SCompressedAhead Result;
    };

    void Work();
    // Drops a file's result and gives its bytes back to the workers.
    void Drop(SFile& file);

    Compressor m_compressor;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SFile> m_files;  // in the order the writer adds them; places never move
    std::unordered_map<std::wstring, size_t> m_bySource;  // the latest expected file of each source
    size_t m_nextToTake = 0;  // first file a worker may take
    size_t m_writerAt = 0;    // first file the writer has not passed
    uint64_t m_bytesAhead = 0;
    size_t m_taken = 0;
    bool m_stopping = false;
    std::atomic<bool> m_abandon{false};
    std::vector<std::thread> m_workers;
};
