// The object model: CObject, its run-time class records and the macros that
// declare and implement them.
#pragma once
#include "AfxDefs.h"

class CObject;
class CArchive;

// Marks a schema as versionable: loading then accepts any stored schema.
#define VERSIONABLE_SCHEMA (0x80000000)
// Schema of classes that are not serialisable (DYNAMIC and DYNCREATE).
#define AFX_NO_SCHEMA 0xFFFF

// One record per class. Records are plain aggregates so they are constant-
// initialised: they are valid before any static constructor runs.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (PASCAL* m_pfnCreateObject)();
    // The base named in the IMPLEMENT_ macro (never taken from C++
    // inheritance). Template classes give a function instead, because their
    // base record is not a constant address.
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass;

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CRuntimeClass* GetBaseClass() const;

    // Looks a registered class up by its exact name; NULL when unknown.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);

    // Archive class records: the schema word, the name length and the name.
    void Store(CArchive& ar) const;
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Enters a class into the process-wide class list at static-initialisation
// time; works from any translation unit in any order.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);
// The head of the class list (newest registration first).
CRuntimeClass* AFXAPI AfxGetFirstRuntimeClass();

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = 0;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

protected:
    CObject() {}

private:
    // Objects are not copied implicitly; a class that wants copies writes them.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

inline CObject::~CObject() {}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), (CObject*)(object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

#ifdef _DEBUG
#define ASSERT_VALID(pOb) ((void)((pOb) != NULL ? ((pOb)->AssertValid(), 0) : (AfxAssertFailedLine(__FILE__, __LINE__), 0)))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#else
#define ASSERT_VALID(pOb) ((void)0)
#define ASSERT_KINDOF(class_name, object) ((void)0)
#endif

// ---- declaring ----

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* PASCAL GetThisClass(); \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

// ---- implementing (non-template classes, at namespace scope) ----

// The general form: scoped_name is the C++ name, record the record's member
// name, name_text the stored class name. A class local to its file may never
// call its GetThisClass (RUNTIME_CLASS names the record itself).
#define IMPLEMENT_RUNTIMECLASS_EX(scoped_name, record, name_text, base_record, schema, pfnNew) \
    CRuntimeClass scoped_name::record = { \
        name_text, (int)sizeof(scoped_name), (UINT)(schema), pfnNew, base_record, NULL, NULL}; \
    static AFX_CLASSINIT _afx_init_##record(&scoped_name::record); \
    [[maybe_unused]] CRuntimeClass* PASCAL scoped_name::GetThisClass() { return &scoped_name::record; } \
    CRuntimeClass* scoped_name::GetRuntimeClass() const { return &scoped_name::record; }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew) \
    IMPLEMENT_RUNTIMECLASS_EX(class_name, class##class_name, #class_name, \
                              RUNTIME_CLASS(base_class_name), schema, pfnNew)

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, AFX_NO_SCHEMA, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) \
    { pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name)); return ar; }

// Nested classes (Outer::Inner): the stored name is "Outer::Inner".
#define IMPLEMENT_DYNAMIC_NESTED(outer, inner, base_record) \
    IMPLEMENT_RUNTIMECLASS_EX(outer::inner, class##inner, #outer "::" #inner, base_record, AFX_NO_SCHEMA, NULL)
#define IMPLEMENT_DYNCREATE_NESTED(outer, inner, base_record) \
    CObject* PASCAL outer::inner::CreateObject() { return new outer::inner; } \
    IMPLEMENT_RUNTIMECLASS_EX(outer::inner, class##inner, #outer "::" #inner, base_record, AFX_NO_SCHEMA, \
                              outer::inner::CreateObject)
#define IMPLEMENT_SERIAL_NESTED(outer, inner, base_record, wSchema) \
    CObject* PASCAL outer::inner::CreateObject() { return new outer::inner; } \
    IMPLEMENT_RUNTIMECLASS_EX(outer::inner, class##inner, #outer "::" #inner, base_record, wSchema, \
                              outer::inner::CreateObject) \
    CArchive& AFXAPI operator>>(CArchive& ar, outer::inner*& pOb) \
    { pOb = (outer::inner*)ar.ReadObject(&outer::inner::class##inner); return ar; }

// ---- class templates ----
// Written inside the template's body. The record lives in a function-local
// static (one per instance, constant-initialised); the base is a template
// argument or any class with a record, reached through its GetThisClass.
// RUNTIME_CLASS does not apply to templates or nested classes: use
// Type::GetThisClass().

#define AFX_TEMPLATE_RUNTIMECLASS(class_name, base_class, schema, pfnNew) \
public: \
    static CRuntimeClass* PASCAL GetThisClass() \
    { \
        static CRuntimeClass record = { \
            #class_name, (int)sizeof(class_name), (UINT)(schema), pfnNew, NULL, &base_class::GetThisClass, NULL}; \
        return &record; \
    } \
    virtual CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }

#define DECLARE_DYNAMIC_T(class_name, base_class) \
    AFX_TEMPLATE_RUNTIMECLASS(class_name, base_class, AFX_NO_SCHEMA, NULL)

#define DECLARE_DYNCREATE_T(class_name, base_class) \
public: \
    static CObject* PASCAL CreateObject() { return new class_name; } \
    AFX_TEMPLATE_RUNTIMECLASS(class_name, base_class, AFX_NO_SCHEMA, &class_name::CreateObject)
