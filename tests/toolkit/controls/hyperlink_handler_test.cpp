// Test runs alone: it gives .htm files an association of its own for a while and restores the old one.
// The hyperlink's .htm handler for real: the command registered for the
// user's .htm class runs with the target as one quoted argument, the command
// of the edit verb for verb 1, and nothing runs without an association.
#include <gtest/gtest.h>

#include "ExtHyperLinkButton.h"
#include "WindowTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace controlstest;

namespace {

class HyperLinkHandler : public testing::Test {
protected:
    void SetUp() override
    {
        m_strClass.Format(L"QlmTestHtml%lu", ::GetCurrentProcessId());
        WCHAR temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_strOut.Format(L"%sqlm-link-%lu.txt", temp, ::GetCurrentProcessId());
        ::DeleteFileW(m_strOut);
        // The present .htm class, given back at the end.
        WCHAR old[256] = {};
        DWORD cb = sizeof(old) - sizeof(WCHAR);
        m_bHadOld = ::RegGetValueW(HKEY_CLASSES_ROOT, L".htm", NULL, RRF_RT_REG_SZ, NULL, old, &cb) == ERROR_SUCCESS;
        m_strOld = old;
    }
    void TearDown() override
    {
        if (m_bHadOld)
            SetDefault(L".htm", m_strOld);
        else
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, m_strClass);
        ::DeleteFileW(m_strOut);
    }
    static void SetDefault(const CString& strKey, const CString& strValue)
    {
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExW(HKEY_CLASSES_ROOT, strKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &hKey, NULL));
        ::RegSetValueExW(hKey, NULL, 0, REG_SZ, (const BYTE*)(LPCWSTR)strValue,
                         (DWORD)((strValue.GetLength() + 1) * sizeof(WCHAR)));
        ::RegCloseKey(hKey);
    }
    // Registers commands that write their argument into the output file.
    void Associate()
    {
        SetDefault(L".htm", m_strClass);
        SetDefault(m_strClass + L"\\shell\\open\\command", L"cmd.exe /c echo open %1>\"" + m_strOut + L"\"");
        SetDefault(m_strClass + L"\\shell\\edit\\command", L"cmd.exe /c echo edit \"%1\">\"" + m_strOut + L"\"");
    }
    std::string Output()
    {
        PumpUntil([&] { return ::GetFileAttributesW(m_strOut) != INVALID_FILE_ATTRIBUTES; }, 10000);
        std::string text;
        for (int i = 0; i < 50; i++) {
            std::ifstream in(std::wstring((LPCWSTR)m_strOut).c_str(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            text = ss.str();
            if (!text.empty())
                break;
            ::Sleep(100);
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        return text;
    }
    CString m_strClass, m_strOut, m_strOld;
    bool m_bHadOld = false;
};

TEST_F(HyperLinkHandler, RegisteredCommandRunsWithTheQuotedTarget)
{
    Associate();
    CExtHyperLinkButton link;
    EXPECT_TRUE(link.OpenByHtmlHandler(L"www.example.org/a b&c", 0, false));
    EXPECT_EQ("open \"www.example.org/a b&c\"", Output());
}

TEST_F(HyperLinkHandler, EditVerbRunsTheEditCommand)
{
    Associate();
    CExtHyperLinkButton link;
    EXPECT_TRUE(link.OpenByHtmlHandler(L"http://example.org/", 1, false));
    EXPECT_EQ("edit \"http://example.org/\"", Output());
}

TEST_F(HyperLinkHandler, TargetsWithQuotesRunNothing)
{
    Associate();
    CExtHyperLinkButton link;
    EXPECT_FALSE(link.OpenByHtmlHandler(L"www.example.org/\" & echo x", 0, false));
    ::Sleep(300);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(m_strOut));
}

TEST_F(HyperLinkHandler, ClassWithoutCommandFails)
{
    SetDefault(L".htm", m_strClass);
    CExtHyperLinkButton link;
    EXPECT_FALSE(link.OpenByHtmlHandler(L"www.example.org", 0, false));
}

} // namespace
