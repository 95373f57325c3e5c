#pragma once
#include <afxwin.h>
#include "AfxArray.h"

// A key tip: the key sequence shown over a command for keyboard access (one
// character code per key, in typing order), or the keys typed so far
// towards one. Two flag words are kept, copied and archived for derived
// uses; comparisons look at the keys only.
class CExtCustomizeCmdKeyTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdKeyTip)
public:
    CExtCustomizeCmdKeyTip() {}
    explicit CExtCustomizeCmdKeyTip(LPCTSTR sText) { SetFromText(sText); }
    CExtCustomizeCmdKeyTip(const CExtCustomizeCmdKeyTip& other) : CObject() { Assign(other); }
    ~CExtCustomizeCmdKeyTip() override { RemoveAllKeys(); }
    CExtCustomizeCmdKeyTip& operator=(const CExtCustomizeCmdKeyTip& other)
    {
        Assign(other);
        return *this;
    }
    CExtCustomizeCmdKeyTip& operator=(LPCTSTR sText)
    {
        SetFromText(sText);
        return *this;
    }

    // Flags, second flags, the key count (the archive's count form), then
    // each key as a DWORD. Loading reads everything before it changes the
    // tip.
    void Serialize(CArchive& ar) override;

    // Removes all keys; the flag words stay.
    virtual void Empty() { RemoveAllKeys(); }
    virtual bool IsEmpty() const { return GetKeyCount() == 0; }
    // A copy through a memory archive; NULL when that fails.
    virtual CExtCustomizeCmdKeyTip* CloneObject() const;
    // The keys become the characters of the text (none for NULL).
    virtual void SetFromText(LPCTSTR sText);
    // Copies both flag words and the keys.
    virtual void Assign(const CExtCustomizeCmdKeyTip& other);
    // The same keys in the same order; the flag words do not count.
    virtual bool IsEqual(const CExtCustomizeCmdKeyTip& other) const;
    // The keys from an index to the end, one UTF-16 unit each (the key's
    // low 16 bits); "" at or past the end. Shown while that many keys of
    // the tip have been typed.
    virtual CString GetText(int nFirst = 0) const;

    virtual DWORD GetFlags() const { return m_dwFlags; }
    // New flags = (old | add) & ~remove; returns the old flags.
    virtual DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove = 0);
    virtual DWORD GetFlagsEx() const { return m_dwFlagsEx; }
    virtual DWORD ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove = 0);

    virtual int GetKeyCount() const { return (int)m_arrKeys.GetSize(); }
    // The key at an index; 0 outside the keys.
    virtual DWORD GetKeyAt(int nIndex) const;
    // Ignored outside the keys.
    virtual void SetKeyAt(int nIndex, DWORD dwKey);
    // An index below 0 or past the count appends.
    virtual void InsertKeyAt(int nIndex, DWORD dwKey);
    // Removes up to nCount keys from an index (cut at the end); returns
    // how many went, 0 for an index outside the keys or a count below 1.
    virtual int RemoveKeys(int nIndex, int nCount);
    virtual int RemoveAllKeys() { return RemoveKeys(0, GetKeyCount()); }
    // Whether this tip begins with the first n keys of the other (all of
    // them for n below 0); false when either has fewer than n keys.
    virtual bool MatchPrefix(const CExtCustomizeCmdKeyTip& other, int n = -1) const;

    void AppendKeyChar(DWORD dwKey) { InsertKeyAt(-1, dwKey); }

    // Conveniences for typed characters.
    void SetText(LPCTSTR sText) { SetFromText(sText); }
    int GetLength() const { return GetKeyCount(); }
    // The character at the index; 0 outside the keys.
    WCHAR GetCharAt(int nIndex) const { return WCHAR(GetKeyAt(nIndex)); }
    // Whether the tip begins with the typed characters.
    bool StartsWith(const CExtCustomizeCmdKeyTip& typed) const { return MatchPrefix(typed, -1); }
    void Append(WCHAR cTyped) { AppendKeyChar(cTyped); }
    void Clear() { Empty(); }

private:
    DWORD m_dwFlags = 0;
    DWORD m_dwFlagsEx = 0;
    CArray<DWORD, DWORD> m_arrKeys;
};
