// The floating frame of toolkit control bars. For system changes it stands
// for the frame it floats over. The docking issue gives it its caption and
// the bar it shows.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

class CExtControlBar;

class CExtMiniDockFrameWnd : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(CExtMiniDockFrameWnd)
public:
    CExtMiniDockFrameWnd() {}
    // The toolkit control bar shown in the frame; null while none is.
    virtual CExtControlBar* GetExtControlBar() { return NULL; }
};
