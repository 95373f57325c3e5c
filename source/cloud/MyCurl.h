// The connector of SFTP and FTP locations. It works on full location URLs
// ("sftp://host:port/path", "ftp://host/path"). SFTP goes through one libssh2
// session (CSftpSession) for listings, transfers and commands. FTP goes
// through libcurl on one easy handle (whose cached connection serves every
// operation): folders listed with MLSD (or "LIST -a", or LIST, and the
// listing parser where the server has no MLSD), items created, renamed,
// time-stamped and deleted with quote commands. Paths are sent from the
// login folder, never by changing into each folder by name.
#pragma once
#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include <functional>

#include "Cloud.h"
#include "FtpCertificateCheck.h"
#include "ListedSizes.h"
#include "SftpSession.h"
#include "SocketReadEvent.h"

class CMyCURL : public CCloud {
public:
    // knownHostsFile: the OpenSSH-format file of trusted SSH host keys, which
// keeps FTP servers' certificate keys too.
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
    // FTP: DELE takes a Unix link (never a folder), RMD a Windows junction
    // (never a folder with content). SFTP servers list links as links.
    bool RemoveFolderEntry(const std::wstring& folder) override;
    int32_t Rename(const std::wstring& path, const std::wstring& newPath) override;
    int32_t ListFolder(const std::wstring& folder) override;
    // Servers keep names as they are given.
    bool NamesCaseSensitive() const override { return true; }
    bool ExactModifiedTime(const std::wstring& path, FILETIME& time) override;
    // MLST's "unique" fact of the folder, on a server that lists with MLSD.
    bool FolderIdentity(const std::wstring& folder, uint64_t& identity) override;

    // The FTP listing reader, fed the server's text in pieces of any size
    // between BeginFtpListing and EndFtpListing (the listing feeds it; tests
    // feed it directly). EndFtpListing: false when the listing must fail
    // (the error was reported) or was stopped by ListCallback.
    void BeginFtpListing(const std::wstring& folder, bool machineReadable);
    size_t FeedFtpListing(const char* data, size_t size);
    bool EndFtpListing();
    // The sockets the FTP transfers' waits know: the open ones waited on.
    size_t SocketsWatchedForReading() const { return m_readEvent.RegisteredCount(); }

    CURL* Handle = nullptr;
    std::string PendingLine;  // an FTP listing line not ended yet
    std::string User;
    std::string Password;
    // A test seam, reached by no setting: the CA file of FTP servers'
    // certificates; empty: the system's root store.
    std::string CaFile;

private:
    struct SUrl;
    struct SPerform;
    // The names of an upload beside its target, and the time to give it.
    struct SUpload {
        std::string TempUrlPath;
        std::string AsideUrlPath;
        const SYSTEMTIME* Modified = nullptr;
    };
    using RenameFunction = std::function<bool(const std::string& from, const std::string& to, bool quiet)>;
    using RemoveFunction = std::function<void(const std::string& path, bool quiet)>;

    // Splits a location URL; false (reported) for a URL this connector cannot use.
    bool ParseUrl(const std::wstring& url, SUrl& parsed);
    // One libcurl perform with the common options; 0, or the libcurl code.
    // A failure is reported unless quiet, a cancel never.
    int32_t Perform(const SUrl& url, const std::string& urlPath, SPerform& perform, bool quiet = false);
    // The transfer set up on Handle, to its end.
    CURLcode RunTransfer();
    // What the waits of one transfer remember from round to round.
    struct SWaitRounds {
        int Idle = 0;        // calls in a row that found no socket
        fd_set Writing = {};  // the sockets the last wait waited on for writing
    };
    // Whether the transfer has received data since the count last seen
    // (which it updates).
    bool ReceivedMore(curl_off_t& received) const;
    // Waits until one of the multi handle's sockets is ready, or briefly.
    CURLMcode WaitForSockets(CURLM* multi, SWaitRounds& rounds);
    // A perform's result that means it was cancelled (never reported).
    bool IsCancel(int32_t result) const;
    // FTP quote commands on a connection to the server, no transfer; the
    // server's replies go to replies when given.
    int32_t RunCommands(const SUrl& url, const std::vector<std::string>& commands, bool quiet = false,
                        std::vector<std::string>* replies = nullptr);
    // The path an FTP quote command names for a URL path.
    bool CommandPath(const SUrl& url, const std::string& urlPath, std::string& path);
    // The URL of an existing or new item; false (reported when it is worth a
    // message) for a URL without a path.
    bool ItemUrl(const std::wstring& itemUrl, SUrl& url);
    // Reads the FTP login folder once per server.
    bool EnsureEntryPath(const SUrl& url);
    CSftpSession::SServer SftpServer(const SUrl& url) const;
    // One SFTP command; a failure is reported unless quiet.
    int32_t RunSftp(const SUrl& url, CSftpSession::ECommand command, const std::string& path, bool quiet = false,
                    const std::string& other = std::string(), uint32_t seconds = 0);
    // Relays an SFTP transfer's progress; a cancel stops it.
    CSftpSession::ProgressFunction SftpProgress(uint64_t total);
    // A download that brought another size than its listing gave: fine when
    // the server now gives that size (or none), else reported as cut short.
    int32_t CheckDownloadedSize(const SUrl& url, curl_off_t received);
    int32_t UploadSftp(const SUrl& url, FILE* source, const SUpload& upload);
    int32_t UploadFtp(const SUrl& url, FILE* source, const SUpload& upload);
    // The command that gives an FTP file its time in the form the server
    // takes (empty when it takes none).
    std::string FtpTimeCommand(bool mfmt, const SYSTEMTIME& modified, const std::string& path) const;
    // Sets an uploaded FTP file's time on its own, finding the form the
    // server takes: MFMT, else MDTM's write form, else none (said once).
    void SetFtpTime(const SUrl& url, const std::string& path, const SYSTEMTIME& modified);
    // The listed size of an FTP file as a new listing of its folder gives it.
    bool ListedSizeNow(const SUrl& url, uint64_t& size);
    // Once per server listed with LIST: how far the server's clock, as
    // its LIST and MDTM times give it, is ahead of UTC.
    void LearnServerOffset(const SUrl& url, const std::string& folderPath, const std::wstring& folder);
    // Where nothing can be written: the offset of LIST's times from a
    // listed file's MDTM time, which RFC 3659 gives in UTC. False when no
    // file of the folder shows it (none listed to the minute, no MDTM, or
    // both give the same time, as a server giving its own time in both does).
    bool LearnOffsetFromListedFile(const SUrl& url, const std::string& folderPath, const std::wstring& folder);
    // One listing command over the folder; 0 or the libcurl code.
    int32_t RunFtpListing(const SUrl& url, const std::wstring& folder, const std::string& folderPath,
                          const std::string& command, bool machineReadable, SPerform& perform);
    // A listing that succeeded with nothing in it: whether the server showed
    // it cannot read the folder (its reply, or names a name listing gives).
    bool ListedEmptyButUnreadable(const SUrl& url, const std::string& argument,
                                  const std::vector<std::string>& replies);
    // Gives the item of a URL path of the server another path; a failure is
    // reported unless quiet.
    bool RenamePath(const SUrl& url, const std::string& from, const std::string& to, bool quiet);
    static std::vector<std::string> FtpRenameCommands(const std::string& from, const std::string& to);
    // Moves an uploaded temporary file onto the target's name.
    int32_t PlaceUpload(const SUpload& upload, const std::string& finalPath, const RenameFunction& rename,
                        const RemoveFunction& remove);
    int32_t ListSftp(const SUrl& url);
    int32_t ListFtp(const SUrl& url, const std::wstring& folder);
    bool HandleListingLine(const char* line, size_t length);
    bool FailListing(const std::string& why, const char* line, size_t length);
    void ReportError(const std::string& text);
    void ReportNotice(const std::string& text);

    static size_t FtpListingWriter(char* data, size_t size, size_t count, void* self);
    static size_t TextWriter(char* data, size_t size, size_t count, void* text);
    static size_t ReplyCollector(char* data, size_t size, size_t count, void* replies);
    static size_t NothingToRead(char* data, size_t size, size_t count, void* unused);
    static size_t FileWriter(char* data, size_t size, size_t count, void* writer);
    static size_t Discard(char* data, size_t size, size_t count, void* unused);
    static size_t FileReader(char* data, size_t size, size_t count, void* file);
    static int ProgressRelay(void* self, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal,
                             int64_t uploadNow);

    std::wstring m_knownHostsFile;
    CFtpCertificateCheck m_certificateCheck;  // of FTP servers over TLS
    std::string m_entryServer;    // "host:port" whose entry path is known
    std::string m_entryPath;
    // How the server's folders are listed, from the first form on; a form
    // the server refuses is not tried again.
    enum EListForm { LIST_MLSD, LIST_ALL, LIST_PLAIN };
    EListForm m_listForm = LIST_MLSD;
    // Whether the form is known for good: a listing of a named folder went
    // through in it, or the server said it does not know "LIST -a". From
    // then on a folder whose listing fails is that folder's failure.
    bool m_listFormSettled = false;
    // How the server takes a file's time, once known.
    enum ETimeForm { TIME_FORM_UNKNOWN, TIME_FORM_MFMT, TIME_FORM_MDTM, TIME_FORM_NONE };
    ETimeForm m_timeForm = TIME_FORM_UNKNOWN;
    bool m_offsetLearned = false;
    int64_t m_serverOffsetUnits = 0;  // the server's LIST times minus UTC
    int64_t m_mdtmOffsetUnits = 0;    // the server's MDTM times minus UTC
    bool m_globalInit = false;
    CURLM* m_multi = nullptr;  // runs every transfer of Handle; keeps its connections
    CSocketReadEvent m_readEvent;  // the transfers' waits to read; knows the sockets m_multi keeps
    CSftpSession m_sftp;

    // The running FTP listing; its server and folder path are empty when it
    // is not the server's own (fed by a test).
    std::wstring m_listFolder;
    std::string m_listServer;
    std::string m_listPath;
    CListedSizes m_listedSizes;
    bool m_listMachineReadable = false;
    bool m_listFailed = false;
    bool m_listStopped = false;
    size_t m_listEntries = 0;  // entries the running listing reported
    uint64_t m_listNow = 0;
};
