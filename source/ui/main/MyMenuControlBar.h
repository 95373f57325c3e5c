// The program's menu bar: the toolkit's menu bar whose item texts come from
// the loaded language file (command id + 2000) when it has them.
#pragma once
#include <afxwin.h>

#include "ExtMenuControlBar.h"

class CMyMenuControlBar : public CExtMenuControlBar {
public:
    CMyMenuControlBar() = default;
    ~CMyMenuControlBar() override = default;

    bool UpdateMenuBarImpl(bool bRecalcLayout = true) override;
};
