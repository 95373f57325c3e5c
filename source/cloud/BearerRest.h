// The base of the connectors that sign every request with an OAuth bearer
// token: the tokens they keep, the header that carries the access token, and
// the taking of new tokens from a token endpoint's answer.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Rest.h"

class CBearerRest : public CRest {
public:
    // The authorization code of the browser sign-in (single use).
    std::string Code;
    std::string AccessToken;
    std::string RefreshToken;

protected:
    std::string AuthorizationLine() const { return "Authorization: Bearer " + AccessToken; }
    // After a refresh: the request's Authorization header carries the new
    // access token.
    void RenewAuthorization(std::vector<std::string>& headers) const
    {
        RenewAuthorizationLine(headers, AuthorizationLine());
    }
    // A refused token: on the first attempt refresh (0 or 2) gets a new one
    // and the request's Authorization header follows; true to send again.
    // On a later attempt "Authorization Error" is reported.
    bool RenewAfterRefusal(int attempt, std::vector<std::string>& headers, const std::function<int32_t()>& refresh);
    // Keeps the answer's access token, and its refresh token when one comes
    // (a rotated one replaces the kept one).
    void TakeTokens(jsonxx::Object& answer);
};
