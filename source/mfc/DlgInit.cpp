// CWnd::ExecuteDlgInit: fills list and combo boxes from a dialog's DLGINIT
// data (resource type 240), then tells every descendant it is initialised.
#include "AfxWnd.h"
#include "afxres.h"
#include "AfxModule.h"
#include <commctrl.h>

namespace {
// Older list and combo numbers that DLGINIT data still uses.
const WORD kOldListAddString = 0x0401;
const WORD kOldComboAddString = 0x0403;
// Combo-box-ex insertions (CBEM_INSERTITEMW and a designer's private number).
const WORD kComboExInsert = 0x040B;
const WORD kComboExInsertPrivate = 0x1234;

// The record's text: narrow, at most nBytes long, maybe without terminator.
CString RecordText(const BYTE* pData, DWORD nBytes, UINT nCodePage)
{
    DWORD nLength = 0;
    while (nLength < nBytes && pData[nLength] != 0)
        nLength++;
    CString strText;
    // MultiByteToWideChar treats a length of zero as an error, so empty text returns before the
    // call.
    if (nLength == 0)
        return strText;
    // The first call measures, the second converts. With an explicit length neither counts a
    // terminator, so ReleaseBuffer gets the exact character count.
    int nChars = ::MultiByteToWideChar(nCodePage, 0, (LPCSTR)pData, (int)nLength, NULL, 0);
    LPWSTR pBuffer = strText.GetBuffer(nChars);
    ::MultiByteToWideChar(nCodePage, 0, (LPCSTR)pData, (int)nLength, pBuffer, nChars);
    strText.ReleaseBuffer(nChars);
    return strText;
}

// Walks the records; nSize bounds the walk when the data's size is known.
BOOL RunDlgInit(HWND hWnd, const BYTE* pData, SIZE_T nSize)
{
    // A size of (SIZE_T)-1 means unknown: pEnd stays NULL, the bounds checks are skipped and the
    // zero id alone marks the end of the data.
    const BYTE* pEnd = nSize != (SIZE_T)-1 ? pData + nSize : NULL;
    const SIZE_T kHeader = 2 * sizeof(WORD) + sizeof(DWORD);
    for (;;) {
        // Data that stops short counts as success here and below; the records already walked keep
        // their effect.
        if (pEnd != NULL && (SIZE_T)(pEnd - pData) < sizeof(WORD))
            return TRUE;
        WORD nIDC = *(const WORD UNALIGNED*)pData;
        if (nIDC == 0)
            return TRUE;
        if (pEnd != NULL && (SIZE_T)(pEnd - pData) < kHeader)
            return TRUE;
        WORD nMsg = *(const WORD UNALIGNED*)(pData + 2);
        DWORD nBytes = *(const DWORD UNALIGNED*)(pData + 4);
        pData += kHeader;
        // Comparing with the bytes left, rather than adding nBytes to pData, keeps a huge count
        // from overflowing the pointer.
        if (pEnd != NULL && (SIZE_T)(pEnd - pData) < nBytes)
            return TRUE;

        if (nMsg == kOldListAddString)
            nMsg = LB_ADDSTRING;
        else if (nMsg == kOldComboAddString)
            nMsg = CB_ADDSTRING;
        LRESULT nResult = 0;
        // A record with another message sends nothing; its zero result lets the walk go on.
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING) {
            CString strText = RecordText(pData, nBytes, CP_ACP);
            nResult = ::SendDlgItemMessageW(hWnd, nIDC, nMsg, 0, (LPARAM)(LPCWSTR)strText);
        } else if (nMsg == kComboExInsert || nMsg == kComboExInsertPrivate) {
            CString strText = RecordText(pData, nBytes, CP_THREAD_ACP);
            COMBOBOXEXITEMW item = {};
            item.mask = CBEIF_TEXT;
            // -1 appends the item at the end of the list.
            item.iItem = -1;
            item.pszText = strText.GetBuffer();
            nResult = ::SendDlgItemMessageW(hWnd, nIDC, CBEM_INSERTITEMW, 0, (LPARAM)&item);
            strText.ReleaseBuffer();
        }
        if (nResult == -1)
            return FALSE;
        // Records follow each other without padding, hence the UNALIGNED reads: 5 bytes of text
        // after the 8-byte header put the next record at offset 13.
        pData += nBytes;
    }
}
}  // namespace

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return ExecuteDlgInit((LPVOID)NULL);
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEW(RT_DLGINIT_ID));
    HRSRC hResource = ::FindResourceW(hInst, lpszResourceName, MAKEINTRESOURCEW(RT_DLGINIT_ID));
    const BYTE* pData = NULL;
    SIZE_T nSize = 0;
    // A missing resource leaves pData NULL, which the sized overload accepts as nothing to do.
    if (hResource != NULL) {
        HGLOBAL hData = ::LoadResource(hInst, hResource);
        pData = hData != NULL ? (const BYTE*)::LockResource(hData) : NULL;
        nSize = ::SizeofResource(hInst, hResource);
    }
    return ExecuteDlgInit((const void*)pData, nSize);
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource) { return ExecuteDlgInit((const void*)lpResource, (SIZE_T)-1); }

BOOL CWnd::ExecuteDlgInit(const void* lpResource, SIZE_T nSize)
{
    // No data counts as success, so the descendants still get WM_INITIALUPDATE; a control that
    // answers -1 suppresses it.
    BOOL bSuccess = lpResource == NULL || RunDlgInit(m_hWnd, (const BYTE*)lpResource, nSize);
    if (bSuccess)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, FALSE);
    return bSuccess;
}
