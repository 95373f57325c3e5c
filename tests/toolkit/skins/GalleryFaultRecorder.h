// Notices what a window procedure would otherwise swallow while it lives:
// every C++ exception raised (seen first-chance, before the framework's
// window procedure catches it) and every failed assertion (the framework
// writes those to stderr, which the recorder reads back).
#pragma once
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace skingallery {

class FaultRecorder {
public:
    FaultRecorder()
    {
        s_nExceptions = 0;
        m_hHandler = ::AddVectoredExceptionHandler(1, &CountException);
        wchar_t dir[MAX_PATH], path[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        ::GetTempFileNameW(dir, L"flt", 0, path);
        m_path = path;
        std::fflush(stderr);
        m_nSavedStderr = _dup(2);
        const int fd = _wsopen(path, _O_WRONLY | _O_TRUNC | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            _dup2(fd, 2);
            _close(fd);
        }
    }
    ~FaultRecorder()
    {
        Stop();
        ::DeleteFileW(m_path.c_str());
    }
    FaultRecorder(const FaultRecorder&) = delete;
    FaultRecorder& operator=(const FaultRecorder&) = delete;

    // Stops recording; what was written to stderr meanwhile goes there
    // after all, so nothing is hidden from the test's log.
    void Stop()
    {
        if (m_hHandler == NULL)
            return;
        ::RemoveVectoredExceptionHandler(m_hHandler);
        m_hHandler = NULL;
        m_nExceptions = s_nExceptions;
        std::fflush(stderr);
        if (m_nSavedStderr >= 0) {
            _dup2(m_nSavedStderr, 2);
            _close(m_nSavedStderr);
            m_nSavedStderr = -1;
        }
        FILE* f = _wfopen(m_path.c_str(), L"rb");
        if (f != NULL) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                m_stderr.append(buffer, n);
            std::fclose(f);
        }
        if (!m_stderr.empty())
            std::fputs(m_stderr.c_str(), stderr);
    }
    int Exceptions()
    {
        Stop();
        return m_nExceptions;
    }
    // The failed-assertion lines written meanwhile ("" for none).
    std::string FailedAssertions()
    {
        Stop();
        std::string lines;
        for (size_t at = m_stderr.find("Assertion failed"); at != std::string::npos;
             at = m_stderr.find("Assertion failed", at + 1))
            lines += m_stderr.substr(at, m_stderr.find('\n', at) - at) + "\n";
        return lines;
    }

private:
    // GCC's C++ exceptions are raised with this code.
    static const DWORD kCxxException = 0x20474343;
    static LONG CALLBACK CountException(PEXCEPTION_POINTERS pInfo)
    {
        if (pInfo->ExceptionRecord->ExceptionCode == kCxxException)
            ++s_nExceptions;
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static inline std::atomic<int> s_nExceptions{0};

    PVOID m_hHandler = NULL;
    std::wstring m_path;
    int m_nSavedStderr = -1;
    int m_nExceptions = 0;
    std::string m_stderr;
};

} // namespace skingallery
