// CFile: a byte stream with a file position; the base of the memory, shared
// memory and IStream files. The base class works on a Win32 file handle.
#pragma once
#include "AfxObject.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
    static const HANDLE hFileNull;

    CFile();
    // Wraps a handle the caller opened; Close() closes it.
    explicit CFile(HANDLE hFile);
    ~CFile() override;

    // Read answers the bytes read (short at the end); the rest throw
    // CFileException on failure.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    HANDLE m_hFile;

protected:
    BOOL m_bCloseOnDelete;

private:
    [[noreturn]] void ThrowLastError() const;
};
