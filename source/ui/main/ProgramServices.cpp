/*
 * Passes task changes on to whichever services are published. Each pointer is tested separately,
 * so one service still hears of a change while the other is absent, and with neither a call does
 * nothing.
 */
#include "ProgramServices.h"

#include "RealTimeMonitor.h"
#include "Scheduler.h"
#include "TaskRecords.h"

CScheduler* g_pScheduler = nullptr;
CRealTimeMonitor* g_pRealTimeMonitor = nullptr;
CMyTabCtrl* g_pTabContainer = nullptr;

void UpdateTaskServices(const STask& task, HWND tab)
{
    if (g_pScheduler != nullptr)
        g_pScheduler->UpdateTask(task, tab);
    if (g_pRealTimeMonitor != nullptr)
        g_pRealTimeMonitor->UpdateTask(task, tab);
}

void RemoveTaskServices(const STask& task)
{
    if (g_pScheduler != nullptr)
        g_pScheduler->RemoveTask(task);
    if (g_pRealTimeMonitor != nullptr)
        g_pRealTimeMonitor->RemoveTask(task);
}
