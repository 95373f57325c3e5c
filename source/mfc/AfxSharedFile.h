// CSharedFile: a memory file in global memory, for the clipboard and OLE
// data transfer.
#pragma once
#include "AfxMemFile.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Hands the memory to the caller (GlobalSize is the capacity, whole
    // steps of the growth size) and empties the file.
    HGLOBAL Detach();
    // Reads (and, with bAllowGrow, writes) memory that stays the caller's:
    // the length is GlobalSize(h) and nothing is freed here. Growing moves
    // the content into memory of our own.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = FALSE);
    void Close() override;

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;
    void GrowFile(SIZE_T dwNewLen) override;

    UINT m_nAllocFlags;
    UINT m_nSharedGrowBytes;
    HGLOBAL m_hGlobalMemory;
};
