// A task as the scheduler and the real-time monitor keep it: their own copy of
// the record, and the window of the task's tab that their requests go to.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "TaskRecords.h"

class COwnChanges;

struct STaskCopy {
    STask Task;
    HWND Tab = nullptr;
    // The monitor's: what the task's own runs changed (null when the tab
    // keeps no such record: every change then asks for a run).
    std::shared_ptr<COwnChanges> OwnChanges;

    STaskCopy(const STask& task, HWND tab) : Task(task), Tab(tab) {}
};

// The copy of the task with this id, or copies.end().
inline std::vector<STaskCopy>::iterator FindTaskCopy(std::vector<STaskCopy>& copies, int64_t id)
{
    auto copy = copies.begin();
    while (copy != copies.end() && copy->Task.Id != id) ++copy;
    return copy;
}
