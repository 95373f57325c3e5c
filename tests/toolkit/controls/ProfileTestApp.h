// An application object whose profile lives under a registry key of the
// test program's own (the process id in its name), deleted before and after.
#pragma once
#include <afxwin.h>

#include <string>

namespace controlstest {

class CProfileTestApp : public CWinApp {
public:
    explicit CProfileTestApp(const wchar_t* pszName) : CWinApp(pszName)
    {
        m_strKey = std::wstring(L"Quillmere Tests ") + pszName + L" " + std::to_wstring(::GetCurrentProcessId());
        DeleteKey();
        SetRegistryKey(m_strKey.c_str());
    }
    ~CProfileTestApp() override { DeleteKey(); }
    void DeleteKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_strKey).c_str()); }

private:
    std::wstring m_strKey;
};

} // namespace controlstest
