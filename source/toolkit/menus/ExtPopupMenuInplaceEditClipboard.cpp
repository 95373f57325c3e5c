// Reading text from the clipboard, whose data other programs put there.
#include "ExtPopupMenuInplaceEdit.h"

namespace {

// Copies at most the memory block's characters, up to a terminator.
bool CopyBoundedUnicode(HGLOBAL hData, CString& sText)
{
    const SIZE_T nBytes = ::GlobalSize(hData);
    const WCHAR* p = (const WCHAR*)::GlobalLock(hData);
    if (p == NULL)
        return false;
    // An odd trailing byte is dropped by the division: a block of 7 bytes yields at most 3
    // characters, so p[n] stays inside the block.
    const SIZE_T nMax = nBytes / sizeof(WCHAR);
    SIZE_T n = 0;
    while (n < nMax && p[n] != 0)
        ++n;
    sText = CString(p, (int)n);
    ::GlobalUnlock(hData);
    return true;
}

bool CopyBoundedAnsi(HGLOBAL hData, CString& sText)
{
    const SIZE_T nBytes = ::GlobalSize(hData);
    const char* p = (const char*)::GlobalLock(hData);
    if (p == NULL)
        return false;
    SIZE_T n = 0;
    while (n < nBytes && p[n] != 0)
        ++n;
    bool bDone = true;
    // MultiByteToWideChar returns 0 for a zero length as well as for a failure, so empty text is
    // settled here and counts as read.
    if (n == 0) {
        sText.Empty();
    } else {
        // The first call measures, the second converts. The length is explicit and leaves out the
        // terminator, so nWide is the exact length ReleaseBuffer needs.
        const int nWide = ::MultiByteToWideChar(CP_ACP, 0, p, (int)n, NULL, 0);
        if (nWide > 0) {
            LPWSTR pOut = sText.GetBuffer(nWide);
            ::MultiByteToWideChar(CP_ACP, 0, p, (int)n, pOut, nWide);
            sText.ReleaseBuffer(nWide);
        } else {
            bDone = false;
        }
    }
    ::GlobalUnlock(hData);
    return bDone;
}

} // namespace

bool CExtPopupMenuWnd::CInPlaceEditWnd::ReadClipboardText(HWND hWndOwner, CString& sText)
{
    sText.Empty();
    if (hWndOwner == NULL || !::IsWindow(hWndOwner) || !::OpenClipboard(hWndOwner))
        return false;
    bool bDone = false;
    if (HGLOBAL hData = ::GetClipboardData(CF_UNICODETEXT))
        bDone = CopyBoundedUnicode(hData, sText);
    // CF_TEXT is also tried when the Unicode block cannot be locked.
    if (!bDone)
        if (HGLOBAL hData = ::GetClipboardData(CF_TEXT))
            bDone = CopyBoundedAnsi(hData, sText);
    ::CloseClipboard();
    return bDone;
}
