// Element rules for strings.
#include "AfxElements.h"
#include "AfxException.h"

// Computes a string hash by multiplying by 33 and adding each character, and streams arrays of
// strings one by one in the archive's direction.
UINT AFXAPI AfxHashString(LPCWSTR key)
{
    UINT hash = 0;
    if (key != NULL) {
        while (*key)
            hash = (hash << 5) + hash + *key++;
    }
    return hash;
}

template <>
void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}
