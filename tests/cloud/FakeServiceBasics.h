// What the tests of every loopback provider stand-in share: Wine paths of the
// peer's files, plain requests' answers, texts of its JSON answers, and the
// requests it logged.
#pragma once
#include <curl/curl.h>

#include <string>
#include <vector>

#include "TextConvert.h"
#include "jsonxx.h"

namespace fakeservice {

inline std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

inline size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

inline std::string Text(jsonxx::Object& object, const std::string& key)
{
    return object.has<jsonxx::WString>(key) ? WideToUtf8(object.get<jsonxx::WString>(key)) : std::string();
}

inline std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// One request a stand-in received.
struct SRequest {
    std::string Method, Path, Port;
    std::string Body;  // the body's bytes as the stand-in logged them (all, or the first ones)
    std::vector<std::string> Headers;
    long long BodyLength = 0;

    // The value of a header line, "" when it is missing.
    std::string Header(const std::string& name) const
    {
        for (const std::string& line : Headers)
            if (_strnicmp(line.c_str(), (name + ": ").c_str(), name.size() + 2) == 0)
                return line.substr(name.size() + 2);
        return "";
    }
    bool HasHeader(const std::string& name) const
    {
        for (const std::string& line : Headers)
            if (_strnicmp(line.c_str(), (name + ":").c_str(), name.size() + 1) == 0)
                return true;
        return false;
    }
    bool PathStarts(const std::string& prefix) const { return Path.compare(0, prefix.size(), prefix) == 0; }
};

}  // namespace fakeservice
