// The SFTP connector keeps one SSH connection for every operation on a
// location (listings, transfers, commands), and a connection the server
// dropped is opened again for the next operation without a failure.
// Test peers: sftp
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <memory>
#include <random>

#include "Cloud.h"
#include "CloudFactory.h"
#include "ListParser.h"
#include "TaskRecords.h"
#include "OwnServer.h"
#include "TextConvert.h"

using namespace qlmtest::peers;

namespace {

// File times count units of 100 nanoseconds, so one second is 10,000,000 of them. The tests shift
// times by whole seconds because the server side is read back with one-second resolution.
const uint64_t kSecondInUnits = 10000000ull;

// A connector signed in to the server that records what it reports.
struct SConnection {
    // Declaration order matters: the constructor uses Dir to build Owned and then binds Connector
    // to *Owned. Destruction runs the other way, so the connector is gone before its folder.
    qlmtest::TempDir Dir;
    std::unique_ptr<CCloud> Owned;
    CCloud& Connector;
    std::vector<std::wstring> Errors;

    explicit SConnection(const SServer& server)
        : Owned(CreateCloudConnector(LOCATION_SFTP, Dir / L"known_hosts")), Connector(*Owned)
    {
        // The error callback is installed only after Authorize has returned, so Errors holds what
        // later operations report and nothing from the sign-in itself.
        Connector.Initialize(nullptr, nullptr, 0);
        std::vector<std::string> credentials = {server.User, server.Password};
        EXPECT_EQ(CLOUD_OK, Connector.Authorize(credentials, true));
        // The connector keeps this object's address and the callback casts it back, so an
        // SConnection has to stay where it was constructed.
        Connector.CallbackData = this;
        Connector.ErrorCallback = [](int32_t, const std::wstring& text, void* data) {
            static_cast<SConnection*>(data)->Errors.push_back(text);
        };
    }
    std::string ErrorText() const
    {
        std::string all;
        for (const std::wstring& error : Errors) all += WideToUtf8(error) + "\n";
        return all;
    }
    // Every upload goes through the same local file, which is rewritten with the new content
    // first. The result code is returned unchecked, because some tests expect a refusal.
    int32_t Upload(const std::wstring& url, const std::string& content, uint64_t time)
    {
        const std::wstring path = Dir / L"source";
        EXPECT_TRUE(qlmtest::WriteFileBytes(path, content));
        FILE* source = _wfopen(path.c_str(), L"rb");
        EXPECT_NE(nullptr, source);
        SYSTEMTIME modified;
        // FILETIME takes the low 32 bits first, then the high 32 bits. The conversion to
        // SYSTEMTIME keeps milliseconds, which is enough for the whole-second times used here.
        const FILETIME fileTime = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
        FileTimeToSystemTime(&fileTime, &modified);
        const int32_t result = Connector.Upload(url, L"", source, &modified);
        fclose(source);
        return result;
    }
    // Expects success and records a test failure otherwise, so a download that should be refused
    // has to call the connector directly. Opening with "wb" empties what an earlier download left
    // in the file.
    std::string Download(const std::wstring& url)
    {
        const std::wstring path = Dir / L"target";
        FILE* target = _wfopen(path.c_str(), L"wb");
        EXPECT_EQ(CLOUD_OK, Connector.Download(url, target, 0, kWholeFile)) << ErrorText();
        // Closing flushes the buffered bytes; reading the file back before this could return a
        // shortened content.
        fclose(target);
        std::string content;
        qlmtest::ReadFileBytes(path, content);
        return content;
    }
};

// How often the server let a client in.
int Logins(const COwnServer& server)
{
    const std::string log = server.Log();
    int count = 0;
    // The SSH server logs this phrase for each successful password sign-in. Searching on from at +
    // 1 finds the next occurrence instead of the same one again.
    for (size_t at = log.find("Accepted password"); at != std::string::npos; at = log.find("Accepted password", at + 1))
        ++count;
    return count;
}

// Asks the server's file system for the modification time instead of the connector, so a wrong
// time cannot be hidden by an equal mistake in both directions. %Y gives whole seconds since 1970,
// which are then converted to file time units.
uint64_t UnixTimeUnits(const std::string& path)
{
    std::string out;
    qlmtest::RunLinuxShell("stat -c %Y " + qlmtest::ShellQuote(path), &out);
    uint64_t units = 0;
    UnixSecondsToUnits(atoll(out.c_str()), units);
    return units;
}

// Length and text both depend on i, so mixed-up files show. Content(0) is 17 bytes, Content(3) is
// 17 + 3000 = 3017 bytes.
std::string Content(int i) { return "content of file " + std::to_string(i) + std::string(i * 1000, 'x'); }

}  // namespace

TEST(SftpConnection, OneLoginServesListingsTransfersAndCommands)
{
    ASSERT_FALSE(qlmtest::PeerValue("sftp", "PORT").empty());
    // The login count comes from this server's log, so the test starts a server of its own and
    // signs in to it once.
    COwnServer own(Servers()[0]);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "kept");
    const std::string unix = server.UnixRoot + "/" + folder;
    SConnection connection(server);
    uint64_t time = 0;
    CivilToUnits(2030, 1, 2, 3, 4, 5, time);

    ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/"))) << connection.ErrorText();
    std::set<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "file " + std::to_string(i) + ".txt";
        names.insert(name);
        // Each file gets its own second, so a time set on the wrong file or left at the moment of
        // upload fails the check below.
        ASSERT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/" + name), Content(i), time + i * kSecondInUnits))
            << connection.ErrorText();
    }
    // The folder is made and removed between the uploads and the downloads, so the downloads also
    // prove that the connection survives these commands. The final name check would show a folder
    // left behind.
    ASSERT_EQ(CLOUD_OK, connection.Connector.CreateFolder(Url(server, folder + "/sub"), nullptr, nullptr));
    ASSERT_EQ(CLOUD_OK, connection.Connector.Delete(nullptr, Url(server, folder + "/sub"), true, false));
    for (int i = 0; i < 5; ++i) {
        const std::string name = "file " + std::to_string(i) + ".txt";
        EXPECT_EQ(Content(i), connection.Download(Url(server, folder + "/" + name)));
        EXPECT_EQ(time + i * kSecondInUnits, UnixTimeUnits(unix + "/" + name)) << name;
    }
    ASSERT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")));

    // Fourteen operations have run by now: two listings, five uploads, one folder created, one
    // deleted and five downloads. All of them must have shared the one sign-in.
    EXPECT_EQ(1, Logins(own));
    EXPECT_EQ(names, UnixNames(unix));
    EXPECT_TRUE(connection.Errors.empty()) << connection.ErrorText();
}

TEST(SftpConnection, ADroppedConnectionIsOpenedAgainForTheNextOperation)
{
    ASSERT_FALSE(qlmtest::PeerValue("sftp", "PORT").empty());
    COwnServer own(Servers()[0]);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "dropped");
    const std::string unix = server.UnixRoot + "/" + folder;
    SConnection connection(server);
    uint64_t time = 0;
    CivilToUnits(2029, 7, 8, 9, 10, 11, time);

    // Each kind of operation, first on a connection the server has dropped.
    const char* const operations[] = {"upload", "download", "list", "create folder", "delete"};
    ASSERT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/a.txt"), "first", time)) << connection.ErrorText();
    // The sign-in and the first upload together account for one login.
    int logins = 1;
    // Copying each entry into a std::string makes the comparisons below compare text rather than
    // pointers.
    for (const std::string operation : operations) {
        SCOPED_TRACE(operation);
        // Without a real drop the login count below would prove nothing, so the test stops here if
        // it fails.
        ASSERT_TRUE(own.DropConnections());
        if (operation == "upload") {
            EXPECT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/b.txt"), "second", time + kSecondInUnits));
        } else if (operation == "download") {
            EXPECT_EQ("first", connection.Download(Url(server, folder + "/a.txt")));
        } else if (operation == "list") {
            EXPECT_EQ(CLOUD_OK, connection.Connector.ListFolder(Url(server, folder + "/")));
        } else if (operation == "create folder") {
            EXPECT_EQ(CLOUD_OK, connection.Connector.CreateFolder(Url(server, folder + "/sub"), nullptr, nullptr));
        } else {
            EXPECT_EQ(CLOUD_OK, connection.Connector.Delete(nullptr, Url(server, folder + "/sub"), true, false));
        }
        // Exactly one new login per drop: 2 after the upload, 6 after the delete. A higher number
        // would mean that an operation signed in more than once.
        EXPECT_EQ(++logins, Logins(own));
    }
    EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt"}), UnixNames(unix));
    EXPECT_EQ(time + kSecondInUnits, UnixTimeUnits(unix + "/b.txt"));
    // The lost connections must not reach the error callback either, since each operation
    // succeeded in the end.
    EXPECT_TRUE(connection.Errors.empty()) << connection.ErrorText();
}

TEST(SftpConnection, AFileTheServerRefusesFailsAloneAndTheFilesAfterItGoOn)
{
    ASSERT_FALSE(qlmtest::PeerValue("sftp", "PORT").empty());
    COwnServer own(Servers()[0]);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "refused");
    const std::string unix = server.UnixRoot + "/" + folder;
    // A folder the user may not write in.
    ASSERT_TRUE(qlmtest::RunLinuxShell("mkdir " + qlmtest::ShellQuote(unix + "/closed") + " && chmod 555 " +
                                       qlmtest::ShellQuote(unix + "/closed")));
    SConnection connection(server);
    uint64_t time = 0;
    CivilToUnits(2028, 3, 4, 5, 6, 7, time);

    // Each refusal, then a transfer on the same connection that must succeed
    // whole, with its time.
    struct SCase {
        const char* What;
        // The lambdas capture the test's local variables by reference, so they may run only while
        // this function is active.
        std::function<int32_t()> Refused;
    };
    const SCase cases[] = {
        {"upload into a folder without write access",
         [&] { return connection.Upload(Url(server, folder + "/closed/a.txt"), "never", time); }},
        {"upload into a missing folder",
         [&] { return connection.Upload(Url(server, folder + "/missing/a.txt"), "never", time); }},
        {"download of a missing file",
         [&] {
             // Calls the connector directly because the Download helper expects success. The local
             // file is opened first and closed whatever the result.
             FILE* target = _wfopen((connection.Dir / L"missing").c_str(), L"wb");
             const int32_t result = connection.Connector.Download(Url(server, folder + "/missing.txt"), target, 0,
                                                                  kWholeFile);
             fclose(target);
             return result;
         }},
    };
    int i = 0;
    for (const SCase& refusal : cases) {
        SCOPED_TRACE(refusal.What);
        const size_t errors = connection.Errors.size();
        // The refusal must come back as CLOUD_FAILED and add exactly one message; none would hide
        // the reason, and two would report one failure twice.
        EXPECT_EQ(CLOUD_FAILED, refusal.Refused());
        EXPECT_EQ(errors + 1, connection.Errors.size()) << connection.ErrorText();
        // i is raised here and used by the checks that follow, so the three cases produce "after
        // 1.txt" to "after 3.txt" with matching contents and times.
        const std::string name = "after " + std::to_string(++i) + ".txt";
        ASSERT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/" + name), Content(i), time + i * kSecondInUnits))
            << connection.ErrorText();
        EXPECT_EQ(Content(i), connection.Download(Url(server, folder + "/" + name)));
        EXPECT_EQ(time + i * kSecondInUnits, UnixTimeUnits(unix + "/" + name));
    }
    // A refusal concerns only its file and must not cost the connection, so there is still a
    // single login.
    EXPECT_EQ(1, Logins(own));
    // "closed" is the folder made at the start. The absence of "missing" shows that an upload does
    // not create the parent folder, and no partial file may remain.
    EXPECT_EQ((std::set<std::string>{"after 1.txt", "after 2.txt", "after 3.txt", "closed"}), UnixNames(unix));
    EXPECT_TRUE(UnixNames(unix + "/closed").empty());
}

TEST(SftpConnection, FilesOfEverySizeArriveWholeWithTheirTimesAndNoTemporaryStays)
{
    ASSERT_FALSE(qlmtest::PeerValue("sftp", "PORT").empty());
    COwnServer own(Servers()[0]);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "sizes");
    const std::string unix = server.UnixRoot + "/" + folder;
    SConnection connection(server);
    uint64_t time = 0;
    CivilToUnits(2029, 5, 6, 7, 8, 9, time);

    // Empty, one byte, around one write request, and sizes the transfer
    // buffer takes in several fillings; each new, and each replacing an
    // older copy.
    const size_t sizes[] = {0, 1, 29999, 30000, 30001, (1u << 20) + 1, (3u << 20) + 7};
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. Random bytes
    // also include zeros and line breaks, which a text-mode transfer would damage.
    std::mt19937 random(59);
    std::set<std::string> names;
    int i = 0;
    for (size_t size : sizes) {
        for (bool replacing : {false, true}) {
            const std::string name = "size " + std::to_string(size) + (replacing ? " replaced" : " new") + ".bin";
            SCOPED_TRACE(name);
            names.insert(name);
            if (replacing) {
                // The older copy is 10 bytes long, so for sizes 0 and 1 the new content is shorter
                // and leftover bytes would show.
                ASSERT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/" + name), "older copy", time))
                    << connection.ErrorText();
            }
            std::string content(size, '\0');
            for (char& c : content) c = static_cast<char>(random());
            // i starts counting at 1, so the fourteen files get the times time + 1 to time + 14
            // seconds. None equals the older copy's time, so a time that was not renewed is
            // noticed.
            const uint64_t modified = time + (++i) * kSecondInUnits;
            ASSERT_EQ(CLOUD_OK, connection.Upload(Url(server, folder + "/" + name), content, modified))
                << connection.ErrorText();
            EXPECT_EQ(content, connection.Download(Url(server, folder + "/" + name)));
            EXPECT_EQ(modified, UnixTimeUnits(unix + "/" + name));
        }
    }
    // Comparing the whole folder, not just looking up each name, is what exposes a temporary file
    // left on the server.
    EXPECT_EQ(names, UnixNames(unix));
    EXPECT_EQ(1, Logins(own));
    EXPECT_TRUE(connection.Errors.empty()) << connection.ErrorText();
}
