/*
 * Compresses expected files on worker threads while one writer collects the results in order.
 * Expect queues a file, Work claims and compresses it, and Take hands the result over or tells the
 * writer to add the file itself. A file goes from WAITING through WORKING to READY or FAILED, and
 * GONE marks one no longer wanted. The mutex guards these states and the byte count.
 */
#include "ZipCompressAhead.h"

CZipCompressAhead::CZipCompressAhead(unsigned threads, Compressor compressor) : m_compressor(std::move(compressor))
{
    for (unsigned i = 0; i < threads; ++i) {
        try {
            m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // fewer workers; the writer adds what none took
        }
    }
}

CZipCompressAhead::~CZipCompressAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first flag ends workers that wait, the second is for those inside the compressor.
        m_stopping = true;
        m_abandon = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void CZipCompressAhead::Expect(const std::wstring& name, const std::wstring& source, uint64_t size)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files.push_back(SFile{name, source, size, WAITING, SCompressedAhead()});
        m_bySource.emplace(source, m_files.size() - 1);
    }
    m_changed.notify_one();
}

bool CZipCompressAhead::Take(const std::wstring& name, const std::wstring& source, SCompressedAhead& result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto found = m_bySource.find(source);
    if (found == m_bySource.end() || found->second < m_writerAt)
        return false;
    const size_t at = found->second;
    SFile& file = m_files[at];
    if (file.Name != name)
        return false;
    // What the writer passed by will not be asked for.
    for (size_t i = m_writerAt; i < at; ++i) Drop(m_files[i]);
    m_writerAt = at + 1;
    m_bySource.erase(found);
    if (file.State == WAITING) {
        file.State = GONE;  // quicker to add it now than to wait for a worker
        return false;
    }
    // The wait releases the lock, so Expect may add files meanwhile; the reference holds because a
    // deque does not move its elements when it grows at the end.
    m_changed.wait(lock, [&file] { return file.State != WORKING; });
    const bool ready = file.State == READY;
    if (ready) {
        result = std::move(file.Result);
        ++m_taken;
    }
    // The state is still READY after the move, so this also gives the bytes back.
    Drop(file);
    lock.unlock();
    m_changed.notify_all();
    return ready;
}

void CZipCompressAhead::Drop(SFile& file)
{
    if (file.State == WORKING) {
        file.State = GONE;  // the worker gives its bytes back when it is done
        return;
    }
    if (file.State == READY)
        m_bytesAhead -= file.Size;
    file.State = GONE;
    file.Result = SCompressedAhead();
}

void CZipCompressAhead::Work()
{
    // Kept across files, so each worker reuses its own compressor.
    std::unique_ptr<SDeflateState> compressor;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The limit is tested before a file is taken, so the total can pass it by one file: at 95
        // MiB, an 8 MiB file still brings it to 103.
        m_changed.wait(lock, [this] {
            return m_stopping || (m_nextToTake < m_files.size() && m_bytesAhead < kMostBytesAhead);
        });
        if (m_stopping)
            return;
        SFile& file = m_files[m_nextToTake++];
        if (file.State != WAITING)
            continue;
        if (file.Size > kLargestFile) {
            file.State = FAILED;
            continue;
        }
        file.State = WORKING;
        m_bytesAhead += file.Size;
        lock.unlock();
        SCompressedAhead result;
        const bool made = m_compressor(file.Name, file.Source, result, compressor, m_abandon);
        lock.lock();
        // Drop may have set GONE during the compression; the result is then discarded and its
        // bytes are returned here.
        if (file.State == WORKING && made) {
            file.Result = std::move(result);
            file.State = READY;
        } else {
            m_bytesAhead -= file.Size;
            if (file.State == WORKING)
                file.State = FAILED;
        }
        // Wakes a writer waiting in Take as well as workers held back by the limit.
        m_changed.notify_all();
    }
}
