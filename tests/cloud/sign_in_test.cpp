// The browser sign-in end to end: the connector's listener on this machine,
// a stand-in browser that fetches the fake provider's authorization page,
// follows its redirect to the listener and reads the page it gets back, and
// the requests a stray or hostile page could send to the listener.
// Test peers: dropbox
#include <winsock2.h>
#include <ws2tcpip.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "FakeDropbox.h"
#include "LoopbackSockets.h"

using fakedropbox::SAccount;

namespace {

// Compared whole with the page the browser received, so any change to the listener's page, even to
// the leading space and the tabs, needs the same change here.
const char kSuccessBody[] =
    " \t<html><body><div style=\"margin-bottom: 120px;\"><span style=\"display: none;\">.</span></div>\t<center><span "
    "style=\"color: #006400;font-family: Segoe UI; font-size: 22px;\">Quillmere Was Successfully Authorized</span><br "
    "/>\t<span style=\"color: grey;font-family: Segoe UI; font-size: 15px;\">This browser window is no longer "
    "needed.</span></body></center></html>";

// A port nobody listens on right now.
uint32_t FreePort()
{
    SWinsock winsock;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Port 0 makes the system choose a free port, which getsockname then reads back in network
    // byte order.
    sockaddr_in address = LoopbackAddress(0);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // Closed before the number is returned, so that the connector's listener can bind the port
    // itself.
    closesocket(s);
    return ntohs(address.sin_port);
}

// A socket bound to the loopback port, or INVALID_SOCKET when it is taken.
SOCKET BindPort(uint32_t port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = LoopbackAddress(port);
    // No address reuse option is set, so the bind fails while another socket holds the port. The
    // tests use this both to occupy a port and to prove that the listener gave it up. The caller
    // closes the socket it gets.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    listen(s, 1);
    return s;
}

// A socket bound to the port of ::1, or INVALID_SOCKET when it is taken.
SOCKET BindPort6(uint32_t port)
{
    SOCKET s = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in6 address = {};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    address.sin6_port = htons(static_cast<u_short>(port));
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    listen(s, 1);
    return s;
}

// Connects over 127.0.0.1. The caller owns the socket; INVALID_SOCKET means that no connection
// could be made.
SOCKET Connect(uint32_t port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = LoopbackAddress(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    // Winsock takes this timeout as a DWORD in milliseconds. Each recv gives up after 10 seconds,
    // so a listener that never answers fails a check instead of hanging the test.
    DWORD timeout = 10000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    return s;
}

// Sends raw bytes to the listener and reads its answer to the end.
std::string RawRequest(uint32_t port, const std::string& bytes)
{
    SOCKET s = Connect(port);
    if (s == INVALID_SOCKET)
        return "<no connection>";
    size_t sent = 0;
    // send may take less than it was offered, so the loop goes on from what went out. A request of
    // more than 100 KB needs at least two rounds of 65536 bytes. When the listener closes early
    // the sending stops, but an answer is still looked for.
    while (sent < bytes.size()) {
        const int n = send(s, bytes.data() + sent, static_cast<int>(std::min<size_t>(bytes.size() - sent, 65536)), 0);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    // Collects until the peer closes, the connection breaks or the timeout passes. An empty result
    // therefore means a connection that gave no page, unlike the marker text returned when there
    // was no connection at all.
    std::string answer;
    char buffer[4096];
    int n;
    while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
    closesocket(s);
    return answer;
}

// Returns the raw text after the first "key=", without percent-decoding, or an empty string when
// the key is absent. From "/?code=abc&state=xyz" the key "code" gives "abc" and "state" gives
// "xyz".
std::string QueryValue(const std::string& url, const std::string& key)
{
    const size_t at = url.find(key + "=");
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size() + 1;
    // For the last parameter find returns npos; npos - start still exceeds what is left, so substr
    // runs to the end of the address.
    return url.substr(start, url.find('&', start) - start);
}

// The user's browser: fetches the authorization address as the account's
// owner, follows the redirect to the listener and keeps the page.
struct SBrowser {
    // Sent to the provider in the X-Fake-Login header to say whose account is signing in.
    std::string Login;
    uint32_t Port = 0;
    // Counts the calls of Open, so 0 after Authorize shows that the sign-in ended before a browser
    // was opened.
    int Opened = 0;
    std::vector<std::string> Urls;
    std::string Location;
    std::string Page;
    // Run before the real redirect, with the address the connector opened.
    std::function<void(const std::string& url)> Before;
    // Replaces the real redirect when set.
    std::function<void(const std::string& url)> Instead;
    SOCKET Observed = INVALID_SOCKET;
    CRest* Connector = nullptr;
    sockaddr_in ListenerAddress = {};

    // The connector calls this through OpenBrowser, with BrowserData as data. The address is
    // recorded first, then Before runs, then either Instead or the real sign-in, so a test can
    // send its own requests ahead of the genuine redirect.
    static void Open(const std::string& url, void* data)
    {
        auto* browser = static_cast<SBrowser*>(data);
        ++browser->Opened;
        browser->Urls.push_back(url);
        // The listener's address has to be read here, while the sign-in is under way and its
        // socket is open; a test checks it after Authorize has returned.
        if (browser->Connector) {
            int length = sizeof browser->ListenerAddress;
            getsockname(browser->Connector->Listener.Handle(), reinterpret_cast<sockaddr*>(&browser->ListenerAddress),
                        &length);
        }
        if (browser->Before)
            browser->Before(url);
        if (browser->Instead) {
            browser->Instead(url);
            return;
        }
        browser->FollowSignIn(url);
    }

    // Plays the two steps of a browser separately. curl does not follow redirects unless told to,
    // so the first transfer stops at the provider's answer, and the redirect address is then
    // fetched by Get, without the login header.
    void FollowSignIn(const std::string& url)
    {
        CURL* curl = curl_easy_init();
        std::string ignored;
        const std::string ca = fakedropbox::CaFile();
        curl_slist* headers = curl_slist_append(nullptr, ("X-Fake-Login: " + Login).c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, fakedropbox::Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ignored);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        EXPECT_EQ(CURLE_OK, curl_easy_perform(curl));
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        // The string belongs to the curl handle, so it is copied before the cleanup below. It is
        // null when the provider's answer was no redirect.
        Location = location ? location : "";
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        // A failed ASSERT leaves only this function, not the test: the failure is recorded with
        // the provider's answer, and Page keeps its earlier value.
        ASSERT_FALSE(Location.empty()) << ignored;
        Page = Get(Location, Resolve);
    }

    // How the browser resolves "localhost" for the redirect.
    long Resolve = CURL_IPRESOLVE_V4;

    // A plain GET on the listener; the page's body.
    static std::string Get(const std::string& url, long resolve = CURL_IPRESOLVE_V4)
    {
        CURL* curl = curl_easy_init();
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, fakedropbox::Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, resolve);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return body;
    }
};

// Keeps what the connector reports through its callbacks, in order of arrival. In a successful
// sign-in a call carries the access token first and the refresh grant second.
struct STokens {
    std::vector<std::pair<std::string, std::string>> Calls;
    std::vector<std::wstring> Errors;
    static void Token(const std::string& first, const std::string& second, void* data)
    {
        static_cast<STokens*>(data)->Calls.emplace_back(first, second);
    }
    static void Error(int32_t, const std::wstring& message, void* data)
    {
        static_cast<STokens*>(data)->Errors.push_back(message);
    }
};

// Each test gets its own account, port and connector. The connector holds plain pointers to
// browser and tokens, which are destroyed before it, so a sign-in must have ended when the test
// body returns.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so without the peer no test
        // goes on to sign in.
        ASSERT_FALSE(fakedropbox::Api().empty()) << "dropbox peer not running";
        account = SAccount::Make();
        account.Connect(dropbox, false);
        port = FreePort();
        dropbox.Initialize(QLM_DROPBOX_APP_KEY, QLM_DROPBOX_APP_SECRET, port);
        browser.Login = account.Id;
        browser.Port = port;
        browser.Connector = &dropbox;
        dropbox.OpenBrowser = SBrowser::Open;
        dropbox.BrowserData = &browser;
        dropbox.TokenCallback = STokens::Token;
        dropbox.ErrorCallback = STokens::Error;
        dropbox.CallbackData = &tokens;
    }

    // Builds an address on the listener's root path. The query goes in as it is, so the caller
    // percent-encodes it.
    std::string Listener(const std::string& query) const
    {
        return "http://localhost:" + std::to_string(port) + "/?" + query;
    }

    // Declared first, so that it is constructed before the other members and destroyed after them.
    SWinsock winsock;
    SAccount account;
    CDropBox dropbox;
    uint32_t port = 0;
    SBrowser browser;
    STokens tokens;
};

}  // namespace

TEST_F(SignInTest, TheBrowserSignInEndsWithTokensAndAFreePort)
{
    std::vector<std::string> credentials;
    // With false as the second argument the sign-in goes through the browser. The result is 0 on
    // success, 1 when the abort event ends the wait and 2 for a failure or a cancel.
    ASSERT_EQ(0, dropbox.Authorize(credentials, false));
    ASSERT_EQ(1u, browser.Urls.size());
    const std::string& url = browser.Urls[0];
    EXPECT_EQ(0u, url.find(fakedropbox::Api() + "/oauth2/authorize?response_type=code&"));
    EXPECT_EQ(QLM_DROPBOX_APP_KEY, QueryValue(url, "client_id"));
    EXPECT_EQ("http://localhost:" + std::to_string(port), QueryValue(url, "redirect_uri"));
    EXPECT_EQ("offline", QueryValue(url, "token_access_type"));
    // The state ties a redirect to the sign-in that asked for it, so it has to be too long to
    // guess.
    EXPECT_GE(QueryValue(url, "state").size(), 32u);
    EXPECT_EQ(kSuccessBody, browser.Page);
    EXPECT_EQ(htonl(INADDR_LOOPBACK), browser.ListenerAddress.sin_addr.s_addr);
    const auto exchanges = account.Requests("/oauth2/token");
    ASSERT_EQ(1u, exchanges.size());
    // PKCE joins two messages: the challenge in the address the browser opened must match the
    // verifier in the token request.
    fakeservice::ExpectPkce(url, exchanges[0].Body);

    // The order matters to callers: the refresh grant with its mark comes first, then an empty
    // string, then the access token.
    ASSERT_EQ(3u, credentials.size());
    const std::string grant = credentials[0];
    EXPECT_EQ(0u, grant.find(CDropBox::kRefreshTokenMark));
    EXPECT_EQ("", credentials[1]);
    EXPECT_FALSE(credentials[2].empty());
    ASSERT_EQ(1u, tokens.Calls.size());
    EXPECT_EQ(credentials[2], tokens.Calls[0].first);
    EXPECT_EQ(grant, tokens.Calls[0].second);
    // The token works.
    EXPECT_EQ(0, dropbox.ListFolder(L""));

    // The port is free again at once, and a second sign-in uses a new state.
    SOCKET again = BindPort(port);
    EXPECT_NE(INVALID_SOCKET, again);
    // Has to be closed before the second sign-in, which binds the same port.
    closesocket(again);
    std::vector<std::string> second;
    ASSERT_EQ(0, dropbox.Authorize(second, false));
    ASSERT_EQ(2u, browser.Urls.size());
    EXPECT_NE(QueryValue(browser.Urls[0], "state"), QueryValue(browser.Urls[1], "state"));
    EXPECT_NE(credentials[2], second[2]);
    EXPECT_TRUE(tokens.Errors.empty());
}

TEST_F(SignInTest, StrayAndForgedRequestsNeitherDeliverACodeNorEndTheSignIn)
{
    std::vector<std::string> answers;
    SOCKET silent = INVALID_SOCKET;
    browser.Before = [&](const std::string& url) {
        // Two of the requests below, the POST and the overlong GET, carry the genuine state, so a
        // check of the state alone would not turn them away.
        const std::string state = QueryValue(url, "state");
        const std::string forged = "GET /?code=forged-code&state=";
        answers.push_back(RawRequest(port, forged + "another HTTP/1.1\r\nHost: localhost\r\n\r\n"));
        answers.push_back(RawRequest(port, "GET /?code=forged-code HTTP/1.1\r\nHost: localhost\r\n\r\n"));
        answers.push_back(RawRequest(port, "GET /favicon.ico HTTP/1.1\r\nHost: localhost\r\n\r\n"));
        answers.push_back(RawRequest(port, "POST /?code=forged-code&state=" + state + " HTTP/1.1\r\n\r\n"));
        answers.push_back(RawRequest(port, "GET /?code=forged-code&state=" + state + "&" +
                                               std::string(100 * 1024, 'x') + " HTTP/1.1\r\n\r\n"));
        answers.push_back(RawRequest(port, "garbage\r\n\r\n"));
        // A connection that says nothing, left open through the real redirect.
        silent = Connect(port);
    };
    std::vector<std::string> credentials;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, dropbox.Authorize(credentials, false));
    // The silent connection is still open during the real redirect; a listener that waited for it
    // without limit would miss this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    if (silent != INVALID_SOCKET)
        closesocket(silent);
    for (const std::string& answer : answers) {
        // The error page, or a connection closed without one.
        if (!answer.empty()) {
            EXPECT_NE(std::string::npos, answer.find("Quillmere Was Not Authorized")) << answer.substr(0, 200);
            EXPECT_NE(std::string::npos, answer.find("Error: invalid request")) << answer.substr(0, 200);
        }
    }
    EXPECT_EQ(kSuccessBody, browser.Page);
    // Only the real code reached the token endpoint.
    const auto exchanges = account.Requests("/oauth2/token");
    ASSERT_EQ(1u, exchanges.size());
    // Every forged request carried the code "forged-code", so this text in the token request would
    // show that one of them was taken.
    EXPECT_EQ(std::string::npos, exchanges[0].Body.find("forged"));
    EXPECT_EQ("authorization_code", QueryValue("?" + exchanges[0].Body, "grant_type"));
}

TEST_F(SignInTest, DeniedAccessShowsOnlyTheEscapedErrorAndEndsAtOnce)
{
    account.Control("set", "{\"deny\": true}");
    std::vector<std::string> credentials;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(std::string::npos, browser.Page.find("Quillmere Was Not Authorized"));
    // The closing tag is part of the search, so nothing may follow the error code on the page.
    EXPECT_NE(std::string::npos, browser.Page.find("Error: access_denied</span>"));
    EXPECT_EQ(std::string::npos, browser.Page.find("chose"));  // the description is not shown
    EXPECT_TRUE(account.Requests("/oauth2/token").empty());

    // A crafted error value is shown as text, never as markup.
    browser.Instead = [&](const std::string& url) {
        // The encoded value decodes to <script>alert(1)</script>. It comes with the genuine state,
        // so that the listener takes it as the provider's answer and puts it on the page, where
        // the angle brackets must appear as entities.
        browser.Page = SBrowser::Get(Listener("error=%3Cscript%3Ealert(1)%3C%2Fscript%3E&state=" +
                                              QueryValue(url, "state")));
    };
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(std::string::npos, browser.Page.find("Error: &lt;script&gt;alert(1)&lt;/script&gt;</span>"))
        << browser.Page;
    EXPECT_EQ(std::string::npos, browser.Page.find("<script"));
}

TEST_F(SignInTest, ATakenPortFailsWithoutOpeningTheBrowser)
{
    // Held until Authorize returns. The browser must stay closed because a redirect to this port
    // would reach the other program.
    SOCKET taken = BindPort(port);
    ASSERT_NE(INVALID_SOCKET, taken);
    std::vector<std::string> credentials;
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_EQ(0, browser.Opened);
    closesocket(taken);
}

TEST_F(SignInTest, TheAbortEventOrACancelEndsTheWait)
{
    // The event is set before the sign-in starts and the browser does nothing, so no redirect
    // arrives and the event has to end the wait, with result 1.
    CXEvent abort;
    abort.Set();
    dropbox.AbortEvent = &abort;
    browser.Instead = [](const std::string&) {};
    std::vector<std::string> credentials;
    EXPECT_EQ(1, dropbox.Authorize(credentials, false));
    EXPECT_EQ(nullptr, dropbox.ListenerThread);

    // AbortEvent still points to this event; left set, it would end the second sign-in before the
    // cancel could.
    abort.Reset();
    std::thread canceller;
    browser.Instead = [&](const std::string&) {
        // Authorize keeps the test's thread busy, so the cancel comes from another one, half a
        // second later, when the wait should be under way.
        canceller = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            dropbox.Cancel();
        });
    };
    const auto start = std::chrono::steady_clock::now();
    // EXPECT and not ASSERT: an early return here would destroy a thread that is not joined, which
    // ends the whole program.
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    canceller.join();
    EXPECT_EQ(nullptr, dropbox.ListenerThread);
    SOCKET again = BindPort(port);
    EXPECT_NE(INVALID_SOCKET, again);
    closesocket(again);
    EXPECT_TRUE(tokens.Errors.empty());
}

TEST_F(SignInTest, WithoutBrowserNeitherCodeNorTokenFails)
{
    // Three empty strings fill the places of grant, second value and token. With true no browser
    // may open, and the empty log shows that the provider was not asked either.
    std::vector<std::string> credentials = {"", "", ""};
    EXPECT_EQ(2, dropbox.Authorize(credentials, true));
    EXPECT_EQ(0, browser.Opened);
    EXPECT_TRUE(account.Log().empty());
}

// "localhost" may reach the listener as ::1 (browsers try it first): the
// sign-in completes that way too, and a port another program holds on ::1
// ends the sign-in before the browser opens, as on 127.0.0.1.
TEST_F(SignInTest, TheListenerAnswersOnBothLoopbackAddresses)
{
    browser.Resolve = CURL_IPRESOLVE_V6;
    std::vector<std::string> credentials;
    ASSERT_EQ(0, dropbox.Authorize(credentials, false));
    EXPECT_EQ(kSuccessBody, browser.Page);
    EXPECT_EQ(1u, account.Requests("/oauth2/token").size());

    SOCKET taken = BindPort6(port);
    ASSERT_NE(INVALID_SOCKET, taken);
    credentials.clear();
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_EQ(1, browser.Opened);
    closesocket(taken);
    // Neither address is left bound.
    SOCKET again = BindPort(port);
    EXPECT_NE(INVALID_SOCKET, again);
    closesocket(again);
    again = BindPort6(port);
    EXPECT_NE(INVALID_SOCKET, again);
    closesocket(again);
}

TEST_F(SignInTest, AFailingRandomSourceEndsTheSignInBeforeTheBrowserOpens)
{
    // Stands in for a random source that fails. Without random bytes there is no state worth
    // sending, so the sign-in must stop before the browser or the provider sees anything.
    dropbox.RandomBytes = [](unsigned char*, size_t) { return false; };
    std::vector<std::string> credentials;
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));
    EXPECT_EQ(0, browser.Opened);
    ASSERT_EQ(1u, tokens.Errors.size());
    EXPECT_EQ(L"Authorization Error: the system's random source failed", tokens.Errors[0]);
    EXPECT_TRUE(account.Log().empty());
}

// A client that never stops sending, after a stray request and after the
// real redirect: each is answered and dropped within a bounded time.
TEST_F(SignInTest, AClientThatKeepsSendingDoesNotHoldTheListener)
{
    std::atomic<bool> done{false};
    std::vector<std::thread> senders;
    // Sends the request once, then 100 bytes every 50 ms, about 2000 bytes a second, until done is
    // set or the listener drops the connection. The pauses are short, so a limit on silence alone
    // would not end it.
    auto keepSending = [&](const std::string& head) {
        SOCKET s = Connect(port);
        if (s == INVALID_SOCKET)
            return;
        send(s, head.data(), static_cast<int>(head.size()), 0);
        const std::string more(100, 'x');
        while (!done && send(s, more.data(), static_cast<int>(more.size()), 0) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        closesocket(s);
    };
    browser.Before = [&](const std::string&) {
        senders.emplace_back(keepSending, "GET /favicon.ico HTTP/1.1\r\nHost: localhost\r\n\r\n");
        // Gives the stray request time to reach the listener before the real redirect follows.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    std::vector<std::string> credentials;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, dropbox.Authorize(credentials, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(kSuccessBody, browser.Page);

    // The real redirect from a browser that goes on sending after it.
    browser.Instead = [&](const std::string& url) {
        // The state is genuine, so the listener accepts the code and the failure comes from the
        // provider. Before is still set, so a stray sender runs in this sign-in too.
        senders.emplace_back(keepSending, "GET /?code=" + std::string("any") + "&state=" + QueryValue(url, "state") +
                                              " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    };
    credentials.clear();
    const auto second = std::chrono::steady_clock::now();
    EXPECT_EQ(2, dropbox.Authorize(credentials, false));  // the fake knows no code "any"
    EXPECT_LT(std::chrono::steady_clock::now() - second, std::chrono::seconds(20));
    // Must come before the joins: a sender whose connection still takes data stops only when it
    // sees this.
    done = true;
    for (std::thread& sender : senders) sender.join();
}
