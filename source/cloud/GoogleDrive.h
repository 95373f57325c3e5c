// A Google Drive account as a task location, through the Drive API (version
// 3; version 2 for downloads, trash and properties). Items are addressed by
// id: listings report each entry's id, and the engine passes it back. Signs
// in through the browser, keeps a refreshable access token, and lists,
// reads, writes, creates and deletes by id.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "BearerRest.h"

class CGoogleDrive : public CBearerRest {
public:
    CGoogleDrive();

    // --- CCloud ---
    std::wstring& JoinPath(std::wstring& path, const std::wstring& name) override;
    void AppendPath(std::wstring& path, const std::wstring& child) override;
    void ToLocalPath(std::wstring& out, const std::wstring& remotePath) override;
    void ToRemotePath(std::wstring& out, const std::wstring& localPath) override;
    // Credentials: [access token, refresh token, code], written back. 0 with
    // a token at hand, 1 the sign-in wait was aborted, 2 failure.
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override;
    // name in the parent folder (root when null); newId receives the id.
    int32_t CreateFolder(const std::wstring& name, const wchar_t* parentId, std::wstring* newId) override;
    int32_t SetProperty(const std::wstring& itemId, const std::string& key, const std::string& value) override;
    int32_t Download(const std::wstring& id, FILE* target, uint64_t firstByte, uint64_t lastByte) override;
    // A new file in parentId, or, with "name|id", new content for file id.
    int32_t Upload(const std::wstring& parentId, const std::wstring& name, FILE* source,
                   const SYSTEMTIME* modified) override;
    // A folder goes only when it is empty. toTrash moves the item to the
    // Drive trash instead of deleting it.
    int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash) override;
    // Reports entries by id (the record carries the '|' mark). 0, 1 when
    // ListCallback stopped it, 2 when a page failed.
    int32_t ListFolder(const std::wstring& folderId) override;
    // Drive tells names apart by every character, and lets a folder hold
    // equal names too.
    bool NamesCaseSensitive() const override { return true; }

    // --- CRest ---
    int32_t GetRootId(std::string& id) override;
    int32_t GetMetadata(const std::string& id, jsonxx::Object* target) override;
    int32_t LoadJson(const std::string& text) override;

    // Trades Code for both tokens. 0 or 2 (reported).
    int32_t ExchangeCode();
    // A new access token (and a rotated refresh token when one comes). 0 or
    // 2 (reported as "Authorization Error").
    int32_t Refresh();

    // --- test seams: the provider's addresses ---
    std::wstring AccountsBase;
    std::wstring ApiBase;

private:
    enum EAnswer { ANSWER_JSON, ANSWER_FILE };

    // Runs perform until it succeeds or fails: throttling (a rate-limit
    // 403 too) is waited out and, when idempotent, server trouble retried
    // as the policy says; a 401 refreshes once and resends once; failures
    // are reported. rewind runs before a resend.
    // An answer of status ownStatus (when not 0) is the caller's to read:
    // true, not reported.
    bool Send(EAnswer kind, const std::wstring& url, std::vector<std::string>& headers,
              const std::function<int32_t()>& perform, const std::function<void()>& rewind, std::string& answer,
              jsonxx::Object* target, bool idempotent, int32_t ownStatus = 0);
    bool SendJson(const std::wstring& url, const char* method, std::vector<std::string>& headers,
                  const std::string* body, jsonxx::Object* target = nullptr);
    bool SendFile(const std::wstring& url, const char* method, std::vector<std::string>& headers, FILE* source,
                  const std::string& head, const std::string& tail, uint64_t total, int32_t ownStatus = 0);
    // An id for a new file from the service's own (files.generateIds), so
    // that its create may safely go twice; fetched some at a time.
    bool TakeGeneratedId(std::string& id);
    // After a create answered "already exists" (409): whether the item of
    // that id holds what was sent, length bytes of source from start
    // (size and MD5 checksum) - a create stored whose answer was lost.
    bool HoldsSentContent(const std::string& id, FILE* source, int64_t start, uint64_t length);
    bool ReceiveFile(const std::wstring& url, std::vector<std::string>& headers, FILE* target);
    // The listing address of a folder, one page of pageSize entries.
    std::wstring ListUrl(const std::string& folderId, const char* fields, int pageSize) const;
    int32_t ListPage(const std::wstring& folderId, std::string& pageToken);

    std::vector<std::string> m_generatedIds;  // handed out by the service, not used yet
};
