// The Dropbox connector against the loopback fake provider: sign-in with
// stored credentials, listings page by page, transfers with times, token
// renewal, errors in the service's forms and cancel.
// Test peers: dropbox
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "FakeDropbox.h"
#include "SameBytes.h"

using fakedropbox::SAccount;
using fakedropbox::SRequest;

namespace {

struct SDropboxListed {
    std::wstring Name;
    bool Folder = false;
    uint64_t Size = 0;
    uint64_t Time = 0;
};

struct SDropboxRecorder {
    std::vector<SDropboxListed> Entries;
    std::vector<std::wstring> Errors;
    std::vector<std::pair<std::string, std::string>> Tokens;
    int StopAfter = -1;

    static bool List(const std::wstring& entry, WIN32_FIND_DATAW* record, void* data)
    {
        auto* r = static_cast<SDropboxRecorder*>(data);
        EXPECT_EQ(entry, record->cFileName);
        EXPECT_EQ(std::wstring(L"0"), record->cAlternateFileName);
        SDropboxListed listed;
        listed.Name = record->cFileName;
        listed.Folder = record->dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY;
        EXPECT_TRUE(listed.Folder || record->dwFileAttributes == FILE_ATTRIBUTE_NORMAL);
        listed.Size = (static_cast<uint64_t>(record->nFileSizeHigh) << 32) | record->nFileSizeLow;
        listed.Time = (static_cast<uint64_t>(record->ftLastWriteTime.dwHighDateTime) << 32) |
                      record->ftLastWriteTime.dwLowDateTime;
        r->Entries.push_back(listed);
        return r->StopAfter < 0 || static_cast<int>(r->Entries.size()) < r->StopAfter;
    }
    static void Error(int32_t code, const std::wstring& message, void* data)
    {
        EXPECT_EQ(0, code);
        static_cast<SDropboxRecorder*>(data)->Errors.push_back(message);
    }
    static void Token(const std::string& first, const std::string& second, void* data)
    {
        static_cast<SDropboxRecorder*>(data)->Tokens.emplace_back(first, second);
    }
};

// 100 ns units since 1601 of a UTC time.
uint64_t Units(int year, int month, int day, int hour, int minute, int second)
{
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

std::string Pattern(size_t n, int seed)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 4093) % 256);
    return bytes;
}

class DropboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(fakedropbox::Api().empty()) << "dropbox peer not running";
        account = SAccount::Make("\"page_size\": 300");
        account.Connect(dropbox);
        dropbox.ListCallback = SDropboxRecorder::List;
        dropbox.ListData = &recorder;
        dropbox.ErrorCallback = SDropboxRecorder::Error;
        dropbox.TokenCallback = SDropboxRecorder::Token;
        dropbox.CallbackData = &recorder;
    }

    // A file of the account, written directly into its folder.
    void PutRemote(const std::wstring& path, const std::string& bytes)
    {
        std::wstring local = account.Root;
        for (wchar_t c : path) local += c == L'/' ? L'\\' : c;
        ASSERT_TRUE(qlmtest::WriteFileBytes(local, bytes));
    }
    std::string ReadRemote(const std::wstring& path)
    {
        std::wstring local = account.Root;
        for (wchar_t c : path) local += c == L'/' ? L'\\' : c;
        std::string bytes;
        return qlmtest::ReadFileBytes(local, bytes) ? bytes : "<missing>";
    }
    std::wstring Local(const std::wstring& name) { return dir / name; }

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
        FILE* target = _wfopen(Local(L"down.bin").c_str(), L"wb");
        const int32_t result = dropbox.Download(remote, target, first, last);
        fclose(target);
        qlmtest::ReadFileBytes(Local(L"down.bin"), bytes);
        return result;
    }

    qlmtest::TempDir dir;
    SAccount account;
    CDropBox dropbox;
    SDropboxRecorder recorder;
};

}  // namespace

TEST_F(DropboxTest, AStoredTokenSignsInWithoutARequest)
{
    CDropBox other;
    account.Connect(other, false);
    std::vector<std::string> credentials = {"anything", "", "expired-or-not"};
    EXPECT_EQ(0, other.Authorize(credentials, true));
    EXPECT_EQ("expired-or-not", other.AccessToken);
    EXPECT_TRUE(account.Log().empty());
}

TEST_F(DropboxTest, StoredGrantsAreExchangedOnceAndReplaced)
{
    // A code kept by an older file: tried once as a code, then replaced.
    struct SCase {
        bool Offline;
        bool Bogus;
    };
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
            for (const auto& e : seen.Errors) EXPECT_NE(L"Authorization Error", e);
            EXPECT_TRUE(seen.Tokens.empty());
            continue;
        }
        ASSERT_EQ(0, other.Authorize(credentials, true));
        EXPECT_FALSE(credentials[2].empty());
        if (c.Offline)
            EXPECT_EQ(0u, credentials[0].find(CDropBox::kRefreshTokenMark));
        else
            EXPECT_EQ("", credentials[0]);  // a used code is never sent again
        ASSERT_EQ(1u, seen.Tokens.size());
        EXPECT_EQ(credentials[2], seen.Tokens[0].first);
        EXPECT_EQ(credentials[0], seen.Tokens[0].second);
        const SRequest exchange = account.Requests("/oauth2/token").back();
        EXPECT_EQ(std::string::npos, exchange.Body.find("Bearer"));
        EXPECT_NE(std::string::npos, exchange.Body.find("redirect_uri=http%3A%2F%2Flocalhost%3A5491"));
    }
}

TEST_F(DropboxTest, RootAndRelativeFoldersAreAskedForByTheirPath)
{
    struct SCase {
        const wchar_t* Folder;
        const char* Sent;
    };
    CreateDirectoryW((account.Root + L"\\a").c_str(), nullptr);
    const SCase cases[] = {{L"root", "\"\""}, {L"ROOT", "\"\""}, {L"", "\"\""}, {L"a", "\"\\/a\""}, {L"/a", "\"\\/a\""}};
    for (const SCase& c : cases) {
        account.Control("clear_log");
        EXPECT_EQ(0, dropbox.ListFolder(c.Folder));
        const auto lists = account.Requests("/2/files/list_folder");
        ASSERT_EQ(1u, lists.size());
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
        const std::wstring name = L"f" + std::to_wstring(10000 + i) + L".txt";
        if (i % 500 == 7) {
            CreateDirectoryW((account.Root + L"\\big\\" + name).c_str(), nullptr);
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
        ASSERT_EQ(1u, expected.count(e.Name));
        if (expected[e.Name] == ~size_t(0)) {
            EXPECT_TRUE(e.Folder);
            EXPECT_EQ(0u, e.Size);  // not the size of the file listed before it
            EXPECT_EQ(0u, e.Time);
        } else {
            EXPECT_FALSE(e.Folder);
            EXPECT_EQ(expected[e.Name], e.Size);
            EXPECT_GT(e.Time, Units(2020, 1, 1, 0, 0, 0));
        }
    }
    for (const auto& pair : seen) EXPECT_EQ(1, pair.second);
    EXPECT_EQ(8u, account.Requests("/2/files/list_folder/continue").size());

    // A callback that says stop ends the listing: no further page.
    account.Control("clear_log");
    recorder.Entries.clear();
    recorder.StopAfter = 10;
    EXPECT_EQ(1, dropbox.ListFolder(L"/big"));
    EXPECT_EQ(10u, recorder.Entries.size());
    EXPECT_TRUE(account.Requests("/2/files/list_folder/continue").empty());
}

TEST_F(DropboxTest, ACancelBetweenTwoPagesEndsTheListing)
{
    for (int i = 0; i < 5; ++i) PutRemote(L"/f" + std::to_wstring(i), "x");
    account.Control("set", "{\"page_size\": 2}");
    struct SCancelling {
        CDropBox* Connector;
        int Seen = 0;
        static bool List(const std::wstring&, WIN32_FIND_DATAW*, void* data)
        {
            auto* self = static_cast<SCancelling*>(data);
            if (++self->Seen == 1)
                self->Connector->Cancel();  // as from another thread, while the page is read
            return true;
        }
    } cancelling{&dropbox};
    dropbox.ListCallback = SCancelling::List;
    dropbox.ListData = &cancelling;
    EXPECT_EQ(2, dropbox.ListFolder(L""));
    EXPECT_EQ(2, cancelling.Seen);
    EXPECT_TRUE(account.Requests("/2/files/list_folder/continue").empty());
    EXPECT_TRUE(recorder.Errors.empty());
    // The next operation starts afresh.
    cancelling.Seen = 5;
    EXPECT_EQ(0, dropbox.ListFolder(L""));
}

TEST_F(DropboxTest, AListingNeverReadsAsCompleteWhenItIsNot)
{
    for (int i = 0; i < 5; ++i) PutRemote(L"/f" + std::to_wstring(i), "x");
    account.Control("set", "{\"page_size\": 2}");
    struct SCase {
        const char* Rule;
        const wchar_t* Message;
    };
    const SCase cases[] = {
        {"{\"path\": \"/2/files/list_folder/continue\", \"status\": 500, \"body\": \"server trouble\", \"content_type\": "
         "\"text/plain\"}",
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
        EXPECT_NE(std::wstring::npos, recorder.Errors[0].find(c.Message)) << c.Rule;
    }
}

TEST_F(DropboxTest, UnusableEntriesAreSkippedAndReportedAndOddValuesReadAsZero)
{
    const std::string longName(300, 'n');
    const std::string body =
        "{\\\"entries\\\": [{\\\".tag\\\": \\\"file\\\", \\\"name\\\": \\\"ok.txt\\\", \\\"size\\\": 5, "
        "\\\"client_modified\\\": \\\"2021-03-04T05:06:07Z\\\"}, {\\\"name\\\": \\\"..\\\"}, {\\\"name\\\": "
        "\\\"a\\\\\\\\b\\\"}, {\\\"name\\\": \\\"con.txt\\\"}, {\\\"name\\\": \\\"" + longName + "\\\"}, 5, "
        "{\\\"size\\\": 3}, {\\\".tag\\\": \\\"file\\\", \\\"name\\\": \\\"neg\\\", \\\"size\\\": -5}, {\\\".tag\\\": "
        "\\\"file\\\", \\\"name\\\": \\\"frac\\\", \\\"size\\\": 1.5, \\\"client_modified\\\": \\\"yesterday\\\"}, "
        "{\\\".tag\\\": \\\"FOLDER\\\", \\\"name\\\": \\\"dir\\\"}], \\\"has_more\\\": false}";
    account.Control("rule", "{\"path\": \"/2/files/list_folder\", \"status\": 200, \"body\": \"" + body + "\"}");
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(4u, recorder.Entries.size());
    EXPECT_EQ(L"ok.txt", recorder.Entries[0].Name);
    EXPECT_EQ(5u, recorder.Entries[0].Size);
    EXPECT_EQ(Units(2021, 3, 4, 5, 6, 7), recorder.Entries[0].Time);
    EXPECT_EQ(L"neg", recorder.Entries[1].Name);
    EXPECT_EQ(0u, recorder.Entries[1].Size);
    EXPECT_EQ(L"frac", recorder.Entries[2].Name);
    EXPECT_EQ(0u, recorder.Entries[2].Size);
    EXPECT_EQ(0u, recorder.Entries[2].Time);
    EXPECT_EQ(L"dir", recorder.Entries[3].Name);
    EXPECT_TRUE(recorder.Entries[3].Folder);
    ASSERT_EQ(4u, recorder.Errors.size());
    EXPECT_NE(std::wstring::npos, recorder.Errors[1].find(L"a\\b"));
}

TEST_F(DropboxTest, UploadsKeepTheirTimeAndReplaceInOneRequest)
{
    SYSTEMTIME time = {2019, 7, 0, 14, 8, 9, 10, 500};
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
    EXPECT_EQ(content.substr(1000, 1000), bytes);
    EXPECT_EQ("bytes=1000-1999", account.Log().back().Header("Range"));
    EXPECT_EQ("content", account.Log().back().Port);
}

TEST_F(DropboxTest, NamesWithAccentsEmojiQuotesAndLineEndsGoOutExactly)
{
    const std::wstring name = L"/Caf\xE9 \xD83D\xDE00 \x4E2D.txt";
    const std::string content = "accents and emoji";
    ASSERT_EQ(0, UploadFile(name, content));
    const std::string argument = account.Log().back().Header("Dropbox-API-Arg");
    for (unsigned char c : argument) EXPECT_LT(c, 0x7F);
    EXPECT_NE(std::string::npos, argument.find("Caf\\u00e9 \\ud83d\\ude00 \\u4e2d.txt"));
    EXPECT_EQ(content, ReadRemote(name));
    std::string bytes;
    ASSERT_EQ(0, DownloadFile(name, bytes));
    EXPECT_EQ(content, bytes);
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Entries.size());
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
    EXPECT_EQ(L"folder", dropbox.Json.get<jsonxx::WString>(".tag"));
    EXPECT_EQ(odd.substr(1), dropbox.Json.get<jsonxx::WString>("name"));
    ASSERT_EQ(0, dropbox.Delete(nullptr, odd, true, false));
    EXPECT_EQ(2, dropbox.GetMetadata(WideToUtf8(odd), nullptr));
}

TEST_F(DropboxTest, ARefusedTokenIsRenewedOnceAndTheRequestRepeated)
{
    PutRemote(L"/x.txt", "x");
    account.Control("expire");
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    EXPECT_EQ(1u, recorder.Entries.size());
    const auto exchanges = account.Requests("/oauth2/token");
    ASSERT_EQ(1u, exchanges.size());
    EXPECT_NE(std::string::npos, exchanges[0].Body.find("grant_type=refresh_token"));
    ASSERT_EQ(1u, recorder.Tokens.size());
    EXPECT_EQ(dropbox.AccessToken, recorder.Tokens[0].first);
    EXPECT_EQ(CDropBox::kRefreshTokenMark + account.RefreshToken, recorder.Tokens[0].second);
    const auto lists = account.Requests("/2/files/list_folder");
    ASSERT_EQ(2u, lists.size());
    EXPECT_EQ("Bearer " + account.AccessToken, lists[0].Header("Authorization"));
    EXPECT_EQ("Bearer " + dropbox.AccessToken, lists[1].Header("Authorization"));
    EXPECT_NE(account.AccessToken, dropbox.AccessToken);

    // An upload refused after its whole body went out is sent whole again.
    account.Control("expire");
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
    for (const char* setting : {"{\"new_tokens_expired\": true}", "{\"refuse_refresh\": true}"}) {
        recorder.Errors.clear();
        account.Control("set", setting);
        account.Control("expire");
        EXPECT_EQ(2, dropbox.ListFolder(L"")) << setting;
        ASSERT_FALSE(recorder.Errors.empty()) << setting;
        EXPECT_EQ(L"Authorization Error", recorder.Errors.back()) << setting;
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
    const SCase cases[] = {
        {[&] { return dropbox.Delete(nullptr, L"/missing", false, false); }, nullptr, L"path_lookup/not_found/..."},
        {[&] { return dropbox.CreateFolder(L"/new", nullptr, nullptr); },
         "{\"path\": \"/2/files/create_folder\", \"status\": 500, \"body\": \"internal trouble\"}", L"internal trouble"},
        {[&] { return DownloadFile(L"/missing.bin", bytes); }, nullptr, L"HTTP 409"},
        {[&] { return UploadFile(L"/u.bin", "abc"); },
         "{\"path\": \"/2/files/upload\", \"status\": 507, \"body\": \"insufficient_space\"}", L"insufficient_space"},
    };
    for (const SCase& c : cases) {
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
        dropbox.ProgressCallback = Moved;
        dropbox.ProgressData = this;
        m_thread = std::thread([this] {
            for (int i = 0; i < 3000 && !m_moving; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            m_dropbox.Cancel();
        });
    }
    ~CCancelWhenMoving()
    {
        m_thread.join();
        m_dropbox.ProgressCallback = nullptr;
    }

private:
    static bool Moved(uint64_t, uint64_t, void* data)
    {
        static_cast<CCancelWhenMoving*>(data)->m_moving = true;
        return true;
    }
    CDropBox& m_dropbox;
    std::atomic<bool> m_moving{false};
    std::thread m_thread;
};

TEST_F(DropboxTest, CancelDuringALargeTransferKeepsTheOldRemoteFileAndReportsNothing)
{
    PutRemote(L"/big.bin", "old content");
    account.Control("rule", "{\"path\": \"/2/files/upload\", \"stall_after\": 1048576, \"seconds\": 20}");
    {
        CCancelWhenMoving canceller(dropbox);
        EXPECT_EQ(2, UploadFile(L"/big.bin", Pattern(30 * 1024 * 1024, 6)));
    }
    EXPECT_TRUE(recorder.Errors.empty());
    EXPECT_EQ("old content", ReadRemote(L"/big.bin"));
    ASSERT_EQ(0, dropbox.ListFolder(L""));
    ASSERT_EQ(1u, recorder.Entries.size());
    EXPECT_EQ(11u, recorder.Entries[0].Size);

    PutRemote(L"/large.bin", Pattern(8 * 1024 * 1024, 7));
    account.Control("rule", "{\"path\": \"/2/files/download\", \"stall_after\": 1048576, \"seconds\": 20}");
    std::string bytes;
    const auto start = std::chrono::steady_clock::now();
    {
        CCancelWhenMoving canceller(dropbox);
        EXPECT_EQ(2, DownloadFile(L"/large.bin", bytes));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(recorder.Errors.empty());
    // The next operation works.
    ASSERT_EQ(0, DownloadFile(L"/big.bin", bytes));
    EXPECT_EQ("old content", bytes);
}

TEST(DropboxPaths, JoinAppendAndConvertAsTheLocationFormSays)
{
    CDropBox dropbox;
    struct SCase {
        const wchar_t* Operation;
        const wchar_t* Start;
        const wchar_t* Argument;
        const wchar_t* Result;
    };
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
    std::string root = "x";
    EXPECT_EQ(0, dropbox.GetRootId(root));
    EXPECT_EQ("", root);
    EXPECT_EQ(2, dropbox.SetProperty(L"id", "k", "v"));
    EXPECT_EQ(2, dropbox.LoadJson("{}"));
}
