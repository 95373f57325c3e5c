// The connector of SFTP and FTP locations. It works on full location URLs
// ("sftp://host:port/path", "ftp://host/path"), transfers with libcurl on one
// easy handle (whose cached connection serves every operation), lists SFTP
// folders through a libssh2 session of its own and FTP folders with MLSD (or
// LIST and the listing parser where the server has no MLSD), and creates,
// renames, time-stamps and deletes remote items with quote commands.
#pragma once
#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Cloud.h"
#include "SftpLister.h"

class CMyCURL : public CCloud {
public:
    // knownHostsFile: the OpenSSH-format file of trusted SSH host keys.
    explicit CMyCURL(std::wstring knownHostsFile = L"");
    ~CMyCURL() override;

    void Cancel() override;
    std::wstring& JoinPath(std::wstring& path, const std::wstring& name) override;
    void AppendPath(std::wstring& path, const std::wstring& child) override;
    void ToLocalPath(std::wstring& out, const std::wstring& remotePath) override;
    void ToRemotePath(std::wstring& out, const std::wstring& localPath) override;
    void Initialize(const char* clientId, const char* clientSecret, uint32_t redirectPort) override;
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override;
    int32_t CreateFolder(const std::wstring& pathOrName, const wchar_t* parentId, std::wstring* newId) override;
    int32_t Download(const std::wstring& pathOrId, FILE* target, uint64_t firstByte, uint64_t lastByte) override;
    int32_t Upload(const std::wstring& parentIdOrPath, const std::wstring& name, FILE* source,
                   const SYSTEMTIME* modified) override;
    int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash) override;
    int32_t ListFolder(const std::wstring& folder) override;

    // The FTP listing reader, fed the server's text in pieces of any size
    // between BeginFtpListing and EndFtpListing (the listing feeds it; tests
    // feed it directly). EndFtpListing: false when the listing must fail
    // (the error was reported) or was stopped by ListCallback.
    void BeginFtpListing(const std::wstring& folder, bool machineReadable);
    size_t FeedFtpListing(const char* data, size_t size);
    bool EndFtpListing();

    CURL* Handle = nullptr;
    std::string PendingLine;  // an FTP listing line not ended yet
    std::string User;
    std::string Password;

private:
    struct SUrl;
    struct SPerform;

    // Splits a location URL; false (reported) for a URL this connector cannot use.
    bool ParseUrl(const std::wstring& url, SUrl& parsed);
    // One libcurl perform with the common options; 0, or the libcurl code.
    // A failure is reported unless quiet, a cancel never.
    int32_t Perform(const SUrl& url, const std::string& urlPath, SPerform& perform, bool quiet = false);
    // The transfer set up on Handle, to its end.
    CURLcode RunTransfer();
    // A perform's result that means it was cancelled (never reported).
    bool IsCancel(int32_t result) const;
    // Quote commands on a connection to the server, no transfer.
    int32_t RunCommands(const SUrl& url, const std::vector<std::string>& commands, bool quiet = false);
    // The path a quote command names for a URL path; empty (reported) when it
    // cannot be written as a command.
    bool CommandPath(const SUrl& url, const std::string& urlPath, std::string& path);
    // The URL of an existing or new item and its command path; false
    // (reported when it is worth a message) for a URL without a path.
    bool ItemCommandPath(const std::wstring& itemUrl, SUrl& url, std::string& path);
    // Reads the login (FTP) or home (SFTP) folder once per server.
    bool EnsureEntryPath(const SUrl& url);
    std::string Command(const SUrl& url, const char* sftpVerb, const char* ftpVerb, const std::string& path) const;
    int32_t ListSftp(const SUrl& url, const std::wstring& folder);
    int32_t ListFtp(const SUrl& url, const std::wstring& folder);
    bool HandleListingLine(const char* line, size_t length);
    bool FailListing(const std::string& why, const char* line, size_t length);
    void ReportError(const std::string& text);
    void ReportNotice(const std::string& text);

    static size_t FtpListingWriter(char* data, size_t size, size_t count, void* self);
    static size_t FileWriter(char* data, size_t size, size_t count, void* file);
    static size_t FileReader(char* data, size_t size, size_t count, void* file);
    static int ProgressRelay(void* self, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal,
                             int64_t uploadNow);
    // Checks the key an SSH server offers (its wire form); 0 accepts it.
    static int HostKeyFunction(void* self, int keyType, const char* key, size_t length);

    std::wstring m_knownHostsFile;
    std::string m_hostKeyError;   // why the last connection's host key was refused
    std::string m_currentHost;    // of the running perform, for the host-key check
    int m_currentPort = 0;
    std::string m_entryServer;    // "host:port" whose entry path is known
    std::string m_entryPath;
    bool m_noMlsd = false;        // the server answered MLSD with 500 or 502
    bool m_globalInit = false;
    CURLM* m_multi = nullptr;  // runs every transfer of Handle; keeps its connections
    CSftpLister m_lister;

    // The running FTP listing.
    std::wstring m_listFolder;
    bool m_listMachineReadable = false;
    bool m_listFailed = false;
    bool m_listStopped = false;
    uint64_t m_listNow = 0;
};
