// How a tab's worker reaches the windows: every call that shows something
// is sent to the tab and handled on its thread; and how the tab stops and
// joins its worker without ever blocking a send the worker waits in.
#include "FrameTab.h"

#include "ProgramMessages.h"
#include "TabMessages.h"
#include "Task.h"

bool CFrameTab::OnTabThread() const
{
    const HWND hWnd = m_hWnd;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return true;
    return ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId();
}

LRESULT CFrameTab::SendToTab(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = m_hWnd;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return 0;
    return ::SendMessageW(hWnd, message, wParam, lParam);
}

LRESULT CFrameTab::SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() == NULL)
        return 0;
    // The worker's earlier lines are written first.
    if (!OnTabThread() && HasWorkerLog())
        SendToTab(WM_TAB_LOG_LINE);
    return ::SendMessageW(m_pMainFrame->GetSafeHwnd(), message, wParam, lParam);
}

void CFrameTab::CallOnTabThread(const std::function<void()>& fn)
{
    if (OnTabThread())
        fn();
    else
        SendToTab(WM_TAB_CALL, 0, reinterpret_cast<LPARAM>(&fn));
}

LRESULT CFrameTab::OnTabCall(WPARAM wParam, LPARAM lParam)
{
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
}

LRESULT CFrameTab::OnTabFillResults(WPARAM wParam, LPARAM lParam)
{
    FillResults(reinterpret_cast<STaskJob*>(lParam));
    return 0;
}

void CFrameTab::SendProgress(int step, const wchar_t* path)
{
    if (OnTabThread())
        OnJobProgress(static_cast<WPARAM>(step), reinterpret_cast<LPARAM>(path));
    else
        SendToTab(WM_JOB_PROGRESS, static_cast<WPARAM>(step), reinterpret_cast<LPARAM>(path));
}

void CFrameTab::StopAndJoinWorker()
{
    CTask& engine = TaskEngine();
    engine.RequestStop(true);
    if (engine.IsWorkerThread())
        return;
    OnStoppingWorker();
    const HANDLE hThread = engine.WorkerThread();
    if (hThread != nullptr) {
        // Until the thread handle is signalled, answer the sends the worker
        // waits in (its progress, job messages and calls). Posted messages
        // stay queued, so nothing else re-enters the tab meanwhile.
        for (;;) {
            const DWORD result = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, INFINITE, QS_SENDMESSAGE);
            if (result != WAIT_OBJECT_0 + 1)
                break;
            MSG msg;
            ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        engine.WaitForWorker(0);
    }
    // The worker's last lines: their message may come after the window has
    // gone.
    WriteWorkerLog();
}
