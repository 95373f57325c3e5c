// An FTP download whose data comes in pieces with pauses between them: the
// connector reads on at once while data comes and waits when the data
// connection is empty, and the file still arrives whole, with its progress.
// Test peers: sftp ftp
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cloud.h"
#include "CloudFactory.h"
#include "TaskRecords.h"
#include "OwnServer.h"
#include "RemoteSyncFixture.h"
#include "SameBytes.h"
#include "TextConvert.h"

using namespace qlmtest::peers;

// Downloads one file through a connector from a server that the test starts itself, then compares
// the result code, the reported errors, the last progress value and the bytes on disk. The file is
// placed and pacing switched on before the connector signs in, and the callbacks are set before
// the download starts.
TEST(FtpPacedDownload, PiecesWithPausesBetweenThemArriveWhole)
{
    ASSERT_TRUE(PeersRunning());
    const SServer shared = MainServer("ftp");
    ASSERT_EQ("ftp", shared.Name);
    COwnServer own(shared);
    ASSERT_TRUE(own.Start());
    const SServer& server = own.Server();
    const std::string folder = MakeFolder(server, "paced");
    // The content is 307217 bytes, 18 times 16384 plus 12305, so it does not end on a multiple of
    // the value given to PaceDownloads.
    const std::string content = BigContent('p', 300 * 1024 + 17);
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(server.UnixRoot + "/" + folder + "/paced.bin"), content));
    ASSERT_TRUE(own.PaceDownloads(16 * 1024));

    qlmtest::TempDir local;
    std::unique_ptr<CCloud> connector(CreateCloudConnector(LOCATION_FTP, local / L"known_hosts"));
    connector->Initialize(nullptr, nullptr, 0);
    std::vector<std::string> credentials = {server.User, server.Password};
    ASSERT_EQ(CLOUD_OK, connector->Authorize(credentials, true));
    std::vector<std::wstring> errors;
    // The lambda captures nothing, so it reaches the list through this pointer; its cast must
    // match the type stored here.
    connector->CallbackData = &errors;
    connector->ErrorCallback = [](int32_t, const std::wstring& text, void* data) {
        static_cast<std::vector<std::wstring>*>(data)->push_back(text);
    };
    uint64_t done = 0;
    connector->ProgressData = &done;
    // Keeps the latest value instead of adding up, so the check against the content size below
    // needs a running total.
    connector->ProgressCallback = [](uint64_t, uint64_t now, void* data) {
        *static_cast<uint64_t*>(data) = now;
        return true;
    };

    const std::wstring downloaded = local / L"paced.bin";
    FILE* target = _wfopen(downloaded.c_str(), L"wb");
    ASSERT_NE(nullptr, target);
    const int32_t result = connector->Download(Url(server, folder + "/paced.bin"), target, 0, UINT64_MAX);
    // Closing writes out what the stream still buffers; the file is read back only afterwards.
    fclose(target);
    EXPECT_EQ(CLOUD_OK, result);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : WideToUtf8(errors[0]));
    EXPECT_EQ(content.size(), done);
    std::string whole;
    ASSERT_TRUE(qlmtest::ReadFileBytes(downloaded, whole));
    EXPECT_TRUE(qlmtest::SameBytes(content, whole));
}
