// Framework exceptions: thrown as heap pointers, caught as CException*,
// and freed with Delete().
#pragma once
#include "AfxObject.h"

// Carries a failure as an object whose type says what went wrong, with a cause code added for
// archives and files. A throw helper or THROW raises the pointer; a handler then either takes it
// with plain try/catch and calls Delete() itself, or uses the TRY macros, whose link object
// deletes it when the block ends. Ownership travels with the pointer, so exactly one holder may
// release it. Since derived pointers convert to their bases, a handler for CException* also
// receives the kinds derived from it.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override {}
    // Frees heap exceptions; preallocated static ones stay.
    void Delete();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

    // TRUE by default, which suits objects made with new; an exception with static storage must be
    // constructed with FALSE.
    BOOL m_bAutoDelete;
};

// The exceptions that carry no data of their own.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

// Thrown after the user has already been told; callers stay silent.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8
    };
    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    WCHAR m_strFileName[MAX_PATH];
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    // These numbers are separate from those of CArchiveException: endOfFile is 14 here but 3
    // there, so a cause cannot pass from one class to the other without conversion.
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    // Maps a Win32 error code to a cause.
    static int PASCAL OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    WCHAR m_strFileName[MAX_PATH];
};

// Because these are noreturn, a call ends its path: a function with a result needs no return
// statement after one.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);

// The classic macros, over C++ try/catch. As in MFC, an exception caught by
// CATCH/AND_CATCH/CATCH_ALL is deleted at END_CATCH unless THROW_LAST
// passes it on; code inside these blocks must not Delete it itself.
struct AFX_EXCEPTION_LINK {
    CException* m_pException = NULL;
    ~AFX_EXCEPTION_LINK()
    {
        // NULL when nothing was caught or THROW_LAST gave the pointer up; leaving the block then
        // deletes nothing.
        if (m_pException != NULL)
            m_pException->Delete();
    }
};

// The link is declared outside the try, so it outlives the handler and deletes the exception only
// when the outer block closes.
#define TRY { AFX_EXCEPTION_LINK _afxExceptionLink; try {
#define CATCH(class_name, e) } catch (class_name* e) { _afxExceptionLink.m_pException = e;
// Handlers are tried in the order written, so a derived class must come before its base or it is
// never reached.
#define AND_CATCH(class_name, e) } catch (class_name* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH } }
// Catches CException pointers only; other C++ exceptions pass through.
#define CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH_ALL } }
// For a new exception. Throwing the caught pointer again this way would leave the link to delete
// it while it is in flight; use THROW_LAST for that.
#define THROW(e) throw e
// The link is cleared first because the rethrow unwinds through its destructor, which would
// otherwise delete the object the next handler receives.
#define THROW_LAST() { _afxExceptionLink.m_pException = NULL; throw; }
