#include "MyCurl.h"

#include <cerrno>
#include <cstring>

#include "CurlGlobal.h"
#include "CurlSendBuffer.h"
#include "DownloadWriter.h"
#include "FileItem.h"
#include "FtpCertificateCheck.h"
#include "HostKeys.h"
#include "ListParser.h"
#include "ListedName.h"
#include "Stream.h"
#include "TemporaryName.h"
#include "TextConvert.h"

// A location URL taken apart. Path is UTF-8, not escaped, from the first '/'
// after the host (empty when there is none).
struct CMyCURL::SUrl {
    bool Sftp = false;
    std::string Scheme;  // "sftp" or "ftp"
    std::string Host;
    int Port = 0;        // 0: the scheme's own
    std::string UrlUser;  // from a "user:password@" in the URL
    std::string UrlPassword;
    std::string Path;

    int EffectivePort() const { return Port ? Port : (Sftp ? 22 : 21); }
    std::string Server() const { return Host + ":" + std::to_string(EffectivePort()); }
    std::string Root() const
    {
        return Scheme + "://" + Host + (Port ? ":" + std::to_string(Port) : std::string()) + "/";
    }
};

// The options of one perform beside the common ones.
struct CMyCURL::SPerform {
    bool NoBody = false;
    const std::vector<std::string>* Quote = nullptr;      // before the transfer
    const std::vector<std::string>* PostQuote = nullptr;  // after it
    FILE* Target = nullptr;
    FILE* Source = nullptr;
    bool ListFtp = false;
    // A download whose size is checked afterwards against the listing's:
    // libcurl does not ask the server for it first.
    bool SizeFromListing = false;
    const char* CustomRequest = nullptr;
    bool EmptyUpload = false;                   // stores a file of no bytes
    std::string* Text = nullptr;                // receives what the transfer brings
    std::vector<std::string>* Replies = nullptr;  // receives the server's reply lines
    long ResponseCode = 0;  // out
    int WriteErrno = 0;     // out: a failed local write
    std::string ErrorText;  // out: libcurl's text of a failure
};

namespace {

const long kConnectTimeoutSeconds = 30;
// A transfer slower than this many bytes a second for kStallSeconds ends.
const long kStallBytesPerSecond = 1;
const long kStallSeconds = 60;
// libcurl's largest upload buffer; also the download buffer.
const long kTransferBufferSize = 2 * 1024 * 1024;
// An upload no larger than this goes without a send buffer of its own.
const int64_t kSmallUploadSize = 64 * 1024;
const size_t kMaxPendingLine = 40960;
// The longest name (in bytes) the file systems of servers take.
const size_t kLongestServerName = 255;
const int kPollMilliseconds = 10;
// Calls to libcurl in a row without a socket to wait on before it pauses.
const int kImmediateIdleRounds = 3;

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const size_t length = wcslen(prefix);
    return text.size() >= length && _wcsnicmp(text.c_str(), prefix, length) == 0;
}

void TrimTrailing(std::wstring& text, wchar_t ch)
{
    while (!text.empty() && text.back() == ch) text.pop_back();
}

// The record of a listed entry: its name decoded, or, where the server's
// bytes are not UTF-8, their readable form and the mark that says so.
void FillListedRecord(WIN32_FIND_DATAW& record, const std::string& name, bool isFolder, uint64_t size,
                      const FILETIME& modified)
{
    std::wstring decoded;
    const bool utf8 = DecodeListedName(name, decoded);
    FillListRecord(record, decoded, isFolder, size, modified);
    if (!utf8)
        MarkNameNotUtf8(record);
}

FILETIME UnitsToFileTime(uint64_t units)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(units);
    time.dwHighDateTime = static_cast<DWORD>(units >> 32);
    return time;
}

std::string LastPart(const std::string& path, std::string& folder)
{
    const size_t slash = path.find_last_of('/');
    folder = path.substr(0, slash + 1);
    return path.substr(slash + 1);
}

// A path relative to the FTP login folder as the server must read it: one
// whose first name starts with '~' would name a home folder, with '-' a
// listing option.
std::string FromLoginFolder(const std::string& relative)
{
    if (!relative.empty() && (relative[0] == '~' || relative[0] == '-'))
        return "./" + relative;
    return relative;
}

// The steps in which time zones lie from UTC, and the farthest one.
const int64_t kUnitsPerQuarterHour = 15 * 60 * 10000000ll;
const int64_t kFarthestZoneUnits = 14 * 4 * kUnitsPerQuarterHour;

// A time zone's offset from how far a server's time is ahead of UTC: zones
// lie whole quarter hours apart, and a clock a few minutes off (or a time
// listed to the minute) is not an offset. False beyond the farthest zone.
bool ZoneOffset(int64_t ahead, int64_t& offset)
{
    const int64_t half = kUnitsPerQuarterHour / 2;
    const int64_t rounded = (ahead >= 0 ? ahead + half : ahead - half) / kUnitsPerQuarterHour * kUnitsPerQuarterHour;
    if (rounded < -kFarthestZoneUnits || rounded > kFarthestZoneUnits)
        return false;
    offset = rounded;
    return true;
}

// The time of an FTP "213 YYYYMMDDHHMMSS[.fff]" reply among the replies.
bool TimeFromMdtmReply(const std::vector<std::string>& replies, uint64_t& units)
{
    for (const std::string& reply : replies) {
        int year, month, day, hour, minute, second;
        char after = 0;
        if (reply.size() >= 18 && reply.compare(0, 4, "213 ") == 0 &&
            reply.find_first_not_of("0123456789", 4) >= 18 &&
            sscanf(reply.c_str() + 4, "%4d%2d%2d%2d%2d%2d%c", &year, &month, &day, &hour, &minute, &second, &after) >= 6 &&
            CivilToUnits(year, month, day, hour, minute, second, units))
            return true;
    }
    return false;
}

// The identity of a folder from the id its server gives it (64-bit FNV-1a
// of the server's text; never 0, which is none).
uint64_t FolderIdentityOf(const char* id, int32_t length)
{
    uint64_t hash = 14695981039346656037ull;
    for (int32_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<uint8_t>(id[i])) * 1099511628211ull;
    return hash ? hash : 1;
}

std::string LastReply(const std::vector<std::string>& replies)
{
    return replies.empty() ? std::string() : replies.back();
}

int ReplyCode(const std::string& reply) { return reply.size() >= 3 ? atoi(reply.substr(0, 3).c_str()) : 0; }

// The replies that say a command, or its argument, is not understood (RFC
// 959): what a server that lacks an option answers, whatever folder follows.
bool IsCommandNotUnderstood(long code) { return code == 500 || code == 501 || code == 502 || code == 504; }

// A listing's closing reply that says the folder could not be read, as
// vsftpd's "226 Transfer done (but failed to open directory)." does.
bool SaysListingFailed(const std::vector<std::string>& replies)
{
    for (const std::string& reply : replies) {
        if (ReplyCode(reply) != 226 && ReplyCode(reply) != 250)
            continue;
        std::string lower = reply;
        for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        for (const char* word : {"fail", "denied", "cannot", "can't", "unable", "permission"})
            if (lower.find(word) != std::string::npos)
                return true;
    }
    return false;
}

// Names a name listing (NLST) gave, besides the folder itself and its parent.
bool NamesAnything(const std::string& names)
{
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find('\n', start);
        if (end == std::string::npos)
            end = names.size();
        std::string name = names.substr(start, end - start);
        while (!name.empty() && (name.back() == '\r' || name.back() == '/')) name.pop_back();
        const size_t slash = name.find_last_of('/');
        if (slash != std::string::npos)
            name.erase(0, slash + 1);
        if (!name.empty() && name != "." && name != "..")
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

CMyCURL::CMyCURL(std::wstring knownHostsFile)
    : m_knownHostsFile(std::move(knownHostsFile)), m_certificateCheck(m_knownHostsFile)
{
    m_sftp.OnNotice = [this](const std::string& notice) { ReportNotice(notice); };
}

CMyCURL::~CMyCURL()
{
    if (m_multi && Handle)
        curl_multi_remove_handle(m_multi, Handle);
    if (Handle)
        curl_easy_cleanup(Handle);
    Handle = nullptr;
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    if (m_globalInit)
        curl_global_cleanup();
}

void CMyCURL::Cancel()
{
    Aborted = true;
    // An SFTP transfer waits in a blocking receive: it ends now, not when
    // the server next sends.
    m_sftp.Interrupt();
}

// --- paths ---

std::wstring& CMyCURL::JoinPath(std::wstring& path, const std::wstring& name)
{
    if (name.empty())
        return path;
    TrimTrailing(path, L'/');
    if (name[0] != L'/')
        path += L'/';
    path += name;
    return path;
}

void CMyCURL::AppendPath(std::wstring& path, const std::wstring& child)
{
    if (child.empty())
        return;
    JoinPath(path, child);
    path += L'/';
}

void CMyCURL::ToLocalPath(std::wstring& out, const std::wstring& remotePath)
{
    if (remotePath.empty())
        return;
    TrimTrailing(out, L'/');
    if (remotePath[0] != L'/')
        out += L'\\';
    for (wchar_t c : remotePath) out += c == L'/' ? L'\\' : c;
}

void CMyCURL::ToRemotePath(std::wstring& out, const std::wstring& localPath)
{
    if (localPath.empty())
        return;
    TrimTrailing(out, L'/');
    if (localPath[0] != L'\\')
        out += L'/';
    for (wchar_t c : localPath) out += c == L'\\' ? L'/' : c;
    if (out.back() != L'/')
        out += L'/';
}

// --- sign-in ---

void CMyCURL::Initialize(const char*, const char*, uint32_t)
{
    if (!m_globalInit && CurlGlobalInit() == CURLE_OK)
        m_globalInit = true;
}

int32_t CMyCURL::Authorize(std::vector<std::string>& credentials, bool)
{
    if (credentials.size() < 2)
        return CLOUD_FAILED;
    User = credentials[0];
    Password = credentials[1];
    return CLOUD_OK;
}

// --- reports ---

void CMyCURL::ReportError(const std::string& text)
{
    if (ErrorCallback)
        ErrorCallback(0, Utf8ToWide(text), CallbackData);
}

void CMyCURL::ReportNotice(const std::string& text)
{
    if (NoticeCallback)
        NoticeCallback(Utf8ToWide(text), CallbackData);
}

// --- URLs and commands ---

bool CMyCURL::ParseUrl(const std::wstring& url, SUrl& parsed)
{
    if (url.find(L'\0') != std::wstring::npos) {
        ReportError("A remote path holds a NUL character");
        return false;
    }
    if (StartsWithNoCase(url, L"sftp://")) {
        parsed.Sftp = true;
        parsed.Scheme = "sftp";
    } else if (StartsWithNoCase(url, L"ftp://")) {
        parsed.Scheme = "ftp";
    } else {
        ReportError("Not an SFTP or FTP location");
        return false;
    }
    const std::string text = WideToUtf8(url.substr(parsed.Scheme.size() + 3));
    const size_t slash = text.find('/');
    std::string authority = text.substr(0, slash);
    parsed.Path = slash == std::string::npos ? std::string() : text.substr(slash);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string userInfo = authority.substr(0, at);
        const size_t colon = userInfo.find(':');
        parsed.UrlUser = userInfo.substr(0, colon);
        if (colon != std::string::npos)
            parsed.UrlPassword = userInfo.substr(colon + 1);
        authority.erase(0, at + 1);
    }
    const size_t close = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos && (close == std::string::npos || colon > close)) {
        parsed.Port = atoi(authority.c_str() + colon + 1);
        authority.erase(colon);
    }
    parsed.Host = authority;
    if (parsed.Host.empty()) {
        ReportError("A remote location without a host name");
        return false;
    }
    if (!parsed.Sftp && parsed.Path.find_first_of("\r\n") != std::string::npos) {
        ReportError("An FTP path cannot hold a line break: " + parsed.Path);
        return false;
    }
    return true;
}

bool CMyCURL::EnsureEntryPath(const SUrl& url)
{
    if (m_entryServer == url.Server() && !m_entryPath.empty())
        return true;
    SPerform probe;
    probe.NoBody = true;
    if (Perform(url, "/", probe) != CURLE_OK)
        return false;
    char* entry = nullptr;
    if (curl_easy_getinfo(Handle, CURLINFO_FTP_ENTRY_PATH, &entry) != CURLE_OK || !entry || !*entry) {
        ReportError("The server " + url.Server() + " did not tell its start folder");
        return false;
    }
    m_entryPath = entry;
    m_entryServer = url.Server();
    return true;
}

bool CMyCURL::CommandPath(const SUrl& url, const std::string& urlPath, std::string& path)
{
    if (!EnsureEntryPath(url))
        return false;
    std::string base = m_entryPath;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // libcurl takes an FTP URL's path from the login folder.
    path = base + "/" + (urlPath.empty() || urlPath[0] != '/' ? urlPath : urlPath.substr(1));
    return true;
}

CSftpSession::SServer CMyCURL::SftpServer(const SUrl& url) const
{
    CSftpSession::SServer server;
    server.Host = url.Host;
    server.Port = url.EffectivePort();
    const bool fromUrl = User.empty() && Password.empty();
    server.User = fromUrl ? url.UrlUser : User;
    server.Password = fromUrl ? url.UrlPassword : Password;
    server.KnownHostsFile = m_knownHostsFile;
    return server;
}

int32_t CMyCURL::RunSftp(const SUrl& url, CSftpSession::ECommand command, const std::string& path, bool quiet,
                         const std::string& other, uint32_t seconds)
{
    std::string error;
    if (m_sftp.Run(SftpServer(url), command, path, error, other, seconds) == CSftpSession::DONE)
        return CLOUD_OK;
    if (!quiet)
        ReportError(error);
    return CLOUD_FAILED;
}

CSftpSession::ProgressFunction CMyCURL::SftpProgress(uint64_t total)
{
    Aborted = false;
    return [this, total](uint64_t done) {
        if (Aborted)
            return false;
        return !ProgressCallback || ProgressCallback(total, done, ProgressData);
    };
}

// --- performs ---

int32_t CMyCURL::Perform(const SUrl& url, const std::string& urlPath, SPerform& perform, bool quiet)
{
    if (!Handle) {
        Initialize(nullptr, nullptr, 0);
        Handle = curl_easy_init();
        if (!Handle)
            return CURLE_FAILED_INIT;
    }
    Aborted = false;
    curl_easy_reset(Handle);

    // Each segment escaped; '/' and ':' stay.
    std::string escaped = url.Root();
    escaped.pop_back();
    std::string segment;
    auto flush = [&]() {
        if (segment.empty())
            return;
        char* part = curl_easy_escape(Handle, segment.data(), static_cast<int>(segment.size()));
        if (part)
            escaped += part;
        curl_free(part);
        segment.clear();
    };
    // libcurl sends the path as it is, without changing into its folders
    // one by one: a folder named "~" is entered as itself.
    const std::string sentPath =
        urlPath.empty() || urlPath[0] != '/' ? urlPath : "/" + FromLoginFolder(urlPath.substr(1));
    for (char c : sentPath) {
        if (c == '/' || c == ':') {
            flush();
            escaped += c;
        } else {
            segment += c;
        }
    }
    flush();

    char errorText[CURL_ERROR_SIZE + 1] = {};
    curl_easy_setopt(Handle, CURLOPT_URL, escaped.c_str());
    curl_easy_setopt(Handle, CURLOPT_ERRORBUFFER, errorText);
    const std::string& user = User.empty() && Password.empty() ? url.UrlUser : User;
    const std::string& password = User.empty() && Password.empty() ? url.UrlPassword : Password;
    if (!user.empty()) {
        curl_easy_setopt(Handle, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(Handle, CURLOPT_PASSWORD, password.c_str());
    }
    // TLS where the server offers it; a server met with TLS before must use
    // it (a refused AUTH fails before the user name is sent). Data
    // connections resume the control connection's session.
    const bool tlsRequired = m_certificateCheck.SeenWithTls(url.Host, url.EffectivePort());
    curl_easy_setopt(Handle, CURLOPT_USE_SSL, static_cast<long>(tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    m_certificateCheck.Apply(Handle, url.Host, url.EffectivePort(), CaFile);
    curl_easy_setopt(Handle, CURLOPT_USERAGENT, "Quillmere");
    curl_easy_setopt(Handle, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(Handle, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(Handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(Handle, CURLOPT_XFERINFOFUNCTION, &CMyCURL::ProgressRelay);
    curl_easy_setopt(Handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(Handle, CURLOPT_NOPROGRESS, 0L);
    // Every socket is closed through the read event, which forgets it then.
    curl_easy_setopt(Handle, CURLOPT_CLOSESOCKETFUNCTION, &CSocketReadEvent::CloseSocket);
    curl_easy_setopt(Handle, CURLOPT_CLOSESOCKETDATA, &m_readEvent);

    curl_slist* quote = nullptr;
    if (perform.Quote)
        for (const std::string& command : *perform.Quote) quote = curl_slist_append(quote, command.c_str());
    if (quote)
        curl_easy_setopt(Handle, CURLOPT_QUOTE, quote);
    curl_slist* postQuote = nullptr;
    if (perform.PostQuote)
        for (const std::string& command : *perform.PostQuote) postQuote = curl_slist_append(postQuote, command.c_str());
    if (postQuote)
        curl_easy_setopt(Handle, CURLOPT_POSTQUOTE, postQuote);
    if (perform.NoBody)
        curl_easy_setopt(Handle, CURLOPT_NOBODY, 1L);
    if (perform.CustomRequest)
        curl_easy_setopt(Handle, CURLOPT_CUSTOMREQUEST, perform.CustomRequest);
    if (perform.ListFtp) {
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, &CMyCURL::FtpListingWriter);
        curl_easy_setopt(Handle, CURLOPT_WRITEDATA, this);
    }
    if (perform.SizeFromListing)
        curl_easy_setopt(Handle, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    if (perform.Replies) {
        curl_easy_setopt(Handle, CURLOPT_HEADERFUNCTION, &CMyCURL::ReplyCollector);
        curl_easy_setopt(Handle, CURLOPT_HEADERDATA, perform.Replies);
    }
    if (perform.EmptyUpload) {
        curl_easy_setopt(Handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(Handle, CURLOPT_READFUNCTION, &CMyCURL::NothingToRead);
        curl_easy_setopt(Handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(0));
    }
    CDownloadWriter writer(perform.Target);
    if (perform.Target) {
        curl_easy_setopt(Handle, CURLOPT_BUFFERSIZE, kTransferBufferSize);
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, &CMyCURL::FileWriter);
        curl_easy_setopt(Handle, CURLOPT_WRITEDATA, &writer);
    } else if (perform.Text) {
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, &CMyCURL::TextWriter);
        curl_easy_setopt(Handle, CURLOPT_WRITEDATA, perform.Text);
    } else if (!perform.ListFtp) {
        // What libcurl passes on about a file without a body ("Content-Length: …")
        // would go to the standard output.
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, &CMyCURL::Discard);
    }
    if (perform.Source) {
        curl_easy_setopt(Handle, CURLOPT_READFUNCTION, &CMyCURL::FileReader);
        curl_easy_setopt(Handle, CURLOPT_READDATA, perform.Source);
        curl_easy_setopt(Handle, CURLOPT_UPLOAD, 1L);
        const int64_t size = GetStreamSize(perform.Source);
        curl_easy_setopt(Handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        // Only a send the socket does not take whole shrinks its buffer; for
        // small files the setting would be one more call per file.
        if (size > kSmallUploadSize)
            curl_easy_setopt(Handle, CURLOPT_SOCKOPTFUNCTION, SetLargeSendBuffer);
        curl_easy_setopt(Handle, CURLOPT_UPLOAD_BUFFERSIZE, kTransferBufferSize);
    }
    errno = 0;
    CURLcode result = RunTransfer();
    if (result != CURLE_OK && m_certificateCheck.OfferTls13(Handle)) {
        // The server refused TLS 1.2 in the handshake after AUTH TLS, before
        // anything else was sent: the same perform again, offering TLS 1.3.
        errorText[0] = '\0';
        if (perform.Replies)
            perform.Replies->clear();
        errno = 0;
        result = RunTransfer();
    }
    // What the writer still holds goes to the file; a write the file refuses
    // fails the download as a refused piece would have.
    if (perform.Target && !writer.Flush() && result == CURLE_OK)
        result = CURLE_WRITE_ERROR;
    perform.WriteErrno = errno;
    curl_easy_getinfo(Handle, CURLINFO_RESPONSE_CODE, &perform.ResponseCode);
    curl_slist_free_all(quote);
    curl_slist_free_all(postQuote);
    curl_easy_setopt(Handle, CURLOPT_ERRORBUFFER, nullptr);
    const std::string notice = m_certificateCheck.TakeNotice();
    if (!notice.empty())
        ReportNotice(notice);
    if (result == CURLE_OK)
        return CURLE_OK;

    perform.ErrorText = *errorText ? errorText : curl_easy_strerror(result);
    // A server refused before the sign-in: the last reply answered AUTH,
    // not the perform's command, which was never sent.
    if (!m_certificateCheck.Refusal().empty()) {
        perform.ErrorText = m_certificateCheck.Refusal();
        perform.ResponseCode = 0;
    } else if (result == CURLE_USE_SSL_FAILED && tlsRequired && !m_certificateCheck.TlsStarted()) {
        perform.ErrorText = TlsDroppedRefusal(url.Host, url.EffectivePort(),
                                              m_certificateCheck.KeyOnRecord(url.Host, url.EffectivePort()));
        perform.ResponseCode = 0;
    }
    if (!quiet && !IsCancel(result) && result != CURLE_WRITE_ERROR)
        ReportError(perform.ErrorText);
    return result;
}

CURLcode CMyCURL::RunTransfer()
{
    // The multi handle lives as long as the connector, so its connections are
    // reused from one transfer to the next.
    if (!m_multi && !(m_multi = curl_multi_init()))
        return curl_easy_perform(Handle);
    if (curl_multi_add_handle(m_multi, Handle) != CURLM_OK)
        return curl_easy_perform(Handle);
    int running = 1;
    SWaitRounds rounds;
    CURLMcode state = CURLM_OK;
    curl_off_t received = 0;
    while (running && state == CURLM_OK) {
        state = curl_multi_perform(m_multi, &running);
        // A call that received data goes on without a wait: under Wine a
        // wait on a socket that holds data keeps the wineserver polling it
        // in a loop until the waiting thread has taken the result, which
        // on a busy machine cost large downloads half their speed. A read
        // that finds nothing costs less; the next round then waits.
        if (running && state == CURLM_OK && !ReceivedMore(received))
            state = WaitForSockets(m_multi, rounds);
    }
    CURLcode result = state == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == Handle)
            result = message->data.result;
    curl_multi_remove_handle(m_multi, Handle);
    return result;
}

bool CMyCURL::ReceivedMore(curl_off_t& received) const
{
    curl_off_t now = 0;
    if (curl_easy_getinfo(Handle, CURLINFO_SIZE_DOWNLOAD_T, &now) != CURLE_OK || now <= received)
        return false;
    received = now;
    return true;
}

CURLMcode CMyCURL::WaitForSockets(CURLM* multi, SWaitRounds& rounds)
{
    // libcurl's own wait (curl_multi_poll, and curl_easy_perform through it)
    // polls first and relies on write events Wine re-arms only after a
    // failed send, so round trips waited out the poll's time. Here a wait
    // to write is a select(), a wait to read a network event (below). The
    // short cap still bounds a wait whose readiness is missed, and keeps a
    // cancel prompt.
    fd_set readable, writable, failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    int highest = -1;
    const CURLMcode state = curl_multi_fdset(multi, &readable, &writable, &failed, &highest);
    if (state != CURLM_OK)
        return state;
    long wait = kPollMilliseconds;
    long curlWait = -1;
    if (curl_multi_timeout(multi, &curlWait) == CURLM_OK && curlWait >= 0 && curlWait < wait)
        wait = curlWait;
    if (highest < 0) {
        // No socket to wait on. Mostly libcurl has just moved on to a step
        // it starts on its next call (the data connection after the passive
        // reply): that call comes at once, since under Wine a thread that
        // slept finds its next socket calls slowed by milliseconds. Still
        // none after a few rounds (a name being resolved): a moment's pause.
        if (++rounds.Idle <= kImmediateIdleRounds)
            return CURLM_OK;
        Sleep(wait > 0 ? 1 : 0);
        return CURLM_OK;
    }
    rounds.Idle = 0;
    // A socket newly to be written (a data connection being made, or about
    // to send) goes back to libcurl at once, which looks at it itself: on
    // loopback and most networks a connect is complete by now, and a fresh
    // connection takes data; a wait first would be one more socket call.
    // Not ready yet, it is waited on in the next round.
    bool newWriter = false;
    for (u_int i = 0; i < writable.fd_count; ++i)
        newWriter = newWriter || !FD_ISSET(writable.fd_array[i], &rounds.Writing);
    rounds.Writing = writable;
    if (newWriter)
        return CURLM_OK;
    // Sockets to be read only: waited on through their network events.
    if (writable.fd_count == 0 &&
        m_readEvent.Wait(readable, static_cast<DWORD>(wait)) != CSocketReadEvent::EWait::Unavailable)
        return CURLM_OK;
    // Windows reports a failed connect in the exception set only.
    for (u_int i = 0; i < writable.fd_count; ++i) FD_SET(writable.fd_array[i], &failed);
    timeval timeout = {0, wait * 1000};
    select(highest + 1, &readable, &writable, &failed, &timeout);
    return CURLM_OK;
}

bool CMyCURL::IsCancel(int32_t result) const
{
    return result == CURLE_ABORTED_BY_CALLBACK || (result == CURLE_OPERATION_TIMEDOUT && Aborted);
}

int32_t CMyCURL::RunCommands(const SUrl& url, const std::vector<std::string>& commands, bool quiet,
                             std::vector<std::string>* replies)
{
    SPerform perform;
    perform.NoBody = true;
    perform.Quote = &commands;
    perform.Replies = replies;
    return Perform(url, "/", perform, quiet);
}

// --- operations ---

bool CMyCURL::ItemUrl(const std::wstring& itemUrl, SUrl& url)
{
    if (!ParseUrl(itemUrl, url))
        return false;
    while (url.Path.size() > 1 && url.Path.back() == '/') url.Path.pop_back();
    // A URL without a path names no item: the server is not contacted.
    return !url.Path.empty() && url.Path != "/";
}

int32_t CMyCURL::CreateFolder(const std::wstring& pathOrName, const wchar_t*, std::wstring*)
{
    SUrl url;
    std::string path;
    if (!ItemUrl(pathOrName, url))
        return CLOUD_FAILED;
    if (url.Sftp)
        return RunSftp(url, CSftpSession::MAKE_FOLDER, url.Path);
    if (!CommandPath(url, url.Path, path))
        return CLOUD_FAILED;
    return RunCommands(url, {"MKD " + path}) == CURLE_OK ? CLOUD_OK : CLOUD_FAILED;
}

int32_t CMyCURL::Delete(const wchar_t*, const std::wstring& pathUrl, bool isFolder, bool)
{
    SUrl url;
    std::string path;
    if (!ItemUrl(pathUrl, url))
        return CLOUD_FAILED;
    if (url.Sftp)
        return RunSftp(url, isFolder ? CSftpSession::REMOVE_FOLDER : CSftpSession::REMOVE_FILE, url.Path);
    if (!CommandPath(url, url.Path, path))
        return CLOUD_FAILED;
    return RunCommands(url, {(isFolder ? "RMD " : "DELE ") + path}) == CURLE_OK ? CLOUD_OK : CLOUD_FAILED;
}

bool CMyCURL::RemoveFolderEntry(const std::wstring& folder)
{
    SUrl url;
    std::string path;
    if (!ItemUrl(folder, url) || url.Sftp || !CommandPath(url, url.Path, path))
        return false;
    return RunCommands(url, {"DELE " + path}, true) == CURLE_OK || RunCommands(url, {"RMD " + path}, true) == CURLE_OK;
}

int32_t CMyCURL::Download(const std::wstring& pathOrId, FILE* target, uint64_t, uint64_t)
{
    // A byte range is never asked of the server: the whole file comes.
    SUrl url;
    if (!target || !ParseUrl(pathOrId, url))
        return CLOUD_FAILED;
    if (url.Sftp) {
        std::string error;
        const int result = m_sftp.Download(SftpServer(url), url.Path, target, SftpProgress(0), error);
        // A stop (a cancel, or a failed local write the caller reports) is never reported here.
        if (result == CSftpSession::FAILED && !Aborted)
            ReportError(error);
        return result == CSftpSession::DONE ? CLOUD_OK : CLOUD_FAILED;
    }
    // A file the server listed is fetched without asking its size first;
    // what arrives is checked against the listing afterwards. Any other file
    // libcurl checks against the size it asks for.
    uint64_t listedSize = 0;
    SPerform perform;
    perform.Target = target;
    perform.SizeFromListing = m_listedSizes.Take(url.Server(), url.Path, listedSize);
    if (Perform(url, url.Path, perform) != CURLE_OK)
        return CLOUD_FAILED;
    if (!perform.SizeFromListing)
        return CLOUD_OK;
    curl_off_t received = 0;
    curl_easy_getinfo(Handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
    return received >= 0 && static_cast<uint64_t>(received) == listedSize ? CLOUD_OK : CheckDownloadedSize(url, received);
}

int32_t CMyCURL::CheckDownloadedSize(const SUrl& url, curl_off_t received)
{
    // Another size than listed: the file changed since the listing, or the
    // transfer ended short. What the server says now decides, as when it is
    // asked before the transfer.
    SPerform probe;
    probe.NoBody = true;
    if (Perform(url, url.Path, probe) != CURLE_OK)
        return CLOUD_FAILED;
    curl_off_t size = -1;
    curl_easy_getinfo(Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size < 0) {
        // A server without SIZE: a new listing of the file tells.
        uint64_t listed = 0;
        if (!ListedSizeNow(url, listed)) {
            ReportError("The download of " + url.Path + " ended after " + std::to_string(received) +
                        " bytes, and the server no longer lists the file");
            return CLOUD_FAILED;
        }
        size = static_cast<curl_off_t>(listed);
    }
    if (size == received)
        return CLOUD_OK;
    ReportError("The download ended after " + std::to_string(received) + " bytes of a file of " +
                std::to_string(size) + " bytes");
    return CLOUD_FAILED;
}

bool CMyCURL::ListedSizeNow(const SUrl& url, uint64_t& size)
{
    struct SLookFor {
        std::wstring Name;
        bool Found = false;
        uint64_t Size = 0;
    } lookFor;
    std::string folderPath;
    lookFor.Name = Utf8ToWide(LastPart(url.Path, folderPath));
    SUrl folder = url;
    folder.Path = folderPath;
    const CloudListCallback callback = ListCallback;
    void* data = ListData;
    ListCallback = [](const std::wstring& name, WIN32_FIND_DATAW* record, void* self) {
        auto* look = static_cast<SLookFor*>(self);
        if (record && name == look->Name && !(record->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            look->Found = true;
            look->Size = (static_cast<uint64_t>(record->nFileSizeHigh) << 32) | record->nFileSizeLow;
        }
        return true;
    };
    ListData = &lookFor;
    const int32_t listed = ListFtp(folder, Utf8ToWide(folder.Root()) + Utf8ToWide(folderPath.substr(1)));
    ListCallback = callback;
    ListData = data;
    size = lookFor.Size;
    return listed == CLOUD_OK && lookFor.Found;
}

int32_t CMyCURL::Upload(const std::wstring& parentIdOrPath, const std::wstring&, FILE* source,
                        const SYSTEMTIME* modified)
{
    SUrl url;
    if (!source || !ParseUrl(parentIdOrPath, url))
        return CLOUD_FAILED;
    std::string folderPath;
    const std::string name = LastPart(url.Path, folderPath);
    if (name.empty() || folderPath.empty())
        return CLOUD_FAILED;
    // The content goes to a temporary name beside the target first, so that
    // a broken transfer never leaves a short file under the real name.
    SUpload upload;
    upload.TempUrlPath = folderPath + WideToUtf8(NewTemporaryName());
    // The old version's set-aside name carries the file's name, so that a
    // run broken between the renames can put it back; a name too long for
    // a server (255 bytes) to take with it does without.
    std::string aside = WideToUtf8(NewSetAsideName(Utf8ToWide(name)));
    if (aside.size() > kLongestServerName)
        aside = WideToUtf8(NewSetAsideName(std::wstring()));
    upload.AsideUrlPath = folderPath + aside;
    upload.Modified = modified;
    return url.Sftp ? UploadSftp(url, source, upload) : UploadFtp(url, source, upload);
}

int32_t CMyCURL::UploadSftp(const SUrl& url, FILE* source, const SUpload& upload)
{
    const std::string& temp = upload.TempUrlPath;
    // The time goes with the data when it fits the protocol's field.
    int64_t seconds = -1;
    if (upload.Modified) {
        FILETIME time;
        if (SystemTimeToFileTime(upload.Modified, &time))
            seconds = static_cast<int64_t>(((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000000ull) -
                      11644473600ll;
    }
    const bool timeFits = seconds >= 0 && seconds <= 0xFFFFFFFFll;
    const uint32_t fieldSeconds = timeFits ? static_cast<uint32_t>(seconds) : 0;
    std::string error;
    bool timeSet = false;
    const int sent = m_sftp.Upload(SftpServer(url), temp, source, upload.Modified && timeFits ? &fieldSeconds : nullptr,
                                   SftpProgress(static_cast<uint64_t>(GetStreamSize(source))), error, timeSet);
    if (sent != CSftpSession::DONE) {
        // The data did not arrive whole: the old file stays as it was, and
        // what did arrive goes (on a new session, when the break ended the
        // old) before the failure is told; a cancel is never told.
        const bool cancelled = Aborted;
        RunSftp(url, CSftpSession::REMOVE_FILE, temp, true);
        if (sent == CSftpSession::FAILED && !cancelled)
            ReportError(error);
        return CLOUD_FAILED;
    }
    // A refused time is reported; the content still goes into place. A time
    // the open file did not take is set once more by name, as servers
    // without that request take it.
    if (upload.Modified && !timeFits)
        ReportError("The time of " + url.Path + " cannot be set on an SFTP server");
    else if (upload.Modified && !timeSet)
        RunSftp(url, CSftpSession::SET_TIME, temp, false, std::string(), fieldSeconds);
    return PlaceUpload(
        upload, url.Path,
        [&](const std::string& from, const std::string& to, bool quiet) { return RenamePath(url, from, to, quiet); },
        [&](const std::string& path, bool quiet) { RunSftp(url, CSftpSession::REMOVE_FILE, path, quiet); });
}

int32_t CMyCURL::UploadFtp(const SUrl& url, FILE* source, const SUpload& upload)
{
    std::string finalPath, tempPath;
    if (!CommandPath(url, url.Path, finalPath) || !CommandPath(url, upload.TempUrlPath, tempPath))
        return CLOUD_FAILED;
    auto removeTemporary = [&]() { RunCommands(url, {"DELE " + tempPath}, true); };

    // The time command and the rename follow the data on the same
    // connection; only when one of them fails do they run again one by one.
    std::string timeCommand;
    if (upload.Modified && m_timeForm != TIME_FORM_NONE)
        timeCommand = FtpTimeCommand(m_timeForm != TIME_FORM_MDTM, *upload.Modified, tempPath);
    std::vector<std::string> after;
    if (!timeCommand.empty())
        after.push_back(timeCommand);
    for (const std::string& command : FtpRenameCommands(tempPath, finalPath)) after.push_back(command);

    SPerform perform;
    perform.Source = source;
    perform.PostQuote = &after;
    const int32_t sent = Perform(url, upload.TempUrlPath, perform, true);
    if (sent == CURLE_OK) {
        if (!timeCommand.empty() && m_timeForm == TIME_FORM_UNKNOWN)
            m_timeForm = TIME_FORM_MFMT;
        if (upload.Modified && m_timeForm == TIME_FORM_NONE)
            SetFtpTime(url, tempPath, *upload.Modified);  // says once more that it cannot
        return CLOUD_OK;
    }
    if (sent != CURLE_QUOTE_ERROR) {
        // The data did not arrive whole: the old file stays as it was, and
        // what did arrive goes while the connection allows it (a new one,
        // when the break ended the old), before the failure is told.
        const bool silent = IsCancel(sent) || sent == CURLE_WRITE_ERROR;  // before the next perform clears Aborted
        removeTemporary();
        if (!silent)
            ReportError(perform.ErrorText);
        return CLOUD_FAILED;
    }

    // A refused time is reported; the content still goes into place.
    if (upload.Modified)
        SetFtpTime(url, tempPath, *upload.Modified);
    // The rename already failed once after the data: the first try of the
    // placing below is that rename again, on its own.
    return PlaceUpload(
        upload, url.Path,
        [&](const std::string& from, const std::string& to, bool quiet) { return RenamePath(url, from, to, quiet); },
        [&](const std::string& path, bool quiet) {
            std::string commandPath;
            if (CommandPath(url, path, commandPath))
                RunCommands(url, {"DELE " + commandPath}, quiet);
        });
}

std::string CMyCURL::FtpTimeCommand(bool mfmt, const SYSTEMTIME& modified, const std::string& path) const
{
    // MFMT takes UTC; MDTM's write form the server's own time, as it lists.
    SYSTEMTIME sent = modified;
    FILETIME time;
    if (!mfmt && m_mdtmOffsetUnits != 0 && SystemTimeToFileTime(&modified, &time)) {
        const FILETIME serverTime = UnitsToFileTime(FileTimeUnits(time) + static_cast<uint64_t>(m_mdtmOffsetUnits));
        FileTimeToSystemTime(&serverTime, &sent);
    }
    char command[128];
    snprintf(command, sizeof command, "%s %04d%02d%02d%02d%02d%02d ", mfmt ? "MFMT" : "MDTM", sent.wYear, sent.wMonth,
             sent.wDay, sent.wHour, sent.wMinute, sent.wSecond);
    return command + path;
}

void CMyCURL::SetFtpTime(const SUrl& url, const std::string& path, const SYSTEMTIME& modified)
{
    std::vector<std::string> replies;
    if (m_timeForm == TIME_FORM_UNKNOWN || m_timeForm == TIME_FORM_MFMT) {
        if (RunCommands(url, {FtpTimeCommand(true, modified, path)}, true, &replies) == CURLE_OK) {
            m_timeForm = TIME_FORM_MFMT;
            return;
        }
        // Only a server that does not know the command is asked otherwise.
        const int code = ReplyCode(LastReply(replies));
        if (code != 500 && code != 502) {
            ReportError("The time of " + path + " could not be set: " + LastReply(replies));
            return;
        }
    }
    if (m_timeForm != TIME_FORM_NONE) {
        replies.clear();
        if (RunCommands(url, {FtpTimeCommand(false, modified, path)}, true, &replies) == CURLE_OK) {
            m_timeForm = TIME_FORM_MDTM;
            return;
        }
        if (m_timeForm == TIME_FORM_MDTM) {
            ReportError("The time of " + path + " could not be set: " + LastReply(replies));
            return;
        }
        m_timeForm = TIME_FORM_NONE;
    }
    // Not an error of the file: the copy is whole, with the server's time.
    ReportNotice("The FTP server " + url.Server() +
                 " cannot keep file times: files copied there have the time they were copied");
}

std::vector<std::string> CMyCURL::FtpRenameCommands(const std::string& from, const std::string& to)
{
    return {"RNFR " + from, "RNTO " + to};
}

bool CMyCURL::RenamePath(const SUrl& url, const std::string& from, const std::string& to, bool quiet)
{
    if (url.Sftp)
        return RunSftp(url, CSftpSession::RENAME, from, quiet, to) == CLOUD_OK;
    std::string fromPath, toPath;
    return CommandPath(url, from, fromPath) && CommandPath(url, to, toPath) &&
           RunCommands(url, FtpRenameCommands(fromPath, toPath), quiet) == CURLE_OK;
}

int32_t CMyCURL::Rename(const std::wstring& path, const std::wstring& newPath)
{
    SUrl url, newUrl;
    if (!ItemUrl(path, url) || !ItemUrl(newPath, newUrl))
        return CLOUD_FAILED;
    return RenamePath(url, url.Path, newUrl.Path, false) ? CLOUD_OK : CLOUD_FAILED;
}

int32_t CMyCURL::PlaceUpload(const SUpload& upload, const std::string& finalPath, const RenameFunction& rename,
                             const RemoveFunction& remove)
{
    const std::string& temp = upload.TempUrlPath;
    const std::string& aside = upload.AsideUrlPath;
    if (rename(temp, finalPath, true))
        return CLOUD_OK;
    // Servers that never rename onto an existing file: the old one goes
    // aside until the new one is in place, and comes back if it is not.
    if (!rename(finalPath, aside, false)) {
        remove(temp, true);
        return CLOUD_FAILED;
    }
    if (!rename(temp, finalPath, false)) {
        rename(aside, finalPath, false);
        remove(temp, true);
        return CLOUD_FAILED;
    }
    remove(aside, false);
    return CLOUD_OK;
}

// --- listings ---

int32_t CMyCURL::ListFolder(const std::wstring& folder)
{
    SUrl url;
    if (!ParseUrl(folder, url))
        return CLOUD_FAILED;
    if (url.Path.empty())
        url.Path = "/";
    return url.Sftp ? ListSftp(url) : ListFtp(url, folder);
}

int32_t CMyCURL::ListSftp(const SUrl& url)
{
    Aborted = false;
    std::string failure;
    const int result = m_sftp.List(
        SftpServer(url), url.Path,
        [&](const CSftpSession::SEntry& entry) {
            if (Aborted)
                return false;
            uint64_t units = 0;
            UnixSecondsToUnits(entry.ModifiedSeconds, units);
            WIN32_FIND_DATAW record;
            FillListedRecord(record, entry.Name, entry.IsFolder, entry.Size, UnitsToFileTime(units));
            if (entry.IsLink)
                record.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            return !ListCallback || ListCallback(record.cFileName, &record, ListData);
        },
        failure);
    if (result == CSftpSession::DONE)
        return CLOUD_OK;
    if (!failure.empty())
        ReportError(failure);
    return CLOUD_FAILED;
}

int32_t CMyCURL::ListFtp(const SUrl& url, const std::wstring& folder)
{
    std::string path = url.Path;
    if (path.back() != '/')
        path += '/';
    // The folder named from the login folder, with its '/' at the end: a
    // server that cannot open it then says so instead of listing the
    // folder's own entry.
    const std::string argument = FromLoginFolder(path.substr(1));
    EListForm form = m_listForm;
    for (;;) {
        if (form != LIST_MLSD && !m_offsetLearned) {
            LearnServerOffset(url, path, folder);
            form = m_listForm;  // a listing made for it may have settled the form
        }
        std::string command = form == LIST_MLSD ? "MLSD" : form == LIST_ALL ? "LIST -a" : "LIST";
        if (!argument.empty())
            command += " " + argument;
        std::vector<std::string> replies;
        SPerform perform;
        perform.Replies = &replies;
        const int32_t result = RunFtpListing(url, folder, path, command, form == LIST_MLSD, perform);
        if (result == CURLE_OK) {
            // "LIST -a" alone tells nothing of "LIST -a folder/": a server
            // may take the option for a name's start when a name follows.
            if (form != LIST_ALL || !argument.empty()) {
                m_listForm = form;
                m_listFormSettled = true;
            }
            if (!EndFtpListing())
                return CLOUD_FAILED;
            if (m_listEntries == 0 && ListedEmptyButUnreadable(url, argument, replies)) {
                ReportError("The folder " + WideToUtf8(folder) + " cannot be listed: " + LastReply(replies));
                return CLOUD_FOLDER_UNREADABLE;
            }
            return CLOUD_OK;
        }
        const bool delivered = m_listFailed || m_listStopped;
        EndFtpListing();
        if (delivered || IsCancel(result) || Aborted)
            return CLOUD_FAILED;
        // A server without MLSD lists with "LIST -a" (dot-files too), one
        // that refuses the option with LIST.
        if (form == LIST_MLSD && (perform.ResponseCode == 500 || perform.ResponseCode == 502)) {
            form = m_listForm = LIST_ALL;
            continue;
        }
        // Until the form is settled, a "LIST -a" refused is tried as plain
        // LIST: a server that does not know the option (it says so, or lists
        // the folder without it) is listed so from then on. Once settled, a
        // folder's failure never changes how the others are listed.
        if (form == LIST_ALL && !m_listFormSettled && perform.ResponseCode >= 500) {
            if (IsCommandNotUnderstood(perform.ResponseCode)) {
                m_listForm = LIST_PLAIN;
                m_listFormSettled = true;
            }
            form = LIST_PLAIN;
            continue;
        }
        if (form == LIST_ALL && perform.ResponseCode >= 500) {
            // Refused though the server lists others so: this folder's own
            // failure, and it alone is held back.
            ReportError("The folder " + WideToUtf8(folder) + " cannot be listed: " + LastReply(replies));
            return CLOUD_FOLDER_UNREADABLE;
        }
        ReportError("Listing " + WideToUtf8(folder) + " failed: " + perform.ErrorText);
        return CLOUD_FAILED;
    }
}

int32_t CMyCURL::RunFtpListing(const SUrl& url, const std::wstring& folder, const std::string& folderPath,
                               const std::string& command, bool machineReadable, SPerform& perform)
{
    BeginFtpListing(folder, machineReadable);
    m_listServer = url.Server();
    m_listPath = folderPath;
    perform.ListFtp = true;
    perform.CustomRequest = command.c_str();
    // The command names the folder itself; the URL only the server.
    return Perform(url, "/", perform, true);
}

bool CMyCURL::ListedEmptyButUnreadable(const SUrl& url, const std::string& argument,
                                       const std::vector<std::string>& replies)
{
    if (SaysListingFailed(replies))
        return true;
    // Some servers list a folder they cannot open as empty; their name
    // listing may still name what is in it.
    std::string names;
    std::vector<std::string> nameReplies;
    const std::string command = argument.empty() ? std::string("NLST") : "NLST " + argument;
    SPerform probe;
    probe.Text = &names;
    probe.Replies = &nameReplies;
    probe.CustomRequest = command.c_str();
    if (Perform(url, "/", probe, true) != CURLE_OK)
        return false;
    return NamesAnything(names) || SaysListingFailed(nameReplies);
}

void CMyCURL::LearnServerOffset(const SUrl& url, const std::string& folderPath, const std::wstring& folder)
{
    m_offsetLearned = true;
    // A file written now has the server's time of now: its MDTM time, in
    // the form LIST gives times too, against UTC shows how far the server
    // is ahead.
    const std::string tempUrlPath = folderPath + WideToUtf8(NewTemporaryName());
    std::string tempPath;
    if (!CommandPath(url, tempUrlPath, tempPath))
        return;
    const std::vector<std::string> after = {"MDTM " + tempPath};
    std::vector<std::string> replies;
    SPerform store;
    store.EmptyUpload = true;
    store.PostQuote = &after;
    store.Replies = &replies;
    const int32_t stored = Perform(url, tempUrlPath, store, true);
    const int64_t now = static_cast<int64_t>(CurrentTimeUnits());
    RunCommands(url, {"DELE " + tempPath}, true);
    uint64_t serverUnits = 0;
    if (stored == CURLE_OK && TimeFromMdtmReply(replies, serverUnits)) {
        int64_t offset = 0;
        if (ZoneOffset(static_cast<int64_t>(serverUnits) - now, offset))
            m_serverOffsetUnits = m_mdtmOffsetUnits = offset;
        return;
    }
    // Where nothing can be written (a read-only account or folder), a
    // listed file may still show it; else times count as UTC, and the user
    // is told once.
    if (!LearnOffsetFromListedFile(url, folderPath, folder))
        ReportNotice("cannot learn the server's clock offset: its listed times are taken as UTC");
}

bool CMyCURL::LearnOffsetFromListedFile(const SUrl& url, const std::string& folderPath, const std::wstring& folder)
{
    // The folder's listing (its times as listed, no offset applied yet)
    // goes to a collector that keeps the first file listed to the minute or
    // finer; the caller's own listing follows and reports what fails.
    struct SListedFile {
        std::wstring Name;
        FILETIME Time{};
    } listed;
    const CloudListCallback callback = ListCallback;
    void* const data = ListData;
    const CloudErrorCallback reportError = ErrorCallback;
    ErrorCallback = nullptr;
    ListCallback = [](const std::wstring&, WIN32_FIND_DATAW* record, void* context) {
        auto& found = *static_cast<SListedFile*>(context);
        const uint8_t precision = record ? ListedTimePrecision(*record) : 0;
        if (found.Name.empty() && record && !ListedNameNotUtf8(*record) &&
            !(record->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            (precision == TIME_SECONDS || precision == TIME_MINUTES)) {
            found.Name = record->cFileName;
            found.Time = record->ftLastWriteTime;
        }
        return true;
    };
    ListData = &listed;
    const int32_t result = ListFtp(url, folder);
    ListCallback = callback;
    ListData = data;
    ErrorCallback = reportError;
    std::string commandPath;
    std::vector<std::string> replies;
    uint64_t mdtmUnits = 0;
    if (result != CLOUD_OK || listed.Name.empty() ||
        !CommandPath(url, folderPath + WideToUtf8(listed.Name), commandPath) ||
        RunCommands(url, {"MDTM " + commandPath}, true, &replies) != CURLE_OK || !TimeFromMdtmReply(replies, mdtmUnits))
        return false;
    int64_t offset = 0;
    if (!ZoneOffset(static_cast<int64_t>(FileTimeUnits(listed.Time)) - static_cast<int64_t>(mdtmUnits), offset) ||
        offset == 0)
        return false;
    m_serverOffsetUnits = offset;
    return true;
}

bool CMyCURL::ExactModifiedTime(const std::wstring& path, FILETIME& time)
{
    SUrl url;
    std::string commandPath;
    if (!ParseUrl(path, url) || url.Sftp || !CommandPath(url, url.Path, commandPath))
        return false;
    std::vector<std::string> replies;
    uint64_t units = 0;
    if (RunCommands(url, {"MDTM " + commandPath}, true, &replies) != CURLE_OK || !TimeFromMdtmReply(replies, units))
        return false;
    time = UnitsToFileTime(units - static_cast<uint64_t>(m_mdtmOffsetUnits));
    return true;
}

bool CMyCURL::FolderIdentity(const std::wstring& folder, uint64_t& identity)
{
    // Only a server that lists with MLSD describes a single item (MLST).
    SUrl url;
    std::string commandPath;
    if (m_listForm != LIST_MLSD || !ParseUrl(folder, url) || url.Sftp)
        return false;
    while (url.Path.size() > 1 && url.Path.back() == '/') url.Path.pop_back();
    if (!CommandPath(url, url.Path, commandPath))
        return false;
    std::vector<std::string> replies;
    if (RunCommands(url, {"MLST " + commandPath}, true, &replies) != CURLE_OK)
        return false;
    // The facts come on a line of their own that starts with a space.
    for (const std::string& reply : replies) {
        if (reply.size() < 2 || reply[0] != ' ' || reply.size() > static_cast<size_t>(INT32_MAX))
            continue;
        ListEntry entry;
        const int32_t kind = ParseMlsdLine(entry, reply.data() + 1, static_cast<int32_t>(reply.size() - 1));
        if ((kind == MLSD_SKIP || (kind == MLSD_ENTRY && entry.IsDirectory && !entry.IsFile)) && entry.IdKind) {
            identity = FolderIdentityOf(entry.Id, entry.IdLength);
            return true;
        }
    }
    return false;
}

void CMyCURL::BeginFtpListing(const std::wstring& folder, bool machineReadable)
{
    PendingLine.clear();
    m_listFolder = folder;
    m_listServer.clear();
    m_listPath.clear();
    m_listMachineReadable = machineReadable;
    m_listFailed = false;
    m_listStopped = false;
    m_listEntries = 0;
    m_listNow = CurrentTimeUnits();  // the Unix listing's year depends on today
}

bool CMyCURL::EndFtpListing()
{
    if (!m_listFailed && !m_listStopped && !PendingLine.empty()) {
        const std::string last = PendingLine;
        PendingLine.clear();
        HandleListingLine(last.data(), last.size());
    }
    PendingLine.clear();
    return !m_listFailed && !m_listStopped;
}

size_t CMyCURL::FeedFtpListing(const char* data, size_t size)
{
    if (m_listFailed || m_listStopped)
        return 0;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n')
            continue;
        bool ok;
        if (PendingLine.empty()) {
            ok = HandleListingLine(data + start, i - start);
        } else {
            PendingLine.append(data + start, i - start);
            const std::string line = PendingLine;
            PendingLine.clear();
            ok = HandleListingLine(line.data(), line.size());
        }
        if (!ok)
            return 0;
        start = i + 1;
    }
    PendingLine.append(data + start, size - start);
    if (PendingLine.size() > kMaxPendingLine) {
        FailListing("a line longer than the listing reader takes", PendingLine.data(), 80);
        return 0;
    }
    return size;
}

bool CMyCURL::FailListing(const std::string& why, const char* line, size_t length)
{
    m_listFailed = true;
    ReportError("The listing of " + WideToUtf8(m_listFolder) + " has " + why + ": \"" + std::string(line, length) +
                "\"");
    return false;
}

bool CMyCURL::HandleListingLine(const char* line, size_t length)
{
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
    if (length == 0)
        return true;
    if (length > static_cast<size_t>(INT32_MAX))
        return FailListing("a line too long", line, 80);
    ListEntry entry;
    if (m_listMachineReadable) {
        const int32_t kind = ParseMlsdLine(entry, line, static_cast<int32_t>(length));
        if (kind == MLSD_SKIP)
            return true;
        if (kind != MLSD_ENTRY)
            return FailListing("a line without the needed facts", line, length);
    } else if (!ParseListLine(entry, line, static_cast<int32_t>(length), m_listNow)) {
        if (length >= 5 && memcmp(line, "total", 5) == 0)
            return true;
        return FailListing("a line it cannot read", line, length);
    }
    const std::string name(entry.Name, entry.NameLength);
    if (name == "." || name == "..")
        return true;
    ++m_listEntries;
    // LIST times are the server's own (MLSD's are UTC), and as precise as
    // the line's form.
    FILETIME time = entry.Time;
    if (!m_listMachineReadable && entry.TimeKind)
        time = UnitsToFileTime(FileTimeUnits(time) - static_cast<uint64_t>(m_serverOffsetUnits));
    WIN32_FIND_DATAW record;
    FillListedRecord(record, name, entry.IsDirectory != 0, entry.SizeKind ? entry.Size : 0, time);
    SetListedTimePrecision(record, static_cast<uint8_t>(entry.TimeKind));
    if (entry.IsDirectory && entry.IsFile)
        record.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;  // a link: never entered
    else if (entry.IsDirectory && entry.IdKind)
        SetListedFolderIdentity(record, FolderIdentityOf(entry.Id, entry.IdLength));
    else if (entry.IsFile && entry.SizeKind && !m_listServer.empty() && !ListedNameNotUtf8(record))
        m_listedSizes.Remember(m_listServer, m_listPath, name, entry.Size);
    if (ListCallback && !ListCallback(record.cFileName, &record, ListData)) {
        m_listStopped = true;
        return false;
    }
    return true;
}

// --- libcurl callbacks ---

size_t CMyCURL::FtpListingWriter(char* data, size_t size, size_t count, void* self)
{
    auto* connector = static_cast<CMyCURL*>(self);
    if (connector->Aborted)
        return 0;
    return connector->FeedFtpListing(data, size * count);
}

size_t CMyCURL::FileWriter(char* data, size_t size, size_t count, void* writer)
{
    return static_cast<CDownloadWriter*>(writer)->Write(data, size * count) ? size * count : 0;
}

size_t CMyCURL::Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t CMyCURL::TextWriter(char* data, size_t size, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

size_t CMyCURL::ReplyCollector(char* data, size_t size, size_t count, void* replies)
{
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    static_cast<std::vector<std::string>*>(replies)->push_back(line);
    return size * count;
}

size_t CMyCURL::NothingToRead(char*, size_t, size_t, void*) { return 0; }

size_t CMyCURL::FileReader(char* data, size_t size, size_t count, void* file)
{
    auto* stream = static_cast<FILE*>(file);
    if (!stream)
        return CURL_READFUNC_ABORT;
    const size_t read = fread(data, size, count, stream);
    // A 0 would end the file early: the short file would go into place.
    if (read < count && ferror(stream))
        return CURL_READFUNC_ABORT;
    return read * size;
}

int CMyCURL::ProgressRelay(void* self, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal,
                           int64_t uploadNow)
{
    auto* connector = static_cast<CMyCURL*>(self);
    if (connector->Aborted)
        return 1;
    if (!connector->ProgressCallback)
        return 0;
    bool goOn = true;
    // A download's total is 0 when the server did not state it (FTP without
    // a size in its RETR reply): the bytes so far still go on, for progress
    // and for a stop.
    if (downloadNow)
        goOn = connector->ProgressCallback(downloadTotal, downloadNow, connector->ProgressData);
    else if (uploadTotal && uploadNow)
        goOn = connector->ProgressCallback(uploadTotal, uploadNow, connector->ProgressData);
    return goOn ? 0 : 1;
}
