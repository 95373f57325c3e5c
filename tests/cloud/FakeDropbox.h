// The loopback stand-in for the Dropbox API (peer "dropbox"): its addresses,
// accounts made per test, control requests and the log of what it received.
#pragma once
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DropBox.h"
#include "FakeServiceBasics.h"
#include "ProviderConfig.h"
#include "TestSupport.h"
#include "TextConvert.h"
#include "jsonxx.h"

namespace fakedropbox {

using fakeservice::Collect;
using fakeservice::FromHex;
using fakeservice::SRequest;
using fakeservice::Text;
using fakeservice::WindowsPath;

inline std::string Api() { return qlmtest::PeerValue("dropbox", "API"); }
inline std::string Content() { return qlmtest::PeerValue("dropbox", "CONTENT"); }
inline std::string CaFile() { return WindowsPath(qlmtest::PeerValue("dropbox", "CA")); }
inline std::string OtherCaFile() { return WindowsPath(qlmtest::PeerValue("dropbox", "OTHER_CA")); }

// A plain request of the test itself (not through the code under test).
inline std::string Post(const std::string& url, const std::string& body, long* status = nullptr)
{
    CURL* curl = curl_easy_init();
    std::string answer;
    const std::string ca = CaFile();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    EXPECT_EQ(CURLE_OK, curl_easy_perform(curl)) << url;
    if (status)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
    curl_easy_cleanup(curl);
    return answer;
}

// One account of the fake provider, made for one test.
struct SAccount {
    std::string Id, AccessToken, RefreshToken, Code;
    std::wstring Root;  // the folder of its files, as Wine sees it

    // Makes an account expecting the program's client id and secret;
    // further options as JSON members ("\"page_size\": 3").
    static SAccount Make(const std::string& options = "")
    {
        std::string json = "{\"client_id\": \"" QLM_DROPBOX_APP_KEY "\", \"client_secret\": \"" QLM_DROPBOX_APP_SECRET "\"";
        if (!options.empty())
            json += ", " + options;
        json += "}";
        jsonxx::Object answer;
        EXPECT_TRUE(answer.parse(Post(Api() + "/control/account", json)));
        SAccount account;
        account.Id = Text(answer, "account");
        account.AccessToken = Text(answer, "access_token");
        account.RefreshToken = Text(answer, "refresh_token");
        account.Code = Text(answer, "code");
        account.Root = Utf8ToWide(WindowsPath(Text(answer, "root")));
        return account;
    }

    std::string Control(const std::string& action, const std::string& json = "{}") const
    {
        return Post(Api() + "/control/" + Id + "/" + action, json);
    }
    std::string NewCode(const std::string& redirectUri = "http://localhost:5491") const
    {
        jsonxx::Object answer;
        answer.parse(Control("code", "{\"redirect_uri\": \"" + redirectUri + "\"}"));
        return Text(answer, "code");
    }
    // Every request the fake received for this account, oldest first.
    std::vector<SRequest> Log() const
    {
        jsonxx::Object answer;
        EXPECT_TRUE(answer.parse(Control("log")));
        std::vector<SRequest> requests;
        if (!answer.has<jsonxx::Array>("requests"))
            return requests;
        for (const auto& value : answer.get<jsonxx::Array>("requests").values()) {
            jsonxx::Object& item = value->get<jsonxx::Object>();
            SRequest request;
            request.Method = Text(item, "method");
            request.Path = Text(item, "path");
            request.Port = Text(item, "port");
            request.Body = FromHex(Text(item, "body"));
            request.BodyLength = static_cast<long long>(item.get<jsonxx::Number>("body_length"));
            for (const auto& line : item.get<jsonxx::Array>("headers").values())
                request.Headers.push_back(WideToUtf8(line->get<jsonxx::WString>()));
            requests.push_back(request);
        }
        return requests;
    }
    // The requests to one path.
    std::vector<SRequest> Requests(const std::string& path) const
    {
        std::vector<SRequest> matching;
        for (const SRequest& request : Log())
            if (request.Path == path)
                matching.push_back(request);
        return matching;
    }
    // Points a connector at the fake, signed in with this account's token
    // (and its refresh token as the stored grant).
    void Connect(CDropBox& dropbox, bool signIn = true) const
    {
        dropbox.Initialize(QLM_DROPBOX_APP_KEY, QLM_DROPBOX_APP_SECRET, 5491);
        dropbox.ApiBase = Utf8ToWide(Api());
        dropbox.WebBase = Utf8ToWide(Api());
        dropbox.ContentBase = Utf8ToWide(Content());
        dropbox.CaFile = CaFile();
        if (signIn) {
            std::vector<std::string> credentials = {CDropBox::kRefreshTokenMark + RefreshToken, "", AccessToken};
            EXPECT_EQ(0, dropbox.Authorize(credentials, true));
        }
    }
};

}  // namespace fakedropbox
