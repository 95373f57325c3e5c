// What the tests of every loopback provider stand-in share: Wine paths of the
// peer's files, plain requests' answers, texts of its JSON answers, and the
// requests it logged.
#pragma once
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostKeys.h"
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

// The value of key in a query or form text ("a=1&b=2"), as sent (not
// decoded); "" when it is missing.
inline std::string FieldValue(const std::string& text, const std::string& key)
{
    size_t at = 0;
    while ((at = text.find(key + "=", at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '&' || text[at - 1] == '?') {
            const size_t start = at + key.size() + 1;
            return text.substr(start, text.find('&', start) - start);
        }
        at += key.size();
    }
    return "";
}

// PKCE's S256 challenge of a code verifier (RFC 7636 section 4.2):
// the unpadded base64url form of its SHA-256.
inline std::string S256Challenge(const std::string& verifier)
{
    std::string text = Base64Encode(Sha256(verifier));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

// A sign-in's PKCE as the provider saw it: the authorization address asks
// for S256 with a challenge the token request's verifier (43 characters of
// the unreserved set) answers.
inline void ExpectPkce(const std::string& authorizeQuery, const std::string& tokenBody)
{
    EXPECT_EQ("S256", FieldValue(authorizeQuery, "code_challenge_method"));
    const std::string verifier = FieldValue(tokenBody, "code_verifier");
    EXPECT_EQ(43u, verifier.size()) << tokenBody;
    EXPECT_EQ(std::string::npos, verifier.find_first_not_of(
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"));
    EXPECT_EQ(S256Challenge(verifier), FieldValue(authorizeQuery, "code_challenge"));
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
