/*
 * Stores the tokens of a token endpoint's answer and, after a refused request, has them refreshed
 * and the request's header rewritten before the caller sends again.
 */
#include "BearerRest.h"

#include "TextConvert.h"

void CBearerRest::TakeTokens(jsonxx::Object& answer)
{
    AccessToken = WideToUtf8(answer.get<jsonxx::WString>("access_token"));
    if (answer.has<jsonxx::WString>("refresh_token"))
        RefreshToken = WideToUtf8(answer.get<jsonxx::WString>("refresh_token"));
}

bool CBearerRest::RenewAfterRefusal(int attempt, std::vector<std::string>& headers,
                                    const std::function<int32_t()>& refresh)
{
    if (attempt >= 2) {
        ReportError(L"Authorization Error");
        return false;
    }
    // A failed refresh leaves the headers untouched and adds no report here.
    if (refresh() != CLOUD_OK)
        return false;
    RenewAuthorization(headers);
    return true;
}
