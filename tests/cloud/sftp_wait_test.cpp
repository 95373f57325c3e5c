// libssh2 as the program builds it, waiting for a server's answer after a
// request that went out in parts: the session no longer says it waits to
// send once the request is out, so a wait for the socket (the connector's,
// or libssh2's own in blocking mode) sleeps until the answer comes instead
// of returning at once, over and over. Between the library and the loopback
// OpenSSH server sits a relay of the test's own that holds either direction.
// Test peers: sftp
#include <winsock2.h>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackSockets.h"
#include "SshSocketWait.h"
#include "TestSupport.h"

namespace {

// Small socket buffers on the way to the server: a request of 30 000 bytes
// cannot go out whole while the relay takes nothing.
const int kSmallBuffer = 4096;
const size_t kLongPath = 30000;
const DWORD kHoldMilliseconds = 1500;

void SetSmallBuffer(SOCKET s, int option)
{
    setsockopt(s, SOL_SOCKET, option, reinterpret_cast<const char*>(&kSmallBuffer), sizeof kSmallBuffer);
}

// Passes bytes between one client and the server, each direction only while
// it is open.
class CHeldRelay {
public:
    explicit CHeldRelay(int serverPort)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        SetSmallBuffer(m_listener, SO_RCVBUF);
        sockaddr_in address = LoopbackAddress(0);
        int length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 1);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        m_thread = std::thread([this, serverPort] { Run(serverPort); });
    }
    ~CHeldRelay()
    {
        m_stop = true;
        m_thread.join();
        closesocket(m_listener);
    }
    CHeldRelay(const CHeldRelay&) = delete;
    CHeldRelay& operator=(const CHeldRelay&) = delete;

    int Port = 0;
    std::atomic<bool> ToServer{true};
    std::atomic<bool> ToClient{true};

private:
    void Run(int serverPort)
    {
        SOCKET client = accept(m_listener, nullptr, nullptr);
        SOCKET server = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        const sockaddr_in address = LoopbackAddress(static_cast<uint32_t>(serverPort));
        if (client != INVALID_SOCKET &&
            connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            while (!m_stop && Pass(client, server)) {
            }
        }
        closesocket(server);
        closesocket(client);
    }

    // One round: waits up to 10 ms for either open direction, passes what came.
    bool Pass(SOCKET client, SOCKET server)
    {
        fd_set readable;
        FD_ZERO(&readable);
        if (ToServer)
            FD_SET(client, &readable);
        if (ToClient)
            FD_SET(server, &readable);
        timeval wait = {0, 10000};
        if (readable.fd_count == 0) {
            Sleep(10);
            return true;
        }
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
            return true;
        return (!FD_ISSET(client, &readable) || Forward(client, server)) &&
               (!FD_ISSET(server, &readable) || Forward(server, client));
    }

    static bool Forward(SOCKET from, SOCKET to)
    {
        char buffer[65536];
        const int got = recv(from, buffer, sizeof buffer, 0);
        for (int sent = 0; got > 0 && sent < got;) {
            const int n = send(to, buffer + sent, got - sent, 0);
            if (n <= 0)
                return false;
            sent += n;
        }
        return got > 0;
    }

    SOCKET m_listener = INVALID_SOCKET;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A logged-in SFTP session through the relay, on a socket with a small send buffer.
class CRelayedSftp {
public:
    explicit CRelayedSftp(int relayPort)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        SetSmallBuffer(m_socket, SO_SNDBUF);
        const sockaddr_in address = LoopbackAddress(static_cast<uint32_t>(relayPort));
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        Session = libssh2_session_init();
        libssh2_session_set_timeout(Session, 30000);
        const std::string user = qlmtest::PeerValue("sftp", "USER");
        const std::string password = qlmtest::PeerValue("sftp", "PASSWORD");
        if (libssh2_session_handshake(Session, m_socket) == 0 &&
            libssh2_userauth_password(Session, user.c_str(), password.c_str()) == 0)
            Sftp = libssh2_sftp_init(Session);
    }
    ~CRelayedSftp()
    {
        if (Sftp)
            libssh2_sftp_shutdown(Sftp);
        if (Session) {
            libssh2_session_disconnect(Session, "done");
            libssh2_session_free(Session);
        }
        closesocket(m_socket);
    }
    CRelayedSftp(const CRelayedSftp&) = delete;
    CRelayedSftp& operator=(const CRelayedSftp&) = delete;

    // The connector's own wait for the socket; false after the time given
    // with nothing ready.
    bool WaitForSocket(DWORD milliseconds) const
    {
        return WaitForSshSocket(Session, m_socket, static_cast<long>(milliseconds));
    }

    LIBSSH2_SESSION* Session = nullptr;
    LIBSSH2_SFTP* Sftp = nullptr;

private:
    SOCKET m_socket = INVALID_SOCKET;
};

// A request as long as a write request's data: the server refuses it.
int StatLongPath(LIBSSH2_SFTP* sftp, const std::string& path)
{
    LIBSSH2_SFTP_ATTRIBUTES attributes;
    return libssh2_sftp_stat_ex(sftp, path.c_str(), static_cast<unsigned>(path.size()), LIBSSH2_SFTP_STAT,
                                &attributes);
}

// The processor time this thread has used, in milliseconds.
uint64_t ThreadMilliseconds()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto units = [](const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return (units(kernel) + units(user)) / 10000;
}

class SftpWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qlmtest::PeerValue("sftp", "PORT").empty()) << "sftp peer not running";
        m_relay = std::make_unique<CHeldRelay>(std::stoi(qlmtest::PeerValue("sftp", "PORT")));
        m_sftp = std::make_unique<CRelayedSftp>(m_relay->Port);
        ASSERT_NE(nullptr, m_sftp->Sftp) << "no SFTP session through the relay";
    }
    void TearDown() override
    {
        if (m_relay)
            m_relay->ToClient = m_relay->ToServer = true;
        m_sftp.reset();
        m_relay.reset();
    }

    SWinsock m_winsock;
    std::unique_ptr<CHeldRelay> m_relay;
    std::unique_ptr<CRelayedSftp> m_sftp;
    const std::string m_path = "/" + std::string(kLongPath, 'x');
};

}  // namespace

// The connector's way: a request goes out in parts without blocking; once
// its rest has gone, the waits for the answer sleep while the server's
// answer is held, and the answer then ends the request.
TEST_F(SftpWait, WaitForAnAnswerSleepsOnceARequestSentInPartsIsOut)
{
    libssh2_session_set_blocking(m_sftp->Session, 0);
    m_relay->ToServer = false;
    ASSERT_EQ(LIBSSH2_ERROR_EAGAIN, StatLongPath(m_sftp->Sftp, m_path));
    ASSERT_TRUE(libssh2_session_block_directions(m_sftp->Session) & LIBSSH2_SESSION_BLOCK_OUTBOUND)
        << "the request went out whole: nothing here tests a request sent in parts";

    m_relay->ToClient = false;
    m_relay->ToServer = true;
    const DWORD start = GetTickCount();
    int wakeups = 0;
    int rc = LIBSSH2_ERROR_EAGAIN;
    while (rc == LIBSSH2_ERROR_EAGAIN && GetTickCount() - start < kHoldMilliseconds) {
        if (m_sftp->WaitForSocket(kHoldMilliseconds)) {
            ++wakeups;
            rc = StatLongPath(m_sftp->Sftp, m_path);
        }
    }
    EXPECT_EQ(LIBSSH2_ERROR_EAGAIN, rc) << "answered while the relay held the answer";
    EXPECT_EQ(LIBSSH2_SESSION_BLOCK_INBOUND, libssh2_session_block_directions(m_sftp->Session));
    // A few wake-ups send the rest as the relay takes it; the wait for the
    // answer then sleeps (a wait that returned at once would count thousands).
    EXPECT_LE(wakeups, 30);

    m_relay->ToClient = true;
    while (rc == LIBSSH2_ERROR_EAGAIN && m_sftp->WaitForSocket(30000))
        rc = StatLongPath(m_sftp->Sftp, m_path);
    EXPECT_EQ(LIBSSH2_ERROR_SFTP_PROTOCOL, rc);
}

// libssh2's own wait in blocking mode: while the answer is held, the
// waiting call uses next to no processor time. (A busy machine slows a
// spinning wait too, so load can hide the fault but never fake it.)
TEST_F(SftpWait, BlockingCallSleepsWhileItsAnswerIsHeld)
{
    libssh2_session_set_blocking(m_sftp->Session, 1);
    m_relay->ToServer = false;
    m_relay->ToClient = false;
    std::thread opener([this] {
        Sleep(300);  // the request fills the socket and waits to send the rest
        m_relay->ToServer = true;
        Sleep(kHoldMilliseconds);
        m_relay->ToClient = true;
    });
    const uint64_t before = ThreadMilliseconds();
    const int rc = StatLongPath(m_sftp->Sftp, m_path);
    const uint64_t used = ThreadMilliseconds() - before;
    opener.join();
    EXPECT_EQ(LIBSSH2_ERROR_SFTP_PROTOCOL, rc);
    EXPECT_LT(used, kHoldMilliseconds / 5) << "ms of processor time while waiting " << kHoldMilliseconds << " ms";
}
