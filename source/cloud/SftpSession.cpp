#include "SftpSession.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <ctime>
#include <vector>

#include "HostKeys.h"
#include "SshAlgorithms.h"
#include "SshSocketWait.h"

namespace {

const size_t kNameBuffer = 4096;
// Transfers read and write the local file in chunks of up to this size; a
// download starts with a small chunk (libssh2 asks for four chunks ahead,
// which for a small file would be hundreds of requests answered "end of
// file") and doubles it as data keeps coming.
const size_t kTransferChunk = 2 * 1024 * 1024;
const size_t kFirstDownloadChunk = 8 * 1024;
const long kNewFilePermissions = 0644;
const long kNewFolderPermissions = 0755;

// The server's status as libcurl words it, so that messages read as before.
const char* StatusText(unsigned long status)
{
    static const char* const kTexts[] = {"No error", "End of file", "No such file or directory", "Permission denied",
                                         "Operation failed", "Bad message from SFTP server",
                                         "Not connected to SFTP server", "Connection to SFTP server lost",
                                         "Operation not supported by SFTP server", "Invalid handle",
                                         "No such file or directory", "File already exists",
                                         "File is write protected", "No media", "Disk full", "User quota exceeded",
                                         "Unknown principle", "File lock conflict", "Directory not empty",
                                         "Not a directory", "Invalid filename", "Link points to itself"};
    return status < sizeof kTexts / sizeof kTexts[0] ? kTexts[status] : "Unknown error in libssh2";
}

// Answers every keyboard-interactive prompt with the password.
void AnswerWithPassword(const char*, int, const char*, int, int count, const LIBSSH2_USERAUTH_KBDINT_PROMPT*,
                        LIBSSH2_USERAUTH_KBDINT_RESPONSE* responses, void** abstract)
{
    const std::string& password = *static_cast<const std::string*>(*abstract);
    for (int i = 0; i < count; ++i) {
        responses[i].text = static_cast<char*>(malloc(password.size() + 1));
        if (!responses[i].text)
            continue;
        memcpy(responses[i].text, password.c_str(), password.size() + 1);
        responses[i].length = static_cast<unsigned int>(password.size());
    }
}

SOCKET ConnectSocket(const std::string& host, int port, std::string& error)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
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
        if (select(0, nullptr, &writable, &failed, &wait) == 1 && FD_ISSET(s, &writable)) {
            nonBlocking = 0;
            ioctlsocket(s, FIONBIO, &nonBlocking);
            // Requests are small and each waits for its answer: never held back.
            const BOOL noDelay = TRUE;
            setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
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

bool LogIn(LIBSSH2_SESSION* session, const CSftpSession::SServer& server)
{
    const unsigned user = static_cast<unsigned>(server.User.size());
    if (libssh2_userauth_password_ex(session, server.User.c_str(), user, server.Password.c_str(),
                                     static_cast<unsigned>(server.Password.size()), nullptr) == 0)
        return true;
    // Servers that ask for the password only as a keyboard-interactive prompt.
    const char* methods = libssh2_userauth_list(session, server.User.c_str(), user);
    if (!methods || !strstr(methods, "keyboard-interactive"))
        return false;
    void** abstract = libssh2_session_abstract(session);
    void* saved = *abstract;
    *abstract = const_cast<std::string*>(&server.Password);
    const bool done =
        libssh2_userauth_keyboard_interactive_ex(session, server.User.c_str(), user, AnswerWithPassword) == 0;
    *abstract = saved;
    return done;
}

}  // namespace

CSftpSession::~CSftpSession() { Close(); }

std::string CSftpSession::SessionError() const
{
    char* message = nullptr;
    int length = 0;
    if (m_session)
        libssh2_session_last_error(m_session, &message, &length, 0);
    return message && length > 0 ? std::string(message, length) : std::string("SSH session failed");
}

void CSftpSession::Close()
{
    if (m_sftp)
        libssh2_sftp_shutdown(m_sftp);
    m_sftp = nullptr;
    if (m_session) {
        libssh2_session_disconnect(m_session, "done");
        libssh2_session_free(m_session);
    }
    m_session = nullptr;
    const uintptr_t socket = m_socket.exchange(~uintptr_t(0));
    if (socket != ~uintptr_t(0))
        closesocket(static_cast<SOCKET>(socket));
    m_home.clear();
}

bool CSftpSession::Open(const SServer& server, std::string& error)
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
    libssh2_session_set_timeout(m_session, kTimeoutMilliseconds);
    const std::vector<std::string> storedKeyTypes = KnownHostKeyTypes(server.KnownHostsFile, server.Host, server.Port);
    if (!OfferCurrentSshAlgorithms(m_session, storedKeyTypes)) {
        error = "SSH connection to " + where + " failed: " + SessionError();
        Close();
        return false;
    }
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
    const SHostKeyCheck check =
        CheckHostKey(server.KnownHostsFile, server.Host, server.Port, std::string(key, keyLength));
    if (check.Result != HOSTKEY_KNOWN && check.Result != HOSTKEY_ADDED) {
        error = HostKeyRefusal(where, check);
        Close();
        return false;
    }
    if (check.Result == HOSTKEY_ADDED && OnNotice)
        OnNotice(HostKeyNotice(where, check));
    if (!LogIn(m_session, server)) {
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
    const int length = libssh2_sftp_realpath(m_sftp, ".", home, sizeof home - 1);
    if (length <= 0) {
        error = "The home folder on " + where + " could not be read: " + SessionError();
        Close();
        return false;
    }
    m_home.assign(home, length);
    return true;
}

void CSftpSession::Interrupt()
{
    const uintptr_t socket = m_socket.load();
    if (socket != ~uintptr_t(0))
        shutdown(static_cast<SOCKET>(socket), SD_BOTH);
}

std::string CSftpSession::Resolve(const std::string& path) const
{
    if (path.compare(0, 3, "/~/") == 0 || path == "/~")
        return m_home + (path.size() > 2 ? path.substr(2) : "/");
    return path;
}

int CSftpSession::RequestFailed(const std::string& what, std::string& error) const
{
    if (libssh2_session_last_errno(m_session) != LIBSSH2_ERROR_SFTP_PROTOCOL)
        return DROPPED;
    error = what + StatusText(libssh2_sftp_last_error(m_sftp));
    return FAILED;
}

int CSftpSession::WithSession(const SServer& server, const Operation& operation, std::string& error)
{
    const bool sameServer = m_session && server.Host == m_server.Host && server.Port == m_server.Port &&
                            server.User == m_server.User && server.Password == m_server.Password &&
                            server.KnownHostsFile == m_server.KnownHostsFile;
    if (!sameServer && !Open(server, error))
        return FAILED;
    int result = operation(error);
    if (result == DROPPED && sameServer) {
        // A session kept from an earlier operation may have been dropped by the server.
        error.clear();
        if (!Open(server, error))
            return FAILED;
        result = operation(error);
    }
    if (result < 0) {
        if (error.empty())
            error = SessionError();
        Close();
        return FAILED;
    }
    return result;
}

int CSftpSession::ListOpen(const std::string& path, const EntryFunction& onEntry, std::string& error)
{
    LIBSSH2_SFTP_HANDLE* folder = libssh2_sftp_opendir(m_sftp, Resolve(path).c_str());
    if (!folder)
        return RequestFailed("The folder " + path + " could not be opened: ", error);
    std::vector<char> name(kNameBuffer), longEntry(kNameBuffer);
    int result = DONE;
    for (;;) {
        LIBSSH2_SFTP_ATTRIBUTES attributes = {};
        const int length = libssh2_sftp_readdir_ex(folder, name.data(), name.size(), longEntry.data(),
                                                   longEntry.size(), &attributes);
        if (length == 0)
            break;
        if (length < 0) {
            error = "Listing " + path + " failed: " + SessionError();
            // Entries were reported already: never listed again in a new session.
            result = length == LIBSSH2_ERROR_SFTP_PROTOCOL || length == LIBSSH2_ERROR_BUFFER_TOO_SMALL ? FAILED : BROKEN;
            break;
        }
        SEntry entry;
        entry.Name.assign(name.data(), length);
        if (entry.Name == "." || entry.Name == "..")
            continue;
        if (!(attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) || !(attributes.flags & LIBSSH2_SFTP_ATTR_ACMODTIME)) {
            error = "The server gave no type or time for \"" + entry.Name + "\" in " + path;
            result = FAILED;
            break;
        }
        const unsigned long type = attributes.permissions & LIBSSH2_SFTP_S_IFMT;
        entry.IsLink = type == LIBSSH2_SFTP_S_IFLNK;
        entry.IsFolder = type == LIBSSH2_SFTP_S_IFDIR || entry.IsLink;
        entry.Size = (attributes.flags & LIBSSH2_SFTP_ATTR_SIZE) && !entry.IsFolder ? attributes.filesize : 0;
        entry.ModifiedSeconds = static_cast<uint32_t>(attributes.mtime);
        if (!onEntry(entry)) {
            result = STOPPED;
            break;
        }
    }
    libssh2_sftp_closedir(folder);
    return result;
}

int CSftpSession::List(const SServer& server, const std::string& path, const EntryFunction& onEntry,
                       std::string& error)
{
    return WithSession(server, [&](std::string& failure) { return ListOpen(path, onEntry, failure); }, error);
}

int CSftpSession::Send(LIBSSH2_SFTP_HANDLE* file, FILE* source, const uint32_t* seconds, const std::string& path,
                       const ProgressFunction& onProgress, std::string& error, bool& closed, bool& timeSet)
{
    closed = false;
    m_buffer.resize(kTransferChunk);
    // [begin, filled) of the buffer is read from the file and not yet
    // answered by the server. libssh2 sends it as write requests and returns
    // as answers come; the buffer is topped up while half of it still waits,
    // so that requests keep flowing instead of running dry at every refill.
    size_t begin = 0, filled = 0;
    uint64_t sent = 0;
    for (;;) {
        if (filled - begin < m_buffer.size() / 2) {
            memmove(m_buffer.data(), m_buffer.data() + begin, filled - begin);
            filled -= begin;
            begin = 0;
            const size_t wanted = m_buffer.size() - filled;
            const size_t read = fread(m_buffer.data() + filled, 1, wanted, source);
            if (read < wanted && ferror(source)) {
                error = "Reading the file to upload to " + path + " failed";
                return FAILED;
            }
            filled += read;
            if (read < wanted) {
                // The last data and the time go out together.
                closed = true;
                SPipelinedEnd last = {m_buffer.data() + begin, filled - begin, sent};
                return FinishUpload(file, last, seconds, onProgress, error, timeSet);
            }
        }
        const ssize_t written = libssh2_sftp_write(file, m_buffer.data() + begin, filled - begin);
        if (written < 0) {
            const bool refused = written == LIBSSH2_ERROR_SFTP_PROTOCOL;
            error = "Upload failed: " +
                    (refused ? std::string(StatusText(libssh2_sftp_last_error(m_sftp))) : SessionError());
            return refused ? FAILED : BROKEN;
        }
        begin += static_cast<size_t>(written);
        sent += static_cast<uint64_t>(written);
        if (onProgress && !onProgress(sent))
            return STOPPED;
    }
}

bool CSftpSession::WaitForSocket(unsigned long startTicks) const
{
    const DWORD spent = GetTickCount() - startTicks;
    if (spent >= static_cast<DWORD>(kTimeoutMilliseconds))
        return false;
    return WaitForSshSocket(m_session, m_socket.load(), kTimeoutMilliseconds - static_cast<long>(spent));
}

int CSftpSession::FinishUpload(LIBSSH2_SFTP_HANDLE* file, const SPipelinedEnd& last, const uint32_t* seconds,
                               const ProgressFunction& onProgress, std::string& error, bool& timeSet)
{
    // The last write and the time are handed to libssh2 without blocking, one
    // after the other, and only then are their answers awaited: one round
    // trip instead of two. The server carries them out in order, so the time
    // applies to the whole data. The close follows once both are answered:
    // libssh2 drops the answers still owed to a file it closes, and the
    // write's answer says whether the data is stored.
    struct SStep {
        std::function<int()> Call;  // the libssh2 call: 0 done, or an error code
        bool Finished = false;
        int Code = 0;
        unsigned long Status = 0;  // the server's status when it refused
    };
    size_t written = 0;
    bool stopped = false;
    LIBSSH2_SFTP_ATTRIBUTES attributes = {};
    attributes.flags = LIBSSH2_SFTP_ATTR_ACMODTIME;
    attributes.mtime = seconds ? *seconds : 0;
    attributes.atime = static_cast<unsigned long>(time(nullptr));
    std::vector<SStep> steps;
    steps.push_back({[&]() -> int {
        while (written < last.Size) {
            const ssize_t rc = libssh2_sftp_write(file, last.Data + written, last.Size - written);
            if (rc < 0)
                return static_cast<int>(rc);
            written += static_cast<size_t>(rc);
            // After a stop the data is still answered, so that the session stays in step.
            if (rc > 0 && !stopped && onProgress && !onProgress(last.SentBefore + written))
                stopped = true;
        }
        return 0;
    }});
    if (seconds)
        steps.push_back({[&] { return libssh2_sftp_fsetstat(file, &attributes); }});

    // libssh2 answers "again" both while a request is still being sent and
    // while its answer is awaited; only in the second case may the next
    // request follow (a packet half sent must be finished by its own call).
    auto run = [&](SStep& step) {
        step.Code = step.Call();
        if (step.Code == LIBSSH2_ERROR_EAGAIN)
            return;
        step.Finished = true;
        if (step.Code == LIBSSH2_ERROR_SFTP_PROTOCOL)
            step.Status = libssh2_sftp_last_error(m_sftp);
    };
    libssh2_session_set_blocking(m_session, 0);
    const DWORD start = GetTickCount();
    // A step that fails for the session ends everything: nothing more comes.
    auto broken = [](const SStep& step) {
        return step.Finished && step.Code != 0 && step.Code != LIBSSH2_ERROR_SFTP_PROTOCOL;
    };
    bool alive = true;
    for (SStep& step : steps) {
        run(step);
        while (alive && !step.Finished &&
               (libssh2_session_block_directions(m_session) & LIBSSH2_SESSION_BLOCK_OUTBOUND)) {
            alive = WaitForSocket(start);
            if (alive)
                run(step);
        }
        alive = alive && !broken(step);
        if (!alive)
            break;
    }
    // The answers come in the order of the requests; one may have come with
    // an earlier one, so each step looks before it waits.
    for (SStep& step : steps) {
        while (alive && !step.Finished) {
            run(step);
            if (!step.Finished)
                alive = WaitForSocket(start);
        }
        alive = alive && !broken(step);
    }
    libssh2_session_set_blocking(m_session, 1);

    for (const SStep& step : steps) {
        if (!step.Finished || (step.Code != 0 && step.Code != LIBSSH2_ERROR_SFTP_PROTOCOL)) {
            // A broken session cannot close the file; it is closed with the session.
            error = "Upload failed: " + (step.Finished ? SessionError() : std::string("Operation timed out"));
            return BROKEN;
        }
    }
    timeSet = seconds && steps.back().Code == 0;
    // The server's answer to the close says whether the data is stored.
    const bool closed = libssh2_sftp_close(file) == 0;
    if (steps.front().Code != 0) {
        error = std::string("Upload failed: ") + StatusText(steps.front().Status);
        return FAILED;
    }
    if (!closed)
        return RequestFailed("Upload failed: ", error) == FAILED ? FAILED : BROKEN;
    return stopped ? STOPPED : DONE;
}

int CSftpSession::Upload(const SServer& server, const std::string& path, FILE* source, const uint32_t* seconds,
                         const ProgressFunction& onProgress, std::string& error, bool& timeSet)
{
    timeSet = false;
    return WithSession(server, [&](std::string& failure) {
        const std::string target = Resolve(path);
        LIBSSH2_SFTP_HANDLE* file =
            libssh2_sftp_open_ex(m_sftp, target.c_str(), static_cast<unsigned>(target.size()),
                                 LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC, kNewFilePermissions,
                                 LIBSSH2_SFTP_OPENFILE);
        if (!file)
            return RequestFailed("Upload failed: ", failure);
        bool closed = false;
        const int result = Send(file, source, seconds, path, onProgress, failure, closed, timeSet);
        // A broken session cannot close the file; it is closed with the session.
        if (!closed && result != BROKEN)
            libssh2_sftp_close(file);
        return result;
    }, error);
}

int CSftpSession::Receive(LIBSSH2_SFTP_HANDLE* file, FILE* target, const std::string& path,
                          const ProgressFunction& onProgress, std::string& error)
{
    m_buffer.resize(kTransferChunk);
    size_t chunk = kFirstDownloadChunk;
    uint64_t received = 0;
    for (;;) {
        const ssize_t read = libssh2_sftp_read(file, m_buffer.data(), chunk);
        if (read == 0)
            return DONE;
        if (read < 0) {
            const bool refused = read == LIBSSH2_ERROR_SFTP_PROTOCOL;
            error = "Download of " + path + " failed: " +
                    (refused ? std::string(StatusText(libssh2_sftp_last_error(m_sftp))) : SessionError());
            return refused ? FAILED : BROKEN;
        }
        // A failed local write is the caller's to report.
        if (fwrite(m_buffer.data(), 1, static_cast<size_t>(read), target) != static_cast<size_t>(read))
            return STOPPED;
        received += static_cast<uint64_t>(read);
        if (onProgress && !onProgress(received))
            return STOPPED;
        // A read returns early whenever the next answer is not in yet, so the
        // chunk grows with what the file has given so far, not only after
        // reads that filled it: a download whose reads keep returning early
        // would otherwise keep a small chunk, with one request in flight.
        while (chunk <= received && chunk < m_buffer.size())
            chunk *= 2;
    }
}

int CSftpSession::Download(const SServer& server, const std::string& path, FILE* target,
                           const ProgressFunction& onProgress, std::string& error)
{
    return WithSession(server, [&](std::string& failure) {
        LIBSSH2_SFTP_HANDLE* file = libssh2_sftp_open(m_sftp, Resolve(path).c_str(), LIBSSH2_FXF_READ, 0);
        if (!file)
            return RequestFailed("Could not open remote file for reading: ", failure);
        const int result = Receive(file, target, path, onProgress, failure);
        if (result != BROKEN)
            libssh2_sftp_close(file);
        return result;
    }, error);
}

int CSftpSession::Run(const SServer& server, ECommand command, const std::string& path, std::string& error,
                      const std::string& other, uint32_t seconds)
{
    return WithSession(server, [&](std::string& failure) {
        const std::string target = Resolve(path);
        int rc = 0;
        const char* what = "";
        switch (command) {
        case MAKE_FOLDER:
            what = "mkdir command failed: ";
            rc = libssh2_sftp_mkdir(m_sftp, target.c_str(), kNewFolderPermissions);
            break;
        case REMOVE_FOLDER:
            what = "rmdir command failed: ";
            rc = libssh2_sftp_rmdir(m_sftp, target.c_str());
            break;
        case REMOVE_FILE:
            what = "rm command failed: ";
            rc = libssh2_sftp_unlink(m_sftp, target.c_str());
            break;
        case RENAME:
            what = "rename command failed: ";
            rc = libssh2_sftp_rename(m_sftp, target.c_str(), Resolve(other).c_str());
            break;
        case SET_TIME: {
            what = "Attempt to set SFTP stats failed: ";
            LIBSSH2_SFTP_ATTRIBUTES attributes = {};
            attributes.flags = LIBSSH2_SFTP_ATTR_ACMODTIME;
            attributes.mtime = seconds;
            attributes.atime = static_cast<unsigned long>(time(nullptr));
            rc = libssh2_sftp_setstat(m_sftp, target.c_str(), &attributes);
            break;
        }
        }
        return rc == 0 ? DONE : RequestFailed(what, failure);
    }, error);
}
