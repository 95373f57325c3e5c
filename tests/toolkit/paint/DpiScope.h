// Runs a case at a given screen DPI (both axes) and puts the holder's
// measured values back at the end.
#pragma once
#include "ExtPaintManagerHolder.h"

namespace painttest {

class DpiScope {
public:
    explicit DpiScope(int nDpi) : m_nDpiX(g_PaintManagerHolder.GetDpiX()), m_nDpiY(g_PaintManagerHolder.GetDpiY())
    {
        g_PaintManagerHolder.SetDpi(nDpi, nDpi);
    }
    ~DpiScope() { g_PaintManagerHolder.SetDpi(m_nDpiX, m_nDpiY); }
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;

private:
    int m_nDpiX, m_nDpiY;
};

}  // namespace painttest
