// The common base of the cloud connectors: one transfer handle per connector
// for all its HTTPS requests (texts in memory, or streamed from and to
// files), the browser sign-in's redirect listener and the wait for it. It
// knows nothing of any provider: the connectors build addresses, headers and
// bodies and read the answers.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Cloud.h"
#include "RetryPolicy.h"
#include "SocketHolder.h"
#include "XEvent.h"
#include "jsonxx.h"

typedef void CURL;
class CDownloadWriter;

// The system's cryptographic random source; false when it fails.
bool SystemRandomBytes(unsigned char* bytes, size_t count);

// Opens an address in the user's browser (the default uses the shell).
using BrowserOpener = void (*)(const std::string& url, void* data);
void OpenInShellBrowser(const std::string& url, void* data);

class CRest : public CCloud {
public:
    CRest();
    ~CRest() override;

    // --- CCloud ---
    // 0 the listener answered, 1 AbortEvent was signalled, 2 time-out.
    int32_t WaitForAuthorization() override;
    // Ends a listener that is still waiting and waits for its thread.
    void StopListener() override;
    // Callable from any thread: the running request ends with 42 and a
    // waiting listener stops.
    void Cancel() override;
    void Initialize(const char* clientId, const char* clientSecret, uint32_t redirectPort) override;
    int32_t SetProperty(const std::wstring&, const std::string&, const std::string&) override { return CLOUD_OK; }

    virtual int32_t GlobalInit();
    // The listener thread's body.
    virtual void RunRedirectListener();
    // The id of the root folder ("" when the connector works by path).
    virtual int32_t GetRootId(std::string& id) = 0;
    // One item's metadata as JSON (into Json, or into target where the
    // connector says so).
    virtual int32_t GetMetadata(const std::string& pathOrId, jsonxx::Object* target) = 0;
    virtual int32_t LoadJson(const std::string& text) = 0;

    // A request whose body and answer are texts in memory. Verbs: GET, POST
    // (a null body sends an empty one), PUT and PATCH (the body uploaded),
    // any other (DELETE) without a body. 0, a transfer-library code, 2 when
    // no handle can be made, or 42 when cancelled. The HTTP status is in
    // Status.
    int32_t PerformRequest(const std::wstring& url, const char* verb, const std::vector<std::string>* headers,
                           const std::string* body, std::string& response);
    // A streamed request (GET, POST, PUT, PATCH). With a response text the
    // body is size bytes: head, then the file's next bytes from its current
    // position, then tail; without one the answer is written to the file. Answers with a
    // status of 400 or more never reach the file: their text goes to
    // ErrorBody. Results as PerformRequest.
    int32_t PerformTransfer(const std::wstring& url, const char* verb, const std::vector<std::string>* headers,
                            FILE* file, const std::string* head, const std::string* tail, uint64_t size,
                            std::string* response);
    // The UTF-8 address handed to the transfer library; with EscapeUrl every
    // segment between '/', ':' and '?' is percent-escaped.
    std::string BuildUrl(const std::wstring& url) const;
    // The streamed upload's body: UploadHead, then UploadFile, then
    // UploadTail, as far as room allows; progress counts the file's bytes.
    // The bytes placed, or CURL_READFUNC_ABORT when ProgressCallback says stop.
    size_t ReadUploadParts(char* buffer, size_t room);

    // --- fields ---
    HANDLE ListenerThread = nullptr;
    SocketHolder Listener;   // on 127.0.0.1
    SocketHolder Listener6;  // on ::1, where the machine has it
    std::string ClientId;
    std::string ClientSecret;
    jsonxx::Object Json;      // the last JSON answer a connector parsed
    std::vector<char> Request;  // the browser request the listener accepted
    uint32_t RedirectPort = 5491;
    CXEvent ListenerDone{true, false};
    bool EscapeUrl = true;
    std::string UserAgent = "Quillmere";
    std::map<std::string, std::string> ResponseHeaders;  // of the last answer; values keep their line end
    int32_t Status = 0;   // of the last status line received
    std::string UploadHead;
    std::string UploadTail;
    FILE* UploadFile = nullptr;
    uint8_t UploadState = 0;  // 0 head text, 1 file, 2 tail text
    CDownloadWriter* DownloadFile = nullptr;  // a streamed download's writer to its file
    CURL* Handle = nullptr;
    uint64_t TransferTotal = 0;
    uint64_t TransferDone = 0;
    // Bytes of UploadFile still to send; all ones: up to the file's end.
    uint64_t UploadFileLeft = ~0ull;
    // One chunk of a larger upload: progress starts at ProgressBase and runs
    // toward ProgressTotal (the whole file) instead of the chunk's size.
    uint64_t ProgressBase = 0;
    uint64_t ProgressTotal = 0;
    std::string ErrorBody;  // the text of a streamed download's failed answer

    // --- test seams, reached by no setting ---
    // CA file of the peers' certificates; empty: the system's root store
    // (under Wine, the host's CA bundle).
    std::string CaFile;
    // A request on which nothing moves for this long fails (time-out).
    long StallSeconds = 120;
    BrowserOpener OpenBrowser = OpenInShellBrowser;
    void* BrowserData = nullptr;
    // Fills bytes with random ones; false when the source fails.
    bool (*RandomBytes)(unsigned char* bytes, size_t count) = SystemRandomBytes;
    // How requests meet throttling and server trouble.
    SRetryPolicy Retry;

protected:
    // A connector operation starts: an earlier cancel no longer counts.
    void BeginOperation()
    {
        Aborted = false;
        m_retryWaitStop.Reset();
    }
    // "http://localhost:<port>", the redirect address the provider sees.
    std::string RedirectUri() const;
    // A fresh random state and PKCE code verifier (RFC 7636) for the next
    // sign-in; the listener accepts only a redirect that carries the state.
    // False, reported, when the random source fails: the sign-in ends there.
    bool NewSignInSecrets();
    // The authorization address's "&state=...&code_challenge=...
    // &code_challenge_method=S256".
    std::string SignInQuery() const;
    // The code exchange's "&code_verifier=...", or "" when this connector
    // made no sign-in (a code kept from before).
    std::string CodeVerifierField() const;
    // Reports a failure text through ErrorCallback.
    void ReportError(const std::wstring& message);

    enum ERetry { RETRY_NO, RETRY_AGAIN, RETRY_CANCELLED };
    // After a failed attempt (its transfer result, and Status): RETRY_AGAIN,
    // after the wait the policy chose, when the service throttles (429,
    // 503, or throttled: a rate limit the connector read in the answer) or,
    // for a request that may safely go twice (idempotent), when the service
    // had trouble (500, 502, 504) or the connection broke. Each wait goes
    // to RetryCallback naming subject (never an address that carries
    // credentials).
    // RETRY_CANCELLED when Cancel ended the wait; RETRY_NO when the failure
    // stands, also once retries (this request's count) reached the policy's.
    ERetry RetryAfterFailure(int32_t result, bool idempotent, bool throttled, int& retries,
                             const std::wstring& subject);
    // Runs perform until its outcome is none the policy repeats (see
    // RetryAfterFailure); rewind runs before each repeat, and throttled (may
    // be empty) reads a rate limit in a failed answer. The last result, or
    // 42 when Cancel ended a wait.
    int32_t PerformRetrying(const std::function<int32_t()>& perform, const std::function<void()>& rewind,
                            bool idempotent, const std::wstring& subject,
                            const std::function<bool()>& throttled = nullptr);
    // PerformRequest for a request that must not go twice (a code or token
    // grant): sent again only while the service throttles. 42 also when
    // Cancel ended a wait.
    int32_t PerformWaitingOutThrottling(const std::wstring& url, const char* verb,
                                        const std::vector<std::string>* headers, const std::string* body,
                                        std::string& response);
    // False, reported, for a listed name longer than a local name may be.
    bool NameFitsLocally(const std::wstring& folder, const std::wstring& name);
    // After a refresh: the request's Authorization header becomes line.
    // True when a request got an answer (of any status); else false, with a
    // transfer failure reported as "XI2 <code>" and a cancel or a write the
    // progress check stopped left silent.
    bool GotAnswer(int32_t result);
    static void RenewAuthorizationLine(std::vector<std::string>& headers, const std::string& line);
    // The bytes of an upload's source from its position to its end; a
    // stream that cannot tell is reported ("XI2 23") and gives false.
    bool BytesLeftToSend(FILE* source, uint64_t& length);
    // A token request: a form POST (with the given Content-Type line) that
    // never starts a refresh of its own. True with an answer holding an
    // "access_token" and no "error"; any other end is reported ("XI2 %d", or
    // "Authorization Error" with the endpoint's reason), a cancel silently.
    bool RequestTokenAnswer(const std::wstring& url, const std::string& typeLine, const std::string& body,
                            jsonxx::Object& answer);
    // The sign-in steps around the provider's page: listener, browser,
    // wait. 0 with the code; 1 or 2 as the wait ended, 2 without a code or
    // without NewSignInSecrets before.
    int32_t RunSignIn(const std::string& authorizeUrl, std::string& code);

private:
    friend struct SRestCallbacks;
    struct SListenerState;

    bool PrepareHandle(const std::string& url, struct curl_slist* headers);
    // A request's start: 0 with the handle ready and list holding the header
    // lines (the caller frees it), 42 when cancelled, 2 without a handle.
    int32_t OpenRequest(const std::wstring& url, const std::vector<std::string>* headers, struct curl_slist*& list);
    int32_t Finish(int result);
    void StartListenerThread();
    // Listens on the redirect port of 127.0.0.1 and of ::1 (see there).
    bool ListenOnLoopback();
    void CloseListeners();

    CXEvent m_listenerStop{true, false};
    CXEvent m_retryWaitStop{true, false};  // set by Cancel: ends a retry's wait
    std::minstd_rand m_jitter{GetTickCount()};
    std::string m_expectedState;  // of the running sign-in
    std::string m_codeVerifier;   // of the running sign-in
    std::string m_receivedCode;   // set by the listener
    uint32_t m_globalInits = 0;
};
