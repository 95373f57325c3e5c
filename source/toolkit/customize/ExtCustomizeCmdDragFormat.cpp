/*
 * Names and registers the clipboard format of a command drag, and writes and reads its payload.
 * The drag's side caches two node addresses as plain numbers; the target's side gets them back as
 * numbers and must compare them with the running drag before using any node.
 */
#include "ExtCustomizeCmdDragDrop.h"
#include "ExtResourceManager.h"

#include <string.h>

CString ExtCustomizeCommandFormatName(DWORD dwVersion, DWORD dwProcessId, DWORD dwThreadId, HWND hWnd)
{
    CString strName;
    strName.Format(_T("Dara-VUD-Command-%lX-%lX-%lX-%p"), dwVersion, dwProcessId, dwThreadId, (void*)hWnd);
    return strName;
}

// Registering the same name again gives the same id, so calls made in one thread for one window
// agree on the format.
CLIPFORMAT ExtCustomizeRegisterCommandFormat(HWND hWnd)
{
    const CString strName = ExtCustomizeCommandFormatName(GetLibraryVersion(true), ::GetCurrentProcessId(),
                                                          ::GetCurrentThreadId(), hWnd);
    // Format ids live in 0xC000..0xFFFF and fit the 16-bit id.
    return (CLIPFORMAT)::RegisterClipboardFormatW(strName);
}

bool ExtCustomizeCacheDragData(COleDataSource& dataSource, CLIPFORMAT cfFormat,
                               const CExtCustomizeSite::DragData_t& dragData)
{
    if (cfFormat == 0)
        return false;
    // Exactly the payload's size: readers refuse any other length.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, kExtCustomizeDragPayloadSize);
    if (hGlobal == NULL)
        return false;
    BYTE* pBytes = (BYTE*)::GlobalLock(hGlobal);
    if (pBytes == NULL) {
        ::GlobalFree(hGlobal);
        return false;
    }
    // Widened to 8 bytes each, so the payload is 16 bytes even where pointers have 4.
    const ULONGLONG values[2] = {(ULONGLONG)(ULONG_PTR)dragData.m_pNodeInitial,
                                 (ULONGLONG)(ULONG_PTR)dragData.m_pNodeDragged};
    ::memcpy(pBytes, values, sizeof(values));
    ::GlobalUnlock(hGlobal);
    // The data source takes over the memory here, so it is not freed on this path.
    dataSource.CacheGlobalData(cfFormat, hGlobal);
    return true;
}

bool ExtCustomizeReadDragValues(COleDataObject* pDataObject, CLIPFORMAT cfFormat, ULONGLONG& nInitial,
                                ULONGLONG& nDragged)
{
    // Both stay 0 unless the whole payload was read.
    nInitial = nDragged = 0;
    if (pDataObject == NULL || cfFormat == 0)
        return false;
    CFile* pFile = NULL;
    bool bRead = false;
    try {
        pFile = pDataObject->GetFileData(cfFormat);
        if (pFile != NULL && pFile->GetLength() == kExtCustomizeDragPayloadSize) {
            ULONGLONG values[2] = {0, 0};
            if (pFile->Read(values, sizeof(values)) == sizeof(values)) {
                nInitial = values[0];
                nDragged = values[1];
                bRead = true;
            }
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // The file object belongs to the caller of GetFileData. Deleting it after the handlers covers
    // the exception paths too.
    delete pFile;
    return bRead;
}
