// A docking frame that answers the dock site's request for a new tabbed
// container in one of three ways (no answer, a container that records its
// selection changes, one whose window cannot be made) and records each
// request as it arrived.
#pragma once

#include "DockingTestFrame.h"
#include "ExtDynTabControlBar.h"

#include <vector>

namespace dockingtest {

// A tabbed container that records every selection change after it happened
// (new index and tick) and counts the objects alive.
class CRecordingTabs : public CExtDynTabControlBar {
public:
    struct Change {
        int nNewIndex;
        DWORD dwTick;
    };
    std::vector<Change> m_changes;
    static inline int s_nAlive = 0;

    CRecordingTabs() { s_nAlive++; }
    ~CRecordingTabs() override { s_nAlive--; }
    bool OnTabSelectionChange(int nOldIndex, int nNewIndex, bool bQuery) override
    {
        if (!bQuery)
            m_changes.push_back({nNewIndex, ::GetTickCount()});
        return CExtDynTabControlBar::OnTabSelectionChange(nOldIndex, nNewIndex, bQuery);
    }
    // The tick of the first change to the index, 0 when none.
    DWORD FirstChangeTo(int nIndex) const
    {
        for (const Change& change : m_changes)
            if (change.nNewIndex == nIndex)
                return change.dwTick;
        return 0;
    }
};

// A recording container whose window refuses to be made.
class CUncreatableTabs : public CRecordingTabs {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE)
            return -1;
        return CRecordingTabs::WindowProc(message, wParam, lParam);
    }
};

class CTabbedRequestFrame : public CDockingTestFrame {
public:
    enum Answer { answerNone, answerRecording, answerUncreatable };
    struct Request {
        bool bNullOnEntry;
        LPARAM lParam;
    };
    Answer m_answer = answerRecording;
    std::vector<Request> m_requests;
    CRecordingTabs* m_pLastAnswer = NULL;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtControlBar::g_nMsgCreateTabbedBar && wParam != 0) {
            CExtDynTabControlBar** ppContainer = (CExtDynTabControlBar**)wParam;
            m_requests.push_back({*ppContainer == NULL, lParam});
            m_pLastAnswer = NULL;
            if (m_answer == answerRecording)
                m_pLastAnswer = new CRecordingTabs;
            else if (m_answer == answerUncreatable)
                m_pLastAnswer = new CUncreatableTabs;
            if (m_pLastAnswer != NULL)
                *ppContainer = m_pLastAnswer;
            return 0;
        }
        return CDockingTestFrame::WindowProc(message, wParam, lParam);
    }
};

inline CTabbedRequestFrame* NewTabbedRequestFrame(const CRect& rcScreen = CRect(100, 80, 740, 560))
{
    CTabbedRequestFrame* pFrame = new CTabbedRequestFrame;
    if (!pFrame->CreateTopLevel(rcScreen)) {
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        return NULL;
    }
    return pFrame;
}

} // namespace dockingtest
