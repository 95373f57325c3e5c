// The program starts through the framework's entry point and, with nothing
// to show yet, ends at once with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

TEST(ProgramStart, StartsThroughTheFrameworkAndEndsWithZero)
{
    // The program lies in the build's bin folder, two levels above this test.
    char szSelf[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, szSelf, MAX_PATH);
    std::string strPath = szSelf;
    for (int i = 0; i < 3; i++)
        strPath = strPath.substr(0, strPath.find_last_of("\\/"));
    strPath += "\\bin\\Quillmere.exe";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strPath.c_str())) << strPath;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string strCommand = "\"" + strPath + "\"";
    ASSERT_TRUE(::CreateProcessA(strPath.c_str(), &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 60000));
    DWORD dwExitCode = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    EXPECT_EQ(0u, dwExitCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}
