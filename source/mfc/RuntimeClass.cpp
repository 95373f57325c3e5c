// Run-time class records: creation, derivation tests and the class list.
#include "AfxObject.h"
#include <string.h>

namespace {
// Constant-initialised, so registrations made by any static constructor,
// in any order, land in a list that already exists.
CRuntimeClass* volatile g_firstClass = NULL;
}

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    // Lock-free push: registration runs before any layer lock could exist
    // and must never be blocked by a thread killed while holding one.
    for (;;) {
        CRuntimeClass* head = g_firstClass;
        pNewClass->m_pNextClass = head;
        if (InterlockedCompareExchangePointer((PVOID volatile*)&g_firstClass, pNewClass, head) == head)
            return;
    }
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }

CRuntimeClass* AFXAPI AfxGetFirstRuntimeClass() { return g_firstClass; }

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    return (*m_pfnCreateObject)();
}

CRuntimeClass* CRuntimeClass::GetBaseClass() const
{
    if (m_pfnGetBaseClass != NULL)
        return (*m_pfnGetBaseClass)();
    return m_pBaseClass;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->GetBaseClass()) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    for (CRuntimeClass* p = g_firstClass; p != NULL; p = p->m_pNextClass) {
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return NULL;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    // Class names are plain ASCII; anything else matches nothing.
    char narrow[256];
    size_t i = 0;
    for (; lpszClassName[i] != 0; ++i) {
        if (i + 1 >= sizeof(narrow) || lpszClassName[i] > 0x7F)
            return NULL;
        narrow[i] = (char)lpszClassName[i];
    }
    narrow[i] = '\0';
    return FromName(narrow);
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != NULL ? p->CreateObject() : NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != NULL ? p->CreateObject() : NULL;
}
