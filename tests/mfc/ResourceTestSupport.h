// Swaps the framework's resource handle to a module without the test
// program's resources, and back when it goes away.
#pragma once
#include <afx.h>

namespace mfctest {

class ForeignResources {
public:
    ForeignResources() : m_saved(AfxGetResourceHandle()) { AfxSetResourceHandle(::GetModuleHandleW(L"kernel32.dll")); }
    ~ForeignResources() { AfxSetResourceHandle(m_saved); }
    ForeignResources(const ForeignResources&) = delete;
    ForeignResources& operator=(const ForeignResources&) = delete;

private:
    HINSTANCE m_saved;
};

}  // namespace mfctest
