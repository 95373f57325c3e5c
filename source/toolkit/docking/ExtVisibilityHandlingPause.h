// Keeps bars' visibility handling idle while they move between dock bars.
#pragma once

#include "ExtControlBar.h"
#include "ExtDockDynBar.h"

#include <initializer_list>
#include <vector>

// Marks the bars (skipping those already marked by someone else) and clears
// its own marks when it goes or is released; bars gone meanwhile are skipped.
class CExtVisibilityHandlingPause {
public:
    CExtVisibilityHandlingPause(std::initializer_list<CExtControlBar*> bars)
    {
        for (CExtControlBar* pBar : bars)
            Add(pBar);
    }
    ~CExtVisibilityHandlingPause() { Release(); }
    CExtVisibilityHandlingPause(const CExtVisibilityHandlingPause&) = delete;
    CExtVisibilityHandlingPause& operator=(const CExtVisibilityHandlingPause&) = delete;

    void Add(CExtControlBar* pBar)
    {
        if (pBar != NULL && (pBar->m_nStateFlagsExt & CExtControlBar::stateSuspendSizing) == 0) {
            pBar->m_nStateFlagsExt |= CExtControlBar::stateSuspendSizing;
            m_arrBars.push_back(pBar);
        }
    }
    void Release()
    {
        for (CExtControlBar* pBar : m_arrBars)
            if (IsLiveExtBar(pBar))
                pBar->m_nStateFlagsExt &= ~CExtControlBar::stateSuspendSizing;
        m_arrBars.clear();
    }

private:
    std::vector<CExtControlBar*> m_arrBars;
};
