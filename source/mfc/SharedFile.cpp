// CSharedFile: CMemFile storage in (moveable) global memory.
#include "AfxSharedFile.h"
#include "AfxException.h"
#include <string.h>

// Backs a memory file with a global memory block that can be handed over as a handle. The block
// stays locked while the file uses it, so m_lpBuffer remains valid. m_bAutoDelete tells whether
// the block is ours to free or was lent through SetHandle.
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_nSharedGrowBytes(nGrowBytes), m_hGlobalMemory(NULL)
{
}

// Closing here matters: once the base destructor runs, virtual calls no longer reach this class's
// Free.
CSharedFile::~CSharedFile() { Close(); }

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL h = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (h == NULL)
        return NULL;
    m_hGlobalMemory = h;
    return (BYTE*)::GlobalLock(h);
}

BYTE* CSharedFile::Realloc(BYTE*, SIZE_T nBytes)
{
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL h = ::GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
    // A failed reallocation leaves the old block intact, so it is locked again for further use.
    if (h == NULL) {
        ::GlobalLock(m_hGlobalMemory);
        return NULL;
    }
    m_hGlobalMemory = h;
    return (BYTE*)::GlobalLock(h);
}

void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory != NULL) {
        ::GlobalUnlock(m_hGlobalMemory);
        ::GlobalFree(m_hGlobalMemory);
    }
    m_hGlobalMemory = NULL;
}

void CSharedFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (!m_bAutoDelete && m_hGlobalMemory != NULL) {
        // Foreign memory: copy into our own block and let the caller's go.
        if (m_nGrowBytes == 0)
            AfxThrowMemoryException();
        HGLOBAL foreign = m_hGlobalMemory;
        BYTE* content = m_lpBuffer;
        // Clearing the buffer makes the base class start a new block of ours; if that throws, the
        // lent block is put back.
        m_lpBuffer = NULL;
        m_nBufferSize = 0;
        m_bAutoDelete = TRUE;
        try {
            CMemFile::GrowFile(dwNewLen);
        } catch (...) {
            m_hGlobalMemory = foreign;
            m_lpBuffer = content;
            m_nBufferSize = m_nFileSize;
            m_bAutoDelete = FALSE;
            throw;
        }
        memcpy(m_lpBuffer, content, m_nFileSize);
        ::GlobalUnlock(foreign);
        return;
    }
    CMemFile::GrowFile(dwNewLen);
}

// The caller becomes owner of the unlocked block, and the file is left empty and reusable.
HGLOBAL CSharedFile::Detach()
{
    HGLOBAL h = m_hGlobalMemory;
    if (h != NULL)
        ::GlobalUnlock(h);
    m_hGlobalMemory = NULL;
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    Close();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = (BYTE*)::GlobalLock(hGlobalMemory);
    if (m_lpBuffer == NULL) {
        m_hGlobalMemory = NULL;
        AfxThrowMemoryException();
    }
    // GlobalSize may exceed the size once requested, so the file length can include extra bytes at
    // the end.
    m_nBufferSize = m_nFileSize = ::GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    // A growth step of 0 makes GrowFile throw instead of replacing the lent block.
    m_nGrowBytes = bAllowGrow ? m_nSharedGrowBytes : 0;
    m_bAutoDelete = FALSE;
}

void CSharedFile::Close()
{
    if (m_hGlobalMemory != NULL) {
        if (m_bAutoDelete)
            Free(m_lpBuffer);
        else
            ::GlobalUnlock(m_hGlobalMemory);
    }
    m_hGlobalMemory = NULL;
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_nGrowBytes = m_nSharedGrowBytes;
    m_bAutoDelete = TRUE;
}
