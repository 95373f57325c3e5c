// Paths on removable drives kept by volume label. The drives are made in the
// test's Wine prefix through Wine's mount manager, the way Wine's own drive
// configuration does it; their labels come from ".windows-label" files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "DriveLabelPath.h"
#include "TestSupport.h"
#include "WineDrive.h"

namespace {

using qlmtest::TestDrive;
using qlmtest::UnixPathOf;

// Each test mounts the folder stick as a drive through a local TestDrive. Locals of a test body
// are destroyed before the fixture's members, so a drive goes out of scope while its folder and
// the letters lock still exist.
class DriveLabelPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp, and gtest then doesn't run the test body, so no test tries
        // to make a drive here.
        if (UnixPathOf(L"C:\\").empty())
            GTEST_SKIP() << "needs Wine's mount manager";
        ASSERT_TRUE(lettersLock.Held());
        // CreateDirectoryW makes one level at a time, so Photos has to come first. The results
        // need no check of their own: without both folders, writing beach.jpg below fails.
        CreateDirectoryW((stick / L"Photos").c_str(), nullptr);
        CreateDirectoryW((stick / L"Photos\\2024").c_str(), nullptr);
        ASSERT_TRUE(qlmtest::WriteFileBytes(stick / L"Photos\\2024\\beach.jpg", "jpg"));
    }
    // A failed ASSERT here leaves only this helper. The test is marked as failed but its body runs
    // on.
    void Label(qlmtest::TempDir& folder, const std::string& label)
    {
        ASSERT_TRUE(qlmtest::WriteFileBytes(folder / L".windows-label", label));
    }
    // A label no other test or drive uses.
    std::wstring UniqueLabel(const wchar_t* stem)
    {
        // For example, Holiday in process 1234 becomes Holiday1234, so test processes running side
        // by side look for different labels.
        return stem + std::to_wstring(GetCurrentProcessId());
    }
    // Cuts each character to one byte, which is right for ASCII only. The labels passed in are
    // ASCII stems followed by digits.
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    // Declared before stick, so it is taken first and released last.
    qlmtest::DriveLettersLock lettersLock;
    qlmtest::TempDir stick;
};

TEST_F(DriveLabelPathTest, LabelledStickSurvivesAChangeOfLetter)
{
    const std::wstring label = UniqueLabel(L"Holiday");
    Label(stick, Narrow(label));
    std::wstring labelPath;
    wchar_t firstLetter = 0;
    {
        // The inner block ends this drive's life, so that the stick can be mounted again below;
        // labelPath and firstLetter outlive it.
        TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
        ASSERT_NE(0, drive.Letter());
        firstLetter = drive.Letter();
        ASSERT_EQ(static_cast<UINT>(DRIVE_REMOVABLE), GetDriveTypeW(drive.Root().c_str()));
        ASSERT_TRUE(DriveToLabelPath(drive.Root() + L"Photos\\2024", labelPath));
        EXPECT_EQ(L"[" + label + L"]:\\Photos\\2024", labelPath);
    }
    // The same stick comes back under another letter: a drive of another,
    // unlabelled folder takes the old letter first, so the letter really changes.
    qlmtest::TempDir elsewhere;
    TestDrive placeholder(elsewhere.Path(), DRIVE_FIXED);
    ASSERT_NE(0, placeholder.Letter());
    TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, drive.Letter());
    // Without a changed letter the lookup below would prove nothing, as a path kept by letter
    // would pass too.
    ASSERT_NE(firstLetter, drive.Letter());
    std::wstring drivePath;
    ASSERT_TRUE(LabelToDrivePath(labelPath, drivePath));
    EXPECT_EQ(drive.Root() + L"Photos\\2024", drivePath);
    std::string bytes;
    // Reading the file shows that the path leads to the stick itself and isn't merely well formed.
    EXPECT_TRUE(qlmtest::ReadFileBytes(drivePath + L"\\beach.jpg", bytes));
    EXPECT_EQ("jpg", bytes);
}

TEST_F(DriveLabelPathTest, WithTwoDrivesOfOneLabelTheFirstLetterWins)
{
    const std::wstring label = UniqueLabel(L"Twin");
    Label(stick, Narrow(label));
    qlmtest::TempDir twin;
    Label(twin, Narrow(label));
    TestDrive first(stick.Path(), DRIVE_REMOVABLE);
    TestDrive second(twin.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, first.Letter());
    ASSERT_NE(0, second.Letter());
    // The expectation below rests on this order: the winner is the lower letter, here also the
    // drive made first.
    ASSERT_LT(first.Letter(), second.Letter());
    std::wstring drivePath;
    ASSERT_TRUE(LabelToDrivePath(L"[" + label + L"]:\\Photos", drivePath));
    EXPECT_EQ(first.Root() + L"Photos", drivePath);
}

TEST_F(DriveLabelPathTest, NewLetterFoundByLabel)
{
    const std::wstring label = UniqueLabel(L"Travel");
    Label(stick, Narrow(label));
    TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, drive.Letter());
    std::wstring drivePath;
    // The label form is written by hand, so this lookup doesn't depend on DriveToLabelPath.
    ASSERT_TRUE(LabelToDrivePath(L"[" + label + L"]:\\Photos\\2024", drivePath));
    EXPECT_EQ(drive.Root() + L"Photos\\2024", drivePath);
    std::string bytes;
    EXPECT_TRUE(qlmtest::ReadFileBytes(drivePath + L"\\beach.jpg", bytes));
    // Labels are compared without regard to case.
    std::wstring lower = label;
    for (wchar_t& c : lower)
        c = towlower(c);
    ASSERT_TRUE(LabelToDrivePath(L"[" + lower + L"]:\\Photos", drivePath));
    EXPECT_EQ(drive.Root() + L"Photos", drivePath);
}

TEST_F(DriveLabelPathTest, UnlabelledStickUsesItsLetter)
{
    // No label file is written here, so the letter stands in the brackets: a stick at E: gives
    // [E]:\Photos, which must also lead back to E:\Photos.
    TestDrive drive(stick.Path(), DRIVE_REMOVABLE);
    ASSERT_NE(0, drive.Letter());
    std::wstring labelPath;
    ASSERT_TRUE(DriveToLabelPath(drive.Root() + L"Photos", labelPath));
    EXPECT_EQ(L"[" + std::wstring(1, drive.Letter()) + L"]:\\Photos", labelPath);
    std::wstring drivePath;
    ASSERT_TRUE(LabelToDrivePath(labelPath, drivePath));
    EXPECT_EQ(drive.Root() + L"Photos", drivePath);
}

TEST_F(DriveLabelPathTest, RamDiskCountsLikeAStick)
{
    const std::wstring label = UniqueLabel(L"Ram");
    Label(stick, Narrow(label));
    TestDrive drive(stick.Path(), DRIVE_RAMDISK);
    // Whether a RAM disk can be made is known only after trying, so a missing letter or another
    // drive type skips the test instead of failing it.
    if (!drive.Letter() || GetDriveTypeW(drive.Root().c_str()) != DRIVE_RAMDISK)
        GTEST_SKIP() << "this Wine makes no RAM disks";
    std::wstring labelPath;
    ASSERT_TRUE(DriveToLabelPath(drive.Root() + L"Photos", labelPath));
    EXPECT_EQ(L"[" + label + L"]:\\Photos", labelPath);
}

TEST_F(DriveLabelPathTest, FixedDiskKeepsItsDriveForm)
{
    // The disk does have a label, so the refusal below comes from its drive type. The label
    // needn't be unique because no lookup uses it.
    Label(stick, "FixedLabel");
    TestDrive drive(stick.Path(), DRIVE_FIXED);
    ASSERT_NE(0, drive.Letter());
    // Filled beforehand to show that a refused call leaves the output as it was.
    std::wstring out = L"unchanged";
    EXPECT_FALSE(DriveToLabelPath(drive.Root() + L"Photos", out));
    EXPECT_FALSE(DriveToLabelPath(L"C:\\Windows", out));
    EXPECT_EQ(L"unchanged", out);
}

TEST(DriveLabelPath, TextsThatAreNotPathsOfADrive)
{
    std::wstring out = L"unchanged";
    // Empty, relative, network share, and rooted without a letter: none of them names a drive.
    for (const wchar_t* path : {L"", L"Photos", L"relative\\path", L"\\\\server\\share\\x", L"\\rooted"})
        EXPECT_FALSE(DriveToLabelPath(path, out)) << path;
    // In turn: empty, already a drive path, bracket not closed, no colon after the bracket, empty
    // label, and a well-formed path whose label no drive has.
    for (const wchar_t* path : {L"", L"C:\\x", L"[abc", L"[abc]x", L"[]:\\x", L"[NoVolumeLabelledQlmNever]:\\Photos"})
        EXPECT_FALSE(LabelToDrivePath(path, out)) << path;
    EXPECT_EQ(L"unchanged", out);
}

TEST(DriveLabelPath, SingleLetterFallsBackToTheDriveLetter)
{
    std::wstring out;
    // The small letter also shows that the result is given with a capital one.
    ASSERT_TRUE(LabelToDrivePath(L"[c]:\\Windows", out));
    EXPECT_EQ(L"C:\\Windows", out);
    // With nothing after the colon the result still gets its backslash, since plain "C:" means the
    // current folder of that drive to Windows, not its root.
    ASSERT_TRUE(LabelToDrivePath(L"[C]:", out));
    EXPECT_EQ(L"C:\\", out);
    // Floppy letters are never used.
    EXPECT_FALSE(LabelToDrivePath(L"[A]:\\x", out));
}

}  // namespace
