// CStringA: a small narrow twin of CString; conversions go through the ANSI
// code page.
#pragma once
#include "AfxString.h"

// Holds narrow text in a std::string, for callers that need an LPCSTR. Wide input, CString
// included, passes through the LPCWSTR constructor, and the comparison operators after the class
// go through Compare(). In the inline members a NULL pointer counts as empty text.
class CStringA {
public:
    CStringA() {}
    CStringA(LPCSTR psz) : m_str(psz != NULL ? psz : "") {}
    // Copies exactly nLength bytes, embedded NULs included; a zero or negative length leaves the
    // string empty rather than measuring psz.
    CStringA(LPCSTR psz, int nLength) { if (psz != NULL && nLength > 0) m_str.assign(psz, nLength); }
    CStringA(LPCWSTR psz);
    CStringA(const CString& other) : CStringA(other.GetString()) {}

    CStringA& operator=(LPCSTR psz) { m_str = psz != NULL ? psz : ""; return *this; }
    // The conversion finishes in a temporary first, so the old text survives if it throws.
    CStringA& operator=(LPCWSTR psz) { return *this = CStringA(psz); }
    CStringA& operator=(const CString& other) { return *this = CStringA(other); }

    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const;

    CStringA& operator+=(LPCSTR psz) { if (psz != NULL) m_str += psz; return *this; }
    CStringA& operator+=(char ch) { m_str.push_back(ch); return *this; }
    // strcmp stops at the first NUL and is case-sensitive: "B" sorts before "a" (0x42 < 0x61).
    int Compare(LPCSTR psz) const { return strcmp(m_str.c_str(), psz != NULL ? psz : ""); }

    LPSTR GetBuffer(int nMinBufLength = 0);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};

inline bool operator==(const CStringA& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CStringA& b) { return b.Compare(a) == 0; }
inline bool operator==(const CStringA& a, const CStringA& b) { return a.Compare(b) == 0; }
inline bool operator!=(const CStringA& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(const CStringA& a, const CStringA& b) { return a.Compare(b) != 0; }
