// CArchive class records and object references.
//
// Tags (WORD): 0x0000 null; 0xFFFF a new class record follows; 0x8000|n a
// class stored before as index n; n < 0x7FFF an object stored before. Larger
// indexes are 0x7FFF followed by a DWORD (with 0x80000000 set for classes).
// One counter, starting at 1, numbers classes and objects in store order.
#include "AfxArchive.h"
#include "AfxException.h"
#include <string.h>

namespace {
// Stores a graph of objects so that each class record and object is written once and later uses
// become index tags. The writing side looks indexes up by pointer in m_storeMap; the reading side
// finds pointers by index in m_loadArray. Both sides must take a number from NextMapIndex at the
// same points, or later references would resolve to the wrong entry. WriteObject and ReadObject
// call WriteClass and ReadClass first, register the object, and only then run its Serialize, which
// may come back here for nested objects.
const WORD kNullTag = 0;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const WORD kBigObjectTag = 0x7FFF;
const DWORD kBigClassTag = 0x80000000;
// Keeps indexes far below 0x80000000, so that bit is free to mark classes in the long form.
const DWORD kMaxMapCount = 0x3FFFFFFE;
// Class names longer than this are not ours.
const WORD kMaxClassName = 64;

}  // namespace

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD length = (WORD)strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << length;
    ar.Write(m_lpszClassName, length);
}

// Returns NULL for a name that is too long or cut short, or when FromName finds no such class;
// ReadClass turns that into badClass. The length test must come before the read, since it keeps
// the read inside name.
CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD schema, length;
    ar >> schema >> length;
    char name[kMaxClassName + 1];
    if (length > kMaxClassName || ar.Read(name, length) != length)
        return NULL;
    name[length] = '\0';
    if (pwSchemaNum != NULL)
        *pwSchemaNum = schema;
    return FromName(name);
}

DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount >= kMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    RequireStoring();
    auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        DWORD index = found->second;
        // Class 1 is written as 0x8001. Index 0x7FFF would collide with the escape tag, so it is
        // written as 0x7FFF followed by 0x80007FFF.
        if (index < kBigObjectTag)
            *this << (WORD)(kClassTag | index);
        else
            *this << kBigObjectTag << (DWORD)(kBigClassTag | index);
        return;
    }
    *this << kNewClassTag;
    pClassRef->Store(*this);
    m_storeMap[pClassRef] = NextMapIndex();
}

// The first object of a new class writes 0xFFFF and the class record (index 1) and becomes index
// 2. A second object of that class writes 0x8001 and becomes 3; the first one stored again writes
// just 0x0002. Objects are known by address, so they must stay alive and in place until storing
// ends.
void CArchive::WriteObject(const CObject* pOb)
{
    RequireStoring();
    if (pOb == NULL) {
        *this << kNullTag;
        return;
    }
    auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        DWORD index = found->second;
        if (index < kBigObjectTag)
            *this << (WORD)index;
        else
            *this << kBigObjectTag << index;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Entered before Serialize, so an object that refers back to itself is written as an index
    // instead of recursing without end.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    RequireLoading();
    WORD wTag;
    *this >> wTag;
    // The short tag is widened to the long form: 0x8003 becomes 0x80000003, and 0x0002 stays 2.
    DWORD obTag;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    if (!(obTag & kBigClassTag)) {
        // An object reference, not a class: ReadObject resolves it.
        if (pObTag == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT schema;
    // Tested on wTag because obTag is ambiguous here: 0xFFFF widens to 0x80007FFF, which is also
    // the long tag of class 0x7FFF.
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &schema);
        // Only registered, serialisable classes are loaded from data.
        if (pClassRef == NULL || pClassRef->m_wSchema == AFX_NO_SCHEMA)
            AfxThrowArchiveException(CArchiveException::badClass);
        // A different schema is accepted only from classes marked versionable; they must ask
        // GetObjectSchema which layout the data has.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != schema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema);
        NextMapIndex();
        m_loadArray.push_back(LoadedEntry{pClassRef, true, schema});
    } else {
        DWORD index = obTag & ~kBigClassTag;
        // Classes and objects share the array and the pointer field, so isClass must be checked
        // before the cast.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pClassRef = (CRuntimeClass*)m_loadArray[index].pointer;
        schema = m_loadArray[index].schema;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass);
    if (pSchema != NULL)
        *pSchema = schema;
    else
        m_nObjectSchema = schema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT schema;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &schema, &obTag);
    if (pClassRef == NULL) {
        if (obTag == 0)
            return NULL;
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CObject* pOb = (CObject*)m_loadArray[obTag].pointer;
        // The entry of an object whose loading failed was cleared in the catch block below.
        if (pOb == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex);
        if (pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass);
        // Repeated references return the same pointer, so a caller that deletes what it loads must
        // delete a shared object once.
        return pOb;
    }
    if (pClassRef->m_pfnCreateObject == NULL)
        AfxThrowArchiveException(CArchiveException::badClass);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    // Registered before Serialize, so references back to it resolve.
    size_t entry = m_loadArray.size();
    try {
        NextMapIndex();
        m_loadArray.push_back(LoadedEntry{pOb, false, 0});
        // A nested object loaded inside Serialize sets its own schema; restoring the old one lets
        // the outer object still ask for its own afterwards.
        UINT savedSchema = m_nObjectSchema;
        m_nObjectSchema = schema;
        pOb->Serialize(*this);
        m_nObjectSchema = savedSchema;
    } catch (...) {
        // The caller never sees a half-loaded object; later references to
        // it must not reach freed memory.
        if (entry < m_loadArray.size())
            m_loadArray[entry].pointer = NULL;
        delete pOb;
        throw;
    }
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// NULL accepts any class, so a caller that needs a certain type must check the result itself.
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}
