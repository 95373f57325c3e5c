/* A stand-in for the visual-styles library with only a few of its
   functions: theme opens and closes are counted, the application is
   themed, and the current theme is Luna in its olive colours. Every other
   function of the library is missing. */
#include "ThemeStandIn.h"

static ThemeStandInLog g_log;

static void CopyText(WCHAR* strTo, int nMax, const WCHAR* strFrom)
{
    int i = 0;
    if (strTo == NULL || nMax <= 0)
        return;
    for (; strFrom != NULL && strFrom[i] != 0 && i < nMax - 1; i++)
        strTo[i] = strFrom[i];
    strTo[i] = 0;
}

__declspec(dllexport) ThemeStandInLog* WINAPI ThemeStandInGetLog(void)
{
    return &g_log;
}

/* Distinct, never-null handles. */
__declspec(dllexport) HANDLE WINAPI OpenThemeData(HWND hWnd, LPCWSTR strClassList)
{
    g_log.nOpens++;
    g_log.hLastOpenWindow = hWnd;
    CopyText(g_log.strLastClassList, MAX_PATH, strClassList);
    g_log.hLastOpened = (HANDLE)(ULONG_PTR)(0x5000 + g_log.nOpens);
    return g_log.hLastOpened;
}

__declspec(dllexport) HRESULT WINAPI CloseThemeData(HANDLE hTheme)
{
    g_log.nCloses++;
    g_log.hLastClosed = hTheme;
    return S_OK;
}

__declspec(dllexport) BOOL WINAPI IsAppThemed(void)
{
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI GetCurrentThemeName(LPWSTR strThemeFileName, int nMaxNameChars,
                                                         LPWSTR strColorBuff, int nMaxColorChars, LPWSTR strSizeBuff,
                                                         int nMaxSizeChars)
{
    CopyText(strThemeFileName, nMaxNameChars, L"C:\\WINDOWS\\Resources\\Themes\\Luna\\luna.msstyles");
    CopyText(strColorBuff, nMaxColorChars, L"HomeStead");
    CopyText(strSizeBuff, nMaxSizeChars, L"NormalSize");
    return S_OK;
}
