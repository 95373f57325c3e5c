/*
 * Loads, saves, copies, compares and edits a sequence of key codes kept beside two flag words.
 * SetFromText turns each character into one array entry, and GetText turns entries back into
 * characters. Edits go by index, and an index outside the sequence is ignored or taken as the end
 * instead of failing. Loading fills a temporary tip and ends in Assign, and CloneObject goes
 * through the archive form, so a new field has to be added to both Serialize and Assign.
 */
#include "ExtCustomizeCmdKeyTip.h"
#include "ExtCustomizeArchiveObjects.h"
#include "ExtCustomizeFlagWord.h"

void CExtCustomizeCmdKeyTip::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwFlags << m_dwFlagsEx;
        ar.WriteCount(m_arrKeys.GetSize());
        for (INT_PTR i = 0; i < m_arrKeys.GetSize(); ++i)
            ar << m_arrKeys[i];
        return;
    }
    // Tells a node reading this tip as its own that this is the object made.
    ExtCustomizeNoteObjectLoading(this);
    CExtCustomizeCmdKeyTip loaded;
    ar >> loaded.m_dwFlags >> loaded.m_dwFlagsEx;
    const DWORD_PTR nCount = ar.ReadCount();
    // A stored count is believed only as far as the bytes left hold keys.
    ar.CheckCount(nCount, sizeof(DWORD));
    loaded.m_arrKeys.SetSize((INT_PTR)nCount);
    for (DWORD_PTR i = 0; i < nCount; ++i)
        ar >> loaded.m_arrKeys[(INT_PTR)i];
    Assign(loaded);
}

CExtCustomizeCmdKeyTip* CExtCustomizeCmdKeyTip::CloneObject() const
{
    return static_cast<CExtCustomizeCmdKeyTip*>(ExtCustomizeCloneObject(this));
}

void CExtCustomizeCmdKeyTip::SetFromText(LPCTSTR sText)
{
    RemoveAllKeys();
    for (; sText != NULL && *sText != L'\0'; ++sText)
        AppendKeyChar(DWORD(*sText));
}

void CExtCustomizeCmdKeyTip::Assign(const CExtCustomizeCmdKeyTip& other)
{
    // Empty below would drop the keys of the source if it were this same tip.
    if (&other == this)
        return;
    Empty();
    m_dwFlags = other.m_dwFlags;
    m_dwFlagsEx = other.m_dwFlagsEx;
    m_arrKeys.Copy(other.m_arrKeys);
}

bool CExtCustomizeCmdKeyTip::IsEqual(const CExtCustomizeCmdKeyTip& other) const
{
    if (GetKeyCount() != other.GetKeyCount())
        return false;
    for (int i = 0; i < GetKeyCount(); ++i)
        if (GetKeyAt(i) != other.GetKeyAt(i))
            return false;
    return true;
}

CString CExtCustomizeCmdKeyTip::GetText(int nFirst) const
{
    CString sText;
    for (int i = nFirst < 0 ? 0 : nFirst; i < GetKeyCount(); ++i)
        sText += WCHAR(GetKeyAt(i));
    return sText;
}

DWORD CExtCustomizeCmdKeyTip::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlags, dwAdd, dwRemove);
}

DWORD CExtCustomizeCmdKeyTip::ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlagsEx, dwAdd, dwRemove);
}

DWORD CExtCustomizeCmdKeyTip::GetKeyAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetKeyCount() ? m_arrKeys[nIndex] : 0;
}

void CExtCustomizeCmdKeyTip::SetKeyAt(int nIndex, DWORD dwKey)
{
    if (nIndex >= 0 && nIndex < GetKeyCount())
        m_arrKeys[nIndex] = dwKey;
}

void CExtCustomizeCmdKeyTip::InsertKeyAt(int nIndex, DWORD dwKey)
{
    // AppendKeyChar relies on this by passing -1. An index past the end is pulled back because
    // CArray would otherwise fill the gap with extra entries.
    if (nIndex < 0 || nIndex > GetKeyCount())
        nIndex = GetKeyCount();
    m_arrKeys.InsertAt(nIndex, dwKey);
}

int CExtCustomizeCmdKeyTip::RemoveKeys(int nIndex, int nCount)
{
    const int nKeys = GetKeyCount();
    // RemoveAllKeys on an empty tip comes here with index 0 and count 0 and ends at once.
    if (nIndex < 0 || nIndex >= nKeys || nCount < 1)
        return 0;
    // Compares with the keys left instead of adding index and count, which could overflow. With 3
    // keys, index 1 and a count of INT_MAX, 2 keys go.
    if (nCount > nKeys - nIndex)
        nCount = nKeys - nIndex;
    m_arrKeys.RemoveAt(nIndex, nCount);
    return nCount;
}

bool CExtCustomizeCmdKeyTip::MatchPrefix(const CExtCustomizeCmdKeyTip& other, int n) const
{
    // For a tip of F, S and typed keys F, n becomes 1 and the tip matches; typed keys F, S, X make
    // n 3, more than the tip has, and fail. With nothing typed n is 0 and the answer is true.
    if (n < 0)
        n = other.GetKeyCount();
    if (other.GetKeyCount() < n || GetKeyCount() < n)
        return false;
    for (int i = 0; i < n; ++i)
        if (GetKeyAt(i) != other.GetKeyAt(i))
            return false;
    return true;
}
