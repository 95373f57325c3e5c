// Element rules shared by the collection templates: hashing, comparing and
// archiving elements. Specialise them for element types of your own.
#pragma once
#include "AfxArchive.h"
#include "AfxException.h"
#include <type_traits>

// The classic hash: integers, pointers and handles shift out 4 bits.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    return (UINT)((UINT_PTR)key >> 4);
}

// Strings: h = h * 33 + ch over the characters.
UINT AFXAPI AfxHashString(LPCWSTR key);
template <> inline UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key) { return AfxHashString(key); }
template <> inline UINT AFXAPI HashKey<LPWSTR>(LPWSTR key) { return AfxHashString(key); }
template <> inline UINT AFXAPI HashKey<const CString&>(const CString& key) { return AfxHashString(key); }
template <> inline UINT AFXAPI HashKey<CString>(CString key) { return AfxHashString(key); }

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Archive form of nCount elements: their raw bytes. Types that are not
// plain bytes need a specialisation; without one, archiving them throws
// CNotSupportedException.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        BYTE* p = (BYTE*)pElements;
        ULONGLONG bytes = (ULONGLONG)nCount * sizeof(TYPE);
        while (bytes > 0) {
            UINT chunk = bytes > 0x40000000 ? 0x40000000 : (UINT)bytes;
            if (ar.IsStoring()) {
                ar.Write(p, chunk);
            } else if (ar.Read(p, chunk) != chunk) {
                AfxThrowArchiveException(CArchiveException::endOfFile);
            }
            p += chunk;
            bytes -= chunk;
        }
    } else {
        AfxThrowNotSupportedException();
    }
}

template <>
void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount);

// How many archive bytes one element takes at least; used to refuse counts
// that cannot fit in the data left.
template <class TYPE>
constexpr ULONGLONG AfxMinStoredSize()
{
    return std::is_trivially_copyable<TYPE>::value ? sizeof(TYPE) : 1;
}
