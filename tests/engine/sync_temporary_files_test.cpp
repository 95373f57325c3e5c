// The program's own files found by a sync's scans, on a local folder, an
// SFTP server and an FTP server: left out of the trees; temporary files
// removed and, on the servers, set-aside copies put back under their files'
// names (or removed where those are in place), all logged; names that only
// look like them stay the user's files, as do set-aside names on local
// folders; one that a running transfer still writes is left to it.
// Test peers: sftp ftp
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RemoteSyncFixture.h"

namespace {

// User files whose names come close to the program's own.
const char* const kLookAlikes[] = {"~qlm.tmp", "~qlm0123ABCD.tmp", "~qlm0123abcd.tmp.txt", "~qlm0123abcd.old",
                                   "~lock.docx", "x~qlm0123abcd.tmp"};

std::wstring Windows(std::string relative)
{
    for (char& c : relative)
        if (c == '/')
            c = '\\';
    return Utf8ToWide(relative);
}

// The right side of a sync from the left folder: a local folder or a
// folder on a server, and how the test lays out and reads its files.
struct SRightSide {
    SServer Server;  // named "local" for a local folder
    std::wstring Folder;
    std::string ServerFolder;

    bool Local() const { return Server.Name == "local"; }
    // A file, written with the time some hours after the base time.
    void Put(const std::string& relative, const std::string& content, int hours = 0) const
    {
        if (Local())
            ::Put(Folder + L"\\" + Windows(relative), content, kBaseTime + hours * kOneHour);
        else
            ServerFile(Server, ServerFolder, relative, content, Seconds(hours));
    }
    std::set<std::string> Files() const { return Local() ? LocalFiles(Folder) : ServerFiles(Server, ServerFolder); }
    std::string Read(const std::string& relative) const
    {
        return Local() ? ::Read(Folder + L"\\" + Windows(relative)) : ServerRead(Server, ServerFolder, relative);
    }
};

class SyncTemporaryFilesTest : public RemoteSyncFixture {
protected:
    // A local folder, then each server.
    static std::vector<SServer> Sides()
    {
        std::vector<SServer> sides = {SServer()};
        sides[0].Name = "local";
        for (const SServer& server : MainServers()) sides.push_back(server);
        return sides;
    }
    // A sync from the left folder to the local folder right, made here.
    std::unique_ptr<CRecordingSync> ToLocalFolder(const std::wstring& right)
    {
        CreateDirectoryW(right.c_str(), nullptr);
        auto sync = std::make_unique<CRecordingSync>(dir.Path());
        sync->LeftPath = left;
        sync->RightPath = right;
        return sync;
    }
    // A sync from an emptied left folder to a fresh right side of the kind.
    std::unique_ptr<CRemoteSync> SyncTo(const SServer& server, const std::string& test, SRightSide& right)
    {
        qlmtest::RemoveTree(left);
        right.Server = server;
        if (!right.Local()) {
            right.ServerFolder = MakeFolder(server, test);
            return Between(server, right.ServerFolder);
        }
        right.Folder = dir / Utf8ToWide(test + "-R");
        qlmtest::RemoveTree(right.Folder);
        CreateDirectoryW(right.Folder.c_str(), nullptr);
        auto sync = std::make_unique<CRemoteSync>(dir.Path(), dir / L"known_hosts");
        sync->LeftPath = left;
        sync->RightPath = right.Folder;
        return sync;
    }
};

}  // namespace

TEST_F(SyncTemporaryFilesTest, DebrisOnEitherSideIsRemovedAndLoggedAndLookAlikesAreSynced)
{
    for (const SServer& side : Sides()) {
        SCOPED_TRACE(side.Name);
        SRightSide right;
        std::unique_ptr<CRemoteSync> sync = SyncTo(side, "debris", right);
        // Debris on both sides, at the top and in folders of one side only.
        Put(L(L"~qlm11111111.tmp"), "left debris");
        Put(L(L"mine\\~qlm44444444.tmp"), "left debris");
        Put(L(L"mine\\a.txt"), "a");
        right.Put("~qlm22222222.tmp", "right debris");
        right.Put("theirs/~qlm33333333.tmp", "right debris");
        right.Put("theirs/b.txt", "b");
        // Look-alikes on both sides, and a folder with the exact name.
        std::set<std::string> expected = {"mine/a.txt", "theirs/b.txt", "~qlm55555555.tmp/in.txt"};
        for (const char* name : kLookAlikes) {
            Put(L(L"l" + Utf8ToWide(name)), name);
            right.Put(std::string("r") + name, name);
            expected.insert(std::string("l") + name);
            expected.insert(std::string("r") + name);
        }
        Put(L(L"~qlm55555555.tmp\\in.txt"), "in a folder");

        sync->RunAll();
        EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
        for (const char* debris : {"~qlm11111111.tmp", "~qlm44444444.tmp", "~qlm22222222.tmp", "~qlm33333333.tmp"}) {
            EXPECT_TRUE(sync->LoggedWith(L"delete -1 0 ", Utf8ToWide(debris))) << debris << "\n" << Lines(*sync);
            EXPECT_TRUE(sync->LoggedWith(L"delete -1 1 ", Utf8ToWide(debris))) << debris << "\n" << Lines(*sync);
            EXPECT_FALSE(sync->LoggedWith(L"copy ", Utf8ToWide(debris))) << debris << "\n" << Lines(*sync);
        }
        ExpectAllEqual(sync->Items(), L"left");
        ExpectAllEqual(sync->RightItems, L"right");

        // Seen from outside: exactly the user's files, on both sides.
        EXPECT_EQ(expected, LocalFiles(left));
        EXPECT_EQ(expected, right.Files());

        // Nothing is left to do.
        sync->ClearLog();
        sync->RunAll();
        EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
        EXPECT_FALSE(sync->LoggedWith(L"delete ", L"")) << Lines(*sync);
    }
}

TEST_F(SyncTemporaryFilesTest, ATemporaryFileStillBeingWrittenIsLeftToItsTransfer)
{
    const std::wstring right = dir / L"R";
    Put(L(L"a.txt"), "a");
    std::unique_ptr<CRecordingSync> owned = ToLocalFolder(right);
    CRecordingSync& sync = *owned;
    // Open as a running copy holds its temporary file: shared with no one.
    const std::wstring busy = right + L"\\~qlm0badf00d.tmp";
    HANDLE writing = CreateFileW(busy.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writing);

    sync.RunAll();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"delete ", L"")) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"copy ", L"~qlm0badf00d.tmp")) << Lines(sync);
    EXPECT_TRUE(Exists(busy));
    EXPECT_FALSE(Exists(L(L"~qlm0badf00d.tmp")));

    // Once its transfer has gone without finishing, the next run removes it.
    CloseHandle(writing);
    sync.ClearLog();
    sync.RunAll();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    EXPECT_TRUE(sync.Logged(L"delete -1 1 R\\~qlm0badf00d.tmp")) << Lines(sync);
    EXPECT_FALSE(Exists(busy));
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt"}), Paths(right));
}

TEST_F(SyncTemporaryFilesTest, SetAsideCopiesGoBackToTheirNamesOrGoAndAreNeverCopied)
{
    for (const SServer& side : MainServers()) {
        SCOPED_TRACE(side.Name);
        SRightSide right;
        std::unique_ptr<CRemoteSync> sync = SyncTo(side, "aside", right);
        // A replace broken between its renames: the old version set aside,
        // its own name gone; the new one is newer on the left.
        right.Put("d/~qlm0a9d662c.old.A.txt", "old a", 0);
        right.Put("d/~qlm63b03d18.tmp", "new a", 2);
        Put(L(L"d\\A.txt"), "new a", kBaseTime + 2 * kOneHour);
        // A replace broken after them: the file in place, its old version aside.
        right.Put("B.txt", "new b", 2);
        right.Put("~qlm11112222.old.B.txt", "old b", 0);
        Put(L(L"B.txt"), "new b", kBaseTime + 2 * kOneHour);
        // One whose file is unknown stays for the user, on its side only.
        right.Put("~qlm33334444.old", "old c", 0);

        sync->RunAll();
        EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
        EXPECT_TRUE(sync->LoggedWith(L"move -1 0 ", L"~qlm0a9d662c.old.A.txt")) << Lines(*sync);
        EXPECT_TRUE(sync->LoggedWith(L"move -1 1 ", L"~qlm0a9d662c.old.A.txt")) << Lines(*sync);
        EXPECT_TRUE(sync->LoggedWith(L"delete -1 1 ", L"~qlm11112222.old.B.txt")) << Lines(*sync);
        EXPECT_TRUE(sync->LoggedWith(L"delete -1 1 ", L"~qlm63b03d18.tmp")) << Lines(*sync);
        EXPECT_FALSE(sync->LoggedWith(L"copy ", L"~qlm")) << Lines(*sync);
        ExpectAllEqual(sync->Items(), L"left");
        ExpectAllEqual(sync->RightItems, L"right");

        // Seen from outside: the user's files, whole, on both sides.
        const std::set<std::string> files = {"B.txt", "d/A.txt"};
        EXPECT_EQ(files, LocalFiles(left));
        std::set<std::string> rightFiles = files;
        rightFiles.insert("~qlm33334444.old");
        EXPECT_EQ(rightFiles, right.Files());
        EXPECT_EQ("new a", right.Read("d/A.txt"));
        EXPECT_EQ("new b", right.Read("B.txt"));

        // Nothing is left to do.
        sync->ClearLog();
        sync->RunAll();
        EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
        EXPECT_FALSE(sync->LoggedWith(L"delete ", L"")) << Lines(*sync);
        EXPECT_FALSE(sync->LoggedWith(L"move ", L"")) << Lines(*sync);
    }
}

TEST_F(SyncTemporaryFilesTest, NamesLikeSetAsideCopiesOnLocalFoldersAreTheUsersFiles)
{
    // Only a replace on a server sets an old version aside: on a local
    // folder such names are files like any other, beside their namesakes or
    // alone, on either side.
    const std::wstring right = dir / L"R";
    std::unique_ptr<CRecordingSync> owned = ToLocalFolder(right);
    CRecordingSync& sync = *owned;
    Put(L(L"A.txt"), "a");
    Put(L(L"~qlm0a9d662c.old.A.txt"), "mine beside a");
    Put(L(L"d\\~qlm11112222.old.B.txt"), "mine alone");
    Put(right + L"\\C.txt", "c");
    Put(right + L"\\~qlm33334444.old.C.txt", "theirs beside c");
    const std::set<std::string> files = {"A.txt", "C.txt", "d/~qlm11112222.old.B.txt", "~qlm0a9d662c.old.A.txt",
                                         "~qlm33334444.old.C.txt"};

    sync.RunAll();
    EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"delete ", L"")) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"move ", L"")) << Lines(sync);
    EXPECT_EQ(files, LocalFiles(left));
    EXPECT_EQ(files, LocalFiles(right));
    EXPECT_EQ("mine beside a", Read(right + L"\\~qlm0a9d662c.old.A.txt"));
    EXPECT_EQ("mine alone", Read(right + L"\\d\\~qlm11112222.old.B.txt"));
    EXPECT_EQ("theirs beside c", Read(L(L"~qlm33334444.old.C.txt")));

    // Nothing is left to do.
    sync.ClearLog();
    sync.RunAll();
    EXPECT_EQ(0u, Copies(sync)) << Lines(sync);
    EXPECT_FALSE(sync.LoggedWith(L"delete ", L"")) << Lines(sync);
}

TEST_F(SyncTemporaryFilesTest, AnOldVersionPutBackWhoseFileIsGoneEverywhereIsSyncedAsItWas)
{
    // Broken between its renames, and the new version gone from the left
    // too: the old version comes back under its name and on both sides.
    const SServer side = MainServer("sftp");
    const std::string folder = MakeFolder(side, "aside-only");
    auto sync = Between(side, folder);
    ServerFile(side, folder, "~qlm0a9d662c.old.A.txt", "old a", Seconds(0));
    sync->RunAll();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(std::set<std::string>{"A.txt"}, ServerFiles(side, folder));
    EXPECT_EQ(std::set<std::string>{"A.txt"}, LocalFiles(left));
    EXPECT_EQ("old a", Read(L(L"A.txt")));
}
