// The browser sign-in's end on this machine: a listener on the loopback
// address that accepts the provider's redirect carrying this sign-in's state,
// answers the browser with a page, and hands the code to the connector.
#include <winsock2.h>
#include <windows.h>
#include <bcrypt.h>

#include <cstdio>

#include "HostKeys.h"
#include "RedirectRequest.h"
#include "Rest.h"

namespace {

const DWORD kAuthorizationWaitMs = 240000;
// One connection may take this long to send its request head.
const ULONGLONG kReceiveMs = 3000;
const DWORD kSliceMs = 100;
const size_t kRequestLimit = 40960;
const size_t kSendPiece = 10000;
const size_t kPageLimit = 4096;
// After the answer, what a client still sends is dropped for this long, up
// to this much.
const ULONGLONG kDrainMs = 1000;
const size_t kDrainLimit = 64 * 1024;
// Random bytes of the state and of the PKCE code verifier (32 bytes give
// the verifier's 43 characters, RFC 7636 section 4.1).
const size_t kStateBytes = 16;
const size_t kVerifierBytes = 32;

const char kErrorPage[] =
    "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n \t<html><body><html><body><div style=\"margin-bottom: "
    "120px;\"><span style=\"display: none;\">.</span></div>\t<center><span style=\"color: #990000;font-family: "
    "Segoe UI; font-size: 22px;\">Quillmere Was Not Authorized</span><br />\t<span style=\"color: grey;font-family: "
    "Segoe UI; font-size: 15px;\">Error: %s</span></body></center></html>";
const char kSuccessPage[] =
    "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n \t<html><body><div style=\"margin-bottom: "
    "120px;\"><span style=\"display: none;\">.</span></div>\t<center><span style=\"color: #006400;font-family: "
    "Segoe UI; font-size: 22px;\">Quillmere Was Successfully Authorized</span><br />\t<span style=\"color: "
    "grey;font-family: Segoe UI; font-size: 15px;\">This browser window is no longer needed.</span></body></center>"
    "</html>";
// Shown for any request that is not this sign-in's redirect.
const char kStrayRequestText[] = "invalid request";

std::string ErrorPage(const std::string& escapedValue)
{
    const size_t fixed = sizeof kErrorPage - 1 - 2;
    std::string value = escapedValue.substr(0, kPageLimit - 1 - fixed);
    // Never cut inside an entity or a UTF-8 sequence.
    const size_t amp = value.rfind('&');
    if (amp != std::string::npos && value.find(';', amp) == std::string::npos)
        value.erase(amp);
    while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.pop_back();
    if (!value.empty() && static_cast<unsigned char>(value.back()) >= 0xC0)
        value.pop_back();
    std::string page(kErrorPage);
    page.replace(page.find("%s"), 2, value);
    return page;
}

bool StopSignalled(HANDLE stop) { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }

// Receives until the end of the request head, the size limit, the time
// limit or a stop; false for anything but a complete head.
bool ReceiveHead(SOCKET s, HANDLE stop, std::string& request)
{
    const ULONGLONG deadline = GetTickCount64() + kReceiveMs;
    char buffer[4096];
    while (GetTickCount64() < deadline && !StopSignalled(stop)) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        timeval slice = {0, static_cast<long>(kSliceMs * 1000)};
        const int ready = select(0, &readable, nullptr, nullptr, &slice);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        const int n = recv(s, buffer, static_cast<int>(std::min(sizeof buffer, kRequestLimit - request.size() + 1)), 0);
        if (n == 0)
            return false;
        if (n < 0) {
            if (WSAGetLastError() == WSAEWOULDBLOCK)
                continue;
            return false;
        }
        request.append(buffer, static_cast<size_t>(n));
        if (request.size() > kRequestLimit)
            return false;
        if (request.find("\r\n\r\n") != std::string::npos)
            return true;
    }
    return false;
}

void SendAll(SOCKET s, const std::string& answer)
{
    u_long blocking = 0;
    ioctlsocket(s, FIONBIO, &blocking);
    DWORD timeout = 3000;
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    size_t sent = 0;
    while (sent < answer.size()) {
        const int piece = static_cast<int>(std::min(kSendPiece, answer.size() - sent));
        const int n = send(s, answer.data() + sent, piece, 0);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

// Ends the connection after the answer: our side first says it is done,
// then the browser closes, so the port is free again at once (the side
// that closes first keeps the address busy for a while). What the client
// still sends is read and dropped for a bounded time and amount only: a
// client that keeps sending never holds the listener.
void CloseAfterAnswer(SOCKET s)
{
    shutdown(s, SD_SEND);
    const ULONGLONG deadline = GetTickCount64() + kDrainMs;
    size_t drained = 0;
    char drain[512];
    for (ULONGLONG now = GetTickCount64(); now < deadline && drained < kDrainLimit; now = GetTickCount64()) {
        const DWORD timeout = static_cast<DWORD>(deadline - now);
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
        const int n = recv(s, drain, sizeof drain, 0);
        if (n <= 0)
            break;
        drained += static_cast<size_t>(n);
    }
    closesocket(s);
}

// The next waiting connection on any of the listening sockets.
SOCKET AcceptWaiting(const SocketHolder* const* listeners, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (!listeners[i]->IsOpen())
            continue;
        const SOCKET connection = accept(listeners[i]->Handle(), nullptr, nullptr);
        if (connection != INVALID_SOCKET)
            return connection;
    }
    return INVALID_SOCKET;
}

// The unpadded base64url form (RFC 4648 section 5) PKCE uses.
std::string Base64Url(const std::string& bytes)
{
    std::string text = Base64Encode(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

}  // namespace

std::string CRest::RedirectUri() const { return "http://localhost:" + std::to_string(RedirectPort); }

bool SystemRandomBytes(unsigned char* bytes, size_t count)
{
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool CRest::NewSignInSecrets()
{
    m_expectedState.clear();
    m_codeVerifier.clear();
    unsigned char state[kStateBytes] = {};
    unsigned char verifier[kVerifierBytes] = {};
    if (!RandomBytes || !RandomBytes(state, sizeof state) || !RandomBytes(verifier, sizeof verifier)) {
        // Guessable values would let any page hand this sign-in its code.
        ReportError(L"Authorization Error: the system's random source failed");
        return false;
    }
    static const char digits[] = "0123456789abcdef";
    for (unsigned char b : state) {
        m_expectedState += digits[b >> 4];
        m_expectedState += digits[b & 15];
    }
    m_codeVerifier = Base64Url(std::string(reinterpret_cast<const char*>(verifier), sizeof verifier));
    return true;
}

std::string CRest::SignInQuery() const
{
    return "&state=" + m_expectedState + "&code_challenge=" + Base64Url(Sha256(m_codeVerifier)) +
           "&code_challenge_method=S256";
}

std::string CRest::CodeVerifierField() const
{
    return m_codeVerifier.empty() ? std::string() : "&code_verifier=" + m_codeVerifier;
}

void CRest::RunRedirectListener()
{
    const SocketHolder* const listeners[] = {&Listener, &Listener6};
    WSAEVENT incoming = WSACreateEvent();
    for (const SocketHolder* listener : listeners)
        if (listener->IsOpen())
            WSAEventSelect(listener->Handle(), incoming, FD_ACCEPT);
    for (;;) {
        HANDLE events[2] = {m_listenerStop.Handle(), incoming};
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            break;
        WSAResetEvent(incoming);
        const SOCKET connection = AcceptWaiting(listeners, 2);
        if (connection == INVALID_SOCKET)
            continue;
        // Another connection waiting meanwhile wakes the next round.
        WSASetEvent(incoming);
        // The accepted socket inherits the event selection: undo it.
        WSAEventSelect(connection, nullptr, 0);
        u_long nonBlocking = 1;
        ioctlsocket(connection, FIONBIO, &nonBlocking);

        std::string request;
        const bool complete = ReceiveHead(connection, m_listenerStop.Handle(), request);
        if (StopSignalled(m_listenerStop.Handle())) {
            closesocket(connection);
            break;
        }
        const SRedirectRequest redirect = ParseRedirectRequest(request, complete, m_expectedState);
        bool finished = true;
        if (redirect.Kind == REDIRECT_CODE) {
            SendAll(connection, kSuccessPage);
            m_receivedCode = redirect.Code;
        } else if (redirect.Kind == REDIRECT_DENIED) {
            SendAll(connection, ErrorPage(HtmlEscape(redirect.Error)));
        } else {
            SendAll(connection, ErrorPage(kStrayRequestText));
            finished = false;
        }
        CloseAfterAnswer(connection);
        if (finished) {
            Request.assign(request.begin(), request.end());
            Request.push_back('\0');
            break;
        }
    }
    for (const SocketHolder* listener : listeners)
        if (listener->IsOpen())
            WSAEventSelect(listener->Handle(), nullptr, 0);
    WSACloseEvent(incoming);
    ListenerDone.Set();
}

int32_t CRest::WaitForAuthorization()
{
    if (AbortEvent) {
        // The abort event first: it wins when both are set.
        HANDLE events[2] = {AbortEvent->Handle(), ListenerDone.Handle()};
        const DWORD w = WaitForMultipleObjects(2, events, FALSE, kAuthorizationWaitMs);
        if (w == WAIT_OBJECT_0)
            return CLOUD_ABORTED;
        if (w == WAIT_OBJECT_0 + 1)
            return CLOUD_OK;
        return CLOUD_FAILED;
    }
    return WaitForSingleObject(ListenerDone.Handle(), kAuthorizationWaitMs) == WAIT_TIMEOUT ? CLOUD_FAILED
                                                                                              : CLOUD_OK;
}

void CRest::StopListener()
{
    if (!ListenerThread)
        return;
    // The listener watches this event between short waits and ends by
    // itself; nothing is closed under it and no thread is terminated.
    m_listenerStop.Set();
    WaitForSingleObject(ListenerThread, INFINITE);
    CloseHandle(ListenerThread);
    ListenerThread = nullptr;
}

void CRest::StartListenerThread()
{
    if (ListenerThread) {
        CloseHandle(ListenerThread);
        ListenerThread = nullptr;
    }
    ListenerThread = CreateThread(
        nullptr, 0,
        [](void* self) -> DWORD {
            static_cast<CRest*>(self)->RunRedirectListener();
            return 0;
        },
        this, 0, nullptr);
}

bool CRest::ListenOnLoopback()
{
    CreateHeldSocket(Listener, AF_INET);
    if (!Listener.IsOpen() || !BindAndListen(Listener, RedirectPort))
        return false;
    // The browser may reach "localhost" as ::1 first: listen there too. A
    // machine without IPv6 loopback has only the IPv4 listener; a program
    // of another user on [::1] at our port would be handed the code, so
    // then there is no sign-in.
    CreateHeldSocket(Listener6, AF_INET6);
    if (!Listener6.IsOpen())
        return true;
    if (BindAndListen(Listener6, RedirectPort))
        return true;
    const int error = WSAGetLastError();
    CloseHeldSocket(Listener6);
    return error == WSAEADDRNOTAVAIL || error == WSAEAFNOSUPPORT;
}

void CRest::CloseListeners()
{
    CloseHeldSocket(Listener);
    CloseHeldSocket(Listener6);
}

int32_t CRest::RunSignIn(const std::string& authorizeUrl, std::string& code)
{
    code.clear();
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return CLOUD_FAILED;
    StopListener();
    if (m_expectedState.empty() || !ListenOnLoopback()) {
        CloseListeners();
        WSACleanup();
        return CLOUD_FAILED;  // the browser is not opened
    }
    ListenerDone.Reset();
    m_listenerStop.Reset();
    if (Aborted)  // a cancel that came before the listener existed
        m_listenerStop.Set();
    m_receivedCode.clear();
    Request.clear();
    StartListenerThread();
    if (!ListenerThread) {
        CloseListeners();
        WSACleanup();
        return CLOUD_FAILED;
    }
    if (OpenBrowser)
        OpenBrowser(authorizeUrl, BrowserData);
    const int32_t waited = WaitForAuthorization();
    StopListener();
    CloseListeners();
    WSACleanup();
    if (waited != CLOUD_OK)
        return waited;
    code = m_receivedCode;
    return code.empty() ? CLOUD_FAILED : CLOUD_OK;
}
