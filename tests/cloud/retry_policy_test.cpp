// The retry policy's arithmetic: what a Retry-After asks for (seconds or an
// HTTP-date), the backoff without one, and the cap on every wait.
#include <gtest/gtest.h>

#include "FakeCloudService.h"
#include "RetryPolicy.h"

namespace {

FILETIME At(int year, int month, int day, int hour, int minute, int second)
{
    const SYSTEMTIME st = fakecloud::Utc(year, month, day, hour, minute, second);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

}  // namespace

TEST(RetryPolicy, RetryAfterIsReadAsSecondsOrAsADate)
{
    const FILETIME now = At(2015, 10, 21, 7, 27, 30);
    struct SCase {
        const char* Value;
        int64_t Ms;
    };
    const SCase cases[] = {
        {"1", 1000},
        {"120\r\n", 120000},
        {" 0 ", 0},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 30000},
        {"Wed, 21 Oct 2015 07:28:00 GMT\r\n", 30000},
        {"Wed, 21 Oct 2015 07:00:00 GMT", 0},  // already past
        {"", -1},
        {"soon", -1},
        {"-5", -1},
        {"1.5", -1},
        {"Wed, 21 Foo 2015 07:28:00 GMT", -1},
        {"Wed, 21 Oct 2015 07:28:00 CET", -1},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.Ms, RetryAfterMs(c.Value, now)) << c.Value;
}

TEST(RetryPolicy, WaitsFollowTheAnswerOrBackOffAndNeverPassTheCap)
{
    SRetryPolicy policy;
    policy.FirstBackoffMs = 1000;
    policy.MaxWaitMs = 10000;
    // Asked: as asked, capped.
    EXPECT_EQ(1000u, RetryWaitMs(policy, 1, 1000, 0.9));
    EXPECT_EQ(0u, RetryWaitMs(policy, 3, 0, 0.9));
    EXPECT_EQ(10000u, RetryWaitMs(policy, 1, 3600000, 0.0));
    // Not asked: doubling, with up to half again of jitter, capped.
    EXPECT_EQ(1000u, RetryWaitMs(policy, 1, -1, 0.0));
    EXPECT_EQ(1500u, RetryWaitMs(policy, 1, -1, 1.0));
    EXPECT_EQ(2000u, RetryWaitMs(policy, 2, -1, 0.0));
    EXPECT_EQ(8000u, RetryWaitMs(policy, 4, -1, 0.0));
    EXPECT_EQ(10000u, RetryWaitMs(policy, 4, -1, 1.0));
    EXPECT_EQ(10000u, RetryWaitMs(policy, 40, -1, 0.5));
}

TEST(RetryPolicy, WhatIsWorthAnotherTry)
{
    for (int status : {429, 503}) EXPECT_TRUE(IsThrottlingStatus(status)) << status;
    for (int status : {200, 400, 401, 403, 404, 409, 500, 507}) EXPECT_FALSE(IsThrottlingStatus(status)) << status;
    for (int status : {500, 502, 503, 504}) EXPECT_TRUE(IsServerTroubleStatus(status)) << status;
    for (int status : {400, 401, 404, 409, 429, 501, 505, 507}) EXPECT_FALSE(IsServerTroubleStatus(status)) << status;
    for (int result :
         {CURLE_GOT_NOTHING, CURLE_SEND_ERROR, CURLE_RECV_ERROR, CURLE_PARTIAL_FILE, CURLE_SEND_FAIL_REWIND})
        EXPECT_TRUE(IsBrokenTransfer(result)) << result;
    // A refused certificate, a name that does not resolve, a stall, a
    // cancel: not broken on the way, a repeat meets the same.
    for (int result : {CURLE_OK, CURLE_PEER_FAILED_VERIFICATION, CURLE_COULDNT_RESOLVE_HOST,
                       CURLE_OPERATION_TIMEDOUT, CURLE_ABORTED_BY_CALLBACK, CURLE_WRITE_ERROR})
        EXPECT_FALSE(IsBrokenTransfer(result)) << result;
}
