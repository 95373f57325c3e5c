/*
 * Decides whether the text the listener received is this sign-in's redirect. ParseRedirectRequest
 * checks the request line, splits the query, decodes the values with PercentDecode and passes on a
 * code or error only beside the expected state; a request that fails a check comes back as
 * REDIRECT_STRAY. HtmlEscape prepares a value for the answer page.
 */
#include "RedirectRequest.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at its end is copied unchanged. A '+' is
        // copied too, not turned into a blank.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string HtmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

SRedirectRequest ParseRedirectRequest(const std::string& request, bool complete, const std::string& expectedState)
{
    SRedirectRequest result;
    if (!complete || expectedState.empty())
        return result;
    const size_t lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    const std::string prefix = "GET /?";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return result;
    const size_t blank = line.find(' ', prefix.size());
    // Exactly one character may follow "HTTP/1.": the line then ends at blank + 9.
    if (blank == std::string::npos || line.compare(blank + 1, 7, "HTTP/1.") != 0 || line.size() != blank + 9)
        return result;
    const std::string query = line.substr(prefix.size(), blank - prefix.size());
    std::string state, code, error;
    bool hasState = false, hasError = false;
    size_t start = 0;
    // Without a further '&', end is the query's size and start passes it, which ends the loop. A
    // key given twice keeps its last value.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : PercentDecode(pair.substr(equals + 1));
        if (key == "state") {
            state = value;
            hasState = true;
        } else if (key == "code") {
            code = value;
        } else if (key == "error") {
            error = value;
            hasError = true;
        }
        start = end + 1;
    }
    if (!hasState || state != expectedState)
        return result;
    // A code wins over an error in the same query. The right state with neither of them stays
    // stray.
    if (!code.empty()) {
        result.Kind = REDIRECT_CODE;
        result.Code = code;
    } else if (hasError) {
        result.Kind = REDIRECT_DENIED;
        result.Error = error;
    }
    return result;
}
