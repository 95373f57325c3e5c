/*
 * Sends HTTPS requests through one reused libcurl handle and repeats those worth repeating.
 * PerformRequest moves texts held in memory, PerformTransfer moves files; both open the request
 * through OpenRequest, add the options of their verb, run the transfer and pass its result through
 * Finish. Meanwhile the callbacks keep status, headers, progress and upload position in the CRest
 * object, so one object runs one request at a time. Cancel sets a flag and two events that end a
 * transfer, a retry wait or the sign-in listener. An HTTP error status still returns CLOUD_OK, so
 * callers must read Status too.
 */
#include "Rest.h"

#include <curl/curl.h>
#include <shellapi.h>

#include <cstring>

#include "CloudText.h"
#include "CurlGlobal.h"
#include "CurlSendBuffer.h"
#include "DownloadWriter.h"
#include "Stream.h"
#include "TextConvert.h"

namespace {

// Streams move in blocks of these sizes (the library's defaults are 16 KiB
// for downloads and 64 KiB for uploads); uploads use the largest block the
// library allows, so the file is read in fewer, larger pieces.
const long kBufferSize = 512 * 1024;
const long kUploadBufferSize = 2 * 1024 * 1024;
const long kConnectSeconds = 30;

bool SameTextNoCase(const char* a, const char* b) { return a && b && _stricmp(a, b) == 0; }

// A download follows at most this many redirects (a service sends one, to
// where the file's bytes are).
const long kMaxRedirects = 5;

// True when a redirect to another host may take the request's lines along:
// libcurl sends every line of ours there except Authorization (and Cookie),
// so a request follows only when it has no other line than those and Range,
// which the other host needs.
bool HeadersMayFollow(const std::vector<std::string>* headers)
{
    // No list at all means no line of ours could leak to the other host, so the request may
    // follow.
    if (headers)
        for (const std::string& line : *headers)
            if (_strnicmp(line.c_str(), "Authorization:", 14) != 0 && _strnicmp(line.c_str(), "Range:", 6) != 0)
                return false;
    return true;
}

}  // namespace

// The transfer library's callbacks.
struct SRestCallbacks {
    // The data has no terminating zero, so its length is passed on. Returning any other count than
    // the one received would make libcurl fail the transfer.
    static size_t AppendText(char* data, size_t size, size_t count, void* target)
    {
        static_cast<std::string*>(target)->append(data, size * count);
        return size * count;
    }

    // Returning 0 for a non-empty piece stops the transfer with CURLE_WRITE_ERROR. That happens
    // both when the file refuses the bytes and when the progress callback asks to stop, so the
    // result alone does not tell the two apart.
    static size_t WriteFile(char* data, size_t size, size_t count, void* target)
    {
        CRest* rest = static_cast<CRest*>(target);
        const size_t bytes = size * count;
        if (rest->Status >= 400) {  // a failed answer's text never reaches the file
            rest->ErrorBody.append(data, bytes);
            return bytes;
        }
        if (!rest->DownloadFile || !rest->DownloadFile->Write(data, bytes))
            return 0;
        if (rest->ProgressCallback) {
            rest->TransferDone += bytes;
            if (!rest->ProgressCallback(rest->TransferTotal, rest->TransferDone, rest->ProgressData))
                return 0;
        }
        return bytes;
    }

    // Eats the text from its front, so the source must be a copy the request may use up. Once it
    // is empty the return value 0 tells libcurl that the body is over.
    static size_t ReadText(char* buffer, size_t size, size_t count, void* source)
    {
        std::string* text = static_cast<std::string*>(source);
        const size_t n = std::min(size * count, text->size());
        std::memcpy(buffer, text->data(), n);
        text->erase(0, n);
        return n;
    }

    static size_t ReadParts(char* buffer, size_t size, size_t count, void* source)
    {
        return static_cast<CRest*>(source)->ReadUploadParts(buffer, size * count);
    }

    // "HTTP/..." lines give the status; "Name: value" lines are kept by name
    // with the value running to the end of the line, line end included.
    static size_t ParseHeader(char* data, size_t size, size_t count, void* target)
    {
        CRest* rest = static_cast<CRest*>(target);
        const size_t bytes = size * count;
        const std::string line(data, bytes);
        // For "HTTP/1.1 404 Not Found" the digits after the first blank give 404. One request can
        // bring several status lines, such as an interim answer or a redirect before the final
        // one; the last one stays in Status.
        if (line.size() >= 5 && _strnicmp(line.c_str(), "HTTP/", 5) == 0) {
            const size_t blank = line.find(' ');
            if (blank != std::string::npos) {
                int status = 0;
                for (size_t i = blank + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
                    status = status * 10 + (line[i] - '0');
                rest->Status = status;
            }
            return bytes;
        }
        // "Retry-After: 5" is stored under "Retry-After" as "5" plus the line end. The length
        // check keeps colon + 2 inside the line, and the empty line that closes the headers has no
        // colon and is passed over.
        const size_t colon = line.find(':');
        if (colon != std::string::npos && line.size() >= colon + 3)
            rest->ResponseHeaders[line.substr(0, colon)] = line.substr(colon + 2);
        return bytes;
    }

    // Called at least once a second while a request runs, even when nothing
    // moves: a cancel from another thread ends the transfer here.
    static int CheckCancel(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A result other than 0 makes libcurl give up the transfer with an error, which Finish
        // then reports as CLOUD_REQUEST_CANCELLED.
        return static_cast<CRest*>(target)->Aborted ? 1 : 0;
    }
};

void OpenInShellBrowser(const std::string& url, void*)
{
    ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

CRest::CRest() = default;

// The order matters: the listener thread uses this object and its sockets, so it has to end before
// the sockets close, and the easy handle must go before libcurl's global state.
CRest::~CRest()
{
    StopListener();
    CloseListeners();
    if (Handle)
        curl_easy_cleanup(Handle);
    for (; m_globalInits > 0; --m_globalInits) curl_global_cleanup();
}

int32_t CRest::GlobalInit() { return CurlGlobalInit(); }

// Each successful global start is counted, because the destructor has to match it with one
// curl_global_cleanup; a second Initialize on the same object therefore stays balanced. Null
// credentials become empty texts.
void CRest::Initialize(const char* clientId, const char* clientSecret, uint32_t redirectPort)
{
    if (GlobalInit() == CURLE_OK)
        ++m_globalInits;
    ClientId = clientId ? clientId : "";
    ClientSecret = clientSecret ? clientSecret : "";
    RedirectPort = redirectPort;
}

// The flag has to be set before the events. RunSignIn resets the listener's event and then reads
// Aborted: a Set that came before that reset is lost, but the flag is already true by then and
// RunSignIn sets the event again.
void CRest::Cancel()
{
    Aborted = true;
    m_listenerStop.Set();
    m_retryWaitStop.Set();
}

std::string CRest::BuildUrl(const std::wstring& url) const
{
    const std::string utf8 = WideToUtf8(url);
    if (!EscapeUrl)
        return utf8;
    std::string out, segment;
    auto flush = [&] {
        if (segment.empty())
            return;
        // A length of 0 would tell curl_easy_escape to measure the text itself, hence the check
        // for an empty segment above. The result belongs to libcurl and goes back through
        // curl_free.
        char* escaped = curl_easy_escape(nullptr, segment.data(), static_cast<int>(segment.size()));
        if (escaped) {
            out += escaped;
            curl_free(escaped);
        }
        segment.clear();
    };
    for (char c : utf8) {
        if (c == '/' || c == ':' || c == '?') {
            flush();
            out += c;
        } else {
            segment += c;
        }
    }
    flush();
    return out;
}

// Creates the handle on first use and afterwards wipes it, so no verb, body or callback of the
// previous request carries over. Options specific to a request must therefore be set after this
// call, and every option common to all requests belongs in here.
bool CRest::PrepareHandle(const std::string& url, curl_slist* headers)
{
    if (!Handle) {
        Handle = curl_easy_init();
        if (!Handle)
            return false;
    }
    curl_easy_reset(Handle);  // open connections stay cached
    curl_easy_setopt(Handle, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer and does not copy the list, so the caller may free it only when
    // the transfer is over. The URL text above is copied.
    curl_easy_setopt(Handle, CURLOPT_HTTPHEADER, headers);
    // The reset clears these: every request verifies its peer, HTTPS only.
    curl_easy_setopt(Handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(Handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(Handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(Handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Nothing older than TLS 1.2, whatever the TLS library's configuration allows.
    curl_easy_setopt(Handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // The system's root store; a named CA file instead of it, never beside it.
    if (CaFile.empty())
        curl_easy_setopt(Handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    else
        curl_easy_setopt(Handle, CURLOPT_CAINFO, CaFile.c_str());
    curl_easy_setopt(Handle, CURLOPT_NOSIGNAL, 1L);
    // A dead connection never calls the progress function with news: the
    // stall limit ends it, so an unattended run cannot hang for ever.
    curl_easy_setopt(Handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Less than one byte a second for StallSeconds in a row counts as stalled and ends the
    // transfer with a time-out.
    curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    // libcurl calls the progress function only with this switched to 0; without it a cancel would
    // go unnoticed during a transfer.
    curl_easy_setopt(Handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Handle, CURLOPT_XFERINFOFUNCTION, SRestCallbacks::CheckCancel);
    curl_easy_setopt(Handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(Handle, CURLOPT_HEADERFUNCTION, SRestCallbacks::ParseHeader);
    curl_easy_setopt(Handle, CURLOPT_HEADERDATA, this);
    // libcurl unpacks a gzip answer before it calls the write callbacks, so they see the plain
    // bytes.
    curl_easy_setopt(Handle, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(Handle, CURLOPT_USERAGENT, UserAgent.c_str());
    curl_easy_setopt(Handle, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(Handle, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
    curl_easy_setopt(Handle, CURLOPT_SOCKOPTFUNCTION, SetLargeSendBuffer);
    return true;
}

namespace {

// The list holds copies of the lines and belongs to the caller. It is null when there are no
// lines, which libcurl accepts as no extra headers.
curl_slist* BuildHeaderList(const std::vector<std::string>* headers)
{
    curl_slist* list = nullptr;
    if (headers)
        for (const std::string& line : *headers) list = curl_slist_append(list, line.c_str());
    return list;
}

}  // namespace

// Fills libcurl's buffer from head, file and tail in turn, with UploadState 0, 1 and 2 marking the
// part in progress. One call may cross several parts: with room for 100 bytes, a head of 30, a
// file part of 50 and a tail of 10 give 90, and the next call returns 0, which ends the body. A
// part larger than the room goes on in the next call.
size_t CRest::ReadUploadParts(char* buffer, size_t room)
{
    size_t placed = 0;
    if (UploadState == 0) {
        const size_t n = std::min(room, UploadHead.size());
        std::memcpy(buffer, UploadHead.data(), n);
        UploadHead.erase(0, n);
        placed += n;
        if (UploadHead.empty())
            UploadState = 1;
    }
    if (UploadState == 1 && placed < room) {
        // Never reads past the part of the file that belongs to this request, so a chunk stops at
        // its own end although the file goes on.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(room - placed, UploadFileLeft));
        const size_t n = UploadFile && want > 0 ? fread(buffer + placed, 1, want, UploadFile) : 0;
        // The value ~0 stands for an unknown length: it is not counted down, and the part then
        // ends with the file.
        if (UploadFileLeft != ~0ull)
            UploadFileLeft -= n;
        placed += n;
        if (n < want || UploadFileLeft == 0)  // the file's part is over: on to the tail
            UploadState = 2;
        if (n > 0 && ProgressCallback) {
            TransferDone += n;
            // Stops the upload at the callback's wish; 0 would not do, as libcurl would take it
            // for the regular end of the body.
            if (!ProgressCallback(TransferTotal, TransferDone, ProgressData))
                return CURL_READFUNC_ABORT;
        }
    }
    if (UploadState == 2 && placed < room) {
        const size_t n = std::min(room - placed, UploadTail.size());
        std::memcpy(buffer + placed, UploadTail.data(), n);
        UploadTail.erase(0, n);
        placed += n;
    }
    return placed;
}

int32_t CRest::Finish(int result)
{
    // Whatever way a cancelled transfer ended (the progress check, a time-out
    // meanwhile), it reads as cancelled.
    if (Aborted && result != CURLE_OK)
        return CLOUD_REQUEST_CANCELLED;
    // A transfer that completed before the cancel took hold keeps its success. Callers compare
    // this value with CLOUD_OK, so CLOUD_OK and CURLE_OK must stay the same number.
    return result;
}

// After CLOUD_OK the caller owns the list and frees it once the transfer has run; after any other
// result the list is null and there is nothing to free.
int32_t CRest::OpenRequest(const std::wstring& url, const std::vector<std::string>* headers, curl_slist*& list)
{
    list = nullptr;
    if (Aborted)
        return CLOUD_REQUEST_CANCELLED;
    list = BuildHeaderList(headers);
    if (!PrepareHandle(BuildUrl(url), list)) {
        curl_slist_free_all(list);
        list = nullptr;
        return CLOUD_FAILED;
    }
    return CLOUD_OK;
}

int32_t CRest::PerformRequest(const std::wstring& url, const char* verb, const std::vector<std::string>* headers,
                              const std::string* body, std::string& response)
{
    // Status is not reset here, so after a request that got no answer it still holds an older
    // value. It counts only together with CLOUD_OK.
    ResponseHeaders.clear();
    response.clear();
    curl_slist* list = nullptr;
    const int32_t opened = OpenRequest(url, headers, list);
    if (opened != CLOUD_OK)
        return opened;
    if (SameTextNoCase(verb, "GET")) {
        curl_easy_setopt(Handle, CURLOPT_HTTPGET, 1L);
    } else if (SameTextNoCase(verb, "POST")) {
        // libcurl does not copy the body, so it has to live until the transfer ends. The empty
        // text stands in for a missing body because a null pointer would make libcurl ask the read
        // callback for data.
        curl_easy_setopt(Handle, CURLOPT_POSTFIELDS, body ? body->c_str() : "");
        curl_easy_setopt(Handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
    } else if (SameTextNoCase(verb, "PUT") || SameTextNoCase(verb, "PATCH")) {
        curl_easy_setopt(Handle, CURLOPT_CUSTOMREQUEST, verb);
        // ReadText uses up its source; working on a copy leaves the caller's body whole for a
        // repeated attempt.
        UploadHead = body ? *body : std::string();
        curl_easy_setopt(Handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(Handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(UploadHead.size()));
        curl_easy_setopt(Handle, CURLOPT_READFUNCTION, SRestCallbacks::ReadText);
        curl_easy_setopt(Handle, CURLOPT_READDATA, &UploadHead);
    } else {
        curl_easy_setopt(Handle, CURLOPT_CUSTOMREQUEST, verb);  // sent without a body
    }
    curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, SRestCallbacks::AppendText);
    curl_easy_setopt(Handle, CURLOPT_WRITEDATA, &response);
    const CURLcode result = curl_easy_perform(Handle);
    curl_slist_free_all(list);
    return Finish(result);
}

// The response pointer decides the direction: with it, the file is read as the upload's source and
// the answer goes to the text; without it, the file receives the answer. The size covers the whole
// body, head and tail included.
int32_t CRest::PerformTransfer(const std::wstring& url, const char* verb, const std::vector<std::string>* headers,
                               FILE* file, const std::string* head, const std::string* tail, uint64_t size,
                               std::string* response)
{
    ResponseHeaders.clear();
    ErrorBody.clear();
    curl_slist* list = nullptr;
    const int32_t opened = OpenRequest(url, headers, list);
    if (opened != CLOUD_OK)
        return opened;
    CDownloadWriter writer(file);
    if (response) {
        response->clear();
        DownloadFile = nullptr;
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, SRestCallbacks::AppendText);
        curl_easy_setopt(Handle, CURLOPT_WRITEDATA, response);
    } else {
        DownloadFile = &writer;
        Status = 0;  // the writer tells a failed answer by it
        curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, SRestCallbacks::WriteFile);
        curl_easy_setopt(Handle, CURLOPT_WRITEDATA, this);
    }
    const bool get = SameTextNoCase(verb, "GET");
    const bool post = SameTextNoCase(verb, "POST");
    const bool put = SameTextNoCase(verb, "PUT") || SameTextNoCase(verb, "PATCH");
    if (get) {
        curl_easy_setopt(Handle, CURLOPT_HTTPGET, 1L);
        if (HeadersMayFollow(headers)) {
            curl_easy_setopt(Handle, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(Handle, CURLOPT_MAXREDIRS, kMaxRedirects);
            // libcurl then keeps our Authorization line to the first host.
            curl_easy_setopt(Handle, CURLOPT_UNRESTRICTED_AUTH, 0L);
        }
    } else if (post) {
        curl_easy_setopt(Handle, CURLOPT_POST, 1L);
        // 64-bit: a file of 2 GiB or more keeps its size.
        curl_easy_setopt(Handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    } else if (put) {
        curl_easy_setopt(Handle, CURLOPT_CUSTOMREQUEST, verb);
        curl_easy_setopt(Handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(Handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    }
    // Head and tail count only as a pair. With a size of 1000, a head of 200 and a tail of 50, the
    // file's share is 750; a size smaller than the framing gives 0 instead of wrapping round.
    const bool framed = head && tail;
    const uint64_t framing = framed ? head->size() + tail->size() : 0;
    const uint64_t fileBytes = size > framing ? size - framing : 0;
    // Progress counts the file's bytes only.
    TransferTotal = ProgressTotal ? ProgressTotal : fileBytes;
    // A caller that sends a file in several requests sets ProgressTotal and ProgressBase, so the
    // count goes on from the earlier pieces instead of starting at 0 each time.
    TransferDone = ProgressBase;
    if (get || post || put) {
        UploadHead = framed ? *head : std::string();
        UploadTail = framed ? *tail : std::string();
        UploadState = framed && !UploadHead.empty() ? 0 : 1;
        // In a download the file is the target, so it must never be read as a body.
        UploadFile = response ? file : nullptr;
        UploadFileLeft = fileBytes;
        curl_easy_setopt(Handle, CURLOPT_READFUNCTION, SRestCallbacks::ReadParts);
        curl_easy_setopt(Handle, CURLOPT_READDATA, this);
    }
    CURLcode result = curl_easy_perform(Handle);
    // What the writer still holds goes to the file; a write the file refuses
    // fails the download as a refused piece would have.
    if (DownloadFile && !writer.Flush() && result == CURLE_OK)
        result = CURLE_WRITE_ERROR;
    curl_slist_free_all(list);
    // The writer is local to this call; a pointer left behind would dangle.
    DownloadFile = nullptr;
    UploadFile = nullptr;
    UploadFileLeft = ~0ull;
    return Finish(result);
}

void CRest::ReportError(const std::wstring& message)
{
    if (ErrorCallback)
        ErrorCallback(0, message, CallbackData);
}

namespace {

// The value of a response header, whatever the case of its name ("" when
// there is none).
std::string HeaderValue(const std::map<std::string, std::string>& headers, const char* name)
{
    // The map's own lookup is case-sensitive, while servers differ in spelling: over HTTP/2 the
    // name arrives as "retry-after".
    for (const auto& header : headers)
        if (_stricmp(header.first.c_str(), name) == 0)
            return header.second;
    return "";
}

// Cuts to tenths instead of rounding: 2350 ms gives "2.3".
std::wstring SecondsText(uint32_t ms)
{
    wchar_t text[32];
    swprintf(text, 32, L"%u.%u", ms / 1000, ms % 1000 / 100);
    return text;
}

}  // namespace

// Decides whether to try again and, if so, also does the waiting. A throttled request may be
// repeated whatever it does, since the service turned it away; after server trouble or a broken
// transfer the first attempt may have taken effect, so only an idempotent request is repeated.
CRest::ERetry CRest::RetryAfterFailure(int32_t result, bool idempotent, bool throttled, int& retries,
                                       const std::wstring& subject)
{
    if (result == CLOUD_REQUEST_CANCELLED || Aborted)
        return RETRY_CANCELLED;
    const bool answered = result == CLOUD_OK;
    const bool throttling = answered && (throttled || IsThrottlingStatus(Status));
    const bool worthRepeating =
        throttling || (idempotent && (answered ? IsServerTroubleStatus(Status) : IsBrokenTransfer(result)));
    // The count is of repeats, not attempts: with MaxRetries at 3 a request is sent at most four
    // times.
    if (!worthRepeating || retries >= Retry.MaxRetries)
        return RETRY_NO;
    ++retries;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // Without a complete answer there is no wish of the server to follow, which -1 stands for.
    const int64_t asked = answered ? RetryAfterMs(HeaderValue(ResponseHeaders, "Retry-After"), now) : -1;
    // The last argument is a random fraction in thousandths, so that clients that failed together
    // do not all come back together.
    const uint32_t wait = RetryWaitMs(Retry, retries, asked, (m_jitter() % 1000) / 1000.0);
    const std::wstring why = answered ? L"HTTP " + std::to_wstring(Status) : L"XI2 " + std::to_wstring(result);
    if (RetryCallback)
        RetryCallback(subject + L": " + why + L", trying again in " + SecondsText(wait) + L" s (" +
                          std::to_wstring(retries) + L" of " + std::to_wstring(Retry.MaxRetries) + L")",
                      CallbackData);
    // Waiting on the event that Cancel sets, rather than sleeping, lets a cancel end even a long
    // wait at once.
    if (m_retryWaitStop.Wait(wait) || Aborted)
        return RETRY_CANCELLED;
    return RETRY_AGAIN;
}

// Runs perform until it succeeds, may not be repeated or is cancelled. A refused request that is
// not repeated returns CLOUD_OK with Status at 400 or above. The rewind function runs only before
// a repeat and must put back whatever the attempt used up, such as the file position.
int32_t CRest::PerformRetrying(const std::function<int32_t()>& perform, const std::function<void()>& rewind,
                               bool idempotent, const std::wstring& subject, const std::function<bool()>& throttled)
{
    for (int retries = 0;;) {
        const int32_t result = perform();
        if (result == CLOUD_OK && Status < 400)
            return result;
        // The optional throttled function recognises throttling that the status alone does not
        // show; it is asked only about an answer with an error status.
        const bool limited = result == CLOUD_OK && throttled && throttled();
        const ERetry retry = RetryAfterFailure(result, idempotent, limited, retries, subject);
        if (retry == RETRY_CANCELLED)
            return CLOUD_REQUEST_CANCELLED;
        if (retry == RETRY_NO)
            return result;
        rewind();
    }
}

// Passing false for idempotent leaves throttling as the only reason to repeat. Nothing needs
// rewinding, because PerformRequest clears the response and copies any body it consumes.
int32_t CRest::PerformWaitingOutThrottling(const std::wstring& url, const char* verb,
                                           const std::vector<std::string>* headers, const std::string* body,
                                           std::string& response)
{
    return PerformRetrying([&] { return PerformRequest(url, verb, headers, body, response); }, [] {}, false,
                           WithoutQuery(url));
}

bool CRest::NameFitsLocally(const std::wstring& folder, const std::wstring& name)
{
    // MAX_PATH is 260 and includes the closing zero, so a name of 259 UTF-16 units passes and one
    // of 260 is reported. Only the name is measured; the folder serves the message.
    if (name.size() <= MAX_PATH - 1)
        return true;
    ReportError(LongNameText(folder, name));
    return false;
}

// True for any HTTP answer, a 404 included, so the caller still has to look at Status. A cancel
// and a write error return false without a message; other failures are reported here.
bool CRest::GotAnswer(int32_t result)
{
    if (result == CLOUD_REQUEST_CANCELLED || result == CURLE_WRITE_ERROR)
        return false;
    if (result != CLOUD_OK) {
        ReportError(L"XI2 " + std::to_wstring(result));
        return false;
    }
    return true;
}

// Lets a repeated request carry a new token. Only the first matching line is replaced, and a list
// without one stays unchanged.
void CRest::RenewAuthorizationLine(std::vector<std::string>& headers, const std::string& line)
{
    for (std::string& header : headers)
        if (_strnicmp(header.c_str(), "Authorization", 13) == 0) {
            header = line;
            return;
        }
}

// Measures from the current position, not the start: a file of 100 bytes standing at 40 has 60
// left. An unreadable size or position, or a position past the end, is reported and leaves length
// untouched.
bool CRest::BytesLeftToSend(FILE* source, uint64_t& length)
{
    const int64_t size = GetStreamSize(source);
    const int64_t start = _ftelli64(source);
    if (size < 0 || start < 0 || start > size) {
        ReportError(L"XI2 " + std::to_wstring(CURLE_WRITE_ERROR));
        return false;
    }
    length = static_cast<uint64_t>(size - start);
    return true;
}

// True means the answer holds an access token and the status was below 400. Refusals and failed
// transfers are reported here, while a cancel returns false silently.
bool CRest::RequestTokenAnswer(const std::wstring& url, const std::string& typeLine, const std::string& body,
                               jsonxx::Object& answer)
{
    const std::vector<std::string> headers = {typeLine};
    std::string text;
    // A refresh may rotate the refresh token: never sent twice unless the
    // endpoint throttles.
    const int32_t result = PerformWaitingOutThrottling(url, "POST", &headers, &body, text);
    if (result == CLOUD_REQUEST_CANCELLED || result == CURLE_WRITE_ERROR)
        return false;
    if (result != CLOUD_OK) {
        ReportError(L"XI2 " + std::to_wstring(result));
        return false;
    }
    answer.parse(text);
    // An answer naming an error, whatever its status, is a refusal.
    if (Status >= 400 || answer.has<jsonxx::WString>("error") || !answer.has<jsonxx::WString>("access_token")) {
        ReportError(TokenFailureText(text));
        return false;
    }
    return true;
}
