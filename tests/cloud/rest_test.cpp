// The REST base's requests against the loopback fake provider used as an
// echo: what goes out, what comes back, verification, cancel and stalls.
// Test peers: dropbox https
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeDropbox.h"
#include "Rest.h"

using fakedropbox::SAccount;
using fakedropbox::SRequest;

namespace {

// Gives each test its own account, connector and header list. GoogleTest builds a new fixture
// object per test, so settings a test changes on rest, such as StallSeconds or CaFile, do not
// reach the next one.
class RestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing peer shows as
        // this one message.
        ASSERT_FALSE(fakedropbox::Api().empty()) << "dropbox peer not running";
        account = SAccount::Make();
        account.Connect(rest, false);
        headers = {"Authorization: Bearer " + account.AccessToken};
    }

    std::wstring Api(const std::string& path) { return Utf8ToWide(fakedropbox::Api() + path); }
    // Uses EXPECT because ASSERT macros need a void function. With an empty log it returns a
    // default SRequest, so the caller's comparisons fail instead of back() being called on
    // nothing.
    SRequest LastRequest()
    {
        auto log = account.Log();
        EXPECT_FALSE(log.empty());
        return log.empty() ? SRequest() : log.back();
    }

    SAccount account;
    CDropBox rest;  // a connector's REST base
    std::vector<std::string> headers;
};

// A temporary file holding bytes, open for reading.
struct STempFile {
    explicit STempFile(const std::string& bytes)
    {
        EXPECT_TRUE(qlmtest::WriteFileBytes(dir / L"f.bin", bytes));
        // Binary mode matters on Windows: in text mode the C runtime would alter line ends and
        // stop at a 0x1A byte, and BodyPattern produces such bytes.
        file = _wfopen((dir / L"f.bin").c_str(), L"rb");
    }
    // The destructor body runs before the members are destroyed, so the file is closed before dir
    // goes. Windows would normally refuse to delete it while it is open.
    ~STempFile()
    {
        if (file)
            fclose(file);
    }
    qlmtest::TempDir dir;
    FILE* file = nullptr;
};

// Byte i is (i * 31 + seed) % 256, so seed 2 gives 2, 33, 64 and so on. As 31 is odd, 256 bytes in
// a row hold each value once, zero included, and a part sent out of place or cut at a zero byte
// shows up. Different seeds tell head, file and tail apart.
std::string BodyPattern(size_t n, int seed)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 31 + seed) % 256);
    return bytes;
}

// Keeps the figures of the latest report only, so after a transfer Done and Total are the final
// ones. Note is static to serve as a plain callback; the object reaches it through ProgressData.
struct SProgress {
    uint64_t Total = 0, Done = 0;
    int Calls = 0;
    static bool Note(uint64_t total, uint64_t done, void* data)
    {
        auto* p = static_cast<SProgress*>(data);
        p->Total = total;
        p->Done = done;
        ++p->Calls;
        return true;
    }
};

}  // namespace

TEST_F(RestTest, InMemoryVerbsSendExactlyTheirBodies)
{
    std::string answer;
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/delete"), "DELETE", &headers, nullptr, answer));
    SRequest request = LastRequest();
    EXPECT_EQ("DELETE", request.Method);
    // Without a body, DELETE carries no Content-Length at all, while the POST below must state a
    // length of 0.
    EXPECT_FALSE(request.HasHeader("Content-Length"));
    EXPECT_EQ("", request.Body);

    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/post"), "POST", &headers, nullptr, answer));
    request = LastRequest();
    EXPECT_EQ("POST", request.Method);
    EXPECT_EQ("0", request.Header("Content-Length"));

    // The accented letter is two bytes in UTF-8, so this body has 17 characters but 18 bytes; a
    // length counted in characters would cut it short.
    const std::string body = "{\"path\": \"/caf\xC3\xA9\"}";
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/post"), "post", &headers, &body, answer));
    EXPECT_EQ(body, LastRequest().Body);
    EXPECT_EQ(200, rest.Status);

    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/put"), "PUT", &headers, &body, answer));
    EXPECT_EQ("PUT", LastRequest().Method);
    EXPECT_EQ(body, LastRequest().Body);
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/get"), "GET", &headers, nullptr, answer));
    EXPECT_EQ("GET", LastRequest().Method);
    EXPECT_EQ("Quillmere", LastRequest().Header("User-Agent"));

    // The status is the caller's to read; headers keep their line end.
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/status/409"), "POST", &headers, nullptr, answer));
    // A result of 0 says only that the exchange completed. An HTTP error such as 409 is visible in
    // Status alone.
    EXPECT_EQ(409, rest.Status);
    // Checked before the lookup because operator[] would insert an empty entry for a missing name.
    ASSERT_EQ(1u, rest.ResponseHeaders.count("Content-Type"));
    EXPECT_EQ("application/json\r\n", rest.ResponseHeaders["Content-Type"]);
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/note"), "GET", &headers, nullptr, answer));
    EXPECT_EQ("spaced value\r\n", rest.ResponseHeaders["X-Echo-Note"]);
}

TEST_F(RestTest, AStreamedUploadSendsHeadFileAndTailInOrderAndCountsOnlyTheFile)
{
    const std::string head = BodyPattern(10, 1), content = BodyPattern(1000, 2), tail = BodyPattern(5, 3);
    STempFile source(content);
    SProgress progress;
    rest.ProgressCallback = SProgress::Note;
    rest.ProgressData = &progress;
    std::string answer;
    // The length covers all three parts, 10 + 1000 + 5 = 1015, while progress is expected to end
    // at the file's 1000.
    ASSERT_EQ(0, rest.PerformTransfer(Api("/echo/upload"), "POST", &headers, source.file, &head, &tail, 1015, &answer));
    EXPECT_EQ(head + content + tail, LastRequest().Body);
    EXPECT_EQ("1015", LastRequest().Header("Content-Length"));
    EXPECT_EQ(1000u, progress.Done);

    // The part reader alone, driven by odd buffer sizes.
    for (size_t room : {1u, 3u, 7u, 64u, 1001u, 5000u}) {
        // The transfer above and each earlier round leave the file at its end, so position, state
        // and count must all be set back before the reader starts again.
        rewind(source.file);
        rest.UploadHead = head;
        rest.UploadTail = tail;
        rest.UploadState = 0;
        rest.UploadFile = source.file;
        rest.TransferDone = 0;
        std::string out;
        std::vector<char> buffer(room);
        // One-byte reads need 1015 calls and one more that returns 0, well under the limit. A
        // reader that never returned 0 would fail the comparison below instead of hanging the
        // test.
        for (int guard = 0; guard < 5000; ++guard) {
            const size_t n = rest.ReadUploadParts(buffer.data(), room);
            if (n == 0)
                break;
            // Fatal, because appending more than room bytes would read past the buffer.
            ASSERT_LE(n, room);
            out.append(buffer.data(), n);
        }
        // The file belongs to source, which is destroyed before the fixture's rest, so the
        // connector must not keep the pointer.
        rest.UploadFile = nullptr;
        EXPECT_EQ(head + content + tail, out) << room;
        EXPECT_EQ(1000u, rest.TransferDone) << room;
    }
}

TEST_F(RestTest, AfterContinueTheStatusIsTheFinalOne)
{
    const std::string content = BodyPattern(3 * 1024 * 1024, 4);
    STempFile source(content);
    std::string answer;
    ASSERT_EQ(0, rest.PerformTransfer(Api("/echo/status/201"), "POST", &headers, source.file, nullptr, nullptr,
                                      content.size(), &answer));
    // The server's interim 100 comes before the 201, and Status must hold the later one.
    EXPECT_EQ(201, rest.Status);
    SRequest request = LastRequest();
    EXPECT_EQ("100-continue", request.Header("Expect"));
    EXPECT_EQ(static_cast<long long>(content.size()), request.BodyLength);
    EXPECT_EQ(content.substr(0, 1 << 20), request.Body.substr(0, 1 << 20));
}

TEST_F(RestTest, GzipAnswersArriveDecoded)
{
    std::string answer;
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/gzip"), "GET", &headers, nullptr, answer));
    // The header still says gzip although the answer is already decoded, so callers must not take
    // it as a reason to decode again.
    EXPECT_EQ("gzip\r\n", rest.ResponseHeaders["Content-Encoding"]);
    jsonxx::Object echo;
    ASSERT_TRUE(echo.parse(answer)) << answer;
    EXPECT_EQ(L"GET", echo.get<jsonxx::WString>("method"));
}

TEST_F(RestTest, AStreamedDownloadWritesOnlyASuccessfulAnswersBody)
{
    qlmtest::TempDir dir;
    FILE* target = _wfopen((dir / L"d.bin").c_str(), L"wb");
    ASSERT_NE(nullptr, target);
    SProgress progress;
    rest.ProgressCallback = SProgress::Note;
    rest.ProgressData = &progress;
    ASSERT_EQ(0, rest.PerformTransfer(Api("/echo/status/500"), "GET", &headers, target, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(500, rest.Status);
    EXPECT_NE(std::string::npos, rest.ErrorBody.find("\"method\""));
    // Writes to the same open file as the failed request. Had any of the 500 answer's body gone
    // there, the file would be longer than 70000 bytes.
    ASSERT_EQ(0, rest.PerformTransfer(Api("/echo/bytes/70000"), "GET", &headers, target, nullptr, nullptr, 70000,
                                      nullptr));
    // Closing flushes the buffered bytes, which the read below depends on.
    fclose(target);
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(dir / L"d.bin", bytes));
    ASSERT_EQ(70000u, bytes.size());
    EXPECT_EQ(static_cast<char>(3), bytes[0]);
    EXPECT_EQ(70000u, progress.Done);
    EXPECT_EQ(70000u, progress.Total);
}

TEST_F(RestTest, OnlyAVerifiedHttpsPeerIsSpokenTo)
{
    std::string answer;
    // Leaves rest with a live, verified connection, so the cases below also show that a changed
    // CaFile or address is not served over it.
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/a"), "GET", &headers, nullptr, answer));
    const std::string api = fakedropbox::Api();  // https://localhost:<port>
    std::string byAddress = api;
    byAddress.replace(byAddress.find("localhost"), 9, "127.0.0.1");
    std::string plain = api;
    plain.replace(0, 5, "http");
    struct SCase {
        const char* What;
        std::string CaFile;  // "": the system's root store
        std::string Base;
        int32_t Result;
    };
    const SCase cases[] = {
        {"another authority", fakedropbox::OtherCaFile(), api, CURLE_PEER_FAILED_VERIFICATION},
        {"the system's roots, which lack the test authority", "", api, CURLE_PEER_FAILED_VERIFICATION},
        {"a host name the certificate does not carry", fakedropbox::CaFile(), byAddress,
         CURLE_PEER_FAILED_VERIFICATION},
        {"plain HTTP", fakedropbox::CaFile(), plain, CURLE_UNSUPPORTED_PROTOCOL},
    };
    // Each case on the handle that just spoke to the peer (reset, its
    // connection cached) and on a new one; a body is offered and must not go.
    const std::string body = "never sent";
    std::vector<std::string> refused;
    for (const SCase& c : cases) {
        CDropBox fresh;
        for (CDropBox* connector : {&rest, &fresh}) {
            // The list's size numbers the paths: four cases on two connectors give refused-0 to
            // refused-7, each findable in the log.
            const std::string path = "/echo/refused-" + std::to_string(refused.size());
            refused.push_back(path);
            connector->CaFile = c.CaFile;
            EXPECT_EQ(c.Result, connector->PerformRequest(Utf8ToWide(c.Base + path), "POST", &headers, &body, answer))
                << c.What << (connector == &rest ? ", reused handle" : ", new handle");
        }
    }
    // Succeeding here shows that the refusals did not spoil the handle.
    rest.CaFile = fakedropbox::CaFile();
    ASSERT_EQ(0, rest.PerformRequest(Api("/echo/e"), "GET", &headers, nullptr, answer));
    for (const SRequest& request : account.Log())
        for (const std::string& path : refused) EXPECT_NE(path, request.Path);
}

TEST_F(RestTest, CancelEndsAStalledTransferAtOnceAndTheNextRequestWorks)
{
    account.Control("rule", "{\"path\": \"/echo/bytes/100000\", \"stall_after\": 1000, \"seconds\": 20}");
    qlmtest::TempDir dir;
    FILE* target = _wfopen((dir / L"d.bin").c_str(), L"wb");
    // The main thread is blocked inside PerformTransfer, so Cancel has to come from a second one.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        rest.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const int32_t result =
        rest.PerformTransfer(Api("/echo/bytes/100000"), "GET", &headers, target, nullptr, nullptr, 100000, nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    // Destroying a thread that was not joined ends the program, so no fatal assertion may return
    // before this point.
    canceller.join();
    fclose(target);
    // 42 is CURLE_ABORTED_BY_CALLBACK. The time limit allows two seconds after the cancel at 700
    // ms, far less than the 20-second stall.
    EXPECT_EQ(42, result);
    EXPECT_LT(took, std::chrono::milliseconds(2700));
    // A cancelled connector stays cancelled until its next operation begins.
    std::string answer;
    EXPECT_EQ(42, rest.PerformRequest(Api("/echo/after"), "GET", &headers, nullptr, answer));
    // The request above was refused with 42 because it does not clear this flag itself; whoever
    // starts a new operation must.
    rest.Aborted = false;
    EXPECT_EQ(0, rest.PerformRequest(Api("/echo/after"), "GET", &headers, nullptr, answer));
    EXPECT_EQ(200, rest.Status);
}

TEST_F(RestTest, ATransferOnWhichNothingMovesFailsWithATimeOut)
{
    rest.StallSeconds = 2;
    account.Control("rule", "{\"path\": \"/echo/bytes/50000\", \"stall_after\": 100, \"seconds\": 15}");
    std::string answer;
    const auto start = std::chrono::steady_clock::now();
    // 28 is CURLE_OPERATION_TIMEDOUT, which IsBrokenTransfer does not count as a broken transfer.
    // Ending before the server's 15 seconds shows that the client gave up by itself.
    EXPECT_EQ(28, rest.PerformRequest(Api("/echo/bytes/50000"), "GET", &headers, nullptr, answer));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));  // the library measures speed over a few seconds
}

TEST(RestUrl, SegmentsAreEscapedBetweenSeparators)
{
    CDropBox rest;
    // Slashes separate segments and stay, but ?, = and & are escaped as part of a name, so a query
    // cannot pass through with escaping on. The accented letter becomes its two UTF-8 bytes,
    // %C3%A9.
    EXPECT_EQ("https://h/a%20b/c%C3%A9?d%3De%26f", rest.BuildUrl(L"https://h/a b/c\xE9?d=e&f"));
    EXPECT_EQ("https://h:8/x-y_z.~", rest.BuildUrl(L"https://h:8/x-y_z.~"));
    rest.EscapeUrl = false;
    EXPECT_EQ("https://h/a b?d=e", rest.BuildUrl(L"https://h/a b?d=e"));
}

TEST_F(RestTest, OneChunkOfAFileGoesFromItsPositionWithProgressOverTheWholeFile)
{
    const std::string content = BodyPattern(1000, 6);
    STempFile source(content);
    SProgress progress;
    rest.ProgressCallback = SProgress::Note;
    rest.ProgressData = &progress;
    _fseeki64(source.file, 300, SEEK_SET);
    // The base is added to what this chunk moves: 300 + 200 gives Done 500, against a Total of
    // 1000 instead of the chunk's 200.
    rest.ProgressBase = 300;
    rest.ProgressTotal = 1000;
    std::string answer;
    ASSERT_EQ(0, rest.PerformTransfer(Api("/echo/upload"), "PUT", &headers, source.file, nullptr, nullptr, 200, &answer));
    EXPECT_EQ(content.substr(300, 200), LastRequest().Body);
    EXPECT_EQ("200", LastRequest().Header("Content-Length"));
    EXPECT_EQ(1000u, progress.Total);
    EXPECT_EQ(500u, progress.Done);
    // Exactly 200 bytes were consumed although the file goes on, so the next chunk can start from
    // here without a seek.
    EXPECT_EQ(500, _ftelli64(source.file));
}

// A server that speaks only TLS 1.0 and 1.1 is refused, whatever the TLS
// library's own settings would allow; the same files over current TLS come.
TEST(RestTls, NothingOlderThanTls12IsSpoken)
{
    ASSERT_FALSE(qlmtest::PeerValue("https", "LEGACY_URL").empty()) << "https peer not running";
    CDropBox rest;
    rest.CaFile = fakeservice::WindowsPath(qlmtest::PeerValue("https", "CA"));
    // The current server goes first with the same CA file, so the second failure comes from the
    // protocol version and not from a bad setup.
    const std::pair<const char*, int32_t> servers[] = {{"URL", CURLE_OK}, {"LEGACY_URL", CURLE_SSL_CONNECT_ERROR}};
    for (const auto& [key, expected] : servers) {
        SCOPED_TRACE(key);
        std::string answer;
        EXPECT_EQ(expected, rest.PerformRequest(Utf8ToWide(qlmtest::PeerValue("https", key) + "/hello.txt"), "GET",
                                                nullptr, nullptr, answer));
        EXPECT_EQ(expected == CURLE_OK ? "hello from the loopback server\n" : "", answer);
    }
}
