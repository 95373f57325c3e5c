// A connector that stands in for the real ones in engine tests: a remote
// store in memory, with paths in the FTP/SFTP connector's form ("/a/b"),
// optional remote ids, listings that can be made to fail, and raw listing
// records for entries no real store would hold.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "Cloud.h"

// Keeps folders as lists of entries under normalized path keys and serves the CCloud calls from
// them. A test fills the store through the Add methods and sets failures and answers, the engine
// then lists, downloads, uploads and deletes through the overrides, and the test looks at the
// result with Find and the recorded calls. Listings go to their own log, apart from the other
// operations. Folder ids lead back to path keys for listing only; the other operations work by
// path. Nothing is locked, so the test should read the state while no job is using the connector.
class CTestCloud : public CCloud {
public:
    struct SEntry {
        std::wstring Name;
        bool IsFolder = false;
        std::string Content;
        FILETIME Modified = {0, 0};
        std::wstring Id;  // reported as the entry argument (with the '|' mark) when not empty
    };

    // Adds a file or folder below folder ("" or "/" is the root). Folders
    // given in the path of a later entry must have been added first.
    void AddFile(const std::wstring& folder, const std::wstring& name, const std::string& content,
                 const FILETIME& modified, const std::wstring& id = L"")
    {
        // No check for an entry of the same name: a second one is listed too, while Find returns
        // the first.
        m_folders[Key(folder)].push_back(SEntry{name, false, content, modified, id});
    }
    void AddFolder(const std::wstring& folder, const std::wstring& name, const std::wstring& id = L"")
    {
        m_folders[Key(folder)].push_back(SEntry{name, true, "", FILETIME{0, 0}, id});
        // Indexing the map creates the new folder's empty list; the value itself is not needed.
        m_folders[Key(JoinKey(folder, name))];
        if (!id.empty())
            m_idPaths[id] = Key(JoinKey(folder, name));
    }
    // A listing record reported as it is, whatever it holds.
    void AddRawRecord(const std::wstring& folder, const std::wstring& entry, const WIN32_FIND_DATAW& record)
    {
        m_raw[Key(folder)].push_back(std::make_pair(entry, record));
    }
    // Listing this folder (path or id) fails with the result.
    void FailListing(const std::wstring& folder, int32_t result = CLOUD_FAILED) { m_failures[Key(folder)] = result; }

    const std::vector<std::wstring>& ListedFolders() const { return m_listed; }
    const std::vector<std::wstring>& Calls() const { return m_calls; }
    // Splits the key at its last slash: "/a/b" is entry "b" in "/a", and "/b" is "b" in "/". A key
    // starts with a slash, so one is found. The pointer refers into the folder's list and may
    // dangle once entries are added or removed there.
    const SEntry* Find(const std::wstring& path) const
    {
        const std::wstring key = Key(path);
        const size_t slash = key.find_last_of(L'/');
        auto folder = m_folders.find(slash == 0 ? L"/" : key.substr(0, slash));
        if (folder == m_folders.end())
            return nullptr;
        for (const SEntry& entry : folder->second)
            if (entry.Name == key.substr(slash + 1))
                return &entry;
        return nullptr;
    }

    // --- CCloud, with the FTP/SFTP connector's path rules ---
    std::wstring& JoinPath(std::wstring& path, const std::wstring& name) override
    {
        // Trimming first gives one slash between the parts: "/a/" and "b" make "/a/b", and the
        // root "/" becomes empty and then "/b".
        TrimTrailingSlashes(path);
        if (name.empty() || name[0] != L'/')
            path += L'/';
        path += name;
        return path;
    }
    void AppendPath(std::wstring& path, const std::wstring& child) override
    {
        if (child.empty())
            return;
        JoinPath(path, child);
        path += L'/';
    }
    // Appends to what out already holds: "C:\L" with "/a/b" becomes "C:\L\a\b".
    void ToLocalPath(std::wstring& out, const std::wstring& remotePath) override
    {
        if (remotePath.empty())
            return;
        TrimTrailingSlashes(out);
        if (remotePath[0] != L'/')
            out += L'\\';
        for (wchar_t c : remotePath) out += c == L'/' ? L'\\' : c;
    }
    // The reverse, with a slash at the end as for a folder: "/srv" with "a\b" becomes "/srv/a/b/".
    void ToRemotePath(std::wstring& out, const std::wstring& localPath) override
    {
        if (localPath.empty())
            return;
        TrimTrailingSlashes(out);
        if (localPath[0] != L'\\')
            out += L'/';
        for (wchar_t c : localPath) out += c == L'\\' ? L'/' : c;
        if (out.back() != L'/')
            out += L'/';
    }
    // What Initialize and Authorize were given.
    struct SInitialize {
        bool Called = false;
        // Only the pointers are kept, so the caller's strings must still exist when a test reads
        // them.
        const char* ClientId = nullptr;
        const char* ClientSecret = nullptr;
        uint32_t RedirectPort = 0;
    } Initialized;
    std::vector<std::string> AuthorizedWith;
    bool AuthorizedNonInteractive = false;
    // Authorize's answer when it has at least two credentials; tokens it
    // reports through TokenCallback when not empty.
    int32_t AuthorizeResult = CLOUD_OK;
    std::string TokenFirst, TokenSecond;
    // Set to true when the connector is destroyed.
    bool* Destroyed = nullptr;
    ~CTestCloud() override
    {
        if (Destroyed)
            *Destroyed = true;
    }

    void Initialize(const char* clientId, const char* clientSecret, uint32_t redirectPort) override
    {
        m_calls.push_back(L"Initialize");
        Initialized = SInitialize{true, clientId, clientSecret, redirectPort};
    }
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override
    {
        m_calls.push_back(L"Authorize");
        // Recorded before the check below, so that a refused attempt can be examined too.
        AuthorizedWith = credentials;
        AuthorizedNonInteractive = nonInteractive;
        if (credentials.size() < 2)
            return CLOUD_FAILED;
        // Tokens are reported even when AuthorizeResult is a failure.
        if (!TokenFirst.empty() && TokenCallback)
            TokenCallback(TokenFirst, TokenSecond, CallbackData);
        return AuthorizeResult;
    }
    // Takes the whole path from the first argument and ignores parentId: "/a/b/" adds "b" to "/a".
    // The id handed back is the normalized path.
    int32_t CreateFolder(const std::wstring& pathOrName, const wchar_t* parentId, std::wstring* newId) override
    {
        m_calls.push_back(L"CreateFolder " + pathOrName);
        std::wstring key = Key(pathOrName);
        const size_t slash = key.find_last_of(L'/');
        AddFolder(slash == 0 ? L"/" : key.substr(0, slash), key.substr(slash + 1));
        if (newId)
            *newId = key;
        return CLOUD_OK;
    }
    int32_t Download(const std::wstring& pathOrId, FILE* target, uint64_t, uint64_t) override
    {
        m_calls.push_back(L"Download " + pathOrId);
        const SEntry* entry = Find(pathOrId);
        if (!entry || entry->IsFolder)
            return CLOUD_FAILED;
        Aborted = false;
        if (!entry->Content.empty() && fwrite(entry->Content.data(), 1, entry->Content.size(), target) != entry->Content.size())
            return CLOUD_FAILED;
        // One report after all bytes are written; a false answer fails the call but leaves the
        // content in the target.
        if (ProgressCallback && !ProgressCallback(entry->Content.size(), entry->Content.size(), ProgressData))
            return CLOUD_FAILED;
        return CLOUD_OK;
    }
    int32_t Upload(const std::wstring& parentIdOrPath, const std::wstring& name, FILE* source,
                   const SYSTEMTIME* modified) override
    {
        m_calls.push_back(L"Upload " + parentIdOrPath + L" " + name);
        Aborted = false;
        std::string content;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, source)) > 0) content.append(buffer, n);
        // Asked before anything is stored, so a cancelled upload leaves the store as it was.
        if (ProgressCallback && !ProgressCallback(content.size(), content.size(), ProgressData))
            return CLOUD_FAILED;
        FILETIME time = {0, 0};
        if (modified)
            SystemTimeToFileTime(modified, &time);
        // Drops the mark and what follows: "a.txt|7" is stored as "a.txt", and a name without a
        // mark stays whole.
        const std::wstring plainName = name.substr(0, name.find(L'|'));
        // The FTP/SFTP connector is given the target file's path, others the folder.
        std::wstring folder = Key(parentIdOrPath);
        // A last part equal to the file name is taken for the file itself: "/a/b.txt" with "b.txt"
        // gives "/a". A folder named like the file uploaded into it would be read the same way.
        const size_t last = folder.find_last_of(L'/');
        if (folder.substr(last + 1) == plainName)
            folder = last == 0 ? L"/" : folder.substr(0, last);
        std::vector<SEntry>& entries = m_folders[folder];
        for (SEntry& entry : entries)
            if (entry.Name == plainName) {
                // Overwriting in place keeps the entry's id and its position in listings.
                entry.Content = content;
                entry.Modified = time;
                return CLOUD_OK;
            }
        entries.push_back(SEntry{plainName, false, content, time, L""});
        return CLOUD_OK;
    }
    int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool) override
    {
        m_calls.push_back(std::wstring(isFolder ? L"DeleteFolder " : L"Delete ") + path);
        const std::wstring key = Key(path);
        const size_t slash = key.find_last_of(L'/');
        // The path alone decides what goes; remoteId is not used and isFolder affects only the log
        // line.
        std::vector<SEntry>& entries = m_folders[slash == 0 ? L"/" : key.substr(0, slash)];
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->Name == key.substr(slash + 1)) {
                // Erasing invalidates the iterator, so the loop must end here.
                entries.erase(it);
                return CLOUD_OK;
            }
        return CLOUD_FAILED;
    }
    int32_t ListFolder(const std::wstring& folder) override
    {
        const std::wstring key = m_idPaths.count(folder) ? m_idPaths[folder] : Key(folder);
        m_listed.push_back(folder);
        // Looked up by the argument as given, not by the resolved path: a folder listed by its id
        // fails only if FailListing was given that id.
        auto failure = m_failures.find(Key(folder));
        if (failure != m_failures.end())
            return failure->second;
        for (const SEntry& entry : m_folders[key]) {
            WIN32_FIND_DATAW record;
            FillListRecord(record, entry.Name, entry.IsFolder, entry.Content.size(), entry.Modified, !entry.Id.empty());
            if (ListCallback && !ListCallback(entry.Id.empty() ? entry.Name : entry.Id, &record, ListData))
                return CLOUD_ABORTED;
        }
        // Raw records follow the regular entries, so a callback that stops earlier never gets
        // them.
        for (auto& raw : m_raw[key]) {
            if (ListCallback && !ListCallback(raw.first, &raw.second, ListData))
                return CLOUD_ABORTED;
        }
        return CLOUD_OK;
    }

private:
    static void TrimTrailingSlashes(std::wstring& path)
    {
        while (!path.empty() && path.back() == L'/') path.pop_back();
    }
    // "/a/b" for "a/b/", "/a/b", "a/b"; "/" for the root.
    static std::wstring Key(const std::wstring& path)
    {
        std::wstring key = path;
        TrimTrailingSlashes(key);
        if (key.empty() || key[0] != L'/')
            key.insert(key.begin(), L'/');
        return key;
    }
    static std::wstring JoinKey(const std::wstring& folder, const std::wstring& name)
    {
        std::wstring key = Key(folder);
        // Without this test an entry in the root would get the key "//a".
        if (key != L"/")
            key += L'/';
        return key + name;
    }

    std::map<std::wstring, std::vector<SEntry>> m_folders;
    std::map<std::wstring, std::vector<std::pair<std::wstring, WIN32_FIND_DATAW>>> m_raw;
    std::map<std::wstring, int32_t> m_failures;
    std::map<std::wstring, std::wstring> m_idPaths;
    std::vector<std::wstring> m_listed;
    std::vector<std::wstring> m_calls;
};
