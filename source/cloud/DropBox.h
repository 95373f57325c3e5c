// A Dropbox account as a task location, through the provider's HTTP API
// (version 2). Items are addressed by path ("/a/b"; "" is the root). Signs
// in through the browser, keeps a renewable access token, and lists, reads,
// writes, creates and deletes by path.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "BearerRest.h"

class CDropBox : public CBearerRest {
public:
    CDropBox();

    // --- CCloud ---
    std::wstring& JoinPath(std::wstring& path, const std::wstring& name) override;
    void AppendPath(std::wstring& path, const std::wstring& child) override;
    void ToLocalPath(std::wstring& out, const std::wstring& remotePath) override;
    void ToRemotePath(std::wstring& out, const std::wstring& localPath) override;
    // Credentials: [renewal grant, "", access token]; elements one and three
    // are written back and reported through TokenCallback (token, grant).
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override;
    int32_t CreateFolder(const std::wstring& path, const wchar_t* parentId, std::wstring* newId) override;
    int32_t SetProperty(const std::wstring&, const std::string&, const std::string&) override { return CLOUD_FAILED; }
    int32_t Download(const std::wstring& path, FILE* target, uint64_t firstByte, uint64_t lastByte) override;
    // Replaces the file at path ("overwrite"): in one request up to
    // SessionThreshold bytes, else through an upload session whose chunks
    // the last request commits. A failed or cancelled upload leaves the
    // previous file in place.
    int32_t Upload(const std::wstring& path, const std::wstring& name, FILE* source,
                   const SYSTEMTIME* modified) override;
    int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash) override;
    // 0, 1 when ListCallback stopped it, 2 when any page failed or an answer
    // could not prove the listing complete.
    int32_t ListFolder(const std::wstring& folder) override;

    // --- CRest ---
    int32_t GetRootId(std::string& id) override;
    // The metadata of the item at path, into Json.
    int32_t GetMetadata(const std::string& path, jsonxx::Object* target) override;
    int32_t LoadJson(const std::string&) override { return CLOUD_FAILED; }

    // The most one upload request may carry (150 MiB): larger files go up
    // through an upload session.
    static const uint64_t kSingleUploadLimit = 150ull * 1024 * 1024;
    // Session chunks: a multiple of 4 MiB, as the service asks, and below
    // the limit of one request.
    static const uint64_t kSessionChunkSize = 32ull * 1024 * 1024;

    // --- test seams: the provider's addresses, the session's sizes ---
    std::wstring ApiBase;
    std::wstring ContentBase;
    std::wstring WebBase;
    uint64_t SessionThreshold = kSingleUploadLimit;
    uint64_t SessionChunkSize = kSessionChunkSize;

    // Marks a refresh token in the credential slot that older files used
    // for the authorization code.
    static const char kRefreshTokenMark[];

private:
    enum EAnswer { ANSWER_JSON, ANSWER_TEXT, ANSWER_FILE };

    // What a request is and how its failures are met.
    struct SCall {
        EAnswer Kind;
        // The item it is about ("" the root), named in reports.
        std::wstring Path;
        // It may go twice without harm: server trouble and broken
        // connections are retried too, not only throttling.
        bool Idempotent;
        // A session chunk sent at the wrong offset: the service's offset
        // lands here instead of a report.
        uint64_t* CorrectOffset = nullptr;
    };
    // Runs perform (one request with headers) until it succeeds or fails,
    // waiting out throttling and retrying as the policy says, renewing the
    // token once on 401; reports failures naming the item. True when the
    // status is below 400 (for JSON: and it parsed).
    bool Send(const SCall& call, std::vector<std::string>& headers, const std::function<int32_t()>& perform,
              std::string& answer);
    bool SendJson(const std::wstring& url, const std::string& body, const std::wstring& path, bool idempotent);
    bool SendFile(const SCall& call, const std::wstring& url, std::vector<std::string>& headers, FILE* file,
                  uint64_t size, std::string& answer);
    bool ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* file,
                     const std::wstring& path);
    // start, append_v2 and finish, chunk by chunk from the file's position;
    // commit is the finish's "commit" object.
    bool UploadInSession(const std::wstring& path, FILE* source, uint64_t length, const std::string& commit);
    // Gets a new access token with the refresh token, or with the code. 0 or 2.
    int32_t RequestToken();
    // What the credential slot of the grant holds.
    std::string StoredGrant() const;
    void LoadGrant(const std::string& stored);
    // Reports a failed request naming its item: the answer's error summary,
    // else its text (a download's: "HTTP <status>"), or "XI2 <code>";
    // nothing for a cancel or a stopped write.
    void ReportFailure(const SCall& call, int32_t result, const std::string& answer);
    int32_t ListPage(const std::wstring& folder, bool& more, std::string& cursor);

    bool m_jsonParsed = false;
    bool m_renewalRefused = false;
};
