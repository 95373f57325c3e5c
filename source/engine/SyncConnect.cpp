// Connecting a sync side: the connector of the side's kind, made by the
// engine's factory, given the client credentials and the engine's callbacks,
// and signed in.
#include <cwchar>

#include "CloudClients.h"
#include "LangStrings.h"
#include "Sync.h"
#include "TextConvert.h"

namespace {

const int32_t kAuthorizationErrorText = 157;

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    return text.size() >= prefix.size() && _wcsnicmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Cuts the root URL off the front of the path (case-insensitively).
void CutRootUrl(std::wstring& path, const std::wstring& root, bool ignoreCase)
{
    // A path that does not begin with the root stays as it is, so cutting an already cut path does
    // no harm. A path shorter than the root never matches.
    const bool starts = ignoreCase ? StartsWithNoCase(path, root) : path.compare(0, root.size(), root) == 0;
    if (starts)
        path.erase(0, root.size());
}

void TrimSlashes(std::wstring& path)
{
    TrimTrailingChar(path, L'/');
    TrimLeadingSlashes(path);
}

// The callback carries no side, so each side has its own function. The credentials go into the
// engine's task record, and are dropped when the engine has no task.
void LeftTokens(const std::string& first, const std::string& second, void* data)
{
    auto* engine = static_cast<CSync*>(data);
    if (engine->Task) {
        engine->Task->LeftCred1 = first;
        engine->Task->LeftCred2 = second;
    }
}

void RightTokens(const std::string& first, const std::string& second, void* data)
{
    auto* engine = static_cast<CSync*>(data);
    if (engine->Task) {
        engine->Task->RightCred1 = first;
        engine->Task->RightCred2 = second;
    }
}

void ConnectorError(int32_t code, const std::wstring& text, void* data)
{
    // A negative code wraps when it becomes a DWORD: -1 reaches OnError as 4294967295.
    static_cast<CSync*>(data)->OnError(text, static_cast<DWORD>(code));
}

void ConnectorNotice(const std::wstring& text, void* data) { static_cast<CSync*>(data)->OnConnectorNotice(text); }

// Overwrites a secret before its memory is given back.
void Wipe(std::string& text)
{
    // SecureZeroMemory is used because a plain memset before a clear may be optimized away. For an
    // empty string the size is 0 and nothing is written.
    SecureZeroMemory(&text[0], text.size());
    text.clear();
}

}  // namespace

const SCloudClient* CloudClientOfKind(uint8_t kind)
{
    switch (kind) {
    case LOCATION_GDRIVE:
        return &GoogleDriveClient();
    case LOCATION_DROPBOX:
        return &DropboxClient();
    case LOCATION_ONEDRIVE:
        return &OneDriveClient();
    default:
        return nullptr;
    }
}

// CallbackData must be this CSync pointer, since the callbacks cast it straight back to CSync. The
// engine therefore has to outlive the connector.
void CSync::AttachConnectorCallbacks(CCloud* connector, bool left)
{
    connector->ErrorCallback = &ConnectorError;
    connector->TokenCallback = left ? &LeftTokens : &RightTokens;
    connector->CallbackData = this;
}

// Kinds with a client have a fixed root. For the others the path is cut at the end of its host, or
// taken whole when no end is found, and masked because the result appears in messages.
std::wstring LocationRootUrl(const std::wstring& path, uint8_t kind)
{
    if (const SCloudClient* client = CloudClientOfKind(kind))
        return client->RootUrl;
    const size_t hostEnd = LocationHostEnd(path);
    return MaskLocationPassword(hostEnd == std::wstring::npos ? path : path.substr(0, hostEnd));
}

void STaskJob::NormalizeRemotePath(uint8_t locationKind)
{
    switch (locationKind) {
    case LOCATION_SFTP:
    case LOCATION_FTP:
        // Trimming first keeps a path that already ends in a slash from getting a second one.
        TrimTrailingChar(Path, L'/');
        Path += L'/';
        break;
    case LOCATION_GDRIVE:
        if (FolderId.empty())
            FolderId = L"root";
        CutRootUrl(Path, GoogleDriveClient().RootUrl, true);
        TrimSlashes(Path);
        break;
    case LOCATION_DROPBOX:
        CutRootUrl(Path, DropboxClient().RootUrl, false);
        break;
    case LOCATION_ONEDRIVE:
        CutRootUrl(Path, OneDriveClient().RootUrl, true);
        // Tested before the slashes are trimmed: "/" would otherwise end up empty instead of as
        // "root".
        if (Path.empty() || Path == L"/")
            Path = L"root";
        TrimSlashes(Path);
        break;
    default:
        break;
    }
}

// On success the caller takes over the connector through connection. A local side returns CLOUD_OK
// with connection null, and after a failure it is null too, as any connector made has been deleted
// here.
int32_t CSync::ConnectLocation(STaskJob* job, uint8_t kind, std::string& cred1, std::string& cred2,
                               CCloud*& connection, bool left)
{
    connection = nullptr;
    if (kind == LOCATION_LOCAL)
        return CLOUD_OK;
    const bool remoteServer = kind == LOCATION_SFTP || kind == LOCATION_FTP;
    job->NormalizeRemotePath(kind);
    const std::wstring rootUrl = LocationRootUrl(job->Path, kind);

    std::vector<std::string> credentials;
    switch (kind) {
    case LOCATION_DROPBOX:
        // The order of the list matters: Dropbox gets cred2 first and cred1 third, unlike the
        // other kinds.
        credentials = {cred2, "", cred1};
        break;
    case LOCATION_ONEDRIVE:
        credentials = {cred1, cred2, ""};
        break;
    default:
        credentials = {cred1, cred2};
        break;
    }
    if (remoteServer) {
        // A password written into the location path signs in like a stored
        // one and is never shown: the path keeps "***" in its place.
        std::wstring bare = job->Path, user, password;
        if (TakeLocationPassword(bare, user, password)) {
            // Stored credentials win: those in the path are used only when both stored ones are
            // empty.
            if (cred1.empty() && cred2.empty())
                credentials = {WideToUtf8(user), WideToUtf8(password)};
            // The size is in bytes, so 8 characters of 2 bytes clear 16.
            SecureZeroMemory(&password[0], password.size() * sizeof(wchar_t));
            job->Path = MaskLocationPassword(job->Path);
        }
    }

    CCloud* connector = ConnectorFactory ? ConnectorFactory(kind) : nullptr;
    if (!connector) {
        OnError(rootUrl + L": this kind of location cannot be reached by this version of the program", 0);
        return CLOUD_FAILED;
    }
    const SCloudClient* client = CloudClientOfKind(kind);
    connector->Initialize(client ? client->Id : nullptr, client ? client->Secret : nullptr, kRedirectPort);
    // The callbacks are set before Authorize, so that whatever sign-in reports reaches the engine.
    AttachConnectorCallbacks(connector, left);
    connector->NoticeCallback = &ConnectorNotice;
    connector->RetryCallback = &ConnectorNotice;
    connector->AbortEvent = &CancelEvent();
    OnConnecting(rootUrl, 0);

    if (remoteServer && credentials[0].empty() && credentials[1].empty()) {
        if (job->Unattended) {
            // Nobody is there to ask: the side fails before any connection.
            delete connector;
            OnError(rootUrl + L": no user name and password are stored for this side, and a run started by a "
                              L"trigger or a schedule cannot ask for them",
                    0);
            return CLOUD_FAILED;
        }
        // The answer lands in the caller's cred1 and cred2 and is copied from there. When the
        // query returns false, sign-in still goes ahead with the empty pair.
        if (QueryLogin(job->Path, cred1, cred2, kind, connector, left))
            credentials = {cred1, cred2};
    }

    const int32_t result = connector->Authorize(credentials, job->Unattended);
    // Wiped before the result is looked at, so success and failure both clear these copies; the
    // caller's cred1 and cred2 stay.
    for (std::string& text : credentials) Wipe(text);
    if (result != CLOUD_OK) {
        delete connector;
        // An aborted sign-in is returned without an error message.
        if (result != CLOUD_ABORTED)
            OnError(GetLangString(kAuthorizationErrorText), 0);
        return result;
    }
    OnConnecting(rootUrl, 1);
    connection = connector;
    return CLOUD_OK;
}
