/*
 * Signs in to a Google Drive account and lists, reads, writes, creates and deletes its items over
 * Drive's HTTP API, addressing them by id rather than by path. Authorize has to supply the tokens
 * first; the requests after it carry the access token in their headers. Operations build an
 * address and headers and go through SendJson, SendFile or ReceiveFile into Send, which repeats,
 * renews the token and reports failures. JSON answers land in the shared Json member unless the
 * caller passes an object of its own, and Status keeps the last HTTP status, so results must be
 * read before the next request.
 */
#include "GoogleDrive.h"

#include <cwchar>

#include "CloudText.h"
#include "ProviderConfig.h"
#include "Stream.h"
#include "StreamMd5.h"
#include "TextConvert.h"

namespace {

// Used in the Content-Type line and around each part of the body; the service finds the parts only
// while both carry the same text.
const char kBoundary[] = "73E9184A-9330-4769-B991-B183F1BA52DA";
const char kFolderType[] = "application/vnd.google-apps.folder";
const char kDriveScope[] = "https://www.googleapis.com/auth/drive";
const char kGoogleDriveFormType[] = "Content-Type: application/x-www-form-urlencoded";
// ListPage can read only what is asked for here. Without nextPageToken in this list, ListFolder
// would take the first page for the whole folder.
const char kListFields[] = "nextPageToken,files(id,modifiedTime,size,name,mimeType)";
// New files' ids asked of the service at once (its own default count).
const int kGeneratedIdsAtOnce = 10;
// A create naming an id that an item has already.
const int32_t kAlreadyExists = 409;

std::string MultipartTypeLine() { return std::string("Content-Type: multipart/related; boundary=") + kBoundary; }

// The JSON part of a multipart body up to the name's closing quote's end:
// "{ name [, parents] [, more]".
std::string MetadataHead(const std::string& name, const std::string* parent)
{
    // The JSON object is left open so that callers can add members, each starting with a comma,
    // and then close it with the brace and the boundary.
    std::string head = std::string("--") + kBoundary +
                       "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n{\r\n\"name\": \"" +
                       jsonxx::escape_string(name);
    // The head so far ends inside the name's string, so both branches must begin with its closing
    // quote. Name a.txt with parent X gives "name": "a.txt", then "parents": ["X"].
    if (parent)
        head += "\",\r\n\"parents\": [\"" + jsonxx::escape_string(*parent) + "\"]";
    else
        head += "\"";
    return head;
}

}  // namespace

CGoogleDrive::CGoogleDrive() : AccountsBase(QLM_GDRIVE_ACCOUNTS_BASE), ApiBase(QLM_GDRIVE_API_BASE)
{
    EscapeUrl = false;  // addresses go out as built; inserted ids are encoded
    // Google's services compress answers only for clients whose user agent contains the word gzip,
    // so that word has to stay if the name changes.
    UserAgent = "Quillmere (gzip)";
}

// --- paths ---

std::wstring& CGoogleDrive::JoinPath(std::wstring& path, const std::wstring& name)
{
    // Trimming first avoids a double slash: "/x/" and "a" give "/x/a". An empty path gives "/a",
    // unlike in AppendPath.
    TrimTrailingChar(path, L'/');
    path += L'/';
    path += name;
    return path;
}

void CGoogleDrive::AppendPath(std::wstring& path, const std::wstring& child)
{
    // With nothing to append, path stays as it is, a trailing slash included.
    if (child.empty())
        return;
    TrimTrailingChar(path, L'/');
    // No slash is put before the first part, so an empty path and child "a/b" give "a/b". A child
    // that starts with a slash brings its own separator.
    if (child[0] != L'/' && !path.empty())
        path += L'/';
    path += child;
}

// Appends to what out holds already, turning slashes into backslashes: out "C:\sync" and
// remotePath "/a/b" give "C:\sync\a\b". An empty remotePath leaves out unchanged.
void CGoogleDrive::ToLocalPath(std::wstring& out, const std::wstring& remotePath)
{
    if (remotePath.empty())
        return;
    TrimTrailingChar(out, L'/');
    if (remotePath[0] != L'/' && remotePath[0] != L'\\')
        out += L'\\';
    for (wchar_t c : remotePath) out += c == L'/' ? L'\\' : c;
}

// The reverse of ToLocalPath, also appending: out "/base" and localPath "a\b" give "/base/a/b".
void CGoogleDrive::ToRemotePath(std::wstring& out, const std::wstring& localPath)
{
    if (localPath.empty())
        return;
    TrimTrailingChar(out, L'/');
    if (localPath[0] != L'\\' && localPath[0] != L'/')
        out += L'/';
    for (wchar_t c : localPath) out += c == L'\\' ? L'/' : c;
}

// --- sign-in and tokens ---

int32_t CGoogleDrive::Authorize(std::vector<std::string>& credentials, bool nonInteractive)
{
    BeginOperation();
    // The slots are access token, refresh token and code, in this order. A shorter list is filled
    // up with empty strings, which read as "not there" below.
    credentials.resize(3);
    AccessToken = credentials[0];
    RefreshToken = credentials[1];
    Code = credentials[2];
    // Copies the members back whether the request worked or not, and passes the result through so
    // that it can stand in a return statement.
    auto writeBack = [&](int32_t result) {
        credentials[0] = AccessToken;
        credentials[1] = RefreshToken;
        credentials[2] = Code;
        return result;
    };
    if (!AccessToken.empty())
        return CLOUD_OK;  // an expired token is refreshed by the first refused call
    // A stored refresh token spares the user the browser, so it is tried before the interactive
    // sign-in and also when nonInteractive is set.
    if (!RefreshToken.empty())
        return writeBack(Refresh() == CLOUD_OK ? CLOUD_OK : CLOUD_FAILED);
    // nonInteractive is tested first, so such a call ends before new secrets are made or a browser
    // is needed.
    if (nonInteractive || !NewSignInSecrets())
        return CLOUD_FAILED;
    // prompt=consent: a second sign-in to the same account gets a refresh
    // token too (without it only the first one does).
    const std::string url = WideToUtf8(AccountsBase) + "/o/oauth2/auth?response_type=code&scope=" +
                            FormValue(kDriveScope) + "&client_id=" + FormValue(ClientId) +
                            "&redirect_uri=" + FormValue(RedirectUri()) + "&access_type=offline&prompt=consent" +
                            SignInQuery();
    std::string code;
    const int32_t signedIn = RunSignIn(url, code);
    // The sign-in's own result is passed on instead of a plain CLOUD_FAILED, and credentials keep
    // their values, since nothing new was obtained.
    if (signedIn != CLOUD_OK)
        return signedIn;
    Code = code;
    return writeBack(ExchangeCode() == CLOUD_OK ? CLOUD_OK : CLOUD_FAILED);
}

int32_t CGoogleDrive::ExchangeCode()
{
    if (Code.empty())
        return CLOUD_FAILED;
    // OAuth requires the redirect_uri here to equal the one in the sign-in address, so both come
    // from RedirectUri().
    const std::string body = "code=" + FormValue(Code) + "&client_id=" + FormValue(ClientId) +
                             "&client_secret=" + FormValue(ClientSecret) +
                             "&redirect_uri=" + FormValue(RedirectUri()) + "&grant_type=authorization_code" +
                             CodeVerifierField();
    jsonxx::Object answer;
    if (!RequestTokenAnswer(AccountsBase + L"/o/oauth2/token", kGoogleDriveFormType, body, answer))
        return CLOUD_FAILED;
    // Checked before TakeTokens: an answer with an access token alone would leave nothing to renew
    // it with, so it is neither taken over nor reported to the callback.
    if (!answer.has<jsonxx::WString>("refresh_token")) {
        ReportError(L"Authorization Error: the sign-in gave no refresh token");
        return CLOUD_FAILED;
    }
    TakeTokens(answer);
    if (TokenCallback)
        TokenCallback(AccessToken, RefreshToken, CallbackData);
    return CLOUD_OK;
}

// Runs from Authorize and, after a 401, from Send. Unlike ExchangeCode it accepts an answer
// without a refresh token, as Google usually sends only a new access token here.
int32_t CGoogleDrive::Refresh()
{
    if (RefreshToken.empty()) {
        ReportError(L"Authorization Error");
        return CLOUD_FAILED;
    }
    const std::string body = "refresh_token=" + FormValue(RefreshToken) + "&client_id=" + FormValue(ClientId) +
                             "&client_secret=" + FormValue(ClientSecret) + "&grant_type=refresh_token";
    jsonxx::Object answer;
    if (!RequestTokenAnswer(ApiBase + L"/oauth2/v3/token", kGoogleDriveFormType, body, answer))
        return CLOUD_FAILED;
    TakeTokens(answer);
    // A renewal can happen in the middle of any operation that uses Send, so the callback is how
    // the owner learns of the new token outside Authorize.
    if (TokenCallback)
        TokenCallback(AccessToken, RefreshToken, CallbackData);
    return CLOUD_OK;
}

// --- requests ---

namespace {

// Drive's throttling: a 403 (or 429) whose reason names a rate limit.
bool IsRateLimitAnswer(int status, const std::string& body)
{
    // Drive also answers 403 for missing permission, where waiting would not help, so the status
    // alone decides nothing. A body that does not parse or names no reason counts as not
    // throttled.
    if (status != 403 && status != 429)
        return false;
    jsonxx::Object answer;
    if (!answer.parse(body) || !answer.has<jsonxx::Object>("error"))
        return false;
    jsonxx::Object& error = answer.get<jsonxx::Object>("error");
    if (!error.has<jsonxx::Array>("errors"))
        return false;
    // One matching reason is enough; elements of another shape are passed over. A 403 whose only
    // reason is "forbidden" gives false, one with "userRateLimitExceeded" gives true.
    for (const auto& element : error.get<jsonxx::Array>("errors").values()) {
        if (!element->is<jsonxx::Object>() || !element->get<jsonxx::Object>().has<jsonxx::WString>("reason"))
            continue;
        const std::wstring& reason = element->get<jsonxx::Object>().get<jsonxx::WString>("reason");
        if (reason == L"userRateLimitExceeded" || reason == L"rateLimitExceeded")
            return true;
    }
    return false;
}

}  // namespace

bool CGoogleDrive::Send(EAnswer kind, const std::wstring& url, std::vector<std::string>& headers,
                        const std::function<int32_t()>& perform, const std::function<void()>& rewind,
                        std::string& answer, jsonxx::Object* target, bool idempotent, int32_t ownStatus)
{
    // Captures by reference, so each call judges the latest try. A download writes its data to the
    // file and leaves answer empty, hence ErrorBody for that kind.
    const auto throttled = [&] { return IsRateLimitAnswer(Status, kind == ANSWER_FILE ? ErrorBody : answer); };
    // Two layers of repeating: PerformRetrying deals with throttling and broken connections inside
    // one attempt, while this loop goes round again only after a token renewal or for a download's
    // second try.
    for (int attempt = 1;; ++attempt) {
        const int32_t result = PerformRetrying(perform, rewind, idempotent, WithoutQuery(url), throttled);
        if (!GotAnswer(result))
            return false;
        int32_t status = Status;
        if (kind == ANSWER_JSON) {
            // The result of parse is not looked at, so a success with an empty body, as DELETE
            // gives, still counts. Callers therefore test for members with has before reading
            // them.
            jsonxx::Object& json = target ? *target : Json;
            json.parse(answer);
            // ownStatus is a failing status the caller wants to judge itself: it returns true
            // without a report, and the caller must look at Status. 0 means there is none.
            if (status < 400 || (ownStatus != 0 && status == ownStatus))
                return true;
            if (json.has<jsonxx::Object>("error") && json.get<jsonxx::Object>("error").has<jsonxx::Number>("code")) {
                jsonxx::Object& error = json.get<jsonxx::Object>("error");
                const int32_t code = static_cast<int32_t>(error.get<jsonxx::Number>("code"));
                // A 401 is not reported here because a renewed token may cure it. An error without
                // a message goes on to the general report below.
                if (code != 401 && error.has<jsonxx::WString>("message")) {
                    ReportError(error.get<jsonxx::WString>("message"));
                    return false;
                }
                // The code in the body overrides the HTTP status, so a body that says 401 leads to
                // a renewal whatever the status line said.
                status = code;
            }
        } else if (status < 400) {
            return true;
        }
        if (status == 401) {
            // perform sends this same headers vector, so an authorization line replaced during the
            // renewal goes out with the next try.
            if (!RenewAfterRefusal(attempt, headers, [this] { return Refresh(); }))
                return false;
        } else if (kind == ANSWER_FILE) {
            // A download tries every failing status twice.
            ReportError(L"HTTP " + std::to_wstring(status));
            // Renewals use up the same count: a 401 on the first attempt followed by a 404 on the
            // second ends the download.
            if (attempt >= 2)
                return false;
        } else {
            ReportError(WithoutQuery(url) + L" - HTTP " + std::to_wstring(status));
            return false;
        }
        // Reached only when another try follows. The file must be back at its starting position
        // first, or the repeat would continue where the failed try stopped.
        rewind();
    }
}

bool CGoogleDrive::SendJson(const std::wstring& url, const char* method, std::vector<std::string>& headers,
                            const std::string* body, jsonxx::Object* target)
{
    // A POST makes something (a folder): sent again only when the service
    // says it did not take it.
    const bool idempotent = _stricmp(method, "POST") != 0;
    std::string answer;
    // perform fills the same string that Send then parses. No file is involved, so rewind has
    // nothing to do.
    return Send(ANSWER_JSON, url, headers, [&] { return PerformRequest(url, method, &headers, body, answer); },
                [] {}, answer, target, idempotent);
}

bool CGoogleDrive::SendFile(const std::wstring& url, const char* method, std::vector<std::string>& headers,
                            FILE* source, const std::string& head, const std::string& tail, uint64_t total,
                            int32_t ownStatus)
{
    // An upload that fails on its way starts again from the beginning.
    const int64_t start = _ftelli64(source);
    std::string answer;
    // Marked idempotent although a create is a POST: Upload gives each new file its id beforehand,
    // so a repeated create meets 409 (ownStatus) instead of making a second file.
    return Send(ANSWER_JSON, url, headers,
                [&] { return PerformTransfer(url, method, &headers, source, &head, &tail, total, &answer); },
                [&] { _fseeki64(source, start, SEEK_SET); }, answer, nullptr, true, ownStatus);
}

bool CGoogleDrive::ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* target)
{
    // For a range, Download has already moved to its first byte, so this position is where a
    // repeated try must write again, not the start of the file.
    const int64_t start = target ? _ftelli64(target) : 0;
    std::string unused;
    return Send(ANSWER_FILE, url, headers,
                [&] { return PerformTransfer(url, "GET", &headers, target, nullptr, nullptr, 0, nullptr); },
                [&] { RewindAndTruncate(target, start); }, unused, nullptr, true);
}

// --- operations ---

int32_t CGoogleDrive::GetRootId(std::string& id)
{
    // Drive accepts this alias wherever an item id is expected, so no request is needed.
    // ListFolder uses the same one.
    id = "root";
    return CLOUD_OK;
}

int32_t CGoogleDrive::GetMetadata(const std::string& id, jsonxx::Object* target)
{
    // Drive still answers for an item in the trash, so a caller that needs a live item has to look
    // at "trashed". The answer goes to target, or to Json when target is null.
    BeginOperation();
    std::vector<std::string> headers = {AuthorizationLine()};
    return SendJson(ApiBase + L"/drive/v3/files/" + Utf8ToWide(FormValue(id)) +
                        L"?fields=modifiedTime,size,name,mimeType,trashed",
                    "GET", headers, nullptr, target)
               ? CLOUD_OK
               : CLOUD_FAILED;
}

int32_t CGoogleDrive::LoadJson(const std::string& text) { return Json.parse(text) ? CLOUD_OK : CLOUD_FAILED; }

std::wstring CGoogleDrive::ListUrl(const std::string& folderId, const char* fields, int pageSize) const
{
    // Addresses are not escaped later, so spaces are written as plus signs and the id is encoded
    // here. Trashed items are left out, which also means that Delete does not count them as a
    // folder's content.
    return ApiBase + L"/drive/v3/files?q='" + Utf8ToWide(FormValue(folderId)) +
           L"'+in+parents+and+trashed=false&fields=" + Utf8ToWide(fields) + L"&pageSize=" +
           std::to_wstring(pageSize);
}

int32_t CGoogleDrive::ListPage(const std::wstring& folderId, std::string& pageToken)
{
    // Cleared before anything else, since ListFolder takes an empty token as the end of the
    // listing.
    pageToken.clear();
    if (!Json.has<jsonxx::Array>("files"))
        return CLOUD_OK;
    // The entries are references into Json. ListCallback must not start another request on this
    // object, as its answer would replace Json under the loop.
    for (const auto& element : Json.get<jsonxx::Array>("files").values()) {
        if (!element->is<jsonxx::Object>())
            continue;
        jsonxx::Object& entry = element->get<jsonxx::Object>();
        if (!entry.has<jsonxx::WString>("id"))
            continue;
        const std::wstring name = entry.has<jsonxx::WString>("name") ? entry.get<jsonxx::WString>("name") : std::wstring();
        if (!NameFitsLocally(folderId, name))
            continue;
        // Drive lets one folder hold equal names: every entry is reported,
        // and the compare keeps names that one side cannot tell apart out of
        // the sync.
        const bool hasType = entry.has<jsonxx::WString>("mimeType");
        const bool isFolder =
            hasType && _stricmp(WideToUtf8(entry.get<jsonxx::WString>("mimeType")).c_str(), kFolderType) == 0;
        // Drive sends sizes as JSON strings, and none for folders or its own document types; those
        // are listed with size 0.
        const uint64_t size = entry.has<jsonxx::WString>("size") ? LeadingNumber(entry.get<jsonxx::WString>("size")) : 0;
        const FILETIME time = entry.has<jsonxx::WString>("modifiedTime")
                                  ? ParseServiceTime(entry.get<jsonxx::WString>("modifiedTime"))
                                  : FILETIME{0, 0};
        WIN32_FIND_DATAW record;
        FillListRecord(record, name, isFolder, size, time, true);
        // Without a type it is unknown whether the entry is a folder, so the attributes
        // FillListRecord set are cleared again.
        if (!hasType)
            record.dwFileAttributes = 0;
        // record lives on the stack, so the callback has to copy what it wants to keep. Returning
        // false stops the listing.
        if (ListCallback && !ListCallback(entry.get<jsonxx::WString>("id"), &record, ListData))
            return CLOUD_ABORTED;
    }
    if (Json.has<jsonxx::WString>("nextPageToken"))
        pageToken = WideToUtf8(Json.get<jsonxx::WString>("nextPageToken"));
    return CLOUD_OK;
}

int32_t CGoogleDrive::ListFolder(const std::wstring& folderId)
{
    BeginOperation();
    // An empty id and "/" both mean the top folder.
    const std::wstring folder = folderId.empty() || folderId == L"/" ? L"root" : folderId;
    const std::wstring first = ListUrl(WideToUtf8(folder), kListFields, 100);
    // One vector serves all the pages, so a token renewed on one page is used for the next.
    std::vector<std::string> headers = {AuthorizationLine()};
    if (!SendJson(first, "GET", headers, nullptr))
        return CLOUD_FAILED;
    for (;;) {
        std::string pageToken;
        const int32_t page = ListPage(folder, pageToken);
        // Hands on CLOUD_OK after the last page, or CLOUD_ABORTED when the callback stopped.
        if (page != CLOUD_OK || pageToken.empty())
            return page;
        // The further pages need the same query plus the token. If one fails, earlier entries have
        // already been reported, so the caller must not take them for the whole folder.
        if (!SendJson(first + L"&pageToken=" + Utf8ToWide(FormValue(pageToken)), "GET", headers, nullptr))
            return CLOUD_FAILED;
    }
}

int32_t CGoogleDrive::CreateFolder(const std::wstring& name, const wchar_t* parentId, std::wstring* newId)
{
    BeginOperation();
    const std::string parent = parentId ? WideToUtf8(parentId) : std::string();
    // The multipart body has a JSON part only; the folder type makes the service create a folder
    // without content. With a null parentId no parent is named and Drive uses its root.
    const std::string body = MetadataHead(WideToUtf8(name), parentId ? &parent : nullptr) +
                             ",\r\n\"mimeType\": \"" + kFolderType + "\"\r\n\r\n}\r\n\r\n\r\n--" + kBoundary + "--";
    std::vector<std::string> headers = {AuthorizationLine(), MultipartTypeLine()};
    if (!SendJson(ApiBase + L"/upload/drive/v3/files?uploadType=multipart", "POST", headers, &body))
        return CLOUD_FAILED;
    // newId keeps its old value when the answer names no id, although the result is still
    // CLOUD_OK.
    if (newId && Json.has<jsonxx::WString>("id"))
        *newId = Json.get<jsonxx::WString>("id");
    return CLOUD_OK;
}

bool CGoogleDrive::TakeGeneratedId(std::string& id)
{
    // Ids are fetched in batches, so if the service sends the ten asked for, 25 new files cost
    // three requests. A fetch overwrites Json and Status.
    if (m_generatedIds.empty()) {
        std::vector<std::string> headers = {AuthorizationLine()};
        if (!SendJson(ApiBase + L"/drive/v3/files/generateIds?count=" + std::to_wstring(kGeneratedIdsAtOnce) +
                          L"&space=drive&type=files",
                      "GET", headers, nullptr))
            return false;
        if (Json.has<jsonxx::Array>("ids")) {
            for (const auto& element : Json.get<jsonxx::Array>("ids").values())
                if (element->is<jsonxx::WString>() && !element->get<jsonxx::WString>().empty())
                    m_generatedIds.push_back(WideToUtf8(element->get<jsonxx::WString>()));
        }
        // Also keeps back() below from running on an empty list, which would be undefined
        // behaviour.
        if (m_generatedIds.empty()) {
            ReportError(L"The service gave no id for a new file");
            return false;
        }
    }
    id = m_generatedIds.back();
    // Removed as it is handed out, so no id serves two files; one whose upload fails is not put
    // back.
    m_generatedIds.pop_back();
    return true;
}

bool CGoogleDrive::HoldsSentContent(const std::string& id, FILE* source, int64_t start, uint64_t length)
{
    std::vector<std::string> headers = {AuthorizationLine()};
    // An object of its own leaves Json untouched, but Status now belongs to this request, so
    // Upload has to go by the returned bool.
    jsonxx::Object item;
    if (!SendJson(ApiBase + L"/drive/v3/files/" + Utf8ToWide(FormValue(id)) + L"?fields=size,md5Checksum", "GET",
                  headers, nullptr, &item) ||
        !item.has<jsonxx::WString>("size") || !item.has<jsonxx::WString>("md5Checksum"))
        return false;
    std::string sentMd5;
    // The upload moved the position, and the sum has to cover the same bytes that were sent.
    // Lengths are compared first, which spares reading the file when they differ.
    _fseeki64(source, start, SEEK_SET);
    return LeadingNumber(item.get<jsonxx::WString>("size")) == length && StreamMd5(source, sentMd5) &&
           _stricmp(WideToUtf8(item.get<jsonxx::WString>("md5Checksum")).c_str(), sentMd5.c_str()) == 0;
}

int32_t CGoogleDrive::Upload(const std::wstring& parentId, const std::wstring& nameText, FILE* source,
                             const SYSTEMTIME* modified)
{
    BeginOperation();
    const std::string text = WideToUtf8(nameText);
    // nameText is "name" or "name|id": "a.txt" creates a file, "a.txt|X1" replaces the content of
    // item X1. Windows allows no bar in file names, so the first one is the separator.
    const size_t bar = text.find('|');
    const std::string name = text.substr(0, bar);
    const std::string id = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    uint64_t length = 0;
    if (!BytesLeftToSend(source, length))
        return CLOUD_FAILED;
    const int64_t start = _ftelli64(source);
    const std::string parent = WideToUtf8(parentId);
    // Parents are named only for a new file; an update leaves the item in its folder. An empty
    // parentId or "/" names none, and Drive then uses its root.
    const bool withParent = id.empty() && !parentId.empty() && parentId != L"/";
    std::string head = MetadataHead(name, withParent ? &parent : nullptr);
    // A new file is made under an id of the service's: a create sent again
    // (its answer lost) cannot make a second file of the name.
    std::string newId;
    if (id.empty()) {
        if (!TakeGeneratedId(newId))
            return CLOUD_FAILED;
        head += ",\r\n\"id\": \"" + jsonxx::escape_string(newId) + "\"";
    }
    if (modified)
        head += ",\r\n\"modifiedTime\": \"" + FormatServiceTime(*modified) + "\"";
    // Closes the JSON part and opens the content part. The blank line at the end matters: the
    // file's bytes must follow it directly.
    head += std::string("\r\n}\r\n\r\n--") + kBoundary +
            "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
    const std::string tail = std::string("\r\n--") + kBoundary + "--";
    const std::wstring url = id.empty() ? ApiBase + L"/upload/drive/v3/files?uploadType=multipart&setModifiedTime=true"
                                        : ApiBase + L"/upload/drive/v3/files/" + Utf8ToWide(FormValue(id)) +
                                              L"?uploadType=multipart&setModifiedTime=true";
    // libcurl takes a header without a value as an order to leave it out, so the upload does not
    // wait for a "100 Continue".
    std::vector<std::string> headers = {AuthorizationLine(), MultipartTypeLine(), "Expect:"};
    // The total counts everything between the request headers and the end: a head of 300 bytes, a
    // file of 1000 and the 42 bytes of tail make 1342.
    if (!SendFile(url, id.empty() ? "POST" : "PATCH", headers, source, head, tail, head.size() + length + tail.size(),
                  id.empty() ? kAlreadyExists : 0))
        return CLOUD_FAILED;
    // Send let this status through unreported because it was passed as ownStatus. An update passes
    // 0 there, so its 409 was already reported as a failure.
    if (id.empty() && Status == kAlreadyExists) {
        // Only a create of this id made it: a repeat whose first went
        // through, unless the item holds other content.
        const std::wstring refusal = Json.has<jsonxx::Object>("error") &&
                                             Json.get<jsonxx::Object>("error").has<jsonxx::WString>("message")
                                         ? Json.get<jsonxx::Object>("error").get<jsonxx::WString>("message")
                                         : L"HTTP 409";
        if (HoldsSentContent(newId, source, start, length))
            return CLOUD_OK;
        ReportError(refusal);
        return CLOUD_FAILED;
    }
    // Send accepts anything below 400, but only a 200 confirms the upload here.
    return Status == 200 ? CLOUD_OK : CLOUD_FAILED;
}

int32_t CGoogleDrive::Download(const std::wstring& id, FILE* target, uint64_t firstByte, uint64_t lastByte)
{
    BeginOperation();
    std::vector<std::string> headers = {AuthorizationLine()};
    // Both ends are inclusive, as in HTTP: 0 and 1023 ask for 1024 bytes. The seek puts the range
    // at its own offset in target. For kWholeFile firstByte is ignored and writing starts at the
    // current position.
    if (lastByte != kWholeFile) {
        headers.push_back("Range: bytes=" + std::to_string(firstByte) + "-" + std::to_string(lastByte));
        if (target)
            _fseeki64(target, static_cast<int64_t>(firstByte), SEEK_SET);
    }
    return ReceiveFile(ApiBase + L"/drive/v2/files/" + Utf8ToWide(FormValue(WideToUtf8(id))) + L"?alt=media",
                       headers, target)
               ? CLOUD_OK
               : CLOUD_FAILED;
}

int32_t CGoogleDrive::Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash)
{
    BeginOperation();
    // Without a remoteId, path itself is taken as the item's id.
    const std::string target = WideToUtf8(remoteId ? std::wstring(remoteId) : path);
    const std::wstring item = Utf8ToWide(FormValue(target));
    std::vector<std::string> headers = {AuthorizationLine()};
    if (isFolder) {
        // The service deletes whole trees; a folder whose entries the scan
        // did not see stays, as a local folder that is not empty would.
        if (!SendJson(ListUrl(target, "files(id)", 1), "GET", headers, nullptr))
            return CLOUD_FAILED;
        // One entry is enough to refuse, hence the page size of 1 above. The check applies to the
        // trash as well as to a final delete.
        if (Json.has<jsonxx::Array>("files") && Json.get<jsonxx::Array>("files").size() > 0) {
            ReportError(L"The folder is not empty: \"" + path + L"\"");
            return CLOUD_FAILED;
        }
    }
    // The trash request is a POST, so SendJson does not treat it as repeatable, unlike the DELETE
    // below, which removes the item without passing through the trash.
    if (toTrash)
        return SendJson(ApiBase + L"/drive/v2/files/" + item + L"/trash", "POST", headers, nullptr) ? CLOUD_OK
                                                                                                     : CLOUD_FAILED;
    return SendJson(ApiBase + L"/drive/v3/files/" + item, "DELETE", headers, nullptr) ? CLOUD_OK : CLOUD_FAILED;
}

int32_t CGoogleDrive::SetProperty(const std::wstring& itemId, const std::string& key, const std::string& value)
{
    BeginOperation();
    // Key and value are escaped because they stand inside JSON strings. In Drive, a property with
    // public visibility can be read by other applications too, not just the one that set it.
    const std::string body = "{\r\n\"visibility\" : \"public\", \r\n\"key\" : \"" + jsonxx::escape_string(key) +
                             "\",\r\n\"value\" : \"" + jsonxx::escape_string(value) + "\"\r\n}\r\n\r\n";
    std::vector<std::string> headers = {AuthorizationLine(), "Content-Type: application/json; charset=UTF-8"};
    return SendJson(ApiBase + L"/drive/v2/files/" + Utf8ToWide(FormValue(WideToUtf8(itemId))) + L"/properties",
                    "POST", headers, &body)
               ? CLOUD_OK
               : CLOUD_FAILED;
}
