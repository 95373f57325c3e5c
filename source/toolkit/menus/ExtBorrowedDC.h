// A DC borrowed for the duration of a call: attached, and detached again
// without being released.
#pragma once
#include <afxwin.h>

class CBorrowedDC : public CDC {
public:
    explicit CBorrowedDC(HDC hDC) { Attach(hDC); }
    ~CBorrowedDC() override { Detach(); }
};
