// The engine worker: job queue, the order of its calls, cancelling, stopping.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Task.h"

namespace {

// A job that counts its own destruction.
struct CountedJob : STaskJob {
    CountedJob(int32_t kind, int* destroyed) : STaskJob(kind), m_destroyed(destroyed) {}
    ~CountedJob() override
    {
        if (m_destroyed)
            InterlockedIncrement(reinterpret_cast<volatile LONG*>(m_destroyed));
    }
    int* m_destroyed;
};

// Records every call with the thread it came on. RunJob of kind 99 blocks
// until the cancel event or the gate is set, and reports a cancel as result 1.
class RecordingEngine : public CTask {
public:
    ~RecordingEngine() override { StopWorker(); }

    bool PrepareJob(STaskJob* job) override
    {
        Record(L"prepare", job);
        if (job->Kind == 77) {
            job->Result = 2;  // a side could not be connected
            return false;
        }
        return true;
    }
    void RunJob(STaskJob* job) override
    {
        Record(L"run", job);
        if (job->Kind == 99) {
            runningGate.Set();
            HANDLE waits[2] = {CancelEvent(), gate.Handle()};
            if (WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0)
                job->Result = JOB_RESULT_CANCELLED;
        } else if (IsCancelled()) {
            job->Result = JOB_RESULT_CANCELLED;
        }
    }
    void FinishJob(STaskJob* job) override
    {
        Record(L"finish", job);
        results.push_back(job->Result);
        if (job->Kind == 10)  // a follow-up queued from the worker thread
            QueueJob(QUEUE_APPEND, new STaskJob(11));
        finished.Set();
    }
    void OnWorkerExit() override
    {
        Record(L"exit", nullptr);
        exited.Set();
    }

    void Record(const wchar_t* what, STaskJob* job)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::wstring(what) + (job ? L" " + std::to_wstring(job->Kind) : L""));
        threads.push_back(GetCurrentThreadId());
    }
    std::vector<std::wstring> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    // Waits until FinishJob has been called count times in all.
    bool WaitForFinished(size_t count)
    {
        for (int i = 0; i < 1000; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (results.size() >= count)
                    return true;
            }
            Sleep(10);
        }
        return false;
    }

    std::mutex mutex;
    std::vector<std::wstring> calls;
    std::vector<DWORD> threads;
    std::vector<int32_t> results;
    CXEvent gate;
    CXEvent runningGate;
    CXEvent finished;
    CXEvent exited;
};

// The worker starts with the first job, in either mode, and then waits for
// the next; a wake-up without a job and a job of an unknown mode start none.
TEST(TaskWorker, TheFirstJobStartsTheWorkerWhichThenWaits)
{
    for (int mode : {QUEUE_APPEND, QUEUE_REPLACE}) {
        SCOPED_TRACE(mode == QUEUE_APPEND ? "append" : "replace");
        RecordingEngine engine;
        EXPECT_EQ(nullptr, engine.WorkerThread());
        EXPECT_FALSE(engine.IsBusy());
        EXPECT_FALSE(engine.IsCancelled());
        engine.QueueJob(QUEUE_REPLACE, nullptr);
        engine.QueueJob(7, new STaskJob(1));
        EXPECT_EQ(nullptr, engine.WorkerThread()) << "started without a job to run";

        engine.QueueJob(mode, new STaskJob(3));
        ASSERT_NE(nullptr, engine.WorkerThread());
        ASSERT_TRUE(engine.WaitForFinished(1));
        EXPECT_EQ((std::vector<std::wstring>{L"prepare 3", L"run 3", L"finish 3"}), engine.Calls());
        Sleep(50);
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(engine.WorkerThread(), 0)) << "the worker did not wait";
        EXPECT_FALSE(engine.IsBusy());
        for (DWORD id : engine.threads)
            EXPECT_EQ(GetThreadId(engine.WorkerThread()), id);
    }
}

// An engine that never got a job has no worker: stopping, waiting and
// destroying return at once, nothing waits for a last call that never
// comes, and a job queued after the stop starts none and is freed with the
// engine.
TEST(TaskWorker, AnEngineWithoutJobsStopsAndGoesAtOnce)
{
    int destroyed = 0;
    const ULONGLONG start = GetTickCount64();
    {
        RecordingEngine engine;
        engine.RequestStop(true);
        EXPECT_TRUE(engine.WaitForWorker(0));
        engine.StopWorker();
        engine.StopWorker();
        engine.QueueJob(QUEUE_APPEND, new CountedJob(1, &destroyed));
        EXPECT_EQ(nullptr, engine.WorkerThread()) << "a stopped engine started a worker";
        EXPECT_EQ(0, destroyed);
        EXPECT_TRUE(engine.Calls().empty());
        EXPECT_FALSE(engine.exited.IsSet());
    }
    EXPECT_EQ(1, destroyed);
    {
        RecordingEngine untouched;  // destroyed without any call
    }
    EXPECT_LT(GetTickCount64() - start, 2000u);
}

// Several threads queue an engine's first jobs at the same moment: one
// worker starts and runs every job.
TEST(TaskWorker, FirstJobsFromSeveralThreadsAtOnceStartOneWorker)
{
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        RecordingEngine engine;
        CXEvent go;
        struct SQueuer {
            RecordingEngine* Engine;
            CXEvent* Go;
            int Kind;
        };
        std::vector<SQueuer> queuers;
        for (int t = 0; t < 6; ++t)
            queuers.push_back({&engine, &go, 20 + t});
        std::vector<HANDLE> threads;
        for (SQueuer& queuer : queuers)
            threads.push_back(CreateThread(
                nullptr, 0,
                [](void* context) -> DWORD {
                    SQueuer& q = *static_cast<SQueuer*>(context);
                    q.Go->Wait();
                    q.Engine->QueueJob(QUEUE_APPEND, new STaskJob(q.Kind));
                    return 0;
                },
                &queuer, 0, nullptr));
        go.Set();
        WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
        for (HANDLE thread : threads)
            CloseHandle(thread);
        ASSERT_TRUE(engine.WaitForFinished(queuers.size()));
        const DWORD worker = GetThreadId(engine.WorkerThread());
        EXPECT_NE(0u, worker);
        for (DWORD id : engine.threads)
            EXPECT_EQ(worker, id);
        engine.StopWorker();
        EXPECT_TRUE(engine.exited.IsSet());
    }
}

TEST(TaskWorker, CallbacksInOrderOnTheWorkerThread)
{
    RecordingEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(1));
    ASSERT_TRUE(engine.WaitForFinished(1));
    engine.StopWorker();
    EXPECT_EQ((std::vector<std::wstring>{L"prepare 1", L"run 1", L"finish 1", L"exit"}), engine.Calls());
    const DWORD worker = GetThreadId(engine.WorkerThread());
    for (DWORD id : engine.threads)
        EXPECT_EQ(worker, id);
    EXPECT_NE(GetCurrentThreadId(), worker);
}

TEST(TaskWorker, JobsRunOneAtATimeInOrder)
{
    RecordingEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(99));  // holds the worker
    ASSERT_TRUE(engine.runningGate.Wait(5000));
    for (int kind = 1; kind <= 4; ++kind)
        engine.QueueJob(QUEUE_APPEND, new STaskJob(kind));
    EXPECT_EQ(4u, engine.QueuedJobCount());
    engine.gate.Set();
    ASSERT_TRUE(engine.WaitForFinished(5));
    engine.StopWorker();
    std::vector<std::wstring> expected;
    for (int kind : {99, 1, 2, 3, 4}) {
        expected.push_back(L"prepare " + std::to_wstring(kind));
        expected.push_back(L"run " + std::to_wstring(kind));
        expected.push_back(L"finish " + std::to_wstring(kind));
    }
    expected.push_back(L"exit");
    EXPECT_EQ(expected, engine.Calls());
}

TEST(TaskWorker, FollowUpQueuedByFinishJobRunsNext)
{
    RecordingEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(10));
    ASSERT_TRUE(engine.WaitForFinished(2));
    engine.StopWorker();
    EXPECT_EQ((std::vector<std::wstring>{L"prepare 10", L"run 10", L"finish 10", L"prepare 11", L"run 11",
                                         L"finish 11", L"exit"}),
              engine.Calls());
}

TEST(TaskWorker, ReplaceWhileBusyCancelsTheRunningJob)
{
    RecordingEngine engine;
    int destroyed = 0;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(99));
    ASSERT_TRUE(engine.runningGate.Wait(5000));
    engine.QueueJob(QUEUE_APPEND, new CountedJob(5, &destroyed));  // replaced unrun
    engine.QueueJob(QUEUE_REPLACE, new STaskJob(6));
    EXPECT_TRUE(engine.IsCancelled());
    ASSERT_TRUE(engine.WaitForFinished(2));
    engine.StopWorker();
    EXPECT_EQ(1, destroyed);
    // The running job ended cancelled; the new one ran while the cancel event
    // stayed set, and ended cancelled too.
    EXPECT_EQ((std::vector<int32_t>{1, 1}), engine.results);
    EXPECT_EQ((std::vector<std::wstring>{L"prepare 99", L"run 99", L"finish 99", L"prepare 6", L"run 6", L"finish 6",
                                         L"exit"}),
              engine.Calls());
}

TEST(TaskWorker, ReplaceWhileIdleLeavesCancelAlone)
{
    RecordingEngine engine;
    engine.QueueJob(QUEUE_REPLACE, new STaskJob(1));
    ASSERT_TRUE(engine.WaitForFinished(1));
    EXPECT_FALSE(engine.IsCancelled());
    EXPECT_EQ(0, engine.results[0]);
}

TEST(TaskWorker, WakeUpWithEmptyQueueRunsNothing)
{
    RecordingEngine engine;
    SetEvent(engine.JobEvent());
    engine.QueueJob(QUEUE_APPEND, nullptr);
    Sleep(100);
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_FALSE(engine.IsBusy());
}

TEST(TaskWorker, UnknownModeQueuesNothingAndFreesTheJob)
{
    RecordingEngine engine;
    int destroyed = 0;
    engine.QueueJob(7, new CountedJob(1, &destroyed));
    Sleep(100);
    EXPECT_EQ(1, destroyed);
    EXPECT_TRUE(engine.Calls().empty());
}

TEST(TaskWorker, FailedPrepareSkipsRunButFinishes)
{
    RecordingEngine engine;
    int destroyed = 0;
    engine.QueueJob(QUEUE_APPEND, new CountedJob(77, &destroyed));
    ASSERT_TRUE(engine.WaitForFinished(1));
    engine.StopWorker();
    EXPECT_EQ((std::vector<std::wstring>{L"prepare 77", L"finish 77", L"exit"}), engine.Calls());
    EXPECT_EQ(2, engine.results[0]);
    EXPECT_EQ(1, destroyed);
}

TEST(TaskWorker, StopWithQueuedJobsDestroysThemUnrun)
{
    RecordingEngine engine;
    int destroyed = 0;
    engine.QueueJob(QUEUE_APPEND, new CountedJob(99, &destroyed));
    ASSERT_TRUE(engine.runningGate.Wait(5000));
    engine.QueueJob(QUEUE_APPEND, new CountedJob(1, &destroyed));
    engine.QueueJob(QUEUE_APPEND, new CountedJob(2, &destroyed));
    engine.RequestStop(false);
    engine.gate.Set();  // the running job finishes normally
    ASSERT_TRUE(engine.WaitForWorker(5000));
    EXPECT_EQ(3, destroyed);
    EXPECT_EQ((std::vector<std::wstring>{L"prepare 99", L"run 99", L"finish 99", L"exit"}), engine.Calls());
    EXPECT_EQ(0, engine.results[0]);
    EXPECT_EQ(0u, engine.QueuedJobCount());
}

TEST(TaskWorker, StopCancelsTheRunningJobByDefault)
{
    RecordingEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(99));
    ASSERT_TRUE(engine.runningGate.Wait(5000));
    engine.StopWorker();
    EXPECT_EQ(1, engine.results[0]);
    EXPECT_TRUE(engine.exited.IsSet());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(engine.WorkerThread(), 0));
    engine.StopWorker();  // a second stop is harmless
}

TEST(TaskWorker, CancelSetsTheCancelEvent)
{
    RecordingEngine engine;
    CXEvent* abortEvent = &engine.CancelEvent();  // as a connector keeps it
    engine.Cancel();
    EXPECT_TRUE(engine.IsCancelled());
    EXPECT_TRUE(abortEvent->IsSet());
    engine.ResetCancel();
    EXPECT_FALSE(engine.IsCancelled());
}

// What outlives an engine: whether a call reached it after its destructor
// had stopped the worker, and whether the worker had ended by then.
struct SEngineWitness {
    volatile LONG stopped = 0;
    volatile LONG lateCalls = 0;
    volatile LONG exited = 0;
    volatile LONG runningResult = -1;
};

class WitnessedEngine : public RecordingEngine {
public:
    explicit WitnessedEngine(SEngineWitness& witness) : m_witness(witness) {}
    ~WitnessedEngine() override
    {
        StopWorker();
        m_witness.stopped = 1;
    }
    void FinishJob(STaskJob* job) override
    {
        Note();
        if (job->Kind == 99)
            m_witness.runningResult = job->Result;
        RecordingEngine::FinishJob(job);
    }
    void OnWorkerExit() override
    {
        Note();
        m_witness.exited = 1;
        RecordingEngine::OnWorkerExit();
    }

private:
    void Note()
    {
        if (m_witness.stopped)
            InterlockedIncrement(&m_witness.lateCalls);
    }
    SEngineWitness& m_witness;
};

TEST(TaskWorker, DestroyingARunningEngineWaitsForItsWorker)
{
    int destroyed = 0;
    SEngineWitness witness;
    HANDLE worker = nullptr;
    {
        WitnessedEngine engine(witness);
        engine.QueueJob(QUEUE_APPEND, new CountedJob(99, &destroyed));
        ASSERT_TRUE(engine.runningGate.Wait(5000));
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), engine.WorkerThread(), GetCurrentProcess(), &worker, SYNCHRONIZE,
                                    FALSE, 0));
        engine.QueueJob(QUEUE_APPEND, new CountedJob(1, &destroyed));
        // Leaving the scope stops the worker and joins it before the object goes.
    }
    // The worker had ended before the object was gone, and nothing called
    // into it afterwards: the running job was cancelled and finished, the
    // queued one destroyed unrun, and the worker's last call came first.
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(worker, 0));
    CloseHandle(worker);
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(1, witness.exited);
    EXPECT_EQ(JOB_RESULT_CANCELLED, witness.runningResult);
    EXPECT_EQ(0, witness.lateCalls);
}

}  // namespace

namespace {

// Counts runs only; jobs come from several threads at once.
class CountingEngine : public CTask {
public:
    ~CountingEngine() override { StopWorker(); }
    void RunJob(STaskJob*) override { InterlockedIncrement(&runs); }
    volatile LONG runs = 0;
};

TEST(TaskWorker, JobsFromSeveralThreadsEachRunOnce)
{
    CountingEngine engine;
    std::vector<HANDLE> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(CreateThread(
            nullptr, 0,
            [](void* target) -> DWORD {
                for (int i = 0; i < 250; ++i)
                    static_cast<CountingEngine*>(target)->QueueJob(QUEUE_APPEND, new STaskJob(i));
                return 0;
            },
            &engine, 0, nullptr));
    }
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
    for (HANDLE thread : threads)
        CloseHandle(thread);
    for (int i = 0; i < 500 && engine.runs < 1000; ++i)
        Sleep(10);
    EXPECT_EQ(1000, engine.runs);
    EXPECT_EQ(0u, engine.QueuedJobCount());
}

}  // namespace
