// COleStreamFile: CFile operations mapped to IStream methods.
#include "AfxStreamFile.h"
#include "AfxException.h"

// Carries out file calls on an IStream and turns failed HRESULTs into file exceptions. The object
// owns one reference to the stream: the constructor and Attach take it over without AddRef, Abort
// releases it, and Detach hands it to the caller. Most operations throw when no stream is
// attached, while Flush and Close then do nothing.
IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {
void ThrowIfFailed(HRESULT hr)
{
    // Success codes such as S_FALSE pass, so a read at the end of the stream can return a short
    // count.
    if (FAILED(hr))
        AfxThrowFileException(CFileException::genericException, (LONG)hr);
}

IStream* Require(IStream* stream)
{
    if (stream == NULL)
        AfxThrowFileException(CFileException::invalidFile);
    return stream;
}
}  // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() { Abort(); }

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    Abort();
    m_lpStream = lpStream;
}

LPSTREAM COleStreamFile::Detach()
{
    LPSTREAM stream = m_lpStream;
    m_lpStream = NULL;
    return stream;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    ULONG read = 0;
    // An empty transfer returns before Require, so it works even without a stream.
    if (nCount == 0)
        return 0;
    ThrowIfFailed(Require(m_lpStream)->Read(lpBuf, nCount, &read));
    return read;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    ULONG written = 0;
    if (nCount == 0)
        return;
    ThrowIfFailed(Require(m_lpStream)->Write(lpBuf, nCount, &written));
    // A stream may report success for a partial write; that is treated as a full disk.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER move;
    ULARGE_INTEGER position;
    move.QuadPart = lOff;
    // begin/current/end are STREAM_SEEK_SET/CUR/END.
    ThrowIfFailed(Require(m_lpStream)->Seek(move, nFrom, &position));
    return position.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const
{
    STATSTG stat;
    // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed.
    ThrowIfFailed(Require(m_lpStream)->Stat(&stat, STATFLAG_NONAME));
    return stat.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen)
{
    ULARGE_INTEGER size;
    size.QuadPart = dwNewLen;
    ThrowIfFailed(Require(m_lpStream)->SetSize(size));
}

ULONGLONG COleStreamFile::GetPosition() const
{
    LARGE_INTEGER zero;
    ULARGE_INTEGER position;
    zero.QuadPart = 0;
    // Moving by zero from the current position only reports it.
    ThrowIfFailed(Require(m_lpStream)->Seek(zero, STREAM_SEEK_CUR, &position));
    return position.QuadPart;
}

void COleStreamFile::Flush()
{
    // Memory streams answer E_NOTIMPL or S_OK; neither loses data.
    if (m_lpStream != NULL) {
        HRESULT hr = m_lpStream->Commit(STGC_DEFAULT);
        if (FAILED(hr) && hr != E_NOTIMPL)
            ThrowIfFailed(hr);
    }
}

// Does not commit; call Flush first where the stream needs it.
void COleStreamFile::Close() { Abort(); }

void COleStreamFile::Abort()
{
    if (m_lpStream != NULL)
        m_lpStream->Release();
    // Clearing the pointer makes a second call harmless, such as Close followed by the destructor.
    m_lpStream = NULL;
}
