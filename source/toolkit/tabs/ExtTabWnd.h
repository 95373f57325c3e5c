// The toolkit's tab strip and its MDI variant. An MDI tab window may take
// the role of passing system changes on for its frame when the frame has
// neither a toolkit status bar nor an outer dock bar. The tabs issue gives
// them their items and drawing.
#pragma once
#include <afxwin.h>

class CExtTabWnd : public CWnd {
    DECLARE_DYNCREATE(CExtTabWnd)
public:
    CExtTabWnd() {}
};

class CExtTabMdiWnd : public CExtTabWnd {
    DECLARE_DYNCREATE(CExtTabMdiWnd)
public:
    CExtTabMdiWnd() {}
    // Whether this window passes system changes on for its frame; asked
    // only when the frame has no status bar or outer dock bar of the
    // toolkit.
    virtual bool IsSystemChangeResponderOfFrame() const { return false; }
};
