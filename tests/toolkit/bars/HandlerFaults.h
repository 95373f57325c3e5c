// Failures a test handler raises inside a window procedure: a standard
// exception, a framework exception and a plain value.
#pragma once
#include <afxwin.h>

#include <stdexcept>

namespace barstest {

enum class Fault { StdException, FrameworkException, Integer };

const Fault kAllFaults[] = {Fault::StdException, Fault::FrameworkException, Fault::Integer};

[[noreturn]] inline void Raise(Fault fault)
{
    switch (fault) {
    case Fault::StdException:
        throw std::runtime_error("handler failed");
    case Fault::FrameworkException:
        AfxThrowMemoryException();
    case Fault::Integer:
        break;
    }
    throw 7;
}

} // namespace barstest
