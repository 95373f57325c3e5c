/*
 * Carries out sign-in, folder, delete, download, upload and listing operations over the Dropbox
 * HTTP API. Requests go through SendJson, SendFile or ReceiveFile into Send, where retries, token
 * renewal and error reports come together. JSON answers stay in the shared member Json, with
 * m_jsonParsed telling whether the last one was readable, so ListPage must run before the next
 * request. An access token is used until the service answers 401; RequestToken then gets a new one
 * and hands it to TokenCallback. Files longer than SessionThreshold are sent in chunks through an
 * upload session.
 */
#include "DropBox.h"

#include <algorithm>
#include <cwchar>

#include "CloudText.h"
#include "EntryName.h"
#include "ProviderConfig.h"
#include "Stream.h"
#include "TextConvert.h"

// Marks a stored grant as a refresh token; a stored text without this prefix is taken as a sign-in
// code.
const char CDropBox::kRefreshTokenMark[] = "refresh:";

namespace {

// The name field of WIN32_FIND_DATAW has MAX_PATH characters including the terminator, so 259 fit.
const size_t kMaxNameLength = MAX_PATH - 1;

void TrimTrailingSlashes(std::wstring& path) { TrimTrailingChar(path, L'/'); }

// A JSON string's inside in ASCII only: everything from 0x7F up as \uXXXX
// (pairs above U+FFFF). Header values must be ASCII for the service.
std::string AsciiJsonText(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c < 0x7F) {
            out += jsonxx::escape_string(std::string(1, static_cast<char>(c)));
        } else {
            char unit[8];
            std::snprintf(unit, sizeof unit, "\\u%04x", static_cast<unsigned>(c));
            out += unit;
        }
    }
    return out;
}

std::string PathObject(const std::string& utf8Path)
{
    return "{\r\n\"path\": \"" + jsonxx::escape_string(utf8Path) + "\"\r\n}";
}

// A whole number of bytes, or 0.
uint64_t ParseSize(double size)
{
    // The negated comparison also catches NaN. The upper bound comes before the cast, because
    // converting a double that is out of range is undefined. A fraction such as 1.5 differs from
    // its cast value and gives 0.
    if (!(size >= 0) || size >= 9223372036854775807.0 || size != static_cast<double>(static_cast<uint64_t>(size)))
        return 0;
    return static_cast<uint64_t>(size);
}

}  // namespace

CDropBox::CDropBox()
    : ApiBase(QLM_DROPBOX_API_BASE), ContentBase(QLM_DROPBOX_CONTENT_BASE), WebBase(QLM_DROPBOX_WEB_BASE)
{
}

// --- paths ---

std::wstring& CDropBox::JoinPath(std::wstring& path, const std::wstring& name)
{
    TrimTrailingSlashes(path);
    path += L'/';
    path += name;
    return path;
}

// An empty child leaves the path untouched, trailing slash included. "/a/" with "b" or with "/b"
// gives "/a/b".
void CDropBox::AppendPath(std::wstring& path, const std::wstring& child)
{
    if (child.empty())
        return;
    TrimTrailingSlashes(path);
    if (child[0] != L'/')
        path += L'/';
    path += child;
}

// Appends to what out already holds: "C:\d" with "/a/b" becomes "C:\d\a\b". An empty remote path
// changes nothing.
void CDropBox::ToLocalPath(std::wstring& out, const std::wstring& remotePath)
{
    if (remotePath.empty())
        return;
    TrimTrailingSlashes(out);
    if (remotePath[0] != L'/' && remotePath[0] != L'\\')
        out += L'\\';
    for (wchar_t c : remotePath) out += c == L'/' ? L'\\' : c;
}

// The reverse of ToLocalPath, also appending: "/r" with "a\b" becomes "/r/a/b".
void CDropBox::ToRemotePath(std::wstring& out, const std::wstring& localPath)
{
    if (localPath.empty())
        return;
    TrimTrailingSlashes(out);
    if (localPath[0] != L'\\' && localPath[0] != L'/')
        out += L'/';
    for (wchar_t c : localPath) out += c == L'\\' ? L'/' : c;
}

// --- sign-in and tokens ---

std::string CDropBox::StoredGrant() const
{
    // One text carries either kind of grant, and LoadGrant reads it back. The refresh token wins
    // when both are set.
    return RefreshToken.empty() ? Code : kRefreshTokenMark + RefreshToken;
}

void CDropBox::LoadGrant(const std::string& stored)
{
    const size_t mark = sizeof kRefreshTokenMark - 1;
    // A stored text shorter than the mark compares unequal and is taken as a code. Exactly one of
    // the two members can be set afterwards, and neither if the text is empty.
    if (stored.compare(0, mark, kRefreshTokenMark) == 0) {
        RefreshToken = stored.substr(mark);
        Code.clear();
    } else {
        RefreshToken.clear();
        Code = stored;  // from an older file, or none
    }
}

// Slot 0 of credentials holds the grant and slot 2 the access token; slot 1 is not touched here.
// The cheapest way is tried first: a stored access token, then a stored grant, then an interactive
// sign-in.
int32_t CDropBox::Authorize(std::vector<std::string>& credentials, bool nonInteractive)
{
    BeginOperation();
    if (credentials.size() < 3)
        credentials.resize(3);
    AccessToken = credentials[2];
    LoadGrant(credentials[0]);
    if (!AccessToken.empty())
        return CLOUD_OK;  // not checked ahead of use: a refusal renews it
    if (Code.empty() && RefreshToken.empty()) {
        // The test for nonInteractive comes first, so an unattended run fails here without
        // preparing a sign-in.
        if (nonInteractive || !NewSignInSecrets())
            return CLOUD_FAILED;
        // The offline access type makes the service give a refresh token along with the access
        // token; without it the user would have to sign in again once the access token expires.
        const std::string url = WideToUtf8(WebBase) + "/oauth2/authorize?response_type=code&client_id=" +
                                FormValue(ClientId) + "&redirect_uri=" + RedirectUri() + SignInQuery() +
                                "&token_access_type=offline";
        std::string code;
        const int32_t signedIn = RunSignIn(url, code);
        if (signedIn != CLOUD_OK)
            return signedIn;
        Code = code;
        credentials[0] = code;
    }
    if (RequestToken() != CLOUD_OK || AccessToken.empty())
        return CLOUD_FAILED;
    // The exchange has used up the code, so the grant is taken anew from the members rather than
    // from the value read at the start.
    credentials[0] = StoredGrant();
    credentials[2] = AccessToken;
    return CLOUD_OK;
}

// Trades the refresh token, or else the sign-in code, for a new access token. On failure
// m_renewalRefused tells Send whether the grant itself was missing or turned down, as opposed to a
// request that did not get through.
int32_t CDropBox::RequestToken()
{
    m_renewalRefused = false;
    std::string body;
    const bool refresh = !RefreshToken.empty();
    if (refresh) {
        body = "grant_type=refresh_token&refresh_token=" + FormValue(RefreshToken);
    } else if (!Code.empty()) {
        // The redirect address must be the one the sign-in used, as OAuth ties the code to it.
        body = "code=" + FormValue(Code) + "&grant_type=authorization_code&redirect_uri=" + FormValue(RedirectUri()) +
               CodeVerifierField();
    } else {
        m_renewalRefused = true;  // nothing to renew with
        return CLOUD_FAILED;
    }
    body += "&client_id=" + FormValue(ClientId) + "&client_secret=" + FormValue(ClientSecret);
    const std::vector<std::string> headers = {"Content-type: application/x-www-form-urlencoded"};
    std::string answer;
    const int32_t result = PerformWaitingOutThrottling(ApiBase + L"/oauth2/token", "POST", &headers, &body, answer);
    Code.clear();  // single use: tried once, then replaced by what the answer gives
    if (result != CLOUD_OK || Status >= 400) {
        // Set only when the service answered with an error status. After a transport failure it
        // stays false, and Send then does not report an authorization error.
        m_renewalRefused = result == CLOUD_OK;
        if (GotAnswer(result))
            ReportError(Utf8ToWide(answer));
        return CLOUD_FAILED;
    }
    jsonxx::Object tokens;
    tokens.parse(answer);
    // The parse result is not tested separately: an unreadable answer has no access_token and
    // fails here.
    if (!tokens.has<jsonxx::WString>("access_token"))
        return CLOUD_FAILED;
    TakeTokens(tokens);
    // Renewal can happen in the middle of an operation, so the owner learns the new pair here and
    // not just from Authorize's credentials.
    if (TokenCallback)
        TokenCallback(AccessToken, StoredGrant(), CallbackData);
    return AccessToken.empty() ? CLOUD_FAILED : CLOUD_OK;
}

// --- requests ---

namespace {

// The path as the service takes it: "" for the root however it is typed
// ("root", "/", "//"), one leading '/', no trailing one.
std::wstring ApiPath(const std::wstring& path)
{
    // Examples: "docs/" becomes "/docs", and "Root" in any letter case becomes the empty text.
    std::wstring out = path;
    TrimTrailingSlashes(out);
    if (out.empty() || _wcsicmp(out.c_str(), L"root") == 0)
        return std::wstring();
    if (out[0] != L'/')
        out.insert(out.begin(), L'/');
    return out;
}

// The item a report names.
std::wstring Shown(const std::wstring& path) { return path.empty() ? L"/" : path; }

// The offset an incorrect_offset answer gives (an append's own error, or a
// finish's lookup_failed); false when the answer is another error.
bool CorrectOffsetOf(jsonxx::Object& answer, uint64_t& offset)
{
    if (!answer.has<jsonxx::Object>("error"))
        return false;
    // An append has the tag directly under "error", while a finish wraps it in "lookup_failed";
    // stepping into the wrapper lets one check serve both.
    jsonxx::Object* error = &answer.get<jsonxx::Object>("error");
    if (error->has<jsonxx::Object>("lookup_failed"))
        error = &error->get<jsonxx::Object>("lookup_failed");
    if (!error->has<jsonxx::WString>(".tag") || error->get<jsonxx::WString>(".tag") != L"incorrect_offset" ||
        !error->has<jsonxx::Number>("correct_offset"))
        return false;
    offset = ParseSize(error->get<jsonxx::Number>("correct_offset"));
    return true;
}

// Gives a bare member without outer braces, so that the caller can put "close" or "commit" beside
// it in the same object.
std::string CursorObject(const std::string& sessionId, uint64_t offset)
{
    return "\"cursor\": {\"session_id\": \"" + jsonxx::escape_string(sessionId) +
           "\", \"offset\": " + std::to_string(offset) + "}";
}

}  // namespace

void CDropBox::ReportFailure(const SCall& call, int32_t result, const std::string& answer)
{
    if (!GotAnswer(result))
        return;
    jsonxx::Object error;
    // The service's own summary is preferred. A download without one shows just the HTTP status,
    // and other calls show the raw answer.
    std::wstring text;
    if (error.parse(answer) && error.has<jsonxx::WString>("error_summary"))
        text = error.get<jsonxx::WString>("error_summary");
    else if (call.Kind == ANSWER_FILE)
        text = L"HTTP " + std::to_wstring(Status);
    else
        text = Utf8ToWide(answer);
    ReportError(Shown(call.Path) + L": " + text);
}

// Runs one request to its end and returns true for a status below 400. The perform function reads
// headers by reference, so the caller must pass here the same vector that it captured.
bool CDropBox::Send(const SCall& call, std::vector<std::string>& headers, const std::function<int32_t()>& perform,
                    std::string& answer)
{
    // Only a renewed token leads to another turn, so there are at most two: the first 401 raises
    // refused to 1 and renews, a second raises it to 2 and gives up.
    for (int refused = 0;;) {
        // Each attempt rewinds what it sends or writes by itself.
        const int32_t result = PerformRetrying(perform, [] {}, call.Idempotent, Shown(call.Path));
        if (result == CLOUD_OK && Status < 400) {
            if (call.Kind == ANSWER_JSON) {
                // An unreadable body still counts as success, because creating and deleting need
                // only the status. ListPage tests m_jsonParsed for itself.
                m_jsonParsed = Json.parse(answer);
            }
            return true;
        }
        // A download has no text answer, so its error body is taken from ErrorBody.
        const std::string& failed = call.Kind == ANSWER_FILE ? ErrorBody : answer;
        if (result == CLOUD_OK && Status == 401) {
            if (++refused > 1) {
                ReportError(L"Authorization Error");
                return false;
            }
            if (RequestToken() != CLOUD_OK) {
                // A refused renewal needs a new sign-in; a refused code
                // was reported by the exchange.
                if (m_renewalRefused && !Aborted)
                    ReportError(L"Authorization Error");
                return false;
            }
            // Replaces the token in the caller's headers; without this the next turn would send
            // the refused one again.
            RenewAuthorization(headers);
            continue;
        }
        // A wrong offset is not reported here: UploadInSession can recover from it, and it
        // recognises the case by the value written through CorrectOffset.
        if (result == CLOUD_OK && Status == 409 && call.CorrectOffset) {
            jsonxx::Object error;
            if (error.parse(failed) && CorrectOffsetOf(error, *call.CorrectOffset))
                return false;
        }
        ReportFailure(call, result, failed);
        return false;
    }
}

bool CDropBox::SendJson(const std::wstring& url, const std::string& body, const std::wstring& path, bool idempotent)
{
    // Cleared first, so that a failed request cannot leave an earlier answer in Json looking
    // current.
    m_jsonParsed = false;
    std::vector<std::string> headers = {AuthorizationLine(), "Content-Type: application/json"};
    std::string answer;
    return Send({ANSWER_JSON, path, idempotent}, headers,
                [&] { return PerformRequest(url, "POST", &headers, &body, answer); }, answer);
}

// Sends size bytes from the file's present position, so the caller must seek before calling. Every
// attempt, including one after a token renewal, starts from that same position.
bool CDropBox::SendFile(const SCall& call, const std::wstring& url, std::vector<std::string>& headers, FILE* file,
                        uint64_t size, std::string& answer)
{
    // A repeated request sends the whole body again from where it started.
    const int64_t start = _ftelli64(file);
    return Send(call, headers,
                [&] {
                    _fseeki64(file, start, SEEK_SET);
                    return PerformTransfer(url, "POST", &headers, file, nullptr, nullptr, size, &answer);
                },
                answer);
}

bool CDropBox::ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* file,
                           const std::wstring& path)
{
    // A repeated download starts over without what a broken one wrote.
    const int64_t start = file ? _ftelli64(file) : 0;
    bool first = true;
    std::string unused;
    return Send({ANSWER_FILE, path, true}, headers,
                [&] {
                    // Cuts back to start and not to zero, so bytes that were in the file before
                    // this download stay. The first attempt has nothing to undo.
                    if (!first)
                        RewindAndTruncate(file, start);
                    first = false;
                    return PerformTransfer(url, "POST", &headers, file, nullptr, nullptr, 0, nullptr);
                },
                unused);
}

// --- operations ---

int32_t CDropBox::GetRootId(std::string& id)
{
    // The service addresses the root by an empty path, so no request is needed.
    id.clear();
    return CLOUD_OK;
}

// The path goes out as given, without ApiPath, so it must already be in the service's form. The
// answer is left in Json, and the object parameter is not used.
int32_t CDropBox::GetMetadata(const std::string& path, jsonxx::Object*)
{
    BeginOperation();
    return SendJson(ApiBase + L"/2/files/get_metadata", PathObject(path), Utf8ToWide(path), true) ? CLOUD_OK
                                                                                                 : CLOUD_FAILED;
}

int32_t CDropBox::CreateFolder(const std::wstring& path, const wchar_t*, std::wstring*)
{
    BeginOperation();
    const std::wstring item = ApiPath(path);
    // Not marked idempotent: if the first answer were lost, a repeat would meet the folder just
    // made and fail with a conflict.
    return SendJson(ApiBase + L"/2/files/create_folder", PathObject(WideToUtf8(item)), item, false) ? CLOUD_OK
                                                                                                   : CLOUD_FAILED;
}

int32_t CDropBox::Delete(const wchar_t*, const std::wstring& path, bool, bool)
{
    BeginOperation();
    const std::wstring item = ApiPath(path);
    // Not marked idempotent either, since a repeat after a lost answer would find the item gone.
    // Both flags of the signature are ignored.
    return SendJson(ApiBase + L"/2/files/delete", PathObject(WideToUtf8(item)), item, false) ? CLOUD_OK
                                                                                            : CLOUD_FAILED;
}

int32_t CDropBox::Download(const std::wstring& path, FILE* target, uint64_t firstByte, uint64_t lastByte)
{
    BeginOperation();
    const std::wstring item = ApiPath(path);
    std::vector<std::string> headers = {AuthorizationLine(),
                                        "Dropbox-API-Arg: {\"path\":\"" + AsciiJsonText(item) + "\"}",
                                        "Content-Type: application/octet-stream"};
    // Both ends are inclusive: 0 and 99 ask for 100 bytes. With kWholeFile as lastByte, firstByte
    // is not used.
    if (lastByte != kWholeFile)
        headers.push_back("Range: bytes=" + std::to_string(firstByte) + "-" + std::to_string(lastByte));
    return ReceiveFile(ContentBase + L"/2/files/download", headers, target, item) ? CLOUD_OK : CLOUD_FAILED;
}

int32_t CDropBox::Upload(const std::wstring& path, const std::wstring&, FILE* source, const SYSTEMTIME* modified)
{
    BeginOperation();
    const std::wstring item = ApiPath(path);
    uint64_t length = 0;
    if (!BytesLeftToSend(source, length))
        return CLOUD_FAILED;
    // The same commit text serves both ways of uploading: as the whole argument of a single
    // request, or nested in the session's finish. Overwrite mode makes a repeated upload end in
    // the same file, so the call is marked idempotent.
    std::string commit = "{\"path\":\"" + AsciiJsonText(item) + "\", \"mode\": \"overwrite\"";
    if (modified)
        commit += ", \"client_modified\":\"" + FormatServiceTime(*modified) + "\"";
    commit += "}";
    if (length > SessionThreshold)
        return UploadInSession(item, source, length, commit) ? CLOUD_OK : CLOUD_FAILED;
    std::vector<std::string> headers = {AuthorizationLine(), "Dropbox-API-Arg: " + commit,
                                        "Content-Type: application/octet-stream"};
    std::string answer;
    return SendFile({ANSWER_TEXT, item, true}, ContentBase + L"/2/files/upload", headers, source, length, answer)
               ? CLOUD_OK
               : CLOUD_FAILED;
}

// Sends the file as start, any number of appends, and finish. With chunks of 4 and a length of 10,
// start sends 4, one append 4 and finish 2. Offsets count from the source's position on entry, not
// from the beginning of the file.
bool CDropBox::UploadInSession(const std::wstring& path, FILE* source, uint64_t length, const std::string& commit)
{
    const int64_t start = _ftelli64(source);
    // A chunk size of 0 would send nothing and leave offset where it is for ever.
    const uint64_t chunk = std::max<uint64_t>(1, SessionChunkSize);
    std::string sessionId;
    uint64_t offset = 0;
    int realigned = 0;
    for (;;) {
        // The first chunk opens the session; the last one goes with the
        // commit, so the old file stays whole until then.
        const uint64_t left = length - offset;
        const bool opening = sessionId.empty();
        // The first request cannot also be the last, so a session takes at least two. If the first
        // chunk holds the whole file, finish follows with an empty body.
        const bool closing = !opening && left <= chunk;
        const uint64_t size = std::min(chunk, left);
        std::string argument;
        std::wstring url = ContentBase + L"/2/files/upload_session/";
        if (opening) {
            argument = "{\"close\": false}";
            url += L"start";
        } else if (closing) {
            argument = "{" + CursorObject(sessionId, offset) + ", \"commit\": " + commit + "}";
            url += L"finish";
        } else {
            argument = "{" + CursorObject(sessionId, offset) + ", \"close\": false}";
            url += L"append_v2";
        }
        std::vector<std::string> headers = {AuthorizationLine(), "Dropbox-API-Arg: " + argument,
                                            "Content-Type: application/octet-stream"};
        _fseeki64(source, start + static_cast<int64_t>(offset), SEEK_SET);
        // Progress is counted over the whole file, so the bytes of earlier chunks are added to
        // those of the running one. Both values are cleared after the chunk, so they do not affect
        // later transfers.
        ProgressBase = offset;
        ProgressTotal = length;
        // All bits set means that the service named no offset; Send overwrites it only for an
        // incorrect_offset answer.
        uint64_t correct = ~0ull;
        std::string answer;
        const bool sent = SendFile({ANSWER_TEXT, path, true, &correct}, url, headers, source, size, answer);
        ProgressBase = ProgressTotal = 0;
        if (!sent) {
            // The service has another offset (a chunk it took whose answer
            // was lost): go on from there.
            if (correct == ~0ull || correct > length || ++realigned > Retry.MaxRetries) {
                if (correct != ~0ull)
                    ReportError(Shown(path) + L": the upload session's offsets do not agree");
                return false;
            }
            // For example, the chunk at 4 was stored but its answer lost; the repeat is refused
            // with a correct offset of 8, and sending goes on from 8.
            offset = correct;
            continue;
        }
        if (closing)
            return true;
        if (opening) {
            jsonxx::Object opened;
            if (!opened.parse(answer) || !opened.has<jsonxx::WString>("session_id")) {
                ReportError(Shown(path) + L": the upload session did not open");
                return false;
            }
            // From here on sessionId is no longer empty, which is what ends the opening state.
            sessionId = WideToUtf8(opened.get<jsonxx::WString>("session_id"));
        }
        offset += size;
    }
}

// Hands the entries of the page in Json to ListCallback and tells through more and cursor whether
// another follows. Entries without a usable name are skipped and do not fail the listing.
int32_t CDropBox::ListPage(const std::wstring& folder, bool& more, std::string& cursor)
{
    more = false;
    if (!m_jsonParsed || !Json.has<jsonxx::Array>("entries")) {
        ReportError(L"The Dropbox listing of \"" + folder + L"\" could not be read");
        return CLOUD_FAILED;
    }
    for (const auto& element : Json.get<jsonxx::Array>("entries").values()) {
        if (!element->is<jsonxx::Object>())
            continue;
        jsonxx::Object& entry = element->get<jsonxx::Object>();
        if (!entry.has<jsonxx::WString>("name"))
            continue;
        const std::wstring& name = entry.get<jsonxx::WString>("name");
        if (!IsSafeRemoteEntryName(name) || name.size() > kMaxNameLength) {
            ReportError(L"Skipped an entry whose name cannot be used: \"" + name + L"\" in \"" + folder + L"\"");
            continue;
        }
        // An entry without a tag counts as a file.
        const bool isFolder = entry.has<jsonxx::WString>(".tag") &&
                              _wcsicmp(entry.get<jsonxx::WString>(".tag").c_str(), L"folder") == 0;
        const uint64_t size = entry.has<jsonxx::Number>("size") ? ParseSize(entry.get<jsonxx::Number>("size")) : 0;
        const FILETIME time = entry.has<jsonxx::WString>("client_modified")
                                  ? ParseServiceTime(entry.get<jsonxx::WString>("client_modified"))
                                  : FILETIME{0, 0};
        WIN32_FIND_DATAW record;
        FillListRecord(record, name, isFolder, size, time);
        record.cAlternateFileName[0] = L'0';
        // A callback that returns false ends the whole listing, as ListFolder passes this code on
        // without asking for another page.
        if (ListCallback && !ListCallback(record.cFileName, &record, ListData))
            return CLOUD_ABORTED;
    }
    if (Json.has<jsonxx::Boolean>("has_more") && Json.get<jsonxx::Boolean>("has_more")) {
        // Returning success here would pass off a partial listing as complete, and the entries not
        // listed would seem not to exist.
        if (!Json.has<jsonxx::WString>("cursor")) {
            ReportError(L"The Dropbox listing of \"" + folder + L"\" has more pages but no way to reach them");
            return CLOUD_FAILED;
        }
        // Copied out of Json, because the request for the next page replaces its contents.
        cursor = WideToUtf8(Json.get<jsonxx::WString>("cursor"));
        more = true;
    }
    return CLOUD_OK;
}

// The first page is asked for by path and later ones by the cursor alone. Entries reach the
// callback page by page, so some may have been delivered before a later page fails.
int32_t CDropBox::ListFolder(const std::wstring& folder)
{
    BeginOperation();
    const std::wstring path = ApiPath(folder);
    if (!SendJson(ApiBase + L"/2/files/list_folder", PathObject(WideToUtf8(path)), path, true))
        return CLOUD_FAILED;
    for (;;) {
        bool more = false;
        std::string cursor;
        const int32_t page = ListPage(folder, more, cursor);
        if (page != CLOUD_OK || !more)
            return page;
        const std::string body = "{\r\n\"cursor\": \"" + jsonxx::escape_string(cursor) + "\"\r\n}";
        if (!SendJson(ApiBase + L"/2/files/list_folder/continue", body, path, true))
            return CLOUD_FAILED;
    }
}
