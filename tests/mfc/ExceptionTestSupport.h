// The kind of framework exception a call throws (the exception is deleted).
#pragma once
#include <afx.h>

namespace mfctest {

// NULL when nothing was thrown.
template <class F>
CRuntimeClass* ThrownKind(F f)
{
    try {
        f();
    } catch (CException* e) {
        CRuntimeClass* kind = e->GetRuntimeClass();
        e->Delete();
        return kind;
    }
    return NULL;
}

}  // namespace mfctest
