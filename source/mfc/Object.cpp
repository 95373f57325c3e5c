// CObject: the root of the layer's classes.
#include "AfxObject.h"

// Supplies run-time type checks for the class tree through the virtual GetRuntimeClass. The root
// has no base class and carries AFX_NO_SCHEMA, so a class that reports this record is not
// serializable.
CRuntimeClass CObject::classCObject = {
    "CObject", (int)sizeof(CObject), AFX_NO_SCHEMA, NULL, NULL, NULL, NULL};
static AFX_CLASSINIT _afx_init_classCObject(&CObject::classCObject);

CRuntimeClass* PASCAL CObject::GetThisClass() { return &CObject::classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != AFX_NO_SCHEMA;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) {}

// A NULL object gives NULL, the same answer as an object of the wrong class.
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != NULL && pObject->IsKindOf(pClass))
        return pObject;
    return NULL;
}
