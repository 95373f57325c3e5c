// libcurl's SFTP (libssh2 on OpenSSL) against a loopback OpenSSH server.
// Test peers: sftp
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

size_t CollectBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

TEST(SftpLibrary, ListsFolderWithPasswordLoginAndCheckedHostKey)
{
    std::string port = qlmtest::PeerValue("sftp", "PORT");
    ASSERT_FALSE(port.empty()) << "sftp peer not running";
    std::string root = qlmtest::PeerValue("sftp", "ROOT");

    // Files made on the server's side appear in the listing.
    ASSERT_TRUE(CreateDirectoryW(qlmtest::UnixToWindowsPath(root + "/listed-folder").c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(qlmtest::WriteFileBytes(qlmtest::UnixToWindowsPath(root + "/listed-file.txt"), "data"));

    curl_global_init(CURL_GLOBAL_ALL);
    CURL* curl = curl_easy_init();
    std::string url = "sftp://127.0.0.1:" + port + root + "/";
    std::string user = qlmtest::PeerValue("sftp", "USER");
    std::string password = qlmtest::PeerValue("sftp", "PASSWORD");
    std::string hostKey = qlmtest::PeerValue("sftp", "HOSTKEY_SHA256");
    std::string listing;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, (long)CURLSSH_AUTH_PASSWORD);
    curl_easy_setopt(curl, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, hostKey.c_str());
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_global_cleanup();

    ASSERT_EQ(CURLE_OK, result) << curl_easy_strerror(result);
    EXPECT_NE(std::string::npos, listing.find("listed-folder"));
    EXPECT_NE(std::string::npos, listing.find("listed-file.txt"));
}

TEST(SftpLibrary, RefusesServerWithUnexpectedHostKey)
{
    std::string port = qlmtest::PeerValue("sftp", "PORT");
    ASSERT_FALSE(port.empty()) << "sftp peer not running";
    curl_global_init(CURL_GLOBAL_ALL);
    CURL* curl = curl_easy_init();
    std::string url = "sftp://127.0.0.1:" + port + "/";
    std::string user = qlmtest::PeerValue("sftp", "USER");
    std::string password = qlmtest::PeerValue("sftp", "PASSWORD");
    std::string listing;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_global_cleanup();
    EXPECT_EQ(CURLE_PEER_FAILED_VERIFICATION, result) << curl_easy_strerror(result);
}
