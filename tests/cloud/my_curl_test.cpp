// The SFTP and FTP connector against the loopback OpenSSH server (Ed25519 and
// RSA-only host keys; the RSA one speaks only AES-CTR, so transfers go both
// cipher paths), pyftpdlib (with MLSD, LIST only, and a user whose login
// folder is a sub-folder) and, for names that are not UTF-8, vsftpd.
// Test peers: sftp ftp vsftpd
#include "MyCurl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LinuxShell.h"
#include "RemotePeers.h"
#include "ListParser.h"
#include "TestSupport.h"
#include "TextConvert.h"

using qlmtest::PeerValue;
using qlmtest::RunLinuxShell;
using qlmtest::ShellQuote;
using namespace qlmtest::peers;

namespace {

// One reported entry, copied out of the find record inside the callback so that a test can look at
// it after the listing has ended.
struct SConnectorListed {
    std::wstring Name;
    DWORD Attributes;
    uint64_t Size;
    // In FILETIME units: 100 ns steps since 1601, so the value compares directly with what
    // UnixSecondsToUnits gives.
    uint64_t Time;
    bool NameNotUtf8;
    // 0 stands for no identity: files have it, and so do folders on servers that give nothing to
    // tell them by.
    uint64_t Identity;  // ListedFolderIdentity
};

// What a connector reported: errors, notices and listed entries.
struct SConnectorRecorder {
    std::vector<std::wstring> Errors;
    std::vector<std::wstring> Notices;
    // Keyed by the entry text the callback gets, so an entry reported twice takes up one place
    // here.
    std::map<std::wstring, SConnectorListed> Listed;
    // Counts callback calls. Compared with the size of Listed it shows duplicates, which the map
    // alone would hide.
    int ListedCount = 0;

    // Points the connector's callbacks at this recorder. The connector keeps the plain address, so
    // the recorder must stay where it is while the connector can still report. A test that has put
    // in a callback of its own calls this again to return to recording; what was recorded before
    // is kept.
    void Attach(CMyCURL& connector)
    {
        connector.CallbackData = this;
        connector.ListData = this;
        connector.ErrorCallback = [](int32_t, const std::wstring& text, void* data) {
            static_cast<SConnectorRecorder*>(data)->Errors.push_back(text);
        };
        connector.NoticeCallback = [](const std::wstring& text, void* data) {
            static_cast<SConnectorRecorder*>(data)->Notices.push_back(text);
        };
        connector.ListCallback = [](const std::wstring& entry, WIN32_FIND_DATAW* record, void* data) {
            auto* self = static_cast<SConnectorRecorder*>(data);
            // The two halves make one 64-bit size: 5000000000 arrives as high 1 and low 705032704,
            // and 1 * 4294967296 + 705032704 gives it back.
            const uint64_t size = (uint64_t(record->nFileSizeHigh) << 32) | record->nFileSizeLow;
            // Name, attributes, size, time, mark and identity, in the order of the struct's
            // fields: the initialization goes by position, so a field added in the middle must be
            // added here at the same place.
            self->Listed[entry] = SConnectorListed{record->cFileName, record->dwFileAttributes, size,
                                                   FileTimeUnits(record->ftLastWriteTime), ListedNameNotUtf8(*record),
                                                   ListedFolderIdentity(*record)};
            ++self->ListedCount;
            // True lets the listing go on; a callback that returns false ends it with
            // CLOUD_FAILED.
            return true;
        };
    }
    // Errors and notices together, one to a line: the text added to failed checks, and the place
    // to search for words that must not appear anywhere.
    std::wstring AllText() const
    {
        std::wstring all;
        for (const auto& e : Errors) all += e + L"\n";
        for (const auto& n : Notices) all += n + L"\n";
        return all;
    }
};

// A connector signed in to the server, with a known_hosts file of its own
// test (empty at first).
struct SConnection {
    // Stands before Connector because members are built in this order and the connector's
    // constructor argument uses Dir. It is also destroyed last, after the connector that was given
    // a path inside it.
    qlmtest::TempDir Dir;
    CMyCURL Connector;
    SConnectorRecorder Recorder;

    // Without a path the known_hosts file lies in the connection's own new folder, so the server's
    // key is unknown at first. Tests that need a key remembered from one connection to the next,
    // or a prepared record, pass the path of a file they hold themselves.
    SConnection(const SServer& server, const std::wstring& knownHosts = L"")
        : Connector(knownHosts.empty() ? Dir / L"known_hosts" : knownHosts)
    {
        Connector.Initialize(nullptr, nullptr, 5491);
        std::vector<std::string> credentials = {server.User, server.Password};
        // EXPECT and not ASSERT, as a fatal check returns from the function and cannot stand in a
        // constructor. Tests with a wrong password come through here too and expect CLOUD_OK: the
        // password is not tried until the first operation.
        EXPECT_EQ(CLOUD_OK, Connector.Authorize(credentials, true));
        // Attached after Authorize, so the recorder holds just what the test's own operations
        // report.
        Recorder.Attach(Connector);
    }
};

// The loop adds two bytes a turn and stops at exactly 246, after 123 letters; with the four of
// ".txt" that makes 250 bytes but only 127 characters. It stays below the 255 bytes that common
// Linux file systems allow for a name.
const std::string kLongName = [] {
    std::string name;
    while (name.size() < 246) name += "\xC3\xA9";  // é
    return name + ".txt";                          // 250 bytes
}();

// Reads a server's file directly through its Windows path, not through the connector, so an upload
// is checked independently of the code under test.
bool ReadUnix(const std::string& path, std::string& content)
{
    return qlmtest::ReadFileBytes(qlmtest::UnixToWindowsPath(path), content);
}

// Bytes from a linear congruential generator with a fixed start, so each run gets the same content
// and a lost, repeated or misplaced block shows up in a comparison.
std::string LargeContent(size_t size)
{
    std::string content(size, '\0');
    uint32_t x = 12345;
    for (char& c : content) {
        x = x * 1103515245 + 12345;
        // Takes the top byte, since the low bits of such a generator repeat after very few steps.
        // The multiplication wraps at 32 bits by design: the first x is 3554416254, whose top byte
        // is 0xD3.
        c = static_cast<char>(x >> 24);
    }
    return content;
}

// A local file with the content and the last-write time given.
std::wstring LocalFile(const qlmtest::TempDir& dir, const std::wstring& name, const std::string& content,
                       uint64_t time)
{
    const std::wstring path = dir / name;
    EXPECT_TRUE(qlmtest::WriteFileBytes(path, content));
    // Set after the content is written, as writing would replace the time with the current one.
    EXPECT_TRUE(qlmtest::SetLastWriteTime(path, time));
    return path;
}

// Uploads a local file with its own last-write time. The file is opened and closed here, around
// the call, so the caller has no handle to look after.
int32_t UploadFile(CMyCURL& connector, const std::wstring& url, const std::wstring& localPath)
{
    FILE* source = _wfopen(localPath.c_str(), L"rb");
    EXPECT_NE(nullptr, source);
    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExW(localPath.c_str(), GetFileExInfoStandard, &data);
    SYSTEMTIME modified;
    // Gives UTC, cut to milliseconds. The tests' files carry whole seconds, so nothing is lost on
    // the way to the server and back.
    FileTimeToSystemTime(&data.ftLastWriteTime, &modified);
    const int32_t result = connector.Upload(url, L"", source, &modified);
    fclose(source);
    return result;
}

// The modification time as Linux itself sees it, in whole seconds turned into FILETIME units.
// Should stat print nothing, atoll gives 0 and the result is the start of 1970, which matches none
// of the times the tests upload.
uint64_t UnixMtimeUnits(const std::string& path)
{
    std::string out;
    RunLinuxShell("stat -c %Y " + ShellQuote(path), &out);
    uint64_t units = 0;
    UnixSecondsToUnits(atoll(out.c_str()), units);
    return units;
}

// 60 seconds of 10,000,000 units each.
const uint64_t kMinute = 600000000ull;

// A listing of caf\xE9.txt (3 bytes) and the folder d\xE9j\xE0, both in
// Latin-1, beside a file of a UTF-8 name: the odd two under the readable
// forms of their names, marked; the other under its own.
void ExpectOddNamesReadableAndMarked(const std::map<std::wstring, SConnectorListed>& listed,
                                     const std::wstring& utf8Name)
{
    // The ASSERT before each group guards the at() calls after it, which would throw for a missing
    // key. A failed one leaves just this helper; the calling test runs on, already marked as
    // failed.
    ASSERT_EQ(1u, listed.count(L"caf\\xE9.txt"));
    EXPECT_TRUE(listed.at(L"caf\\xE9.txt").NameNotUtf8);
    // The three bytes "abc", or the size 3 stated in the canned listings: a caller has to prepare
    // the file with this size.
    EXPECT_EQ(3u, listed.at(L"caf\\xE9.txt").Size);
    ASSERT_EQ(1u, listed.count(L"d\\xE9j\\xE0"));
    EXPECT_TRUE(listed.at(L"d\\xE9j\\xE0").NameNotUtf8);
    // Compared for equality, so an extra bit, such as the one that marks a link, fails as well.
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY), listed.at(L"d\\xE9j\\xE0").Attributes);
    ASSERT_EQ(1u, listed.count(utf8Name));
    EXPECT_FALSE(listed.at(utf8Name).NameNotUtf8);
}

}  // namespace

// Builds the same folder on each server from the Linux side, lists it through the connector and
// compares names, sizes, times and attributes. Afterwards it uses the same connection for a
// listing stopped by the callback and for a folder that does not exist, to tell a silent failure
// from one with a message.
TEST(FtpSftpConnector, ListsNamesSizesExactTimesDotFilesAndLinks)
{
    ASSERT_TRUE(PeersRunning());
    // A recent time (this month) so that LIST shows hour and minute.
    uint64_t now = CurrentTimeUnits();
    // FILETIME units become seconds, the 11644473600 seconds between 1601 and 1970 come off, then
    // a day and 17 seconds more, which puts the time in the past for client and server alike.
    const int64_t seconds = static_cast<int64_t>(now / 10000000ull) - 11644473600ll - 86400 - 17;
    uint64_t expected = 0;
    UnixSecondsToUnits(seconds, expected);
    // Names with a blank, with letters of two and three bytes, near the length limit and with a
    // leading dot; the sizes are 5, 0, 1 and 4, so an empty file is among them.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"with blank.txt", "12345"}, {"\xC3\xBCn\xC3\xAF-\xE5\x90\x8D.txt", ""}, {kLongName, "x"}, {".htaccess", "deny"}};
    for (const SServer& server : Servers()) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "list");
        const std::string unix = server.UnixRoot + "/" + folder;
        std::string script = "cd " + ShellQuote(unix) + " && mkdir sub && ln -s sub link";
        for (const auto& file : files)
            script += " && printf %s " + ShellQuote(file.second) + " > " + ShellQuote(file.first);
        // The times are set after everything is created, because adding an entry changes a
        // folder's time. The shell's * leaves out dot files, so .htaccess is named. With -h, touch
        // and chown act on the link itself and not on the folder it leads to.
        script += " && touch -h -d @" + std::to_string(seconds) + " * .htaccess sub link && chown -hR qlmtest: .";
        ASSERT_TRUE(RunLinuxShell(script));

        SConnection connection(server);
        ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")))
            << WideToUtf8(connection.Recorder.AllText());
        const auto& listed = connection.Recorder.Listed;
        // Four files, the folder and the link. Entries for "." and ".." would raise the number, so
        // this also shows that they are left out.
        EXPECT_EQ(6u, listed.size());
        EXPECT_EQ(6, connection.Recorder.ListedCount);
        for (const auto& file : files) {
            auto found = listed.find(Utf8ToWide(file.first));
            ASSERT_NE(found, listed.end()) << file.first;
            EXPECT_EQ(FILE_ATTRIBUTE_NORMAL, found->second.Attributes) << file.first;
            EXPECT_EQ(file.second.size(), found->second.Size) << file.first;
            // A server without exact times shows minutes, so the expected time is cut down to the
            // full minute: 10:20:43 becomes 10:20:00.
            const uint64_t time = server.ExactTimes ? expected : expected / kMinute * kMinute;
            EXPECT_EQ(time, found->second.Time) << file.first;
        }
        ASSERT_EQ(1u, listed.count(L"sub"));
        EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY), listed.at(L"sub").Attributes);
        ASSERT_EQ(1u, listed.count(L"link"));
        // Where the server does not show links as such, it is enough that the entry is listed at
        // all.
        if (server.ShowsLinks) {
            EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT), listed.at(L"link").Attributes);
        }
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());

        // A listing stopped by the callback fails without a message.
        connection.Connector.ListCallback = [](const std::wstring&, WIN32_FIND_DATAW*, void*) { return false; };
        EXPECT_EQ(CLOUD_FAILED, connection.Connector.ListFolder(Url(server, folder + "/")));
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
        // A missing folder fails with a message.
        connection.Recorder.Attach(connection.Connector);
        // Attach has put the recording callbacks back in place of the one that stops. Errors was
        // still empty just before, so what is found in it now comes from this call.
        EXPECT_EQ(CLOUD_FAILED, connection.Connector.ListFolder(Url(server, folder + "/missing/")));
        EXPECT_FALSE(connection.Recorder.Errors.empty());
    }
}

// pyftpdlib's MLSD describes a link to a folder as that folder, with the
// folder's "unique" fact: the identities tell a folder reached again.
TEST(FtpSftpConnector, FtpFoldersCarryTheIdentityTheServerGivesThem)
{
    ASSERT_TRUE(PeersRunning());
    std::vector<SServer> servers;
    for (const SServer& server : Servers(false))
        if (!server.Sftp)
            servers.push_back(server);
    // A server whose listing lacks the "unique" fact, as the counterpart for the other branch
    // below.
    servers.push_back(FtpWithoutUnique());
    for (const SServer& server : servers) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "identity");
        // "loop" leads back to the folder that holds it and "alias" to its neighbour "sub", so
        // there is one real cycle and one folder with two names; "other" is a folder that must not
        // be mistaken for either.
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                                  " && mkdir sub other && ln -s . loop && ln -s sub alias && echo x > file.txt"));
        SConnection connection(server);
        ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")))
            << WideToUtf8(connection.Recorder.AllText());
        std::map<std::wstring, uint64_t> identities;
        // Keyed anew by the bare file name of the find record, which the lookups below use.
        for (const auto& entry : connection.Recorder.Listed) identities[entry.second.Name] = entry.second.Identity;
        ASSERT_EQ(5u, identities.size());
        uint64_t own = 0;
        // Asks for the identity of the listed folder itself, here without a final slash; further
        // down "sub" is asked for with one, and both forms must work.
        const bool known = connection.Connector.FolderIdentity(Url(server, folder), own);
        EXPECT_EQ(0u, identities.at(L"file.txt"));
        if (server.Name == "ftp" || server.Name == "ftp-sub-folder-login") {
            ASSERT_TRUE(known);
            EXPECT_NE(0u, identities.at(L"sub"));
            EXPECT_NE(identities.at(L"sub"), identities.at(L"other"));
            EXPECT_EQ(identities.at(L"sub"), identities.at(L"alias"));
            // What a walk through the tree can use to notice a cycle: an entry with the identity
            // of a folder it is already in must not be entered again.
            EXPECT_EQ(own, identities.at(L"loop"));
            EXPECT_NE(own, identities.at(L"sub"));
            uint64_t again = 0;
            EXPECT_TRUE(connection.Connector.FolderIdentity(Url(server, folder + "/sub/"), again));
            EXPECT_EQ(identities.at(L"sub"), again);
        } else {
            // Links listed as links, or no "unique" fact: nothing to go by.
            EXPECT_FALSE(known);
            // The identity has to be 0 and not some substitute value: two folders that shared a
            // made-up one would be taken for the same folder.
            for (const auto& entry : identities) EXPECT_EQ(0u, entry.second) << WideToUtf8(entry.first);
        }
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
    }
}

// Network data arrives in pieces cut at arbitrary places, even inside a name or between CR and LF.
// Both texts are therefore fed in two pieces for each possible cut, and the result must not depend
// on it. Nothing is connected: the connector gets the bytes directly.
TEST(FtpSftpConnector, FtpListingInPiecesSplitAtEveryOffsetReportsEachEntryOnce)
{
    // Four lines but three entries, as "cdir" is the listed folder itself. "a;b c.txt" has a
    // semicolon and a blank in the name, so the name starts at the first blank and not after the
    // last semicolon; its time has a fraction, and the size of .profile does not fit in 32 bits.
    const std::string mlsd =
        "type=cdir;modify=20200102030405; .\r\n"
        "type=dir;modify=20200102030405; sub folder\r\n"
        "type=file;size=42;modify=20200102030405.25; a;b c.txt\r\n"
        "type=file;size=5000000000;modify=20211231235959; .profile\r\n";
    // The same three entries. The "total" line is no entry and must be passed over without an
    // error.
    const std::string list =
        "total 8\r\n"
        "drwxr-xr-x 2 o g 4096 Jan  2  2020 sub folder\r\n"
        "-rw-r--r-- 1 o g 42 Jan  2  2020 a;b c.txt\r\n"
        "-rw-r--r-- 1 o g 5000000000 Dec 31  2021 .profile";  // the last line without its line feed
    for (bool machineReadable : {true, false}) {
        const std::string& text = machineReadable ? mlsd : list;
        // Runs up to and including the size, so the first and the last turn each feed one empty
        // piece.
        for (size_t split = 0; split <= text.size(); ++split) {
            CMyCURL connector;
            SConnectorRecorder recorder;
            recorder.Attach(connector);
            connector.BeginFtpListing(L"ftp://h/f/", machineReadable);
            // The return value is the number of bytes taken, in the way of a libcurl write
            // callback, where any other number would break off the transfer. An empty piece must
            // give 0.
            ASSERT_EQ(split, connector.FeedFtpListing(text.data(), split));
            ASSERT_EQ(text.size() - split, connector.FeedFtpListing(text.data() + split, text.size() - split));
            // The end of the listing also reports a last line that came without a line feed, which
            // in the LIST text is .profile.
            ASSERT_TRUE(connector.EndFtpListing()) << split << WideToUtf8(recorder.AllText());
            ASSERT_EQ(3, recorder.ListedCount) << split;
            EXPECT_EQ(42u, recorder.Listed.at(L"a;b c.txt").Size);
            EXPECT_EQ(5000000000ull, recorder.Listed.at(L".profile").Size);
            EXPECT_EQ(DWORD(FILE_ATTRIBUTE_DIRECTORY), recorder.Listed.at(L"sub folder").Attributes);
        }
    }
}

// A line that cannot be understood must fail the whole listing: an entry left out silently would
// look to the caller like a file that is not on the server.
TEST(FtpSftpConnector, ListingWithAnUnreadableLineFailsNamingFolderAndLine)
{
    // An odd line after a good one, and a file entry without its size, which must not pass as a
    // file of 0 bytes.
    struct {
        bool MachineReadable;
        std::string Text;
    } cases[] = {
        {false, "-rw-r--r-- 1 o g 42 Jan  2  2020 good.txt\r\nsomething odd\r\n"},
        {true, "type=file;modify=20200102030405; no-size.txt\r\n"},
    };
    for (const auto& c : cases) {
        CMyCURL connector;
        SConnectorRecorder recorder;
        recorder.Attach(connector);
        connector.BeginFtpListing(L"ftp://h/the folder/", c.MachineReadable);
        // The return value is left aside; whether the listing failed is asked of EndFtpListing.
        connector.FeedFtpListing(c.Text.data(), c.Text.size());
        EXPECT_FALSE(connector.EndFtpListing()) << c.Text;
        // One message for the listing, with the folder's address written with its blank and not as
        // %20.
        ASSERT_EQ(1u, recorder.Errors.size()) << c.Text;
        EXPECT_NE(std::wstring::npos, recorder.Errors[0].find(L"ftp://h/the folder/")) << c.Text;
    }
}

// Names that are not UTF-8 (Latin-1 here) in MLSD and LIST lines: each
// entry is reported under the readable form of its name, marked, and the
// listing goes on.
TEST(FtpSftpConnector, FtpListingReportsNamesThatAreNotUtf8ReadablyAndMarked)
{
    // A hex escape in C++ runs on as long as hex digits follow. Here '.', 'j' and '\' come after
    // it and end it; in a changed name, a letter from a to f or a digit would be drawn into the
    // byte.
    const std::string mlsd =
        "type=file;size=3;modify=20200102030405; caf\xE9.txt\r\n"
        "type=dir;modify=20200102030405; d\xE9j\xE0\r\n"
        "type=file;size=4;modify=20200102030405; plain.txt\r\n";
    // Has one line more than the MLSD text: a link, whose name must end before " -> target".
    const std::string list =
        "-rw-r--r-- 1 o g 3 Jan  2  2020 caf\xE9.txt\r\n"
        "drwxr-xr-x 2 o g 4096 Jan  2  2020 d\xE9j\xE0\r\n"
        "lrwxrwxrwx 1 o g 7 Jan  2  2020 l\xE9 -> target\r\n"
        "-rw-r--r-- 1 o g 4 Jan  2  2020 plain.txt\r\n";
    for (bool machineReadable : {true, false}) {
        SCOPED_TRACE(machineReadable ? "MLSD" : "LIST");
        const std::string& text = machineReadable ? mlsd : list;
        CMyCURL connector;
        SConnectorRecorder recorder;
        recorder.Attach(connector);
        connector.BeginFtpListing(L"ftp://h/f/", machineReadable);
        ASSERT_EQ(text.size(), connector.FeedFtpListing(text.data(), text.size()));
        ASSERT_TRUE(connector.EndFtpListing()) << WideToUtf8(recorder.AllText());
        EXPECT_TRUE(recorder.Errors.empty());
        const auto& listed = recorder.Listed;
        // The odd names neither end the listing nor drop out of it: three entries from MLSD, four
        // from LIST with the link.
        ASSERT_EQ(machineReadable ? 3u : 4u, listed.size());
        ExpectOddNamesReadableAndMarked(listed, L"plain.txt");
        if (!machineReadable) {
            ASSERT_EQ(1u, listed.count(L"l\\xE9"));
            EXPECT_TRUE(listed.at(L"l\\xE9").NameNotUtf8);
        }
    }
}

// The same from every server, files made from Linux.
TEST(FtpSftpConnector, ServersListNamesThatAreNotUtf8ReadablyAndMarked)
{
    ASSERT_TRUE(PeersRunning());
    std::vector<SServer> servers = Servers(false);
    // The first vsftpd server joins those from Servers(false), so the names also pass through a
    // server of another make.
    servers.push_back(VsftpdServers().front());
    for (const SServer& server : servers) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "names");
        // The raw Latin-1 bytes go to the shell inside single quotes and become the file names
        // unchanged. The three bytes of "abc" are the size the shared check expects.
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(server.UnixRoot + "/" + folder) +
                                  " && printf abc > 'caf\xE9.txt' && mkdir 'd\xE9j\xE0' && printf ok > "
                                  "'\xC3\xA9t\xC3\xA9.txt' && chown -R qlmtest: ."));
        SConnection connection(server);
        ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")))
            << WideToUtf8(connection.Recorder.AllText());
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
        const auto& listed = connection.Recorder.Listed;
        ASSERT_EQ(3u, listed.size());
        ExpectOddNamesReadableAndMarked(listed, L"\x00e9t\x00e9.txt");
    }
}

// Uploads one file twice to the same address, first as a new file, then over the existing one, and
// checks content, time and folder contents from the Linux side each time. The second version is
// then downloaded again.
TEST(FtpSftpConnector, UploadsWithTimeReplacesAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(PeersRunning());
    qlmtest::TempDir local;
    uint64_t time = 0;
    CivilToUnits(2031, 5, 6, 7, 8, 9, time);
    const std::wstring first = LocalFile(local, L"first", "first version", time);
    // Longer than the first version and 3601 seconds later, so content or a time left from the
    // first upload cannot pass for the second.
    const std::wstring second = LocalFile(local, L"second", "the second, longer version", time + 10000000ull * 3601);
    for (const SServer& server : Servers()) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "upload");
        const std::string unix = server.UnixRoot + "/" + folder;
        SConnection connection(server);
        const std::string name = "n\xC3\xA4me with blank.txt";
        const std::wstring url = Url(server, folder + "/" + name);
        for (const std::wstring& source : {first, second}) {
            ASSERT_EQ(CLOUD_OK, UploadFile(connection.Connector, url, source)) << WideToUtf8(connection.Recorder.AllText());
            std::string expected, actual;
            qlmtest::ReadFileBytes(source, expected);
            ASSERT_TRUE(ReadUnix(unix + "/" + name, actual));
            EXPECT_EQ(expected, actual);
            WIN32_FILE_ATTRIBUTE_DATA data;
            GetFileAttributesExW(source.c_str(), GetFileExInfoStandard, &data);
            EXPECT_EQ(FileTimeUnits(data.ftLastWriteTime), UnixMtimeUnits(unix + "/" + name));
            // The whole folder holds just the target, so a temporary file under whatever name
            // would be noticed.
            EXPECT_EQ(std::set<std::string>{name}, UnixNames(unix));
        }
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());

        // A download asked for a byte range fetches the whole file.
        const std::wstring downloaded = local / L"downloaded";
        FILE* target = _wfopen(downloaded.c_str(), L"wb");
        ASSERT_EQ(CLOUD_OK, connection.Connector.Download(url, target, 3, 5));
        // Closed before reading, as the end of the data may still be in the stream's buffer.
        fclose(target);
        std::string whole;
        qlmtest::ReadFileBytes(downloaded, whole);
        EXPECT_EQ("the second, longer version", whole);
    }
}

// The engine shows a download's progress and stops it (skip, cancel) through
// the progress callback, also where the server states no size before the
// data (pyftpdlib's RETR reply gives none).
TEST(FtpSftpConnector, DownloadReportsItsProgressAndStopsWhenTheCallbackSaysSo)
{
    ASSERT_TRUE(PeersRunning());
    qlmtest::TempDir local;
    // 3 MiB, so that the data comes in many pieces and a stop at the first progress call comes
    // well before the end.
    const std::string content = LargeContent(3 << 20);
    for (const SServer& server : Servers()) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "progress");
        const std::string unix = server.UnixRoot + "/" + folder;
        ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unix + "/data.bin"), content));
        SConnection connection(server);
        struct SProgress {
            int Calls = 0;
            uint64_t Done = 0;
            bool Stop = false;
        } progress;
        connection.Connector.ProgressData = &progress;
        // The total is ignored, since it may be unknown here; the count of bytes done is what the
        // checks rely on.
        connection.Connector.ProgressCallback = [](uint64_t, uint64_t done, void* data) {
            auto* self = static_cast<SProgress*>(data);
            ++self->Calls;
            self->Done = done;
            return !self->Stop;
        };
        const std::wstring url = Url(server, folder + "/data.bin");
        for (const bool stop : {false, true}) {
            SCOPED_TRACE(stop ? "stopped" : "whole");
            // Reset in place: the connector holds the address of this object, which stays the same
            // for both turns.
            progress = SProgress();
            progress.Stop = stop;
            const std::wstring downloaded = local / L"downloaded";
            FILE* target = _wfopen(downloaded.c_str(), L"wb");
            ASSERT_NE(nullptr, target);
            const int32_t result = connection.Connector.Download(url, target, 0, UINT64_MAX);
            fclose(target);
            EXPECT_EQ(stop ? CLOUD_FAILED : CLOUD_OK, result);
            if (stop) {
                // After the first "stop" the callback must not be asked again, and the data must
                // not be complete.
                EXPECT_EQ(1, progress.Calls);
                EXPECT_LT(progress.Done, content.size());
            } else {
                EXPECT_LE(1, progress.Calls);
                // The last call has to report the full size, or the display would end short of it.
                EXPECT_EQ(content.size(), progress.Done);
                std::string whole;
                qlmtest::ReadFileBytes(downloaded, whole);
                // A plain comparison, as EXPECT_EQ would print both 3 MiB texts when they differ.
                EXPECT_TRUE(whole == content);
            }
        }
        // A stop is no failure of the server's.
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
    }
}

// Cancels a large upload over an existing file and checks that the old content is still there,
// nothing else is left in the folder and the same connector can be used again.
TEST(FtpSftpConnector, CancelledUploadKeepsTheOldFileWholeAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(PeersRunning());
    qlmtest::TempDir local;
    // 50 MiB, so that the upload is still running when the progress reaches one half, at
    // 26,214,400 bytes.
    const std::wstring big = LocalFile(local, L"big", LargeContent(50 << 20), 132000000000000000ull);
    for (const SServer& server : Servers(false)) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "cancel");
        const std::string unix = server.UnixRoot + "/" + folder;
        ASSERT_TRUE(RunLinuxShell("printf old > " + ShellQuote(unix + "/big.bin") + " && chown qlmtest: " +
                                  ShellQuote(unix + "/big.bin")));
        SConnection connection(server);
        // The callback's data is the connector itself, so that it can call Cancel on it.
        connection.Connector.ProgressData = &connection.Connector;
        connection.Connector.ProgressCallback = [](uint64_t total, uint64_t done, void* data) {
            // Half-way, as another thread would: through Cancel.
            if (done * 2 >= total)
                static_cast<CMyCURL*>(data)->Cancel();
            // True even after Cancel, so that the stop comes from Cancel alone and not from the
            // return value.
            return true;
        };
        EXPECT_EQ(CLOUD_FAILED, UploadFile(connection.Connector, Url(server, folder + "/big.bin"), big));
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
        std::string old;
        ASSERT_TRUE(ReadUnix(unix + "/big.bin", old));
        // Had the upload written straight into the target, the old text would be gone by now.
        EXPECT_EQ("old", old);
        EXPECT_EQ(std::set<std::string>{"big.bin"}, UnixNames(unix));
        // The connector works on after a cancel.
        connection.Connector.ProgressCallback = nullptr;
        // The callback was taken out first because it would cancel again. The listing then shows
        // that a cancel does not carry over to the next operation.
        EXPECT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")));
    }
}

TEST(FtpSftpConnector, CreatesAndDeletesItemsWithAwkwardNames)
{
    ASSERT_TRUE(PeersRunning());
    // Characters that commands or paths may treat as special: a double quote, a backslash, which
    // Linux allows in names, blanks at both ends, letters of several bytes and an apostrophe.
    const std::vector<std::string> names = {"a\" b", "back\\slash", "  blanks  ", "\xE2\x82\xAC-\xC3\xB1", "it's"};
    for (const SServer& server : Servers(false)) {
        SCOPED_TRACE(server.Name);
        const std::string folder = MakeFolder(server, "names");
        const std::string unix = server.UnixRoot + "/" + folder;
        SConnection connection(server);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::wstring url = Url(server, folder + "/" + name);
            ASSERT_EQ(CLOUD_OK, connection.Connector.CreateFolder(url + L"/", nullptr, nullptr))
                << WideToUtf8(connection.Recorder.AllText());
            // Looks for the exact name, so a folder created without its outer blanks or with an
            // added escape character does not count.
            EXPECT_EQ(1u, UnixNames(unix).count(name));
            ASSERT_EQ(CLOUD_OK, connection.Connector.Delete(nullptr, url, true, false));
            EXPECT_EQ(0u, UnixNames(unix).count(name));
        }
        // Deleting `a" b` leaves `a` beside it.
        ASSERT_TRUE(RunLinuxShell("cd " + ShellQuote(unix) + " && printf 1 > a && printf 2 > " + ShellQuote("a\" b") +
                                  " && chown qlmtest: a " + ShellQuote("a\" b")));
        // If the quote inside the name ended it early, the command would hit the neighbour "a"
        // instead. The third argument is false for a file and true for the folders above.
        ASSERT_EQ(CLOUD_OK, connection.Connector.Delete(nullptr, Url(server, folder + "/a\" b"), false, false));
        EXPECT_EQ(std::set<std::string>{"a"}, UnixNames(unix));
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
        if (!server.Sftp) {
            // FTP cannot quote: a line break would end the command.
            EXPECT_EQ(CLOUD_FAILED, connection.Connector.Delete(nullptr, Url(server, folder + "/a\r\nDELE a"), false, false));
            EXPECT_EQ(CLOUD_FAILED, connection.Connector.CreateFolder(Url(server, folder + "/x\ny"), nullptr, nullptr));
            // One message for each of the two refusals. "a" must still be there: sent as it
            // stands, the first name would have carried a second command, "DELE a".
            EXPECT_EQ(2u, connection.Recorder.Errors.size());
            EXPECT_EQ(std::set<std::string>{"a"}, UnixNames(unix));
        }
    }
}

// Several connections share one known_hosts file: the first stores the key, the second finds it,
// and then the record is moved to another server's port so that this server seems to have changed
// its key. Listing and libcurl's own connection are tested separately, as each has to check the
// key itself.
TEST(FtpSftpConnector, HostKeyTrustedOnFirstUseAndAChangedKeyRefusedBeforeLogin)
{
    ASSERT_TRUE(PeersRunning());
    const std::vector<SServer> servers = Servers();
    // Relies on Servers() giving the Ed25519 server first; the other one is found by its name,
    // which must be in the list.
    const SServer ed25519 = servers[0];
    const SServer rsa = *std::find_if(servers.begin(), servers.end(),
                                      [](const SServer& s) { return s.Name == "sftp-rsa-host-key"; });
    qlmtest::TempDir dir;
    const std::wstring knownHosts = dir / L"known_hosts";
    const std::wstring folder = Url(ed25519, "");

    // First use, through the listing session: one line and a notice.
    {
        SConnection connection(ed25519, knownHosts);
        ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(folder)) << WideToUtf8(connection.Recorder.AllText());
        ASSERT_EQ(1u, connection.Recorder.Notices.size());
        EXPECT_NE(std::wstring::npos,
                  connection.Recorder.Notices[0].find(Utf8ToWide("SHA256:" + PeerValue("sftp", "HOSTKEY_SHA256"))));
        EXPECT_TRUE(connection.Recorder.Errors.empty());
        // libcurl's connection checks the same file: known, silent.
        EXPECT_EQ(CLOUD_OK, connection.Connector.CreateFolder(Url(ed25519, "hostkey-made"), nullptr, nullptr));
        EXPECT_EQ(CLOUD_OK, connection.Connector.Delete(nullptr, Url(ed25519, "hostkey-made"), true, false));
        // Still the one notice from the listing: creating and deleting the folder added none.
        EXPECT_EQ(1u, connection.Recorder.Notices.size());
    }
    std::string text;
    ASSERT_TRUE(qlmtest::ReadFileBytes(knownHosts, text));
    // The record starts the file and has the form OpenSSH uses for a port other than 22, with the
    // host in brackets.
    EXPECT_EQ(0u, text.find("[127.0.0.1]:" + ed25519.Port + " ssh-ed25519 "));
    EXPECT_EQ(1, std::count(text.begin(), text.end(), '\n'));
    {
        SConnection connection(ed25519, knownHosts);
        EXPECT_EQ(CLOUD_OK, connection.Connector.ListFolder(folder));
        EXPECT_TRUE(connection.Recorder.Notices.empty());
    }

    // Another key on record for the RSA server's port: refused before login
    // (the wrong password is never tried), the file unchanged.
    const std::string changed = "[127.0.0.1]:" + rsa.Port + text.substr(text.find(' '));
    ASSERT_TRUE(qlmtest::WriteFileBytes(knownHosts, changed));
    // The first turn goes through the listing session, the second through libcurl.
    for (int viaCurl = 0; viaCurl < 2; ++viaCurl) {
        SServer wrong = rsa;
        wrong.Password = "wrong-password";
        SConnection connection(wrong, knownHosts);
        const int32_t result = viaCurl ? connection.Connector.CreateFolder(Url(rsa, "never-made"), nullptr, nullptr)
                                       : connection.Connector.ListFolder(Url(rsa, ""));
        EXPECT_EQ(CLOUD_FAILED, result);
        ASSERT_EQ(1u, connection.Recorder.Errors.size());
        const std::wstring& error = connection.Recorder.Errors[0];
        // The message must let the user judge the change: the server's address, the fingerprint on
        // record and the one the server showed.
        EXPECT_NE(std::wstring::npos, error.find(Utf8ToWide("127.0.0.1:" + rsa.Port))) << WideToUtf8(error);
        EXPECT_NE(std::wstring::npos, error.find(Utf8ToWide("SHA256:" + PeerValue("sftp", "HOSTKEY_SHA256"))))
            << WideToUtf8(error);
        EXPECT_NE(std::wstring::npos, error.find(Utf8ToWide("SHA256:" + PeerValue("sftp", "HOSTKEY_RSA_SHA256"))))
            << WideToUtf8(error);
        std::string after;
        qlmtest::ReadFileBytes(knownHosts, after);
        // A refused key must not replace or join the one on record, or the next attempt would be
        // let in.
        EXPECT_EQ(changed, after);
    }
}

// The "name:port" words of the sftp peer's WEAK_PORTS: servers that each
// offer one outdated algorithm of a kind and nothing else of that kind.
std::vector<std::pair<std::string, std::string>> WeakServers()
{
    // Each word is cut at its first colon: "x:2201" gives "x" and "2201". An empty value gives an
    // empty list, which the test below catches by its count.
    std::vector<std::pair<std::string, std::string>> servers;
    std::istringstream words(PeerValue("sftp", "WEAK_PORTS"));
    std::string word;
    while (words >> word) servers.emplace_back(word.substr(0, word.find(':')), word.substr(word.find(':') + 1));
    return servers;
}

TEST(FtpSftpConnector, ServersOfferingOnlyOutdatedAlgorithmsAreRefusedBeforeAnyKeyOrPassword)
{
    ASSERT_TRUE(PeersRunning());
    const auto weak = WeakServers();
    // Without the check on the number, an empty list would let the loop run zero times and the
    // test pass with nothing tested.
    ASSERT_EQ(6u, weak.size()) << PeerValue("sftp", "WEAK_PORTS");
    for (const auto& [algorithm, port] : weak) {
        SCOPED_TRACE(algorithm);
        SServer server = Servers()[0];
        server.Port = port;
        // The address has to follow the port: Servers()[0] is just the pattern for user, password
        // and folder, and its own address leads to the ordinary server.
        server.UrlRoot = "sftp://127.0.0.1:" + port + server.UnixRoot;
        SConnection connection(server);
        EXPECT_EQ(CLOUD_FAILED, connection.Connector.ListFolder(Url(server, "")));
        // The one message is about the connection as such and not about a wrong password or an
        // unknown key.
        ASSERT_EQ(1u, connection.Recorder.Errors.size());
        EXPECT_NE(std::wstring::npos, connection.Recorder.Errors[0].find(L"SSH connection to 127.0.0.1:"))
            << WideToUtf8(connection.Recorder.Errors[0]);
        EXPECT_TRUE(connection.Recorder.Notices.empty());
        // The connection has a new folder of its own, so a known_hosts file there could only come
        // from this attempt.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((connection.Dir / L"known_hosts").c_str()));  // no key trusted
    }
}

// The server holds two keys and known_hosts just one of them. The connector must ask for the type
// on record, otherwise it would meet the other key and take it for new or changed. The host is
// written differently in record and address, which must make no difference.
TEST(FtpSftpConnector, AServerThatAddsAKeyTypeShowsTheKeyOnRecordWhateverTheHostNamesCase)
{
    ASSERT_TRUE(PeersRunning());
    // The folder of the peer's key file, that is everything before the last slash; the public host
    // keys lie beside it.
    const std::string keyDir = PeerValue("sftp", "KEY").substr(0, PeerValue("sftp", "KEY").rfind('/'));
    const std::string port = PeerValue("sftp", "PORT_BOTH");
    ASSERT_FALSE(port.empty());
    // The server's two keys; the connector prefers the Ed25519 one when it
    // has none on record.
    for (const std::string type : {"ssh-rsa", "ssh-ed25519"}) {
        SCOPED_TRACE(type);
        std::string publicKey;
        ASSERT_TRUE(ReadUnix(keyDir + (type == "ssh-rsa" ? "/host_rsa.pub" : "/host_ed25519.pub"), publicKey));
        std::istringstream fields(publicKey);
        std::string keyType, key;
        // A public key file holds the type, the key in Base64 and often a comment; the first two
        // words are all a known_hosts record needs besides the host.
        fields >> keyType >> key;
        ASSERT_EQ(type, keyType);
        qlmtest::TempDir dir;
        const std::wstring knownHosts = dir / L"known_hosts";
        const std::string record = "[localhost]:" + port + " " + type + " " + key + "\n";
        ASSERT_TRUE(qlmtest::WriteFileBytes(knownHosts, record));
        SServer server = Servers()[0];
        server.Port = port;
        // "LocalHost" here against "localhost" in the record: compared by case, the host would
        // seem unknown and its key would be added with a notice.
        server.UrlRoot = "sftp://LocalHost:" + port + server.UnixRoot;
        SConnection connection(server, knownHosts);
        EXPECT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, ""))) << WideToUtf8(connection.Recorder.AllText());
        EXPECT_TRUE(connection.Recorder.Errors.empty()) << WideToUtf8(connection.Recorder.AllText());
        EXPECT_TRUE(connection.Recorder.Notices.empty()) << WideToUtf8(connection.Recorder.AllText());
        std::string after;
        qlmtest::ReadFileBytes(knownHosts, after);
        // Byte for byte the same: no second line for the other key type or the other spelling.
        EXPECT_EQ(record, after);
    }
}

// Fails to sign in by both routes, listing and creating a folder, and then searches everything
// reported for the password that was used and the real one.
TEST(FtpSftpConnector, WrongPasswordFailsAndNoTextCarriesAPassword)
{
    ASSERT_TRUE(PeersRunning());
    for (const SServer& server : Servers(false)) {
        SCOPED_TRACE(server.Name);
        SServer wrong = server;
        // ':' and '@' separate the parts of an address, so they would show a password put into one
        // unescaped. The search below looks for "Secret" alone, which would still be found if the
        // rest were cut off or written as %3A and %40.
        wrong.Password = "Secret:Pass@word";
        SConnection connection(wrong);
        EXPECT_EQ(CLOUD_FAILED, connection.Connector.ListFolder(Url(server, "")));
        EXPECT_EQ(CLOUD_FAILED, connection.Connector.CreateFolder(Url(server, "never"), nullptr, nullptr));
        EXPECT_FALSE(connection.Recorder.Errors.empty());
        EXPECT_EQ(std::wstring::npos, connection.Recorder.AllText().find(L"Secret")) << WideToUtf8(connection.Recorder.AllText());
        EXPECT_EQ(std::wstring::npos, connection.Recorder.AllText().find(Utf8ToWide(server.Password)));
    }
}

// Works on text alone, with a connector that is neither initialized nor signed in, so it needs no
// server.
TEST(FtpSftpConnector, PathOperationsFollowTheConnectorsRules)
{
    CMyCURL connector;
    struct {
        const wchar_t* Operation;
        std::wstring Start, Argument, Expected;
    } cases[] = {
        {L"join", L"sftp://h/a/", L"b", L"sftp://h/a/b"},
        {L"join", L"sftp://h/a//", L"/b", L"sftp://h/a/b"},
        {L"join", L"sftp://h/a/", L"", L"sftp://h/a/"},
        {L"append", L"ftp://h/a//", L"b", L"ftp://h/a/b/"},
        {L"append", L"ftp://h/a", L"/b c", L"ftp://h/a/b c/"},
        {L"append", L"ftp://h/a/", L"", L"ftp://h/a/"},
        {L"local", L"C:\\x/", L"/a/b", L"C:\\x\\a\\b"},
        {L"local", L"C:\\x", L"a/b", L"C:\\x\\a\\b"},
        {L"local", L"C:\\x", L"", L"C:\\x"},
        {L"remote", L"sftp://h", L"\\d", L"sftp://h/d/"},
        {L"remote", L"sftp://h/", L"d\\e", L"sftp://h/d/e/"},
        {L"remote", L"sftp://h", L"\\d\\", L"sftp://h/d/"},
        {L"remote", L"sftp://h", L"", L"sftp://h"},
    };
    for (const auto& c : cases) {
        std::wstring path = c.Start;
        const std::wstring operation = c.Operation;
        // The last branch takes any other word as "remote", so a new operation in the table needs
        // a branch of its own.
        if (operation == L"join")
            connector.JoinPath(path, c.Argument);
        else if (operation == L"append")
            connector.AppendPath(path, c.Argument);
        else if (operation == L"local")
            connector.ToLocalPath(path, c.Argument);
        else
            connector.ToRemotePath(path, c.Argument);
        EXPECT_EQ(c.Expected, path) << WideToUtf8(operation + L" " + c.Start + L" " + c.Argument);
    }
    EXPECT_EQ(CLOUD_OK, connector.SetProperty(L"id", "k", "v"));
    std::vector<std::string> one = {"user"};
    // A user name without a password is refused at once; the connections above pass both.
    EXPECT_EQ(CLOUD_FAILED, connector.Authorize(one, false));
}
