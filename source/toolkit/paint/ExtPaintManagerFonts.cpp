// The paint manager's default text font, and the dialog-template hook of the
// toolkit's dialog bases.
#include "ExtPaintManager.h"

#include "ExtResourceManager.h"

namespace {

bool FontFamilyExists(LPCWSTR lpszFace)
{
    HDC hDC = ::GetDC(NULL);
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    bool bFound = false;
    ::EnumFontFamiliesExW(
        hDC, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            *(bool*)lParam = true;
            return 0;
        },
        (LPARAM)&bFound, 0);
    ::ReleaseDC(NULL, hDC);
    return bFound;
}

// The system's menu font with the screen's character set, in the resource
// manager's dialog face when one is set and installed.
bool CreateDefaultFont(CFont& font)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return false;
    LOGFONTW lf = metrics.lfMenuFont;
    HDC hDC = ::GetDC(NULL);
    lf.lfCharSet = (BYTE)::GetTextCharset(hDC);
    ::ReleaseDC(NULL, hDC);
    LPCTSTR lpszFace = g_ResourceManager->GetFontFaceName();
    if (lpszFace != NULL && ::lstrlenW(lpszFace) < LF_FACESIZE && FontFamilyExists(lpszFace))
        ::lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
    return font.CreateFontIndirect(&lf) != FALSE;
}

}  // namespace

void CExtPaintManager::InitFontsAndSysColors()
{
    m_FontNormal.DeleteObject();
    if (CreateDefaultFont(m_FontNormal))
        return;
    // Without the metrics: a copy of the stock GUI font, else the system font.
    for (int nStock : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
        LOGFONTW lf = {};
        if (::GetObjectW(::GetStockObject(nStock), sizeof(lf), &lf) && m_FontNormal.CreateFontIndirect(&lf))
            return;
    }
}

HGLOBAL CExtPaintManager::AdjustDialogTemplate(LPCDLGTEMPLATE, CObject*, bool, LPVOID) { return NULL; }
