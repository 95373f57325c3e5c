// Framework exceptions and their throwers.
#include "AfxException.h"
#include <new>
#include <wchar.h>

// Builds, describes and throws the framework's exceptions. The AfxThrow functions throw pointers,
// so a handler catches by pointer and disposes of the object through Delete(), which frees it only
// when it is marked for auto-deletion. The archive and file exceptions also carry a cause and a
// copied name, which WriteMessage turns into text. OsErrorToException reduces Win32 error codes to
// the file causes.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

void CException::Delete()
{
    // Nothing may use the object after this call, since it may be gone.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The base class has no text of its own: the buffer is emptied so that a caller ignoring the
    // FALSE still reads a valid string.
    if (lpszError != NULL && nMaxError > 0)
        lpszError[0] = L'\0';
    return FALSE;
}

namespace {
// Taking the array by reference makes the compiler check its size. lstrcpynW keeps at most
// MAX_PATH - 1 characters and adds the terminator, so a longer name is cut; a null name leaves an
// empty string.
void CopyName(WCHAR (&target)[MAX_PATH], LPCTSTR name)
{
    target[0] = L'\0';
    if (name != NULL)
        lstrcpynW(target, name, MAX_PATH);
}

BOOL WriteMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext, LPCWSTR what, int cause,
                  LPCWSTR name)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // The name must not be null here. Cause 3 with the name a.txt gives "File error 3: a.txt"; an
    // empty name drops the colon and gives "File error 3".
    _snwprintf(lpszError, nMaxError, L"%s error %d%s%s", what, cause, name[0] ? L": " : L"", name);
    // _snwprintf writes no terminator when the text fills the buffer, so the last element is
    // always set.
    lpszError[nMaxError - 1] = L'\0';
    return TRUE;
}
}  // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName) : m_cause(cause)
{
    CopyName(m_strFileName, lpszArchiveName);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return WriteMessage(lpszError, nMaxError, pnHelpContext, L"Archive", m_cause, m_strFileName);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError)
{
    CopyName(m_strFileName, lpszArchiveName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return WriteMessage(lpszError, nMaxError, pnHelpContext, L"File", m_cause, m_strFileName);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    // Several codes share one cause and unlisted ones end here, which is why the throwers carry
    // the original system code beside the cause.
    default: return genericException;
    }
}

void AFXAPI AfxThrowMemoryException()
{
    // Out of memory is thrown without allocating: one preallocated object
    // that Delete() leaves alone, built on first use and never destroyed.
    alignas(CMemoryException) static unsigned char storage[sizeof(CMemoryException)];
    static CMemoryException* const instance = new (storage) CMemoryException(FALSE);
    throw instance;
}

void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
