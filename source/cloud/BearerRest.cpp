#include "BearerRest.h"

#include "TextConvert.h"

void CBearerRest::TakeTokens(jsonxx::Object& answer)
{
    AccessToken = WideToUtf8(answer.get<jsonxx::WString>("access_token"));
    if (answer.has<jsonxx::WString>("refresh_token"))
        RefreshToken = WideToUtf8(answer.get<jsonxx::WString>("refresh_token"));
}
