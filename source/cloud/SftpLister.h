// Lists SFTP folders straight through libssh2, beside libcurl's transfers:
// each entry's type, 64-bit size and modification time come from the
// protocol's attributes and its name from the protocol's filename field, so
// times are exact to the second and long names list whole. The session is
// kept open across listings and opened again when the server dropped it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct _LIBSSH2_SESSION;
struct _LIBSSH2_SFTP;

class CSftpLister {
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

    CSftpLister() = default;
    ~CSftpLister();
    CSftpLister(const CSftpLister&) = delete;
    CSftpLister& operator=(const CSftpLister&) = delete;

    // 0 when listed, 1 when onEntry stopped it, 2 on failure (error says why).
    // A path beginning "/~/" (or "/~") is taken from the home folder.
    int List(const SServer& server, const std::string& path, const EntryFunction& onEntry,
             const NoticeFunction& onNotice, std::string& error);
    // Seconds a blocking step may take before the session gives up.
    static const long kTimeoutMilliseconds = 60000;

private:
    bool Open(const SServer& server, const NoticeFunction& onNotice, std::string& error);
    void Close();
    std::string SessionError() const;
    // -1: the session failed before any entry (open it again); -2: it failed
    // during the listing; else as List.
    int ListOpen(const std::string& path, const EntryFunction& onEntry, std::string& error);

    SServer m_server;
    uintptr_t m_socket = ~uintptr_t(0);
    _LIBSSH2_SESSION* m_session = nullptr;
    _LIBSSH2_SFTP* m_sftp = nullptr;
    std::string m_home;
};
