// The Dropbox connector against the loopback fake provider: sign-in with
// stored credentials, listings page by page, transfers with times, token
// renewal, errors in the service's forms and cancel.
// Test peers: dropbox
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "FakeDropbox.h"
#include "SameBytes.h"

using fakedropbox::SAccount;
using fakedropbox::SRequest;

namespace {

// One listing entry copied out of the WIN32_FIND_DATAW record, with the split 32-bit halves of
// size and time joined, so that a test can compare entries after the listing has ended.
struct SDropboxListed {
    std::wstring Name;
    bool Folder = false;
    uint64_t Size = 0;
    uint64_t Time = 0;
};

// Collects what the connector reports through its callbacks. The static methods get the recorder
// back through the data pointer, so it must outlive every operation of the connector it is
// registered with.
struct SDropboxRecorder {
    std::vector<SDropboxListed> Entries;
    std::vector<std::wstring> Errors;
    std::vector<std::wstring> Notices;
    // Atomic because a cancelling thread polls it while the operation is still running; the
    // vectors are not shared that way and are read once the operation has returned.
    std::atomic<int> NoticeCount{0};
    std::vector<std::pair<std::string, std::string>> Tokens;
    // A negative value lets a listing run to its end. A value of 10 makes List answer false on the
    // tenth entry, so exactly ten are recorded.
    int StopAfter = -1;

    // Checks the record as it arrives and stores a copy. The result tells the connector whether to
    // go on: true for more entries, false to stop.
    static bool List(const std::wstring& entry, WIN32_FIND_DATAW* record, void* data)
    {
        auto* r = static_cast<SDropboxRecorder*>(data);
        EXPECT_EQ(entry, record->cFileName);
        EXPECT_EQ(std::wstring(L"0"), record->cAlternateFileName);
        SDropboxListed listed;
        listed.Name = record->cFileName;
        // Compared for equality, not tested as a bit: a folder must carry the directory attribute
        // and nothing else, and the next check asks the same of files with the normal attribute.
        listed.Folder = record->dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY;
        EXPECT_TRUE(listed.Folder || record->dwFileAttributes == FILE_ATTRIBUTE_NORMAL);
        listed.Size = (static_cast<uint64_t>(record->nFileSizeHigh) << 32) | record->nFileSizeLow;
        listed.Time = (static_cast<uint64_t>(record->ftLastWriteTime.dwHighDateTime) << 32) |
                      record->ftLastWriteTime.dwLowDateTime;
        r->Entries.push_back(listed);
        // The entry is stored before the count is compared, so the entry that reaches the limit is
        // still part of the result.
        return r->StopAfter < 0 || static_cast<int>(r->Entries.size()) < r->StopAfter;
    }
    // Each reported error must come with code 0; the tests tell failures apart by the operation's
    // result and by the message.
    static void Error(int32_t code, const std::wstring& message, void* data)
    {
        EXPECT_EQ(0, code);
        static_cast<SDropboxRecorder*>(data)->Errors.push_back(message);
    }
    // Receives the new credentials after an exchange or renewal: first the access token, then the
    // text to store for the next sign-in.
    static void Token(const std::string& first, const std::string& second, void* data)
    {
        static_cast<SDropboxRecorder*>(data)->Tokens.emplace_back(first, second);
    }
    static void Notice(const std::wstring& message, void* data)
    {
        auto* r = static_cast<SDropboxRecorder*>(data);
        r->Notices.push_back(message);
        // Raised after the message is stored, on the connector's thread; a test that waits for
        // this count knows that a retry has been announced.
        ++r->NoticeCount;
    }
    // Joins the errors, one to a line, for the failure output of an assertion.
    std::string AllErrors() const
    {
        std::string all;
        for (const auto& e : Errors) all += WideToUtf8(e) + "\n";
        return all;
    }
};

// 100 ns units since 1601 of a UTC time.
uint64_t Units(int year, int month, int day, int hour, int minute, int second)
{
    // Day of week and milliseconds stay zero. SystemTimeToFileTime ignores the first, and zero
    // milliseconds make the result a whole second, which is as fine as the times the service is
    // sent.
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Makes content that depends on position and seed, so that lost, repeated or swapped parts show up
// in a comparison. With seed 1 the first bytes are 7 and 138.
std::string Pattern(size_t n, int seed)
{
    std::string bytes(n, '\0');
    // Without the i / 4093 term the bytes would repeat every 256, and all chunks of 4 MiB would
    // look alike; swapping two of them would then go unnoticed.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 4093) % 256);
    return bytes;
}

// Gives each test an account of its own on the fake provider, a connector signed in to it and a
// recorder on the callbacks. Files can be placed and read behind the connector's back, so results
// are checked without trusting its own answers.
class DropboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so a peer that is not
        // running gives one clear message instead of many failed requests.
        ASSERT_FALSE(fakedropbox::Api().empty()) << "dropbox peer not running";
        // Pages of 300 entries let a folder of moderate size need several requests; tests that
        // want shorter pages change the setting themselves.
        account = SAccount::Make("\"page_size\": 300");
        account.Connect(dropbox);
        dropbox.ListCallback = SDropboxRecorder::List;
        // Listings have a data pointer of their own, so a test can swap the list callback and its
        // data while errors, tokens and notices still reach the recorder.
        dropbox.ListData = &recorder;
        dropbox.ErrorCallback = SDropboxRecorder::Error;
        dropbox.TokenCallback = SDropboxRecorder::Token;
        dropbox.RetryCallback = SDropboxRecorder::Notice;
        // Shared by the error, token and retry callbacks, which all cast it to SDropboxRecorder;
        // it must not point to anything else while they are set.
        dropbox.CallbackData = &recorder;
        // Backing off takes milliseconds here; a Retry-After is kept.
        dropbox.Retry.FirstBackoffMs = 5;
    }

    // A file of the account, written directly into its folder.
    void PutRemote(const std::wstring& path, const std::string& bytes)
    {
        // The remote path must start with '/', which becomes the separator after the account's
        // root: "/big/f" is read as the root followed by "\big\f".
        std::wstring local = account.Root;
        for (wchar_t c : path) local += c == L'/' ? L'\\' : c;
        ASSERT_TRUE(qlmtest::WriteFileBytes(local, bytes));
    }
    // Reads the stored file directly. A missing file gives "<missing>", so it cannot be confused
    // with an empty one.
    std::string ReadRemote(const std::wstring& path)
    {
        std::wstring local = account.Root;
        for (wchar_t c : path) local += c == L'/' ? L'\\' : c;
        std::string bytes;
        return qlmtest::ReadFileBytes(local, bytes) ? bytes : "<missing>";
    }
    std::wstring Local(const std::wstring& name) { return dir / name; }

    // Writes the bytes to a local file and uploads from it. The source stays open across the call
    // and is closed here, so the connector must not close it.
    int32_t UploadFile(const std::wstring& remote, const std::string& bytes, const SYSTEMTIME* time = nullptr)
    {
        EXPECT_TRUE(qlmtest::WriteFileBytes(Local(L"up.bin"), bytes));
        FILE* source = _wfopen(Local(L"up.bin").c_str(), L"rb");
        const int32_t result = dropbox.Upload(remote, L"", source, time);
        fclose(source);
        return result;
    }
    int32_t DownloadFile(const std::wstring& remote, std::string& bytes, uint64_t first = 0,
                         uint64_t last = kWholeFile)
    {
        // Opening with "wb" empties the file, so nothing of an earlier download can pass for the
        // result of this one.
        FILE* target = _wfopen(Local(L"down.bin").c_str(), L"wb");
        const int32_t result = dropbox.Download(remote, target, first, last);
        // Closed before the file is read back, as data still in the stream's buffer would
        // otherwise be missing from the bytes.
        fclose(target);
        // Read back after a failure too, so that a test can check what a failed download left in
        // the file.
        qlmtest::ReadFileBytes(Local(L"down.bin"), bytes);
        return result;
    }

    // Members are destroyed in reverse order, so the connector goes while its account and the
    // temporary folder still exist.
    qlmtest::TempDir dir;
    SAccount account;
    CDropBox dropbox;
    SDropboxRecorder recorder;
};

}  // namespace

// Authorize takes a stored access token as it is and does not ask the service about it; a token
// that is no longer good shows at the first request and is renewed there.
TEST_F(DropboxTest, AStoredTokenSignsInWithoutARequest)
{
    CDropBox other;
    account.Connect(other, false);
    // The first slot holds a code or a marked refresh token, the third the access token. As the
    // third is filled, the first is not looked at, whatever it says.
    std::vector<std::string> credentials = {"anything", "", "expired-or-not"};
    EXPECT_EQ(0, other.Authorize(credentials, true));
    EXPECT_EQ("expired-or-not", other.AccessToken);
    EXPECT_TRUE(account.Log().empty());
}

// With an empty access token Authorize exchanges the code in the first slot and rewrites the
// slots. What takes the code's place depends on whether the grant came with a refresh token.
TEST_F(DropboxTest, StoredGrantsAreExchangedOnceAndReplaced)
{
    // A code kept by an older file: tried once as a code, then replaced.
    struct SCase {
        bool Offline;
        bool Bogus;
    };
    // The cases in turn: a code that yields a refresh token, one that yields an access token
    // alone, and one the provider never issued.
    for (const SCase c : {SCase{true, false}, SCase{false, false}, SCase{false, true}}) {
        CDropBox other;
        account.Connect(other, false);
        SDropboxRecorder seen;
        other.TokenCallback = SDropboxRecorder::Token;
        other.ErrorCallback = SDropboxRecorder::Error;
        other.CallbackData = &seen;
        jsonxx::Object answer;
        answer.parse(account.Control("code", c.Offline ? "{\"offline\": true}" : "{\"offline\": false}"));
        const std::string code = c.Bogus ? "code-never-issued" : fakedropbox::Text(answer, "code");
        std::vector<std::string> credentials = {code, "", ""};
        if (c.Bogus) {
            EXPECT_EQ(2, other.Authorize(credentials, true));
            // A refused code must be reported differently from a renewal that failed, which ends
            // with this exact text.
            for (const auto& e : seen.Errors) EXPECT_NE(L"Authorization Error", e);
            EXPECT_TRUE(seen.Tokens.empty());
            // Nothing was granted, so the checks of the new credentials below do not apply.
            continue;
        }
        ASSERT_EQ(0, other.Authorize(credentials, true));
        EXPECT_FALSE(credentials[2].empty());
        if (c.Offline)
            EXPECT_EQ(0u, credentials[0].find(CDropBox::kRefreshTokenMark));
        else
            EXPECT_EQ("", credentials[0]);  // a used code is never sent again
        // One exchange gives one token report, and it must agree with the rewritten slots; a
        // caller that stores what the callback gives it keeps the same credentials.
        ASSERT_EQ(1u, seen.Tokens.size());
        EXPECT_EQ(credentials[2], seen.Tokens[0].first);
        EXPECT_EQ(credentials[0], seen.Tokens[0].second);
        // The log is not cleared between the cases, so the newest exchange is the last one in it.
        const SRequest exchange = account.Requests("/oauth2/token").back();
        EXPECT_EQ(std::string::npos, exchange.Body.find("Bearer"));
        // The redirect address goes into a form body, so its colon and slashes must be
        // percent-encoded.
        EXPECT_NE(std::string::npos, exchange.Body.find("redirect_uri=http%3A%2F%2Flocalhost%3A5491"));
    }
}

// The service wants an empty path for the root and a leading '/' for other folders. ListFolder
// must turn what a user types into that form: "root" in either case becomes "", and "a" becomes
// "/a".
TEST_F(DropboxTest, RootAndRelativeFoldersAreAskedForByTheirPath)
{
    struct SCase {
        const wchar_t* Folder;
        const char* Sent;
    };
    CreateDirectoryW((account.Root + L"\\a").c_str(), nullptr);
    const SCase cases[] = {{L"root", "\"\""}, {L"ROOT", "\"\""}, {L"", "\"\""}, {L"a", "\"\\/a\""}, {L"/a", "\"\\/a\""}};
    for (const SCase& c : cases) {
        // Leaves the log with the requests of this round, so that exactly one can be demanded
        // below.
        account.Control("clear_log");
        EXPECT_EQ(0, dropbox.ListFolder(c.Folder));
        const auto lists = account.Requests("/2/files/list_folder");
        ASSERT_EQ(1u, lists.size());
        // The whole body is compared, including line ends and the escaped slash, so any change to
        // how the connector builds its JSON shows here.
        EXPECT_EQ(std::string("{\r\n\"path\": ") + c.Sent + "\r\n}", lists[0].Body);
        EXPECT_EQ("Bearer " + account.AccessToken, lists[0].Header("Authorization"));
        EXPECT_EQ("application/json", lists[0].Header("Content-Type"));
        EXPECT_EQ("api", lists[0].Port);
    }
}

TEST_F(DropboxTest, ALargeFolderArrivesPageByPageWithEveryEntryOnce)
{
    CreateDirectoryW((account.Root + L"\\big").c_str(), nullptr);
    std::map<std::wstring, size_t> expected;
    for (int i = 0; i < 2500; ++i) {
        // Counting from 10000 gives all names the same length and makes each one unique.
        const std::wstring name = L"f" + std::to_wstring(10000 + i) + L".txt";
        // True for i = 7, 507, 1007, 1507 and 2007: five folders spread over different pages, each
        // with files listed before it.
        if (i % 500 == 7) {
            CreateDirectoryW((account.Root + L"\\big\\" + name).c_str(), nullptr);
            // Marks a folder in the map of sizes. The files have 0 to 12 bytes, so no real size
            // can equal it.
            expected[name] = ~size_t(0);
        } else {
            PutRemote(L"/big/" + name, std::string(i % 13, 'x'));
            expected[name] = i % 13;
        }
    }
    ASSERT_EQ(0, dropbox.ListFolder(L"/big"));
    EXPECT_TRUE(recorder.Errors.empty());
    ASSERT_EQ(2500u, recorder.Entries.size());
    std::map<std::wstring, int> seen;
    for (const SDropboxListed& e : recorder.Entries) {
        ++seen[e.Name];
        // Must come before the lookups below, since operator[] on the map would add an unknown
        // name instead of failing.
        ASSERT_EQ(1u, expected.count(e.Name));
        if (expected[e.Name] == ~size_t(0)) {
            EXPECT_TRUE(e.Folder);
            EXPECT_EQ(0u, e.Size);  // not the size of the file listed before it
            EXPECT_EQ(0u, e.Time);
        } else {
            EXPECT_FALSE(e.Folder);
            EXPECT_EQ(expected[e.Name], e.Size);
            // The files were written moments ago, so a plausible recent time is enough; an exact
            // one could not be known here.
            EXPECT_GT(e.Time, Units(2020, 1, 1, 0, 0, 0));
        }
    }
    for (const auto& pair : seen) EXPECT_EQ(1, pair.second);
    // 2500 entries at 300 to a page make nine pages: the first comes from list_folder and the
    // other eight from continue.
    EXPECT_EQ(8u, account.Requests("/2/files/list_folder/continue").size());

    // A callback that says stop ends the listing: no further page.
    account.Control("clear_log");
    recorder.Entries.clear();
    recorder.StopAfter = 10;
    // A listing stopped by its callback returns 1, which sets it apart from 0 for complete and 2
    // for failed or cancelled.
    EXPECT_EQ(1, dropbox.ListFolder(L"/big"));
    EXPECT_EQ(10u, recorder.Entries.size());
    // The tenth entry is still within the first page of 300, so no second page may be fetched.
    EXPECT_TRUE(account.Requests("/2/files/list_folder/continue").empty());
}

TEST_F(DropboxTest, ACancelBetweenTwoPagesEndsTheListing)
{
    for (int i = 0; i < 5; ++i) PutRemote(L"/f" + std::to_wstring(i), "x");
    // Five files at two to a page need three pages, so there is a page boundary at which the
    // cancel can take effect.
    account.Control("set", "{\"page_size\": 2}");
    struct SCancelling {
        CDropBox* Connector;
        int Seen = 0;
        static bool List(const std::wstring&, WIN32_FIND_DATAW*, void* data)
        {
            auto* self = static_cast<SCancelling*>(data);
            // Cancels on the first entry alone and still answers true, so the listing ends through
            // the cancel and not through the callback's result.
            if (++self->Seen == 1)
                self->Connector->Cancel();  // as from another thread, while the page is read
            return true;
        }
    } cancelling{&dropbox};
    dropbox.ListCallback = SCancelling::List;
    dropbox.ListData = &cancelling;
    EXPECT_EQ(2, dropbox.ListFolder(L""));
    // The page already received is delivered to its end, so its second entry still arrives; the
    // cancel takes effect before the next request.
    EXPECT_EQ(2, cancelling.Seen);
    EXPECT_TRUE(account.Requests("/2/files/list_folder/continue").empty());
    EXPECT_TRUE(recorder.Errors.empty());
    // The next operation starts afresh.
    cancelling.Seen = 5;
    // Seen goes on from 5 and cannot come to 1 again, so nothing cancels this run. It succeeds
    // only if the earlier cancel does not stick to the connector.
    EXPECT_EQ(0, dropbox.ListFolder(L""));
}

// A caller that took a partial listing for a whole one could treat the absent files as deleted, so
// each broken answer must give result 2 and a single error.
TEST_F(DropboxTest, AListingNeverReadsAsCompleteWhenItIsNot)
{
    for (int i = 0; i < 5; ++i) PutRemote(L"/f" + std::to_wstring(i), "x");
    account.Control("set", "{\"page_size\": 2}");
    struct SCase {
        const char* Rule;
        const wchar_t* Message;
    };
    // In order: trouble that outlasts the first try and five retries, a page without entries, more
    // entries promised without a cursor to fetch them, JSON cut off inside "false", and a refusal
    // by the service. Rules on continue work because the folder has more than one page.
    const SCase cases[] = {
        {"{\"path\": \"/2/files/list_folder/continue\", \"status\": 500, \"body\": \"server trouble\", \"content_type\": "
         "\"text/plain\", \"count\": 6}",
         L"server trouble"},
        {"{\"path\": \"/2/files/list_folder/continue\", \"status\": 200, \"body\": \"{\\\"has_more\\\": false}\"}",
         L"could not be read"},
        {"{\"path\": \"/2/files/list_folder\", \"status\": 200, \"body\": \"{\\\"entries\\\": [], \\\"has_more\\\": "
         "true}\"}",
         L"no way to reach them"},
        {"{\"path\": \"/2/files/list_folder/continue\", \"status\": 200, \"body\": \"{\\\"entries\\\": [{\\\"name\\\": "
         "\\\"x\\\"}], \\\"has_more\\\": fal\"}",
         L"could not be read"},
        {"{\"path\": \"/2/files/list_folder\", \"status\": 409, \"body\": \"{\\\"error_summary\\\": "
         "\\\"path/not_found/..\\\"}\"}",
         L"path/not_found/.."},
    };
    for (const SCase& c : cases) {
        recorder.Errors.clear();
        account.Control("rule", c.Rule);
        EXPECT_EQ(2, dropbox.ListFolder(L"")) << c.Rule;
        ASSERT_EQ(1u, recorder.Errors.size()) << c.Rule;
        // Looks for a part of the message, as the text around it is not this test's concern.
        EXPECT_NE(std::wstring::npos, recorder.Errors[0].find(c.Message)) << c.Rule;
    }
}

TEST_F(DropboxTest, UnusableEntriesAreSkippedAndReportedAndOddValuesReadAsZero)
{
    // Longer than the 260 characters cFileName has room for, terminator included, so this name
    // cannot be handed on whole.
    const std::string longName(300, 'n');
    // The text is unescaped three times: by C++, by the control request and by the connector.
    // Eight backslashes in the source become four, then two, and at last the single one in the
    // name a\b.
    const std::string body =
        "{\\\"entries\\\": [{\\\".tag\\\": \\\"file\\\", \\\"name\\\": \\\"ok.txt\\\", \\\"size\\\": 5, "
        "\\\"client_modified\\\": \\\"2021-03-04T05:06:07Z\\\"}, {\\\"name\\\": \\\"..\\\"}, {\\\"name\\\": "
        "\\\"a\\\\\\\\b\\\"}, {\\\"name\\\": \\\"con.txt\\\"}, {\\\"name\\\": \\\"" + longName + "\\\"}, 5, "
        "{\\\"size\\\": 3}, {\\\".tag\\\": \\\"file\\\", \\\"name\\\": \\\"neg\\\", \\\"size\\\": -5}, {\\\".tag\\\": "
        "\\\"file\\\", \\\"name\\\": \\\"frac\\\", \\\"size\\\": 1.5, \\\"client_modified\\\": \\\"yesterday\\\"}, "
        "{\\\".tag\\\": \\\"FOLDER\\\", \\\"name\\\": \\\"dir\\\"}], \\\"has_more\\\": false}";
    account.Control("rule", "{\"path\": \"/2/files/list_folder\", \"status\": 200, \"body\": \"" + body + "\"}");
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    // Of ten items four are usable: ok.txt, neg, frac and dir. Odd values do not cost an entry its
    // place; a name Windows cannot hold does.
    ASSERT_EQ(4u, recorder.Entries.size());
    EXPECT_EQ(L"ok.txt", recorder.Entries[0].Name);
    EXPECT_EQ(5u, recorder.Entries[0].Size);
    EXPECT_EQ(Units(2021, 3, 4, 5, 6, 7), recorder.Entries[0].Time);
    EXPECT_EQ(L"neg", recorder.Entries[1].Name);
    // A size that is not a whole number of zero or more reads as 0; here it was -5, and 1.5 for
    // the next entry.
    EXPECT_EQ(0u, recorder.Entries[1].Size);
    EXPECT_EQ(L"frac", recorder.Entries[2].Name);
    EXPECT_EQ(0u, recorder.Entries[2].Size);
    // The date "yesterday" cannot be parsed, so the time reads as 0 instead of failing the
    // listing.
    EXPECT_EQ(0u, recorder.Entries[2].Time);
    EXPECT_EQ(L"dir", recorder.Entries[3].Name);
    // The tag was sent as "FOLDER", so tags must be compared without regard to case.
    EXPECT_TRUE(recorder.Entries[3].Folder);
    ASSERT_EQ(4u, recorder.Errors.size());
    EXPECT_NE(std::wstring::npos, recorder.Errors[1].find(L"a\\b"));
}

TEST_F(DropboxTest, UploadsKeepTheirTimeAndReplaceInOneRequest)
{
    // The third field is the day of the week, so this is 14 July 2019, 08:09:10 and a half. The
    // half second is lost, as the time is sent in whole seconds.
    SYSTEMTIME time = {2019, 7, 0, 14, 8, 9, 10, 500};
    // The second content is much shorter than the first, so a replacement that left the old tail
    // in place would be noticed.
    const std::string first = Pattern(100000, 1), second = Pattern(777, 2);
    ASSERT_EQ(0, UploadFile(L"/up/f.bin", first, &time));
    EXPECT_EQ(first, ReadRemote(L"/up/f.bin"));
    ASSERT_EQ(0, dropbox.ListFolder(L"/up"));
    ASSERT_EQ(1u, recorder.Entries.size());
    EXPECT_EQ(Units(2019, 7, 14, 8, 9, 10), recorder.Entries[0].Time);
    EXPECT_EQ(first.size(), recorder.Entries[0].Size);

    account.Control("clear_log");
    ASSERT_EQ(0, UploadFile(L"/up/f.bin", second, &time));
    EXPECT_EQ(second, ReadRemote(L"/up/f.bin"));
    const auto log = account.Log();
    // Replacing through the overwrite mode leaves no moment without a file; a delete followed by
    // an upload could lose the old content if the upload failed.
    ASSERT_EQ(1u, log.size());  // no delete before it
    EXPECT_EQ("/2/files/upload", log[0].Path);
    EXPECT_EQ("content", log[0].Port);
    EXPECT_EQ("{\"path\":\"\\/up\\/f.bin\", \"mode\": \"overwrite\", \"client_modified\":\"2019-07-14T08:09:10Z\"}",
              log[0].Header("Dropbox-API-Arg"));
    EXPECT_EQ("777", log[0].Header("Content-Length"));
}

TEST_F(DropboxTest, DownloadsAskForARangeOnlyWhenTold)
{
    const std::string content = Pattern(300000, 3);
    PutRemote(L"/d.bin", content);
    std::string bytes;
    ASSERT_EQ(0, DownloadFile(L"/d.bin", bytes));
    EXPECT_TRUE(qlmtest::SameBytes(content, bytes));
    EXPECT_FALSE(account.Log().back().HasHeader("Range"));
    ASSERT_EQ(0, DownloadFile(L"/d.bin", bytes, 1000, 1999));
    // Both ends of the range are included: 1000 to 1999 is 1000 bytes.
    EXPECT_EQ(content.substr(1000, 1000), bytes);
    EXPECT_EQ("bytes=1000-1999", account.Log().back().Header("Range"));
    EXPECT_EQ("content", account.Log().back().Port);
}

// The path of a transfer travels in an HTTP header as JSON, so it has to be plain ASCII there and
// still come out exactly on the other side.
TEST_F(DropboxTest, NamesWithAccentsEmojiQuotesAndLineEndsGoOutExactly)
{
    const std::wstring name = L"/Caf\xE9 \xD83D\xDE00 \x4E2D.txt";
    const std::string content = "accents and emoji";
    ASSERT_EQ(0, UploadFile(name, content));
    const std::string argument = account.Log().back().Header("Dropbox-API-Arg");
    for (unsigned char c : argument) EXPECT_LT(c, 0x7F);
    // The emoji lies beyond 16 bits and goes out as its two surrogates, each in an escape of its
    // own.
    EXPECT_NE(std::string::npos, argument.find("Caf\\u00e9 \\ud83d\\ude00 \\u4e2d.txt"));
    EXPECT_EQ(content, ReadRemote(name));
    std::string bytes;
    ASSERT_EQ(0, DownloadFile(name, bytes));
    EXPECT_EQ(content, bytes);
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Entries.size());
    // Listings give bare names, so the leading '/' of the path is dropped before comparing.
    EXPECT_EQ(name.substr(1), recorder.Entries[0].Name);

    // A long path goes out whole, never cut at some header length.
    const std::wstring longPath = L"/" + std::wstring(200, L'a') + L"/" + std::wstring(200, L'b') + L".txt";
    ASSERT_EQ(0, UploadFile(longPath, content));
    EXPECT_EQ(content, ReadRemote(longPath));
    EXPECT_NE(std::string::npos, account.Log().back().Header("Dropbox-API-Arg").find(std::string(200, 'b') + ".txt\""));

    // Quote, backslash and line end stay part of the name.
    const std::wstring odd = L"/a\"b\\c\n";
    ASSERT_EQ(0, dropbox.CreateFolder(odd, nullptr, nullptr));
    EXPECT_EQ("{\r\n\"path\": \"\\/a\\\"b\\\\c\\n\"\r\n}", account.Log().back().Body);
    ASSERT_EQ(0, dropbox.GetMetadata(WideToUtf8(odd), nullptr));
    // GetMetadata leaves the parsed answer in the connector's Json, so it must be read before the
    // next request is made.
    EXPECT_EQ(L"folder", dropbox.Json.get<jsonxx::WString>(".tag"));
    EXPECT_EQ(odd.substr(1), dropbox.Json.get<jsonxx::WString>("name"));
    ASSERT_EQ(0, dropbox.Delete(nullptr, odd, true, false));
    // Asking again must fail, which shows that the delete reached the folder with the odd name and
    // not one with a similar name.
    EXPECT_EQ(2, dropbox.GetMetadata(WideToUtf8(odd), nullptr));
}

TEST_F(DropboxTest, ARefusedTokenIsRenewedOnceAndTheRequestRepeated)
{
    PutRemote(L"/x.txt", "x");
    // Makes the provider refuse the token the connector holds, so the renewal has to start from
    // the refusal of a request.
    account.Control("expire");
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    // The refused request delivered nothing, so repeating it may not list the file twice.
    EXPECT_EQ(1u, recorder.Entries.size());
    const auto exchanges = account.Requests("/oauth2/token");
    ASSERT_EQ(1u, exchanges.size());
    EXPECT_NE(std::string::npos, exchanges[0].Body.find("grant_type=refresh_token"));
    ASSERT_EQ(1u, recorder.Tokens.size());
    EXPECT_EQ(dropbox.AccessToken, recorder.Tokens[0].first);
    // The refresh token stays the same and is reported again with its mark, ready to be stored as
    // the first credential.
    EXPECT_EQ(CDropBox::kRefreshTokenMark + account.RefreshToken, recorder.Tokens[0].second);
    const auto lists = account.Requests("/2/files/list_folder");
    ASSERT_EQ(2u, lists.size());
    // The account object keeps the token of the first sign-in, while the connector's own changes
    // on renewal; that tells the refused request from the repeated one.
    EXPECT_EQ("Bearer " + account.AccessToken, lists[0].Header("Authorization"));
    EXPECT_EQ("Bearer " + dropbox.AccessToken, lists[1].Header("Authorization"));
    EXPECT_NE(account.AccessToken, dropbox.AccessToken);

    // An upload refused after its whole body went out is sent whole again.
    account.Control("expire");
    // Large enough that sending it takes many reads of the source file, which must be back at its
    // start before the second try.
    const std::string content = Pattern(2 * 1024 * 1024 + 17, 5);
    ASSERT_EQ(0, UploadFile(L"/renewed.bin", content));
    EXPECT_TRUE(qlmtest::SameBytes(content, ReadRemote(L"/renewed.bin")));
    EXPECT_TRUE(recorder.Errors.empty());
}

TEST_F(DropboxTest, ARenewalThatDoesNotHelpEndsWithAnAuthorizationError)
{
    struct SCase {
        const char* Setting;
    };
    // In one case the renewal yields a token that is refused as well, in the other the renewal
    // itself is refused. Either must end with an error and not in a loop of renewals.
    for (const char* setting : {"{\"new_tokens_expired\": true}", "{\"refuse_refresh\": true}"}) {
        recorder.Errors.clear();
        account.Control("set", setting);
        account.Control("expire");
        EXPECT_EQ(2, dropbox.ListFolder(L"")) << setting;
        ASSERT_FALSE(recorder.Errors.empty()) << setting;
        EXPECT_EQ(L"Authorization Error", recorder.Errors.back()) << setting;
        // Error texts may be shown or logged, so neither the refresh token nor the access token
        // may appear in them.
        for (const auto& e : recorder.Errors) {
            EXPECT_EQ(std::wstring::npos, e.find(Utf8ToWide(account.RefreshToken)));
            EXPECT_EQ(std::wstring::npos, e.find(Utf8ToWide(dropbox.AccessToken)));
        }
    }
}

TEST_F(DropboxTest, FailuresAreReportedInTheServicesWords)
{
    std::string bytes;
    struct SCase {
        std::function<int32_t()> Operation;
        const char* Rule;
        std::wstring Message;
    };
    // Cases without a rule meet the provider's own refusal. Each message is the item's path, a
    // colon and what the service said, whether that came as a JSON summary or as plain text.
    const SCase cases[] = {
        {[&] { return dropbox.Delete(nullptr, L"/missing", false, false); }, nullptr,
         L"/missing: path_lookup/not_found/..."},
        {[&] { return dropbox.CreateFolder(L"/new", nullptr, nullptr); },
         "{\"path\": \"/2/files/create_folder\", \"status\": 500, \"body\": \"internal trouble\"}",
         L"/new: internal trouble"},
        {[&] { return DownloadFile(L"/missing.bin", bytes); }, nullptr, L"/missing.bin: path/not_found/..."},
        {[&] { return UploadFile(L"/u.bin", "abc"); },
         "{\"path\": \"/2/files/upload\", \"status\": 507, \"body\": \"insufficient_space\"}",
         L"/u.bin: insufficient_space"},
    };
    for (const SCase& c : cases) {
        // Also drops what an earlier case reported, since exactly one error is expected for each.
        recorder.Errors.clear();
        if (c.Rule)
            account.Control("rule", c.Rule);
        EXPECT_EQ(2, c.Operation());
        ASSERT_EQ(1u, recorder.Errors.size());
        EXPECT_EQ(c.Message, recorder.Errors[0]);
    }
    // A failed download leaves nothing of the error answer in the file.
    EXPECT_EQ("", bytes);

    recorder.Errors.clear();
    // Done last, because the setting stays on the connector and would affect whatever request came
    // after it.
    dropbox.CaFile = fakedropbox::OtherCaFile();
    EXPECT_EQ(2, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"XI2 60", recorder.Errors[0]);
}

// Cancels the connector from another thread once its transfer is moving.
class CCancelWhenMoving {
public:
    explicit CCancelWhenMoving(CDropBox& dropbox) : m_dropbox(dropbox)
    {
        // Set before the thread starts, so the first report of progress cannot be missed.
        dropbox.ProgressCallback = Moved;
        dropbox.ProgressData = this;
        m_thread = std::thread([this] {
            // Waits at most 3000 times 10 ms, about 30 seconds. If nothing moves by then the
            // cancel is sent all the same, so a stuck transfer still ends.
            for (int i = 0; i < 3000 && !m_moving; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Gives the transfer time to run into the provider's stall, so the cancel meets a
            // connection on which nothing moves.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            m_dropbox.Cancel();
        });
    }
    // The thread uses this object and the connector, so it is joined first. The callback is then
    // cleared, or a later transfer would call into an object that is gone.
    ~CCancelWhenMoving()
    {
        m_thread.join();
        m_dropbox.ProgressCallback = nullptr;
    }

private:
    static bool Moved(uint64_t, uint64_t, void* data)
    {
        static_cast<CCancelWhenMoving*>(data)->m_moving = true;
        // True lets the transfer go on; it must end through Cancel and not through this callback.
        return true;
    }
    CDropBox& m_dropbox;
    // Written by the callback during the transfer and read by the waiting thread, hence atomic.
    std::atomic<bool> m_moving{false};
    std::thread m_thread;
};

TEST_F(DropboxTest, CancelDuringALargeTransferKeepsTheOldRemoteFileAndReportsNothing)
{
    PutRemote(L"/big.bin", "old content");
    // The provider takes 1 MiB and then stops reading for 20 seconds, so the upload is certain to
    // be unfinished when the cancel comes.
    account.Control("rule", "{\"path\": \"/2/files/upload\", \"stall_after\": 1048576, \"seconds\": 20}");
    {
        // Lives for one transfer: leaving the block joins the thread, so a late cancel cannot hit
        // the operations that follow.
        CCancelWhenMoving canceller(dropbox);
        EXPECT_EQ(2, UploadFile(L"/big.bin", Pattern(30 * 1024 * 1024, 6)));
    }
    EXPECT_TRUE(recorder.Errors.empty());
    EXPECT_EQ("old content", ReadRemote(L"/big.bin"));
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Entries.size());
    // "old content" has 11 bytes; the cancelled upload has not touched the stored file.
    EXPECT_EQ(11u, recorder.Entries[0].Size);

    PutRemote(L"/large.bin", Pattern(8 * 1024 * 1024, 7));
    account.Control("rule", "{\"path\": \"/2/files/download\", \"stall_after\": 1048576, \"seconds\": 20}");
    std::string bytes;
    const auto start = std::chrono::steady_clock::now();
    {
        CCancelWhenMoving canceller(dropbox);
        EXPECT_EQ(2, DownloadFile(L"/large.bin", bytes));
    }
    // The stall alone lasts 20 seconds, so finishing within 10 shows that the cancel broke the
    // wait for data.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(recorder.Errors.empty());
    // The next operation works.
    ASSERT_EQ(0, DownloadFile(L"/big.bin", bytes));
    EXPECT_EQ("old content", bytes);
}

TEST_F(DropboxTest, ThrottledRequestsWaitAsTheServiceAsksAndComplete)
{
    PutRemote(L"/a.txt", "a");
    PutRemote(L"/b.txt", "b");
    CreateDirectoryW((account.Root + L"\\old").c_str(), nullptr);
    PutRemote(L"/old/x.txt", "x");
    // Only the answer's Retry-After can make the first wait short.
    dropbox.Retry.FirstBackoffMs = 60000;
    // The provider refuses one request and asks for a wait of one second, after which the rule is
    // used up.
    account.Control("rule", "{\"path\": \"/2/files/list_folder\", \"throttle\": 1}");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, dropbox.ListFolder(L"")) << recorder.AllErrors();
    // A lower bound alone: it shows that the wait was kept. A wait by the connector's own backoff
    // would have been a minute.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(3u, recorder.Entries.size());
    EXPECT_EQ(2u, account.Requests("/2/files/list_folder").size());
    ASSERT_EQ(1u, recorder.Notices.size());
    // The root is sent as an empty path but named "/" in messages, so the notice still says what
    // it is about.
    EXPECT_EQ(L"/: HTTP 429, trying again in 1.0 s (1 of 5)", recorder.Notices[0]);

    // Every kind of request waits its turn (Retry-After: 0 from here on).
    std::string bytes;
    account.Control("set", "{\"page_size\": 1}");
    struct SCase {
        const char* Path;
        std::function<int32_t()> Operation;
        size_t Sent;
    };
    // Order matters: the listing needs the root to hold just its three entries. They make two
    // continue requests, and the refused one makes three; each other operation is sent once in
    // vain and once for real.
    const SCase cases[] = {
        {"/2/files/list_folder/continue", [&] { return dropbox.ListFolder(L""); }, 3},  // three pages of one
        {"/2/files/upload", [&] { return UploadFile(L"/up.bin", "up"); }, 2},
        {"/2/files/download", [&] { return DownloadFile(L"/a.txt", bytes); }, 2},
        {"/2/files/create_folder", [&] { return dropbox.CreateFolder(L"/new", nullptr, nullptr); }, 2},
        {"/2/files/delete", [&] { return dropbox.Delete(nullptr, L"/old", true, false); }, 2},
        {"/2/files/get_metadata", [&] { return dropbox.GetMetadata("/b.txt", nullptr); }, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Path);
        recorder.Notices.clear();
        account.Control("clear_log");
        account.Control("rule", std::string("{\"path\": \"") + c.Path + "\", \"throttle\": 0}");
        EXPECT_EQ(0, c.Operation()) << recorder.AllErrors();
        EXPECT_EQ(c.Sent, account.Requests(c.Path).size());
        EXPECT_EQ(1u, recorder.Notices.size());
    }
    EXPECT_EQ("up", ReadRemote(L"/up.bin"));
    EXPECT_EQ("a", bytes);
    EXPECT_EQ("<missing>", ReadRemote(L"/old/x.txt"));
    EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
}

// Six refusals use up the first try and all five retries, so the request ends as a failure. A
// notice comes before each retry, which makes five, and none follows the last refusal.
TEST_F(DropboxTest, ThrottlingThatGoesOnEndsTheRequestNamingTheItem)
{
    account.Control("rule", "{\"path\": \"/2/files/upload\", \"throttle\": 0, \"count\": 6}");
    EXPECT_EQ(2, UploadFile(L"/t.bin", "t"));
    EXPECT_EQ(6u, account.Requests("/2/files/upload").size());
    EXPECT_EQ(5u, recorder.Notices.size());
    // The service's summary, not its whole JSON answer.
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"/t.bin: too_many_requests/..", recorder.Errors[0]);
    EXPECT_EQ("<missing>", ReadRemote(L"/t.bin"));
}

// Listings, downloads and overwriting uploads can be repeated without changing the outcome, so
// they are retried on 5xx answers. Creating and deleting are repeated only when the service says
// it did not take the request.
TEST_F(DropboxTest, ServerTroubleIsRetriedWhereARepeatIsHarmless)
{
    PutRemote(L"/d.txt", "d");
    PutRemote(L"/gone.txt", "g");
    // Larger than the 1 MiB after which one rule drops the connection, so that upload breaks in
    // the middle of its body.
    const std::string big = Pattern(3 * 1024 * 1024 + 11, 8);
    std::string bytes;
    struct SCase {
        const char* Rule;
        const char* Path;
        std::function<int32_t()> Operation;
        int32_t Result;
        // Counts the requests the provider logged, which is not the number of tries when a
        // connection broke before the whole body was in.
        size_t Sent;
        std::vector<std::wstring> Errors;
    };
    const SCase cases[] = {
        {"\"status\": 500", "/2/files/list_folder", [&] { return dropbox.ListFolder(L""); }, 0, 2, {}},
        {"\"status\": 503", "/2/files/download", [&] { return DownloadFile(L"/d.txt", bytes); }, 0, 2, {}},
        {"\"status\": 502", "/2/files/upload", [&] { return UploadFile(L"/u.bin", big); }, 0, 2, {}},
        {"\"status\": 504, \"body\": \"gateway timeout\", \"count\": 6", "/2/files/upload",
         [&] { return UploadFile(L"/never.bin", "n"); }, 2, 6, {L"/never.bin: gateway timeout"}},
        // Broken on its way: sent again from the beginning (the stand-in
        // logs only a whole body).
        {"\"drop_after\": 1048576", "/2/files/upload", [&] { return UploadFile(L"/dropped.bin", big); }, 0, 1, {}},
        // A repeat could meet what the first one did: not sent again.
        {"\"status\": 500, \"body\": \"internal trouble\"", "/2/files/create_folder",
         [&] { return dropbox.CreateFolder(L"/made", nullptr, nullptr); }, 2, 1, {L"/made: internal trouble"}},
        {"\"status\": 500, \"body\": \"internal trouble\"", "/2/files/delete",
         [&] { return dropbox.Delete(nullptr, L"/gone.txt", false, false); }, 2, 1, {L"/gone.txt: internal trouble"}},
        // Unavailable for now: not taken, sent again.
        {"\"status\": 503", "/2/files/create_folder", [&] { return dropbox.CreateFolder(L"/later", nullptr, nullptr); },
         0, 2, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        SCOPED_TRACE(c.Path);
        recorder.Errors.clear();
        account.Control("clear_log");
        // Puts the path in front of the case's own fields, so the rule and the count of requests
        // below are about the same endpoint.
        account.Control("rule", std::string("{\"path\": \"") + c.Path + "\", " + c.Rule + "}");
        EXPECT_EQ(c.Result, c.Operation());
        EXPECT_EQ(c.Sent, account.Requests(c.Path).size());
        EXPECT_EQ(c.Errors, recorder.Errors);
    }
    EXPECT_EQ("d", bytes);
    EXPECT_TRUE(qlmtest::SameBytes(big, ReadRemote(L"/u.bin")));
    EXPECT_TRUE(qlmtest::SameBytes(big, ReadRemote(L"/dropped.bin")));
    EXPECT_EQ("<missing>", ReadRemote(L"/never.bin"));
    // The delete failed without being repeated, so the file must still be there.
    EXPECT_EQ("g", ReadRemote(L"/gone.txt"));
}

// Cancel has to wake a connector that sleeps between two tries, not just one that is busy with a
// transfer.
TEST_F(DropboxTest, AStopEndsTheWaitAtOnceAndReportsNothing)
{
    account.Control("rule", "{\"path\": \"/2/files/list_folder\", \"throttle\": 100}");
    std::thread canceller([&] {
        // Waits for the retry notice, so the cancel falls into the wait and not into the request.
        // After about 60 seconds it gives up waiting and cancels anyway.
        for (int i = 0; i < 6000 && recorder.NoticeCount == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        dropbox.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(2, dropbox.ListFolder(L""));
    // Joined before the checks, so the cancel cannot arrive during the listing that follows.
    canceller.join();
    // The provider asked for 100 seconds; ending before 50 shows that the wait was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
    EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
    EXPECT_EQ(1u, account.Requests("/2/files/list_folder").size());
    // The next operation works.
    EXPECT_EQ(0, dropbox.ListFolder(L""));
}

TEST_F(DropboxTest, TheRootIsTheEmptyPathHoweverItIsTyped)
{
    PutRemote(L"/r.txt", "r");
    for (const wchar_t* typed : {L"", L"/", L"//", L"root", L"ROOT"}) {
        SCOPED_TRACE(WideToUtf8(typed));
        recorder.Entries.clear();
        account.Control("clear_log");
        ASSERT_EQ(0, dropbox.ListFolder(typed)) << recorder.AllErrors();
        EXPECT_EQ(1u, recorder.Entries.size());
        // An empty path is the one form of the root the service accepts, so "/" and "//" must not
        // reach it as typed.
        EXPECT_EQ("{\r\n\"path\": \"\"\r\n}", account.Requests("/2/files/list_folder")[0].Body);
    }
    // A folder typed with a trailing '/' is the folder.
    ASSERT_EQ(0, dropbox.CreateFolder(L"/sub/", nullptr, nullptr));
    // The slash at the end is removed before sending; the next call finds the folder by the same
    // typed form.
    EXPECT_EQ("{\r\n\"path\": \"\\/sub\"\r\n}", account.Requests("/2/files/create_folder")[0].Body);
    ASSERT_EQ(0, dropbox.ListFolder(L"/sub/"));
    // The service refuses "/" for the root, in its own words.
    EXPECT_EQ(2, dropbox.GetMetadata("/", nullptr));
    ASSERT_EQ(1u, recorder.Errors.size());
    // GetMetadata sends its path as given, unlike ListFolder, so the refusal comes from the
    // service and its wording must reach the user.
    EXPECT_NE(std::wstring::npos, recorder.Errors[0].find(L"Specify the root folder as an empty string"));
}

TEST_F(DropboxTest, ErrorsNameTheItemTheyAreAbout)
{
    ASSERT_EQ(0, dropbox.CreateFolder(L"/Dir", nullptr, nullptr));
    // The folder exists by now, so the second call meets a conflict, and the message must begin
    // with the path that was asked for.
    EXPECT_EQ(2, dropbox.CreateFolder(L"/Dir", nullptr, nullptr));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"/Dir: path/conflict/folder/...", recorder.Errors[0]);
}

namespace {

// The requests of an upload session, in order, with their arguments.
struct SSessionCall {
    // Step is the last part of the request path: "start", "append_v2" or "finish" for a session,
    // "upload" for a single request.
    std::string Step, Argument;
    long long Length;
};

// The prefix matches the single upload and the session endpoints alike, so a test can also see
// that no session was used.
std::vector<SSessionCall> SessionCalls(const SAccount& account)
{
    std::vector<SSessionCall> calls;
    for (const SRequest& r : account.Log())
        if (r.PathStarts("/2/files/upload"))
            calls.push_back({r.Path.substr(r.Path.rfind('/') + 1), r.Header("Dropbox-API-Arg"), r.BodyLength});
    return calls;
}

}  // namespace

TEST_F(DropboxTest, FilesOverTheLimitGoUpInASessionThatCommitsAtTheEnd)
{
    const uint64_t MiB = 1024 * 1024;
    // The service's limit and the connector's sizes, made small.
    account.Control("set", "{\"upload_limit\": 6291456}");
    dropbox.SessionThreshold = 6 * MiB;
    dropbox.SessionChunkSize = 4 * MiB;
    SYSTEMTIME time = {2020, 1, 0, 2, 3, 4, 5, 0};
    PutRemote(L"/big.bin", "old content");
    // Cut into chunks of 4 MiB this gives three full ones and a rest of 1 MiB and 5 bytes.
    const std::string bytes = Pattern(13 * MiB + 5, 4);
    account.Control("clear_log");
    std::vector<uint64_t> progress;
    dropbox.ProgressData = &progress;
    // Has no captures, so it can serve as a plain function pointer; the vector comes in through
    // the data argument.
    dropbox.ProgressCallback = [](uint64_t total, uint64_t done, void* data) {
        EXPECT_EQ(13 * 1024 * 1024 + 5u, total);
        static_cast<std::vector<uint64_t>*>(data)->push_back(done);
        return true;
    };
    ASSERT_EQ(0, UploadFile(L"/big.bin", bytes, &time)) << recorder.AllErrors();
    dropbox.ProgressCallback = nullptr;
    EXPECT_TRUE(qlmtest::SameBytes(bytes, ReadRemote(L"/big.bin")));
    ASSERT_FALSE(progress.empty());
    // Progress counts over the whole file: it may not fall back to zero when a new chunk begins.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_EQ(bytes.size(), progress.back());
    const auto calls = SessionCalls(account);
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ("start", calls[0].Step);
    EXPECT_EQ("{\"close\": false}", calls[0].Argument);
    EXPECT_EQ(4 * MiB, static_cast<uint64_t>(calls[0].Length));
    EXPECT_EQ("append_v2", calls[1].Step);
    // The offset is the number of bytes the session already holds: 4 MiB after the start, then 8
    // and 12.
    EXPECT_NE(std::string::npos, calls[1].Argument.find("\"offset\": 4194304}"));
    EXPECT_EQ("append_v2", calls[2].Step);
    EXPECT_NE(std::string::npos, calls[2].Argument.find("\"offset\": 8388608}"));
    EXPECT_EQ("finish", calls[3].Step);
    EXPECT_NE(std::string::npos, calls[3].Argument.find("\"offset\": 12582912}"));
    // Path, mode and time go out with the last request alone. Until then the chunks belong to no
    // file, which keeps the old one whole if the session is given up.
    EXPECT_NE(std::string::npos,
              calls[3].Argument.find("\"commit\": {\"path\":\"\\/big.bin\", \"mode\": \"overwrite\", "
                                     "\"client_modified\":\"2020-01-02T03:04:05Z\"}"));
    EXPECT_EQ(static_cast<long long>(MiB + 5), calls[3].Length);
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Entries.size());
    EXPECT_EQ(bytes.size(), recorder.Entries[0].Size);
    EXPECT_EQ(Units(2020, 1, 2, 3, 4, 5), recorder.Entries[0].Time);

    // Up to the limit: one request.
    account.Control("clear_log");
    // Exactly at the threshold the file still goes up in one request; a session is for files above
    // it.
    ASSERT_EQ(0, UploadFile(L"/edge.bin", Pattern(6 * MiB, 5)));
    ASSERT_EQ(1u, SessionCalls(account).size());
    EXPECT_EQ("upload", SessionCalls(account)[0].Step);

    // What the service says to one request above its limit.
    dropbox.SessionThreshold = 100 * MiB;
    EXPECT_EQ(2, UploadFile(L"/over.bin", Pattern(6 * MiB + 1, 6)));
    ASSERT_EQ(1u, recorder.Errors.size());
    EXPECT_EQ(L"/over.bin: payload_too_large/...", recorder.Errors[0]);
}

TEST_F(DropboxTest, ASessionGoesOnFromWhereTheServiceIsAndKeepsTheOldFileUntilItCommits)
{
    const uint64_t MiB = 1024 * 1024;
    dropbox.SessionThreshold = 5 * MiB;
    dropbox.SessionChunkSize = 4 * MiB;
    // Without trouble this takes three calls: start and one append with 4 MiB each, and finish
    // with the remaining 2 MiB and 3 bytes.
    const std::string bytes = Pattern(10 * MiB + 3, 9);
    struct SCase {
        const char* Rule;
        int32_t Result;
        std::vector<std::string> Steps;
        std::wstring Error;
    };
    const SCase cases[] = {
        // The chunk arrived, its answer did not: the service's offset says
        // where to go on.
        {"{\"path\": \"/2/files/upload_session/append_v2\", \"lose_answer\": true}", 0,
         {"start", "append_v2", "append_v2", "finish"}, L""},
        {"{\"path\": \"/2/files/upload_session/start\", \"lose_answer\": true}", 0,
         {"start", "start", "append_v2", "finish"}, L""},
        // Broken on its way: the same chunk again.
        {"{\"path\": \"/2/files/upload_session/append_v2\", \"drop_after\": 1048576}", 0,
         {"start", "append_v2", "append_v2", "finish"}, L""},
        {"{\"path\": \"/2/files/upload_session/finish\", \"status\": 500}", 0,
         {"start", "append_v2", "finish", "finish"}, L""},
        // Trouble that goes on: the old file stays whole.
        {"{\"path\": \"/2/files/upload_session/append_v2\", \"status\": 500, \"body\": \"trouble\", \"count\": 6}", 2,
         {"start", "append_v2", "append_v2", "append_v2", "append_v2", "append_v2", "append_v2"},
         L"/s.bin: trouble"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        // Written anew for each case, as a successful round has replaced it and a failed one is
        // judged by its being unchanged.
        PutRemote(L"/s.bin", "old content");
        recorder.Errors.clear();
        account.Control("clear_log");
        account.Control("rule", c.Rule);
        EXPECT_EQ(c.Result, UploadFile(L"/s.bin", bytes));
        std::vector<std::string> steps;
        for (const auto& call : SessionCalls(account)) steps.push_back(call.Step);
        EXPECT_EQ(c.Steps, steps);
        if (c.Result == 0) {
            EXPECT_TRUE(recorder.Errors.empty()) << recorder.AllErrors();
            EXPECT_TRUE(qlmtest::SameBytes(bytes, ReadRemote(L"/s.bin")));
        } else {
            EXPECT_EQ(std::vector<std::wstring>{c.Error}, recorder.Errors);
            // The session never reached its commit, so the file of that name still has its old
            // content.
            EXPECT_EQ("old content", ReadRemote(L"/s.bin"));
        }
    }
    // A folder in the way is named when the session commits.
    ASSERT_EQ(0, dropbox.CreateFolder(L"/dir", nullptr, nullptr));
    recorder.Errors.clear();
    // The chunks are accepted before the target is looked at; the conflict with the folder comes
    // up at the commit and is reported under the file's path.
    EXPECT_EQ(2, UploadFile(L"/dir", bytes));
    EXPECT_EQ(std::vector<std::wstring>{L"/dir: path/conflict/folder/.."}, recorder.Errors);
}

// By hand (--gtest_also_run_disabled_tests): a file above the service's
// single-request limit with the connector's own sizes.
TEST_F(DropboxTest, DISABLED_A160MBFileGoesUpWithTheConnectorsOwnSizes)
{
    const std::string bytes = Pattern(160 * 1000 * 1000, 3);
    ASSERT_EQ(0, UploadFile(L"/160.bin", bytes)) << recorder.AllErrors();
    EXPECT_TRUE(qlmtest::SameBytes(bytes, ReadRemote(L"/160.bin")));
    std::vector<std::string> steps;
    for (const auto& call : SessionCalls(account)) steps.push_back(call.Step + " " + std::to_string(call.Length));
    // Four chunks of 33554432 bytes make 134217728; the remaining 25782272 of the 160000000 go out
    // with the finish.
    EXPECT_EQ((std::vector<std::string>{"start 33554432", "append_v2 33554432", "append_v2 33554432",
                                        "append_v2 33554432", "finish 25782272"}),
              steps);
}

// These conversions work on text alone, so the connector needs neither an account nor the provider
// here.
TEST(DropboxPaths, JoinAppendAndConvertAsTheLocationFormSays)
{
    CDropBox dropbox;
    struct SCase {
        const wchar_t* Operation;
        const wchar_t* Start;
        const wchar_t* Argument;
        const wchar_t* Result;
    };
    // Joining puts in a '/' where one is missing and drops one that would be doubled at the seam,
    // but leaves the start as typed: "/a//" and "/b" give "/a//b". An empty argument changes
    // nothing. The local form turns each '/' of the argument into a backslash, the remote form
    // does the reverse.
    const SCase cases[] = {
        {L"join", L"/a/", L"b", L"/a/b"},       {L"join", L"/a/", L"", L"/a/"},
        {L"join", L"", L"b", L"/b"},            {L"join", L"/a//", L"/b", L"/a//b"},
        {L"append", L"/a/", L"b", L"/a/b"},     {L"append", L"/a", L"/b", L"/a/b"},
        {L"append", L"/a/", L"", L"/a/"},       {L"local", L"C:\\x/", L"/a/b", L"C:\\x\\a\\b"},
        {L"local", L"C:\\x", L"a/b", L"C:\\x\\a\\b"}, {L"local", L"C:\\x", L"\\a", L"C:\\x\\a"},
        {L"local", L"C:\\x", L"", L"C:\\x"},    {L"remote", L"/r/", L"\\a\\b", L"/r/a/b"},
        {L"remote", L"/r", L"a\\b", L"/r/a/b"}, {L"remote", L"/r/", L"", L"/r/"},
    };
    for (const SCase& c : cases) {
        // The functions change the path in place, so each case starts from a fresh copy.
        std::wstring path = c.Start;
        const std::wstring op = c.Operation;
        if (op == L"join")
            dropbox.JoinPath(path, c.Argument);
        else if (op == L"append")
            dropbox.AppendPath(path, c.Argument);
        else if (op == L"local")
            dropbox.ToLocalPath(path, c.Argument);
        else
            dropbox.ToRemotePath(path, c.Argument);
        EXPECT_EQ(std::wstring(c.Result), path) << c.Operation << " " << c.Start << " " << c.Argument;
    }
    // Starts with some text, so that the check shows GetRootId really overwrites it with the empty
    // root path.
    std::string root = "x";
    EXPECT_EQ(0, dropbox.GetRootId(root));
    EXPECT_EQ("", root);
    EXPECT_EQ(2, dropbox.SetProperty(L"id", "k", "v"));
    EXPECT_EQ(2, dropbox.LoadJson("{}"));
}
