#pragma once
#include <afxwin.h>
#include "ExtBitmap.h"

class CExtPaintManager;

// The rich tooltip of a command: a main part (caption, text, image) and a
// secondary part (caption, text, image) that the paint manager measures and
// paints. Flag bit 0x1 asks for a separator line between the two parts; a
// second flag word is kept, copied, compared and archived for derived uses.
class CExtCustomizeCmdScreenTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdScreenTip)
public:
    enum : DWORD { flagSeparator = 0x1 };

    CExtCustomizeCmdScreenTip() {}
    CExtCustomizeCmdScreenTip(const CExtCustomizeCmdScreenTip& other) : CObject() { Assign(other); }
    ~CExtCustomizeCmdScreenTip() override { Empty(); }
    CExtCustomizeCmdScreenTip& operator=(const CExtCustomizeCmdScreenTip& other)
    {
        Assign(other);
        return *this;
    }

    // Flags, second flags, the four texts, then the main and the secondary
    // image. Loading reads everything before it changes the tip.
    void Serialize(CArchive& ar) override;

    // Flags back to the separator bit alone, second flags 0; texts and
    // images emptied.
    virtual void Empty();
    // True when the four texts and both images are empty; the flags do
    // not count.
    virtual bool IsEmpty() const;
    // A copy through a memory archive; NULL when that fails.
    virtual CExtCustomizeCmdScreenTip* CloneObject() const;
    // Copies both flag words, the texts and the images.
    virtual void Assign(const CExtCustomizeCmdScreenTip& other);
    // Equal flag words and texts (case-sensitive); images are not compared.
    virtual bool IsEqual(const CExtCustomizeCmdScreenTip& other) const;

    virtual DWORD GetFlags() const { return m_dwFlags; }
    // New flags = (old | add) & ~remove; returns the old flags.
    virtual DWORD ModifyFlags(DWORD dwAdd, DWORD dwRemove = 0);
    virtual DWORD GetFlagsEx() const { return m_dwFlagsEx; }
    virtual DWORD ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove = 0);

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

    // The tip's size as the paint manager (the installed one for NULL)
    // lays it out; stored in size and returned.
    virtual CSize Measure(CSize& size, CDC& dc, CExtPaintManager* pPM = NULL);
    virtual void Paint(CDC& dc, const RECT& rcItem, CExtPaintManager* pPM = NULL);

private:
    DWORD m_dwFlags = flagSeparator;
    DWORD m_dwFlagsEx = 0;
    CString m_strMainCaption;
    CString m_strMainText;
    CString m_strSecondaryCaption;
    CString m_strSecondaryText;
    CExtBitmap m_bmpMain;
    CExtBitmap m_bmpSecondary;
};
