/*
 * Draws a push button as a link and opens its target on a click. OnClick either lets the base
 * class handle the click or hands the URL, or failing that the displayed text, to OpenTarget.
 * OpenTarget sorts the target by prefix and ending and picks from three ways to open it: the
 * Internet shortcut object, ShellExecute and the command registered for .htm files. The visited
 * flag set by MarkVisited feeds back into PaintButton, which turns the state flags into arguments
 * for PaintLinkText and GetLinkTextColor.
 */
#include "ExtHyperLinkButton.h"

#include <intshcut.h>
#include <shellapi.h>

#include "ExtColorIds.h"
#include "ExtControlBackground.h"
#include "ExtMsgBox.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

IMPLEMENT_DYNCREATE(CExtHyperLinkButton, CExtButton)

namespace {

const CLSID kClsidInternetShortcut = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const IID kIidUniformResourceLocatorW = {0xCABB0DA0, 0xDA57, 0x11CF, {0x99, 0x74, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x62}};

bool StartsWithNoCase(const CString& str, LPCWSTR pszPrefix)
{
    const int n = ::lstrlenW(pszPrefix);
    return str.GetLength() >= n && str.Left(n).CompareNoCase(pszPrefix) == 0;
}

bool EndsWithNoCase(const CString& str, LPCWSTR pszSuffix)
{
    const int n = ::lstrlenW(pszSuffix);
    return str.GetLength() >= n && str.Right(n).CompareNoCase(pszSuffix) == 0;
}

// The default value of a key under HKEY_CLASSES_ROOT.
bool ReadClassesRootDefault(const CString& strKey, CString& strValue)
{
    // strValue stays untouched when the key or a string value is not found, so callers must go by
    // the return value, which is false for an empty string too.
    HKEY hKey = NULL;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, strKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0, cb = 0;
    bool bRead = false;
    if (::RegQueryValueExW(hKey, NULL, NULL, &dwType, NULL, &cb) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ) && cb > 0) {
        // The extra character leaves room for a terminator, since stored registry strings need not
        // have one. For 10 bytes the buffer holds 6 characters and the zero goes to index 5; after
        // a failed read it goes to index 0 and the string comes out empty.
        const int nChars = (int)(cb / sizeof(WCHAR)) + 1;
        LPWSTR pBuffer = strValue.GetBuffer(nChars);
        DWORD cbRead = cb;
        bRead = ::RegQueryValueExW(hKey, NULL, NULL, &dwType, (LPBYTE)pBuffer, &cbRead) == ERROR_SUCCESS;
        pBuffer[bRead ? cbRead / sizeof(WCHAR) : 0] = 0;
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hKey);
    return bRead && !strValue.IsEmpty();
}

} // namespace

CExtHyperLinkButton::CExtHyperLinkButton() : m_nLinkFlags(linkShowVisited), m_bUnderlineHover(false)
{
    m_rcTextMargins.SetRect(2, 2, 2, 2);
    m_nMnemonicFlags &= ~mnemonicClicks;
    m_clrTextNormal = RGB(0, 0, 255);
    m_clrTextHover = RGB(255, 0, 0);
    SetCursor(kHandCursorId);
}

// ---- opening ----

LPCWSTR CExtHyperLinkButton::VerbOf(int nVerb)
{
    switch (nVerb) {
    case 0:
        return L"open";
    case 1:
        return L"edit";
    case 2:
        return L"print";
    default:
        return NULL;
    }
}

bool CExtHyperLinkButton::HasWebPrefix(const CString& strTarget)
{
    return StartsWithNoCase(strTarget, L"http://") || StartsWithNoCase(strTarget, L"file://") ||
           StartsWithNoCase(strTarget, L"www.") || StartsWithNoCase(strTarget, L"web.");
}

bool CExtHyperLinkButton::IsShellOnlyTarget(const CString& strTarget)
{
    // The length test demands a name before the ending: a.lnk passes, .lnk alone does not.
    return strTarget.GetLength() > 4 && (EndsWithNoCase(strTarget, L".lnk") || EndsWithNoCase(strTarget, L".cpl"));
}

bool CExtHyperLinkButton::BuildHandlerCommandLine(const CString& strCommand, const CString& strTarget,
                                                  CString& strLine)
{
    strLine.Empty();
    if (strCommand.IsEmpty() || strTarget.IsEmpty())
        return false;
    // A double quote would end the quoted argument early and turn the rest of the target into
    // further arguments, so such a target is refused rather than escaped.
    for (int i = 0; i < strTarget.GetLength(); i++) {
        const WCHAR ch = strTarget[i];
        if (ch == L'"' || ch < 0x20 || ch == 0x7F)
            return false;
    }
    const CString strQuoted = L"\"" + strTarget + L"\"";
    // The quoted placeholder is looked for first so that its own quotes are replaced too;
    // otherwise they would double up. In app.exe "%1" it is found at 8, and Left(8), the quoted
    // target and Mid(12) give app.exe "a.htm".
    int nAt = strCommand.Find(L"\"%1\"");
    int nLength = 4;
    if (nAt < 0) {
        nAt = strCommand.Find(L"%1");
        nLength = 2;
    }
    if (nAt < 0) {
        strLine = strCommand;
        strLine.TrimRight();
        strLine += L" " + strQuoted;
        return true;
    }
    strLine = strCommand.Left(nAt) + strQuoted + strCommand.Mid(nAt + nLength);
    return true;
}

// The listed numbers are failure results of ShellExecute, which are 32 or lower. OpenByHtmlHandler
// also sends CreateProcess errors here; one without an entry, such as 1155, reads "Unknown Error
// (1155=0x483) occurred."
CString CExtHyperLinkButton::OpenErrorText(int nCode)
{
    switch (nCode) {
    case 0: return L"OS is out of memory or resources.";
    case 2: return L"File was not found.";
    case 3: return L"Path was not found.";
    case 5: return L"OS denied access to the file.";
    case 8: return L"Not enough memory.";
    case 11: return L"EXE file is invalid (must run on other platform or error in its image).";
    case 26: return L"A sharing violation occurred.";
    case 27: return L"The filename association is incomplete or invalid.";
    case 28: return L"DDE transaction could not be completed due to request timed out.";
    case 29: return L"DDE transaction failed.";
    case 30: return L"DDE transaction was not completed due to other DDE transactions.";
    case 31: return L"There is no application associated with the given filename extension.";
    case 32: return L"DLL was not found.";
    default: break;
    }
    CString strText;
    strText.Format(L"Unknown Error (%d=0x%X) occurred.", nCode, nCode);
    return strText;
}

void CExtHyperLinkButton::ShowOpenError(int nCode)
{
    const CString strText = L"Unable to open hyper link:\n" + OpenErrorText(nCode);
    UINT nFlags = MB_ICONERROR;
    if (g_ResourceManager->GetLangLayout() & LAYOUT_RTL)
        nFlags |= MB_RTLREADING;
    CExtMsgBox::ShowMessageBox(NULL, strText, NULL, nFlags);
}

bool CExtHyperLinkButton::OpenByShortcut(const CString& strTarget, int nVerb, bool)
{
    // COM must be initialised on this thread; if it is not, CoCreateInstance fails and the false
    // result lets OpenTarget go on to its next opener. The unnamed last parameter is ignored, so
    // this opener shows no error message.
    IUniformResourceLocatorW* pURL = NULL;
    if (FAILED(::CoCreateInstance(kClsidInternetShortcut, NULL, CLSCTX_INPROC_SERVER, kIidUniformResourceLocatorW,
                                  (void**)&pURL)) ||
        pURL == NULL)
        return false;
    bool bDone = false;
    if (SUCCEEDED(pURL->SetURL(strTarget, IURL_SETURL_FL_GUESS_PROTOCOL))) {
        URLINVOKECOMMANDINFOW info = {};
        info.dwcbSize = sizeof info;
        info.dwFlags = IURL_INVOKECOMMAND_FL_ALLOW_UI;
        info.hwndParent = ::GetDesktopWindow();
        info.pcszVerb = VerbOf(nVerb);
        bDone = SUCCEEDED(pURL->InvokeCommand(&info));
    }
    pURL->Release();
    return bDone;
}

bool CExtHyperLinkButton::OpenByShellExecute(const CString& strTarget, int nVerb, bool bShowErrors)
{
    const INT_PTR nResult =
        (INT_PTR)::ShellExecuteW(::GetDesktopWindow(), VerbOf(nVerb), strTarget, NULL, NULL, SW_SHOW);
    // ShellExecute reports success with a value above 32; the result is not a real instance
    // handle.
    if (nResult > 32)
        return true;
    if (bShowErrors)
        ShowOpenError((int)nResult);
    return false;
}

bool CExtHyperLinkButton::OpenByHtmlHandler(const CString& strTarget, int nVerb, bool bShowErrors)
{
    CString strClass;
    // The default value of .htm names a class, and that class holds the verb commands: a class
    // htmlfile leads to htmlfile\shell\open\command. Failures before CreateProcess return without
    // a message even when errors are to be shown.
    if (!ReadClassesRootDefault(L".htm", strClass))
        return false;
    static const LPCWSTR kCommandKeys[3] = {L"\\shell\\open\\command", L"\\shell\\edit\\command",
                                            L"\\shell\\print\\command"};
    // An unknown verb index falls back to the open command here, while VerbOf gives null for it.
    const LPCWSTR pszKey = (nVerb >= 0 && nVerb <= 2) ? kCommandKeys[nVerb] : kCommandKeys[0];
    CString strCommand, strLine;
    if (!ReadClassesRootDefault(strClass + pszKey, strCommand))
        return false;
    if (!BuildHandlerCommandLine(strCommand, strTarget, strLine))
        return false;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, so it gets a writable buffer. With no
    // application name given, the program is taken from the start of that line.
    LPWSTR pLine = strLine.GetBuffer(strLine.GetLength() + 1);
    const BOOL bStarted = ::CreateProcessW(NULL, pLine, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
    strLine.ReleaseBuffer();
    if (bStarted) {
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        return true;
    }
    if (bShowErrors) {
        const DWORD dwError = ::GetLastError();
        ShowOpenError(dwError == ERROR_FILE_NOT_FOUND ? 2 : dwError == ERROR_PATH_NOT_FOUND ? 3 : (int)dwError);
    }
    return false;
}

void CExtHyperLinkButton::MarkVisited()
{
    // Set even when visited links are not to be shown; PaintButton needs linkShowVisited as well
    // before it asks for the visited colour.
    m_nLinkFlags |= linkVisited;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

bool CExtHyperLinkButton::OpenTarget(const CString& strTarget, int nVerb, bool bShowErrors)
{
    // The && chains stop at the first opener that succeeds. Targets with a web prefix try the .htm
    // command first; the others try it last, after the shortcut object and ShellExecute.
    if (!HasWebPrefix(strTarget)) {
        if (IsShellOnlyTarget(strTarget)) {
            const LPCWSTR pszVerb = g_PaintManagerHolder.IsWin2000OrLater() ? NULL : L"open";
            return (INT_PTR)::ShellExecuteW(::GetDesktopWindow(), pszVerb, strTarget, NULL, NULL, SW_SHOW) > 32;
        }
        if (!OpenByShortcut(strTarget, nVerb, false) && !OpenByShellExecute(strTarget, nVerb, false) &&
            !OpenByHtmlHandler(strTarget, nVerb, false))
            return false;
    } else if (!OpenByHtmlHandler(strTarget, nVerb, bShowErrors) && !OpenByShortcut(strTarget, nVerb, bShowErrors) &&
               !OpenByShellExecute(strTarget, nVerb, bShowErrors)) {
        return false;
    }
    MarkVisited();
    return true;
}

void CExtHyperLinkButton::GetDisplayText(CString& strText) const { GetButtonText(strText); }

void CExtHyperLinkButton::OnClick(bool bSelectAny, bool bSeparatedDropDownClicked)
{
    if ((m_nLinkFlags & linkCommandMode) != 0) {
        CExtButton::OnClick(bSelectAny, bSeparatedDropDownClicked);
        MarkVisited();
        return;
    }
    CString strTarget = m_strURL;
    if (strTarget.IsEmpty()) {
        GetDisplayText(strTarget);
        strTarget.Trim();
    }
    // Verb 0 is "open"; the false keeps a failed click silent.
    OpenTarget(strTarget, 0, false);
}

// ---- painting ----

COLORREF CExtHyperLinkButton::GetLinkTextColor(bool bVisited, bool bEnabled, bool, bool bFocused, bool bHover,
                                               bool bPressed)
{
    // A colour that the paint manager gives for this control beats the link states, disabled
    // included.
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (pPM != NULL) {
        const COLORREF clr = pPM->GetControlTextColor(this);
        if (clr != COLORREF(-1))
            return clr;
    }
    COLORREF clr;
    if (bEnabled) {
        // Hover, press and focus share one colour and hide the visited one.
        clr = (bHover || bPressed || bFocused) ? m_clrTextHover : bVisited ? m_clrTextVisited : m_clrTextNormal;
        if (clr == COLORREF(-1))
            clr = pPM != NULL ? pPM->GetColor(kColorButtonText, this) : ::GetSysColor(COLOR_BTNTEXT);
    } else {
        clr = m_clrTextDisabled;
        if (clr == COLORREF(-1))
            clr = pPM != NULL ? pPM->GetColor(kColorDisabledText, this) : ::GetSysColor(COLOR_GRAYTEXT);
    }
    return clr;
}

void CExtHyperLinkButton::PaintLinkText(CDC& dc, const CRect& rc, bool bVisited, bool bEnabled, bool bShowFocus,
                                        bool bFocused, bool bHover, bool bPressed)
{
    CString strText;
    GetDisplayText(strText);
    if (strText.IsEmpty())
        return;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    LOGFONTW lf = {};
    ::GetObjectW(GetButtonFont(), sizeof lf, &lf);
    if (IsDefault() && lf.lfWeight < FW_BOLD)
        lf.lfWeight = FW_BOLD;
    if (m_bUnderlineHover && (bHover || bPressed))
        lf.lfUnderline = TRUE;
    // Bold and underline must be in the selected font before the text is measured below, or the
    // rectangle would not fit what is drawn.
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont != NULL ? (HGDIOBJ)hFont : (HGDIOBJ)GetButtonFont());
    const COLORREF clrOld =
        dc.SetTextColor(GetLinkTextColor(bVisited, bEnabled, bShowFocus, bFocused, bHover, bPressed));

    CRect rcArea(rc);
    rcArea.DeflateRect(&m_rcTextMargins);
    const bool bMultiLine = (GetStyle() & BS_MULTILINE) != 0;
    // For wrapped text the given width decides the line breaks and mainly the height is computed;
    // a single line ignores it and sets its own width.
    CRect rcText(0, 0, rcArea.Width(), 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | (bMultiLine ? DT_WORDBREAK : DT_SINGLELINE));
    rcText.OffsetRect(rcArea.TopLeft());
    UINT nFlags = bMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    const UINT nAlign = GetTextAlignment();
    // An area of 100 by 40 and text of 60 by 13 leave 40 and 27 free: centred text moves by 20 and
    // 13, right and bottom text by 40 and 27. Text larger than the area gives negative values and
    // so moves left or up.
    const int nFreeX = rcArea.Width() - rcText.Width(), nFreeY = rcArea.Height() - rcText.Height();
    if ((nAlign & 3) == 2) {
        rcText.OffsetRect(nFreeX, 0);
        nFlags |= DT_RIGHT;
    } else if ((nAlign & 3) == 1) {
        rcText.OffsetRect(nFreeX / 2, 0);
        nFlags |= DT_CENTER;
    }
    // Bit 16 puts the text at the bottom, and bit 4 without it leaves the text at the top; with
    // neither it is centred vertically.
    if ((nAlign & 16) != 0) {
        rcText.OffsetRect(0, nFreeY);
        nFlags |= DT_BOTTOM;
    } else if ((nAlign & 4) == 0) {
        rcText.OffsetRect(0, nFreeY / 2);
        nFlags |= DT_VCENTER;
    }
    dc.DrawText(strText, &rcText, nFlags);

    dc.SetTextColor(clrOld);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont != NULL)
        ::DeleteObject(hFont);
    dc.SetBkMode(nOldMode);
    if (bShowFocus && bFocused) {
        CRect rcFocus(rcText.left - 2, rcText.top - 2, rcText.right + 2, rcText.bottom + 1);
        dc.DrawFocusRect(&rcFocus);
    }
}

void CExtHyperLinkButton::PaintButton(CDC& dc, bool, bool)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    PaintControlBackground(dc, rcClient, this, pPM, m_clrBackground);
    // Hover does not count while a popup menu is being tracked, so the link then takes its hover
    // colour only when pressed or focused.
    const bool bHover = (m_nStateFlags & stateHover) != 0 && !CExtPopupMenuWnd::IsTrackingActive();
    PaintLinkText(dc, rcClient, (m_nLinkFlags & linkVisited) != 0 && (m_nLinkFlags & linkShowVisited) != 0,
                  IsButtonEnabled(), (m_nStateFlags & stateDrawFocus) != 0, ::GetFocus() == m_hWnd, bHover,
                  (m_nStateFlags & statePressed) != 0);
}
