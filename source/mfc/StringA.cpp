// CStringA and its conversions to and from CString.
#include "AfxStringA.h"
#include "AfxException.h"
#include <algorithm>

// Converts between wide and ANSI text in the process code page. The measured size includes the
// terminator, so n - 1 characters are kept and the final NUL lands in the string's own terminator
// slot.
CStringA::CStringA(LPCWSTR psz)
{
    if (psz == NULL || psz[0] == 0)
        return;
    int n = WideCharToMultiByte(CP_ACP, 0, psz, -1, NULL, 0, NULL, NULL);
    if (n > 1) {
        m_str.resize(n - 1);
        WideCharToMultiByte(CP_ACP, 0, psz, -1, &m_str[0], n, NULL, NULL);
    }
}

char CStringA::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[nIndex];
}

LPSTR CStringA::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize(nMinBufLength);
    return &m_str[0];
}

void CStringA::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first NUL.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_str.c_str(), m_str.size());
    m_str.resize(std::min<size_t>(nNewLength, m_str.size()));
}

// Passing the length keeps embedded NULs.
CString::CString(const CStringA& other) : CString(other.GetString(), other.GetLength()) {}

CString& CString::operator=(const CStringA& other) { return *this = CString(other); }
