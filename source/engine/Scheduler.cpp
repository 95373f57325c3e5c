/*
 * Keeps a copy of each scheduled task and polls the copies' schedules from one thread, which sends
 * a run request to the tab of each task found due. UpdateTask and RemoveTask change the list from
 * outside while the thread reads it, so both sides hold m_lock. A tick collects the due tabs first
 * and sends afterwards.
 */
#include "Scheduler.h"

#include <ctime>

#include "ProgramMessages.h"

// Waits without limit, because the thread uses this object's members until it ends.
CScheduler::~CScheduler() { m_thread.Stop(INFINITE); }

void CScheduler::UpdateTask(const STask& task, HWND tab)
{
    CXSectionLock lock(m_lock);
    const bool scheduled = task.Trigger == TRIGGER_SCHEDULED;
    auto copy = FindTaskCopy(m_copies, task.Id);
    if (copy != m_copies.end()) {
        // The copy keeps the tab it was created with; the one passed now is not taken over.
        if (scheduled)
            copy->Task.Schedule = task.Schedule;
        else
            m_copies.erase(copy);
    } else if (scheduled) {
        m_copies.emplace_back(task, tab);
    }
    UnlockSection(lock);

    if (!m_thread.IsStarted()) m_thread.Start(ThreadEntry, this);
}

void CScheduler::RemoveTask(const STask& task)
{
    CXSectionLock lock(m_lock);
    auto copy = FindTaskCopy(m_copies, task.Id);
    if (copy == m_copies.end()) return;
    m_copies.erase(copy);
}

bool CScheduler::Stop(DWORD milliseconds) { return m_thread.Stop(milliseconds); }

DWORD WINAPI CScheduler::ThreadEntry(void* self)
{
    static_cast<CScheduler*>(self)->ThreadProc();
    return 0;
}

void CScheduler::ThreadProc()
{
    while (!m_thread.WaitForStop(kTickMilliseconds)) {
        const int64_t now = _time64(nullptr);
        std::vector<HWND> due;
        {
            CXSectionLock lock(m_lock);
            // By reference, since IsDue stores firing times in the copy's own schedule; in a
            // temporary they would be lost.
            for (STaskCopy& copy : m_copies)
                if (copy.Task.Schedule.IsDue(now)) due.push_back(copy.Tab);
        }
        // Sent after the lock is released, so that a tab updating the scheduler
        // while it handles the message cannot block this thread.
        for (HWND tab : due) {
            m_thread.Send(tab, WM_RUN_TASK_NOW, 0, 0);
            if (m_thread.StopRequested()) return;
        }
    }
}
