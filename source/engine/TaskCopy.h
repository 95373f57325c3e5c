// A task as the scheduler and the real-time monitor keep it: their own copy of
// the record, and the window of the task's tab that their requests go to.
#pragma once
#include <windows.h>

#include "TaskRecords.h"

struct STaskCopy {
    STask Task;
    HWND Tab = nullptr;

    STaskCopy(const STask& task, HWND tab) : Task(task), Tab(tab) {}
};
