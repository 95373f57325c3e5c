// COleStreamFile: a CFile over a COM IStream, so archives can read and write
// streams (for example CreateStreamOnHGlobal ones).
#pragma once
#include "AfxFile.h"
#include <objidl.h>

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
public:
    // Takes over the caller's reference; Close() releases it.
    explicit COleStreamFile(LPSTREAM lpStream = NULL);
    ~COleStreamFile() override;

    void Attach(LPSTREAM lpStream);
    // Gives the reference back to the caller without releasing it.
    LPSTREAM Detach();
    IStream* GetStream() const { return m_lpStream; }

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

protected:
    LPSTREAM m_lpStream;
};
