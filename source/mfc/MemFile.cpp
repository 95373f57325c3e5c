// CMemFile: file operations over a memory block.
#include "AfxMemFile.h"
#include "AfxException.h"
#include <stdlib.h>
#include <string.h>

// Provides file reading, writing and seeking over one block of memory. Buffer size, file length
// and position are kept apart: the length stays within the buffer, while the position may lie
// beyond both. Write and SetLength call GrowFile when the buffer is too small, and it throws if
// growth is off or memory runs out. m_bAutoDelete tells whether the block belongs to this object
// or to the caller of Attach.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

// Delegating first sets the buffer to NULL, which Attach tests before it frees anything.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(0)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // Derived classes free their own memory in their destructors; here only
    // what the base allocated.
    if (m_lpBuffer != NULL && m_bAutoDelete)
        CMemFile::Free(m_lpBuffer);
    m_lpBuffer = NULL;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // Without growth the buffer counts as existing content: 100 bytes give a length of 100. With
    // growth the same buffer starts as an empty file of length 0 to be written over.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    // The caller now holds the block and the file is empty, but the growth size stays, so new
    // writes can allocate again.
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return (BYTE*)malloc(nBytes); }
BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) { return (BYTE*)realloc(lpMem, nBytes); }
void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of the growth size, as callers size clipboard memory by it.
    SIZE_T newSize = m_nBufferSize;
    // With a step of 1024 and an empty buffer, a need of 1500 gives 1024, then 2048. The test
    // inside stops the sum from wrapping round.
    while (newSize < dwNewLen) {
        if (newSize > ((SIZE_T)-1) - m_nGrowBytes)
            AfxThrowMemoryException();
        newSize += m_nGrowBytes;
    }
    BYTE* newBuffer;
    if (m_lpBuffer == NULL) {
        newBuffer = Alloc(newSize);
    } else if (m_bAutoDelete) {
        newBuffer = Realloc(m_lpBuffer, newSize);
    } else {
        // Never reallocate bytes we do not own: copy them into our own block.
        newBuffer = Alloc(newSize);
        if (newBuffer != NULL)
            memcpy(newBuffer, m_lpBuffer, m_nFileSize);
    }
    if (newBuffer == NULL)
        AfxThrowMemoryException();
    // Members change only after the allocation succeeded, so the file keeps its old state when the
    // exception is thrown. An attached block is left to its owner.
    m_lpBuffer = newBuffer;
    m_nBufferSize = newSize;
    m_bAutoDelete = TRUE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    // Reads stop at the file length: with length 10 and position 8, a request for 5 returns 2.
    SIZE_T n = m_nFileSize - m_nPosition;
    if (n > nCount)
        n = nCount;
    memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Checked by subtraction, since the sum itself could wrap and look small enough to fit.
    if (m_nPosition > ((SIZE_T)-1) - nCount)
        AfxThrowFileException(CFileException::badSeek);
    if (m_nPosition + nCount > m_nBufferSize)
        GrowFile(m_nPosition + nCount);
    // A position beyond the end leaves a gap of zeros, not stale bytes.
    if (m_nPosition > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
    // Overwriting bytes in the middle leaves the length alone.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition : (LONGLONG)m_nFileSize;
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LONGLONG target = base + lOff;
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek);
    // Moving past the end is allowed and allocates nothing; Read then returns 0, and Write fills
    // the gap.
    m_nPosition = (SIZE_T)target;
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        GrowFile((SIZE_T)dwNewLen);
    if (dwNewLen > m_nFileSize)
        memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
    // Shrinking keeps the buffer but pulls the position back: at position 80, a new length of 50
    // moves it to 50.
    if (dwNewLen < m_nPosition)
        m_nPosition = (SIZE_T)dwNewLen;
    m_nFileSize = (SIZE_T)dwNewLen;
}

void CMemFile::Close()
{
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    // With the pointer NULL, the destructor does not free the block again; an attached block is
    // merely let go.
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
