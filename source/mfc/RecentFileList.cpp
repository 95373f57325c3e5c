// CRecentFileList: the most recent paths first, each once.
#include "AfxDocView.h"
#include <algorithm>

// Keeps a fixed number of paths in an array, newest at index 0 and unused slots empty. Add and
// Remove shift entries to keep the order, and GetDisplayName shortens a path for show. A size of 0
// or less turns the list off, though one string is still allocated so that the array pointer is
// valid.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection != NULL ? lpszSection : L""),
      m_strEntryFormat(lpszEntryFormat != NULL ? lpszEntryFormat : L""), m_nMaxDisplayLength(nMaxDispLen),
      m_nSize(nSize > 0 ? nSize : 0), m_arrNames(new CString[nSize > 0 ? nSize : 1])
{
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == L'\0' || m_nSize == 0)
        return;
    // The copy is taken first because the argument may point into an entry that the shift
    // overwrites.
    const CString strPath = lpszPathName;
    // The entry moves to the front: found at i, or dropped off the end.
    int i = 0;
    // With A, B, C, D, adding C stops at 2 and gives C, A, B, D. Adding E stops at the last slot,
    // 3, and gives E, A, B, C.
    while (i < m_nSize - 1 && m_arrNames[i].CompareNoCase(strPath) != 0)
        i++;
    for (; i > 0; i--)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    const CString strDir = nSlash >= 0 ? strPath.Left(nSlash) : CString();
    CString strCurDir = lpszCurDir != NULL ? CString(lpszCurDir).Left(nCurDir) : CString();
    // Trailing slashes go so that both sides compare alike: for "C:\docs\" the file
    // "C:\docs\a.txt" shows as "a.txt", while files in subfolders keep the full path.
    while (!strCurDir.IsEmpty() && (strCurDir.Right(1) == L"\\" || strCurDir.Right(1) == L"/"))
        strCurDir = strCurDir.Left(strCurDir.GetLength() - 1);
    if (nSlash >= 0 && !strCurDir.IsEmpty() && strDir.CompareNoCase(strCurDir) == 0)
        strName = strPath.Mid(nSlash + 1);
    else
        strName = strPath;
    return TRUE;
}
