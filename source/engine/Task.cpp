#include "Task.h"

#include <process.h>

#include <algorithm>
#include <new>

#include "OwnChanges.h"

CTask::CTask() : m_ownChanges(std::make_shared<COwnChanges>()) {}

void CTask::StartWorkerIfNeeded()
{
    if (m_thread || m_stopRequested || m_workerEnded)
        return;
    // Suspended until its id is known: the worker asks IsWorkerThread()
    // from its first job on.
    unsigned id = 0;
    m_thread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &CTask::WorkerProc, this, CREATE_SUSPENDED, &id));
    if (!m_thread) {
        m_workerEnded = 1;
        return;
    }
    m_threadId = id;
    ResumeThread(m_thread);
}

CTask::~CTask()
{
    StopWorker();
    if (m_thread)
        CloseHandle(m_thread);
    ResetJobs(nullptr);
}

void CTask::Cancel() { m_cancelEvent.Set(); }

bool CTask::PrepareJob(STaskJob*) { return true; }

void CTask::FinishJob(STaskJob*) {}

void CTask::OnWorkerExit() {}

void CTask::QueueJob(int mode, STaskJob* job)
{
    if (mode == QUEUE_REPLACE) {
        CXSectionLock lock(m_queueLock);
        ReplaceQueue(job);
        // Busy is set and cleared under this lock, so the test is exact.
        if (m_busyEvent.IsSet())
            m_cancelEvent.Set();
        if (job)
            StartWorkerIfNeeded();
    } else if (mode == QUEUE_APPEND) {
        if (job) {
            CXSectionLock lock(m_queueLock);
            const bool behindAnother = !m_jobs.empty();
            m_jobs.push_back(job);
            NoteFollowUp(job, behindAnother);
            StartWorkerIfNeeded();
        }
    } else {
        delete job;  // nothing is queued; the job must not leak
    }
    m_jobEvent.Set();
}

void CTask::ResetJobs(STaskJob* job)
{
    CXSectionLock lock(m_queueLock);
    ReplaceQueue(job);
}

void CTask::ReplaceQueue(STaskJob* job)
{
    for (STaskJob* queued : m_jobs)
        delete queued;
    m_jobs.clear();
    m_followUps.clear();
    if (job) {
        m_jobs.push_back(job);
        NoteFollowUp(job, false);
    }
}

void CTask::NoteFollowUp(const STaskJob* job, bool behindAnother)
{
    // The job ahead of it has not run yet, is running, or is being finished
    // by the worker that queues this one.
    if (!behindAnother && !m_running && !IsWorkerThread())
        return;
    try {
        m_followUps.push_back(job);
    } catch (const std::bad_alloc&) {
        // Taken for a job of its own: nothing prepared for it is used.
    }
}

size_t CTask::QueuedJobCount()
{
    CXSectionLock lock(m_queueLock);
    return m_jobs.size();
}

STaskJob* CTask::TakeJob()
{
    CXSectionLock lock(m_queueLock);
    if (m_jobs.empty())
        return nullptr;
    STaskJob* job = m_jobs.front();
    m_jobs.pop_front();
    const auto followUp = std::find(m_followUps.begin(), m_followUps.end(), job);
    m_followsOn = followUp != m_followUps.end();
    if (m_followsOn)
        m_followUps.erase(followUp);
    ++m_jobNumber;
    m_running = true;
    m_busyEvent.Set();
    return job;
}

void CTask::SetRunning(bool running)
{
    CXSectionLock lock(m_queueLock);
    m_running = running;
}

unsigned __stdcall CTask::WorkerProc(void* engine)
{
    static_cast<CTask*>(engine)->WorkerLoop();
    return 0;
}

void CTask::WorkerLoop()
{
    // What the jobs change in local folders is the task's own doing.
    SetThreadOwnChanges(m_ownChanges.get());
    while (!m_stopEvent.IsSet()) {
        m_jobEvent.Wait();
        m_jobEvent.Reset();
        // Take every job that is queued by now, one at a time, so that a job
        // queued between the wake-up and the reset is not left waiting.
        while (!m_stopEvent.IsSet()) {
            STaskJob* job = TakeJob();
            if (!job)
                break;
            if (PrepareJob(job))
                RunJob(job);
            SetRunning(false);
            FinishJob(job);
            delete job;
            {
                CXSectionLock lock(m_queueLock);
                m_busyEvent.Reset();
            }
        }
    }
    ResetJobs(nullptr);
    OnWorkerExit();
}

void CTask::RequestStop(bool cancelRunningJob)
{
    {
        CXSectionLock lock(m_queueLock);
        m_stopRequested = true;
    }
    if (cancelRunningJob)
        m_cancelEvent.Set();
    m_stopEvent.Set();
    m_jobEvent.Set();
}

bool CTask::WaitForWorker(DWORD milliseconds)
{
    {
        // A worker never started has nothing to wait for.
        CXSectionLock lock(m_queueLock);
        if (!m_thread || m_workerEnded)
            return true;
    }
    if (IsWorkerThread())
        return false;
    if (WaitForSingleObject(m_thread, milliseconds) != WAIT_OBJECT_0)
        return false;
    m_workerEnded = 1;
    return true;
}

void CTask::StopWorker()
{
    if (m_workerEnded)
        return;
    RequestStop(true);
    WaitForWorker(INFINITE);
}
