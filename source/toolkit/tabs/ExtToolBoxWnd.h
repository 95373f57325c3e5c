// The tool box window: a stack of tool groups. For now it is only the base
// class that the ribbon gallery window derives from; the tool box window
// itself completes it with its items, layout and painting.
#pragma once
#include <afxwin.h>

class CExtToolBoxWnd : public CWnd {
    DECLARE_DYNCREATE(CExtToolBoxWnd)
public:
    CExtToolBoxWnd() = default;
};
