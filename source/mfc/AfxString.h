// CString: the layer's wide string with MFC's operations and rules.
#pragma once
#include "AfxDefs.h"
#include <stdarg.h>
#include <string>

// Keeps UTF-16 text in one std::wstring and puts MFC's string interface around it. Readers get the
// text as a NUL-terminated LPCWSTR, through the implicit conversion or GetString(), and the
// comparison operators after the class all reduce to Compare(). Direct writing goes through
// GetBuffer() and must end with ReleaseBuffer(). CStringA is only declared ahead, because
// AfxStringA.h includes this header in turn.
class CStringA;

class CString {
public:
    CString() {}
    // Copying duplicates the characters, so a later change to one string does not show in the
    // other.
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    // A pointer below 0x10000 (MAKEINTRESOURCE) loads that string resource.
    CString(LPCWSTR psz);
    CString(LPCWSTR psz, int nLength);
    // Narrow text is converted through the ANSI code page.
    CString(LPCSTR psz);
    CString(LPCSTR psz, int nLength);
    CString(const CStringA& other);
    explicit CString(WCHAR ch, int nRepeat = 1);
    // unsigned char* converts to neither LPCWSTR nor LPCSTR by itself; the cast sends it through
    // the narrow constructor.
    CString(const unsigned char* psz) : CString((LPCSTR)psz) {}

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(LPCSTR psz);
    CString& operator=(WCHAR ch);
    CString& operator=(const CStringA& other);

    // Never NULL: an empty string gives a pointer to a terminator. The string owns the buffer, so
    // the pointer goes stale once the string is changed or destroyed.
    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    // Embedded NULs count: "ab" after AppendChar(0) has length 3, while code reading the LPCWSTR
    // stops after 2.
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Out-of-range indexes throw CInvalidArgException.
    WCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, WCHAR ch);
    WCHAR operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(LPCSTR psz);
    CString& operator+=(WCHAR ch);
    void Append(LPCWSTR psz) { *this += psz; }
    void Append(LPCWSTR psz, int nLength);
    void AppendChar(WCHAR ch) { m_str.push_back(ch); }

    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;
    int Collate(LPCWSTR psz) const;
    int CollateNoCase(LPCWSTR psz) const;

    // Windows CRT printf rules: %s wide, %S narrow, %I64d.
    void AFX_CDECL Format(LPCWSTR lpszFormat, ...);
    // The string object is not a bare pointer, so a CString passed for %s among the variable
    // arguments needs an explicit GetString(); no conversion happens there.
    void AFX_CDECL Format(UINT nFormatID, ...);
    void FormatV(LPCWSTR lpszFormat, va_list args);
    void AFX_CDECL AppendFormat(LPCWSTR lpszFormat, ...);
    void AppendFormatV(LPCWSTR lpszFormat, va_list args);

    int Find(WCHAR ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;

    // Editing; the counting forms return how many were replaced or removed,
    // Insert and Delete the new length.
    int Replace(WCHAR chOld, WCHAR chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(WCHAR ch);
    int Insert(int nIndex, WCHAR ch);
    int Insert(int nIndex, LPCWSTR psz);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(WCHAR chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(WCHAR chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();

    // Direct access: the buffer holds at least nMinBufLength characters plus
    // a terminator; ReleaseBuffer(-1) takes the length up to the first NUL.
    LPWSTR GetBuffer();
    // Writes through the pointer do not update m_str's size, so GetLength() and appends are
    // unreliable until ReleaseBuffer() has run. Any call that reallocates in between invalidates
    // the pointer.
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }

    // Reads string id from AfxGetResourceHandle(); FALSE (string unchanged)
    // when the string is missing or empty.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    BSTR AllocSysString() const;

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    // The WCHAR forms are needed because the character constructor is explicit: without them s +
    // L'x' would convert s to LPCWSTR and advance that pointer by 120 characters instead of
    // appending.
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

private:
    void AssignNarrow(LPCSTR psz, int nLength);
    std::wstring m_str;
};

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
// Without the LPCWSTR forms a mixed comparison would be ambiguous between building a CString and
// comparing addresses. At least one side must be a CString; two raw pointers still compare as
// addresses.
inline bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCWSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
// The operands are swapped, so the sign test flips: L"a" < b asks whether b compares greater than
// L"a".
inline bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCWSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCWSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCWSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCWSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCWSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCWSTR a, const CString& b) { return b.Compare(a) <= 0; }
