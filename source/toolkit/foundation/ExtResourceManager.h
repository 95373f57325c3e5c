// The toolkit's one resource manager: every toolkit text, menu, accelerator
// table, dialog template, dialog-init block and bitmap is found through it.
// It decides which module and language a resource comes from, formats dates,
// times and numbers for its language, tells whether that language is
// written right to left and holds an optional dialog font. In this program
// language selection stays off, so every load goes to the application's
// current resource module and the system picks the language.
//
// Loaded texts are never printf formats: pass them as arguments.
#pragma once
#include <afxwin.h>

#include "ExtPmSynchronizeSink.h"

#include <vector>

class CExtBitmap;

// The toolkit's version: 0x0208 in short form, else 0x02080800.
DWORD GetLibraryVersion(bool bShortForm = false);
// The four bytes of the long version, most significant first, with the
// separator between them: "2.8.8.0" for '.'.
CString FormatLibraryVersion(TCHAR tchrSeparator = _T('.'));

class CExtResourceManager : public CObject {
    DECLARE_SERIAL(CExtResourceManager)
public:
    // The fallback language of every lookup.
    enum : WORD { kDefaultLanguage = 1033 };
    // Bit 0 of the layout code of GetLangLayout.
    enum : DWORD { kLayoutRightToLeft = 0x00000001 };

    // A byte buffer that holds one resource's data.
    class CExtResourceMemoryBuffer {
    public:
        CExtResourceMemoryBuffer() {}
        ~CExtResourceMemoryBuffer() { Empty(); }
        CExtResourceMemoryBuffer(const CExtResourceMemoryBuffer&) = delete;
        CExtResourceMemoryBuffer& operator=(const CExtResourceMemoryBuffer&) = delete;

        void Empty();
        bool IsEmpty() const { return m_pData == NULL; }
        const BYTE* GetBuffer() const { return m_pData; }
        BYTE* GetBuffer() { return m_pData; }
        DWORD GetSize() const { return m_dwSize; }
        // A fresh buffer of dwSize bytes; false for 0 or without memory.
        bool Alloc(DWORD dwSize, bool bZeroMemory = false);
        // Copies the found resource; a resource of size 0 leaves the buffer
        // empty and counts as success.
        bool LoadResourceData(HINSTANCE hModule, HRSRC hResource);
        // Finds the resource in the module (in nLangId) and copies it.
        bool FindAndLoad(HINSTANCE hModule, LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId);

    private:
        BYTE* m_pData = NULL;
        DWORD m_dwSize = 0;
    };

    // One extra module searched before the application module while language
    // selection is allowed; records without a handle are skipped.
    class CExtResourceModuleRecord : public CObject {
    public:
        explicit CExtResourceModuleRecord(HINSTANCE hModule = NULL) : m_hModule(hModule) {}
        HINSTANCE m_hModule;
    };

    class CExtResourceManagerAutoPtr;

    CExtResourceManager(bool bAllowLanguageSelection = false, WORD nLangIdDesired = kDefaultLanguage);
    ~CExtResourceManager() override;

    void Serialize(CArchive& ar) override {}
    // The 12-byte state record: flag word (bit 0: selection allowed), the
    // language in the low half of the next word, 32 zero bits.
    virtual void SerializeSynchronizationState(CArchive& ar);
    // Asked before a dialog or page is created: a replacement template in
    // global memory, or null (always null here).
    virtual HGLOBAL AdjustDialogTemplate(LPCDLGTEMPLATE lpDialogTemplate, CObject* pHelperSrc, bool bWizard = false,
                                         LPVOID lpvData = NULL);

    virtual bool IsLanguageSelectionAllowed() const;
    virtual void AllowLanguageSelection(bool bAllow = true);
    // The override when it is not -1; else whether the language (the
    // selected one with selection allowed, else the user's) is written
    // right to left.
    virtual bool IsRightToLeft();
    virtual int GetRightToLeftOverride() const { return m_nRightToLeftOverride; }
    virtual int SetRightToLeftOverride(int nOverride);
    virtual WORD GetLanguage() const { return m_nLangIdDesired; }
    virtual WORD SetLanguage(WORD nLangIdDesired);
    virtual WORD GetDefaultLanguage() const { return kDefaultLanguage; }

    // The kernel functions of the same names over the locale chain: with
    // selection the selected and the default language, then the user's
    // default, the system's default and 0; the first non-zero answer wins.
    virtual int GetLocaleInfo(LCTYPE lcType, LPWSTR lpLCData, int cchData);
    virtual int GetTimeFormat(DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat, LPWSTR lpTimeStr,
                              int cchTime);
    virtual int GetDateFormat(DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat, LPWSTR lpDateStr,
                              int cchDate);
    virtual int GetNumberFormat(DWORD dwFlags, LPCWSTR lpValue, const NUMBERFMTW* lpFormat, LPWSTR lpNumberStr,
                                int cchNumber);
    virtual int GetCurrencyFormat(DWORD dwFlags, LPCWSTR lpValue, const CURRENCYFMTW* lpFormat,
                                  LPWSTR lpCurrencyStr, int cchCurrency);

    // The first listed module that has the resource in nLangId.
    virtual bool FindResourceBufferInModules(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                             WORD nLangId, WORD* pnLangIdOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual HINSTANCE FindResourceInModules(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                            WORD* pnLangIdOut = NULL, HRSRC* phResourceOut = NULL);

    // The face name, or null when none is set.
    virtual LPCTSTR GetDialogFontFaceName() const;
    // Null or empty clears the face; another face (case-sensitive) replaces
    // it; either drops the font.
    virtual void SetDialogFontFaceName(LPCTSTR lpszFaceName);
    // Null without a face or for a face longer than a font record holds;
    // else the paint manager's normal font with the face, made once.
    virtual CFont* GetDialogFont();
    // WM_SETFONT with the dialog font to the window and, while nDepth is
    // above 0, to its children with nDepth - 1. Nothing without a font.
    virtual void SetWindowFontRecursive(HWND hWnd, int nDepth = 32766, bool bRedraw = true);

    // Module of a resource (and its resource handle).
    virtual HINSTANCE FindResourceHandleInLanguage(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                                   WORD* pnLangIdOut = NULL, HRSRC* phResourceOut = NULL);
    virtual HINSTANCE FindResourceHandleWithFallback(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                                     WORD nLangIdFallback, WORD* pnLangIdOut = NULL,
                                                     HRSRC* phResourceOut = NULL);
    virtual HINSTANCE FindResourceHandle(LPCTSTR lpszType, LPCTSTR lpszName, WORD* pnLangIdOut = NULL,
                                         HRSRC* phResourceOut = NULL);
    HINSTANCE FindResourceHandle(LPCTSTR lpszType, UINT nID, WORD* pnLangIdOut = NULL, HRSRC* phResourceOut = NULL)
    {
        return FindResourceHandle(lpszType, MAKEINTRESOURCE(nID), pnLangIdOut, phResourceOut);
    }

    // A resource's bytes, copied into the buffer.
    virtual bool LoadResourceBufferInLanguage(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                              WORD nLangId, WORD* pnLangIdOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadResourceBufferWithFallback(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                LPCTSTR lpszName, WORD nLangId, WORD nLangIdFallback,
                                                WORD* pnLangIdOut = NULL, HINSTANCE* phModuleOut = NULL);
    virtual bool LoadResourceBuffer(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                    WORD* pnLangIdOut = NULL, HINSTANCE* phModuleOut = NULL);

    // Strings: with selection, a found string-table block gives true even
    // for an empty entry; without, a missing or empty string gives false.
    virtual bool LoadStringWithFallback(CString& strOut, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                        WORD* pnLangIdOut = NULL);
    virtual bool LoadString(CString& strOut, UINT nID, WORD* pnLangIdOut = NULL);

    virtual bool LoadMenuWithFallback(CMenu& menu, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                      WORD* pnLangIdOut = NULL);
    virtual bool LoadMenu(CMenu& menu, UINT nID, WORD* pnLangIdOut = NULL);
    virtual bool LoadMenu(CMenu& menu, LPCTSTR lpszName, WORD* pnLangIdOut = NULL);

    // A new accelerator table the caller destroys; null when not found.
    virtual HACCEL LoadAcceleratorsWithFallback(UINT nID, WORD nLangId, WORD nLangIdFallback,
                                                WORD* pnLangIdOut = NULL);
    virtual HACCEL LoadAccelerators(LPCTSTR lpszName, WORD* pnLangIdOut = NULL);
    virtual HACCEL LoadAccelerators(UINT nID, WORD* pnLangIdOut = NULL);

    // Bitmaps (resource type 2): the bitmap is emptied first; true when it
    // holds the loaded image.
    virtual bool LoadBitmapWithFallback(CExtBitmap& bitmap, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                        WORD* pnLangIdOut = NULL);
    virtual bool LoadBitmap(CExtBitmap& bitmap, UINT nID, WORD* pnLangIdOut = NULL);
    virtual bool LoadBitmap(CExtBitmap& bitmap, LPCTSTR lpszName, WORD* pnLangIdOut = NULL);

    // The same answers under the names other toolkit parts use: the layout
    // code (bit 0: right to left) and the dialog font's face.
    DWORD GetLangLayout() { return IsRightToLeft() ? (DWORD)kLayoutRightToLeft : 0; }
    LPCTSTR GetFontFaceName() const { return GetDialogFontFaceName(); }

    // Adds a module searched first while language selection is allowed.
    void AddResourceModule(HINSTANCE hModule);

    // The kernel's locale formatting functions; tests replace them to watch
    // the locale chain.
    struct SLocaleFunctions {
        int(WINAPI* pGetLocaleInfo)(LCID, LCTYPE, LPWSTR, int);
        int(WINAPI* pGetTimeFormat)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);
        int(WINAPI* pGetDateFormat)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);
        int(WINAPI* pGetNumberFormat)(LCID, DWORD, LPCWSTR, const NUMBERFMTW*, LPWSTR, int);
        int(WINAPI* pGetCurrencyFormat)(LCID, DWORD, LPCWSTR, const CURRENCYFMTW*, LPWSTR, int);
        LANGID(WINAPI* pGetUserDefaultLangID)();
    };
    SLocaleFunctions m_localeFunctions;

protected:
    // The locales tried in order by the formatting functions.
    std::vector<LCID> LocaleChain() const;
    template <class TCall>
    int CallOverLocaleChain(TCall call) const
    {
        for (LCID lcid : LocaleChain()) {
            if (int nResult = call(lcid))
                return nResult;
        }
        return 0;
    }

    BYTE m_nFlags;
    WORD m_nLangIdDesired;
    int m_nRightToLeftOverride;
    std::vector<CExtResourceModuleRecord*> m_arrResourceModules;  // owned
    CString m_strDialogFaceName;
    CFont m_fontDialog;
};

// The holder of the installed resource manager. Its state stream carries the
// manager's class and state record; registered sinks receive it.
class CExtResourceManager::CExtResourceManagerAutoPtr : public CExtPmSynchronizeSink {
public:
    CExtResourceManagerAutoPtr();
    ~CExtResourceManagerAutoPtr() override;

    // The manager, created on first use (selection off, 1033, override -1).
    CExtResourceManager* GetResourceManager();
    CExtResourceManager* operator->() { return GetResourceManager(); }
    // Deletes the current manager and installs the given one (owned from
    // now on), or a new default one for null.
    void InstallResourceManager(CExtResourceManager* pManager = NULL);

    IStream* SaveStateToStream(HGLOBAL hGlobal = NULL) override;
    // Builds a CExtResourceManager from the stream, loads its state and
    // installs it, then passes the state on; any other stored class is
    // refused before anything is constructed. Ignored while a state is
    // being applied.
    void LoadStateFromStream(IStream* pStream) override;

private:
    CExtResourceManager* m_pManager;
};

// The toolkit's process-wide resource-manager holder. The toolkit's start-up
// objects take it over in their fixed order (before the paint-manager
// holder).
extern CExtResourceManager::CExtResourceManagerAutoPtr g_ResourceManager;

// Gives the toolkit the language of its texts (the engine's language loader
// calls it through a function pointer).
void SetToolkitLanguage(LANGID nLangId);
