// CWaitCursor: shows the wait cursor for the lifetime of the object; the
// application counts nested users and restores the cursor at the end.
#pragma once
#include "AfxWinApp.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again after something changed it.
    void Restore();
};
