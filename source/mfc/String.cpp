// CString operations.
#include "AfxString.h"
#include "AfxException.h"
#include "AfxModule.h"
#include <algorithm>
#include <wchar.h>
#include <wctype.h>

namespace {
// Clamps a caller's index into [0, length], as every CString edit does.
int ClampIndex(int nIndex, int nLength)
{
    // The length itself is allowed, so an insert can go at the very end. With length 5, -3 becomes
    // 0 and 9 becomes 5.
    return nIndex < 0 ? 0 : (nIndex > nLength ? nLength : nIndex);
}

bool InSet(WCHAR ch, LPCWSTR set)
{
    // wcschr also matches the set's terminator, so a NUL character must be ruled out first.
    return set != NULL && ch != 0 && wcschr(set, ch) != NULL;
}

std::wstring NarrowToWide(LPCSTR psz, int nLength)
{
    std::wstring wide;
    if (psz == NULL || nLength <= 0)
        return wide;
    // The first call only measures, since the number of wide characters can differ from the number
    // of bytes. With an explicit length no terminator is counted.
    int n = MultiByteToWideChar(CP_ACP, 0, psz, nLength, NULL, 0);
    if (n > 0) {
        wide.resize(n);
        MultiByteToWideChar(CP_ACP, 0, psz, nLength, &wide[0], n);
    }
    return wide;
}
}  // namespace

CString::CString(LPCWSTR psz)
{
    // A pointer value that fits in 16 bits is a string ID made by MAKEINTRESOURCE, not an address.
    // If loading fails, the string stays empty.
    if (psz != NULL && IS_INTRESOURCE(psz))
        LoadString(LOWORD((UINT_PTR)psz));
    else if (psz != NULL)
        m_str = psz;
}

CString::CString(LPCWSTR psz, int nLength)
{
    // Copies exactly nLength characters, embedded NULs included, so psz must have that many to
    // read.
    if (psz != NULL && nLength > 0)
        m_str.assign(psz, nLength);
}

CString::CString(LPCSTR psz)
{
    if (psz != NULL && IS_INTRESOURCE(psz))
        LoadString(LOWORD((UINT_PTR)psz));
    else if (psz != NULL)
        AssignNarrow(psz, (int)strlen(psz));
}

CString::CString(LPCSTR psz, int nLength) { AssignNarrow(psz, nLength); }

CString::CString(WCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(nRepeat, ch);
}

// Replaces the old text in every case; NULL or a length of zero or less leaves an empty string.
void CString::AssignNarrow(LPCSTR psz, int nLength) { m_str = NarrowToWide(psz, nLength); }

CString& CString::operator=(LPCWSTR psz)
{
    // Self-assignment from our own buffer is safe with assign().
    if (psz == NULL)
        m_str.clear();
    else
        m_str.assign(psz);
    return *this;
}

CString& CString::operator=(LPCSTR psz)
{
    AssignNarrow(psz, psz != NULL ? (int)strlen(psz) : 0);
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

WCHAR CString::GetAt(int nIndex) const
{
    // The terminator position is readable, as in MFC.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, WCHAR ch)
{
    // Unlike GetAt, the terminator position is refused, because it must stay NUL.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[nIndex] = ch;
}

CString& CString::operator+=(const CString& other)
{
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    if (psz != NULL)
        m_str.append(psz);
    return *this;
}

CString& CString::operator+=(LPCSTR psz)
{
    if (psz != NULL)
        m_str += NarrowToWide(psz, (int)strlen(psz));
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_str.push_back(ch);
    return *this;
}

void CString::Append(LPCWSTR psz, int nLength)
{
    if (psz != NULL && nLength > 0)
        m_str.append(psz, nLength);
}

// These four comparisons treat NULL as an empty string and stop at the first embedded NUL. The
// Compare pair orders by character code, the Collate pair by the current locale.
int CString::Compare(LPCWSTR psz) const { return wcscmp(m_str.c_str(), psz != NULL ? psz : L""); }
int CString::CompareNoCase(LPCWSTR psz) const { return _wcsicmp(m_str.c_str(), psz != NULL ? psz : L""); }
int CString::Collate(LPCWSTR psz) const { return wcscoll(m_str.c_str(), psz != NULL ? psz : L""); }
int CString::CollateNoCase(LPCWSTR psz) const { return _wcsicoll(m_str.c_str(), psz != NULL ? psz : L""); }

void AFX_CDECL CString::Format(LPCWSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString format;
    // A missing format string leaves the old text as it was.
    if (!format.LoadString(nFormatID))
        return;
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCWSTR lpszFormat, va_list args)
{
    // The text is cleared before formatting, so neither the format nor an argument may point into
    // this string.
    m_str.clear();
    AppendFormatV(lpszFormat, args);
}

void AFX_CDECL CString::AppendFormat(LPCWSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    AppendFormatV(lpszFormat, args);
    va_end(args);
}

void CString::AppendFormatV(LPCWSTR lpszFormat, va_list args)
{
    if (lpszFormat == NULL)
        AfxThrowInvalidArgException();
    va_list counting;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_copy(counting, args);
    int n = _vscwprintf(lpszFormat, counting);
    va_end(counting);
    if (n < 0)
        AfxThrowInvalidArgException();
    // Example: with 3 old characters and 4 new ones the string grows to 7, and the formatter
    // writes from index 3 with room for 5, its NUL included.
    size_t old = m_str.size();
    m_str.resize(old + n);
    // The string's own terminator slot takes the formatter's NUL.
    _vsnwprintf(&m_str[old], n + 1, lpszFormat, args);
}

int CString::Find(WCHAR ch, int nStart) const
{
    // A start at the length has no character to find. The substring overload accepts it, because
    // an empty substring matches there.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t at = m_str.find(ch, nStart);
    return at == std::wstring::npos ? -1 : (int)at;
}

int CString::Find(LPCWSTR pszSub, int nStart) const
{
    if (pszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    size_t at = m_str.find(pszSub, nStart);
    return at == std::wstring::npos ? -1 : (int)at;
}

int CString::ReverseFind(WCHAR ch) const
{
    size_t at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : (int)at;
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    if (pszCharSet == NULL)
        return -1;
    size_t at = m_str.find_first_of(pszCharSet);
    return at == std::wstring::npos ? -1 : (int)at;
}

// A negative start enlarges the count, but both are clamped: Mid(-2) on "abc" returns the whole
// string.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = ClampIndex(nFirst, GetLength());
    if (nCount < 0)
        nCount = 0;
    // Comparing with what is left avoids adding nFirst and nCount, which could overflow. On
    // "hello", Mid(3, 10) gives "lo".
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    return CString(m_str.c_str() + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    nCount = ClampIndex(nCount, GetLength());
    // On "hello", Right(2) starts at 5 - 2 = 3.
    return CString(m_str.c_str() + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const
{
    // With a NULL set nothing belongs to it, so the result is empty; SpanExcluding returns the
    // whole string for the same reason.
    return Left(pszCharSet != NULL ? (int)wcsspn(m_str.c_str(), pszCharSet) : 0);
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const
{
    return Left(pszCharSet != NULL ? (int)wcscspn(m_str.c_str(), pszCharSet) : GetLength());
}

int CString::Replace(WCHAR chOld, WCHAR chNew)
{
    int count = 0;
    if (chOld == chNew)
        return 0;
    for (WCHAR& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    // An empty pattern would match at every position without moving the search on, so the loop
    // would not end.
    if (pszOld == NULL || pszOld[0] == 0)
        return 0;
    if (pszNew == NULL)
        pszNew = L"";
    size_t oldLength = wcslen(pszOld);
    std::wstring result;
    int count = 0;
    size_t from = 0;
    // The search continues behind each match in the old text, so inserted text is not searched.
    // Replacing "aa" with "b" in "aaa" finds one match and gives "ba".
    for (size_t at; (at = m_str.find(pszOld, from)) != std::wstring::npos; from = at + oldLength) {
        result.append(m_str, from, at - from);
        result.append(pszNew);
        ++count;
    }
    // The old text stays untouched until the swap, so both arguments may point into this string.
    // The tail after the last match is still to be copied.
    if (count > 0) {
        result.append(m_str, from, std::wstring::npos);
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(WCHAR ch)
{
    size_t before = m_str.size();
    // std::remove only moves the kept characters forward; erase cuts off the rest, and the change
    // in size is the count returned.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return (int)(before - m_str.size());
}

int CString::Insert(int nIndex, WCHAR ch)
{
    m_str.insert((size_t)ClampIndex(nIndex, GetLength()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCWSTR psz)
{
    if (psz != NULL)
        m_str.insert((size_t)ClampIndex(nIndex, GetLength()), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = ClampIndex(nIndex, GetLength());
    // The count is limited to the characters behind nIndex. The return value is the new length,
    // not the number deleted.
    if (nCount > 0)
        m_str.erase((size_t)nIndex, (size_t)std::min(nCount, GetLength() - nIndex));
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && iswspace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(WCHAR chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    size_t i = 0;
    // InSet is false for a NULL set, so nothing is trimmed then.
    while (i < m_str.size() && InSet(m_str[i], pszTargets))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && iswspace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(WCHAR chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && InSet(m_str[n - 1], pszTargets))
        --n;
    m_str.resize(n);
    return *this;
}

// Cutting the right end first leaves fewer characters for the left erase to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCWSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::MakeLower()
{
    // Works on a counted buffer, so text behind an embedded NUL is converted too.
    if (!m_str.empty())
        CharLowerBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        CharUpperBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// The pointer holds only until the string is next resized or reallocated.
LPWSTR CString::GetBuffer() { return &m_str[0]; }

LPWSTR CString::GetBuffer(int nMinBufLength)
{
    // The string really grows, padded with NULs, and GetLength reports the larger size until
    // ReleaseBuffer trims it. A smaller request does not shorten it.
    if (nMinBufLength > GetLength())
        m_str.resize(nMinBufLength);
    return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? nNewLength : 0);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first NUL. After GetBuffer(260) and a callee that writes
    // 12 characters, this finds 12; the limit keeps the scan inside the string.
    if (nNewLength < 0)
        nNewLength = (int)wcsnlen(m_str.c_str(), m_str.size());
    // Can shorten the string but not lengthen it.
    m_str.resize(std::min<size_t>(nNewLength, m_str.size()));
}

void CString::Preallocate(int nLength)
{
    if (nLength > 0)
        m_str.reserve(nLength);
}

BOOL CString::LoadString(UINT nID) { return LoadString(AfxGetResourceHandle(), nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // A string table block holds 16 counted strings; block id is id/16+1.
    HRSRC block = FindResourceW(hInstance, MAKEINTRESOURCEW(nID / 16 + 1), (LPCWSTR)RT_STRING);
    if (block == NULL)
        return FALSE;
    HGLOBAL loaded = LoadResource(hInstance, block);
    const WORD* p = loaded != NULL ? (const WORD*)LockResource(loaded) : NULL;
    if (p == NULL)
        return FALSE;
    // SizeofResource gives bytes while the entries are words, so the end is found through a byte
    // pointer.
    const WORD* end = (const WORD*)((const BYTE*)p + SizeofResource(hInstance, block));
    // ID 37 lies in block 37 / 16 + 1 = 3 at entry 5. Each step skips one length word and the
    // characters it counts.
    for (UINT i = 0; i < (nID & 15); ++i) {
        if (p >= end)
            return FALSE;
        p += 1 + *p;
    }
    // A zero length marks an unused ID. The last test makes sure that all the characters lie
    // inside the block. On failure the old text is kept.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return FALSE;
    // Resource strings have no terminator, so the count must be given.
    m_str.assign((LPCWSTR)(p + 1), *p);
    return TRUE;
}

BSTR CString::AllocSysString() const
{
    // Passing the length keeps embedded NULs. The caller owns the result and frees it with
    // SysFreeString.
    BSTR bstr = SysAllocStringLen(m_str.c_str(), (UINT)m_str.size());
    if (bstr == NULL)
        AfxThrowMemoryException();
    return bstr;
}

// Each overload copies or converts the left side and appends the right with +=, so the operands
// stay unchanged.
CString operator+(const CString& a, const CString& b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(const CString& a, LPCWSTR b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(LPCWSTR a, const CString& b)
{
    // This constructor turns NULL into an empty string.
    CString s(a);
    s += b;
    return s;
}

CString operator+(const CString& a, WCHAR b)
{
    CString s(a);
    s += b;
    return s;
}

CString operator+(WCHAR a, const CString& b)
{
    CString s(a, 1);
    s += b;
    return s;
}
