// Numbers of the texts both the sync and the backup tab log and show while
// a task runs.
#pragma once
#include <cstdint>

enum ETaskLogText : int32_t {
    kTextProcessingFolder = 49,
    kTextDone = 51,
    kTextSkipped = 52,
    kTextCancelled = 56,
    kTextScheduled = 128,
};
