// Run-time class records, the class list and the declaring macros.
#include <afx.h>
#include <gtest/gtest.h>

namespace objtest {

// Works as both a serial class and the middle of the CDog chain. DECLARE_SERIAL only declares
// CreateObject and the record, so both are defined by hand further down; its archive operator
// stays undefined, and code here must not extract a CAnimal pointer from an archive.
class CAnimal : public CObject {
    DECLARE_SERIAL(CAnimal)
public:
    int m_legs = 4;
};

class CDog : public CAnimal {
    DECLARE_DYNCREATE(CDog)
};

class CFish : public CObject {
    DECLARE_DYNAMIC(CFish)
};

class CVersioned : public CObject {
    DECLARE_SERIAL(CVersioned)
};

// Declared base differs from the C++ base: the record must follow the macro.
class CRecordedAsObject : public CAnimal {
    DECLARE_DYNCREATE(CRecordedAsObject)
};

// A second, unrelated base after CObject.
struct CSideInterface {
    // Must stay virtual: a CMixed is deleted through a CSideInterface pointer below.
    virtual ~CSideInterface() {}
    virtual int Side() { return 7; }
    int m_side = 1;
};

// Shared across the process, so a test that reads it sets it to zero first.
int g_mixedDestroyed = 0;
// CObject has to come in through the first base, because the runtime-class code handles objects as
// CObject. CSideInterface then sits at an offset inside the object.
class CMixed : public CAnimal, public CSideInterface {
    DECLARE_DYNCREATE(CMixed)
public:
    ~CMixed() override { ++g_mixedDestroyed; }
};

class CHolder : public CObject {
    DECLARE_DYNAMIC(CHolder)
public:
    class CInner : public CObject {
        DECLARE_DYNCREATE(CInner)
    };
};

// Has no IMPLEMENT line: DECLARE_DYNCREATE_T supplies the definitions, and each TBase gets its own
// record whose base link is TBase's record.
template <class TBase>
class CMixin : public TBase {
    DECLARE_DYNCREATE_T(CMixin, TBase)
};

// Serial classes without their archive operator (that is tested with the
// archive): the record alone.
CObject* PASCAL CAnimal::CreateObject() { return new CAnimal; }
IMPLEMENT_RUNTIMECLASS(CAnimal, CObject, 1, CAnimal::CreateObject)
CObject* PASCAL CVersioned::CreateObject() { return new CVersioned; }
// The flag is stored together with the number, so this record's schema reads 0x80000001, not 1.
IMPLEMENT_RUNTIMECLASS(CVersioned, CObject, VERSIONABLE_SCHEMA | 1, CVersioned::CreateObject)
IMPLEMENT_DYNCREATE(CDog, CAnimal)
IMPLEMENT_DYNAMIC(CFish, CObject)
IMPLEMENT_DYNCREATE(CRecordedAsObject, CObject)
IMPLEMENT_DYNCREATE(CMixed, CAnimal)
IMPLEMENT_DYNAMIC(CHolder, CObject)
IMPLEMENT_DYNCREATE_NESTED(CHolder, CInner, RUNTIME_CLASS(CObject))

}  // namespace objtest
using namespace objtest;

TEST(RuntimeClass, RecordsCarryNameSizeAndSchema)
{
    // One row per kind of declaration. 0xFFFF is the schema of a class that isn't serial, and
    // creatable is true just where the macro provides a create function.
    struct Case {
        CRuntimeClass* record;
        const char* name;
        int size;
        UINT schema;
        bool creatable;
    } cases[] = {
        {RUNTIME_CLASS(CObject), "CObject", (int)sizeof(CObject), 0xFFFF, false},
        {RUNTIME_CLASS(CAnimal), "CAnimal", (int)sizeof(CAnimal), 1, true},
        {RUNTIME_CLASS(CDog), "CDog", (int)sizeof(CDog), 0xFFFF, true},
        {RUNTIME_CLASS(CFish), "CFish", (int)sizeof(CFish), 0xFFFF, false},
        {RUNTIME_CLASS(CVersioned), "CVersioned", (int)sizeof(CVersioned), 0x80000001u, true},
        {CHolder::CInner::GetThisClass(), "CHolder::CInner", (int)sizeof(CHolder::CInner), 0xFFFF, true},
    };
    for (const Case& c : cases) {
        // Adds the class name to a failure message, since all rows share the same four checks.
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, c.record->m_lpszClassName);
        EXPECT_EQ(c.size, c.record->m_nObjectSize);
        EXPECT_EQ(c.schema, c.record->m_wSchema);
        EXPECT_EQ(c.creatable, c.record->m_pfnCreateObject != NULL);
    }
}

// IsKindOf climbs the base links of the records. For dog that is CDog, CAnimal, CObject; CFish is
// not on that path, so the answer is false.
TEST(RuntimeClass, KindOfFollowsDeclaredBases)
{
    CDog dog;
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CFish)));
    EXPECT_EQ(RUNTIME_CLASS(CDog), dog.GetRuntimeClass());

    CRecordedAsObject odd;
    // C++ would convert this object to CAnimal, yet its record links straight to CObject, so the
    // climb never meets CAnimal.
    EXPECT_FALSE(odd.IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(odd.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(RUNTIME_CLASS(CDog)->IsDerivedFrom(RUNTIME_CLASS(CAnimal)));
    EXPECT_FALSE(RUNTIME_CLASS(CAnimal)->IsDerivedFrom(RUNTIME_CLASS(CDog)));
    EXPECT_FALSE(RUNTIME_CLASS(CDog)->IsDerivedFrom(NULL));
}

// The answer comes from the object's own record. CDog derives from the serial CAnimal but holds
// 0xFFFF itself, so the schema 1 is not inherited.
TEST(RuntimeClass, SerializableOnlyWithSchema)
{
    CAnimal animal;
    CDog dog;
    CVersioned versioned;
    EXPECT_TRUE(animal.IsSerializable());
    EXPECT_FALSE(dog.IsSerializable());
    EXPECT_TRUE(versioned.IsSerializable());
}

TEST(RuntimeClass, CreatesByRecordAndByName)
{
    // The caller owns the new object and deletes it through CObject's virtual destructor.
    CObject* p = RUNTIME_CLASS(CDog)->CreateObject();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(RUNTIME_CLASS(CDog), p->GetRuntimeClass());
    delete p;

    // A DYNAMIC class has a record but no create function, so the result is null.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CFish)->CreateObject());

    p = CRuntimeClass::CreateObject("CAnimal");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(RUNTIME_CLASS(CAnimal), p->GetRuntimeClass());
    delete p;

    // A nested class is found by its qualified name, the same string its record holds.
    p = CRuntimeClass::CreateObject(L"CHolder::CInner");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(CHolder::CInner::GetThisClass(), p->GetRuntimeClass());
    delete p;

    // A known class that can't be created and an unknown name give the same null, so callers can't
    // tell the two apart.
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CFish"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("NoSuchClass"));
}

TEST(RuntimeClass, NameLookupIsExact)
{
    EXPECT_EQ(RUNTIME_CLASS(CDog), CRuntimeClass::FromName("CDog"));
    EXPECT_EQ(RUNTIME_CLASS(CException), CRuntimeClass::FromName(L"CException"));
    EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
    // Case counts, and neither a prefix nor a longer name matches.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("cdog"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CDo"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CDogs"));
    // The cast picks the narrow overload; a bare NULL would fit the wide one equally well.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName((LPCSTR)NULL));
    // The hex escape ends at g, which is no hex digit. A following letter from a to f would be
    // read as part of the character.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(L"CD\x00F6g"));
}

TEST(RuntimeClass, EveryRegisteredClassIsListedOnce)
{
    int dogs = 0;
    int total = 0;
    // The cap turns a list that loops back on itself into a failed check on total instead of an
    // endless test.
    for (CRuntimeClass* p = AfxGetFirstRuntimeClass(); p != NULL && total < 100000; p = p->m_pNextClass) {
        ++total;
        if (p == RUNTIME_CLASS(CDog))
            ++dogs;
    }
    EXPECT_EQ(1, dogs);
    EXPECT_LT(total, 100000);
}

TEST(RuntimeClass, DynamicDownCastChecksTheKind)
{
    CDog dog;
    CObject* asObject = &dog;
    EXPECT_EQ(&dog, DYNAMIC_DOWNCAST(CAnimal, asObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CFish, asObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CAnimal, (CObject*)NULL));
}

TEST(RuntimeClass, TemplateInstancesHaveOwnRecords)
{
    CRuntimeClass* overDog = CMixin<CDog>::GetThisClass();
    CRuntimeClass* overFish = CMixin<CFish>::GetThisClass();
    EXPECT_NE(overDog, overFish);
    // Asking again must yield the same address, because records are compared by pointer.
    EXPECT_EQ(overDog, CMixin<CDog>::GetThisClass());
    EXPECT_TRUE(overDog->IsDerivedFrom(RUNTIME_CLASS(CAnimal)));
    EXPECT_FALSE(overDog->IsDerivedFrom(RUNTIME_CLASS(CFish)));
    EXPECT_TRUE(overFish->IsDerivedFrom(RUNTIME_CLASS(CFish)));

    CObject* made = overDog->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(overDog, made->GetRuntimeClass());
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDog)));
    delete made;
}

TEST(RuntimeClass, MixedBasesDeleteThroughEitherBase)
{
    g_mixedDestroyed = 0;
    CMixed* mixed = new CMixed;
    // The conversion moves the pointer to the CSideInterface part, so side and mixed may hold
    // different addresses.
    CSideInterface* side = mixed;
    EXPECT_EQ(7, side->Side());
    EXPECT_TRUE(mixed->IsKindOf(RUNTIME_CLASS(CAnimal)));
    // The virtual destructor starts at ~CMixed and frees the whole object, which raises the
    // counter to 1. Both mixed and side dangle afterwards.
    delete side;
    EXPECT_EQ(1, g_mixedDestroyed);

    CObject* object = RUNTIME_CLASS(CMixed)->CreateObject();
    delete object;
    EXPECT_EQ(2, g_mixedDestroyed);
}

TEST(Module, ResourceHandleIsASetter)
{
    HINSTANCE exe = GetModuleHandleW(NULL);
    EXPECT_EQ(exe, AfxGetInstanceHandle());
    EXPECT_EQ(exe, AfxGetResourceHandle());
    HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
    // Changes only where resources are looked up; the instance handle still names the program.
    AfxSetResourceHandle(other);
    EXPECT_EQ(other, AfxGetResourceHandle());
    EXPECT_EQ(exe, AfxGetInstanceHandle());
    // The handle is process-wide state that later tests read, so it has to be put back.
    AfxSetResourceHandle(exe);
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
    {
        // Switches the module state until the end of the block, hence the extra braces.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        EXPECT_EQ(exe, AfxGetResourceHandle());
    }
}

TEST(Module, ActivationContextHelpersDoNothing)
{
    HINSTANCE resources = AfxGetResourceHandle();
    EXPECT_FALSE(AfxGetAmbientActCtx());
    AfxSetAmbientActCtx(TRUE);
    // Still false after setting TRUE: the setter leaves no trace.
    EXPECT_FALSE(AfxGetAmbientActCtx());
    CActivationContext context;
    EXPECT_TRUE(context.Activate());
    EXPECT_TRUE(context.Deactivate());
    {
        AFX_MANAGE_STATE(AfxGetAppModuleState());
        EXPECT_EQ(resources, AfxGetResourceHandle());
    }
    EXPECT_EQ(resources, AfxGetResourceHandle());
}

TEST(Macros, VerifyEvaluatesItsArgument)
{
    int calls = 0;
    // VERIFY keeps its expression in release builds, while ASSERT drops it. An increment inside
    // ASSERT would leave calls at 0 there.
    VERIFY(++calls == 1);
    EXPECT_EQ(1, calls);
    // The debug-only checks take their usual arguments.
    CDog dog;
    ASSERT(calls == 1);
    ASSERT_VALID(&dog);
    ASSERT_KINDOF(CAnimal, &dog);
    TRACE(L"%d\n", calls);
    TRACE0("checked\n");
}
