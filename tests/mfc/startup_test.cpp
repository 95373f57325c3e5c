// Test program of its own: it checks what runs before every other object made before main.
// Start-up discipline: the layer works from a static constructor that runs
// before every other one of the program, its own included, as the toolkit's
// start-up objects need.
#include <afxmt.h>
#include <afxdisp.h>
#include <gtest/gtest.h>
#include "ExceptionTestSupport.h"

namespace {
enum Check {
    kString,
    kEvent,
    kCriticalSection,
    kModuleState,
    kClassRecords,
    kMemoryException,
    kInvalidArgException,
    kCollections,
    kArchive,
    kDate,
    kCheckCount
};
const char* const kCheckNames[kCheckCount] = {"CString",        "CEvent",     "CCriticalSection",   "module state",
                                              "class records",  "memory exception", "invalid-arg exception",
                                              "collections",    "archive",    "COleDateTime"};
// Constant-initialised, so the early constructor can write it.
bool g_passed[kCheckCount] = {};
// Shows that the constructor really ran first: the layer's own class
// registrations had not happened yet.
bool g_ranBeforeTheLayer = false;

struct EarlyUser {
    EarlyUser()
    {
        g_ranBeforeTheLayer = CRuntimeClass::FromName("CEvent") == NULL;
        CString text(L"Tool");
        text += "kit";
        g_passed[kString] = text == L"Toolkit" && text.Find(L'k') == 4;

        CEvent started(TRUE, FALSE);
        g_passed[kEvent] = started.Lock(0) && !started.Lock(0);

        CCriticalSection lock;
        g_passed[kCriticalSection] = lock.Lock() && lock.Unlock();

        g_passed[kModuleState] = AfxGetModuleState() != NULL &&
                                 AfxGetResourceHandle() == GetModuleHandleW(NULL) &&
                                 AfxGetModuleState() == AfxGetAppModuleState();

        g_passed[kClassRecords] = RUNTIME_CLASS(CArchiveException)->IsDerivedFrom(RUNTIME_CLASS(CException)) &&
                                  !RUNTIME_CLASS(CEvent)->IsDerivedFrom(RUNTIME_CLASS(CException)) &&
                                  strcmp(RUNTIME_CLASS(CEvent)->m_lpszClassName, "CEvent") == 0;

        g_passed[kMemoryException] =
            mfctest::ThrownKind([] { AfxThrowMemoryException(); }) == RUNTIME_CLASS(CMemoryException);
        CDWordArray values;
        values.Add(7);
        g_passed[kInvalidArgException] =
            mfctest::ThrownKind([&] { values.GetAt(1); }) == RUNTIME_CLASS(CInvalidArgException);

        CMapStringToPtr names;
        names.SetAt(L"a", &names);
        void* found = NULL;
        g_passed[kCollections] = names.Lookup(L"a", found) && found == &names;

        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << text;
        }
        file.SeekToBegin();
        CString back;
        {
            CArchive ar(&file, CArchive::load);
            ar >> back;
        }
        g_passed[kArchive] = back == text;

        g_passed[kDate] = COleDateTime(2024, 2, 29, 0, 0, 0).GetStatus() == COleDateTime::valid &&
                          COleDateTime(99, 1, 1, 0, 0, 0).GetStatus() == COleDateTime::invalid;
    }
};

// The lowest priority a program may use: before any default-priority static
// constructor of any translation unit, the layer's own included.
EarlyUser g_earlyUser __attribute__((init_priority(101)));
}  // namespace

TEST(Startup, LayerWorksBeforeAnyOtherStaticConstructor)
{
    EXPECT_TRUE(g_ranBeforeTheLayer);
    EXPECT_EQ(RUNTIME_CLASS(CEvent), CRuntimeClass::FromName("CEvent"));
    for (int i = 0; i < kCheckCount; ++i)
        EXPECT_TRUE(g_passed[i]) << kCheckNames[i];
}
