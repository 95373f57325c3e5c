// The literal form of paths: every part stays as written, separators and
// "." / ".." are settled by the text alone, shares get the share form.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "LinuxTree.h"
#include "LiteralPath.h"
#include "TestSupport.h"

namespace {

TEST(LiteralPathTest, KeepsEveryPartAsWrittenAndSettlesOnlySeparatorsAndDots)
{
    // Take C:\a\\b\.\c\..\d: the empty part and "." drop out and ".." removes c, which leaves
    // C:\a\b\d. A ".." cannot climb above the drive root or above \\server\share.
    const struct {
        const wchar_t* Path;
        const wchar_t* Literal;
    } cases[] = {
        {L"C:\\a\\b.txt", L"\\\\?\\C:\\a\\b.txt"},
        {L"c:/a/b/", L"\\\\?\\c:\\a\\b"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"C:\\a\\\\b\\.\\c\\..\\d", L"\\\\?\\C:\\a\\b\\d"},
        {L"C:\\..\\a", L"\\\\?\\C:\\a"},
        {L"C:\\f\\k.txt ", L"\\\\?\\C:\\f\\k.txt "},
        {L"C:\\d.\\x. .", L"\\\\?\\C:\\d.\\x. ."},
        {L"C:\\sp \\con", L"\\\\?\\C:\\sp \\con"},
        {L"\\\\server\\share\\x\\y.", L"\\\\?\\UNC\\server\\share\\x\\y."},
        {L"\\\\server\\share\\..\\..\\x", L"\\\\?\\UNC\\server\\share\\x"},
        {L"//server/share/", L"\\\\?\\UNC\\server\\share\\"},
        {L"\\\\?\\C:\\already ", L"\\\\?\\C:\\already "},
        {L"\\\\?\\UNC\\s\\h\\x", L"\\\\?\\UNC\\s\\h\\x"},
        {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.Literal), LiteralPath(c.Path)) << qlmtest::Utf8(c.Path) << "|";
}

TEST(LiteralPathTest, RelativePathsStartAtTheCurrentFolder)
{
    qlmtest::TempDir dir;
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Path().c_str()));
    const std::wstring literalDir = LiteralPath(dir.Path());
    const std::wstring drive = dir.Path().substr(0, 2);
    EXPECT_EQ(literalDir + L"\\k.txt ", LiteralPath(L"k.txt "));
    EXPECT_EQ(literalDir + L"\\sub.\\x", LiteralPath(L".\\sub.\\x"));
    // A drive letter without a backslash is relative to the current folder of that drive, while a
    // leading backslash below keeps only the drive.
    EXPECT_EQ(literalDir + L"\\x", LiteralPath(drive + L"x"));
    EXPECT_EQ(L"\\\\?\\" + drive + L"\\top.", LiteralPath(L"\\top."));
    // Windows does not remove a folder that is some process's current directory, so the old one
    // comes back before dir goes out of scope.
    SetCurrentDirectoryW(previous);
}

TEST(PlainPathIsFaithfulTest, FalseWhenPlainParsingWouldNameAnotherFile)
{
    // A dot or space at the end of a part gives false, in the middle of the path too. Leading
    // dots, as in "...x", and inner spaces do no harm.
    const struct {
        const wchar_t* Path;
        bool Faithful;
    } cases[] = {
        {L"C:\\a\\b.txt", true},
        {L"C:\\a\\.\\..\\b", true},
        {L"C:\\a\\...x", true},
        {L"C:\\a b\\c d.txt", true},
        {L"C:\\a\\k.txt ", false},
        {L"C:\\a\\d.txt.", false},
        {L"C:\\dir.\\x.txt", false},
        {L"C:\\sp \\x.txt", false},
        {L"C:\\a\\b*.txt", false},
        {L"C:\\a\\b?.txt", false},
        {L"\\\\?\\C:\\a\\b.txt", true},
        {L"\\\\?\\C:\\a\\b. ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Faithful, PlainPathIsFaithful(c.Path)) << qlmtest::Utf8(c.Path) << "|";
}

}  // namespace
