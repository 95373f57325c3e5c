// Debug output behind ASSERT and TRACE.
#include "AfxDefs.h"
#include <stdarg.h>
#include <stdio.h>

// Formats assertion and trace text into fixed buffers and sends it to the debugger, assertions
// also to stderr.
void AFXAPI AfxAssertFailedLine(LPCSTR file, int line)
{
    char text[512];
    _snprintf(text, sizeof(text) - 1, "Assertion failed: %s(%d)\n", file, line);
    text[sizeof(text) - 1] = '\0';
    OutputDebugStringA(text);
    fputs(text, stderr);
}

void AFX_CDECL AfxTrace(LPCTSTR format, ...)
{
    wchar_t text[1024];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, _countof(text) - 1, format, args);
    va_end(args);
    // _vsnwprintf adds no terminator when the text fills the buffer; longer text is cut.
    text[_countof(text) - 1] = L'\0';
    OutputDebugStringW(text);
}
