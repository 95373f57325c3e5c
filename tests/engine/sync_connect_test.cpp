// Connecting a sync side: one table over every location kind with the test
// connector from the factory, then the sign-in outcomes, the login question
// and the credential tokens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CloudClients.h"
#include "Sync.h"
#include "TaskStore.h"
#include "TestCloud.h"
#include "TestSupport.h"

namespace {

// The sync tab's stand-in for connecting: records the calls it gets.
class CConnectingSync : public CSync {
public:
    // Points Task at the object's own task, so tokens from a sign-in land where the tests can read
    // them. The factory lambda captures this and reads the Authorize and Token fields only when it
    // is called, so a test may set them any time between construction and ConnectLocation.
    CConnectingSync()
    {
        Task = &task;
        ConnectorFactory = [this](uint8_t kind) -> CCloud* {
            // Noted before the MakeConnectors check, so a request that gets no connector is
            // recorded too. An empty FactoryKinds therefore means the factory was not called at
            // all.
            FactoryKinds.push_back(kind);
            if (!MakeConnectors)
                return nullptr;
            auto* connector = new CTestCloud();
            connector->AuthorizeResult = AuthorizeResult;
            connector->TokenFirst = TokenFirst;
            connector->TokenSecond = TokenSecond;
            // The flag belongs to the sync object, not the connector, so it can still be read once
            // the connector is gone.
            connector->Destroyed = &Destroyed;
            Made = connector;
            return connector;
        };
    }
    // StopWorker has to run here, while the overrides and the recording vectors still exist; both
    // are gone by the time a base class destructor runs.
    ~CConnectingSync() override { StopWorker(); }

    bool QueryLogin(const std::wstring& path, std::string& cred1, std::string& cred2, uint8_t, CCloud*,
                    bool) override
    {
        Asked.push_back(path);
        cred1 = LoginUser;
        cred2 = LoginPassword;
        return true;
    }
    void OnConnecting(const std::wstring& rootUrl, int phase) override
    {
        Connecting.push_back(rootUrl + L" " + std::to_wstring(phase));
    }
    void OnError(const std::wstring& text, DWORD code) override
    {
        Errors.push_back(text + L" " + std::to_wstring(code));
    }

    SSyncTask task;
    bool MakeConnectors = true;
    int32_t AuthorizeResult = CLOUD_OK;
    std::string TokenFirst, TokenSecond;
    std::string LoginUser = "asked-user", LoginPassword = "asked-password";
    std::vector<uint8_t> FactoryKinds;
    std::vector<std::wstring> Asked, Connecting, Errors;
    // Does not own the connector: a successful ConnectLocation hands it to the caller. After a
    // failed one it points to a destroyed object, so those tests read Destroyed instead.
    CTestCloud* Made = nullptr;
    bool Destroyed = false;
};

// Keeps a null pointer out of the std::string constructor, where it would be undefined behaviour.
// The added quotes keep a null pointer apart from the text null: the first gives null, the second
// "null" in quotes.
std::string TextOrNull(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// One row of the table: what the job holds before the call, then what the job, the announcements
// and the connector must hold after it. Client is null for kinds that sign in without client data.
struct SKindCase {
    uint8_t Kind;
    std::wstring Path, FolderId;
    std::wstring ExpectedPath, ExpectedFolderId, ExpectedRoot;
    std::vector<std::string> ExpectedCredentials;  // from cred1 "one", cred2 "two"
    const SCloudClient* Client;
};

}  // namespace

TEST(SyncConnect, EveryKindGetsItsPathRootCredentialsAndClient)
{
    const std::wstring google = GoogleDriveClient().RootUrl, dropbox = DropboxClient().RootUrl,
                       onedrive = OneDriveClient().RootUrl;
    // The rows pin down how a path is normalised. For SFTP, "/data//" ends in a single slash and
    // the root keeps its port; an FTP address without a path gets "/". Google Drive paths lose
    // their outer slashes, the root is matched whatever its case, and a missing folder id becomes
    // "root" while "id7" is kept. Dropbox keeps its leading slash and takes the two strings in the
    // order second, empty, first. OneDrive without a path uses "root".
    const std::vector<SKindCase> cases = {
        {LOCATION_SFTP, L"sftp://host:2222/data//", L"", L"sftp://host:2222/data/", L"", L"sftp://host:2222",
         {"one", "two"}, nullptr},
        {LOCATION_FTP, L"ftp://host/a b", L"", L"ftp://host/a b/", L"", L"ftp://host", {"one", "two"}, nullptr},
        {LOCATION_FTP, L"ftp://host", L"", L"ftp://host/", L"", L"ftp://host", {"one", "two"}, nullptr},
        {LOCATION_GDRIVE, google + L"/x/y/", L"", L"x/y", L"root", google, {"one", "two"}, &GoogleDriveClient()},
        {LOCATION_GDRIVE, L"GDRIVE://WWW.GOOGLEAPIS.COM//x", L"id7", L"x", L"id7", google, {"one", "two"},
         &GoogleDriveClient()},
        {LOCATION_DROPBOX, dropbox + L"/x/", L"", L"/x/", L"", dropbox, {"two", "", "one"}, &DropboxClient()},
        {LOCATION_ONEDRIVE, onedrive, L"", L"root", L"", onedrive, {"one", "two", ""}, &OneDriveClient()},
        {LOCATION_ONEDRIVE, onedrive + L"/", L"", L"root", L"", onedrive, {"one", "two", ""}, &OneDriveClient()},
        {LOCATION_ONEDRIVE, onedrive + L"/d/e/", L"", L"d/e", L"", onedrive, {"one", "two", ""}, &OneDriveClient()},
    };
    for (const SKindCase& c : cases) {
        for (bool left : {true, false}) {
            SCOPED_TRACE(std::string(c.Path.begin(), c.Path.end()) + (left ? " left" : " right"));
            CConnectingSync sync;
            STaskJob job(JOB_SCAN_LEFT);
            job.Path = c.Path;
            job.FolderId = c.FolderId;
            std::string cred1 = "one", cred2 = "two";
            CCloud* connection = nullptr;
            ASSERT_EQ(CLOUD_OK, sync.ConnectLocation(&job, c.Kind, cred1, cred2, connection, left));
            ASSERT_NE(nullptr, connection);
            // Declared after sync, so the connector is destroyed first. It holds pointers into
            // sync (the Destroyed flag, the cancel event, CallbackData) that must outlive it.
            std::unique_ptr<CCloud> owned(connection);
            EXPECT_EQ(c.ExpectedPath, job.Path);
            EXPECT_EQ(c.ExpectedFolderId, job.FolderId);
            EXPECT_EQ((std::vector<std::wstring>{c.ExpectedRoot + L" 0", c.ExpectedRoot + L" 1"}), sync.Connecting);
            EXPECT_EQ(c.ExpectedCredentials, sync.Made->AuthorizedWith);
            EXPECT_FALSE(sync.Made->AuthorizedNonInteractive);
            ASSERT_TRUE(sync.Made->Initialized.Called);
            // By text: an optimizing build may give each unit its own copy of a literal.
            EXPECT_EQ(TextOrNull(c.Client ? c.Client->Id : nullptr), TextOrNull(sync.Made->Initialized.ClientId));
            EXPECT_EQ(TextOrNull(c.Client ? c.Client->Secret : nullptr),
                      TextOrNull(sync.Made->Initialized.ClientSecret));
            EXPECT_EQ(5491u, sync.Made->Initialized.RedirectPort);
            // Compares addresses: the connector must wait on the sync's own cancel event, or a
            // cancelled run would not reach a transfer in progress.
            EXPECT_EQ(&sync.CancelEvent(), connection->AbortEvent);
            EXPECT_EQ(&sync, connection->CallbackData);
            EXPECT_TRUE(sync.Asked.empty());
            EXPECT_TRUE(sync.Errors.empty());

            // Errors and tokens of the connector reach the engine and the side's strings.
            connection->ErrorCallback(0, L"broken", connection->CallbackData);
            EXPECT_EQ(std::vector<std::wstring>{L"broken 0"}, sync.Errors);
            connection->TokenCallback("first-token", "second-token", connection->CallbackData);
            // The tokens go to the task's strings for the side given by left, not to the local
            // cred1 and cred2. Checking that the other side stays empty catches a mix-up of the
            // two: with left true, LeftCred1 is "first-token" and RightCred1 is still empty.
            EXPECT_EQ(left ? "first-token" : "", sync.task.LeftCred1);
            EXPECT_EQ(left ? "second-token" : "", sync.task.LeftCred2);
            EXPECT_EQ(left ? "" : "first-token", sync.task.RightCred1);
            EXPECT_EQ(left ? "" : "second-token", sync.task.RightCred2);
        }
    }

    // A local side needs no connector.
    CConnectingSync sync;
    STaskJob job(JOB_SCAN_LEFT);
    job.Path = L"C:\\data\\";
    std::string cred1, cred2;
    // Starts as a non-null dummy to prove that ConnectLocation itself clears the pointer; starting
    // from null, the check below would pass even if it were left untouched. It must not be
    // dereferenced.
    CCloud* connection = reinterpret_cast<CCloud*>(1);
    EXPECT_EQ(CLOUD_OK, sync.ConnectLocation(&job, LOCATION_LOCAL, cred1, cred2, connection, true));
    EXPECT_EQ(nullptr, connection);
    EXPECT_EQ(L"C:\\data\\", job.Path);
    EXPECT_TRUE(sync.FactoryKinds.empty());
    EXPECT_TRUE(sync.Connecting.empty());
}

TEST(SyncConnect, ARefusedSignInDestroysTheConnectorAndReportsUnlessCancelled)
{
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Each result must come back from ConnectLocation unchanged.
    for (int32_t result : {int32_t(CLOUD_FAILED), int32_t(CLOUD_ABORTED), int32_t(67)}) {
        SCOPED_TRACE(result);
        CConnectingSync sync;
        sync.AuthorizeResult = result;
        STaskJob job(JOB_SCAN_LEFT);
        job.Path = L"sftp://h/x";
        std::string cred1 = "u", cred2 = "p";
        CCloud* connection = nullptr;
        EXPECT_EQ(result, sync.ConnectLocation(&job, LOCATION_SFTP, cred1, cred2, connection, true));
        EXPECT_EQ(nullptr, connection);
        EXPECT_TRUE(sync.Destroyed);
        // Only phase 0 appears, because phase 1 is announced after a successful sign-in.
        EXPECT_EQ(std::vector<std::wstring>{L"sftp://h 0"}, sync.Connecting);
        // A cancelled sign-in returns its code but reports nothing; the other results add exactly
        // one error.
        const std::vector<std::wstring> expected =
            result == CLOUD_ABORTED ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"authorization error 0"};
        EXPECT_EQ(expected, sync.Errors);
    }
    // A kind the factory has no connector for fails with a clear error.
    CConnectingSync sync;
    sync.MakeConnectors = false;
    STaskJob job(JOB_SCAN_LEFT);
    job.Path = DropboxClient().RootUrl + std::wstring(L"/x");
    std::string cred1, cred2;
    CCloud* connection = nullptr;
    EXPECT_EQ(CLOUD_FAILED, sync.ConnectLocation(&job, LOCATION_DROPBOX, cred1, cred2, connection, false));
    EXPECT_EQ(nullptr, connection);
    ASSERT_EQ(1u, sync.Errors.size());
    // Looks only for the root address, so the rest of the message can be reworded without breaking
    // the test.
    EXPECT_NE(std::wstring::npos, sync.Errors[0].find(DropboxClient().RootUrl));
}

TEST(SyncConnect, LoginIsAskedOnlyWhenBothStringsAreEmptyAndAPersonStartedTheRun)
{
    // One filled string is enough to count as a login: "user" with an empty password is passed on
    // as it is, attended or not. With both empty, an attended run asks, while an unattended one
    // fails because nobody could answer.
    struct {
        std::string Cred1, Cred2;
        bool Unattended;
        bool Asked;
        int32_t Result;
        std::vector<std::string> Credentials;
    } cases[] = {
        {"", "", false, true, CLOUD_OK, {"asked-user", "asked-password"}},
        {"user", "", false, false, CLOUD_OK, {"user", ""}},
        {"", "", true, false, CLOUD_FAILED, {}},
        {"user", "", true, false, CLOUD_OK, {"user", ""}},
    };
    for (uint8_t kind : {LOCATION_SFTP, LOCATION_FTP}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Cred1 + "/" + c.Cred2 + (c.Unattended ? " unattended" : ""));
            CConnectingSync sync;
            STaskJob job(JOB_SCAN_LEFT);
            job.Path = kind == LOCATION_SFTP ? L"sftp://h:22/d" : L"ftp://h/d";
            job.Unattended = c.Unattended;
            std::string cred1 = c.Cred1, cred2 = c.Cred2;
            CCloud* connection = nullptr;
            EXPECT_EQ(c.Result, sync.ConnectLocation(&job, kind, cred1, cred2, connection, true));
            // Holds null in the row that fails, which is harmless; otherwise it frees the
            // connector before sync goes.
            std::unique_ptr<CCloud> owned(connection);
            EXPECT_EQ(c.Asked ? 1u : 0u, sync.Asked.size());
            if (c.Asked) {
                EXPECT_EQ(job.Path, sync.Asked[0]);
            }
            if (c.Result == CLOUD_OK) {
                EXPECT_EQ(c.Credentials, sync.Made->AuthorizedWith);
                EXPECT_EQ(c.Unattended, sync.Made->AuthorizedNonInteractive);
            } else {
                // Failed before any sign-in, with an error naming the side.
                EXPECT_TRUE(sync.Destroyed);
                // Stops the test here if there is no error, since the next check indexes the first
                // one.
                ASSERT_EQ(1u, sync.Errors.size());
                const std::wstring root = kind == LOCATION_SFTP ? L"sftp://h:22" : L"ftp://h";
                // A position of 0 means the message starts with the root and a colon, not merely
                // that it contains them.
                EXPECT_EQ(0u, sync.Errors[0].find(root + L": ")) << std::string(sync.Errors[0].begin(), sync.Errors[0].end());
            }
        }
    }
}

TEST(SyncConnect, APasswordInTheLocationPathSignsInAndIsNeverShown)
{
    CConnectingSync sync;
    STaskJob job(JOB_SCAN_LEFT);
    job.Path = L"sftp://me:se:cret@h:2022/d";
    std::string cred1, cred2;
    CCloud* connection = nullptr;
    ASSERT_EQ(CLOUD_OK, sync.ConnectLocation(&job, LOCATION_SFTP, cred1, cred2, connection, true));
    std::unique_ptr<CCloud> owned(connection);
    // The user name ends at the first colon and the password runs up to the @, so a colon inside
    // the password survives: "me:se:cret" gives "me" and "se:cret".
    EXPECT_EQ((std::vector<std::string>{"me", "se:cret"}), sync.Made->AuthorizedWith);
    // The masked form replaces the password in the job itself, so later uses of job.Path cannot
    // show it either.
    EXPECT_EQ(L"sftp://me:***@h:2022/d/", job.Path);
    EXPECT_EQ((std::vector<std::wstring>{L"sftp://me:***@h:2022 0", L"sftp://me:***@h:2022 1"}), sync.Connecting);
    EXPECT_TRUE(sync.Asked.empty());
}

TEST(SyncConnect, TokensFromASignInAreStoredSealedByTheNextSave)
{
    qlmtest::TempDir dir;
    const std::wstring path = dir / L"settings.dat";
    {
        CTaskStore store(path);
        std::vector<std::wstring> labels;
        ASSERT_TRUE(store.Load(labels));
        CConnectingSync sync;
        sync.task.Name = L"cloud";
        sync.task.RightKind = LOCATION_DROPBOX;
        // Inserted before the sign-in, so the tokens can reach the file only through the later
        // SaveAfterRun.
        ASSERT_TRUE(store.InsertTask(sync.task));
        sync.TokenFirst = "fresh-access-token-1234";
        sync.TokenSecond = "fresh-code-5678";
        STaskJob job(JOB_SCAN_COMPARE);
        job.Path = DropboxClient().RootUrl + std::wstring(L"/x");
        CCloud* connection = nullptr;
        // The credential arguments are the task's own right-side strings, and left is false, so
        // the tokens overwrite the very strings passed in by reference.
        ASSERT_EQ(CLOUD_OK, sync.ConnectLocation(&job, LOCATION_DROPBOX, sync.task.RightCred1, sync.task.RightCred2,
                                                 connection, false));
        std::unique_ptr<CCloud> owned(connection);
        EXPECT_EQ("fresh-access-token-1234", sync.task.RightCred1);
        EXPECT_EQ("fresh-code-5678", sync.task.RightCred2);
        ASSERT_TRUE(store.SaveAfterRun(sync.task));
    }
    std::string bytes;
    ASSERT_TRUE(qlmtest::ReadFileBytes(path, bytes));
    EXPECT_EQ(std::string::npos, bytes.find("fresh-access-token"));
    const std::wstring wide = L"fresh-access-token";
    // Searches for the token as UTF-16 too, since a plain byte search would miss it: 18 characters
    // of two bytes each make a 36-byte pattern.
    EXPECT_EQ(std::string::npos, bytes.find(std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)));
    CTaskStore reloaded(path);
    std::vector<std::wstring> labels;
    ASSERT_TRUE(reloaded.Load(labels));
    ASSERT_EQ(1u, reloaded.Tasks.size());
    // Read by a second store from the file alone, which shows that the sealed tokens can be opened
    // again and come back whole.
    EXPECT_EQ("fresh-access-token-1234", reloaded.Tasks[0]->RightCred1);
    EXPECT_EQ("fresh-code-5678", reloaded.Tasks[0]->RightCred2);
}
