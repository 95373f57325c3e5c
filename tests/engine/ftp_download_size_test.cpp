// An FTP download is checked against the file's size: against the size its
// listing gave (the server is then not asked for it first), or, without a
// listing or where the two differ, against the size the server gives. A
// server that sends only part of a file and reports success fails the
// download; a file that changed since its listing still arrives whole.
// Test peers: sftp ftp
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cloud.h"
#include "CloudFactory.h"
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
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find("SIZE asked: ") != std::string::npos && line.size() >= pathEnd.size() &&
            line.compare(line.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            ++count;
        start = end + 1;
    }
    return count;
}

}  // namespace

TEST(FtpDownloadSize, CheckedAgainstTheListingOrTheServerAndACutShortFileFails)
{
    ASSERT_TRUE(PeersRunning());
    const SServer shared = MainServer("ftp");
    ASSERT_EQ("ftp", shared.Name);
    COwnServer own(shared);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "download-size");
    const std::string unixFolder = server.UnixRoot + "/" + folder + "/";
    auto place = [&](const std::string& name, const std::string& content) {
        return qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(unixFolder + name), content);
    };

    qlmtest::TempDir local;
    std::unique_ptr<CCloud> connector(CreateCloudConnector(LOCATION_FTP, local / L"known_hosts"));
    connector->Initialize(nullptr, nullptr, 0);
    std::vector<std::string> credentials = {server.User, server.Password};
    ASSERT_EQ(CLOUD_OK, connector->Authorize(credentials, true));
    std::vector<std::wstring> errors;
    connector->CallbackData = &errors;
    connector->ErrorCallback = [](int32_t, const std::wstring& text, void* data) {
        static_cast<std::vector<std::wstring>*>(data)->push_back(text);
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
    for (const SCase& c : cases)
        if (c.Listed)
            ASSERT_TRUE(place(c.Name, original));
    connector->ListCallback = [](const std::wstring&, WIN32_FIND_DATAW*, void*) { return true; };
    ASSERT_EQ(CLOUD_OK, connector->ListFolder(Url(server, folder + "/")));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        errors.clear();
        if (!c.Listed)
            ASSERT_TRUE(place(c.Name, original));
        std::string expected = original;
        if (c.ChangedAfter) {
            expected = BigContent('c', 80 * 1024 + 3);
            ASSERT_TRUE(place(c.Name, expected));
        }
        if (c.CutShort)
            ASSERT_TRUE(own.ShortenDownloads(kShortBytes));
        const std::string pathEnd = "/" + folder + "/" + c.Name;
        const size_t questionsBefore = SizeQuestions(own.Log(), pathEnd);

        const std::wstring downloaded = local / Utf8ToWide(c.Name);
        FILE* target = _wfopen(downloaded.c_str(), L"wb");
        ASSERT_NE(nullptr, target);
        const int32_t result = connector->Download(Url(server, folder + "/" + c.Name), target, 0, UINT64_MAX);
        fclose(target);

        EXPECT_EQ(c.SizeQuestions, SizeQuestions(own.Log(), pathEnd) - questionsBefore);
        if (c.Succeeds) {
            EXPECT_EQ(CLOUD_OK, result);
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : WideToUtf8(errors[0]));
            std::string whole;
            ASSERT_TRUE(qlmtest::ReadFileBytes(downloaded, whole));
            EXPECT_TRUE(qlmtest::SameBytes(expected, whole));
        } else {
            EXPECT_EQ(CLOUD_FAILED, result);
            EXPECT_EQ(1u, errors.size());
        }
    }
}
