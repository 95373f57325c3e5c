// FTP downloads from a test's own server, which can send a download in
// pieces with pauses between them, or send only part of a file and report
// success:
// - pieces with pauses: the connector reads on at once while data comes and
//   waits when the data connection is empty, and the file still arrives
//   whole, with its progress; the closed data connection is not watched
//   any more;
// - a download is checked against the file's size: against the size its
//   listing gave (the server is then not asked for it first), or, without a
//   listing or where the two differ, against the size the server gives. A
//   server that sends only part of a file and reports success fails the
//   download; a file that changed since its listing still arrives whole.
//   A server without SIZE has the file listed again: a download that still
//   differs from it fails.
// Test peers: sftp ftp
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cloud.h"
#include "CloudFactory.h"
#include "MyCurl.h"
#include "OwnServer.h"
#include "RemoteSyncFixture.h"
#include "SameBytes.h"
#include "TaskRecords.h"
#include "TextConvert.h"

using namespace qlmtest::peers;

namespace {

// The server's log lines that say it was asked the size of a file (a path
// ending with pathEnd).
size_t SizeQuestions(const std::string& log, const std::string& pathEnd)
{
    size_t count = 0;
    for (const std::string& line : NonEmptyLines(log))
        if (line.find("SIZE asked: ") != std::string::npos && line.size() >= pathEnd.size() &&
            line.compare(line.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            ++count;
    return count;
}

// A connector signed in to the test's own FTP server, its errors collected.
class FtpDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PeersRunning());
        const SServer shared = MainServer("ftp");
        ASSERT_EQ("ftp", shared.Name);
        m_own.reset(new COwnServer(shared));
        ASSERT_TRUE(m_own->Start());
        m_connector.reset(CreateCloudConnector(LOCATION_FTP, m_local / L"known_hosts"));
        m_connector->Initialize(nullptr, nullptr, 0);
        std::vector<std::string> credentials = {Server().User, Server().Password};
        ASSERT_EQ(CLOUD_OK, m_connector->Authorize(credentials, true));
        m_connector->CallbackData = &m_errors;
        m_connector->ErrorCallback = [](int32_t, const std::wstring& text, void* data) {
            static_cast<std::vector<std::wstring>*>(data)->push_back(text);
        };
    }

    const SServer& Server() const { return m_own->Server(); }
    std::string FirstError() const { return m_errors.empty() ? std::string() : WideToUtf8(m_errors[0]); }

    std::unique_ptr<COwnServer> m_own;
    qlmtest::TempDir m_local;
    std::unique_ptr<CCloud> m_connector;
    std::vector<std::wstring> m_errors;
};

}  // namespace

TEST_F(FtpDownload, PiecesWithPausesBetweenThemArriveWhole)
{
    const SServer& server = Server();
    const std::string folder = MakeFolder(server, "paced");
    const std::string content = BigContent('p', 300 * 1024 + 17);
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(server.UnixRoot + "/" + folder + "/paced.bin"), content));
    ASSERT_TRUE(m_own->PaceDownloads(16 * 1024));

    uint64_t done = 0;
    m_connector->ProgressData = &done;
    m_connector->ProgressCallback = [](uint64_t, uint64_t now, void* data) {
        *static_cast<uint64_t*>(data) = now;
        return true;
    };

    const std::wstring downloaded = m_local / L"paced.bin";
    FILE* target = _wfopen(downloaded.c_str(), L"wb");
    ASSERT_NE(nullptr, target);
    const int32_t result = m_connector->Download(Url(server, folder + "/paced.bin"), target, 0, UINT64_MAX);
    fclose(target);
    EXPECT_EQ(CLOUD_OK, result);
    EXPECT_TRUE(m_errors.empty()) << FirstError();
    EXPECT_EQ(content.size(), done);
    std::string whole;
    ASSERT_TRUE(qlmtest::ReadFileBytes(downloaded, whole));
    EXPECT_TRUE(qlmtest::SameBytes(content, whole));
    // The data connection, waited on between the pieces, is closed and
    // forgotten: only the kept control connection is still watched (a
    // socket made later under the same value must be watched anew).
    EXPECT_EQ(1u, dynamic_cast<CMyCURL&>(*m_connector).SocketsWatchedForReading());
}

TEST_F(FtpDownload, IsCheckedAgainstTheListingOrTheServerAndACutShortFileFails)
{
    const SServer& server = Server();
    const std::string folder = MakeFolder(server, "download-size");
    const std::string unixFolder = server.UnixRoot + "/" + folder + "/";
    auto place = [&](const std::string& name, const std::string& content) {
        return qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unixFolder + name), content);
    };

    const size_t kShortBytes = 1000;
    struct SCase {
        const char* Name;
        bool Listed;           // the folder is listed before the download
        bool ChangedAfter;     // the file gets another size after the listing
        bool CutShort;         // the server sends kShortBytes and reports success
        bool Succeeds;
        size_t SizeQuestions;  // SIZE commands the download sends
    };
    // The cases that cut short come last: the server keeps cutting from then on.
    const SCase cases[] = {
        {"listed.bin", true, false, false, true, 0},
        {"unlisted.bin", false, false, false, true, 1},
        {"changed.bin", true, true, false, true, 1},
        {"listed-short.bin", true, false, true, false, 1},
        {"unlisted-short.bin", false, false, true, false, 1},
    };
    // The listed files are there when the folder is listed, the others come after.
    const std::string original = BigContent('a', 64 * 1024);
    for (const SCase& c : cases) {
        if (c.Listed) {
            ASSERT_TRUE(place(c.Name, original));
        }
    }
    m_connector->ListCallback = [](const std::wstring&, WIN32_FIND_DATAW*, void*) { return true; };
    ASSERT_EQ(CLOUD_OK, m_connector->ListFolder(Url(server, folder + "/")));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        m_errors.clear();
        if (!c.Listed) {
            ASSERT_TRUE(place(c.Name, original));
        }
        std::string expected = original;
        if (c.ChangedAfter) {
            expected = BigContent('c', 80 * 1024 + 3);
            ASSERT_TRUE(place(c.Name, expected));
        }
        if (c.CutShort) {
            ASSERT_TRUE(m_own->ShortenDownloads(kShortBytes));
        }
        const std::string pathEnd = "/" + folder + "/" + c.Name;
        const size_t questionsBefore = SizeQuestions(m_own->Log(), pathEnd);

        const std::wstring downloaded = m_local / Utf8ToWide(c.Name);
        FILE* target = _wfopen(downloaded.c_str(), L"wb");
        ASSERT_NE(nullptr, target);
        const int32_t result = m_connector->Download(Url(server, folder + "/" + c.Name), target, 0, UINT64_MAX);
        fclose(target);

        EXPECT_EQ(c.SizeQuestions, SizeQuestions(m_own->Log(), pathEnd) - questionsBefore);
        if (c.Succeeds) {
            EXPECT_EQ(CLOUD_OK, result);
            EXPECT_TRUE(m_errors.empty()) << FirstError();
            std::string whole;
            ASSERT_TRUE(qlmtest::ReadFileBytes(downloaded, whole));
            EXPECT_TRUE(qlmtest::SameBytes(expected, whole));
        } else {
            EXPECT_EQ(CLOUD_FAILED, result);
            EXPECT_EQ(1u, m_errors.size());
        }
    }
}

TEST_F(FtpDownload, WithoutSizeADownloadThatDiffersFromItsListingIsListedAgain)
{
    const SServer& server = Server();
    const std::string folder = MakeFolder(server, "no-size");
    const std::string unixFolder = server.UnixRoot + "/" + folder + "/";
    const std::string original = BigContent('n', 64 * 1024);
    const std::string changed = BigContent('m', 80 * 1024 + 5);
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unixFolder + "changed.bin"), original));
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unixFolder + "cut.bin"), original));
    ASSERT_TRUE(m_own->RefuseSize());
    m_connector->ListCallback = [](const std::wstring&, WIN32_FIND_DATAW*, void*) { return true; };
    ASSERT_EQ(CLOUD_OK, m_connector->ListFolder(Url(server, folder + "/")));
    auto download = [&](const std::string& name, std::string& content) {
        const std::wstring path = m_local / Utf8ToWide(name);
        FILE* target = _wfopen(path.c_str(), L"wb");
        const int32_t result = m_connector->Download(Url(server, folder + "/" + name), target, 0, UINT64_MAX);
        fclose(target);
        qlmtest::ReadFileBytes(path, content);
        return result;
    };

    // Changed since its listing: a new listing gives what arrived.
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unixFolder + "changed.bin"), changed));
    std::string content;
    EXPECT_EQ(CLOUD_OK, download("changed.bin", content));
    EXPECT_TRUE(m_errors.empty()) << FirstError();
    EXPECT_TRUE(qlmtest::SameBytes(changed, content));

    // The data connection ends early and the server reports success: the
    // new listing still gives the whole size, and the file fails.
    ASSERT_TRUE(m_own->ShortenDownloads(1000));
    EXPECT_EQ(CLOUD_FAILED, download("cut.bin", content));
    EXPECT_EQ(1000u, content.size());
    ASSERT_EQ(1u, m_errors.size());
    EXPECT_NE(std::string::npos, FirstError().find("1000 bytes")) << FirstError();
}
