// The registry archiver: the stored layout read back from the registry
// itself, round trips, and tampered archives that must fail to load while
// leaving the target file unchanged.
#include <gtest/gtest.h>

#include "ExtRegistry.h"
#include "AfxMemFile.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Saves small byte arrays through CExtRegistry under HKEY_CURRENT_USER and reads the stored values
// back with plain registry calls, so the layout is checked without trusting the loader. The
// fixture supplies the names for one key path; its Save and Load wrap in-memory files, while its
// readers look below the path of the default profile. Tests either compare the stored values and
// the reloaded bytes, or damage a fresh archive and expect the load to fail with the target file
// untouched. The check sum and the registry helper functions are also exercised directly.
std::vector<BYTE> Contents(CMemFile& file)
{
    file.SeekToBegin();
    std::vector<BYTE> bytes((size_t)file.GetLength());
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Cutting the length to zero first also pulls the position back to the start, so no tail of longer
// old content survives. Afterwards the position stands at the end of the new bytes, not at the
// beginning.
void Fill(CMemFile& file, const std::vector<BYTE>& bytes)
{
    file.SetLength(0);
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
}

// Each test works below a company of its own and removes it at the end.
class RegistryArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's keys.
        // Tests of one process share the name, so each relies on TearDown of the one before.
        m_strCompany.Format(L"QlmTestCompany%lu", ::GetCurrentProcessId());
        m_strProduct = L"RegistryArchive";
    }
    // Removes everything below the company key. The result is ignored because a test that stopped
    // early may have created no key at all.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\" + m_strCompany); }

    // Uses the library's own path builder; the layout test compares its result with a path written
    // out in full, which is what the other readers then rely on.
    CString KeyPath(LPCWSTR pszProfile = L"prof") const
    {
        return CExtRegistry::BuildArchiveKeyPath(L"CommandManager", pszProfile, m_strCompany, m_strProduct);
    }
    // Hands over the file as Fill leaves it, positioned at its end, so the round trips also show
    // that saving does not start from the current position.
    bool Save(const std::vector<BYTE>& bytes, LPCWSTR pszProfile = L"prof")
    {
        CMemFile file;
        Fill(file, bytes);
        return CExtRegistry::SaveToRegistry(file, m_strCompany, m_strProduct, pszProfile);
    }
    bool Load(CMemFile& file, LPCWSTR pszProfile = L"prof")
    {
        return CExtRegistry::LoadFromRegistry(file, m_strCompany, m_strProduct, pszProfile);
    }
    // Reads a value of any type and reports the type on request, so that a caller can check it
    // separately. A null pszSubKey means the archive key itself.
    std::wstring Text(LPCWSTR pszSubKey, LPCWSTR pszValue, DWORD* pdwType = nullptr) const
    {
        WCHAR buffer[256] = {};
        // One character of the zeroed buffer is held back, so the returned text ends inside the
        // buffer even if the stored value has no terminator.
        DWORD cb = sizeof(buffer) - sizeof(WCHAR), dwType = 0;
        const CString strKey = pszSubKey != nullptr ? KeyPath() + L"\\" + pszSubKey : KeyPath();
        EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, strKey, pszValue, RRF_RT_ANY | RRF_NOEXPAND,
                                                &dwType, buffer, &cb));
        if (pdwType != nullptr)
            *pdwType = dwType;
        return buffer;
    }
    DWORD Dword(LPCWSTR pszValue) const
    {
        // The start value makes a failed read visible in the comparison as well: several tests
        // expect 0, which a zeroed variable would satisfy by accident.
        DWORD dwValue = 0xDEAD, cb = sizeof(dwValue);
        EXPECT_EQ(ERROR_SUCCESS,
                  ::RegGetValueW(HKEY_CURRENT_USER, KeyPath(), pszValue, RRF_RT_REG_DWORD, NULL, &dwValue, &cb));
        return dwValue;
    }
    // The returned vector has the stored length, cb, rather than a padded one, so callers can see
    // that a last line is shorter than 16 bytes.
    std::vector<BYTE> Line(LPCWSTR pszBlock, LPCWSTR pszValue) const
    {
        BYTE buffer[64];
        DWORD cb = sizeof(buffer), dwType = 0;
        EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, KeyPath() + L"\\" + pszBlock, pszValue,
                                                RRF_RT_ANY, &dwType, buffer, &cb));
        EXPECT_EQ((DWORD)REG_BINARY, dwType);
        return std::vector<BYTE>(buffer, buffer + cb);
    }
    CString m_strCompany, m_strProduct;
};

TEST_F(RegistryArchive, ThreeBytesGiveTheDocumentedLayout)
{
    ASSERT_TRUE(Save({'a', 'b', 'c'}));
    EXPECT_EQ(L"Software\\" + CString(m_strCompany) + L"\\RegistryArchive\\Lorvane\\Profiles\\prof\\CommandManager",
              KeyPath());
    EXPECT_EQ(3u, Dword(L"data_size"));
    EXPECT_EQ(std::vector<BYTE>({'a', 'b', 'c'}), Line(L"block_0x00000000", L"data_0x00000000"));
    DWORD dwType = 0;
    // Bytes go to four accumulators in turn: 0x61 to the first, 0x62 to the second, 0x63 to the
    // third, nothing to the fourth. Each is printed as four hexadecimal bytes, highest first.
    EXPECT_EQ(L"00 00 00 61 00 00 00 62 00 00 00 63 00 00 00 00", Text(nullptr, L"data_integrity", &dwType));
    EXPECT_EQ((DWORD)REG_SZ, dwType);
    EXPECT_EQ(L"Dara-VUD registry archiver rev. 0", Text(nullptr, L"data_generator"));
    EXPECT_EQ(L"Dara-VUD v. 2.8.8.0", Text(nullptr, L"library_version"));
    // The line size counts bytes and the block size counts lines, so one full block holds 16 * 128
    // = 2048 bytes.
    EXPECT_EQ(16u, Dword(L"data_line_size"));
    EXPECT_EQ(128u, Dword(L"data_block_size"));
    EXPECT_EQ(0u, Dword(L"data_fmt_rev"));

    CMemFile file;
    ASSERT_TRUE(Load(file));
    // Has to come before Contents, which moves the position itself.
    EXPECT_EQ(0u, file.GetPosition());
    EXPECT_EQ(std::vector<BYTE>({'a', 'b', 'c'}), Contents(file));
}

TEST_F(RegistryArchive, LinesRunOnAcrossBlocksAndRoundTrip)
{
    // One byte more than a full block: 128 lines of 16 bytes fill block 0, and byte 2048 is left
    // for block 1.
    std::vector<BYTE> bytes(2049);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (BYTE)(i * 7 + 3);
    ASSERT_TRUE(Save(bytes));
    EXPECT_EQ(2049u, Dword(L"data_size"));
    EXPECT_EQ(16u, Line(L"block_0x00000000", L"data_0x0000007F").size());
    EXPECT_EQ(std::vector<BYTE>({bytes[2048]}), Line(L"block_0x00000001", L"data_0x00000080"));
    CMemFile file;
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(bytes, Contents(file));
    // Saving again over an existing archive replaces it entirely.
    ASSERT_TRUE(Save({1, 2}));
    HKEY hKey = NULL;
    // Two bytes need block 0 only, so a block 1 still present here would be a leftover of the
    // larger archive.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath() + L"\\block_0x00000001", 0, KEY_READ, &hKey));
    CMemFile again;
    ASSERT_TRUE(Load(again));
    EXPECT_EQ(std::vector<BYTE>({1, 2}), Contents(again));
}

// An archive of no bytes is valid: the size 0 is stored and loading succeeds, unlike the load of
// an archive that was never saved.
TEST_F(RegistryArchive, EmptyFileStoresZeroAndLoads)
{
    ASSERT_TRUE(Save({}));
    EXPECT_EQ(0u, Dword(L"data_size"));
    EXPECT_EQ(L"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", Text(nullptr, L"data_integrity"));
    CMemFile file;
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(0u, file.GetLength());
}

TEST_F(RegistryArchive, UnsafeCharactersOfTheNameBecomeUnderscores)
{
    ASSERT_TRUE(Save({'x'}, L"a?b*c\td"));
    HKEY hKey = NULL;
    // The path is spelled out here instead of taken from KeyPath, so the replacement of '?', '*'
    // and the tab is checked against a fixed name.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER,
                                             L"Software\\" + m_strCompany
                                                 + L"\\RegistryArchive\\Lorvane\\Profiles\\a_b_c_d\\CommandManager",
                                             0, KEY_READ, &hKey));
    ::RegCloseKey(hKey);
    CMemFile file;
    // A different name that turns into the same a_b_c_d finds the same archive; names differing
    // only in replaced characters share one key.
    EXPECT_TRUE(Load(file, L"a*b?c\td"));
}

TEST(IntegrityCheckSum, AccumulatorsFoldAboveTwentyEightBits)
{
    // Six bytes 0xFF per accumulator: the sixth gives 0x10FFFFEF, past 28
    // bits; the nibble shifted out comes back XORed in at bit 4:
    // 0x00FFFFEF ^ 0x10 = 0x00FFFFFF. (Worked by hand from the rule.)
    CExtIntegrityCheckSum sum;
    // The bytes are dealt out in turn, so 24 of them give each accumulator six. Every step shifts
    // left by 4 bits and adds the byte: 0xFF, 0x10EF, 0x10FEF, 0x10FFEF, 0x10FFFEF, 0x10FFFFEF.
    std::vector<BYTE> bytes(4 * 6, 0xFF);
    sum.Update(bytes.data(), bytes.size());
    for (DWORD acc : sum.m_arrAccumulators)
        EXPECT_EQ(0x00FFFFFFu, acc);
    EXPECT_EQ(0, sum.m_nIndex);
    EXPECT_STREQ(L"00 FF FF FF 00 FF FF FF 00 FF FF FF 00 FF FF FF", sum.GetText());
    // The next byte: 0x0FFFFFF0 + 0xFF = 0x100000EF folds to 0xEF ^ 0x10.
    const BYTE next = 0xFF;
    // A second call carries on from the kept accumulators and index. After 24 bytes the index is
    // back at 0, so this byte goes to the first accumulator and moves the index to 1.
    sum.Update(&next, 1);
    EXPECT_EQ(0xFFu, sum.m_arrAccumulators[0]);
    EXPECT_EQ(1, sum.m_nIndex);
}

TEST_F(RegistryArchive, TamperedArchivesFailAndLeaveTheFileUnchanged)
{
    // 40 bytes make lines of 16, 16 and 8 bytes, all in block 0; the cases below rely on these
    // three value names.
    std::vector<BYTE> bytes(40);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (BYTE)(0x30 + i);
    // Each case receives the open archive key and its first block and spoils one thing, leaving
    // the rest of a valid archive in place.
    struct Case {
        const char* name;
        std::function<void(HKEY archive, HKEY block0)> tamper;
    };
    auto setBinary = [](HKEY hKey, LPCWSTR pszName, std::vector<BYTE> data) {
        ::RegSetValueExW(hKey, pszName, 0, REG_BINARY, data.data(), (DWORD)data.size());
    };
    // With bTerminated false the byte count leaves out the final null, which stores a REG_SZ value
    // without a terminator.
    auto setText = [](HKEY hKey, LPCWSTR pszName, const std::wstring& text, bool bTerminated = true) {
        ::RegSetValueExW(hKey, pszName, 0, REG_SZ, (const BYTE*)text.c_str(),
                         (DWORD)((text.size() + (bTerminated ? 1 : 0)) * sizeof(WCHAR)));
    };
    const Case cases[] = {
        {"one byte of a line changed",
         [&](HKEY, HKEY b) {
             std::vector<BYTE> line(bytes.begin() + 16, bytes.begin() + 32);
             // Byte 21 changes from 0x45 to 0x44. Type and length of the line stay right, so only
             // the check sum can reveal it.
             line[5] ^= 0x01;
             setBinary(b, L"data_0x00000001", line);
         }},
        {"size as REG_BINARY", [&](HKEY a, HKEY) { setBinary(a, L"data_size", {40, 0, 0, 0}); }},
        {"size as 8 bytes",
         [&](HKEY a, HKEY) {
             ULONGLONG n = 40;
             ::RegSetValueExW(a, L"data_size", 0, REG_QWORD, (const BYTE*)&n, sizeof(n));
         }},
        {"size larger than the lines stored",
         [&](HKEY a, HKEY) {
             // With 41 bytes the last line would have to hold 9, but it holds 8.
             DWORD n = 41;
             ::RegSetValueExW(a, L"data_size", 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
         }},
        {"huge size",
         [&](HKEY a, HKEY) {
             DWORD n = 0xFFFFFFF0;
             ::RegSetValueExW(a, L"data_size", 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
         }},
        {"line of 17 bytes",
         [&](HKEY, HKEY b) {
             std::vector<BYTE> line(bytes.begin(), bytes.begin() + 16);
             line.push_back(0);
             setBinary(b, L"data_0x00000000", line);
         }},
        {"line of type REG_SZ", [&](HKEY, HKEY b) { setText(b, L"data_0x00000000", L"01234567"); }},
        {"missing line", [&](HKEY, HKEY b) { ::RegDeleteValueW(b, L"data_0x00000002"); }},
        {"missing block key", [&](HKEY a, HKEY) { ::RegDeleteTreeW(a, L"block_0x00000000"); }},
        {"integrity in lower case",
         [&](HKEY a, HKEY) {
             WCHAR text[64] = {};
             DWORD cb = sizeof(text) - 2;
             ::RegQueryValueExW(a, L"data_integrity", NULL, NULL, (BYTE*)text, &cb);
             std::wstring lower = text;
             for (WCHAR& ch : lower)
                 ch = (WCHAR)towlower(ch);
             // Without a letter among the digits, lower case would equal the original and the case
             // would prove nothing.
             ASSERT_NE(std::wstring(text), lower);
             setText(a, L"data_integrity", lower);
         }},
        {"integrity one character too long",
         [&](HKEY a, HKEY) {
             WCHAR text[64] = {};
             DWORD cb = sizeof(text) - 2;
             ::RegQueryValueExW(a, L"data_integrity", NULL, NULL, (BYTE*)text, &cb);
             setText(a, L"data_integrity", std::wstring(text) + L" ");
         }},
        {"integrity unterminated",
         [&](HKEY a, HKEY) {
             WCHAR text[64] = {};
             DWORD cb = sizeof(text) - 2;
             ::RegQueryValueExW(a, L"data_integrity", NULL, NULL, (BYTE*)text, &cb);
             // The 47 characters plus one more take 96 bytes, the same as 47 characters with a
             // terminator, so the byte count alone does not give this away.
             setText(a, L"data_integrity", std::wstring(text) + L"0", false);
         }},
        {"integrity as REG_DWORD",
         [&](HKEY a, HKEY) {
             DWORD n = 0;
             ::RegSetValueExW(a, L"data_integrity", 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
         }},
        {"integrity missing", [&](HKEY a, HKEY) { ::RegDeleteValueW(a, L"data_integrity"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving replaces the whole archive, so damage done by the previous case does not carry
        // over.
        ASSERT_TRUE(Save(bytes));
        HKEY hArchive = NULL, hBlock = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(), 0, KEY_ALL_ACCESS, &hArchive));
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(hArchive, L"block_0x00000000", 0, KEY_ALL_ACCESS, &hBlock));
        c.tamper(hArchive, hBlock);
        ::RegCloseKey(hBlock);
        ::RegCloseKey(hArchive);

        CMemFile file;
        Fill(file, {'k', 'e', 'e', 'p'});
        // A position in the middle of the content makes stray writing show up as changed bytes.
        file.Seek(2, CFile::begin);
        EXPECT_FALSE(Load(file));
        EXPECT_EQ(std::vector<BYTE>({'k', 'e', 'e', 'p'}), Contents(file));
        Fill(file, {'k'});
        // The last argument makes the same failure arrive as an MFC exception pointer instead of a
        // false result; the file must stay as it was here too.
        EXPECT_THROW(CExtRegistry::LoadFromRegistry(file, m_strCompany, m_strProduct, L"prof", HKEY_CURRENT_USER,
                                                    true),
                     CUserException*);
        EXPECT_EQ(std::vector<BYTE>({'k'}), Contents(file));
    }
    // A missing archive fails too.
    CMemFile file;
    EXPECT_FALSE(Load(file, L"never-saved"));
}

TEST_F(RegistryArchive, DeleteKeyTreeAndReadRegistryString)
{
    const CString strRoot = L"Software\\" + m_strCompany + L"\\Tree";
    // Branches of different depth, one with two children, so that deleting has to go down several
    // levels. Creating a key also creates its missing parents.
    for (LPCWSTR pszSub : {L"\\a\\b\\c", L"\\a\\d", L"\\e"}) {
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, strRoot + pszSub, 0, NULL, 0, KEY_ALL_ACCESS,
                                                   NULL, &hKey, NULL));
        ::RegCloseKey(hKey);
    }
    HKEY hRoot = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, strRoot, 0, KEY_ALL_ACCESS, &hRoot));
    const std::wstring text = L"hello";
    ::RegSetValueExW(hRoot, L"t", 0, REG_SZ, (const BYTE*)text.c_str(), (DWORD)(text.size() * 2)); // no terminator
    WCHAR buffer[8];
    // The size counts characters, including the terminator that the function adds itself: 5
    // letters need 6.
    EXPECT_TRUE(CExtRegistry::ReadRegistryString(hRoot, NULL, L"t", buffer, 6));
    EXPECT_STREQ(L"hello", buffer);
    EXPECT_FALSE(CExtRegistry::ReadRegistryString(hRoot, NULL, L"t", buffer, 5)); // no room for the terminator
    EXPECT_TRUE(CExtRegistry::ReadRegistryString(HKEY_CURRENT_USER, strRoot, L"t", buffer, 8));
    DWORD n = 1;
    ::RegSetValueExW(hRoot, L"n", 0, REG_DWORD, (const BYTE*)&n, sizeof(n));
    EXPECT_FALSE(CExtRegistry::ReadRegistryString(hRoot, NULL, L"n", buffer, 8));

    EXPECT_TRUE(CExtRegistry::DeleteKeyTree(hRoot));
    // The start value of 99 keeps a failing query from passing as an empty key. The handle still
    // answers, so the root key itself outlives the deletion of its subkeys.
    DWORD nSubKeys = 99;
    ::RegQueryInfoKeyW(hRoot, NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    EXPECT_EQ(0u, nSubKeys);
    ::RegCloseKey(hRoot);
}

} // namespace
