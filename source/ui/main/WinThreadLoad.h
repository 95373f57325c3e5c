// The browse dialog's loader: a thread with its own message queue that runs
// every connector call of the dialog, one request at a time in the order
// posted. It never ends by force: the dialog cancels the connector, sets its
// abort event and posts the quit, then waits for it.
#pragma once
#include <afxwin.h>

#include "ProgramWindowMessages.h"

class CWinThreadLoad : public CWinThread {
    DECLARE_DYNCREATE(CWinThreadLoad)
public:
    CWinThreadLoad() = default;
    ~CWinThreadLoad() override = default;

    BOOL InitInstance() override;
    void OnLoadFolder(WPARAM key, LPARAM dialog);
    void OnCreateFolder(WPARAM unused, LPARAM dialog);

protected:
    DECLARE_MESSAGE_MAP()
};
