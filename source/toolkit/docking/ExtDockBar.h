// The toolkit's dock bars: CExtDockBar replaces the framework's dock bar
// along a frame's sides, CExtDockOuterBar is the outermost ring of them. An
// outer dock bar passes system changes on for a frame without a toolkit
// status bar. The docking issue gives them their layout and rings.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

class CExtDockBar : public CDockBar {
    DECLARE_DYNCREATE(CExtDockBar)
public:
    // nCircleNo: the dock bar's ring, 0 the outermost.
    explicit CExtDockBar(UINT nCircleNo = 0) : m_nCircleNo(nCircleNo) {}

    UINT GetCircleNo() const { return m_nCircleNo; }

protected:
    UINT m_nCircleNo;
};

class CExtDockOuterBar : public CExtDockBar {
    DECLARE_DYNCREATE(CExtDockOuterBar)
public:
    CExtDockOuterBar() : CExtDockBar(0) {}
};
