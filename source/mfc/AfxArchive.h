// CArchive: the framework's binary serialisation over a CFile. Numbers are
// little-endian; strings and object references use the framework's stored
// forms.
#pragma once
#include "AfxFile.h"
#include "AfxString.h"
#include <type_traits>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Flushes a storing archive unless bNoFlushOnDelete or Abort was used.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_nBufPos == m_nBufEnd; }
    CFile* GetFile() const { return m_pFile; }

    // Answers the bytes read; fewer than asked at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    // Flushes and lets go of the file without closing it.
    void Close();
    // Lets go of the file without flushing; never throws.
    void Abort();

    // A WORD below 0xFFFF, else 0xFFFF followed by a DWORD.
    void WriteCount(DWORD_PTR dwCount);
    // Refuses (end of file) a count larger than the bytes that are left.
    DWORD_PTR ReadCount();

    // Class records and object references; one index counter serves both.
    void WriteClass(const CRuntimeClass* pClassRef);
    // Throws badClass for an unknown class, one not derived from the
    // requested class, or one that is not serialisable; badSchema for a
    // non-versionable class stored with another schema.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);
    void WriteObject(const CObject* pOb);
    // Checks the class before anything is constructed (badClass also when
    // the class has no creator); the new object is registered before its
    // Serialize runs, so later references to it resolve.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);

    // The schema stored with the object being loaded; reading resets it.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // The bytes still to be read, or (ULONGLONG)-1 when the file cannot say.
    ULONGLONG GetBytesLeft() const;
    // Throws endOfFile when nCount items of nItemSize bytes cannot be left.
    void CheckCount(ULONGLONG nCount, ULONGLONG nItemSize) const;

    CArchive& operator<<(BYTE by) { return WriteRaw(&by, 1); }
    CArchive& operator<<(WORD w) { return WriteRaw(&w, 2); }
    CArchive& operator<<(LONG l) { return WriteRaw(&l, 4); }
    CArchive& operator<<(DWORD dw) { return WriteRaw(&dw, 4); }
    CArchive& operator<<(int i) { return *this << (LONG)i; }
    CArchive& operator<<(UINT u) { return *this << (DWORD)u; }
    CArchive& operator<<(short w) { return *this << (WORD)w; }
    CArchive& operator<<(char ch) { return *this << (BYTE)ch; }
    CArchive& operator<<(wchar_t ch) { return *this << (WORD)ch; }
    CArchive& operator<<(bool b) { return *this << (BYTE)(b ? 1 : 0); }
    CArchive& operator<<(float f) { return WriteRaw(&f, 4); }
    CArchive& operator<<(double d) { return WriteRaw(&d, 8); }
    // Pointer-sized numbers (LPARAM, WPARAM, SIZE_T, pointers) are never
    // written silently as 8 bytes: callers cast to the width they mean.
    CArchive& operator<<(LONGLONG) = delete;
    CArchive& operator<<(ULONGLONG) = delete;

    CArchive& operator>>(BYTE& by) { return ReadRaw(&by, 1); }
    CArchive& operator>>(WORD& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(LONG& l) { return ReadRaw(&l, 4); }
    CArchive& operator>>(DWORD& dw) { return ReadRaw(&dw, 4); }
    CArchive& operator>>(int& i) { return ReadRaw(&i, 4); }
    CArchive& operator>>(UINT& u) { return ReadRaw(&u, 4); }
    CArchive& operator>>(short& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(char& ch) { return ReadRaw(&ch, 1); }
    CArchive& operator>>(wchar_t& ch) { return ReadRaw(&ch, 2); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(float& f) { return ReadRaw(&f, 4); }
    CArchive& operator>>(double& d) { return ReadRaw(&d, 8); }
    CArchive& operator>>(LONGLONG&) = delete;
    CArchive& operator>>(ULONGLONG&) = delete;

    // The framework's string form: FF FE FF, the length in UTF-16 units
    // (BYTE below 255, else FF + WORD below 0xFFFE, else FF FF FF + DWORD),
    // then the units. Loading also takes the narrow form (no marker).
    void WriteString(const CString& str);
    void ReadString(CString& str);

    CFile* m_pFile;

private:
    CArchive& WriteRaw(const void* p, UINT n);
    // Reads exactly n bytes or throws endOfFile.
    CArchive& ReadRaw(void* p, UINT n);
    void FillBuffer();
    void RequireStoring() const;
    void RequireLoading() const;
    DWORD NextMapIndex();

    struct LoadedEntry {
        void* pointer;   // CRuntimeClass* or CObject*
        bool isClass;
        UINT schema;     // for classes: the stored schema
    };

    UINT m_nMode;
    UINT m_nObjectSchema;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos;
    size_t m_nBufEnd;
    DWORD m_nMapCount;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
};

CArchive& AFXAPI operator<<(CArchive& ar, const CString& str);
CArchive& AFXAPI operator>>(CArchive& ar, CString& str);
CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);

// Any other pointer must be an object pointer; void* and LPARAM-like values
// do not compile.
template <class T>
inline CArchive& operator<<(CArchive& ar, T* pOb)
{
    static_assert(std::is_base_of<CObject, typename std::remove_cv<T>::type>::value,
                  "only CObject pointers are archived; write other values at an explicit width");
    return ar << static_cast<const CObject*>(pOb);
}
