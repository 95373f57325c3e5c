// Finds a task's page in a tab area through each tab's task pointer: page
// and task positions differ once a page without a task (an organize tab) is
// open.
#pragma once

class CExtTabPageContainerWnd;
struct STask;

// The page whose task tab works on the task; -1 when none does.
int FindTaskPage(const CExtTabPageContainerWnd& tabs, const STask* pTask);
