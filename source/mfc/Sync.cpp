// Critical sections and events.
#include "AfxSync.h"
#include "AfxException.h"

IMPLEMENT_DYNAMIC(CCriticalSection, CObject)
IMPLEMENT_DYNAMIC(CEvent, CObject)

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock()
{
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

namespace {
// Objects with static storage live inside a loaded module's image; stack and
// heap objects never do.
bool HasStaticStorage(const void* object)
{
    HMODULE module = NULL;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              (LPCWSTR)object, &module) &&
           module != NULL;
}
}  // namespace

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : m_hObject(CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName))
{
    if (m_hObject == NULL)
        AfxThrowResourceException();
}

CEvent::~CEvent()
{
    // A static event is destroyed only at exit; its handle then stays valid
    // for late users and the system closes it with the process.
    if (m_hObject != NULL && !HasStaticStorage(this)) {
        CloseHandle(m_hObject);
        m_hObject = NULL;
    }
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }

BOOL CEvent::Lock(DWORD dwTimeout)
{
    DWORD result = WaitForSingleObject(m_hObject, dwTimeout);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}
