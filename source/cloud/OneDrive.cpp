/*
 * Signs in to a OneDrive account and lists, creates, reads, writes and deletes its items, with
 * paths like root:/a/b.txt as addresses. An operation builds its URL and headers and hands them to
 * SendJson, SendFile or ReceiveFile; these supply Send with a perform and a rewind step, and Send
 * judges the answer and renews a refused token. Parsed answers land in the shared member Json, so
 * a caller has to read what it needs before the next request replaces it. Session chunks bypass
 * Send: their link needs no token, and recovery starts from the byte the session names.
 */
#include "OneDrive.h"

#include <cwchar>

#include "CloudText.h"
#include "ProviderConfig.h"
#include "Stream.h"
#include "TextConvert.h"

namespace {

// Graph takes session fragments in multiples of 320 KiB (327680 bytes); the last one may be
// shorter.
const uint32_t kChunkUnit = 320 * 1024;
// The identity platform's own spelling.
const char kOneDriveFormType[] = "Content-type: application/x-www-form-urlencoded";
// Already percent-encoded, so it is joined to URLs and bodies without FormValue; encoding it again
// would turn %20 into %2520.
const char kScope[] = "openid%20Files.ReadWrite.All%20Files.ReadWrite";

// Turns the REST base's per-segment escaping off for one request.
class CSendAsGiven {
public:
    // The old value is saved before the switch, so the destructor restores whatever was set, also
    // when asGiven is false or scopes are nested.
    CSendAsGiven(CRest& rest, bool asGiven) : m_rest(rest), m_old(rest.EscapeUrl)
    {
        if (asGiven)
            rest.EscapeUrl = false;
    }
    ~CSendAsGiven() { m_rest.EscapeUrl = m_old; }

private:
    // Held by reference: the CRest object has to outlive this scope.
    CRest& m_rest;
    bool m_old;
};

}  // namespace

COneDrive::COneDrive()
    : LoginBase(QLM_ONEDRIVE_LOGIN_BASE), ApiBase(QLM_ONEDRIVE_API_BASE), UploadChunkSize(QLM_ONEDRIVE_CHUNK_SIZE)
{
}

// --- paths ---

std::wstring& COneDrive::JoinPath(std::wstring& path, const std::wstring& name)
{
    // Trimming first makes "root", "root:" and "root:/" equal, so adding "a" to any of them gives
    // "root:/a".
    TrimTrailingChar(path, L'/');
    TrimTrailingChar(path, L':');
    // The colon belongs once, between root and the path below it. A path that already has a slash,
    // such as root:/a, has its colon and gets only "/name".
    if (path.find(L'/') == std::wstring::npos)
        path += L':';
    path += L'/';
    path += name;
    return path;
}

// Like JoinPath, but child may be a path of several segments and may bring its own leading slash.
// An empty child leaves path untouched, trailing characters included.
void COneDrive::AppendPath(std::wstring& path, const std::wstring& child)
{
    if (child.empty())
        return;
    TrimTrailingChar(path, L'/');
    TrimTrailingChar(path, L':');
    if (path.find(L'/') == std::wstring::npos)
        path += L':';
    if (child[0] != L'/')
        path += L'/';
    path += child;
}

// Appends to out instead of replacing it. Slashes become backslashes and colons are dropped, since
// a Windows file name cannot hold one: "a/b.txt" adds "\a\b.txt".
void COneDrive::ToLocalPath(std::wstring& out, const std::wstring& remotePath)
{
    if (remotePath.empty())
        return;
    TrimTrailingChar(out, L'/');
    if (remotePath[0] != L'/' && remotePath[0] != L':' && remotePath[0] != L'\\')
        out += L'\\';
    for (wchar_t c : remotePath)
        if (c != L':')
            out += c == L'/' ? L'\\' : c;
}

// The reverse of ToLocalPath, also appending to out: "root" with "b\c" gives "root:/b/c", and
// "root:/a" with "\b" gives "root:/a/b".
void COneDrive::ToRemotePath(std::wstring& out, const std::wstring& localPath)
{
    if (localPath.empty())
        return;
    TrimTrailingChar(out, L'/');
    TrimTrailingChar(out, L':');
    // The trim above also takes the colon off a bare "root:", so it is put back here. Deeper paths
    // carry theirs further left.
    if (_wcsicmp(out.c_str(), L"root") == 0)
        out += L':';
    if (localPath[0] != L'\\' && localPath[0] != L'/' && localPath[0] != L':')
        out += L'/';
    for (wchar_t c : localPath)
        if (c != L':')
            out += c == L'\\' ? L'/' : c;
}

// --- sign-in and tokens ---

int32_t COneDrive::Authorize(std::vector<std::string>& credentials, bool nonInteractive)
{
    BeginOperation();
    // Guarantees three slots, so a shorter or empty list from the caller reads as empty strings.
    credentials.resize(3);
    AccessToken = credentials[0];
    RefreshToken = credentials[1];
    Code = credentials[2];
    if (!AccessToken.empty())
        return CLOUD_OK;  // an expired token is refreshed by the first refused call
    if (nonInteractive)
        return CLOUD_FAILED;
    const int32_t signedIn = SignIn();
    if (signedIn != CLOUD_OK)
        return signedIn;
    // Written back only after a sign-in. Tokens that Refresh obtains later reach the owner through
    // TokenCallback, not through this list.
    credentials[0] = AccessToken;
    credentials[1] = RefreshToken;
    credentials[2] = Code;
    // SignIn returns CLOUD_OK once the token answer was taken, even if it held no access token, so
    // the token itself is checked here.
    return AccessToken.empty() ? CLOUD_FAILED : CLOUD_OK;
}

int32_t COneDrive::SignIn()
{
    if (!NewSignInSecrets())
        return CLOUD_FAILED;
    // The offline_access scope is what makes the platform issue a refresh token along with the
    // access token.
    const std::string url = WideToUtf8(LoginBase) + "/common/oauth2/v2.0/authorize?client_id=" +
                            FormValue(ClientId) + "&scope=" + kScope +
                            "%20offline_access&response_type=code&redirect_uri=" + FormValue(RedirectUri()) +
                            SignInQuery();
    std::string code;
    const int32_t signedIn = RunSignIn(url, code);
    if (signedIn != CLOUD_OK)
        return signedIn;
    Code = code;
    // OAuth requires the redirect_uri here to equal the one in the authorize URL, so both come
    // from RedirectUri().
    const std::string body = "client_id=" + FormValue(ClientId) + "&scope=" + kScope +
                             "%20offline_access&redirect_uri=" + FormValue(RedirectUri()) +
                             "&client_secret=" + FormValue(ClientSecret) + "&code=" + FormValue(Code) +
                             "&grant_type=authorization_code" + CodeVerifierField();
    jsonxx::Object answer;
    if (!RequestTokenAnswer(LoginBase + L"/common/oauth2/v2.0/token", kOneDriveFormType, body, answer))
        return CLOUD_FAILED;
    TakeTokens(answer);
    if (!AccessToken.empty() && !RefreshToken.empty()) {
        if (TokenCallback)
            TokenCallback(AccessToken, RefreshToken, CallbackData);
        // An authorization code works for a single exchange, so it is dropped once both tokens are
        // there.
        Code.clear();
    }
    return CLOUD_OK;
}

// Send calls this when a token is refused. The request goes through RequestTokenAnswer and not
// through Send, so a refused refresh cannot start another renewal.
int32_t COneDrive::Refresh()
{
    if (RefreshToken.empty()) {
        ReportError(L"Authorization Error");
        return CLOUD_FAILED;
    }
    const std::string body = "client_id=" + FormValue(ClientId) + "&scope=" + kScope +
                             "&redirect_uri=" + FormValue(RedirectUri()) +
                             "&client_secret=" + FormValue(ClientSecret) +
                             "&refresh_token=" + FormValue(RefreshToken) + "&grant_type=refresh_token";
    jsonxx::Object answer;
    if (!RequestTokenAnswer(LoginBase + L"/common/oauth2/v2.0/token", kOneDriveFormType, body, answer))
        return CLOUD_FAILED;
    // The identity platform rotates refresh tokens: the newest one is kept.
    TakeTokens(answer);
    if (TokenCallback)
        TokenCallback(AccessToken, RefreshToken, CallbackData);
    return AccessToken.empty() ? CLOUD_FAILED : CLOUD_OK;
}

// --- requests ---

namespace {

// Compares the 13 letters of the header name without regard to case. Requests to pre-authorized
// links have no such line, and Send then treats a 401 as a plain failure.
bool CarriesBearerToken(const std::vector<std::string>& headers)
{
    for (const std::string& line : headers)
        if (_strnicmp(line.c_str(), "Authorization", 13) == 0)
            return true;
    return false;
}

}  // namespace

// Each pass performs the request and then returns, or renews the token and goes round again. For
// JSON answers the parsed body stays in Json for the caller; file answers are judged by the status
// alone.
bool COneDrive::Send(EAnswer kind, const std::wstring& url, std::vector<std::string>& headers,
                     const std::function<int32_t()>& perform, const std::function<void()>& rewind,
                     std::string& answer, bool idempotent)
{
    // Graph refuses a token with 401 under more than one code: any 401 of a
    // request that carries one renews it, once.
    const bool bearer = CarriesBearerToken(headers);
    for (int attempt = 1;; ++attempt) {
        const int32_t result = PerformRetrying(perform, rewind, idempotent, WithoutQuery(url));
        // No HTTP answer came, so Status and answer say nothing about this request and must not be
        // judged.
        if (!GotAnswer(result))
            return false;
        // The query is cut off because it can hold credentials that do not belong in a message.
        const std::wstring failure = WithoutQuery(url) + L" - HTTP " + std::to_wstring(Status);
        bool refused = bearer && Status == 401;
        if (kind == ANSWER_FILE) {
            if (Status < 400)
                return true;
            if (!refused) {
                ReportError(L"HTTP " + std::to_wstring(Status));
                return false;
            }
        } else {
            // The parse result is not checked: a successful DELETE has no body, and the status
            // decides then.
            Json.parse(answer);
            // The error object is looked at before the status, so an answer that carries one fails
            // even when its status is below 400.
            if (Json.has<jsonxx::Object>("error")) {
                jsonxx::Object& error = Json.get<jsonxx::Object>("error");
                const bool hasCode = error.has<jsonxx::WString>("code");
                if (bearer && hasCode &&
                    _wcsicmp(error.get<jsonxx::WString>("code").c_str(), L"InvalidAuthenticationToken") == 0)
                    refused = true;
                if (!refused) {
                    ReportError(hasCode && error.has<jsonxx::WString>("message") ? error.get<jsonxx::WString>("message")
                                                                           : failure);
                    return false;
                }
            } else if (Status < 400) {
                return true;
            } else if (!refused) {
                ReportError(failure);  // a 400 without an error object is a failure too
                return false;
            }
        }
        // Reached only with a refused token. The perform lambdas hold headers by reference, so a
        // change made to them here is what the next attempt sends.
        if (!RenewAfterRefusal(attempt, headers, [this] { return Refresh(); }))
            return false;
        // The refused attempt may have read part of the source or written its error body into the
        // target; the resend must start from the same position.
        rewind();
    }
}

bool COneDrive::SendJson(const std::wstring& url, const char* method, std::vector<std::string>& headers,
                         const std::string* body, bool asGiven)
{
    // A link from the server is already escaped, and escaping it again would change it. The
    // setting covers all attempts of this request.
    CSendAsGiven scope(*this, asGiven);
    // A POST makes something (a folder, a session): sent again only when
    // the service says it did not take it.
    const bool idempotent = _stricmp(method, "POST") != 0;
    std::string answer;
    // The body is a string in memory, so there is nothing to rewind.
    return Send(ANSWER_JSON, url, headers, [&] { return PerformRequest(url, method, &headers, body, answer); },
                [] {}, answer, idempotent);
}

bool COneDrive::SendFile(const std::wstring& url, std::vector<std::string>& headers, FILE* source, uint64_t size)
{
    // The upload begins where the caller left the file position, which need not be 0; a resend
    // returns there.
    const int64_t start = _ftelli64(source);
    std::string answer;
    // A PUT replaces the whole content, so sending it twice ends in the same state and it counts
    // as idempotent.
    return Send(ANSWER_JSON, url, headers,
                [&] { return PerformTransfer(url, "PUT", &headers, source, nullptr, nullptr, size, &answer); },
                [&] { _fseeki64(source, start, SEEK_SET); }, answer, true);
}

bool COneDrive::ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* target, bool asGiven)
{
    CSendAsGiven scope(*this, asGiven);
    const int64_t start = target ? _ftelli64(target) : 0;
    std::string unused;
    // Before a resend the target is cut back to start; otherwise the tail of a longer first body
    // would remain behind a shorter second one.
    return Send(ANSWER_FILE, url, headers,
                [&] { return PerformTransfer(url, "GET", &headers, target, nullptr, nullptr, 0, nullptr); },
                [&] { RewindAndTruncate(target, start); }, unused, true);
}

// --- operations ---

std::wstring COneDrive::ItemUrl(const std::wstring& path) const { return ApiBase + L"/v1.0/me/drive/" + path; }

// In Graph's path syntax a second colon closes the item path: root:/a becomes root:/a:/children,
// while plain root takes /children directly.
std::wstring COneDrive::ChildrenUrl(const std::wstring& folder) const
{
    return ItemUrl(folder) + (folder.find(L'/') != std::wstring::npos ? L":/children" : L"/children");
}

// Graph accepts the alias "root" as an address, so no request is needed.
int32_t COneDrive::GetRootId(std::string& id)
{
    id = "root";
    return CLOUD_OK;
}

// Walks the page that the last SendJson left in Json. ListCallback runs during the walk and must
// not start a request on this object, since that would replace Json under the loop.
int32_t COneDrive::ListPage(const std::wstring& folder, std::wstring& nextLink)
{
    nextLink.clear();
    // A page without a value array counts as an empty last page.
    if (!Json.has<jsonxx::Array>("value"))
        return CLOUD_OK;
    for (const auto& element : Json.get<jsonxx::Array>("value").values()) {
        if (!element->is<jsonxx::Object>())
            continue;
        jsonxx::Object& entry = element->get<jsonxx::Object>();
        const std::wstring name = entry.has<jsonxx::WString>("name") ? entry.get<jsonxx::WString>("name") : std::wstring();
        if (!NameFitsLocally(folder, name))
            continue;
        // An entry without a "file" member is listed as a folder.
        const bool isFile = entry.has<jsonxx::Object>("file");
        const double size = entry.has<jsonxx::Number>("size") ? entry.get<jsonxx::Number>("size") : 0;
        FILETIME time = {0, 0};
        if (entry.has<jsonxx::Object>("fileSystemInfo")) {
            jsonxx::Object& info = entry.get<jsonxx::Object>("fileSystemInfo");
            if (info.has<jsonxx::WString>("lastModifiedDateTime"))
                time = ParseServiceTime(info.get<jsonxx::WString>("lastModifiedDateTime"));
        }
        WIN32_FIND_DATAW record;
        // Converting a negative double to an unsigned integer is undefined, so such a size becomes
        // 0.
        FillListRecord(record, name, !isFile, size > 0 ? static_cast<uint64_t>(size) : 0, time);
        record.cAlternateFileName[0] = L'0';
        if (ListCallback && !ListCallback(record.cFileName, &record, ListData))
            return CLOUD_ABORTED;
    }
    if (Json.has<jsonxx::WString>("@odata.nextLink"))
        nextLink = Json.get<jsonxx::WString>("@odata.nextLink");
    return CLOUD_OK;
}

int32_t COneDrive::ListFolder(const std::wstring& folder)
{
    BeginOperation();
    // Both spellings of the top folder map to root, because ChildrenUrl needs an item name in
    // front of /children.
    const std::wstring item = folder.empty() || folder == L"/" ? L"root" : folder;
    std::vector<std::string> headers = {AuthorizationLine()};
    if (!SendJson(ChildrenUrl(item), "GET", headers, nullptr))
        return CLOUD_FAILED;
    for (;;) {
        std::wstring next;
        // An empty next link ends the listing with CLOUD_OK; an abort by the callback is passed on
        // as it is.
        const int32_t page = ListPage(item, next);
        if (page != CLOUD_OK || next.empty())
            return page;
        // The bearer token goes only to the service's own address.
        if (!IsOnBase(next, ApiBase)) {
            ReportError(L"The listing of \"" + item + L"\" continues at another address: " + WithoutQuery(next));
            return CLOUD_FAILED;
        }
        if (!SendJson(next, "GET", headers, nullptr, true))
            return CLOUD_FAILED;
    }
}

int32_t COneDrive::CreateFolder(const std::wstring& path, const wchar_t*, std::wstring*)
{
    BeginOperation();
    // Splits at the last slash: root:/a/b gives parent root:/a and name b. Without a slash there
    // is no parent to create in.
    const size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos)
        return CLOUD_FAILED;
    std::wstring parent = path.substr(0, slash);
    std::string name = WideToUtf8(path.substr(slash + 1));
    TrimLeadingCharA(name, '/');
    // For root:/b the parent comes out as "root:". Left so, ChildrenUrl would build
    // root:/children, which addresses an item named children.
    if (_wcsicmp(parent.c_str(), L"root:") == 0)
        parent = L"root";
    const std::string body = "{\r\n\"name\": \"" + jsonxx::escape_string(name) + "\",\r\n\"folder\": { }\r\n}";
    std::vector<std::string> headers = {AuthorizationLine(), "Content-Type: application/json"};
    return SendJson(ChildrenUrl(parent), "POST", headers, &body) ? CLOUD_OK : CLOUD_FAILED;
}

int32_t COneDrive::Upload(const std::wstring& path, const std::wstring& name, FILE* source, const SYSTEMTIME* modified)
{
    BeginOperation();
    uint64_t length = 0;
    if (!BytesLeftToSend(source, length))
        return CLOUD_FAILED;
    // A file of 3999999 bytes still goes up in one PUT; 4000000 bytes open a session.
    if (length >= SessionThreshold) {
        std::vector<std::string> headers = {AuthorizationLine(), "Content-Type: application/json"};
        const std::string body = "{\r\n\"item\": {\r\n\"@microsoft.graph.conflictBehavior\": \"replace\",\r\n"
                                 "\"name\" : \"" +
                                 jsonxx::escape_string(WideToUtf8(name)) + "\"\r\n}\r\n}";
        if (!SendJson(ItemUrl(path) + L":/createUploadSession", "POST", headers, &body))
            return CLOUD_FAILED;
        if (!Json.has<jsonxx::WString>("uploadUrl"))
            return CLOUD_FAILED;
        // The link is passed by reference into Json. UploadSession may therefore parse only its
        // final answer into Json, after which it no longer uses the link.
        if (!UploadSession(Json.get<jsonxx::WString>("uploadUrl"), path, source, length))
            return CLOUD_FAILED;
    } else {
        std::vector<std::string> headers = {AuthorizationLine(), "Expect:"};
        if (!SendFile(ItemUrl(path) + L":/content", headers, source, length))
            return CLOUD_FAILED;
    }
    // Both ways leave the finished item in Json. The time is a second request, so CLOUD_FAILED
    // here can follow content that was stored.
    if (modified && Json.has<jsonxx::WString>("id"))
        return SetModifiedTime(path, *modified) ? CLOUD_OK : CLOUD_FAILED;
    return CLOUD_OK;
}

namespace {

// The first byte a session still expects, from its "nextExpectedRanges"
// ("12345-" or "12345-99999"); false when it names none.
bool FirstExpectedByte(jsonxx::Object& status, uint64_t& offset)
{
    if (!status.has<jsonxx::Array>("nextExpectedRanges"))
        return false;
    const auto& ranges = status.get<jsonxx::Array>("nextExpectedRanges").values();
    if (ranges.empty() || !ranges[0]->is<jsonxx::WString>())
        return false;
    const std::wstring& range = ranges[0]->get<jsonxx::WString>();
    if (range.empty() || range[0] < L'0' || range[0] > L'9')
        return false;
    offset = LeadingNumber(range);
    return true;
}

}  // namespace

bool COneDrive::UploadSession(const std::wstring& uploadUrl, const std::wstring& path, FILE* source, uint64_t size)
{
    CSendAsGiven scope(*this, true);
    // Rounds down to whole units, but never below one: 1000000 gives 3 units, 983040 bytes, and
    // 100000 gives 327680.
    const uint64_t chunk = std::max<uint64_t>(kChunkUnit, UploadChunkSize / kChunkUnit * kChunkUnit);
    const int64_t start = _ftelli64(source);
    bool done = false;
    int retries = 0;
    for (uint64_t offset = 0; offset < size && !done;) {
        // With 983040-byte chunks a 4000000-byte file ends in a piece of 67840 bytes at offset
        // 3932160, sent as "bytes 3932160-3999999/4000000". The range's last byte is inclusive,
        // hence the minus one.
        const uint64_t length = std::min(chunk, size - offset);
        // The link carries its own credentials: no Authorization line. The
        // body goes at once, without waiting for an interim answer.
        const std::vector<std::string> headers = {"Content-Range: bytes " + std::to_string(offset) + "-" +
                                                      std::to_string(offset + length - 1) + "/" + std::to_string(size),
                                                  "Expect:"};
        // Sought anew for each chunk, since a failed transfer can leave the position anywhere and
        // the session can name another offset.
        _fseeki64(source, start + static_cast<int64_t>(offset), SEEK_SET);
        ProgressBase = offset;
        ProgressTotal = size;
        std::string answer;
        const int32_t result = PerformTransfer(uploadUrl, "PUT", &headers, source, nullptr, nullptr, length, &answer);
        // Cleared at once, so the base and total of this chunk do not apply to the status query or
        // the DELETE.
        ProgressBase = ProgressTotal = 0;
        // 200 or 201 means the service has assembled the file; the answer is the item, whose id
        // Upload looks for.
        if (result == CLOUD_OK && (Status == 200 || Status == 201)) {
            Json.parse(answer);
            done = true;
            continue;
        }
        if (result == CLOUD_OK && Status == 202) {
            // An accepted chunk also restores the full retry allowance, so the limit counts
            // failures in a row, not over the whole file.
            offset += length;
            retries = 0;
            continue;
        }
        // A fragment out of place (416) or a failed one: the session says
        // which bytes it still expects, and the upload goes on from there.
        const ERetry retry = result == CLOUD_OK && Status == 416 && retries < Retry.MaxRetries
                                 ? (++retries, RETRY_AGAIN)
                                 : RetryAfterFailure(result, true, false, retries, path);
        std::string status;
        jsonxx::Object expected;
        // The session is the authority on progress: if the chunk at 983040 was stored but its
        // answer got lost, it names 1966080 and nothing is sent twice. Without a usable offset
        // below size the upload ends.
        if (retry == RETRY_AGAIN && PerformRequest(uploadUrl, "GET", nullptr, nullptr, status) == CLOUD_OK &&
            Status == 200 && expected.parse(status) && FirstExpectedByte(expected, offset) && offset < size)
            continue;
        if (retry != RETRY_CANCELLED && GotAnswer(result)) {
            jsonxx::Object error;
            std::wstring reason = L"HTTP " + std::to_wstring(Status);
            if (error.parse(answer) && error.has<jsonxx::Object>("error") &&
                error.get<jsonxx::Object>("error").has<jsonxx::WString>("message"))
                reason = error.get<jsonxx::Object>("error").get<jsonxx::WString>("message");
            // The link is a credential: the report names the item only.
            ReportError(path + L": the upload session failed: " + reason);
        }
        break;
    }
    if (done)
        return true;
    // A session that will not complete is cancelled, also after a cancel.
    const bool wasAborted = Aborted.exchange(false);
    std::string ignored;
    PerformRequest(uploadUrl, "DELETE", nullptr, nullptr, ignored);
    Aborted = wasAborted;
    return false;
}

// PATCH changes the members named in body and leaves the others alone. SendJson treats it as
// idempotent, so it may be repeated.
bool COneDrive::PatchItem(const std::wstring& path, const std::string& body)
{
    std::vector<std::string> headers = {AuthorizationLine(), "Content-Type: application/json"};
    return SendJson(ItemUrl(path), "PATCH", headers, &body);
}

bool COneDrive::SetModifiedTime(const std::wstring& path, const SYSTEMTIME& modified)
{
    // Graph's update of an item's properties: the time lives in fileSystemInfo.
    return PatchItem(path, "{\r\n\"fileSystemInfo\": {\r\n\"lastModifiedDateTime\": \"" + FormatServiceTime(modified) +
                               "\"\r\n}\r\n}");
}

int32_t COneDrive::SetProperty(const std::wstring& path, const std::string& key, const std::string& value)
{
    BeginOperation();
    // The value goes out as a quoted JSON string, also when it looks like a number.
    return PatchItem(path, "{\r\n\"" + jsonxx::escape_string(key) + "\": \"" + jsonxx::escape_string(value) + "\"\r\n}")
               ? CLOUD_OK
               : CLOUD_FAILED;
}

int32_t COneDrive::Download(const std::wstring& path, FILE* target, uint64_t firstByte, uint64_t lastByte)
{
    BeginOperation();
    std::vector<std::string> headers = {AuthorizationLine()};
    // firstByte is not used for a whole file; writing starts at the target's current position.
    if (lastByte == kWholeFile)
        return ReceiveFile(ItemUrl(path) + L":/content", headers, target, false) ? CLOUD_OK : CLOUD_FAILED;
    if (!SendJson(ItemUrl(path), "GET", headers, nullptr))
        return CLOUD_FAILED;
    if (!Json.has<jsonxx::WString>("@microsoft.graph.downloadUrl"))
        return CLOUD_FAILED;
    // A range takes two requests: the item's metadata first, for this link, then the bytes from
    // the link itself.
    const std::wstring link = Json.get<jsonxx::WString>("@microsoft.graph.downloadUrl");
    // The link carries its own credentials: no Authorization line.
    std::vector<std::string> ranged = {"Range: bytes=" + std::to_string(firstByte) + "-" + std::to_string(lastByte)};
    // Must come before ReceiveFile, which takes the current position as its restart point. The
    // piece lands at its own offset in the target; both ends count, so 100 to 199 is 100 bytes.
    if (target)
        _fseeki64(target, static_cast<int64_t>(firstByte), SEEK_SET);
    return ReceiveFile(link, ranged, target, true)
               ? CLOUD_OK
               : CLOUD_FAILED;
}

int32_t COneDrive::Delete(const wchar_t*, const std::wstring& path, bool isFolder, bool)
{
    BeginOperation();
    std::vector<std::string> headers = {AuthorizationLine()};
    if (isFolder) {
        // The service deletes whole trees; a folder whose entries the scan
        // did not see stays, as a local folder that is not empty would.
        const std::wstring children = Utf8ToWide(BuildUrl(ChildrenUrl(path))) + L"?$top=1";
        if (!SendJson(children, "GET", headers, nullptr, true))
            return CLOUD_FAILED;
        if (Json.has<jsonxx::Array>("value") && Json.get<jsonxx::Array>("value").size() > 0) {
            ReportError(L"The folder is not empty: \"" + path + L"\"");
            return CLOUD_FAILED;
        }
    }
    return SendJson(ItemUrl(path), "DELETE", headers, nullptr) ? CLOUD_OK : CLOUD_FAILED;
}
