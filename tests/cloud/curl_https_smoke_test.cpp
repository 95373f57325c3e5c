// libcurl as the program builds it (OpenSSL) against a loopback HTTPS server
// with a test certificate authority.
// Test peers: https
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
