#pragma once
#include <afxwin.h>

// A key tip: the characters shown over a command for keyboard access, or
// the characters typed so far towards one.
class CExtCustomizeCmdKeyTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdKeyTip)
public:
    CExtCustomizeCmdKeyTip() {}
    explicit CExtCustomizeCmdKeyTip(LPCTSTR sText) : m_sText(sText != NULL ? sText : L"") {}
    CExtCustomizeCmdKeyTip(const CExtCustomizeCmdKeyTip& other) : CObject(), m_sText(other.m_sText) {}
    CExtCustomizeCmdKeyTip& operator=(const CExtCustomizeCmdKeyTip& other)
    {
        m_sText = other.m_sText;
        return *this;
    }
    // The text shown for a context value (the count of characters typed
    // so far); the whole text in the base.
    virtual CString GetText(int nContext = 0) const
    {
        (void)nContext;
        return m_sText;
    }
    virtual void SetText(LPCTSTR sText) { m_sText = sText != NULL ? sText : L""; }
    int GetLength() const { return m_sText.GetLength(); }
    bool IsEmpty() const { return m_sText.IsEmpty(); }
    // The character at the index; 0 outside the text.
    WCHAR GetCharAt(int nIndex) const { return nIndex >= 0 && nIndex < GetLength() ? m_sText[nIndex] : WCHAR(0); }
    // Whether the text begins with the typed characters.
    bool StartsWith(const CExtCustomizeCmdKeyTip& typed) const
    {
        const int n = typed.GetLength();
        return n <= GetLength() && m_sText.Left(n) == typed.m_sText;
    }
    void Append(WCHAR cTyped) { m_sText += cTyped; }
    void Clear() { m_sText.Empty(); }

protected:
    CString m_sText;
};
