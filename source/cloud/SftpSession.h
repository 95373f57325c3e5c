// One SSH connection to an SFTP server, straight through libssh2, for every
// operation of a location: listings, transfers and the commands that create,
// time-stamp, rename and remove items. Listed entries carry the protocol's
// type, 64-bit size and modification time and its filename field, so times
// are exact to the second and long names list whole. The session is kept
// open across operations; an operation whose first request finds the kept
// session dropped by the server runs once more on a new one.
//
// libssh2's blocking mode: a request is one send and a wait on the socket,
// with no transfer-library state machine or socket-event polling between,
// which under Wine costs a fraction of the calls. Only the end of an upload
// (the last write and the time) is driven without blocking, so that both
// requests are on their way before either answer is awaited.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct _LIBSSH2_SESSION;
struct _LIBSSH2_SFTP;
struct _LIBSSH2_SFTP_HANDLE;

class CSftpSession {
public:
    struct SServer {
        std::string Host;
        int Port = 22;
        std::string User;
        std::string Password;
        std::wstring KnownHostsFile;
    };
    struct SEntry {
        std::string Name;  // UTF-8 as the server sent it
        bool IsFolder = false;
        bool IsLink = false;
        uint64_t Size = 0;
        uint32_t ModifiedSeconds = 0;  // since 1970-01-01 UTC, unsigned as the protocol sends it
    };
    // Called per entry ("." and ".." left out); false stops the listing.
    using EntryFunction = std::function<bool(const SEntry&)>;
    // A first-use host-key notice.
    using NoticeFunction = std::function<void(const std::string&)>;
    // Called as a transfer moves, with the bytes so far; false stops it.
    using ProgressFunction = std::function<bool(uint64_t)>;
    // The commands of Run.
    enum ECommand { MAKE_FOLDER, REMOVE_FOLDER, REMOVE_FILE, RENAME, SET_TIME };
    // Results of every operation.
    enum EResult { DONE = 0, STOPPED = 1, FAILED = 2 };

    CSftpSession() = default;
    ~CSftpSession();
    CSftpSession(const CSftpSession&) = delete;
    CSftpSession& operator=(const CSftpSession&) = delete;

    // Told of host keys accepted on first use.
    NoticeFunction OnNotice;

    // Paths beginning "/~/" (or "/~") are taken from the home folder. On
    // FAILED, error says why; STOPPED (by the callback) leaves it empty.
    int List(const SServer& server, const std::string& path, const EntryFunction& onEntry, std::string& error);
    // The whole stream into a new or emptied file at path, and with seconds
    // given its modification time (Unix seconds; the access time becomes
    // now). timeSet says whether the server took the time; a refused time
    // leaves the upload DONE.
    int Upload(const SServer& server, const std::string& path, FILE* source, const uint32_t* seconds,
               const ProgressFunction& onProgress, std::string& error, bool& timeSet);
    // The whole file at path onto the stream.
    int Download(const SServer& server, const std::string& path, FILE* target, const ProgressFunction& onProgress,
                 std::string& error);
    // RENAME moves path to other (never onto an existing item on OpenSSH);
    // SET_TIME sets the modification time (other: Unix seconds) and the
    // access time to now.
    int Run(const SServer& server, ECommand command, const std::string& path, std::string& error,
            const std::string& other = std::string(), uint32_t seconds = 0);

    // Ends the running operation at once (from another thread): the
    // connection is shut down, and the operation fails.
    void Interrupt();

    // Seconds a blocking step may take before the session gives up.
    static const long kTimeoutMilliseconds = 60000;

private:
    // An operation on the open session: DONE, STOPPED, FAILED, or DROPPED
    // when the session itself failed before the operation had any effect
    // (it may run again on a new session), BROKEN when it failed after.
    static constexpr int DROPPED = -1;
    static constexpr int BROKEN = -2;
    using Operation = std::function<int(std::string& error)>;
    // Opens the session when needed and runs the operation, once more on a
    // new session when it finds a kept one dropped.
    int WithSession(const SServer& server, const Operation& operation, std::string& error);
    bool Open(const SServer& server, std::string& error);
    void Close();
    std::string SessionError() const;
    // DROPPED when the last request failed for the session, else FAILED
    // with error set to what + the server's status.
    int RequestFailed(const std::string& what, std::string& error) const;
    std::string Resolve(const std::string& path) const;
    int ListOpen(const std::string& path, const EntryFunction& onEntry, std::string& error);
    // The data of an upload, ending in FinishUpload (closed: the file was
    // closed there).
    int Send(_LIBSSH2_SFTP_HANDLE* file, FILE* source, const uint32_t* seconds, const std::string& path,
             const ProgressFunction& onProgress, std::string& error, bool& closed, bool& timeSet);
    // The last data of an upload that follows data already sent.
    struct SPipelinedEnd {
        const char* Data;
        size_t Size;
        uint64_t SentBefore;
    };
    // The last write and the time of an upload sent together, their answers
    // awaited, then the file closed (unless the session broke).
    int FinishUpload(_LIBSSH2_SFTP_HANDLE* file, const SPipelinedEnd& last, const uint32_t* seconds,
                     const ProgressFunction& onProgress, std::string& error, bool& timeSet);
    // Waits until the socket can go on in the directions libssh2 waits for;
    // false once the session's time-out since startTicks has passed.
    bool WaitForSocket(unsigned long startTicks) const;
    int Receive(_LIBSSH2_SFTP_HANDLE* file, FILE* target, const std::string& path,
                const ProgressFunction& onProgress, std::string& error);

    SServer m_server;
    std::atomic<uintptr_t> m_socket{~uintptr_t(0)};
    _LIBSSH2_SESSION* m_session = nullptr;
    _LIBSSH2_SFTP* m_sftp = nullptr;
    std::string m_home;
    std::vector<char> m_buffer;  // transfer chunks, kept between files
};
