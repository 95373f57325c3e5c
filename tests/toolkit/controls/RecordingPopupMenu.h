// A popup menu for window tests: a window's menu request is answered with a
// recording menu (through the instantiation message, as an application
// would), and every TrackPopupMenu call is recorded with the menu's items.
// By default tracking answers false, so the caller deletes the menu; with
// StayTracking the menu becomes the site's top menu and answers true, and
// CloseTrackedMenus (or the test) ends it.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include <vector>

#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace menutest {

struct RecordedItem {
    UINT nCmdId;
    CString sText;
    CString sAccelText;
    int nCheck;
};

struct RecordedTrack {
    UINT nFlags = 0;
    POINT pt = {0, 0};
    HWND hWndCmdRecv = NULL;
    int nLeftAreaWidth = 0;
    std::vector<RecordedItem> items;
};

struct Recorder {
    int nRequests = 0;           // instantiation messages answered
    CObject* pLastQuerySrc = NULL;
    int nMenusAlive = 0;         // recording menus not yet deleted
    bool bStayTracking = false;  // tracked menus attach to the site
    std::vector<RecordedTrack> tracks;
    void Clear()
    {
        nRequests = 0;
        pLastQuerySrc = NULL;
        bStayTracking = false;
        tracks.clear();
    }
};

inline Recorder& Recorded()
{
    static Recorder recorder;
    return recorder;
}

class CRecordingPopupMenu : public CExtPopupMenuWnd {
public:
    CRecordingPopupMenu() { ++Recorded().nMenusAlive; }
    ~CRecordingPopupMenu() override { --Recorded().nMenusAlive; }

    bool TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT, LPVOID, pCbPaintCombinedContent,
                        UINT* pResultCmdID, bool) override
    {
        RecordedTrack track;
        track.nFlags = nTrackFlags;
        track.pt = {x, y};
        track.hWndCmdRecv = GetCommandTargetHwnd();
        track.nLeftAreaWidth = GetLeftAreaWidth();
        for (int i = 0; i < ItemGetCount(); ++i)
            track.items.push_back({GetItemCommandId(i), GetItemText(i), GetItemAccelText(i), GetItemCheck(i)});
        Recorded().tracks.push_back(track);
        if (pResultCmdID != NULL)
            *pResultCmdID = 0;
        if (!Recorded().bStayTracking)
            return false;
        return GetSite().Attach(this);
    }
};

// Answers the menu requests that reach the window with recording menus,
// while it lives.
class ScopedMenuSupplier {
public:
    explicit ScopedMenuSupplier(HWND hWnd) : m_hWnd(hWnd)
    {
        ::SetWindowSubclass(m_hWnd, &ScopedMenuSupplier::Proc, 1, 0);
    }
    ~ScopedMenuSupplier()
    {
        if (::IsWindow(m_hWnd))
            ::RemoveWindowSubclass(m_hWnd, &ScopedMenuSupplier::Proc, 1);
    }
    ScopedMenuSupplier(const ScopedMenuSupplier&) = delete;
    ScopedMenuSupplier& operator=(const ScopedMenuSupplier&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uId, DWORD_PTR)
    {
        if (uMsg == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu && wParam != 0) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuData*>(wParam);
            ++Recorded().nRequests;
            Recorded().pLastQuerySrc = pData->m_pQuerySrc;
            pData->m_pResult = new CRecordingPopupMenu;
            return 1;
        }
        if (uMsg == WM_NCDESTROY)
            ::RemoveWindowSubclass(hWnd, &ScopedMenuSupplier::Proc, uId);
        return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
    }
    HWND m_hWnd;
};

}  // namespace menutest
