/*
 * Lists folders over one blocking libssh2 session that stays open between calls. List reuses it
 * while the server details match, else Open connects, checks the host key, logs in and reads the
 * home folder; ListOpen then passes the entries to the caller's callback. ListOpen's negative
 * results mean a failed session and never leave List: they end in one reopening or in a plain 2.
 * Close releases whatever Open got as far as making.
 */
#include "SftpLister.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <vector>

#include "HostKeys.h"

namespace {

const size_t kNameBuffer = 4096;

// Tries the resolved addresses in turn, up to 30 seconds each, and returns the first socket that
// connects, which the caller then owns. On failure it returns INVALID_SOCKET with error filled.
SOCKET ConnectSocket(const std::string& host, int port, std::string& error)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // getaddrinfo wants an IPv6 address without its URL brackets: "[::1]" becomes "::1".
    const std::string bare = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    if (getaddrinfo(bare.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        error = "Could not resolve host: " + host;
        return INVALID_SOCKET;
    }
    SOCKET result = INVALID_SOCKET;
    for (addrinfo* a = found; a && result == INVALID_SOCKET; a = a->ai_next) {
        SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET)
            continue;
        // Connect without blocking, so that a silent host ends in a time-out.
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen));
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval wait = {30, 0};
        // Winsock reports a refused connect in the failed set, not the writable one, so watching
        // both ends the wait at once instead of after the full 30 seconds.
        if (select(0, nullptr, &writable, &failed, &wait) == 1 && FD_ISSET(s, &writable)) {
            nonBlocking = 0;
            ioctlsocket(s, FIONBIO, &nonBlocking);
            result = s;
        } else {
            closesocket(s);
        }
    }
    freeaddrinfo(found);
    if (result == INVALID_SOCKET)
        error = "Failed to connect to " + host + " port " + std::to_string(port);
    return result;
}

}  // namespace

CSftpLister::~CSftpLister() { Close(); }

// The message belongs to the session and is copied here, so callers must ask before Close frees
// it.
std::string CSftpLister::SessionError() const
{
    char* message = nullptr;
    int length = 0;
    if (m_session)
        libssh2_session_last_error(m_session, &message, &length, 0);
    return message && length > 0 ? std::string(message, length) : std::string("SSH session failed");
}

// Goes from the inside out, because the SFTP channel needs the session and the session needs the
// socket to say goodbye. Each handle is reset, so a second call or one after a half-finished Open
// does nothing wrong.
void CSftpLister::Close()
{
    if (m_sftp)
        libssh2_sftp_shutdown(m_sftp);
    m_sftp = nullptr;
    if (m_session) {
        libssh2_session_disconnect(m_session, "done");
        libssh2_session_free(m_session);
    }
    m_session = nullptr;
    if (m_socket != ~uintptr_t(0))
        closesocket(static_cast<SOCKET>(m_socket));
    m_socket = ~uintptr_t(0);
    m_home.clear();
}

// Replaces any earlier session. Each failing step writes its error first and closes afterwards,
// since SessionError reads from the session; after false nothing stays open.
bool CSftpLister::Open(const SServer& server, const NoticeFunction& onNotice, std::string& error)
{
    Close();
    m_server = server;
    const std::string where = server.Host + ":" + std::to_string(server.Port);
    const SOCKET s = ConnectSocket(server.Host, server.Port, error);
    if (s == INVALID_SOCKET)
        return false;
    m_socket = s;
    m_session = libssh2_session_init();
    if (!m_session) {
        error = "SSH session could not be made";
        Close();
        return false;
    }
    libssh2_session_set_blocking(m_session, 1);
    // Counted in milliseconds: a blocking call gives up after one minute.
    libssh2_session_set_timeout(m_session, kTimeoutMilliseconds);
    if (libssh2_session_handshake(m_session, s) != 0) {
        error = "SSH connection to " + where + " failed: " + SessionError();
        Close();
        return false;
    }
    size_t keyLength = 0;
    int keyType = 0;
    const char* key = libssh2_session_hostkey(m_session, &keyLength, &keyType);
    if (!key) {
        error = "The server " + where + " sent no host key";
        Close();
        return false;
    }
    // The key is checked before the login, so the password never goes to a host whose key was
    // refused. It is binary and may hold zero bytes, hence the explicit length.
    const SHostKeyCheck check =
        CheckHostKey(server.KnownHostsFile, server.Host, server.Port, std::string(key, keyLength));
    if (check.Result != HOSTKEY_KNOWN && check.Result != HOSTKEY_ADDED) {
        error = HostKeyRefusal(where, check);
        Close();
        return false;
    }
    // Told before the login, so the user hears of a newly added key even when the password is then
    // denied.
    if (check.Result == HOSTKEY_ADDED && onNotice)
        onNotice(HostKeyNotice(where, check));
    if (libssh2_userauth_password(m_session, server.User.c_str(), server.Password.c_str()) != 0) {
        error = "Login denied for " + where + ": " + SessionError();
        Close();
        return false;
    }
    m_sftp = libssh2_sftp_init(m_session);
    if (!m_sftp) {
        error = "SFTP could not be started on " + where + ": " + SessionError();
        Close();
        return false;
    }
    char home[kNameBuffer];
    // Resolving "." right after login gives the folder the server starts the user in, which
    // ListOpen puts in place of "/~".
    const int length = libssh2_sftp_realpath(m_sftp, ".", home, sizeof home - 1);
    if (length <= 0) {
        error = "The home folder on " + where + " could not be read: " + SessionError();
        Close();
        return false;
    }
    m_home.assign(home, length);
    return true;
}

int CSftpLister::ListOpen(const std::string& path, const EntryFunction& onEntry, std::string& error)
{
    std::string resolved = path;
    // With the home folder "/home/ann", "/~/docs" becomes "/home/ann/docs" and "/~" becomes
    // "/home/ann/".
    if (resolved.compare(0, 3, "/~/") == 0 || resolved == "/~")
        resolved = m_home + (resolved.size() > 2 ? resolved.substr(2) : "/");
    LIBSSH2_SFTP_HANDLE* folder = libssh2_sftp_opendir(m_sftp, resolved.c_str());
    if (!folder) {
        // An SFTP protocol error means the server answered with a status, such as a missing
        // folder, so the session still works and reopening would not help. For -1 the error stays
        // empty, and List supplies the text if it gives up.
        if (libssh2_session_last_errno(m_session) != LIBSSH2_ERROR_SFTP_PROTOCOL)
            return -1;  // the session itself failed
        error = "The folder " + path + " could not be opened (SFTP status " +
                std::to_string(libssh2_sftp_last_error(m_sftp)) + ")";
        return 2;
    }
    std::vector<char> name(kNameBuffer), longEntry(kNameBuffer);
    int result = 0;
    for (;;) {
        LIBSSH2_SFTP_ATTRIBUTES attributes = {};
        const int length = libssh2_sftp_readdir_ex(folder, name.data(), name.size(), longEntry.data(),
                                                   longEntry.size(), &attributes);
        // Zero marks the end of the folder; a negative length is an error code.
        if (length == 0)
            break;
        if (length < 0) {
            error = "Listing " + path + " failed: " + SessionError();
            // Entries were reported already: never listed again in a new session.
            result = length == LIBSSH2_ERROR_SFTP_PROTOCOL || length == LIBSSH2_ERROR_BUFFER_TOO_SMALL ? 2 : -2;
            break;
        }
        SEntry entry;
        entry.Name.assign(name.data(), length);
        if (entry.Name == "." || entry.Name == "..")
            continue;
        // Without permissions a folder cannot be told from a file, so the listing fails rather
        // than report a guessed entry.
        if (!(attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) || !(attributes.flags & LIBSSH2_SFTP_ATTR_ACMODTIME)) {
            error = "The server gave no type or time for \"" + entry.Name + "\" in " + path;
            result = 2;
            break;
        }
        const unsigned long type = attributes.permissions & LIBSSH2_SFTP_S_IFMT;
        entry.IsLink = type == LIBSSH2_SFTP_S_IFLNK;
        // A link is reported as a folder too, whatever it points to, and so gets size 0; IsLink
        // tells the two apart.
        entry.IsFolder = type == LIBSSH2_SFTP_S_IFDIR || entry.IsLink;
        entry.Size = (attributes.flags & LIBSSH2_SFTP_ATTR_SIZE) && !entry.IsFolder ? attributes.filesize : 0;
        entry.ModifiedSeconds = static_cast<uint32_t>(attributes.mtime);
        if (!onEntry(entry)) {
            result = 1;
            break;
        }
    }
    // Every way out of the loop passes here, so the handle is closed before List can close the
    // session.
    libssh2_sftp_closedir(folder);
    return result;
}

int CSftpLister::List(const SServer& server, const std::string& path, const EntryFunction& onEntry,
                      const NoticeFunction& onNotice, std::string& error)
{
    // Any difference, even just the password or the known-hosts file, leads to a new session with
    // its own key check and login.
    const bool sameServer = m_session && server.Host == m_server.Host && server.Port == m_server.Port &&
                            server.User == m_server.User && server.Password == m_server.Password &&
                            server.KnownHostsFile == m_server.KnownHostsFile;
    if (!sameServer && !Open(server, onNotice, error))
        return 2;
    int result = ListOpen(path, onEntry, error);
    // Only a session kept from before gets this second try, and only once; one opened in this call
    // has just proved itself. As -1 comes before the first entry, onEntry sees no entry twice.
    if (result == -1 && sameServer) {
        // A session kept from an earlier listing may have been dropped by the server.
        error.clear();
        if (!Open(server, onNotice, error))
            return 2;
        result = ListOpen(path, onEntry, error);
    }
    // The session is no longer usable, so it is closed and the next List opens a new one. The
    // error text has to be fetched before that.
    if (result < 0) {
        if (error.empty())
            error = "Listing " + path + " failed: " + SessionError();
        Close();
        return 2;
    }
    return result;
}
