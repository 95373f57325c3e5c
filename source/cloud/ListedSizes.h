// The sizes an FTP server's listings gave for its files, kept so that a
// later download of one of them can check what arrived against it instead
// of asking the server for the size once more (one reply less per file).
// A file is looked up by its server ("host:port") and its path; runs of '/'
// count as one, as the server reads them. Only a hash of each file's
// location is kept: a clash can only make a check fall back to asking the
// server.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

class CListedSizes {
public:
    // folderPath ends with '/'.
    void Remember(const std::string& server, const std::string& folderPath, const std::string& name, uint64_t size);
    // The listed size of the file, forgotten as it is handed out (a file is
    // downloaded once per listing).
    bool Take(const std::string& server, const std::string& path, uint64_t& size);

private:
    static uint64_t KeyOf(const std::string& server, const std::string& path);

    std::unordered_map<uint64_t, uint64_t> m_sizes;
};
