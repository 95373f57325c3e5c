// The Google Drive connector against the loopback stand-in of the service:
// sign-in roads, refresh and resend, error reports, paged listings,
// multipart uploads with times, downloads, deletes, cancels, path helpers.
// Test peers: google_drive
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "FakeCloudService.h"
// Winsock's header must come before Windows' own: the stand-ins' header first.
#include "CloudText.h"

using fakecloud::CFakeDrive;
using fakecloud::SRecorder;
using fakecloud::SRequest;

namespace {

// Must equal the multipart boundary the connector sends: the framing test builds its whole
// expected body and the Content-Type header from it.
const char kBoundary[] = "73E9184A-9330-4769-B991-B183F1BA52DA";

class GoogleDriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so a missing peer shows up as
        // this one message and not as a string of failed requests.
        ASSERT_FALSE(fake.Url().empty()) << "google_drive peer not running";
        fake.Make(QLM_GDRIVE_CLIENT_ID, QLM_GDRIVE_CLIENT_SECRET);
        Connect(drive);
        recorder.Attach(drive);
        // The three slots are the access token, the refresh token and the authorization code, in
        // the order Authorize hands them back. The code stays empty because no browser sign-in
        // took place.
        std::vector<std::string> credentials = {fake.AccessToken, fake.RefreshToken, ""};
        // With an access token in hand this succeeds without a request, as the first case of the
        // stored credentials test proves.
        ASSERT_EQ(0, drive.Authorize(credentials, true));
    }
    // Runs after every test. The tokens of fake and of drive are both looked for, since a refresh
    // leaves drive holding an access token that differs from the one in fake.
    void TearDown() override
    {
        // No reported text ever carries a token, a code or the secret.
        recorder.ExpectNoSecrets({fake.AccessToken, fake.RefreshToken, drive.AccessToken, drive.RefreshToken,
                                  QLM_GDRIVE_CLIENT_SECRET, "code/"});
    }
    // Sends both the sign-in and the API requests to the loopback service. The port is where the
    // connector listens for the browser's redirect, so tests that sign in interactively pass a
    // free one; the default serves those that never listen.
    void Connect(CGoogleDrive& connector, uint32_t port = 5491)
    {
        connector.Initialize(QLM_GDRIVE_CLIENT_ID, QLM_GDRIVE_CLIENT_SECRET, port);
        connector.AccountsBase = Utf8ToWide(fake.Url());
        connector.ApiBase = Utf8ToWide(fake.Url());
        connector.CaFile = fake.CaFile();
    }
    std::wstring Local(const std::wstring& name) { return dir / name; }
    // Puts the bytes into a scratch file and uploads from its open handle, so the remote name is
    // independent of the local one. A name of the form "kept.bin|<id>" replaces the content of
    // that item instead of making a new file.
    int32_t UploadBytes(const std::wstring& parent, const std::wstring& name, const std::string& bytes,
                        const SYSTEMTIME* time = nullptr)
    {
        EXPECT_TRUE(qlmtest::WriteFileBytes(Local(L"up.bin"), bytes));
        // Binary mode matters: in text mode the Windows runtime would translate line ends and
        // treat some bytes specially, and the content compared later would differ.
        FILE* source = _wfopen(Local(L"up.bin").c_str(), L"rb");
        const int32_t result = drive.Upload(parent, name, source, time);
        fclose(source);
        return result;
    }
    // Downloads the whole item into a scratch file and returns its bytes through the second
    // argument, also when the download fails, so a test can check what was left in the target.
    int32_t DownloadBytes(const std::string& id, std::string& bytes)
    {
        FILE* target = _wfopen(Local(L"down.bin").c_str(), L"wb");
        const int32_t result = drive.Download(Utf8ToWide(id), target, 0, kWholeFile);
        // The file is closed before it is read back; otherwise bytes still in the stream's buffer
        // would be missing from the result.
        fclose(target);
        qlmtest::ReadFileBytes(Local(L"down.bin"), bytes);
        return result;
    }
    // Builds the error object of the API: 404 and "File not found" give {"error": {"code": 404,
    // "message": "File not found"}}. The message is pasted in unescaped, so it must hold no quotes
    // or backslashes.
    std::string ErrorBody(int code, const std::string& message)
    {
        return "{\"error\": {\"code\": " + std::to_string(code) + ", \"message\": \"" + message + "\"}}";
    }

    // Declared first and so destroyed last, after the connector and the service that the tests use
    // together with its files.
    qlmtest::TempDir dir;
    CFakeDrive fake{"google_drive"};
    CGoogleDrive drive;
    SRecorder recorder;
};

}  // namespace

TEST_F(GoogleDriveTest, StoredCredentialsSignInAsTheirKindAllows)
{
    // Access and Refresh choose which stored tokens are handed in, Refused makes the service turn
    // the refresh down, and TokenRequests is the number of refresh calls expected on the wire.
    struct SCase {
        const char* Name;
        bool Access, Refresh, Refused;
        int32_t Result;
        size_t TokenRequests;
    };
    const SCase cases[] = {
        {"token and refresh token: no request", true, true, false, 0, 0},
        {"refresh token only: one refresh", false, true, false, 0, 1},
        {"refused refresh: failure with its reason", false, true, true, 2, 1},
        {"nothing, non-interactive: failure", false, false, false, 2, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fake.ClearLog();
        // The only case after the refused one sends no request at all, so a refusal that lasted
        // would not disturb it.
        if (c.Refused)
            fake.RefuseRefresh();
        // A new connector per case keeps tokens won in one case from signing in the next.
        CGoogleDrive other;
        Connect(other);
        fakecloud::SWatchedSignIn watched(other, fake);
        const SRecorder& seen = watched.Seen;
        std::vector<std::string> credentials;
        // With no token at all the vector stays empty, otherwise it has two elements. Authorize
        // has to accept both shapes, and the check below expects it to leave three slots either
        // way, even after a failure.
        if (c.Access || c.Refresh)
            credentials = {c.Access ? fake.AccessToken : "", c.Refresh ? fake.RefreshToken : ""};
        EXPECT_EQ(c.Result, other.Authorize(credentials, true));
        EXPECT_EQ(3u, credentials.size());
        // The second argument of Authorize is true, meaning non-interactive: even a refused
        // refresh must not fall back to opening a browser.
        EXPECT_EQ(0, watched.Browser.Opened);
        EXPECT_EQ(c.TokenRequests, fake.Requests("/oauth2/v3/token").size());
        // After a successful refresh the token callback reports the new pair once: a new access
        // token, which also stands in the credentials, with the refresh token unchanged.
        if (c.TokenRequests && !c.Refused) {
            ASSERT_EQ(1u, seen.Tokens.size());
            EXPECT_EQ(credentials[0], seen.Tokens[0].first);
            EXPECT_EQ(fake.RefreshToken, seen.Tokens[0].second);
            EXPECT_NE(fake.AccessToken, credentials[0]);
        }
        // The report must start with the fixed prefix and still carry the service's own reason, so
        // the user learns why the stored sign-in no longer works.
        if (c.Refused) {
            ASSERT_EQ(1u, seen.Errors.size());
            EXPECT_EQ(0u, seen.Errors[0].find(L"Authorization Error")) << seen.AllErrors();
            EXPECT_NE(std::wstring::npos, seen.Errors[0].find(L"expired or revoked"));
        }
        // The log was emptied at the start of this round, so an empty log proves that no request
        // went out to any path, not just to the token endpoint.
        if (!c.Access && !c.Refresh) {
            EXPECT_TRUE(fake.Log().empty());
        }
    }
}

TEST_F(GoogleDriveTest, TheBrowserSignInSendsItsStateAndExchangesTheCode)
{
    const uint32_t port = fakecloud::FreePort();
    CGoogleDrive other;
    Connect(other, port);
    fakecloud::SWatchedSignIn watched(other, fake);
    const SRecorder& seen = watched.Seen;
    std::vector<std::string> credentials;
    // Passing false allows the browser. Authorize then listens on the port, opens the consent
    // page, takes the code from the redirect and exchanges it for tokens, all before it returns.
    ASSERT_EQ(0, other.Authorize(credentials, false)) << seen.AllErrors();
    EXPECT_EQ(1, watched.Browser.Opened);
    const auto pages = fake.Requests("/o/oauth2/auth");
    ASSERT_EQ(1u, pages.size());
    const std::string& query = pages[0].Path;
    EXPECT_NE(std::string::npos, query.find("client_id=" QLM_GDRIVE_CLIENT_ID));
    // The address must be sent as one encoded component: for port 50123 the text is
    // http%3A%2F%2Flocalhost%3A50123.
    EXPECT_NE(std::string::npos, query.find("redirect_uri=http%3A%2F%2Flocalhost%3A" + std::to_string(port)));
    EXPECT_NE(std::string::npos, query.find("scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fdrive"));
    // The closing ampersand is part of the match, so this pins the order of the two parameters and
    // the exact end of the value "consent".
    EXPECT_NE(std::string::npos, query.find("access_type=offline&prompt=consent&"));
    EXPECT_NE(std::string::npos, query.find("&state="));
    // The code exchange has its own path, apart from /oauth2/v3/token, which serves the refreshes.
    // The two can therefore be counted separately.
    const auto exchanges = fake.Requests("/o/oauth2/token");
    ASSERT_EQ(1u, exchanges.size());
    // PKCE ties the two requests together: the exchange must prove knowledge of the verifier whose
    // challenge went out with the page address, so the check needs both texts.
    fakeservice::ExpectPkce(query, exchanges[0].Body);
    ASSERT_EQ(1u, seen.Tokens.size());
    EXPECT_EQ(credentials[0], seen.Tokens[0].first);
    EXPECT_EQ(credentials[1], seen.Tokens[0].second);
    // Left encoded, the slash would read %2F and the prefix would not be found at position 0.
    EXPECT_EQ(0u, credentials[2].find("code/"));  // decoded from the redirect
    // A listing right after the sign-in shows that the tokens won are accepted by the API, not
    // merely present.
    EXPECT_EQ(0, other.ListFolder(L""));
}

// The service gives a refresh token with an account's first consent only,
// unless the sign-in asks for consent again.
TEST_F(GoogleDriveTest, ASecondSignInToTheSameAccountGetsARefreshTokenToo)
{
    // Each round uses a new connector but the same account, so the second round is a repeated
    // consent, the case in which a refresh token could be missing.
    for (int signIn = 0; signIn < 2; ++signIn) {
        SCOPED_TRACE(signIn);
        CGoogleDrive other;
        Connect(other, fakecloud::FreePort());
        fakecloud::SWatchedSignIn watched(other, fake);
        std::vector<std::string> credentials;
        ASSERT_EQ(0, other.Authorize(credentials, false)) << watched.Seen.AllErrors();
        EXPECT_FALSE(credentials[1].empty());
        EXPECT_EQ(0, other.ListFolder(L""));
    }
}

TEST_F(GoogleDriveTest, AForgedStateNeverReachesTheTokenEndpoint)
{
    const uint32_t port = fakecloud::FreePort();
    CGoogleDrive other;
    Connect(other, port);
    fakecloud::SBrowser browser;
    browser.Attach(other, fake);
    // Swaps the state value and keeps the rest: "?state=abc&code=x" becomes
    // "?state=forged&code=x". Another parameter has to follow the state, because without a later
    // ampersand find returns npos and substr throws.
    browser.Rewrite = [](const std::string& location) {
        const size_t state = location.find("state=");
        return location.substr(0, state) + "state=forged" + location.substr(location.find('&', state));
    };
    // Authorize blocks this thread, so the cancel has to come from another one. The two seconds
    // give the forged redirect time to arrive and be turned down first; a cancel that came earlier
    // would leave nothing tested.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        other.Cancel();  // the listener waits on for the genuine redirect
    });
    std::vector<std::string> credentials;
    // An EXPECT and not an ASSERT: the test must go on to the join, since destroying a thread that
    // was not joined terminates the program.
    EXPECT_EQ(2, other.Authorize(credentials, false));
    stopper.join();
    // The state is compared before the code is used, so a redirect with the wrong state must not
    // cause even one exchange request.
    EXPECT_TRUE(fake.Requests("/o/oauth2/token").empty());
}

TEST_F(GoogleDriveTest, TheAbortEventEndsTheWaitAndFreesThePort)
{
    const uint32_t port = fakecloud::FreePort();
    CGoogleDrive other;
    Connect(other, port);
    CXEvent abort(true, false);
    other.AbortEvent = &abort;
    // The lambda below captures nothing, so the event reaches it through the data pointer. Both
    // this struct and the event have to live until Authorize has returned.
    struct SData {
        CXEvent* Abort;
    } data{&abort};
    // Sets the event instead of visiting the page. No redirect will ever come, so the wait can end
    // by the event alone.
    other.OpenBrowser = [](const std::string&, void* d) { static_cast<SData*>(d)->Abort->Set(); };
    other.BrowserData = &data;
    std::vector<std::string> credentials;
    // An abort gives 1, whereas a failure or a call to Cancel gives 2; the two must stay
    // distinguishable.
    EXPECT_EQ(1, other.Authorize(credentials, false));
    // Binding the same loopback port succeeds only if the connector has closed its listening
    // socket. A leaked listener would make bind fail, and a later sign-in on that port with it.
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    EXPECT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address));
    closesocket(s);
}

TEST_F(GoogleDriveTest, AnExpiredTokenIsRefreshedOnceAndTheRequestResent)
{
    // From here the service refuses the access token that drive still holds, and the connector
    // learns of it from the answer to its next request.
    fake.Expire();
    fake.ClearLog();
    EXPECT_EQ(0, drive.ListFolder(L"root")) << recorder.AllErrors();
    const auto log = fake.Log();
    // The three requests are the listing with the old token, the refresh, and the listing again
    // with the new token. The log is in order of arrival, so the indexes below also check the
    // sequence.
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("Bearer " + fake.AccessToken, log[0].Header("Authorization"));
    EXPECT_EQ("/oauth2/v3/token", log[1].Path);
    // The refresh is authorised by its body. Sending the expired token along would be pointless
    // and could get the request refused.
    EXPECT_FALSE(log[1].HasHeader("Authorization"));
    EXPECT_EQ("Bearer " + drive.AccessToken, log[2].Header("Authorization"));
    EXPECT_NE(fake.AccessToken, drive.AccessToken);
    ASSERT_EQ(1u, recorder.Tokens.size());
    EXPECT_EQ(drive.AccessToken, recorder.Tokens[0].first);
}

TEST_F(GoogleDriveTest, FailuresAreReportedOnceWithTheirOwnText)
{
    // Count is how many requests the rule answers with the failure, Sent how many must arrive.
    // Where Count is larger, as with the 403 rows, an unwanted resend would fail as well and show
    // up in Sent. A row with 6 sent is one first attempt and five retries; the download with 12 is
    // two attempts of 6 each.
    struct SCase {
        const char* Name;
        const char* Method;
        const char* Prefix;
        int Status;
        std::string Body;
        bool Download;
        std::vector<std::wstring> Reports;
        size_t Sent, Refreshes;
        int Count;
    };
    // The rows keep a bare pointer into this string, so it has to outlive the table.
    const std::string listing = "/drive/v3/files?q=";
    // When the answer holds no message, the report falls back to the address and the status. The
    // query is left out of it, hence the path ends at "files".
    const std::wstring listUrl = Utf8ToWide(fake.Url()) + L"/drive/v3/files";
    const SCase cases[] = {
        {"401 twice", "GET", listing.c_str(), 401, ErrorBody(401, "Invalid Credentials"), false,
         {L"Authorization Error"}, 2, 1, 2},
        {"403 with a message", "GET", listing.c_str(), 403, ErrorBody(403, "Rate Limit Exceeded"), false,
         {L"Rate Limit Exceeded"}, 1, 0, 2},
        {"403 without a message", "GET", listing.c_str(), 403, "{\"error\": {\"code\": 403}}", false,
         {listUrl + L" - HTTP 403"}, 1, 0, 2},
        // Throttling and server trouble: reported once the retries are used up.
        {"429", "GET", listing.c_str(), 429, "slow down", false, {listUrl + L" - HTTP 429"}, 6, 0, 6},
        {"503", "GET", listing.c_str(), 503, "unavailable", false, {listUrl + L" - HTTP 503"}, 6, 0, 6},
        {"download 404", "GET", "/drive/v2/files/", 404, ErrorBody(404, "File not found"), true,
         {L"HTTP 404", L"HTTP 404"}, 2, 0, 2},
        // A download's two attempts each get the retries.
        {"download 503", "GET", "/drive/v2/files/", 503, "unavailable", true, {L"HTTP 503", L"HTTP 503"}, 12, 0, 12},
    };
    const std::string id = fake.Seed({"{\"path\": \"f.bin\", \"size\": 10}"})[0];
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        recorder.Errors.clear();
        fake.ClearLog();
        fake.Fail(c.Method, c.Prefix, c.Status, c.Body, c.Count);
        std::string bytes;
        EXPECT_EQ(2, c.Download ? DownloadBytes(id, bytes) : drive.ListFolder(L"root"));
        // Comparing the whole vectors checks number, order and text at once. A download reports
        // each of its two attempts, so its text is expected twice.
        EXPECT_EQ(c.Reports, recorder.Errors);
        EXPECT_EQ(c.Sent, fake.Requests(c.Prefix).size());
        EXPECT_EQ(c.Refreshes, fake.Requests("/oauth2/v3/token").size());
        if (c.Download) {
            EXPECT_EQ("", bytes);  // no error text in the target
        }
        // Removes failures the rule did not use up, which would otherwise hit the next case.
        fake.Control("clear_rules");
    }
}

TEST_F(GoogleDriveTest, ARefusedTokenRequestNeverStartsAnotherRefresh)
{
    fake.Expire();
    fake.ClearLog();
    // A 401 normally starts a refresh. Here the refresh itself is answered with 401, and treating
    // it like any other request would send the connector round in circles; the single token
    // request counted below rules that out.
    fake.Fail("POST", "/oauth2/v3/token", 401, "{\"error\": \"unauthorized_client\"}");
    EXPECT_EQ(2, drive.ListFolder(L"root"));
    EXPECT_EQ(1u, fake.Requests("/oauth2/v3/token").size());
    ASSERT_EQ(1u, recorder.Errors.size());
    // The token endpoint gives its error as a plain string, not as an object with a message, and
    // the connector has to read this form too.
    EXPECT_EQ(L"Authorization Error: unauthorized_client", recorder.Errors[0]);
}

TEST_F(GoogleDriveTest, ListingsComeInPagesWithIdsKindsSizesAndTimes)
{
    std::vector<std::string> entries;
    // Together with the three entries below this makes 250, so pages of 100 come as 100, 100 and
    // 50, in three requests. The names sort in the same order as the index, which the checks by
    // position rely on.
    for (int i = 0; i < 247; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%03d", i);
        entries.push_back(std::string("{\"path\": \"") + name + "\", \"size\": " + std::to_string(i) +
                          ", \"mtime\": " + std::to_string(1600000000 + i) + ".75}");
    }
    entries.push_back("{\"path\": \"o-folder\", \"folder\": true}");
    // A Google document: it is listed as a file, not a folder, and without a size in its data it
    // has to come out as size 0.
    entries.push_back("{\"path\": \"p-doc\", \"mime\": \"application/vnd.google-apps.document\"}");
    entries.push_back("{\"path\": \"q-last\", \"size\": 5}");
    const auto ids = fake.Seed(entries);
    fake.ClearLog();
    ASSERT_EQ(0, drive.ListFolder(L"/")) << recorder.AllErrors();
    ASSERT_EQ(250u, recorder.Entries.size());
    const auto pages = fake.Requests("/drive/v3/files");
    ASSERT_EQ(3u, pages.size());
    EXPECT_NE(std::string::npos, pages[0].Path.find("q='root'+in+parents+and+trashed=false"));
    EXPECT_NE(std::string::npos, pages[0].Path.find("fields=nextPageToken,files(id,modifiedTime,size,name,mimeType)"));
    EXPECT_NE(std::string::npos, pages[0].Path.find("pageSize=100"));
    EXPECT_NE(std::string::npos, pages[1].Path.find("&pageToken=pt-"));
    // The page token holds a slash and an equals sign. Sent raw, they could be misread as part of
    // the address.
    EXPECT_NE(std::string::npos, pages[1].Path.find("%2F%3D"));  // the token as one encoded component
    for (int i = 0; i < 247; ++i) {
        const auto& e = recorder.Entries[i];
        EXPECT_EQ(Utf8ToWide(ids[i]), e.Entry);
        EXPECT_TRUE(e.IdMark);
        EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), e.Attributes);
        EXPECT_EQ(static_cast<uint64_t>(i), e.Size);
        // Windows file time counts 100 ns units from 1601, and the first constant is the distance
        // to 1970. For i = 0 the result is 132444736000000000; keeping the .75 of the seeded time
        // would add 7500000.
        EXPECT_EQ(116444736000000000ull + (1600000000ull + i) * 10000000ull, e.Time);  // fraction dropped
    }
    EXPECT_EQ(L"o-folder", recorder.Entries[247].Name);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY), recorder.Entries[247].Attributes);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), recorder.Entries[248].Attributes);
    EXPECT_EQ(0u, recorder.Entries[248].Size);
    EXPECT_EQ(L"q-last", recorder.Entries[249].Name);
}

TEST_F(GoogleDriveTest, AStoppedOrFailedListingEndsWhereItWas)
{
    std::vector<std::string> entries;
    // Starting at 1000 gives every name four digits. The 150 entries fill one page and half of a
    // second.
    for (int i = 0; i < 150; ++i) entries.push_back("{\"path\": \"e" + std::to_string(1000 + i) + "\"}");
    fake.Seed(entries);
    fake.ClearLog();
    // The recorder asks to stop at the third entry. The listing must then return 1 and not fetch
    // the second page, hence one request.
    recorder.StopAfter = 3;
    EXPECT_EQ(1, drive.ListFolder(L"root"));
    EXPECT_EQ(3u, recorder.Entries.size());
    EXPECT_EQ(1u, fake.Requests("/drive/v3/files").size());

    recorder.StopAfter = -1;
    recorder.Entries.clear();
    // The prefix runs up to pageToken=, so the first page passes and only the second fails. The
    // parameters must match the connector's query letter for letter, or the rule never applies.
    fake.Fail("GET", "/drive/v3/files?q='root'+in+parents+and+trashed=false&fields=nextPageToken,files(id,"
                     "modifiedTime,size,name,mimeType)&pageSize=100&pageToken=",
              500, ErrorBody(500, "Backend Error"), 6);  // more than the retries
    EXPECT_EQ(2, drive.ListFolder(L"root"));
    // Entries already delivered from the first page stay delivered; the failure shows in the
    // result and in one report.
    EXPECT_EQ(100u, recorder.Entries.size());
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"Backend Error", recorder.Errors[0]);
}

// A name too long for Windows is reported and skipped; names a folder holds
// more than once (in any case) are all listed, each with its own id: the
// compare decides what becomes of them.
TEST_F(GoogleDriveTest, LongNamesAreReportedAndSkippedRepeatedNamesAllListed)
{
    // The first name has 300 characters, more than the 255 a Windows file name may have. Its id,
    // ids[0], must therefore be missing from the result.
    const std::vector<std::string> ids =
        fake.Seed({"{\"path\": \"" + std::string(300, 'x') + "\"}", "{\"path\": \"Twin.txt\"}",
                   "{\"path\": \"twin.TXT\"}", "{\"path\": \"Twin.txt\"}"});
    // The skipped name does not make the listing a failure: the result is 0 although an error is
    // reported.
    EXPECT_EQ(0, drive.ListFolder(L"root"));
    // Multisets ignore the order of the listing yet keep repeats; a plain set would fold the two
    // entries named "Twin.txt" into one and hide a lost entry.
    std::multiset<std::wstring> names, entries;
    for (const auto& e : recorder.Entries) {
        names.insert(e.Name);
        entries.insert(e.Entry);
    }
    EXPECT_EQ((std::multiset<std::wstring>{L"Twin.txt", L"Twin.txt", L"twin.TXT"}), names);
    EXPECT_EQ((std::multiset<std::wstring>{Utf8ToWide(ids[1]), Utf8ToWide(ids[2]), Utf8ToWide(ids[3])}), entries);
    EXPECT_EQ(1u, recorder.Errors.size()) << recorder.AllErrors();
}

TEST_F(GoogleDriveTest, UploadsCreateAndReplaceFilesWithTheirTimes)
{
    // The last character is a surrogate pair, two wchar_t units that must become one UTF-8
    // sequence on the way out.
    const std::wstring folderName = L"Dossier \u00e9t\u00e9 \xD83D\xDE00";
    std::wstring folderId;
    ASSERT_EQ(0, drive.CreateFolder(folderName, L"root", &folderId)) << recorder.AllErrors();
    struct SCase {
        std::wstring Name;
        std::string Bytes;
    };
    // The rows cover an empty body, and a name whose quotes and backslash must be escaped in the
    // JSON part. Unescaped, they would break the metadata or change the stored name.
    const SCase cases[] = {{L"plain.txt", "plain"},
                           {L"empty.txt", ""},
                           {L"\u65e5\u672c \"quoted\" \\ \xD83D\xDE80.bin", fakecloud::Pattern(70000, 3)}};
    const SYSTEMTIME time = fakecloud::Utc(2021, 3, 4, 5, 6, 7);
    for (const SCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Name));
        fake.ClearLog();
        ASSERT_EQ(0, UploadBytes(folderId, c.Name, c.Bytes, &time)) << recorder.AllErrors();
        const auto posts = fake.Requests("/upload/drive/v3/files", "POST");
        ASSERT_EQ(1u, posts.size());
        EXPECT_NE(std::string::npos, posts[0].Body.find("\"parents\": [\"" + WideToUtf8(folderId) + "\"]"));
    }
    // A replacement names the file by id and sends no parents.
    const std::string plainId = fake.Find("plain.txt", WideToUtf8(folderId)).Id;
    fake.ClearLog();
    const SYSTEMTIME later = fakecloud::Utc(2022, 5, 6, 7, 8, 9);
    // The part after the bar selects the existing item and turns the request into a PATCH on its
    // id.
    ASSERT_EQ(0, UploadBytes(folderId, L"plain.txt|" + Utf8ToWide(plainId), "replaced", &later));
    const auto patches = fake.Requests("/upload/drive/v3/files/" + plainId, "PATCH");
    ASSERT_EQ(1u, patches.size());
    EXPECT_EQ(std::string::npos, patches[0].Body.find("parents"));

    drive.ListCallback = SRecorder::List;
    ASSERT_EQ(0, drive.ListFolder(folderId));
    ASSERT_EQ(3u, recorder.Entries.size());
    for (const auto& e : recorder.Entries) {
        std::string expected = e.Name == L"plain.txt" ? "replaced" : e.Name == L"empty.txt" ? "" : cases[2].Bytes;
        EXPECT_EQ(expected, fake.Content(WideToUtf8(e.Entry))) << WideToUtf8(e.Name);
        EXPECT_EQ(expected.size(), e.Size);
        // Only the replaced file carries the second time. The other two must still have the first,
        // so a replacement that touched its neighbours would show here.
        EXPECT_EQ(e.Name == L"plain.txt" ? fakecloud::Units(2022, 5, 6, 7, 8, 9) : fakecloud::Units(2021, 3, 4, 5, 6, 7),
                  e.Time);
    }
    // The order of the listing is not assumed: whichever of the three entries has the name is
    // picked. If none has it, the last one is compared and the check fails.
    EXPECT_EQ(cases[2].Name, recorder.Entries[0].Name == cases[2].Name   ? recorder.Entries[0].Name
                             : recorder.Entries[1].Name == cases[2].Name ? recorder.Entries[1].Name
                                                                         : recorder.Entries[2].Name);
}

TEST_F(GoogleDriveTest, TheUploadBodyIsFramedAsTheServiceExpects)
{
    const SYSTEMTIME time = fakecloud::Utc(2020, 1, 2, 3, 4, 5);
    fake.ClearLog();
    ASSERT_EQ(0, UploadBytes(L"root", L"abc.txt", "abc", &time));
    const auto posts = fake.Requests("/upload/drive/v3/files");
    ASSERT_EQ(1u, posts.size());
    const std::string b = kBoundary;
    // A new file is made under an id the service handed out.
    const std::string id = fake.Find("abc.txt").Id;
    // Exactly one request for ids comes before the upload, and it asks for ten at once.
    ASSERT_EQ(1u, fake.Requests("/drive/v3/files/generateIds?count=10&space=drive&type=files", "GET").size());
    // Spells out the body byte for byte: the JSON part, then the file part with its own
    // Content-Length of 3 for "abc", then the closing boundary with two more dashes. Any change to
    // spacing or line ends in the connector must be repeated here.
    const std::string expected = "--" + b + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n{\r\n\"name\": "
                                 "\"abc.txt\",\r\n\"parents\": [\"root\"],\r\n\"id\": \"" + id +
                                 "\",\r\n\"modifiedTime\": "
                                 "\"2020-01-02T03:04:05Z\"\r\n}\r\n\r\n--" + b +
                                 "\r\nContent-Type: application/octet-stream\r\nContent-Length: 3\r\n\r\nabc\r\n--" + b +
                                 "--";
    EXPECT_EQ(expected, posts[0].Body);
    EXPECT_EQ(static_cast<long long>(expected.size()), posts[0].BodyLength);
    EXPECT_EQ("/upload/drive/v3/files?uploadType=multipart&setModifiedTime=true", posts[0].Path);
    EXPECT_EQ("multipart/related; boundary=" + b, posts[0].Header("Content-Type"));
}

TEST_F(GoogleDriveTest, ACreateStoredWhoseAnswerIsLostMakesOneFileAndCountsAsDone)
{
    // The service stores the new file and the connection drops before its
    // answer: the create goes again under the same id, the service says
    // that id exists, and the item holding what was sent is the upload's.
    const std::string content = fakecloud::Pattern(150000, 7);
    // Applies to one request only, so the second POST gets a proper answer.
    fake.Control("drop_after_store", "{\"count\": 1}");
    fake.ClearLog();
    ASSERT_EQ(0, UploadBytes(L"root", L"once.bin", content)) << recorder.AllErrors();
    EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
    EXPECT_EQ(2u, fake.Requests("/upload/drive/v3/files", "POST").size());
    size_t named = 0;
    // Counts the items of that name, as the service allows several; finding one by name would not
    // reveal a duplicate.
    for (const auto& item : fake.Items()) named += item.Name == "once.bin";
    EXPECT_EQ(1u, named);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both contents of 150000 bytes.
    EXPECT_TRUE(fake.Content(fake.Find("once.bin").Id) == content);

    // Ids are asked for some at a time: the next new files take the rest.
    ASSERT_EQ(0, UploadBytes(L"root", L"next.bin", "next")) << recorder.AllErrors();
    // The log has not been cleared since before the first upload, so this one request has supplied
    // the ids for both files. The resend took no new id.
    EXPECT_EQ(1u, fake.Requests("/drive/v3/files/generateIds", "GET").size());

    // An "already exists" for an id whose item is not what was sent stands
    // as the service's refusal.
    recorder.Errors.clear();
    // Here nothing was stored before the 409, unlike the lost answer above. Taking every 409 for
    // success would lose the file without a word.
    fake.Fail("POST", "/upload/", 409,
              "{\"error\": {\"code\": 409, \"message\": \"A file already exists with the provided ID.\"}}");
    EXPECT_EQ(2, UploadBytes(L"root", L"refused.bin", "refused"));
    EXPECT_EQ("", fake.Find("refused.bin").Id);
    ASSERT_FALSE(recorder.Errors.empty());
    EXPECT_NE(std::wstring::npos, recorder.AllErrors().find("already exists")) << recorder.AllErrors();
}

TEST_F(GoogleDriveTest, ARefusedFirstAttemptSendsAndWritesTheWholeFileAgain)
{
    const std::string bytes = fakecloud::Pattern(300000, 5);
    // The first attempt is refused for its token after the source may already have been read. The
    // resend has to start at the beginning of the file again, or the stored content would come out
    // short.
    fake.Expire();
    ASSERT_EQ(0, UploadBytes(L"root", L"again.bin", bytes)) << recorder.AllErrors();
    const std::string id = fake.Find("again.bin").Id;
    EXPECT_EQ(bytes, fake.Content(id));

    // The same for the other direction: the refused answer must leave nothing in the target, so
    // that the second attempt yields exactly the stored bytes.
    fake.Expire();
    fake.ClearLog();
    std::string down;
    ASSERT_EQ(0, DownloadBytes(id, down)) << recorder.AllErrors();
    EXPECT_EQ(bytes.size(), down.size());
    EXPECT_TRUE(bytes == down);
    EXPECT_EQ(2u, fake.Requests("/drive/v2/files/" + id).size());

    // A range lands at its place in the target.
    FILE* target = _wfopen(Local(L"range.bin").c_str(), L"wb");
    // Both ends count: 10 to 19 is ten bytes, written from offset 10 on. The target thus has 20
    // bytes, and only its second half is compared.
    ASSERT_EQ(0, drive.Download(Utf8ToWide(id), target, 10, 19));
    fclose(target);
    std::string range;
    qlmtest::ReadFileBytes(Local(L"range.bin"), range);
    ASSERT_EQ(20u, range.size());
    EXPECT_EQ(bytes.substr(10, 10), range.substr(10));
}

TEST_F(GoogleDriveTest, DeletesTrashOrRemoveAndKeepFoldersThatStillHoldEntries)
{
    const auto ids = fake.Seed({"{\"path\": \"gone.txt\"}", "{\"path\": \"trashed.txt\"}",
                                "{\"path\": \"full/child.txt\"}", "{\"path\": \"empty\", \"folder\": true}"});
    // This folder was never seeded by itself. It exists because of the path "full/child.txt", so
    // its id has to be looked up.
    const std::string full = fake.Find("full").Id;
    fake.ClearLog();
    // The last two arguments say whether the item is a folder and whether it goes to the trash.
    // Without the trash the item is removed by a DELETE request.
    EXPECT_EQ(0, drive.Delete(Utf8ToWide(ids[0]).c_str(), L"/gone.txt", false, false));
    EXPECT_EQ(1u, fake.Requests("/drive/v3/files/" + ids[0], "DELETE").size());
    // Moving to the trash must not send a DELETE, which would remove the item for good; the item
    // can still be found, marked as trashed.
    EXPECT_EQ(0, drive.Delete(Utf8ToWide(ids[1]).c_str(), L"/trashed.txt", false, true));
    EXPECT_TRUE(fake.Requests("/drive/v3/files/" + ids[1], "DELETE").empty());
    EXPECT_TRUE(fake.Find("trashed.txt").Trashed);
    EXPECT_EQ("", fake.Find("gone.txt").Id);

    // The service itself would delete a folder with all it holds, so the refusal has to come from
    // the connector. The report names the path, and the child must still be there.
    EXPECT_EQ(2, drive.Delete(Utf8ToWide(full).c_str(), L"/full", true, false));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_NE(std::wstring::npos, recorder.Errors[0].find(L"/full"));
    EXPECT_NE("", fake.Find("child.txt", full).Id);
    EXPECT_EQ(0, drive.Delete(Utf8ToWide(ids[3]).c_str(), L"/empty", true, false));
    EXPECT_EQ("", fake.Find("empty").Id);
}

TEST_F(GoogleDriveTest, ACancelEndsATransferSilentlyAndTheNextCallWorks)
{
    const std::string bytes = fakecloud::Pattern(3 * 1024 * 1024, 9);
    const std::string id = fake.Seed({"{\"path\": \"big.bin\", \"size\": 3000000}"})[0];
    // Both transfers are slowed down so that they are still running when the cancel comes after
    // 800 ms.
    fake.Slow("/upload/", 0.05);
    fake.Slow("/drive/v2/files/", 0.05);
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            drive.Cancel();
        });
        std::string down;
        // A cancel returns 2 like a failure; what sets it apart is that no error is reported.
        EXPECT_EQ(2, upload ? UploadBytes(L"root", L"half.bin", bytes) : DownloadBytes(id, down));
        // Joined before the next round, so that a late cancel cannot hit the following transfer.
        canceller.join();
        EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
        // A cancelled upload must leave no partial item on the service.
        EXPECT_EQ("", fake.Find("half.bin").Id);
    }
    // The cancel ends only the call it hit: the same connector has to work again without a new
    // sign-in.
    EXPECT_EQ(0, drive.ListFolder(L"root"));
}

TEST_F(GoogleDriveTest, RateLimitsAndServerTroubleAreWaitedOutAndTheRequestsComplete)
{
    const std::string kept = fake.Seed({"{\"path\": \"kept.bin\", \"size\": 10}"})[0];
    const std::string content = fakecloud::Pattern(200000, 3);
    const std::string listing = "/drive/v3/files?q=";
    std::string bytes;
    // Rule sets up the trouble and Operation runs the call. Both are stored as functions so that
    // they run inside the loop, after the log has been cleared, and not while the table is being
    // built. They capture by reference, so the locals above must outlive them.
    struct SCase {
        const char* Name;
        std::function<void()> Rule;
        std::function<int32_t()> Operation;
        const char* Method;
        std::string Prefix;
        int32_t Result;
        size_t Sent;
        size_t Errors;
    };
    // The order of the rows matters: the 502 row replaces the content of kept.bin, and the 504 row
    // then downloads that new content, which the check on bytes after the loop relies on. Sent is
    // 2 for one refusal and one resend, and 1 where the refusal stands.
    const SCase cases[] = {
        {"user rate limit", [&] { fake.Throttle("GET", listing, 403, -1); }, [&] { return drive.ListFolder(L"root"); },
         "GET", listing, 0, 2, 0},
        {"rate limit", [&] { fake.Throttle("GET", listing, 429, -1); }, [&] { return drive.ListFolder(L"root"); },
         "GET", listing, 0, 2, 0},
        {"listing 500", [&] { fake.Fail("GET", listing, 500, "backend error"); },
         [&] { return drive.ListFolder(L"root"); }, "GET", listing, 0, 2, 0},
        {"new file 503", [&] { fake.Fail("POST", "/upload/", 503, "backend error"); },
         [&] { return UploadBytes(L"root", L"new.bin", content); }, "POST", "/upload/", 0, 2, 0},
        {"new file 500: sent again from the beginning", [&] { fake.Fail("POST", "/upload/", 500, "backend error"); },
         [&] { return UploadBytes(L"root", L"again.bin", content); }, "POST", "/upload/", 0, 2, 0},
        {"new content 502", [&] { fake.Fail("PATCH", "/upload/", 502, "bad gateway"); },
         [&] { return UploadBytes(L"root", Utf8ToWide("kept.bin|" + kept), content); }, "PATCH", "/upload/", 0, 2,
         0},
        {"download 504", [&] { fake.Fail("GET", "/drive/v2/files/", 504, "timeout"); },
         [&] { return DownloadBytes(kept, bytes); }, "GET", "/drive/v2/files/", 0, 2, 0},
        // A folder made twice would be two folders: not sent again.
        {"new folder 500", [&] { fake.Fail("POST", "/upload/", 500, ErrorBody(500, "Backend Error")); },
         [&] { return drive.CreateFolder(L"made", L"root", nullptr); }, "POST", "/upload/", 2, 1, 1},
        // A refusal that is no rate limit stands.
        {"403 forbidden", [&] { fake.Fail("GET", listing, 403, ErrorBody(403, "Forbidden")); },
         [&] { return drive.ListFolder(L"root"); }, "GET", listing, 2, 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        recorder.Errors.clear();
        recorder.Notices.clear();
        fake.ClearLog();
        c.Rule();
        EXPECT_EQ(c.Result, c.Operation()) << recorder.AllErrors();
        EXPECT_EQ(c.Sent, fake.Requests(c.Prefix, c.Method).size());
        EXPECT_EQ(c.Errors, recorder.Errors.size()) << recorder.AllErrors();
        // Each wait before a resend gives one notice: two requests make one notice, a refusal that
        // stands makes none.
        EXPECT_EQ(c.Sent - 1, recorder.Notices.size());
        fake.Control("clear_rules");
    }
    // Each upload made its one file, whole.
    size_t copies = 0;
    // One file for each of the two names gives 2. A resend stored as a second file would give 3.
    for (const auto& item : fake.Items()) copies += item.Name == "again.bin" || item.Name == "new.bin";
    EXPECT_EQ(2u, copies);
    EXPECT_TRUE(fake.Content(fake.Find("again.bin").Id) == content);
    EXPECT_TRUE(fake.Content(kept) == content);
    EXPECT_TRUE(bytes == content);
    EXPECT_EQ("", fake.Find("made").Id);
}

TEST(GoogleDrivePaths, HelpersFollowTheLocationForm)
{
    // No sign-in and no service are needed, since the helpers work on the strings alone.
    CGoogleDrive drive;
    struct SCase {
        int Kind;  // 0 join, 1 append, 2 to local, 3 to remote
        std::wstring Start, Argument, Expected;
    };
    // Join and append differ when a part is empty: joining "" and "b" gives "/b" but appending
    // gives "b", and joining "/a" with "" gives "/a/" while appending leaves "/a". Doubled slashes
    // at the end of the start are folded, and the conversions turn the separators round.
    const SCase cases[] = {
        {0, L"/a//", L"b", L"/a/b"},   {0, L"", L"b", L"/b"},          {0, L"/a", L"", L"/a/"},
        {1, L"/a/", L"b", L"/a/b"},    {1, L"/a", L"/b", L"/a/b"},     {1, L"", L"b", L"b"},
        {1, L"/a", L"", L"/a"},        {2, L"C:\\x", L"a/b", L"C:\\x\\a\\b"},
        {2, L"C:\\x", L"/a/b", L"C:\\x\\a\\b"}, {2, L"C:\\x", L"", L"C:\\x"},
        {3, L"/r//", L"\\a\\b", L"/r/a/b"}, {3, L"/r", L"a\\b", L"/r/a/b"}, {3, L"/r", L"", L"/r"},
    };
    for (const SCase& c : cases) {
        // The helpers change their first argument in place, so each case works on a copy and the
        // start remains available for the failure message.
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

TEST(ServiceTimes, FractionsAreDroppedAndOffsetsApplied)
{
    struct SCase {
        const wchar_t* Text;
        uint64_t Expected;
    };
    // The offset is subtracted to reach UTC: 10:20:30.5+02:00 becomes 08:20:30, and 23:50 with
    // -01:30 becomes 01:20 on the next day. Text that is no valid time, such as month 13, gives 0
    // and not a made-up date.
    const SCase cases[] = {
        {L"2024-05-01T10:20:30Z", fakecloud::Units(2024, 5, 1, 10, 20, 30)},
        {L"2024-05-01T10:20:30.999Z", fakecloud::Units(2024, 5, 1, 10, 20, 30)},
        {L"2024-05-01T10:20:30.5+02:00", fakecloud::Units(2024, 5, 1, 8, 20, 30)},
        {L"2024-05-01T23:50:00-01:30", fakecloud::Units(2024, 5, 2, 1, 20, 0)},
        {L"2024-13-01T10:20:30Z", 0},
        {L"not a time", 0},
    };
    for (const SCase& c : cases) {
        const FILETIME t = ParseServiceTime(c.Text);
        // The time comes in two 32-bit halves. The high one is widened before the shift, as
        // shifting a 32-bit value by 32 is undefined.
        EXPECT_EQ(c.Expected, (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) << WideToUtf8(c.Text);
    }
}
