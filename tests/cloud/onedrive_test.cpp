// The OneDrive connector against the loopback stand-in of Microsoft Graph:
// sign-in, rotated refresh tokens, Graph's error forms, listings through
// next links, simple and session uploads with times, range downloads,
// cancel, path helpers.
// Test peers: onedrive
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "FakeCloudService.h"

using fakecloud::CFakeDrive;
using fakecloud::SRecorder;
using fakecloud::SRequest;

namespace {

// Drives the COneDrive connector against a fake service on this machine and checks both ends of
// the exchange. SetUp signs the connector in with tokens the fake handed out; a test then arms a
// rule on the fake, calls the connector, and compares the result code, what the recorder collected
// and what the fake logged. The log and the recorder's lists grow over a whole test, so they are
// cleared before a step whose requests or reports are counted. Rules also outlast a step unless
// used up or dropped with clear_rules. In these tests 0 means done, 1 a listing stopped by its
// receiver, and 2 a failure or a cancel.
class OneDriveTest : public ::testing::Test {
protected:
    // The order matters: the tokens are read from the fake after Make, and the recorder is
    // attached before Authorize so that anything reported during sign-in is seen. A fatal
    // assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_FALSE(fake.Url().empty()) << "onedrive peer not running";
        fake.Make(QLM_ONEDRIVE_CLIENT_ID, QLM_ONEDRIVE_CLIENT_SECRET);
        Connect(drive);
        recorder.Attach(drive);
        std::vector<std::string> credentials = {fake.AccessToken, fake.RefreshToken, ""};
        ASSERT_EQ(0, drive.Authorize(credentials, true));
    }
    void TearDown() override
    {
        // The connector's own tokens are listed besides the fake's, because a refresh during the
        // test replaces the ones it started with.
        recorder.ExpectNoSecrets({fake.AccessToken, fake.RefreshToken, drive.AccessToken, drive.RefreshToken,
                                  QLM_ONEDRIVE_CLIENT_SECRET, "tempauth", "code/"});
        // Whatever a test did, no bearer token reached the links port.
        for (const SRequest& r : fake.Log()) {
            if (r.Port == "links") {
                EXPECT_FALSE(r.HasHeader("Authorization")) << r.Method << " " << r.Path;
            }
        }
    }
    // Points a connector at the fake but does not sign it in. Sign-in and API calls share one base
    // address here, so a test tells them apart by path. Tests that go through the browser pass a
    // free port instead of the default.
    void Connect(COneDrive& connector, uint32_t port = 5491)
    {
        connector.Initialize(QLM_ONEDRIVE_CLIENT_ID, QLM_ONEDRIVE_CLIENT_SECRET, port);
        connector.LoginBase = Utf8ToWide(fake.Url());
        connector.ApiBase = Utf8ToWide(fake.Url());
        connector.CaFile = fake.CaFile();
    }
    std::wstring Local(const std::wstring& name) { return dir / name; }
    // Writes the bytes to a scratch file, uploads from it and returns the connector's result. The
    // item's name is the part after the last slash: "root:/up.bin" gives "up.bin". Every call
    // overwrites the same scratch file, so two uploads must not overlap. The helper opens and
    // closes the source itself; with no time given, none is set on the item.
    int32_t UploadBytes(const std::wstring& path, const std::string& bytes, const SYSTEMTIME* time = nullptr)
    {
        EXPECT_TRUE(qlmtest::WriteFileBytes(Local(L"up.bin"), bytes));
        FILE* source = _wfopen(Local(L"up.bin").c_str(), L"rb");
        const int32_t result = drive.Upload(path, path.substr(path.rfind(L'/') + 1), source, time);
        fclose(source);
        return result;
    }
    // Builds the JSON error body of Graph. Both texts are put in without escaping, so they must
    // not contain quotes or backslashes.
    std::string GraphError(const std::string& code, const std::string& message)
    {
        return "{\"error\": {\"code\": \"" + code + "\", \"message\": \"" + message + "\"}}";
    }

    // Declared first and therefore destroyed last, after the members that may still be using files
    // in it.
    qlmtest::TempDir dir;
    CFakeDrive fake{"onedrive"};
    COneDrive drive;
    SRecorder recorder;
};

}  // namespace

// An unattended sign-in is decided by the stored access token alone: nothing is sent and no
// browser opens, whatever the outcome. An expired token is therefore noticed at the first real
// request, not here.
TEST_F(OneDriveTest, StoredCredentialsSignInOnlyWithAnAccessToken)
{
    struct SCase {
        std::vector<std::string> Credentials;
        int32_t Result;
    };
    const SCase cases[] = {
        {{"a-token", "r-token", ""}, 0},
        {{"a-token"}, 0},
        {{"", "r-token", ""}, 2},  // a refresh token alone does not sign in unattended
        {{}, 2},
    };
    for (const SCase& c : cases) {
        fake.ClearLog();
        COneDrive other;
        Connect(other);
        fakecloud::SBrowser browser;
        browser.Attach(other, fake);
        // Authorize changes the list it is given, so each case works on a copy.
        std::vector<std::string> credentials = c.Credentials;
        EXPECT_EQ(c.Result, other.Authorize(credentials, true));
        // The list comes back with three entries even when one or none went in, so callers can
        // index all three after a failure too.
        EXPECT_EQ(3u, credentials.size());
        EXPECT_EQ(0, browser.Opened);
        EXPECT_TRUE(fake.Log().empty());
    }
}

// Runs the interactive sign-in twice: once to the end, checking the page request, the code
// exchange and the reported tokens against each other, and once with a code the service never
// issued.
TEST_F(OneDriveTest, TheBrowserSignInChecksItsStateAndEmptiesTheCode)
{
    const uint32_t port = fakecloud::FreePort();
    COneDrive other;
    Connect(other, port);
    fakecloud::SWatchedSignIn watched(other, fake);
    const SRecorder& seen = watched.Seen;
    std::vector<std::string> credentials;
    ASSERT_EQ(0, other.Authorize(credentials, false)) << seen.AllErrors();
    const auto pages = fake.Requests("/common/oauth2/v2.0/authorize");
    ASSERT_EQ(1u, pages.size());
    EXPECT_NE(std::string::npos, pages[0].Path.find("client_id=" QLM_ONEDRIVE_CLIENT_ID));
    EXPECT_NE(std::string::npos,
              pages[0].Path.find("scope=openid%20Files.ReadWrite.All%20Files.ReadWrite%20offline_access"));
    EXPECT_NE(std::string::npos, pages[0].Path.find("&state="));
    const auto exchanges = fake.Requests("/common/oauth2/v2.0/token");
    ASSERT_EQ(1u, exchanges.size());
    // Both requests must belong to the same sign-in: PKCE sends a challenge with the page request
    // and proves it with the verifier in the exchange.
    fakeservice::ExpectPkce(pages[0].Path, exchanges[0].Body);
    ASSERT_EQ(1u, seen.Tokens.size());
    // The caller's list and the token report must agree, in the order access token, refresh token.
    // Whoever stores either one can then sign in unattended later.
    EXPECT_EQ(credentials[0], seen.Tokens[0].first);
    EXPECT_EQ(credentials[1], seen.Tokens[0].second);
    EXPECT_EQ("", credentials[2]);
    // The code is good for one exchange, so the connector does not keep it afterwards.
    EXPECT_EQ("", other.Code);

    // A code the endpoint refuses: its text is reported and the sign-in fails.
    COneDrive refused;
    Connect(refused, fakecloud::FreePort());
    fakecloud::SWatchedSignIn refusal(refused, fake);
    // Everything from "code=" to the end of the address is replaced, so a parameter standing after
    // the code would be lost as well. The state has to come before it for the sign-in to get as
    // far as the exchange.
    refusal.Browser.Rewrite = [](const std::string& location) {
        const size_t code = location.find("code=");
        return location.substr(0, code) + "code=never-issued";
    };
    credentials.clear();
    EXPECT_EQ(2, refused.Authorize(credentials, false));
    ASSERT_EQ(1u, refusal.Seen.Errors.size());
    EXPECT_EQ(L"Authorization Error: code or token unknown or used", refusal.Seen.Errors[0]);
}

TEST_F(OneDriveTest, ARotatedRefreshTokenIsKeptAndReported)
{
    const std::string first = drive.RefreshToken;
    fake.Expire();
    ASSERT_EQ(0, drive.ListFolder(L"root")) << recorder.AllErrors();
    // Exactly one report: signing in with stored tokens in SetUp produced none, so this one comes
    // from the refresh.
    ASSERT_EQ(1u, recorder.Tokens.size());
    EXPECT_NE(first, drive.RefreshToken);
    EXPECT_EQ(drive.AccessToken, recorder.Tokens[0].first);
    EXPECT_EQ(drive.RefreshToken, recorder.Tokens[0].second);
    // The first refresh token is gone at the service; the kept one works.
    fake.Expire();
    // This would fail had the connector gone on using the first refresh token, since the service
    // takes it only once.
    EXPECT_EQ(0, drive.ListFolder(L"root")) << recorder.AllErrors();
    // The list was not cleared in between, so this counts both refreshes.
    EXPECT_EQ(2u, recorder.Tokens.size());
}

// Each case replaces the answer to a root listing and counts listing requests and token requests
// separately. A 401 leads to one refresh and one repeat; the other errors are reported straight
// away, with Graph's message where there is one and otherwise with the address and status.
TEST_F(OneDriveTest, GraphErrorsAreReportedInTheirOwnWords)
{
    const std::wstring children = Utf8ToWide(fake.Url()) + L"/v1.0/me/drive/root/children";
    struct SCase {
        const char* Name;
        int Status;
        std::string Body;
        // How many requests the rule answers before the fake behaves normally again. With 1, the
        // first listing gets the 401, the token is renewed and the repeat succeeds: two sent, one
        // refresh, result 0. With 2, the repeat is refused as well and the call ends with 2
        // instead of refreshing again.
        int Count;
        int32_t Result;
        std::vector<std::wstring> Reports;
        size_t Sent, Refreshes;
    };
    const SCase cases[] = {
        {"token refused in lower case", 401, GraphError("invalidauthenticationtoken", "expired"), 1, 0, {}, 2, 1},
        {"token refused twice", 401, GraphError("InvalidAuthenticationToken", "expired"), 2, 2,
         {L"Authorization Error"}, 2, 1},
        // Any 401 of a request with a token renews it.
        {"401 without JSON", 401, "Unauthorized", 1, 0, {}, 2, 1},
        {"401 unauthenticated", 401, GraphError("unauthenticated", "Lifetime validation failed"), 1, 0, {}, 2, 1},
        {"401 unauthenticated twice", 401, GraphError("unauthenticated", "Lifetime validation failed"), 2, 2,
         {L"Authorization Error"}, 2, 1},
        {"404 itemNotFound", 404, GraphError("itemNotFound", "The resource could not be found."), 1, 2,
         {L"The resource could not be found."}, 1, 0},
        {"400 without an error object", 400, "{\"value\": []}", 1, 2, {children + L" - HTTP 400"}, 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        recorder.Errors.clear();
        fake.ClearLog();
        fake.Fail("GET", "/v1.0/me/drive/root/children", c.Status, c.Body, c.Count);
        EXPECT_EQ(c.Result, drive.ListFolder(L""));
        EXPECT_EQ(c.Reports, recorder.Errors);
        EXPECT_EQ(c.Sent, fake.Requests("/v1.0/me/drive/root/children").size());
        EXPECT_EQ(c.Refreshes, fake.Requests("/common/oauth2/v2.0/token").size());
        // A rule that was not used up would otherwise answer the next case's listing.
        fake.Control("clear_rules");
    }
    // A refused refresh ends the call with its reason, once.
    recorder.Errors.clear();
    // Expiring the access token forces a refresh, and RefuseRefresh makes that refresh fail. Both
    // are needed to reach this path.
    fake.Expire();
    fake.RefuseRefresh();
    fake.ClearLog();
    EXPECT_EQ(2, drive.ListFolder(L""));
    EXPECT_EQ(1u, fake.Requests("/common/oauth2/v2.0/token").size());
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"Authorization Error: Token has been expired or revoked.", recorder.Errors[0]);
}

// Needs no service, since the helpers only work on strings. They change their first argument in
// place, so the start value is copied and the copy compared.
TEST(OneDrivePaths, HelpersBuildItemPaths)
{
    COneDrive drive;
    struct SCase {
        int Kind;  // 0 join, 1 append, 2 to local, 3 to remote
        std::wstring Start, Argument, Expected;
    };
    // The colon belongs right after "root" and appears once, whether or not the start already has
    // it: "root" and "root:" joined with "a" both give "root:/a". A slash already at the end is
    // not doubled. Going to a local path drops the colon and turns the slashes, so "root:/a/b"
    // after an empty start becomes "\root\a\b".
    const SCase cases[] = {
        {0, L"root", L"a", L"root:/a"},
        {0, L"root:/a", L"b", L"root:/a/b"},
        {0, L"root:/a/", L"b", L"root:/a/b"},
        {0, L"root:", L"a", L"root:/a"},
        {1, L"root", L"/a", L"root:/a"},
        {1, L"root:/a", L"b/c", L"root:/a/b/c"},
        {1, L"root:/a", L"", L"root:/a"},
        {2, L"", L"root:/a/b", L"\\root\\a\\b"},
        {2, L"C:\\x", L"/a/b", L"C:\\x\\a\\b"},
        {3, L"root", L"\\a\\b", L"root:/a/b"},
        {3, L"root:", L"a", L"root:/a"},
        {3, L"root:/x", L"\\y", L"root:/x/y"},
    };
    for (const SCase& c : cases) {
        std::wstring out = c.Start;
        if (c.Kind == 0)
            drive.JoinPath(out, c.Argument);
        else if (c.Kind == 1)
            drive.AppendPath(out, c.Argument);
        else if (c.Kind == 2)
            drive.ToLocalPath(out, c.Argument);
        else
            drive.ToRemotePath(out, c.Argument);
        EXPECT_EQ(c.Expected, out) << c.Kind << " " << WideToUtf8(c.Start) << " " << WideToUtf8(c.Argument);
    }
}

// The folder holds 448 + 2 = 450 entries and a page takes 200, so the listing needs three requests
// of 200, 200 and 50.
TEST_F(OneDriveTest, ListingsFollowTheNextLinksAsGiven)
{
    std::vector<std::string> entries;
    for (int i = 0; i < 448; ++i) entries.push_back("{\"path\": \"Sub Folder/e" + std::to_string(1000 + i) + "\"}");
    entries.push_back("{\"path\": \"Sub Folder/a-folder\", \"folder\": true, \"mtime\": 1500000000}");
    entries.push_back("{\"path\": \"Sub Folder/b-file\", \"size\": 42, \"mtime\": 1600000001}");
    fake.Seed(entries);
    fake.ClearLog();
    ASSERT_EQ(0, drive.ListFolder(L"root:/Sub Folder")) << recorder.AllErrors();
    ASSERT_EQ(450u, recorder.Entries.size());
    const auto pages = fake.Requests("/v1.0/me/drive/root:/Sub%20Folder:/children");
    ASSERT_EQ(3u, pages.size());
    EXPECT_NE(std::string::npos, pages[1].Path.find("?$top=200&$skiptoken="));
    // Seeded last but listed first: the fake returns entries by name, and "a-folder" and "b-file"
    // sort before "e1000".
    EXPECT_EQ(L"a-folder", recorder.Entries[0].Name);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), recorder.Entries[0].Attributes);
    // The seeded time is in Unix seconds: 1500000000 is 14 July 2017, 02:40:00 UTC.
    EXPECT_EQ(fakecloud::Units(2017, 7, 14, 2, 40, 0), recorder.Entries[0].Time);
    EXPECT_EQ(L"b-file", recorder.Entries[1].Name);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), recorder.Entries[1].Attributes);
    EXPECT_EQ(42u, recorder.Entries[1].Size);
    EXPECT_EQ(fakecloud::Units(2020, 9, 13, 12, 26, 41), recorder.Entries[1].Time);
    EXPECT_FALSE(recorder.Entries[1].IdMark);
    EXPECT_EQ(recorder.Entries[1].Name, recorder.Entries[1].Entry);

    recorder.Entries.clear();
    // The recorder asks to stop after five entries. The listing then returns 1, and the two
    // remaining pages are never requested.
    recorder.StopAfter = 5;
    fake.ClearLog();
    EXPECT_EQ(1, drive.ListFolder(L"root:/Sub Folder"));
    EXPECT_EQ(1u, fake.Log().size());
}

// The next link comes from the service's answer, so the connector checks where it leads before
// sending anything there. Entries of the page already received are still delivered, but the call
// fails because the listing is incomplete.
TEST_F(OneDriveTest, ANextLinkToAnotherAddressIsNotFollowed)
{
    const std::string elsewhere = fake.Links() + "/v1.0/me/drive/root/children?$skiptoken=x";
    // Fail also serves to replace a good answer: with status 200 it simply supplies the body.
    fake.Fail("GET", "/v1.0/me/drive/root/children", 200,
              "{\"value\": [{\"name\": \"one\", \"file\": {}}], \"@odata.nextLink\": \"" + elsewhere + "\"}");
    EXPECT_EQ(2, drive.ListFolder(L"root"));
    EXPECT_EQ(1u, recorder.Entries.size());
    ASSERT_EQ(1u, recorder.Errors.size());
    // The report must not repeat the link's query.
    EXPECT_EQ(std::wstring::npos, recorder.Errors[0].find(L"skiptoken"));
    // Stricter than the check in TearDown: here not even a request without a token may reach the
    // links port.
    for (const SRequest& r : fake.Log()) EXPECT_NE("links", r.Port);
}

// Uploads the same path three times, on both sides of the size limit, and follows each upload
// through its requests, its progress, the stored bytes and the time.
TEST_F(OneDriveTest, SmallFilesGoUpInOnePutAndLargeOnesThroughASession)
{
    const SYSTEMTIME time = fakecloud::Utc(2023, 2, 14, 15, 16, 17);
    struct SCase {
        size_t Size;
        uint32_t Chunk;
        size_t Puts;
        bool Session;
    };
    // A size of 3999999 still goes in a single PUT, while 4000000 already takes a session. Chunk 0
    // keeps the connector's own chunk size. In the last case a chunk is 327680 bytes: twelve make
    // 3932160, and the remaining 67840 are the thirteenth PUT. That case must stay last, since the
    // chunk size it sets stays on the connector.
    const SCase cases[] = {{3999999, 0, 1, false}, {4000000, 0, 1, true}, {4000000, 320 * 1024, 13, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Size);
        SCOPED_TRACE(c.Chunk);
        if (c.Chunk)
            drive.UploadChunkSize = c.Chunk;
        const std::string bytes = fakecloud::Pattern(c.Size, static_cast<int>(c.Puts));
        fake.ClearLog();
        recorder.Progress.clear();
        drive.ProgressCallback = SRecorder::OnProgress;
        drive.ProgressData = &recorder;
        ASSERT_EQ(0, UploadBytes(L"root:/up.bin", bytes, &time)) << recorder.AllErrors();
        // Taken off again so that only the upload feeds the progress list, not the listing below.
        drive.ProgressCallback = nullptr;
        const auto log = fake.Log();
        std::vector<SRequest> puts;
        for (const SRequest& r : log)
            if (r.Method == "PUT")
                puts.push_back(r);
        ASSERT_EQ(c.Puts, puts.size());
        if (!c.Session) {
            EXPECT_EQ("/v1.0/me/drive/root:/up.bin:/content", puts[0].Path);
            EXPECT_EQ("api", puts[0].Port);
        } else {
            EXPECT_EQ(1u, fake.Requests("/v1.0/me/drive/root:/up.bin:/createUploadSession", "POST").size());
            for (size_t i = 0; i < puts.size(); ++i) {
                EXPECT_EQ("links", puts[i].Port);
                const uint64_t first = i * (c.Chunk ? c.Chunk : 0);
                // Range ends are inclusive, and the last chunk ends at the file's end instead of a
                // full chunk: for thirteen chunks the last header is "bytes
                // 3932160-3999999/4000000".
                const uint64_t last = i + 1 == puts.size() ? c.Size - 1 : first + c.Chunk - 1;
                EXPECT_EQ("bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(c.Size),
                          puts[i].Header("Content-Range"));
            }
        }
        ASSERT_FALSE(recorder.Progress.empty());
        // Progress may stand still but never goes back.
        for (size_t i = 1; i < recorder.Progress.size(); ++i) EXPECT_LE(recorder.Progress[i - 1], recorder.Progress[i]);
        EXPECT_EQ(c.Size, recorder.Progress.back());
        const auto item = fake.Find("up.bin");
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of content.
        EXPECT_TRUE(fake.Content(item.Id) == bytes);
        // The time goes through Graph's update of the item and lists back.
        EXPECT_EQ(1u, fake.Requests("/v1.0/me/drive/root:/up.bin", "PATCH").size());
        recorder.Entries.clear();
        ASSERT_EQ(0, drive.ListFolder(L"root"));
        // Still one entry after the second and third upload: the item is replaced, not added
        // beside the old one.
        ASSERT_EQ(1u, recorder.Entries.size());
        EXPECT_EQ(fakecloud::Units(2023, 2, 14, 15, 16, 17), recorder.Entries[0].Time);
    }
    fake.ClearLog();
    ASSERT_EQ(0, UploadBytes(L"root:/untimed.txt", "x"));
    EXPECT_TRUE(fake.Requests("/v1.0/me/drive/root:/untimed.txt", "PATCH").empty());
}

TEST_F(OneDriveTest, ACancelledSessionIsDeletedAndLeavesNoItem)
{
    // Small chunks give the cancel room to land: 5000000 bytes make 16 of them, and each request
    // is slowed as well.
    drive.UploadChunkSize = 320 * 1024;
    fake.Slow("/upload/", 0.05);
    const std::string bytes = fakecloud::Pattern(5000000, 1);
    // Cancelled once the session exists and its first chunk is on its way
    // (a fixed delay fails on a loaded machine, where the session may not
    // yet have been created).
    std::thread canceller([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The time limit lets the thread end even if no chunk is ever sent, so the join below
        // cannot hang on this loop.
        while (fake.Requests("/upload/", "PUT").empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        drive.Cancel();
    });
    // Must not become an ASSERT: leaving the test before the join would destroy a running thread,
    // which ends the whole process.
    EXPECT_EQ(2, UploadBytes(L"root:/cancelled.bin", bytes));
    canceller.join();
    // A cancel returns 2 like a failure but reports nothing, because the user asked for it.
    EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
    EXPECT_EQ(1u, fake.Requests("/upload/", "DELETE").size());
    EXPECT_EQ("", fake.Find("cancelled.bin").Id);
    fake.Control("clear_rules");
    // The cancel ends with the call it stopped; the connector can be used again without being
    // reset.
    EXPECT_EQ(0, drive.ListFolder(L"root"));
}

// First checks that the service's own waiting time wins over the connector's backoff, then which
// operations are sent again after trouble. A PUT can be repeated because it replaces the same
// item; a folder creation is repeated only after throttling.
TEST_F(OneDriveTest, ThrottlingIsWaitedOutAsGraphAsks)
{
    fake.Seed({"{\"path\": \"a.txt\", \"size\": 3}"});
    drive.Retry.FirstBackoffMs = 60000;  // only Retry-After can make the waits short
    fake.Throttle("GET", "/v1.0/me/drive/root/children", 429, 1);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, drive.ListFolder(L"")) << recorder.AllErrors();
    // Retry-After was one second. A wait from the connector's own backoff would have been about a
    // minute.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(1u, recorder.Entries.size());
    EXPECT_EQ(2u, fake.Requests("/v1.0/me/drive/root/children").size());
    ASSERT_EQ(1u, recorder.Notices.size());
    EXPECT_NE(std::wstring::npos, recorder.Notices[0].find(L"HTTP 429, trying again in 1.0 s (1 of 5)"));

    // The plain 500 answers carry no Retry-After, so the connector's own backoff applies to them
    // and has to be short.
    drive.Retry.FirstBackoffMs = 5;
    struct SCase {
        const char* Name;
        std::function<void()> Rule;
        std::function<int32_t()> Operation;
        const char* Method;
        const char* Prefix;
        int32_t Result;
        size_t Sent;
    };
    const SCase cases[] = {
        {"503 with Retry-After", [&] { fake.Throttle("PUT", "/v1.0/me/drive/root:/small.txt", 503, 0); },
         [&] { return UploadBytes(L"root:/small.txt", "small"); }, "PUT", "/v1.0/me/drive/root:/small.txt", 0, 2},
        {"put 500", [&] { fake.Fail("PUT", "/v1.0/me/drive/root:/put.txt", 500, GraphError("generalException", "x")); },
         [&] { return UploadBytes(L"root:/put.txt", "put"); }, "PUT", "/v1.0/me/drive/root:/put.txt", 0, 2},
        {"create 429", [&] { fake.Throttle("POST", "/v1.0/me/drive/root/children", 429, 0); },
         [&] { return drive.CreateFolder(L"root:/dir", nullptr, nullptr); }, "POST", "/v1.0/me/drive/root/children", 0,
         2},
        // A folder made twice would fail the second time: not sent again.
        {"create 500",
         [&] { fake.Fail("POST", "/v1.0/me/drive/root/children", 500, GraphError("generalException", "trouble")); },
         [&] { return drive.CreateFolder(L"root:/other", nullptr, nullptr); }, "POST",
         "/v1.0/me/drive/root/children", 2, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        recorder.Errors.clear();
        fake.ClearLog();
        c.Rule();
        EXPECT_EQ(c.Result, c.Operation()) << recorder.AllErrors();
        EXPECT_EQ(c.Sent, fake.Requests(c.Prefix, c.Method).size());
        EXPECT_EQ(c.Result == 0 ? 0u : 1u, recorder.Errors.size()) << recorder.AllErrors();
        fake.Control("clear_rules");
    }
    EXPECT_EQ("small", fake.Content(fake.Find("small.txt").Id));
    EXPECT_NE("", fake.Find("dir").Id);
}

// After a fragment fails, the connector asks the session which range it expects and goes on from
// there, so a fragment that did arrive is not sent twice.
TEST_F(OneDriveTest, ASessionGoesOnFromTheRangeTheServiceExpects)
{
    drive.UploadChunkSize = 4 * 320 * 1024;
    // At the threshold of 4000000 bytes, three fragments of 1310720 make 3932160, and a fourth
    // carries the remaining 67840.
    const std::string bytes = fakecloud::Pattern(COneDrive::SessionThreshold, 4);  // four fragments
    struct SCase {
        const char* Name;
        std::function<void()> Rule;
        int32_t Result;
        size_t Puts, Status;
    };
    // Four PUTs are the undisturbed run. A refused or throttled fragment costs one status request
    // and one more PUT, so 5 and 1. If only the answer was lost, the status shows the fragment as
    // taken and no PUT is added: 4 and 1. With six failures in a row, the first try and five
    // repeats are used up, with a status request before each repeat: 6 and 5.
    const SCase cases[] = {
        {"a fragment refused for trouble", [&] { fake.Fail("PUT", "/upload/", 500, GraphError("generalException", "x")); },
         0, 5, 1},
        {"a fragment taken whose answer was lost", [&] { fake.Control("fail", "{\"method\": \"PUT\", \"prefix\": "
                                                                             "\"/upload/\", \"lose_answer\": true}"); },
         0, 4, 1},
        {"a fragment throttled", [&] { fake.Throttle("PUT", "/upload/", 503, 0); }, 0, 5, 1},
        {"trouble that goes on",
         [&] { fake.Fail("PUT", "/upload/", 500, GraphError("generalException", "An error occurred."), 6); }, 2, 6, 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        recorder.Errors.clear();
        fake.ClearLog();
        c.Rule();
        EXPECT_EQ(c.Result, UploadBytes(L"root:/s.bin", bytes)) << recorder.AllErrors();
        EXPECT_EQ(c.Puts, fake.Requests("/upload/", "PUT").size());
        EXPECT_EQ(c.Status, fake.Requests("/upload/", "GET").size());
        if (c.Result == 0) {
            EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
            EXPECT_TRUE(fake.Content(fake.Find("s.bin").Id) == bytes);
            // A completed session is gone by itself; only one that was given up has to be deleted.
            EXPECT_TRUE(fake.Requests("/upload/", "DELETE").empty());
        } else {
            // The report names the item, never the session's link.
            EXPECT_EQ(std::vector<std::wstring>{L"root:/s.bin: the upload session failed: An error occurred."},
                      recorder.Errors);
            EXPECT_EQ(1u, fake.Requests("/upload/", "DELETE").size());
        }
        fake.Control("clear_rules");
    }
}

// A range is fetched in two steps: the item is asked for its download link, then the link is asked
// for the bytes. The whole file goes through the content address instead.
TEST_F(OneDriveTest, RangeDownloadsUseTheItemsLinkWithoutTheToken)
{
    const std::string bytes = fakecloud::Pattern(100000, 4);
    ASSERT_EQ(0, UploadBytes(L"root:/r.bin", bytes));
    // Without a link: nothing is written.
    fake.Fail("GET", "/v1.0/me/drive/root:/r.bin", 200, "{\"id\": \"x\"}");
    FILE* target = _wfopen(Local(L"r1.bin").c_str(), L"wb");
    // The rule answers one request only, so the next download sees the real item again.
    EXPECT_EQ(2, drive.Download(L"root:/r.bin", target, 5, 9));
    fclose(target);
    std::string written;
    qlmtest::ReadFileBytes(Local(L"r1.bin"), written);
    EXPECT_EQ("", written);

    target = _wfopen(Local(L"r2.bin").c_str(), L"wb");
    ASSERT_EQ(0, drive.Download(L"root:/r.bin", target, 1000, 1999)) << recorder.AllErrors();
    fclose(target);
    qlmtest::ReadFileBytes(Local(L"r2.bin"), written);
    // The bytes land at their own offset in the target: 1000 to 1999, both included, are 1000
    // bytes written from position 1000, which makes the file 2000 long. Parts fetched separately
    // therefore fit together in one file.
    ASSERT_EQ(2000u, written.size());
    EXPECT_TRUE(written.substr(1000) == bytes.substr(1000, 1000));
    const auto links = fake.Requests("/download/");
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ("links", links[0].Port);
    EXPECT_EQ("bytes=1000-1999", links[0].Header("Range"));

    // The whole file through the redirect of :/content.
    target = _wfopen(Local(L"r3.bin").c_str(), L"wb");
    ASSERT_EQ(0, drive.Download(L"root:/r.bin", target, 0, kWholeFile));
    fclose(target);
    qlmtest::ReadFileBytes(Local(L"r3.bin"), written);
    EXPECT_TRUE(written == bytes);
}

// The service sends a download to another host: the bytes come, our token
// stays with the service, and a redirect that never ends is given up.
TEST_F(OneDriveTest, ADownloadFollowsAFewRedirectsAndTakesNoTokenToAnotherHost)
{
    const std::string bytes = fakecloud::Pattern(5000, 6);
    ASSERT_EQ(0, UploadBytes(L"root:/away.bin", bytes));
    // Drops the upload's requests, so that the log below holds just the download's two.
    fake.ClearLog();
    FILE* target = _wfopen(Local(L"away.bin").c_str(), L"wb");
    ASSERT_EQ(0, drive.Download(L"root:/away.bin", target, 0, kWholeFile)) << recorder.AllErrors();
    fclose(target);
    std::string written;
    qlmtest::ReadFileBytes(Local(L"away.bin"), written);
    EXPECT_TRUE(written == bytes);
    const auto log = fake.Log();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("api", log[0].Port);
    EXPECT_NE("", log[0].Header("Authorization"));
    EXPECT_EQ("links", log[1].Port);
    EXPECT_EQ("", log[1].Header("Authorization"));

    const std::string content = "/v1.0/me/drive/root:/away.bin:/content";
    // The address redirects to itself 20 times, well beyond what the connector follows, so it has
    // to stop by its own limit.
    fake.Redirect("GET", content, fake.Url() + content, 20);
    target = _wfopen(Local(L"loop.bin").c_str(), L"wb");
    EXPECT_EQ(2, drive.Download(L"root:/away.bin", target, 0, kWholeFile));
    fclose(target);
    EXPECT_EQ(1u + 1u + 5u, fake.Requests(content).size());  // the first download, then one try and 5 redirects
    ASSERT_FALSE(recorder.Errors.empty());
    EXPECT_EQ(L"XI2 47", recorder.Errors.back());
    fake.Control("clear_rules");
}

// Deleting a folder must not take its contents along: the connector refuses while something is
// inside, and the same call succeeds once the child is gone.
TEST_F(OneDriveTest, FoldersAreMadeOnceAndDeletedOnlyWhenEmpty)
{
    // The quotes and accented letters must survive the JSON body; the next line looks for the same
    // name in UTF-8.
    ASSERT_EQ(0, drive.CreateFolder(L"root:/New \u00c9t\u00e9 \"q\"", nullptr, nullptr)) << recorder.AllErrors();
    EXPECT_TRUE(fake.Find("New \xc3\x89t\xc3\xa9 \"q\"").Folder);
    EXPECT_EQ(2, drive.CreateFolder(L"root:/New \u00c9t\u00e9 \"q\"", nullptr, nullptr));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"The specified item name already exists.", recorder.Errors[0]);
    // A path without a parent part names no place to create the folder in, so the call fails.
    EXPECT_EQ(2, drive.CreateFolder(L"nothing", nullptr, nullptr));

    recorder.Errors.clear();
    // Seeding the child also creates its folder "full".
    fake.Seed({"{\"path\": \"full/child.txt\"}"});
    EXPECT_EQ(2, drive.Delete(nullptr, L"root:/full", true, false));
    EXPECT_EQ(1u, recorder.Errors.size());
    EXPECT_NE("", fake.Find("child.txt", fake.Find("full").Id).Id);
    EXPECT_EQ(0, drive.Delete(nullptr, L"root:/full/child.txt", false, false));
    EXPECT_EQ(0, drive.Delete(nullptr, L"root:/full", true, false)) << recorder.AllErrors();
    EXPECT_EQ("", fake.Find("full").Id);
}
