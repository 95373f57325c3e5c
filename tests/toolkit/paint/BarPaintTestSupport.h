// Stand-ins for the bars that control-bar and toolbar painting asks about:
// a docked-vertically bar, a fixed-mode bar inside a floating frame, a
// toolbar whose parents paint its background.
#pragma once
#include "ButtonPaintTestSupport.h"

#include "ExtControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtSystemColors.h"
#include "ExtToolControlBar.h"

namespace bartest {

class CVerticalBar : public CExtControlBar {
public:
    bool IsDockedVertically() const override { return true; }
};

class CFixedBar : public CExtControlBar {
public:
    bool IsFixedMode() const override { return true; }
};

// A floating frame showing the given bar.
class CFloatingFrame : public CExtMiniDockFrameWnd {
public:
    explicit CFloatingFrame(CExtControlBar* pBar) : m_pBar(pBar) {}
    CExtControlBar* GetExtControlBar() override { return m_pBar; }

private:
    CExtControlBar* m_pBar;
};

// A toolbar with a dock site and the inherited-background option.
class CInheritingToolbar : public CExtToolControlBar {
public:
    CInheritingToolbar()
    {
        m_pDockSite = &m_site;
        m_nToolbarOptions |= optionInheritedBackground;
    }
    ~CInheritingToolbar() override { m_pDockSite = NULL; }

private:
    CFrameWnd m_site;
};

// Puts the substituted screen depth back.
struct ScopedScreenDepth {
    explicit ScopedScreenDepth(int nBits) { CExtSystemColors::SetTestScreenColorDepth(nBits); }
    ~ScopedScreenDepth() { CExtSystemColors::ResetTestValues(); }
};

}  // namespace bartest
