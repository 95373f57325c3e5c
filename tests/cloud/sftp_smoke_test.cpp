// libssh2 (on OpenSSL) on its own against a loopback OpenSSH server: the
// handshake, the host key's SHA-256 as the library computes it, password
// login and an SFTP listing.
// Test peers: sftp
#include <winsock2.h>
#include <ws2tcpip.h>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <gtest/gtest.h>

#include "HostKeys.h"
#include "TestSupport.h"

namespace {

// One SSH connection to 127.0.0.1:port, logged in only when the server's
// host key has the expected SHA-256 (unpadded base64, as ssh-keygen prints it).
class CheckedLogin {
public:
    CheckedLogin(const std::string& port, const std::string& expectedSha256)
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        addrinfo hints = {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo("127.0.0.1", port.c_str(), &hints, &found) != 0 || !found) {
            Error = "no address";
            return;
        }
        m_socket = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
        const bool connected =
            m_socket != INVALID_SOCKET && connect(m_socket, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0;
        freeaddrinfo(found);
        if (!connected) {
            Error = "no connection";
            return;
        }
        m_session = libssh2_session_init();
        libssh2_session_set_timeout(m_session, 60000);
        if (libssh2_session_handshake(m_session, m_socket) != 0) {
            Error = "handshake: " + SessionError();
            return;
        }
        const char* hash = libssh2_hostkey_hash(m_session, LIBSSH2_HOSTKEY_HASH_SHA256);
        if (hash) {
            OfferedSha256 = Base64Encode(std::string(hash, 32));
            OfferedSha256.erase(OfferedSha256.find_last_not_of('=') + 1);
        }
        if (OfferedSha256 != expectedSha256) {
            Error = "host key refused";
            return;
        }
        const std::string user = qlmtest::PeerValue("sftp", "USER");
        const std::string password = qlmtest::PeerValue("sftp", "PASSWORD");
        if (libssh2_userauth_password(m_session, user.c_str(), password.c_str()) != 0)
            Error = "login: " + SessionError();
    }
    ~CheckedLogin()
    {
        if (m_session) {
            libssh2_session_disconnect(m_session, "done");
            libssh2_session_free(m_session);
        }
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        WSACleanup();
    }
    CheckedLogin(const CheckedLogin&) = delete;
    CheckedLogin& operator=(const CheckedLogin&) = delete;

    bool LoggedIn() const { return m_session && libssh2_userauth_authenticated(m_session); }

    // The names in a folder, one a line; empty on failure (Error says why).
    std::string ListNames(const std::string& path)
    {
        LIBSSH2_SFTP* sftp = libssh2_sftp_init(m_session);
        LIBSSH2_SFTP_HANDLE* folder = sftp ? libssh2_sftp_opendir(sftp, path.c_str()) : nullptr;
        std::string names;
        if (!folder) {
            Error = "listing: " + SessionError();
        } else {
            char name[1024];
            LIBSSH2_SFTP_ATTRIBUTES attributes;
            while (libssh2_sftp_readdir(folder, name, sizeof name, &attributes) > 0)
                names += std::string(name) + "\n";
            libssh2_sftp_closedir(folder);
        }
        if (sftp)
            libssh2_sftp_shutdown(sftp);
        return names;
    }

    std::string Error;
    std::string OfferedSha256;

private:
    std::string SessionError() const
    {
        char* message = nullptr;
        int length = 0;
        libssh2_session_last_error(m_session, &message, &length, 0);
        return message ? std::string(message, length) : std::string();
    }

    SOCKET m_socket = INVALID_SOCKET;
    LIBSSH2_SESSION* m_session = nullptr;
};

}  // namespace

TEST(SftpLibrary, ListsFolderWithPasswordLoginAndCheckedHostKey)
{
    std::string port = qlmtest::PeerValue("sftp", "PORT");
    ASSERT_FALSE(port.empty()) << "sftp peer not running";
    std::string root = qlmtest::PeerValue("sftp", "ROOT");

    // Files made on the server's side appear in the listing.
    ASSERT_TRUE(CreateDirectoryW(qlmtest::UnixToWindowsPath(root + "/listed-folder").c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(root + "/listed-file.txt"), "data"));

    CheckedLogin login(port, qlmtest::PeerValue("sftp", "HOSTKEY_SHA256"));
    ASSERT_TRUE(login.LoggedIn()) << login.Error;
    std::string listing = login.ListNames(root + "/");

    ASSERT_EQ("", login.Error);
    EXPECT_NE(std::string::npos, listing.find("listed-folder"));
    EXPECT_NE(std::string::npos, listing.find("listed-file.txt"));
}

TEST(SftpLibrary, RefusesServerWithUnexpectedHostKey)
{
    std::string port = qlmtest::PeerValue("sftp", "PORT");
    ASSERT_FALSE(port.empty()) << "sftp peer not running";
    // A made-up key, and the real key of the peer's other server.
    for (const std::string& expected :
         {std::string("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), qlmtest::PeerValue("sftp", "HOSTKEY_RSA_SHA256")}) {
        CheckedLogin login(port, expected);
        EXPECT_EQ("host key refused", login.Error) << expected;
        EXPECT_FALSE(login.LoggedIn()) << expected;
        // The key the library saw is the server's own.
        EXPECT_EQ(qlmtest::PeerValue("sftp", "HOSTKEY_SHA256"), login.OfferedSha256) << expected;
    }
}
