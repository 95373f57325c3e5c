// The system's message for an error number: as given (empty when the system
// has none), or with "Error <number>" in place of an empty message.
#pragma once
#include <afxwin.h>

inline CString SystemText(DWORD dwError)
{
    wchar_t* pszText = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), (LPWSTR)&pszText, 0, nullptr);
    CString strText = pszText != nullptr ? pszText : L"";
    if (pszText != nullptr)
        ::LocalFree(pszText);
    return strText;
}

inline CString SystemTextOrNumber(DWORD dwError)
{
    CString strText = SystemText(dwError);
    if (strText.IsEmpty())
        strText.Format(L"Error %lu", dwError);
    return strText;
}
