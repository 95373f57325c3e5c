/*
 * Gathers small pieces in m_held and writes them as blocks. The caller must end with Flush, or the
 * last held bytes do not reach the file.
 */
#include "DownloadWriter.h"

namespace {

const size_t kBlockSize = 256 * 1024;

}  // namespace

bool CDownloadWriter::Write(const char* data, size_t size)
{
    // Held bytes go out first, so a large piece written directly below still lands after them.
    if (m_held.size() + size > kBlockSize && !Flush())
        return false;
    if (size >= kBlockSize)
        return WriteOut(data, size);
    if (!m_file)
        return false;
    if (m_held.capacity() < kBlockSize)
        m_held.reserve(kBlockSize);
    m_held.insert(m_held.end(), data, data + size);
    return true;
}

bool CDownloadWriter::Flush()
{
    const bool written = WriteOut(m_held.data(), m_held.size());
    m_held.clear();
    return written;
}

bool CDownloadWriter::WriteOut(const char* data, size_t size)
{
    if (m_file && size && fwrite(data, 1, size, m_file) != size)
        m_file = nullptr;  // a refused write ends the download: nothing after it may land
    return m_file != nullptr;
}
