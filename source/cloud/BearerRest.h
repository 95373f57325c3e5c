// The base of the connectors that sign every request with an OAuth bearer
// token: the tokens they keep, the header that carries the access token, and
// the taking of new tokens from a token endpoint's answer.
#pragma once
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
    // Keeps the answer's access token, and its refresh token when one comes
    // (a rotated one replaces the kept one).
    void TakeTokens(jsonxx::Object& answer);
};
