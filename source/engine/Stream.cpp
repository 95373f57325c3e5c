/*
 * Opens, measures and closes stdio files through the caller's FILE pointer, which is null whenever
 * nothing is open, so a repeated close does nothing.
 */
#include "Stream.h"

#include <share.h>

int OpenStream(FILE*& stream, const std::wstring& path, int modeFlags, bool shared)
{
    CloseStream(stream);
    std::wstring mode;
    if (modeFlags & STREAM_READ)
        mode = L"r";
    else if (modeFlags & STREAM_WRITE)
        mode = L"w";
    else if (modeFlags & STREAM_READ_UPDATE)
        mode = L"r+";
    else if (modeFlags & STREAM_WRITE_UPDATE)
        mode = L"w+";
    if (modeFlags & STREAM_APPEND)
        mode += L"a";
    if (modeFlags & STREAM_BINARY)
        mode += L"b";
    // Binary alone (32) names no access mode; the stream held before is already closed by now.
    if (mode.empty() || mode == L"b")
        return 2;
    stream = _wfsopen(path.c_str(), mode.c_str(), shared ? _SH_DENYNO : _SH_DENYRW);
    return stream ? 0 : 2;
}

int64_t GetStreamSize(FILE* stream)
{
    if (!stream)
        return -1;
    // The 64-bit calls matter from 2 GB on, where ftell's 32-bit long on Windows runs out.
    const int64_t position = _ftelli64(stream);
    if (position < 0 || _fseeki64(stream, 0, SEEK_END) != 0)
        return -1;
    const int64_t size = _ftelli64(stream);
    _fseeki64(stream, position, SEEK_SET);
    return size;
}

void CloseStream(FILE*& stream)
{
    if (stream) {
        fclose(stream);
        stream = nullptr;
    }
}
