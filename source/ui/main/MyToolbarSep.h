// A toolbar separator drawn as a thin etched line: a disabled button of its
// own command (disabled, TBBS_DISABLED 0x40000).
#pragma once
#include <afxwin.h>

#include "ExtBarButton.h"

class CExtToolControlBar;

class CMyToolbarSep : public CExtBarButton {
public:
    enum : UINT { kCommandId = 40005 };

    explicit CMyToolbarSep(CExtToolControlBar* pBar);
    ~CMyToolbarSep() override = default;

    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
};
