// Owners of events, registry keys and critical sections.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CriticalSection.h"
#include "XEvent.h"
#include "XRegistry.h"

namespace {

// Exercises small wrappers over Windows objects: events in manual, automatic and named form,
// registry values written and read back, and a lock shared by threads. Event state is probed with
// zero timeouts, so these tests never block on an event. The registry tests share a fixture whose
// key name holds the process id and which deletes that key after each test.
TEST(CXEvent, ManualResetStaysSetUntilReset)
{
    CXEvent event;
    EXPECT_FALSE(event.IsSet());
    event.Set();
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(CXEvent, AutoResetReleasesOneWait)
{
    CXEvent event(false);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(CXEvent, NamedEventIsFoundAgain)
{
    // The process id keeps test processes running at the same time from opening each other's
    // event.
    const std::wstring name = L"QuillmereTestEvent" + std::to_wstring(GetCurrentProcessId());
    CXEvent first(false, false, name.c_str());
    ASSERT_NE(nullptr, first.Handle());
    CXEvent second(false, false, name.c_str());
    // The last error comes from creating the second event, so no other call may come between.
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    second.Set();
    EXPECT_TRUE(first.Wait(0));
}

class CXRegistryTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so values left behind go with the key.
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, subKey.c_str()); }
    std::wstring subKey = L"Software\\QuillmereTest" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(CXRegistryTest, WritesAndReadsValues)
{
    {
        // The scope ends this object before another opens the same key, so the values are read
        // back through a separate open.
        CXRegistry key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, subKey.c_str(), KEY_READ | KEY_WRITE, true));
        EXPECT_TRUE(key.WriteString(L"Text", L"\"C:\\Quillmere\\q.exe\" h \u00e9"));
        EXPECT_TRUE(key.WriteDword(L"Number", 42));
    }
    CXRegistry key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, subKey.c_str(), KEY_READ | KEY_WRITE));
    std::wstring text;
    DWORD number = 0;
    ASSERT_TRUE(key.ReadString(L"Text", text));
    EXPECT_EQ(L"\"C:\\Quillmere\\q.exe\" h \u00e9", text);
    ASSERT_TRUE(key.ReadDword(L"Number", number));
    EXPECT_EQ(42u, number);
    EXPECT_FALSE(key.ReadDword(L"Text", number));  // wrong type
    EXPECT_FALSE(key.ReadString(L"Number", text));
    EXPECT_TRUE(key.DeleteValue(L"Text"));
    EXPECT_FALSE(key.ReadString(L"Text", text));
    EXPECT_TRUE(key.DeleteValue(L"Number"));
}

TEST_F(CXRegistryTest, MissingKeyStaysClosed)
{
    CXRegistry key;
    // Without the final true argument used above to create a key, opening a missing one fails.
    EXPECT_NE(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, (subKey + L"\\missing").c_str()));
    EXPECT_FALSE(key.IsOpen());
    std::wstring text;
    EXPECT_FALSE(key.ReadString(L"x", text));
    EXPECT_FALSE(key.WriteString(L"x", L"y"));
}

TEST(CXCriticalSection, GuardsAndUnlocksEarly)
{
    CXCriticalSection section;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                CXSectionLock lock(section);
                // Reading and writing are separate steps, so without the lock two threads could
                // both read 7 and both write 8, and the total would fall below 40000.
                long value = counter;
                counter = value + 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(40000, counter);

    CXSectionLock lock(section);
    // Without this unlock the thread below would wait for the section while join waits for the
    // thread.
    UnlockSection(lock);
    UnlockSection(lock);  // a second unlock does nothing
    // Another thread can take the section now.
    std::thread other([&] { CXSectionLock inner(section); });
    other.join();
}

}  // namespace
