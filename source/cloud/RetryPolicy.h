// How the cloud connectors meet throttling and passing server trouble: which
// outcomes of a request are worth sending it again, how long to wait first
// (as the answer asks, else backing off), and how often at most.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

struct SRetryPolicy {
    int MaxRetries = 5;
    // The first wait without a Retry-After; it doubles with every retry and
    // gets up to half as much again at random, so that clients throttled
    // together do not come back together.
    uint32_t FirstBackoffMs = 1000;
    // No single wait is longer, whatever the service asks.
    uint32_t MaxWaitMs = 120000;
};

// The service asks to slow down: 429, and 503 (unavailable for now).
inline bool IsThrottlingStatus(int status) { return status == 429 || status == 503; }
// Trouble on the service's side that a repeat may not meet: 500, 502, 503, 504.
inline bool IsServerTroubleStatus(int status) { return status == 500 || (status >= 502 && status <= 504); }
// The connection broke before the answer was whole (nothing, a send or a
// receive failure, a short body, a body the library could not send again):
// the request may go again if it can.
bool IsBrokenTransfer(int32_t transferResult);

// Milliseconds a Retry-After value asks to wait: delta seconds, or an
// HTTP-date (IMF-fixdate) measured from now (0 when past). -1 when the value
// is neither.
int64_t RetryAfterMs(const std::string& value, const FILETIME& now);
// The wait before retry number retry (1 for the first): the answer's
// Retry-After (askedMs, -1 when none) or the backoff, with jitter (0..1);
// never above the policy's cap.
uint32_t RetryWaitMs(const SRetryPolicy& policy, int retry, int64_t askedMs, double jitter);
