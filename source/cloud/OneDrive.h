// A OneDrive account as a task location, through Microsoft Graph (version
// 1.0) with the identity platform's sign-in. Items are addressed by item
// path: "root", or "root:" followed by the slash path below it
// (root:/a/b.txt). Large files go up through an upload session in chunks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "BearerRest.h"

class COneDrive : public CBearerRest {
public:
    COneDrive();

    // --- CCloud ---
    std::wstring& JoinPath(std::wstring& path, const std::wstring& name) override;
    void AppendPath(std::wstring& path, const std::wstring& child) override;
    void ToLocalPath(std::wstring& out, const std::wstring& remotePath) override;
    void ToRemotePath(std::wstring& out, const std::wstring& localPath) override;
    // Credentials: [access token, refresh token, code]. 0 with an access
    // token at hand, 1 the sign-in wait was aborted, 2 failure.
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override;
    int32_t CreateFolder(const std::wstring& path, const wchar_t* parentId, std::wstring* newId) override;
    // Sets one member of the item's properties to a text.
    int32_t SetProperty(const std::wstring& path, const std::string& key, const std::string& value) override;
    int32_t Download(const std::wstring& path, FILE* target, uint64_t firstByte, uint64_t lastByte) override;
    // Below SessionThreshold bytes one PUT; else an upload session in
    // chunks of UploadChunkSize. Then the modification time.
    int32_t Upload(const std::wstring& path, const std::wstring& name, FILE* source,
                   const SYSTEMTIME* modified) override;
    // A folder goes only when it is empty. The service's delete keeps the
    // item in its recycle bin, so toTrash changes nothing.
    int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash) override;
    int32_t ListFolder(const std::wstring& folder) override;

    // --- CRest ---
    int32_t GetRootId(std::string& id) override;
    int32_t GetMetadata(const std::string&, jsonxx::Object*) override { return CLOUD_OK; }
    int32_t LoadJson(const std::string&) override { return CLOUD_FAILED; }

    // The browser sign-in and the code exchange. 0, 1 or 2.
    int32_t SignIn();
    // A new access token (and a rotated refresh token when one comes). 0
    // only when the answer carried an access token.
    int32_t Refresh();

    static const uint64_t SessionThreshold = 4000000;

    // --- test seams: the provider's addresses and the session chunk ---
    std::wstring LoginBase;
    std::wstring ApiBase;
    uint32_t UploadChunkSize;

private:
    enum EAnswer { ANSWER_JSON, ANSWER_FILE };

    // Runs perform until it succeeds or fails: throttling is waited out
    // and, when idempotent, server trouble retried as the policy says; a
    // refused token (any 401 of a request that carries one) is renewed
    // once; failures are reported. rewind runs before a resend.
    bool Send(EAnswer kind, const std::wstring& url, std::vector<std::string>& headers,
              const std::function<int32_t()>& perform, const std::function<void()>& rewind, std::string& answer,
              bool idempotent);
    // asGiven: a link from the server, sent without escaping.
    bool SendJson(const std::wstring& url, const char* method, std::vector<std::string>& headers,
                  const std::string* body, bool asGiven = false);
    bool SendFile(const std::wstring& url, std::vector<std::string>& headers, FILE* source, uint64_t size);
    bool ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* target, bool asGiven);
    // One chunk after another to the session's link; after a failed one
    // the session's next expected range says where to go on. The session
    // is deleted when the upload does not complete. Reports name path.
    bool UploadSession(const std::wstring& uploadUrl, const std::wstring& path, FILE* source, uint64_t size);
    bool PatchItem(const std::wstring& path, const std::string& body);
    bool SetModifiedTime(const std::wstring& path, const SYSTEMTIME& modified);
    std::wstring ItemUrl(const std::wstring& path) const;
    std::wstring ChildrenUrl(const std::wstring& folder) const;
    int32_t ListPage(const std::wstring& folder, std::wstring& nextLink);
};
