// CArchive: buffering, numbers, counts and strings.
#include "AfxArchive.h"
#include "AfxException.h"
#include <string.h>

// Moves bytes between the caller and a CFile through one buffer, and builds counts and strings on
// top of Read and Write. When storing, m_nBufEnd marks the end of the bytes waiting to be written;
// when loading, m_nBufPos to m_nBufEnd is the part read ahead but not yet used. Call Close before
// using the file elsewhere: it writes out or gives back what the buffer holds, then detaches the
// file. The file itself is never deleted here and stays the caller's.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nObjectSchema((UINT)-1), m_nBufPos(0), m_nBufEnd(0), m_nMapCount(1)
{
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    // A tiny buffer would only slow things down; the stored bytes do not
    // depend on it.
    m_buffer.resize(nBufSize < 128 ? 128 : (size_t)nBufSize);
    // Index 0 is the null reference.
    m_loadArray.push_back(LoadedEntry{NULL, false, 0});
}

CArchive::~CArchive()
{
    if (m_pFile == NULL)
        return;
    // Abort detaches without flushing, so with this mode bit the bytes still waiting in the buffer
    // are dropped.
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    // A destructor must not throw: a failed final flush is dropped.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
        Abort();
    } catch (...) {
        Abort();
    }
}

void CArchive::RequireStoring() const
{
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

void CArchive::RequireLoading() const
{
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

CArchive& CArchive::WriteRaw(const void* p, UINT n)
{
    Write(p, n);
    return *this;
}

// Read may return fewer bytes at the end of the file; fixed-size values cannot use a partial
// result, so a short read throws here.
CArchive& CArchive::ReadRaw(void* p, UINT n)
{
    if (Read(p, n) != n)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    RequireStoring();
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException);
    const BYTE* p = (const BYTE*)lpBuf;
    // Data larger than the free space goes in pieces: with an empty 128-byte buffer, 300 bytes are
    // copied as 128, 128 and 44, and the last 44 wait for the next Flush.
    while (nMax > 0) {
        if (m_nBufEnd == m_buffer.size())
            Flush();
        size_t n = m_buffer.size() - m_nBufEnd;
        if (n > nMax)
            n = nMax;
        memcpy(&m_buffer[m_nBufEnd], p, n);
        m_nBufEnd += n;
        p += n;
        nMax -= (UINT)n;
    }
}

void CArchive::FillBuffer()
{
    m_nBufPos = 0;
    m_nBufEnd = m_pFile->Read(&m_buffer[0], (UINT)m_buffer.size());
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    RequireLoading();
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException);
    BYTE* p = (BYTE*)lpBuf;
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufPos == m_nBufEnd) {
            FillBuffer();
            // An empty refill means the end of the file; the loop stops and the caller learns of
            // it from the short count.
            if (m_nBufEnd == 0)
                break;
        }
        size_t n = m_nBufEnd - m_nBufPos;
        if (n > nMax - done)
            n = nMax - done;
        memcpy(p + done, &m_buffer[m_nBufPos], n);
        m_nBufPos += n;
        done += (UINT)n;
    }
    return done;
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        if (m_nBufEnd > 0) {
            size_t n = m_nBufEnd;
            // Marked empty before the write, so if Write throws, a later Flush does not send the
            // same bytes again.
            m_nBufEnd = 0;
            m_pFile->Write(&m_buffer[0], (UINT)n);
        }
        m_pFile->Flush();
    } else if (m_nBufPos != m_nBufEnd) {
        // Give back what was read ahead, so the file stands right after the
        // archive's data.
        LONGLONG unread = (LONGLONG)(m_nBufEnd - m_nBufPos);
        // With 4096 bytes buffered and 100 used, the file moves back by 3996.
        m_nBufPos = m_nBufEnd = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

// A second call does nothing, because Flush returns at once when no file is attached. If Flush
// throws, the file stays attached; the destructor then falls back to Abort.
void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

void CArchive::Abort()
{
    m_pFile = NULL;
    m_nBufPos = m_nBufEnd = 0;
}

// Counts the unread buffer plus the rest of the file. The value -1 means the file could not tell,
// and CheckCount then lets the count pass.
ULONGLONG CArchive::GetBytesLeft() const
{
    if (m_pFile == NULL || IsStoring())
        return 0;
    try {
        ULONGLONG length = m_pFile->GetLength();
        ULONGLONG position = m_pFile->GetPosition();
        return (m_nBufEnd - m_nBufPos) + (length > position ? length - position : 0);
    } catch (CException* e) {
        e->Delete();
        return (ULONGLONG)-1;
    }
}

void CArchive::CheckCount(ULONGLONG nCount, ULONGLONG nItemSize) const
{
    ULONGLONG left = GetBytesLeft();
    if (left == (ULONGLONG)-1 || nItemSize == 0)
        return;
    // Dividing avoids the overflow that nCount * nItemSize could have. With 10 bytes left and
    // 4-byte items, 10 / 4 = 2, so a count of 3 is refused before memory is reserved for it.
    if (nCount > left / nItemSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is the escape value, so a count of exactly 65535 already needs the long form: 0xFFFF,
    // then the DWORD 65535.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
    } else {
        if (dwCount > 0xFFFFFFFFu)
            AfxThrowArchiveException(CArchiveException::genericException);
        *this << (WORD)0xFFFF;
        *this << (DWORD)dwCount;
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    DWORD_PTR count = wCount;
    if (wCount == 0xFFFF) {
        DWORD dwCount;
        *this >> dwCount;
        count = dwCount;
    }
    // Every stored item takes at least one byte.
    CheckCount(count, 1);
    return count;
}

// Gives the schema once: the value is reset to -1, so a second call for the same object returns
// -1.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return schema;
}

// The 0xFF, 0xFFFE prefix marks wide text, then the length follows in the shortest form that fits.
// Three characters give 0xFF, 0xFFFE, 3 and 6 bytes of text; 300 give 0xFF, 0xFFFE, 0xFF, the WORD
// 300 and 600 bytes.
void CArchive::WriteString(const CString& str)
{
    DWORD length = (DWORD)str.GetLength();
    *this << (BYTE)0xFF << (WORD)0xFFFE;
    if (length < 0xFF) {
        *this << (BYTE)length;
    } else if (length < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)length;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << length;
    }
    Write(str.GetString(), length * sizeof(WCHAR));
}

void CArchive::ReadString(CString& str)
{
    bool wide = false;
    DWORD length;
    BYTE bLength;
    *this >> bLength;
    length = bLength;
    if (bLength == 0xFF) {
        WORD wLength;
        *this >> wLength;
        // After the wide mark the length starts over with a byte; without it, this WORD is already
        // the length of narrow text.
        if (wLength == 0xFFFE) {
            wide = true;
            *this >> bLength;
            length = bLength;
            if (bLength == 0xFF) {
                *this >> wLength;
                length = wLength;
            }
        } else {
            length = wLength;
        }
        if (length == 0xFFFF) {
            DWORD dwLength;
            *this >> dwLength;
            length = dwLength;
        }
    }
    UINT unit = wide ? sizeof(WCHAR) : 1;
    CheckCount(length, unit);
    // Still needed when CheckCount could not find the file size: it keeps length * unit and the
    // int casts below in range, at most 0x3FFFFFFF wide characters.
    if (length > 0x7FFFFFFF / unit)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (wide) {
        // Read into a local string first, so str keeps its old value if ReadRaw throws.
        CString text;
        LPWSTR p = text.GetBufferSetLength((int)length);
        ReadRaw(p, length * unit);
        text.ReleaseBuffer((int)length);
        str = text;
    } else {
        std::vector<char> bytes(length);
        if (length > 0)
            ReadRaw(&bytes[0], length);
        str = CString(length > 0 ? &bytes[0] : "", (int)length);
    }
}

CArchive& AFXAPI operator<<(CArchive& ar, const CString& str)
{
    ar.WriteString(str);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& str)
{
    ar.ReadString(str);
    return ar;
}
