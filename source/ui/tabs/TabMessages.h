// Messages a task tab sends to itself from its worker thread, so that every
// window is touched on the user-interface thread only. All but the log's
// are sent: the worker waits for the handler, so the items a handler reads
// cannot change under it.
#pragma once
#include <windows.h>

enum : UINT {
    // Worker to tab: write the log pieces the worker has queued
    // (CFrameTab::WriteWorkerLog). Posted once for a burst of lines; sent
    // when the post fails and before the worker sends to the main frame.
    WM_TAB_LOG_LINE = WM_APP + 200,
    // Worker to tab: show the results of a finished job; lParam the
    // STaskJob*. Handled by CFrameTab::FillResults.
    WM_TAB_FILL_RESULTS = WM_APP + 201,
    // The exclusion job (kind 5) has marked its items. May be posted.
    WM_TAB_EXCLUSIONS_DONE = WM_APP + 202,
    // Worker to tab: run a function on the tab's thread; lParam a
    // const std::function<void()>*.
    WM_TAB_CALL = WM_APP + 203,
};
