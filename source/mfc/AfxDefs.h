// Base types and debugging macros of the framework layer.
#pragma once

#ifndef _AFX
#define _AFX
#endif

#include <windows.h>
#include <tchar.h>
#include <stddef.h>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_STATIC
#define AFX_STATIC static
#endif
#ifndef AFX_INLINE
#define AFX_INLINE inline
#endif
#ifndef AFX_NOVTABLE
#define AFX_NOVTABLE
#endif
#ifndef AFX_EXT_CLASS
#define AFX_EXT_CLASS
#endif
#ifndef AFX_DATA
#define AFX_DATA
#endif

// An opaque iteration cookie of the collections: pointer-sized.
struct __POSITION {};
typedef __POSITION* POSITION;

// Debug-only checks. VERIFY still evaluates its argument in release builds,
// because callers put real work inside it.
void AFXAPI AfxAssertFailedLine(LPCSTR file, int line);
void AFX_CDECL AfxTrace(LPCTSTR format, ...);

#ifdef _DEBUG
#define ASSERT(f) ((void)((f) || (AfxAssertFailedLine(__FILE__, __LINE__), 0)))
#define VERIFY(f) ASSERT(f)
#define TRACE AfxTrace
#define DEBUG_ONLY(f) (f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#endif
#define TRACE0(sz) TRACE(_T("%s"), _T(sz))
#define TRACE1(sz, p1) TRACE(_T(sz), p1)
#define TRACE2(sz, p1, p2) TRACE(_T(sz), p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(_T(sz), p1, p2, p3)

#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)

#ifndef _countof
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif
