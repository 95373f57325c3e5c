// The worker tells a job whether it was asked for before the job ahead of it
// could be seen to end (queued behind it, while it ran, or by the worker
// itself while finishing it), and numbers the jobs it takes.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "Task.h"

namespace {

struct STaken {
    int32_t Kind;
    uint64_t Number;
    bool FollowsOn;
};

// Notes what the worker says of each job it runs. Kind 99 waits for the gate;
// FinishJob of kind 10 queues a job of kind 11.
class CFollowOnEngine : public CTask {
public:
    ~CFollowOnEngine() override { StopWorker(); }

    void RunJob(STaskJob* job) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_taken.push_back(STaken{job->Kind, RunningJobNumber(), RunningJobFollowsOn()});
        }
        if (job->Kind == 99) {
            running.Set();
            gate.Wait(10000);
        }
    }
    void FinishJob(STaskJob* job) override
    {
        if (job->Kind == 10)
            QueueJob(QUEUE_APPEND, new STaskJob(11));
        if (job->Kind != 10)
            finished.Set();
    }
    std::vector<STaken> Taken()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_taken;
    }
    // Waits until count jobs have run and ended.
    bool WaitForJobs(size_t count)
    {
        for (int i = 0; i < 1000; ++i) {
            if (Taken().size() >= count && !IsBusy() && QueuedJobCount() == 0)
                return true;
            Sleep(10);
        }
        return false;
    }

    CXEvent running;
    CXEvent gate;
    CXEvent finished;

private:
    std::mutex m_mutex;
    std::vector<STaken> m_taken;
};

TEST(JobFollowOn, JobsQueuedTogetherFollowOnTheFirst)
{
    CFollowOnEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(1));
    engine.QueueJob(QUEUE_APPEND, new STaskJob(2));
    engine.QueueJob(QUEUE_APPEND, new STaskJob(3));
    ASSERT_TRUE(engine.WaitForJobs(3));
    const std::vector<STaken> taken = engine.Taken();
    ASSERT_EQ(3u, taken.size());
    EXPECT_FALSE(taken[0].FollowsOn);  // queued to an idle worker
    EXPECT_TRUE(taken[1].FollowsOn);
    EXPECT_TRUE(taken[2].FollowsOn);
    EXPECT_EQ(taken[0].Number + 1, taken[1].Number);
    EXPECT_EQ(taken[1].Number + 1, taken[2].Number);
}

TEST(JobFollowOn, AJobQueuedAfterTheOneBeforeEndedDoesNotFollowOn)
{
    CFollowOnEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(1));
    ASSERT_TRUE(engine.finished.Wait(10000));
    engine.finished.Reset();
    engine.QueueJob(QUEUE_APPEND, new STaskJob(2));
    ASSERT_TRUE(engine.finished.Wait(10000));
    ASSERT_TRUE(engine.WaitForJobs(2));
    const std::vector<STaken> taken = engine.Taken();
    ASSERT_EQ(2u, taken.size());
    EXPECT_FALSE(taken[0].FollowsOn);
    EXPECT_FALSE(taken[1].FollowsOn);
    EXPECT_EQ(taken[0].Number + 1, taken[1].Number);
}

TEST(JobFollowOn, AJobQueuedWhileAnotherRunsFollowsOnIt)
{
    CFollowOnEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(99));
    ASSERT_TRUE(engine.running.Wait(10000));
    engine.QueueJob(QUEUE_APPEND, new STaskJob(2));
    engine.gate.Set();
    ASSERT_TRUE(engine.WaitForJobs(2));
    const std::vector<STaken> taken = engine.Taken();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ(2, taken[1].Kind);
    EXPECT_TRUE(taken[1].FollowsOn);
}

TEST(JobFollowOn, AFollowUpQueuedByFinishJobFollowsOn)
{
    CFollowOnEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(10));
    ASSERT_TRUE(engine.finished.Wait(10000));
    ASSERT_TRUE(engine.WaitForJobs(2));
    const std::vector<STaken> taken = engine.Taken();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ(11, taken[1].Kind);
    EXPECT_TRUE(taken[1].FollowsOn);
}

TEST(JobFollowOn, AReplacedQueueForgetsWhatItsJobsFollowedOn)
{
    CFollowOnEngine engine;
    engine.QueueJob(QUEUE_APPEND, new STaskJob(99));
    ASSERT_TRUE(engine.running.Wait(10000));
    engine.QueueJob(QUEUE_APPEND, new STaskJob(2));  // destroyed unrun by the reset
    engine.ResetJobs(nullptr);
    engine.gate.Set();
    ASSERT_TRUE(engine.WaitForJobs(1));
    engine.finished.Reset();
    engine.QueueJob(QUEUE_APPEND, new STaskJob(3));
    ASSERT_TRUE(engine.finished.Wait(10000));
    ASSERT_TRUE(engine.WaitForJobs(2));
    const std::vector<STaken> taken = engine.Taken();
    ASSERT_EQ(2u, taken.size());
    EXPECT_EQ(3, taken[1].Kind);
    EXPECT_FALSE(taken[1].FollowsOn);
}

}  // namespace
