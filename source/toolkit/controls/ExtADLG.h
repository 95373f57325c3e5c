// A dialog level without behaviour of its own: the resizable dialog's chain
// starts on it so that later levels share one dialog base.
#pragma once
#include <afxwin.h>
#include <utility>

template <class T>
class CExtADLG : public T {
public:
    CExtADLG() {}
    // Passes the base's constructor arguments (a template and a parent).
    template <class... Args>
    explicit CExtADLG(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }
};
