// libcurl as the program builds it (OpenSSL) against a loopback HTTPS server
// with a test certificate authority.
// Test peers: https
#include <algorithm>
#include <string>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

CURLcode Fetch(const std::string& url, const std::string& caFile, std::string& body, long& status)
{
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return result;
}

std::string WindowsPathUtf8(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (auto& ch : path)
        if (ch == '/') ch = '\\';
    return path;
}

// What the write callback was given (the body and its largest piece), and
// libcurl's words for a failure.
struct SReceived {
    std::string Body;
    size_t LargestPiece = 0;
    std::string Error;
};

size_t CollectPieces(char* data, size_t size, size_t count, void* target)
{
    auto* received = static_cast<SReceived*>(target);
    received->Body.append(data, size * count);
    received->LargestPiece = std::max(received->LargestPiece, size * count);
    return size * count;
}

// One of the server's answers that arrive in a single burst of TLS records,
// received with the given receive buffer (0: libcurl's default).
CURLcode FetchRecords(const std::string& answer, size_t bytes, long bufferSize, SReceived& received)
{
    CURL* curl = curl_easy_init();
    const std::string url = qlmtest::PeerValue("https", "URL") + "/records/" + answer + "?bytes=" + std::to_string(bytes);
    const std::string caFile = WindowsPathUtf8(qlmtest::PeerValue("https", "CA"));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectPieces);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    if (bufferSize)
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, bufferSize);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    received.Error = error;
    return result;
}

// Byte i of the server's bodies is i % 251.
std::string Pattern(size_t bytes)
{
    std::string text(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>(i % 251);
    return text;
}

class CurlHttps : public ::testing::Test {
protected:
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_ALL); }
    static void TearDownTestSuite() { curl_global_cleanup(); }
};

}  // namespace

TEST_F(CurlHttps, FetchesPageWhenServerCertificateIsTrusted)
{
    std::string url = qlmtest::PeerValue("https", "URL");
    ASSERT_FALSE(url.empty()) << "https peer not running";
    std::string body;
    long status = 0;
    ASSERT_EQ(CURLE_OK, Fetch(url + "/hello.txt", WindowsPathUtf8(qlmtest::PeerValue("https", "CA")), body, status));
    EXPECT_EQ(200, status);
    EXPECT_EQ("hello from the loopback server\n", body);
}

TEST_F(CurlHttps, RefusesServerSignedByAnotherAuthority)
{
    std::string url = qlmtest::PeerValue("https", "URL");
    ASSERT_FALSE(url.empty()) << "https peer not running";
    std::string body;
    long status = 0;
    CURLcode result = Fetch(url + "/hello.txt", WindowsPathUtf8(qlmtest::PeerValue("https", "OTHER_CA")), body, status);
    EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION, result);
    EXPECT_TRUE(body.empty());
}

// Many records read from the socket at once reach the writer whole and in
// order, in libcurl's documented pieces of 16 KiB at most, whatever receive
// buffer the caller asked for.
TEST_F(CurlHttps, BodyReachesTheWriterInPiecesOfAtMost16KiB)
{
    ASSERT_FALSE(qlmtest::PeerValue("https", "URL").empty()) << "https peer not running";
    const size_t bytes = 200000;
    for (const long bufferSize : {512L * 1024, 0L}) {
        SReceived received;
        ASSERT_EQ(CURLE_OK, FetchRecords("whole", bytes, bufferSize, received)) << bufferSize;
        EXPECT_TRUE(received.Body == Pattern(bytes)) << bufferSize;
        EXPECT_LE(received.LargestPiece, size_t{CURL_MAX_WRITE_SIZE}) << bufferSize;
    }
}

// The records and what follows them arrive in one read: the body's records
// are handed on, and what came after them is told once they are: the
// server's close_notify ends a body without a length; a record that fails
// its check is an error, never the body's end.
TEST_F(CurlHttps, WhatFollowsTheLastRecordOfARead)
{
    ASSERT_FALSE(qlmtest::PeerValue("https", "URL").empty()) << "https peer not running";
    const size_t bytes = 30000;  // with the head, one burst of three records
    SReceived ended;
    EXPECT_EQ(CURLE_OK, FetchRecords("close-notify", bytes, 512 * 1024, ended));
    EXPECT_TRUE(ended.Body == Pattern(bytes)) << ended.Body.size() << " bytes";
    SReceived broken;
    EXPECT_EQ(CURLE_RECV_ERROR, FetchRecords("bad-last", bytes, 512 * 1024, broken));
    EXPECT_TRUE(broken.Body == Pattern(bytes)) << broken.Body.size() << " bytes";
    EXPECT_NE(std::string::npos, broken.Error.find("bad record mac")) << broken.Error;
}
