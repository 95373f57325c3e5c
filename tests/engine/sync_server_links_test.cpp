// Whole sync runs against pyftpdlib folders holding links made on the
// server's own file system: one into the folder itself, one to a folder
// beside it and one to nothing. pyftpdlib's MLSD describes a link to a folder
// as that folder; with the "unique" fact it gives, and on its listener that
// gives none; OpenSSH and vsftpd's LIST show links as links. Also a server
// path the local side cannot hold.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RemoteSyncFixture.h"

namespace {

// Everything below the server's folders as its own file system has it,
// links not followed: each entry's kind, size, time and link target, and
// each file's checksum.
std::string ServerState(const SServer& server, const std::vector<std::string>& folders)
{
    std::string names;
    for (const std::string& folder : folders) names += " " + ShellQuote(folder);
    std::string state;
    EXPECT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot) + " && find" + names +
                                  " -printf '%p %y %s %T@ %l\\n' | sort && find" + names +
                                  " -type f -exec md5sum {} + | sort",
                              &state));
    return state;
}

// The most times one name stands in a local path below the folder.
size_t DeepestRepeat(const std::wstring& folder, const std::wstring& name)
{
    size_t most = 0;
    for (const std::wstring& path : Paths(folder)) {
        size_t count = 0;
        size_t start = 0;
        while (start < path.size()) {
            const size_t end = std::min(path.find(L'\\', start), path.size());
            count += path.compare(start, end - start, name) == 0;
            start = end + 1;
        }
        most = std::max(most, count);
    }
    return most;
}

// A folder below base whose path is length characters long.
std::wstring LongFolder(const std::wstring& base, size_t length)
{
    std::wstring folder = base;
    while (folder.size() + 2 <= length)
        folder += L"\\" + std::wstring(std::min<size_t>(40, length - folder.size() - 1), L'l');
    return folder;
}

class SyncServerLinksTest : public RemoteSyncFixture {};

}  // namespace

TEST_F(SyncServerLinksTest, AFolderLinkedIntoItselfIsEnteredAtMostOnceAndNothingBesideItChanges)
{
    for (const SServer& server : {MainServer("ftp"), FtpWithoutUnique()}) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(dir / L"L");
        // A local folder that holds only some levels of a loop.
        left = LongFolder(dir / L"L", 150);
        Put(L(L"local.txt"), "made here", kBaseTime + kOneHour);
        const std::string folder = MakeFolder(server, "links");
        const std::string beside = MakeFolder(server, "links-beside");
        ServerFile(server, beside, "keep-1.txt", "beside", Seconds(1));
        ServerFile(server, beside, "deeper/keep-2.txt", "deeper beside", Seconds(2));
        ServerFile(server, folder, "plain.txt", "plain", Seconds(3));
        ServerFile(server, folder, "sub/inner.txt", "inner", Seconds(4));
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                                  " && ln -s . loop && ln -s ../" + beside +
                                  " outside-dir && ln -s nowhere dangling && chown -h qlmtest: loop outside-dir dangling"));
        const std::string besideBefore = ServerState(server, {beside});
        const std::set<std::string> serverFiles = {"plain.txt", "sub/inner.txt", "local.txt"};
        const std::string links = "dangling -> nowhere\nloop -> .\noutside-dir -> ../" + beside + "\n";
        auto serverLinks = [&] {
            std::string found;
            RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                              " && find . -type l -printf '%P -> %l\\n' | sort",
                          &found);
            return found;
        };

        auto owned = Between(server, folder);
        CRemoteSync& sync = *owned;
        // Two-way, until nothing is left to copy.
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("two-way run " + std::to_string(run));
            sync.ClearLog();
            sync.RunOnce();
            EXPECT_EQ(0u, sync.Errors()) << Lines(sync);
            // The loop is held back and said so once a scan.
            EXPECT_EQ(1u, Notices(sync, L"Not synced")) << Lines(sync);
        }
        sync.ClearLog();
        sync.RunOnce();
        EXPECT_EQ(0u, Copies(sync)) << Lines(sync);
        EXPECT_EQ("plain", Read(L(L"plain.txt")));
        EXPECT_EQ("inner", Read(L(L"sub\\inner.txt")));
        EXPECT_EQ("made here", ServerRead(server, folder, "local.txt"));
        // What the link beside shows is a folder to the program.
        EXPECT_EQ("deeper beside", Read(L(L"outside-dir\\deeper\\keep-2.txt")));
        // With the server's identities the loop is never entered; without,
        // its listing (the folder's own) shows it.
        EXPECT_EQ(0u, DeepestRepeat(left, L"loop")) << Lines(sync);
        EXPECT_FALSE(Exists(L(L"dangling")));
        EXPECT_EQ(serverFiles, ServerFiles(server, folder));
        EXPECT_EQ(links, serverLinks());
        EXPECT_EQ(besideBefore, ServerState(server, {beside}));

        // A mirror to the server with deleting (with one local file gone).
        DeleteFileW(L(L"sub\\inner.txt").c_str());
        MirrorToServer(sync);
        {
            SCOPED_TRACE("mirror to the server");
            RunTwiceSettling(sync, 0);
        }
        EXPECT_EQ((std::set<std::string>{"plain.txt", "local.txt"}), ServerFiles(server, folder));
        EXPECT_EQ("plain", ServerRead(server, folder, "plain.txt"));
        EXPECT_EQ(links, serverLinks());
        EXPECT_EQ(besideBefore, ServerState(server, {beside}));

        // A mirror from the server with deleting: a local change is undone,
        // a local extra goes, and a local folder of the loop's name stays
        // where the loop is held back.
        Put(L(L"plain.txt"), "changed here", kBaseTime + 5 * kOneHour);
        Put(L(L"local-only.txt"), "only here");
        Put(L(L"loop\\mine.txt"), "mine");
        const std::string serverBefore = ServerState(server, {folder, beside});
        const size_t repeats = DeepestRepeat(left, L"loop");
        MirrorFromServer(sync);
        {
            SCOPED_TRACE("mirror from the server");
            RunTwiceSettling(sync, 0, [&](int) {
                EXPECT_EQ("plain", Read(L(L"plain.txt"))) << Lines(sync);
                EXPECT_FALSE(Exists(L(L"local-only.txt"))) << Lines(sync);
                EXPECT_EQ("mine", Read(L(L"loop\\mine.txt"))) << Lines(sync);
                EXPECT_EQ(serverBefore, ServerState(server, {folder, beside}));
            });
        }
        EXPECT_EQ("made here", Read(L(L"local.txt")));
        EXPECT_EQ("<missing>", Read(L(L"sub\\inner.txt")));
        EXPECT_EQ("deeper beside", Read(L(L"outside-dir\\deeper\\keep-2.txt")));
        EXPECT_EQ(repeats, DeepestRepeat(left, L"loop")) << Lines(sync);
        EXPECT_EQ(links, serverLinks());
    }
}

// A server file whose path on the local side would be longer than the
// program handles (as a folder linked into itself makes) is never copied
// nor deleted as an extra: it is held back and reported.
TEST_F(SyncServerLinksTest, AServerPathTooLongForTheLocalSideIsHeldBackAndNeverDeleted)
{
    const SServer server = MainServer("ftp");
    const std::string deepName(30, 'd');
    const std::string longName = std::string(60, 'f') + ".txt";
    for (EMode mode : kModes) {
        SCOPED_TRACE(ModeName(mode));
        // A local folder whose path leaves room for the short names only.
        const std::wstring local = LongFolder(left, kMaxLocalPathLength - 50);
        qlmtest::RemoveTree(left);
        Put(local + L"\\same.txt", "same", kBaseTime);
        Put(local + L"\\local-only.txt", "only here", kBaseTime);
        const std::string folder = MakeFolder(server, std::string("too-long-") + std::to_string(mode));
        ServerFile(server, folder, "same.txt", "same", Seconds(0));
        ServerFile(server, folder, "extra.txt", "extra", Seconds(1));
        ServerFile(server, folder, longName, "long", Seconds(1));
        ServerFile(server, folder, deepName + "/short.txt", "short", Seconds(1));
        ServerFile(server, folder, deepName + "/" + longName, "long and deep", Seconds(1));

        auto sync = std::make_unique<CRemoteSync>(dir.Path(), dir / L"known_hosts");
        sync->LeftPath = local;
        sync->SetRemote(false, server, folder);
        SetMode(*sync, mode);
        RunTwiceSettling(*sync, 2, [&](int) {
            // Each is reported, by the local path it would have.
            EXPECT_TRUE(sync->LoggedWith(L"error 206 ", Utf8ToWide(longName))) << Lines(*sync);
            EXPECT_TRUE(sync->LoggedWith(L"error 206 ", Utf8ToWide(deepName + "\\" + longName))) << Lines(*sync);
        });
        const std::set<std::string> held = {longName, deepName + "/" + longName};
        std::set<std::string> expected = held;
        expected.insert("same.txt");
        std::set<std::string> expectedHere = {"same.txt"};
        if (mode != MIRROR_TO_SERVER) {
            expected.insert("extra.txt");
            expected.insert(deepName + "/short.txt");
            expectedHere.insert("extra.txt");
            expectedHere.insert(deepName + "/short.txt");
            EXPECT_EQ("short", Read(local + L"\\" + Utf8ToWide(deepName) + L"\\short.txt"));
        }
        if (mode != MIRROR_FROM_SERVER) {
            expected.insert("local-only.txt");
            expectedHere.insert("local-only.txt");
        }
        EXPECT_EQ(expected, ServerFiles(server, folder));
        EXPECT_EQ(expectedHere, LocalFiles(local));
        EXPECT_EQ("long and deep", ServerRead(server, folder, deepName + "/" + longName));
    }
}

// On servers that list a link as a link (OpenSSH, vsftpd's LIST), the links
// are held back whatever the task: nothing is copied through them or deleted
// with them, and a local folder of a link's name stays as it is.
TEST_F(SyncServerLinksTest, LinksListedAsLinksAreNeverFollowedNorDeleted)
{
    for (const SServer& server : {MainServer("sftp"), VsftpdServers().front()}) {
        for (EMode mode : kModes) {
            SCOPED_TRACE(server.Name + ", " + ModeName(mode));
            qlmtest::RemoveTree(left);
            Put(L(L"local.txt"), "made here");
            Put(L(L"loop\\mine.txt"), "mine");
            const std::string folder = MakeFolder(server, "listed-links-" + std::to_string(mode));
            const std::string beside = MakeFolder(server, "listed-links-beside-" + std::to_string(mode));
            ServerFile(server, beside, "keep.txt", "beside", Seconds(1));
            ServerFile(server, folder, "plain.txt", "plain", Seconds(3));
            ServerFile(server, folder, "sub/inner.txt", "inner", Seconds(4));
            ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && ln -s . loop && ln -s ../" +
                                      beside + " outside-dir && ln -s nowhere dangling && chown -h qlmtest: loop outside-dir dangling"));
            const std::string besideBefore = ServerState(server, {beside});
            auto sync = Between(server, folder);
            SetMode(*sync, mode);
            RunTwiceSettling(*sync, 0);
            std::set<std::string> serverFiles = {"plain.txt", "sub/inner.txt"};
            std::set<std::string> localFiles = {"loop/mine.txt"};
            if (mode != MIRROR_FROM_SERVER) {
                serverFiles.insert("local.txt");
                localFiles.insert("local.txt");
            }
            if (mode == MIRROR_TO_SERVER)
                serverFiles = {"local.txt"};
            else
                localFiles.insert(serverFiles.begin(), serverFiles.end());
            EXPECT_EQ(localFiles, LocalFiles(left)) << Lines(*sync);
            EXPECT_EQ(serverFiles, ServerFiles(server, folder)) << Lines(*sync);
            EXPECT_EQ("mine", Read(L(L"loop\\mine.txt")));
            std::string links;
            RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && find . -type l -printf '%P -> %l\\n' | sort",
                          &links);
            EXPECT_EQ("dangling -> nowhere\nloop -> .\noutside-dir -> ../" + beside + "\n", links);
            EXPECT_EQ(besideBefore, ServerState(server, {beside}));
        }
    }
}

// A server that gives no folder identities and shows links as plain folders
// (pyftpdlib's MLSD without "unique", as Windows FTP servers show junctions
// such as a profile's "Application Data"): links to the synced folder, to
// its parent and to a folder in it. Two-way runs bring the tree over once;
// a mirror to the server with deleting, from a local folder that holds
// neither the links nor what they show, deletes nothing through them; a
// mirror from the server with deleting, onto a local folder with extras and
// folders of the links' names, deletes only the extras in the real folders.
TEST_F(SyncServerLinksTest, WithoutIdentitiesLinksToTheFolderOrAboveItAreHeldAndNothingIsDeletedThroughThem)
{
    const SServer server = FtpWithoutUnique();
    struct SCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  // name, target
    };
    const SCase cases[] = {
        {"two links to the folder", {{"a", "."}, {"b", "."}}},
        {"three links to the folder", {{"a", "."}, {"b", "."}, {"c", "."}}},
        {"a link to its parent", {{"up", ".."}}},
        {"links to the folder, its parent and a folder in it", {{"a", "."}, {"up", ".."}, {"docs-link", "docs"}}},
    };
    int number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        qlmtest::RemoveTree(left);
        CreateDirectoryW(left.c_str(), nullptr);
        const std::string folder = MakeFolder(server, "no-unique-links-" + std::to_string(++number));
        const std::string beside = MakeFolder(server, "no-unique-beside-" + std::to_string(number));
        ServerFile(server, folder, "plain.txt", "plain", Seconds(1));
        ServerFile(server, folder, "docs/report.txt", "report", Seconds(2));
        ServerFile(server, beside, "keep.txt", "beside", Seconds(3));
        std::string make = "cd " + ShellQuote(server.UnixRoot + "/" + folder);
        for (const auto& link : c.Links)
            make += " && ln -s " + ShellQuote(link.second) + " " + ShellQuote(link.first) + " && chown -h qlmtest: " +
                    ShellQuote(link.first);
        ASSERT_TRUE(RunLinuxShell(make));
        const std::string before = ServerState(server, {folder, beside});
        const bool docsLink = c.Links.back().first == "docs-link";
        std::set<std::string> expectedHere = {"plain.txt", "docs/report.txt"};
        if (docsLink)
            expectedHere.insert("docs-link/report.txt");  // a folder beside, to the program

        auto sync = Between(server, folder);
        // Each link to the folder or above is named.
        auto namesEachLink = [&] {
            for (const auto& link : c.Links) {
                if (link.first != "docs-link") {
                    EXPECT_GE(Notices(*sync, L"/" + Utf8ToWide(link.first) + L"\""), 1u)
                        << link.first << "\n" << Lines(*sync);
                }
            }
        };
        const ULONGLONG started = GetTickCount64();
        {
            SCOPED_TRACE("two-way");
            RunTwiceSettling(*sync, 0, [&](int) { namesEachLink(); });
        }
        EXPECT_EQ(expectedHere, LocalFiles(left));
        EXPECT_EQ(before, ServerState(server, {folder, beside}));

        // The local folder holds what the server's own folders hold, no more.
        qlmtest::RemoveTree(L(L"docs-link"));
        MirrorToServer(*sync);
        {
            SCOPED_TRACE("mirror to the server");
            RunTwiceSettling(*sync, 0, [&](int) {
                if (docsLink) {
                    EXPECT_EQ(1u, Notices(*sync, L"Not deleted")) << Lines(*sync);
                }
            });
        }
        EXPECT_EQ(before, ServerState(server, {folder, beside}));
        EXPECT_EQ("report", ServerRead(server, folder, "docs/report.txt"));
        EXPECT_EQ((std::set<std::string>{"plain.txt", "docs/report.txt"}), LocalFiles(left));
        // Seconds, not the minutes a tree copied again through every link took.
        EXPECT_LT(GetTickCount64() - started, 60000u);

        // Local extras in the real folders, a local change, and a local
        // folder of each held link's name with a file of its own.
        Put(L(L"plain.txt"), "changed here", kBaseTime + 5 * kOneHour);
        Put(L(L"local-only.txt"), "only here");
        Put(L(L"docs\\extra.txt"), "only here");
        if (docsLink)
            Put(L(L"docs-link\\extra.txt"), "only here");
        std::set<std::string> keptHere = expectedHere;
        for (const auto& link : c.Links)
            if (link.first != "docs-link") {
                Put(L(Utf8ToWide(link.first) + L"\\mine.txt"), "mine");
                keptHere.insert(link.first + "/mine.txt");
            }
        MirrorFromServer(*sync);
        {
            SCOPED_TRACE("mirror from the server");
            RunTwiceSettling(*sync, 0, [&](int) {
                namesEachLink();
                // Nothing is deleted on the server, so nothing is held for it.
                EXPECT_EQ(0u, Notices(*sync, L"Not deleted")) << Lines(*sync);
                EXPECT_EQ(before, ServerState(server, {folder, beside}));
            });
        }
        EXPECT_EQ(keptHere, LocalFiles(left)) << Lines(*sync);
        EXPECT_EQ("plain", Read(L(L"plain.txt")));
        EXPECT_EQ("report", Read(L(L"docs\\report.txt")));
        for (const auto& link : c.Links) {
            if (link.first != "docs-link") {
                EXPECT_EQ("mine", Read(L(Utf8ToWide(link.first) + L"\\mine.txt"))) << link.first;
            }
        }
    }
}

// Folders of their own whose listings are alike are never taken for links
// where that could lose anything, on every server without folder identities
// (OpenSSH, vsftpd's LIST, pyftpdlib's MLSD without "unique"): a folder
// holding the same files as the one it is in, empty folders, a chain of one
// name are synced; a duplicate of a folder that stays is not deleted by a
// mirror to the server (it cannot be told from a link to that folder): it
// is held back and named, and nothing is lost. A mirror from the server
// then brings back and undoes local changes in those folders, the server
// untouched.
TEST_F(SyncServerLinksTest, WithoutIdentitiesFoldersOfTheirOwnThatListAlikeLoseNothing)
{
    for (const SServer& server : {MainServer("sftp"), VsftpdServers().front(), FtpWithoutUnique()}) {
        SCOPED_TRACE(server.Name);
        qlmtest::RemoveTree(left);
        CreateDirectoryW(left.c_str(), nullptr);
        const std::string folder = MakeFolder(server, "listing-alike");
        for (const std::string& backup : {std::string("backup/"), std::string("backup/2025/")}) {
            ServerFile(server, folder, backup + "f1.txt", "one", Seconds(1));
            ServerFile(server, folder, backup + "f2.txt", "two", Seconds(2));
        }
        ServerFile(server, folder, "docs/report.txt", "report", Seconds(3));
        ServerFile(server, folder, "copy/report.txt", "report", Seconds(3));
        ServerFile(server, folder, "nest/nest/nest/deep.txt", "deep", Seconds(4));
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                                  " && mkdir -p empty1 empty2/empty2 && chown -R qlmtest: ."));
        const std::set<std::string> all = {"backup/f1.txt", "backup/f2.txt", "backup/2025/f1.txt",
                                           "backup/2025/f2.txt", "docs/report.txt", "copy/report.txt",
                                           "nest/nest/nest/deep.txt"};

        auto sync = Between(server, folder);
        sync->task.EmptyFolders = true;
        {
            SCOPED_TRACE("two-way");
            RunTwiceSettling(*sync, 0, [&](int) { EXPECT_EQ(0u, Notices(*sync, L"Not ")) << Lines(*sync); });
        }
        EXPECT_EQ(all, LocalFiles(left));
        EXPECT_TRUE(Exists(L(L"empty1")));
        EXPECT_TRUE(Exists(L(L"empty2\\empty2")));

        // Gone from the local side: a file of the inner backup, the duplicate
        // and an empty folder.
        DeleteFileW(L(L"backup\\2025\\f1.txt").c_str());
        qlmtest::RemoveTree(L(L"copy"));
        qlmtest::RemoveTree(L(L"empty1"));
        MirrorToServer(*sync);
        {
            SCOPED_TRACE("mirror to the server");
            RunTwiceSettling(*sync, 0, [&](int) {
                EXPECT_EQ(1u, Notices(*sync, L"Not deleted")) << Lines(*sync);
                EXPECT_TRUE(sync->LoggedWith(L"notice ", L"/copy\"")) << Lines(*sync);
                EXPECT_TRUE(sync->LoggedWith(L"notice ", L"/docs\"")) << Lines(*sync);
            });
        }
        std::set<std::string> expected = all;
        expected.erase("backup/2025/f1.txt");
        EXPECT_EQ(expected, ServerFiles(server, folder));
        EXPECT_EQ("report", ServerRead(server, folder, "copy/report.txt"));
        std::string empty;
        RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && ls -d empty1 2>/dev/null || true",
                      &empty);
        EXPECT_EQ("", empty);

        // Local changes in the folders that list alike: files gone, changed
        // and added, a folder of its own added; a mirror from the server
        // undoes each of them and changes nothing there.
        DeleteFileW(L(L"docs\\report.txt").c_str());
        DeleteFileW(L(L"nest\\nest\\nest\\deep.txt").c_str());
        Put(L(L"backup\\f1.txt"), "changed here", kBaseTime + 5 * kOneHour);
        Put(L(L"backup\\2025\\extra.txt"), "only here");
        Put(L(L"nest\\nest\\extra.txt"), "only here");
        Put(L(L"gone\\only.txt"), "only here");
        CreateDirectoryW(L(L"empty1").c_str(), nullptr);
        const std::string serverBefore = ServerState(server, {folder});
        MirrorFromServer(*sync);
        {
            SCOPED_TRACE("mirror from the server");
            RunTwiceSettling(*sync, 0, [&](int) {
                EXPECT_EQ(serverBefore, ServerState(server, {folder}));
                EXPECT_EQ(0u, Notices(*sync, L"Not ")) << Lines(*sync);
            });
        }
        EXPECT_EQ(expected, LocalFiles(left)) << Lines(*sync);
        EXPECT_EQ("one", Read(L(L"backup\\f1.txt")));
        EXPECT_EQ("report", Read(L(L"docs\\report.txt")));
        EXPECT_EQ("report", Read(L(L"copy\\report.txt")));
        EXPECT_EQ("deep", Read(L(L"nest\\nest\\nest\\deep.txt")));
        EXPECT_TRUE(Exists(L(L"empty2\\empty2")));
        EXPECT_FALSE(Exists(L(L"empty1")));
        EXPECT_FALSE(Exists(L(L"gone")));
    }
}

// A link out of the synced folder, to a folder beside it, on a server that
// shows links as plain folders and gives no identities: no listing tells it
// from a folder of its own. A mirror to the server with deleting, from a
// local folder without it, removes the link alone; what it leads to stays.
// A folder of its own deleted with all it holds still goes whole, there and
// on a server that lists links as links (whose link stays, never followed).
TEST_F(SyncServerLinksTest, WithoutIdentitiesAFolderDeletedWholeThatIsALinkGoesAloneWhatItLeadsToStays)
{
    const SServer servers[] = {FtpWithoutUnique(), VsftpdServers().front()};
    int number = 0;
    for (const SServer& server : servers) {
        SCOPED_TRACE(server.Name);
        const bool linksShownAsFolders = &server == &servers[0];
        qlmtest::RemoveTree(left);
        CreateDirectoryW(left.c_str(), nullptr);
        const std::string folder = MakeFolder(server, "deleted-whole-" + std::to_string(++number));
        const std::string beside = MakeFolder(server, "deleted-whole-beside-" + std::to_string(number));
        ServerFile(server, beside, "keep.txt", "beside", Seconds(1));
        ServerFile(server, beside, "sub/deep.txt", "deep", Seconds(2));
        ServerFile(server, folder, "plain.txt", "plain", Seconds(3));
        ServerFile(server, folder, "old/a.txt", "a", Seconds(4));
        ServerFile(server, folder, "old/inner/b.txt", "b", Seconds(5));
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && ln -s ../" + beside +
                                  " outside && chown -h qlmtest: outside"));
        const std::string besideBefore = ServerState(server, {beside});

        auto sync = Between(server, folder);
        sync->task.EmptyFolders = true;
        {
            SCOPED_TRACE("two-way");
            RunTwiceSettling(*sync, 0);
        }
        EXPECT_TRUE(Exists(L(L"old\\inner\\b.txt"))) << Lines(*sync);
        EXPECT_EQ(linksShownAsFolders, Exists(L(L"outside\\keep.txt"))) << Lines(*sync);

        // The local folder holds the plain file only.
        qlmtest::RemoveTree(L(L"old"));
        qlmtest::RemoveTree(L(L"outside"));
        MirrorToServer(*sync);
        {
            SCOPED_TRACE("mirror to the server");
            RunTwiceSettling(*sync, 0);
        }
        EXPECT_EQ(std::set<std::string>{"plain.txt"}, ServerFiles(server, folder)) << Lines(*sync);
        EXPECT_EQ(besideBefore, ServerState(server, {beside})) << Lines(*sync);
        std::string entries;
        RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) + " && find . -mindepth 1 -printf '%P %y %l\\n' | LC_ALL=C sort",
                      &entries);
        const std::string link = "outside l ../" + beside + "\n";
        EXPECT_EQ((linksShownAsFolders ? std::string() : link) + "plain.txt f \n", entries) << Lines(*sync);
        EXPECT_EQ(std::set<std::string>{"plain.txt"}, LocalFiles(left));
    }
}
