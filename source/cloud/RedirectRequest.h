// Reading the browser's request to the sign-in listener, and escaping a text
// for the page it gets back.
#pragma once
#include <string>

enum ERedirectKind {
    REDIRECT_STRAY,   // not this sign-in's redirect: malformed, another path, no or another state
    REDIRECT_CODE,    // this sign-in's redirect with a code
    REDIRECT_DENIED,  // this sign-in's redirect with an error value
};

struct SRedirectRequest {
    ERedirectKind Kind = REDIRECT_STRAY;
    std::string Code;   // percent-decoded
    std::string Error;  // percent-decoded
};

// A complete request head whose request line is "GET /?<query> HTTP/1.x";
// code, state and error are query parameters, each running to '&' or the
// blank. Only a state equal to expectedState (never empty) counts.
SRedirectRequest ParseRedirectRequest(const std::string& request, bool complete, const std::string& expectedState);

// "%41" -> "A"; a '%' without two hex digits stays as it is.
std::string PercentDecode(const std::string& text);

// &, <, >, " and ' as HTML character references.
std::string HtmlEscape(const std::string& text);
