// Whole sync runs against vsftpd with TLS on, the test's own server on its
// own port, which the test replaces by another on the same address: one with
// another self-signed certificate (as a man in the middle would be), one
// without TLS, one with a renewed certificate. What each server was sent is
// read from its own log.
// Test peers: sftp ftp vsftpd
// Test cases need a fresh process: each case gives the process its own
// temporary folder (TMP, TEMP) and known-hosts file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MyCurl.h"
#include "OwnServer.h"
#include "RemoteSyncFixture.h"

namespace {

// How many commands of a vsftpd log ("FTP command: Client "...", "USER x"")
// begin with word.
size_t CommandsSent(const std::string& log, const std::string& word)
{
    size_t count = 0;
    const std::string mark = "FTP command: Client \"127.0.0.1\", \"" + word;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++count;
    return count;
}

class SyncFtpTlsTest : public RemoteSyncFixture {
protected:
    void SetUp() override
    {
        RemoteSyncFixture::SetUp();
        ASSERT_FALSE(qlmtest::PeerValue("vsftpd", "TLS_DIR").empty());
        own = std::make_unique<COwnServer>(VsftpdServers()[0]);
    }
    // A run that goes as far as the sync tab would: a job that fails ends it.
    static int32_t RunUntilAFailure(CRecordingSync& sync)
    {
        sync.ResetCancel();
        for (const int32_t job : {JOB_SCAN_LEFT, JOB_SCAN_COMPARE, JOB_APPLY_FIRST, JOB_APPLY_SECOND}) {
            const int32_t result = sync.Run(job);
            if (result != JOB_RESULT_OK)
                return result;
        }
        return JOB_RESULT_OK;
    }
    // A run between the local folder and the server whose connector trusts
    // the test CA instead of the system's roots and keeps keys in knownHosts.
    std::unique_ptr<CRemoteSync> TrustingTheTestCa(const SServer& at, const std::string& in,
                                                   const std::wstring& knownHosts)
    {
        auto sync = Between(at, in);
        const std::string ca = WideToUtf8(qlmtest::UnixToWindowsPath(qlmtest::PeerValue("vsftpd", "CA")));
        sync->ConnectorFactory = [knownHosts, ca](uint8_t kind) {
            CCloud* connector = CreateCloudConnector(kind, knownHosts);
            if (auto* ftp = dynamic_cast<CMyCURL*>(connector))
                ftp->CaFile = ca;
            return connector;
        };
        return sync;
    }
    std::string KnownHosts() const
    {
        std::string text;
        qlmtest::ReadFileBytes(dir / L"known_hosts", text);
        return text;
    }

    std::unique_ptr<COwnServer> own;
};

}  // namespace

TEST_F(SyncFtpTlsTest, AnUnverifiedCertificateIsTrustedOnFirstUseAndNoOtherServerOnItsAddressGetsThePassword)
{
    ASSERT_TRUE(own->StartVsftpd("first"));
    const SServer server = own->Server();
    const std::string field = "[127.0.0.1]:" + server.Port;
    const std::string first = qlmtest::PeerValue("vsftpd", "FIRST_KEY_SHA256");
    const std::string second = qlmtest::PeerValue("vsftpd", "SECOND_KEY_SHA256");
    const std::string folder = MakeFolder(server, "tls");
    Put(L(L"up.txt"), "from here");
    ServerFile(server, folder, "down.txt", "from there", Seconds(1));

    // First use: the key is kept and named once; the files go both ways,
    // over data connections that resume the session (the server requires it).
    auto kept = Between(server, folder);
    kept->RunOnce();
    EXPECT_EQ(0u, kept->Errors()) << Lines(*kept);
    EXPECT_EQ(1u, Notices(*kept)) << Lines(*kept);
    EXPECT_TRUE(kept->LoggedWith(L"notice ", Utf8ToWide(first))) << Lines(*kept);
    EXPECT_TRUE(kept->LoggedWith(L"notice ", Utf8ToWide("127.0.0.1:" + server.Port))) << Lines(*kept);
    EXPECT_EQ("from there", Read(L(L"down.txt")));
    EXPECT_EQ("from here", ServerRead(server, folder, "up.txt"));
    EXPECT_GE(CommandsSent(own->Log(), "PROT P"), 1u) << own->Log();
    EXPECT_EQ(0u, KnownHosts().find(field + " tls-key-sha256 ")) << KnownHosts();
    kept->ClearLog();
    kept->RunOnce();
    EXPECT_EQ(0u, kept->Errors()) << Lines(*kept);
    EXPECT_EQ(0u, Notices(*kept)) << Lines(*kept);
    const std::string pinned = KnownHosts();

    // Changes on both sides wait for the server with the known key.
    Put(L(L"new here.txt"), "new here");
    ServerFile(server, folder, "new there.txt", "new there", Seconds(2));
    const std::set<std::string> serverBefore = ServerFiles(server, folder);
    const std::set<std::string> localBefore = LocalFiles(left);
    struct SCase {
        const char* Name;
        const char* Certificate;  // "": no TLS
        std::vector<std::string> Said;
    };
    const SCase cases[] = {
        {"another certificate", "second",
         {"127.0.0.1:" + server.Port, "known " + first, "offered " + second, field + " tls-key-sha256",
          "known_hosts"}},
        {"no TLS", "", {"127.0.0.1:" + server.Port, "no longer offers TLS", field + " tls-key-sha256", "known_hosts"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(own->StartVsftpd(c.Certificate));
        // The connector of the runs before, and a new one.
        auto fresh = Between(server, folder);
        for (CRemoteSync* sync : {kept.get(), fresh.get()}) {
            SCOPED_TRACE(sync == kept.get() ? "kept connector" : "new connector");
            sync->ClearLog();
            EXPECT_NE(JOB_RESULT_OK, RunUntilAFailure(*sync)) << Lines(*sync);
            EXPECT_GE(sync->Errors(), 1u) << Lines(*sync);
            for (const std::string& part : c.Said)
                EXPECT_TRUE(sync->LoggedWith(L"error ", Utf8ToWide(part))) << part << "\n" << Lines(*sync);
            EXPECT_EQ(0u, Notices(*sync)) << Lines(*sync);
            EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
        }
        const std::string log = own->Log();
        EXPECT_GE(CommandsSent(log, "AUTH"), 2u) << log;
        EXPECT_EQ(0u, CommandsSent(log, "USER")) << log;
        EXPECT_EQ(0u, CommandsSent(log, "PASS")) << log;
        EXPECT_EQ(serverBefore, ServerFiles(server, folder));
        EXPECT_EQ(localBefore, LocalFiles(left));
        EXPECT_EQ(pinned, KnownHosts());
    }

    // The server with the known key is back: the run goes on where it stopped.
    ASSERT_TRUE(own->StartVsftpd("first"));
    kept->ClearLog();
    kept->RunOnce();
    EXPECT_EQ(0u, kept->Errors()) << Lines(*kept);
    EXPECT_EQ(0u, Notices(*kept)) << Lines(*kept);
    EXPECT_EQ("new there", Read(L(L"new there.txt")));
    EXPECT_EQ("new here", ServerRead(server, folder, "new here.txt"));

    // The change accepted as the refusal says: the line removed, the other
    // server's key is trusted on first use.
    ASSERT_TRUE(qlmtest::WriteFileBytes(dir / L"known_hosts", ""));
    ASSERT_TRUE(own->StartVsftpd("second"));
    auto accepted = Between(server, folder);
    accepted->RunOnce();
    EXPECT_EQ(0u, accepted->Errors()) << Lines(*accepted);
    EXPECT_EQ(1u, Notices(*accepted)) << Lines(*accepted);
    EXPECT_TRUE(accepted->LoggedWith(L"notice ", Utf8ToWide(second))) << Lines(*accepted);
}

TEST_F(SyncFtpTlsTest, ACertificateTheTrustedRootsVerifyForTheNameNeedsNoConsentAndSurvivesARenewal)
{
    SServer server = own->Server();
    server.UrlRoot = "ftp://localhost:" + server.Port;
    const std::string folder = MakeFolder(server, "trusted");
    // The runs trust the test CA instead of the system's roots.
    auto trusting = [this](const SServer& at, const std::string& in) {
        return TrustingTheTestCa(at, in, dir / L"known_hosts");
    };
    auto sync = trusting(server, folder);
    for (const char* certificate : {"server", "renewed"}) {
        SCOPED_TRACE(certificate);
        ASSERT_TRUE(own->StartVsftpd(certificate));
        const std::string name = std::string(certificate) + ".txt";
        Put(L(Utf8ToWide(name)), certificate);
        sync->ClearLog();
        sync->RunOnce();
        EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
        EXPECT_EQ(0u, Notices(*sync)) << Lines(*sync);
        EXPECT_EQ(certificate, ServerRead(server, folder, name));
        EXPECT_GE(CommandsSent(own->Log(), "PASS"), 1u) << own->Log();
    }

    // The same certificate reached by the address, a name it does not
    // carry: trusted on first use.
    SServer byAddress = own->Server();
    auto other = trusting(byAddress, folder);
    other->RunOnce();
    EXPECT_EQ(0u, other->Errors()) << Lines(*other);
    EXPECT_EQ(1u, Notices(*other)) << Lines(*other);
    EXPECT_TRUE(other->LoggedWith(L"notice ", Utf8ToWide("127.0.0.1:" + byAddress.Port))) << Lines(*other);
}

TEST_F(SyncFtpTlsTest, EveryDataConnectionOfManyUploadsResumesTheSession)
{
    // The server refuses a data connection that does not resume the control
    // connection's session; uploads in a row each open one.
    ASSERT_TRUE(own->StartVsftpd("first"));
    const SServer server = own->Server();
    const std::string folder = MakeFolder(server, "uploads");
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        Put(L(Utf8ToWide(name)), name);
        names.insert(name);
    }
    auto sync = Between(server, folder);
    sync->RunOnce();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(names, ServerFiles(server, folder));
    const std::string log = own->Log();
    EXPECT_EQ(std::string::npos, log.find("No SSL session reuse")) << log.substr(0, 20000);
    EXPECT_GE(CommandsSent(log, "STOR"), 200u);
}

TEST_F(SyncFtpTlsTest, AVerifiedServerWhoseKeyCannotBeStoredMustUseTlsForAsLongAsTheProgramRuns)
{
    SServer server = own->Server();
    server.UrlRoot = "ftp://localhost:" + server.Port;
    const std::string folder = MakeFolder(server, "unstored");
    // The known_hosts file's folder is missing: no key can be stored.
    auto trusting = [&] { return TrustingTheTestCa(server, folder, dir / L"missing\\known_hosts"); };
    // Verified by the trusted roots: used, and said once that its key could
    // not be stored.
    ASSERT_TRUE(own->StartVsftpd("server"));
    Put(L(L"up.txt"), "from here");
    auto kept = trusting();
    kept->RunOnce();
    EXPECT_EQ(0u, kept->Errors()) << Lines(*kept);
    EXPECT_EQ(1u, Notices(*kept, L"could not be stored")) << Lines(*kept);
    EXPECT_TRUE(kept->LoggedWith(L"notice ", Utf8ToWide("localhost:" + server.Port))) << Lines(*kept);
    EXPECT_EQ("from here", ServerRead(server, folder, "up.txt"));
    kept->ClearLog();
    kept->RunOnce();
    EXPECT_EQ(0u, kept->Errors()) << Lines(*kept);
    EXPECT_EQ(0u, Notices(*kept)) << Lines(*kept);

    // A server on the address without TLS (TLS stripped on the way) gets
    // neither the user name nor the password, from the connector of the runs
    // before or from a new one.
    Put(L(L"later.txt"), "later");
    ASSERT_TRUE(own->StartVsftpd(""));
    auto fresh = trusting();
    for (CRemoteSync* sync : {kept.get(), fresh.get()}) {
        SCOPED_TRACE(sync == kept.get() ? "kept connector" : "new connector");
        sync->ClearLog();
        EXPECT_NE(JOB_RESULT_OK, RunUntilAFailure(*sync)) << Lines(*sync);
        EXPECT_TRUE(sync->LoggedWith(L"error ", L"no longer offers TLS")) << Lines(*sync);
        EXPECT_EQ(0u, Copies(*sync)) << Lines(*sync);
    }
    const std::string log = own->Log();
    EXPECT_GE(CommandsSent(log, "AUTH"), 2u) << log;
    EXPECT_EQ(0u, CommandsSent(log, "USER")) << log;
    EXPECT_EQ(0u, CommandsSent(log, "PASS")) << log;
    EXPECT_EQ("<missing>", ServerRead(server, folder, "later.txt"));
}

TEST_F(SyncFtpTlsTest, AServerThatTakesOnlyTls13IsReached)
{
    // vsftpd refuses TLS 1.2 in the handshake after AUTH TLS; the run offers
    // 1.3 then, before the user name is sent, and keeps to it for the server.
    ASSERT_TRUE(own->StartVsftpd("first", true));
    const SServer server = own->Server();
    const std::string folder = MakeFolder(server, "tls13");
    Put(L(L"up.txt"), "from here");
    ServerFile(server, folder, "down.txt", "from there", Seconds(1));
    auto sync = Between(server, folder);
    sync->RunOnce();
    EXPECT_EQ(0u, sync->Errors()) << Lines(*sync);
    EXPECT_EQ(1u, Notices(*sync)) << Lines(*sync);  // the key, trusted on first use
    EXPECT_EQ("from there", Read(L(L"down.txt")));
    EXPECT_EQ("from here", ServerRead(server, folder, "up.txt"));
    // A new connector while the program runs goes straight to 1.3.
    Put(L(L"second.txt"), "second");
    auto fresh = Between(server, folder);
    fresh->RunOnce();
    EXPECT_EQ(0u, fresh->Errors()) << Lines(*fresh);
    EXPECT_EQ("second", ServerRead(server, folder, "second.txt"));
    const std::string log = own->Log();
    EXPECT_GE(CommandsSent(log, "PROT P"), 1u) << log;
}
