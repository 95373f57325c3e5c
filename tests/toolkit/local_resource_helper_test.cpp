// The toolkit's resources load from its own module while a local resource
// scope lives, whatever module the application made its resource module;
// the application's choice comes back when the scope ends, once.
#include <gtest/gtest.h>

#include "ExtLocalResourceHelper.h"

namespace {

// A module handle other than the program's own, standing in for a
// language module the application loads its resources from.
HINSTANCE OtherModule() { return (HINSTANCE)::GetModuleHandleW(L"kernel32.dll"); }

class LocalResourceHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hSaved = AfxGetModuleState()->m_hCurrentResourceHandle;
        ASSERT_NE(nullptr, OtherModule());
        ASSERT_NE(OtherModule(), AfxGetInstanceHandle());
    }
    void TearDown() override { AfxSetResourceHandle(m_hSaved); }

    HINSTANCE m_hSaved = NULL;
};

TEST_F(LocalResourceHelper, TheToolkitModuleServesInsideTheScopeAndTheApplicationsAfter)
{
    AfxSetResourceHandle(OtherModule());
    {
        CExtLocalResourceHelper toolkitResources;
        EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    }
    EXPECT_EQ(OtherModule(), AfxGetResourceHandle());
}

TEST_F(LocalResourceHelper, NestedScopesRestoreInTurn)
{
    AfxSetResourceHandle(OtherModule());
    {
        CExtLocalResourceHelper outer;
        {
            CExtLocalResourceHelper inner;
            EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
        }
        // The inner scope gives back what it found: still the toolkit's.
        EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
    }
    EXPECT_EQ(OtherModule(), AfxGetResourceHandle());
}

TEST_F(LocalResourceHelper, AnEarlyRestoreIsTheOnlyOne)
{
    AfxSetResourceHandle(OtherModule());
    const HINSTANCE hLater = (HINSTANCE)::GetModuleHandleW(L"ntdll.dll");
    ASSERT_NE(nullptr, hLater);
    {
        CExtLocalResourceHelper toolkitResources;
        toolkitResources.Restore();
        EXPECT_EQ(OtherModule(), AfxGetResourceHandle());
        // What the application sets after the restore survives the scope's
        // end and a second restore.
        AfxSetResourceHandle(hLater);
        toolkitResources.Restore();
        EXPECT_EQ(hLater, AfxGetResourceHandle());
    }
    EXPECT_EQ(hLater, AfxGetResourceHandle());
}

TEST_F(LocalResourceHelper, AnUnsetResourceHandleStaysUnset)
{
    // Unset, the resource handle follows the instance handle; the scope
    // must not pin it to the value it read.
    AfxSetResourceHandle(NULL);
    {
        CExtLocalResourceHelper toolkitResources;
    }
    EXPECT_EQ(NULL, AfxGetModuleState()->m_hCurrentResourceHandle);
}

}  // namespace
