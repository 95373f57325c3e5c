// The loopback stand-ins for Google Drive and OneDrive (peers "google_drive"
// and "onedrive"): their addresses, a drive made per test, the control
// requests that steer them, the log of what they received, and a browser
// that signs in by fetching the authorization address.
#pragma once
#include <winsock2.h>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "FakeServiceBasics.h"
#include "GoogleDrive.h"
#include "OneDrive.h"
#include "ProviderConfig.h"
#include "TestSupport.h"
#include "TextConvert.h"
#include "jsonxx.h"

namespace fakecloud {

using fakeservice::Collect;
using fakeservice::FromHex;
using fakeservice::SRequest;
using fakeservice::Text;
using fakeservice::WindowsPath;

struct SItem {
    std::string Id, Name, Parent;
    bool Folder = false, Trashed = false;
    long long Size = 0;
    double Mtime = 0;
};

// One drive of a fake service, made for one test.
class CFakeDrive {
public:
    explicit CFakeDrive(const std::string& peer) : m_peer(peer) {}

    std::string Url() const { return qlmtest::PeerValue(m_peer, "URL"); }
    std::string Links() const { return qlmtest::PeerValue(m_peer, "LINKS"); }
    std::string CaFile() const { return WindowsPath(qlmtest::PeerValue(m_peer, "CA")); }
    std::string OtherCaFile() const { return WindowsPath(qlmtest::PeerValue(m_peer, "OTHER_CA")); }

    // A plain request of the test itself (not through the code under test).
    std::string Request(const std::string& method, const std::string& url, const std::string& body = "",
                        long* status = nullptr, std::string* location = nullptr,
                        const std::vector<std::string>& headers = {}) const
    {
        CURL* curl = curl_easy_init();
        std::string answer;
        const std::string ca = CaFile();
        curl_slist* list = nullptr;
        for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        if (method == "POST")
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
        EXPECT_EQ(CURLE_OK, curl_easy_perform(curl)) << url;
        if (status)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
        if (location) {
            char* where = nullptr;
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &where);
            *location = where ? where : "";
        }
        curl_slist_free_all(list);
        curl_easy_cleanup(curl);
        return answer;
    }

    void Make(const std::string& clientId, const std::string& clientSecret)
    {
        jsonxx::Object answer;
        ASSERT_TRUE(answer.parse(Request("POST", Url() + "/_control/drive",
                                         "{\"client_id\": \"" + clientId + "\", \"client_secret\": \"" +
                                             clientSecret + "\"}")));
        Id = Text(answer, "drive");
        AccessToken = Text(answer, "access_token");
        RefreshToken = Text(answer, "refresh_token");
    }

    std::string Control(const std::string& action, const std::string& json = "{}") const
    {
        return Request("POST", Url() + "/_control/" + Id + "/" + action, json);
    }
    void Expire() const { Control("expire"); }
    void RefuseRefresh() const { Control("refuse_refresh"); }
    void ClearLog() const { Control("clear_log"); }
    // The next count requests of method to a path beginning with prefix get
    // status and body (JSON when it starts with '{').
    void Fail(const std::string& method, const std::string& prefix, int status, const std::string& body = "",
              int count = 1) const
    {
        const std::string value = !body.empty() && body[0] == '{' ? body : "\"" + jsonxx::escape_string(body) + "\"";
        Control("fail", "{\"method\": \"" + method + "\", \"prefix\": \"" + prefix + "\", \"status\": " +
                            std::to_string(status) + ", \"body\": " + value + ", \"count\": " +
                            std::to_string(count) + "}");
    }
    // The next count requests of method to a path beginning with prefix are
    // sent on to location (302).
    void Redirect(const std::string& method, const std::string& prefix, const std::string& location, int count) const
    {
        Control("fail", "{\"method\": \"" + method + "\", \"prefix\": \"" + prefix +
                            "\", \"status\": 302, \"body\": \"\", \"headers\": {\"Location\": \"" +
                            jsonxx::escape_string(location) + "\"}, \"count\": " + std::to_string(count) + "}");
    }
    // The next count requests of method to prefix get the service's own
    // throttling answer of status, with "Retry-After: retryAfter" unless
    // that is negative.
    void Throttle(const std::string& method, const std::string& prefix, int status, int retryAfter,
                  int count = 1) const
    {
        Control("fail", "{\"method\": \"" + method + "\", \"prefix\": \"" + prefix + "\", \"status\": " +
                            std::to_string(status) + ", \"throttle\": " +
                            (retryAfter < 0 ? std::string("null") : std::to_string(retryAfter)) +
                            ", \"count\": " + std::to_string(count) + "}");
    }
    void Slow(const std::string& prefix, double delayPer64KiB) const
    {
        Control("slow", "{\"prefix\": \"" + prefix + "\", \"delay\": " + std::to_string(delayPer64KiB) + "}");
    }
    // Seeds entries given as JSON objects; their ids in order.
    std::vector<std::string> Seed(const std::vector<std::string>& entries) const
    {
        std::string json = "{\"entries\": [";
        for (size_t i = 0; i < entries.size(); ++i) json += (i ? "," : "") + entries[i];
        jsonxx::Object answer;
        EXPECT_TRUE(answer.parse(Control("seed", json + "]}")));
        std::vector<std::string> ids;
        if (answer.has<jsonxx::Array>("ids"))
            for (const auto& v : answer.get<jsonxx::Array>("ids").values()) ids.push_back(WideToUtf8(v->get<jsonxx::WString>()));
        return ids;
    }
    std::vector<SItem> Items() const
    {
        jsonxx::Object answer;
        EXPECT_TRUE(answer.parse(Request("GET", Url() + "/_control/" + Id + "/items")));
        std::vector<SItem> items;
        for (const auto& v : answer.get<jsonxx::Array>("items").values()) {
            jsonxx::Object& o = v->get<jsonxx::Object>();
            SItem item;
            item.Id = Text(o, "id");
            item.Name = Text(o, "name");
            item.Parent = Text(o, "parent");
            item.Folder = o.get<jsonxx::Boolean>("folder");
            item.Trashed = o.get<jsonxx::Boolean>("trashed");
            item.Size = static_cast<long long>(o.get<jsonxx::Number>("size"));
            item.Mtime = o.get<jsonxx::Number>("mtime");
            items.push_back(item);
        }
        return items;
    }
    // The item named name below parent ("root"); Id empty when there is none.
    SItem Find(const std::string& name, const std::string& parent = "root") const
    {
        for (const SItem& item : Items())
            if (item.Name == name && item.Parent == parent)
                return item;
        return SItem();
    }
    std::string Content(const std::string& id) const
    {
        return Request("GET", Url() + "/_control/" + Id + "/content?id=" + id);
    }
    std::vector<SRequest> Log() const
    {
        jsonxx::Object answer;
        EXPECT_TRUE(answer.parse(Request("GET", Url() + "/_control/" + Id + "/log")));
        std::vector<SRequest> requests;
        for (const auto& value : answer.get<jsonxx::Array>("requests").values()) {
            jsonxx::Object& item = value->get<jsonxx::Object>();
            SRequest request;
            request.Method = Text(item, "method");
            request.Path = Text(item, "path");
            request.Port = Text(item, "port");
            request.Body = FromHex(Text(item, "body_head"));
            request.BodyLength = static_cast<long long>(item.get<jsonxx::Number>("body_length"));
            for (const auto& line : item.get<jsonxx::Array>("headers").values())
                request.Headers.push_back(WideToUtf8(line->get<jsonxx::WString>()));
            requests.push_back(request);
        }
        return requests;
    }
    // The logged requests whose path starts with prefix (and of method).
    std::vector<SRequest> Requests(const std::string& prefix, const std::string& method = "") const
    {
        std::vector<SRequest> matching;
        for (const SRequest& r : Log())
            if (r.PathStarts(prefix) && (method.empty() || r.Method == method))
                matching.push_back(r);
        return matching;
    }

    std::string Id, AccessToken, RefreshToken;

private:
    std::string m_peer;
};

// A free loopback port for a sign-in's redirect listener.
inline uint32_t FreePort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(s);
    return ntohs(address.sin_port);
}

// The user's browser in tests: fetches the authorization address as the
// drive's owner without following the redirect, then hands the Location it
// got to the listener. Rewrite may change that Location first.
struct SBrowser {
    const CFakeDrive* Drive = nullptr;
    int Opened = 0;
    std::string Url, Location;
    std::string (*Rewrite)(const std::string& location) = nullptr;

    // Makes this the browser the connector opens, signing in to drive.
    void Attach(CRest& connector, const CFakeDrive& drive)
    {
        Drive = &drive;
        connector.OpenBrowser = Open;
        connector.BrowserData = this;
    }

    static void Open(const std::string& url, void* data)
    {
        auto* browser = static_cast<SBrowser*>(data);
        ++browser->Opened;
        browser->Url = url;
        long status = 0;
        browser->Drive->Request("GET", url, "", &status, &browser->Location, {"X-Fake-Login: " + browser->Drive->Id});
        EXPECT_EQ(302, status) << url;
        std::string location = browser->Rewrite ? browser->Rewrite(browser->Location) : browser->Location;
        CURL* curl = curl_easy_init();
        std::string page;
        curl_easy_setopt(curl, CURLOPT_URL, location.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
};

// What a connector reports through its callbacks.
struct SRecorder {
    struct SListed {
        std::wstring Entry, Name;
        DWORD Attributes = 0;
        uint64_t Size = 0, Time = 0;
        bool IdMark = false;
    };
    std::vector<SListed> Entries;
    std::vector<std::wstring> Errors;
    std::vector<std::wstring> Notices;
    std::atomic<int> NoticeCount{0};
    std::vector<std::pair<std::string, std::string>> Tokens;
    std::vector<uint64_t> Progress;
    int StopAfter = -1;

    static bool List(const std::wstring& entry, WIN32_FIND_DATAW* record, void* data)
    {
        auto* r = static_cast<SRecorder*>(data);
        SListed listed;
        listed.Entry = entry;
        listed.Name = record->cFileName;
        listed.Attributes = record->dwFileAttributes;
        listed.IdMark = IsRemoteIdEntry(*record);
        listed.Size = (static_cast<uint64_t>(record->nFileSizeHigh) << 32) | record->nFileSizeLow;
        listed.Time = (static_cast<uint64_t>(record->ftLastWriteTime.dwHighDateTime) << 32) |
                      record->ftLastWriteTime.dwLowDateTime;
        r->Entries.push_back(listed);
        return r->StopAfter < 0 || static_cast<int>(r->Entries.size()) < r->StopAfter;
    }
    static void Error(int32_t code, const std::wstring& message, void* data)
    {
        EXPECT_EQ(0, code);
        static_cast<SRecorder*>(data)->Errors.push_back(message);
    }
    static void Token(const std::string& first, const std::string& second, void* data)
    {
        static_cast<SRecorder*>(data)->Tokens.emplace_back(first, second);
    }
    static void Notice(const std::wstring& message, void* data)
    {
        auto* r = static_cast<SRecorder*>(data);
        r->Notices.push_back(message);
        ++r->NoticeCount;
    }
    static bool OnProgress(uint64_t, uint64_t done, void* data)
    {
        static_cast<SRecorder*>(data)->Progress.push_back(done);
        return true;
    }
    void Attach(CRest& rest)
    {
        rest.ListCallback = List;
        rest.ListData = this;
        rest.ErrorCallback = Error;
        rest.TokenCallback = Token;
        rest.RetryCallback = Notice;
        rest.CallbackData = this;
        // Backing off takes milliseconds in tests; a Retry-After is kept.
        rest.Retry.FirstBackoffMs = 5;
    }
    // No reported text carries any of the secrets.
    void ExpectNoSecrets(const std::vector<std::string>& secrets) const
    {
        for (const std::wstring& e : Errors) {
            const std::string text = WideToUtf8(e);
            for (const std::string& secret : secrets) {
                if (!secret.empty()) {
                    EXPECT_EQ(std::string::npos, text.find(secret)) << text;
                }
            }
        }
    }
    std::string AllErrors() const
    {
        std::string all;
        for (const auto& e : Errors) all += WideToUtf8(e) + "\n";
        return all;
    }
};

// A connector a test signs in itself: its reports go to Seen (not to the
// fixture's recorder), and the browser it opens signs in to drive.
struct SWatchedSignIn {
    SRecorder Seen;
    SBrowser Browser;

    SWatchedSignIn(CRest& connector, const CFakeDrive& drive)
    {
        Seen.Attach(connector);
        Browser.Attach(connector, drive);
    }
};

inline SYSTEMTIME Utc(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    return st;
}

// 100 ns units since 1601 of a UTC time.
inline uint64_t Units(int year, int month, int day, int hour, int minute, int second)
{
    const SYSTEMTIME st = Utc(year, month, day, hour, minute, second);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

inline std::string Pattern(size_t n, int seed)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 4093) % 256);
    return bytes;
}

}  // namespace fakecloud
