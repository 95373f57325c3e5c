// The names of the program's own temporary files: what makes them, and the
// exact test that tells them from a user's files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TaskRecords.h"
#include "TemporaryName.h"

// The accepted form is "~qlm", eight lower-case hexadecimal digits and ".tmp", 16 characters in
// all. The near misses among the rows differ from it in one detail, so a looser test, such as a
// match on the prefix or a comparison without case, fails here.
TEST(TemporaryName, OnlyTheExactFormIsTheProgramsOwn)
{
    struct SCase {
        const wchar_t* Name;
        bool Own;
    };
    const SCase cases[] = {
        {L"~qlm0123abcd.tmp", true},
        {L"~qlm00000000.tmp", true},
        {L"~qlmffffffff.tmp", true},
        {L"~qlm.tmp", false},
        {L"~qlm0123abc.tmp", false},      // seven digits
        {L"~qlm0123abcde.tmp", false},    // nine digits
        {L"~qlm0123abcg.tmp", false},     // not hexadecimal
        {L"~qlm0123ABCD.tmp", false},     // digits in another case than made
        {L"~QLM0123abcd.tmp", false},
        {L"~qlm0123abcd.TMP", false},
        {L"~qlm0123abcd.tmp ", false},
        {L"~qlm0123abcd.tmp.txt", false},
        {L"x~qlm0123abcd.tmp", false},
        {L"~qlm0123abcd.old", false},     // a file's old version set aside
        {L"~qlm_5F3A1B2C", false},
        {L"~lock.report.docx#", false},
        {L"~$report.docx", false},
        {L"", false},
    };
    // A failure prints the length of the name, not the name: 16 for the exact form, 17 for the row
    // with the trailing blank.
    for (const SCase& c : cases) EXPECT_EQ(c.Own, IsTemporaryName(c.Name)) << std::wstring(c.Name).size();
}

// Checks the maker against the recogniser: a made name that IsTemporaryName rejects would no
// longer be known as the program's own.
TEST(TemporaryName, NewNamesAreTheProgramsOwnAndDiffer)
{
    // The set drops duplicates, so its size falls below 10000 as soon as one name repeats. Eight
    // hexadecimal digits allow 2^32 names; independent random draws would still repeat in about
    // one run of 86, so the maker has to do better than that.
    std::set<std::wstring> names;
    for (int i = 0; i < 10000; ++i) {
        const std::wstring name = NewTemporaryName();
        ASSERT_TRUE(IsTemporaryName(name)) << i;
        names.insert(name);
    }
    EXPECT_EQ(10000u, names.size());
}

TEST(TemporaryName, SetAsideNamesCarryTheirFilesNameAndAreNeverTakenForTemporaryOnes)
{
    // The own names include one that looks like a temporary name without its ending, one that ends
    // in ".old" itself, which misleads a search for the last ".old", and an empty one.
    for (const std::wstring own : {L"A.txt", L"~qlm0123abcd", L"name with spaces.old", L""}) {
        const std::wstring name = NewSetAsideName(own);
        EXPECT_EQ(0u, name.find(L"~qlm"));
        // Prefix 4, digits 8 and ".old" 4 make 16. A dot and the own name follow only if there is
        // one: "A.txt" gives 17 + 5 = 22.
        EXPECT_EQ(own.empty() ? 16u : 17u + own.size(), name.size());
        EXPECT_FALSE(IsTemporaryName(name)) << name;
        // Starts with a value that no own name has, so the empty case passes only if
        // IsSetAsideName really writes its result.
        std::wstring found = L"?";
        EXPECT_TRUE(IsSetAsideName(name, &found)) << name;
        EXPECT_EQ(own, found);
    }
}

// Only the first dot after ".old" separates, so ".old.." carries the own name ".".
TEST(TemporaryName, OnlyTheExactFormIsASetAsideCopy)
{
    struct SCase {
        const wchar_t* Name;
        bool Own;
        const wchar_t* OwnName;
    };
    const SCase cases[] = {
        {L"~qlm0123abcd.old", true, L""},
        {L"~qlm0123abcd.old.A.txt", true, L"A.txt"},
        {L"~qlm0123abcd.old..", true, L"."},
        {L"~qlm0123abcd.old.", false, L""},       // a separator without a name
        {L"~qlm0123abcd.oldA.txt", false, L""},   // no separator
        {L"~qlm0123ABCD.old.A.txt", false, L""},  // digits in another case than made
        {L"~qlm0123abc.old.A.txt", false, L""},
        {L"~QLM0123abcd.old.A.txt", false, L""},
        {L"~qlm0123abcd.OLD.A.txt", false, L""},
        {L"x~qlm0123abcd.old.A.txt", false, L""},
        {L"~qlm0123abcd.tmp", false, L""},
        {L"A.txt", false, L""},
        {L"", false, L""},
    };
    for (const SCase& c : cases) {
        // Fresh for each row: a rejected name has to leave it empty, not hold part of a name.
        std::wstring own;
        EXPECT_EQ(c.Own, IsSetAsideName(c.Name, &own)) << c.Name;
        EXPECT_EQ(std::wstring(c.OwnName), own) << c.Name;
    }
}

TEST(TemporaryName, ScansFindTemporaryFilesOnLocalFoldersAndServersAndSetAsideCopiesOnServersOnly)
{
    const std::wstring temporary = NewTemporaryName(), aside = NewSetAsideName(L"A.txt");
    struct SCase {
        uint8_t Kind;
        EOwnFile Temporary;
        EOwnFile Aside;
    };
    const SCase cases[] = {
        {LOCATION_LOCAL, EOwnFile::Temporary, EOwnFile::None},  // only servers set old versions aside
        {LOCATION_SFTP, EOwnFile::Temporary, EOwnFile::SetAside},
        {LOCATION_FTP, EOwnFile::Temporary, EOwnFile::SetAside},
        {LOCATION_GDRIVE, EOwnFile::None, EOwnFile::None},
        {LOCATION_DROPBOX, EOwnFile::None, EOwnFile::None},
        {LOCATION_ONEDRIVE, EOwnFile::None, EOwnFile::None},
    };
    for (const SCase& c : cases) {
        // The cast makes the message show a number; a uint8_t would be printed as a character.
        EXPECT_EQ(c.Temporary, OwnFileOf(c.Kind, temporary.data(), temporary.size())) << int(c.Kind);
        EXPECT_EQ(c.Aside, OwnFileOf(c.Kind, aside.data(), aside.size())) << int(c.Kind);
        EXPECT_EQ(EOwnFile::None, OwnFileOf(c.Kind, L"A.txt", 5)) << int(c.Kind);
    }
}
