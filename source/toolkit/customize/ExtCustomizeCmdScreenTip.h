#pragma once
#include <afxwin.h>
#include "ExtBitmap.h"

// The rich tooltip of a command: a main part (caption, text, image) and a
// secondary part (caption, text, image) that the paint manager measures and
// paints. Flag bit 0x1 asks for a separator line between the two parts.
class CExtCustomizeCmdScreenTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdScreenTip)
public:
    enum : DWORD { flagSeparator = 0x1 };

    CExtCustomizeCmdScreenTip() {}

    // Flags back to the separator bit alone; texts and images emptied.
    virtual void Empty();
    // True when the four texts and both images are empty; the flags do
    // not count.
    virtual bool IsEmpty() const;

    virtual DWORD GetFlags() const { return m_dwFlags; }
    // New flags = (old | add) & ~remove; returns the old flags.
    virtual DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove = 0);

    // The texts; an empty text reads as "", and setting NULL empties it.
    virtual LPCWSTR GetMainCaption() const { return m_strMainCaption; }
    virtual void SetMainCaption(LPCWSTR lpszText) { m_strMainCaption = lpszText != NULL ? lpszText : L""; }
    virtual LPCWSTR GetMainText() const { return m_strMainText; }
    virtual void SetMainText(LPCWSTR lpszText) { m_strMainText = lpszText != NULL ? lpszText : L""; }
    virtual LPCWSTR GetSecondaryCaption() const { return m_strSecondaryCaption; }
    virtual void SetSecondaryCaption(LPCWSTR lpszText)
    {
        m_strSecondaryCaption = lpszText != NULL ? lpszText : L"";
    }
    virtual LPCWSTR GetSecondaryText() const { return m_strSecondaryText; }
    virtual void SetSecondaryText(LPCWSTR lpszText) { m_strSecondaryText = lpszText != NULL ? lpszText : L""; }

    // The images; setters copy.
    virtual const CExtBitmap& GetMainImage() const { return m_bmpMain; }
    virtual void SetMainImage(const CExtBitmap& image) { m_bmpMain = image; }
    virtual const CExtBitmap& GetSecondaryImage() const { return m_bmpSecondary; }
    virtual void SetSecondaryImage(const CExtBitmap& image) { m_bmpSecondary = image; }

private:
    DWORD m_dwFlags = flagSeparator;
    CString m_strMainCaption;
    CString m_strMainText;
    CString m_strSecondaryCaption;
    CString m_strSecondaryText;
    CExtBitmap m_bmpMain;
    CExtBitmap m_bmpSecondary;
};
