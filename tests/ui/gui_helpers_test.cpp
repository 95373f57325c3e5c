// The autostart value, the tray icon, the off-screen context, the title
// label, the client views and the folder picker.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "AutoStart.h"
#include "BrowseForFolder.h"
#include "ChildView.h"
#include "ChildViewList.h"
#include "MyPaintDC.h"
#include "StaticTitle.h"
#include "TrayIcon.h"
#include "controls/WindowTestSupport.h"

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

using controlstest::PumpPending;

const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Keeps the Run value of the test's prefix as it was.
class AutoStartValue : public ::testing::Test {
protected:
    // The bytes as RegGetValueW gave them, with the string's terminating null, so the vector's
    // size can serve as the byte count when the value is written back.
    std::vector<BYTE> m_saved;
    bool m_bHadValue = false;

    void SetUp() override
    {
        DWORD dwSize = 0;
        // With no buffer the call reports only whether the value exists and how many bytes it
        // takes; the second call then fills a buffer of that size.
        m_bHadValue = ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quillmere", RRF_RT_ANY, nullptr, nullptr,
                                     &dwSize) == ERROR_SUCCESS;
        if (m_bHadValue) {
            m_saved.resize(dwSize);
            ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quillmere", RRF_RT_ANY, nullptr, m_saved.data(), &dwSize);
        }
        // Each test starts without the value. The result is ignored because DisableAutoStart
        // returns false when there is nothing to delete.
        DisableAutoStart();
    }
    void TearDown() override
    {
        // Deletes what the test left behind, also when an ASSERT ended it halfway, since TearDown
        // still runs then. It has to come before the write below, or it would delete the restored
        // value.
        DisableAutoStart();
        if (m_bHadValue)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quillmere", REG_SZ, m_saved.data(),
                              (DWORD)m_saved.size());
    }
};

TEST_F(AutoStartValue, IsWrittenWithTheQuotedPathAndTheHiddenArgument)
{
    EXPECT_FALSE(IsAutoStartEnabled());
    ASSERT_TRUE(EnableAutoStart());
    EXPECT_TRUE(IsAutoStartEnabled());
    wchar_t szExe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szExe, MAX_PATH);
    wchar_t szValue[4096] = {};
    // The size is counted in bytes, not characters: 8192 for the 4096 wide characters.
    DWORD dwSize = sizeof szValue;
    DWORD dwType = 0;
    ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quillmere", RRF_RT_ANY, &dwType, szValue,
                                            &dwSize));
    EXPECT_EQ((DWORD)REG_SZ, dwType);
    // For a program at C:\t\a.exe the value reads "C:\t\a.exe" h, quotes included. The quotes keep
    // a path with blanks together as one argument.
    EXPECT_EQ(L"\"" + std::wstring(szExe) + L"\" h", std::wstring(szValue));
    EXPECT_TRUE(DisableAutoStart());
    EXPECT_FALSE(IsAutoStartEnabled());
    EXPECT_FALSE(DisableAutoStart()) << "nothing left to delete";
}

// ---- tray ----

TEST(TrayIcon, ASecondAddFailsAndTheBalloonTextsAreCut)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    NOTIFYICONDATAW record;
    std::wstring strLongTip(200, L't');
    ASSERT_TRUE(AddTrayIcon(record, host.GetSafeHwnd(), strLongTip.c_str()));
    EXPECT_EQ((DWORD)kTrayRecordSize, record.cbSize);
    EXPECT_EQ((UINT)kTrayIconId, record.uID);
    // szTip has room for 128 characters, so 127 of the 200 are left beside the terminating null.
    EXPECT_EQ(127u, wcslen(record.szTip));
    EXPECT_NE(nullptr, record.hIcon);
    NOTIFYICONDATAW second;
    // The shell knows an icon by its window and id together, so a second add for the same pair is
    // refused while the first icon stands.
    EXPECT_FALSE(AddTrayIcon(second, host.GetSafeHwnd(), L"Quillmere")) << "one icon only";

    std::wstring strTitle(100, L'T');
    std::wstring strText(300, L'x');
    EXPECT_TRUE(ShowTrayBalloon(record, strTitle.c_str(), strText.c_str()));
    // The same rule as for the tip: szInfoTitle holds 64 characters and szInfo 256, each with its
    // null, so 100 and 300 are cut to 63 and 255.
    EXPECT_EQ(63u, wcslen(record.szInfoTitle));
    EXPECT_EQ(255u, wcslen(record.szInfo));
    EXPECT_EQ((DWORD)NIIF_INFO, record.dwInfoFlags);
    // Milliseconds. The field shares its storage with uVersion, so a record carries one or the
    // other, not both.
    EXPECT_EQ(5000u, record.uTimeout);
    RemoveTrayIcon(record);
    NOTIFYICONDATAW again;
    EXPECT_TRUE(AddTrayIcon(again, host.GetSafeHwnd(), L"Quillmere")) << "removed: can be added again";
    RemoveTrayIcon(again);
    host.DestroyWindow();
}

// ---- off-screen context ----

TEST(PaintContext, IsMadeAgainOnlyWhenTheRectangleChanges)
{
    HDC hScreen = ::GetDC(nullptr);
    CMyPaintDC paint;
    struct Case {
        RECT rect;
        bool bMade;
    } cases[] = {
        {{0, 0, 40, 20}, true},  {{0, 0, 40, 20}, false}, {{1, 0, 40, 20}, true},
        {{1, 2, 40, 20}, true},  {{1, 2, 41, 20}, true},  {{1, 2, 41, 22}, true},
        {{1, 2, 41, 22}, false},
    };
    // One context goes through all the cases, so each bMade depends on the rectangle before it and
    // the order matters. The third case moves only the left edge from 0 to 1, which makes the
    // bitmap 39 by 20.
    for (const Case& c : cases) {
        EXPECT_EQ(c.bMade, paint.Prepare(hScreen, c.rect)) << c.rect.left << "," << c.rect.top;
        ASSERT_NE(nullptr, paint.m_hDC);
        BITMAP bm = {};
        ::GetObjectW(paint.m_hBitmap, sizeof bm, &bm);
        EXPECT_EQ(c.rect.right - c.rect.left, bm.bmWidth);
        EXPECT_EQ(c.rect.bottom - c.rect.top, bm.bmHeight);
    }
    ::ReleaseDC(nullptr, hScreen);
}

// ---- title label ----

TEST(StaticTitle, PaintsWhiteOnDarkBlueOnceItHasItsLook)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CStaticTitle title;
    ASSERT_TRUE(title.Create(L"General", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &host, 10));
    title.CreateFontAndBrush();
    HFONT hFont = (HFONT)title.m_font.GetSafeHandle();
    ASSERT_NE(nullptr, hFont);
    title.CreateFontAndBrush();
    EXPECT_EQ(hFont, (HFONT)title.m_font.GetSafeHandle()) << "made once";
    LOGFONTW lf = {};
    title.m_font.GetLogFont(&lf);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_STREQ(L"Segoe UI", lf.lfFaceName);
    LOGBRUSH lb = {};
    ASSERT_NE(nullptr, title.m_hBackgroundBrush);
    ::GetObjectW(title.m_hBackgroundBrush, sizeof lb, &lb);
    EXPECT_EQ(RGB(39, 64, 139), lb.lbColor);
    EXPECT_EQ(RGB(255, 255, 255), title.m_clrText);
    title.DestroyWindow();
    host.DestroyWindow();
}

// ---- client views ----

class CNotifyRecorder : public CWnd {
public:
    int m_nRightClicks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted and then passed on, so the window otherwise behaves like a plain CWnd.
        if (message == CChildViewList::kMsgRightClick)
            m_nRightClicks++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Pixels that are clearly darker than the title's grey 0x545454.
int DarkPixels(const mfctest::Canvas& canvas, int cx, int cy)
{
    int n = 0;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            COLORREF c = canvas.Pixel(x, y);
            // Adds 1 when all three channels are below 0x40. That limit lies between black and the
            // title's 0x54, so black text counts and the grey title does not.
            n += GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
        }
    return n;
}

TEST(ChildViewList, DrawsItsBandAndPlacesTheHostedWindowBelowIt)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CChildViewList view;
    ASSERT_TRUE(view.Create(NULL, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 5));
    EXPECT_NE(0u, view.GetStyle() & WS_CLIPCHILDREN);
    CEdit hosted;
    ASSERT_TRUE(hosted.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &view, 6));
    // The edit control was made 10 by 10 after the view; the size change is what has the view lay
    // it out. No pointer to it is set here, unlike in the ChildView test.
    view.SetWindowPos(NULL, 0, 0, 320, 210, SWP_NOZORDER | SWP_NOMOVE);
    CRect rcHosted;
    hosted.GetWindowRect(&rcHosted);
    view.ScreenToClient(&rcHosted);
    // The top is 34, right below the band, and the height is 210 - 33 = 177, so the bottom is 211,
    // one pixel past the view's own height.
    EXPECT_EQ(CRect(0, 34, 320, 34 + 210 - 33), rcHosted);

    view.SetTexts(L"Results", nullptr);
    // Green occurs nowhere in the band, so a green pixel is one the view did not paint. The canvas
    // is 40 high to leave six rows below the band.
    mfctest::Canvas titleOnly(320, 40, RGB(0, 255, 0));
    // The view draws into the context passed in wParam, so the pixels can be read without anything
    // showing on the screen.
    view.SendMessage(WM_ERASEBKGND, (WPARAM)titleOnly.Handle());
    EXPECT_EQ(RGB(255, 250, 205), titleOnly.Pixel(5, 10));
    EXPECT_EQ(RGB(0xEA, 0xEA, 0xEA), titleOnly.Pixel(5, 0));
    EXPECT_EQ(RGB(0xEA, 0xEA, 0xEA), titleOnly.Pixel(5, 32));
    EXPECT_EQ(RGB(255, 250, 205), titleOnly.Pixel(5, 33));
    EXPECT_EQ(RGB(0, 255, 0), titleOnly.Pixel(5, 34)) << "the band is 34 pixels high";
    EXPECT_EQ(0, DarkPixels(titleOnly, 320, 34)) << "only the grey bold title";

    view.SetTexts(nullptr, L"3 files");
    mfctest::Canvas both(320, 40, RGB(0, 255, 0));
    view.SendMessage(WM_ERASEBKGND, (WPARAM)both.Handle());
    // The title alone gave no dark pixels, so those found here come from the second text.
    EXPECT_GT(DarkPixels(both, 320, 34), 5) << "the text is black";

    CNotifyRecorder notify;
    ASSERT_TRUE(mfctest::CreateHost(notify));
    view.m_pNotifyWnd = &notify;
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    // No messages are pumped in between, so the notice has to be sent, not posted: a posted one
    // would still be waiting in the queue.
    EXPECT_EQ(1, notify.m_nRightClicks);
    // The edit control goes with its parent view, so it needs no call of its own.
    view.DestroyWindow();
    notify.DestroyWindow();
    host.DestroyWindow();
}

TEST(ChildView, GivesItsHostedWindowTheWholeClientArea)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CChildView view;
    ASSERT_TRUE(view.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 100), &host,
                            AFX_IDW_PANE_FIRST));
    // The border is asked for above to show that the view drops it; a border would also take
    // pixels from the client area checked below.
    EXPECT_EQ(0u, view.GetStyle() & WS_BORDER);
    EXPECT_NE(0u, view.GetStyle() & WS_CLIPSIBLINGS);
    CEdit hosted;
    ASSERT_TRUE(hosted.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &view, 6));
    // Set before the resize, which is when the view places the window.
    view.m_pHostedWnd = &hosted;
    view.SetWindowPos(NULL, 0, 0, 250, 120, SWP_NOZORDER | SWP_NOMOVE);
    CRect rcHosted;
    hosted.GetWindowRect(&rcHosted);
    view.ScreenToClient(&rcHosted);
    EXPECT_EQ(CRect(0, 0, 250, 120), rcHosted);
    view.DestroyWindow();
    host.DestroyWindow();
}

// ---- folder picker ----

// Stands in for the shell's picker: runs the picker's callback as the
// shell would and answers with the folder the test chose.
class CFakePicker : public CWnd {
public:
    // Run is a plain function and the lParam it gets belongs to the code under test, so it finds
    // the test's object here. Set this before the picker is called.
    static CFakePicker* s_pThis;
    std::wstring m_strSelected;  // what the callback asked to select
    std::wstring m_strChoose;    // empty: the user cancels
    UINT m_uFlags = 0;

    static PIDLIST_ABSOLUTE WINAPI Run(BROWSEINFOW* pInfo)
    {
        s_pThis->m_uFlags = pInfo->ulFlags;
        // Emptied on each run, so a selection from an earlier call cannot pass for one made now.
        s_pThis->m_strSelected.clear();
        // The callback answers BFFM_INITIALIZED by sending BFFM_SETSELECTIONW to this window,
        // where WindowProc records the path. This happens before the choice, so a cancelled run
        // records its selection too.
        if (pInfo->lpfn != nullptr)
            pInfo->lpfn(s_pThis->GetSafeHwnd(), BFFM_INITIALIZED, 0, pInfo->lParam);
        if (s_pThis->m_strChoose.empty())
            return nullptr;
        // The folder must exist for this to give an item list, so the test creates its folders
        // first. The list belongs to the caller, as one from the shell would.
        return ::ILCreateFromPathW(s_pThis->m_strChoose.c_str());
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // TRUE in wParam means that lParam is a path; with FALSE it would be an item list.
        if (message == BFFM_SETSELECTIONW && wParam == TRUE) {
            m_strSelected = reinterpret_cast<LPCWSTR>(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
CFakePicker* CFakePicker::s_pThis = nullptr;

TEST(FolderPicker, StartsAtTheLastChoiceUnlessGivenAStartFolder)
{
    CFakePicker picker;
    ASSERT_TRUE(mfctest::CreateHost(picker));
    CFakePicker::s_pThis = &picker;
    // The former function is kept and put back at the end, so later tests do not run into a picker
    // that is gone.
    BrowseForFolderShellFn pfnOld = SetBrowseForFolderShell(CFakePicker::Run);
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring strFirst = std::wstring(szTemp) + L"qlm-picker-first";
    const std::wstring strStart = std::wstring(szTemp) + L"qlm-picker-start";
    ::CreateDirectoryW(strFirst.c_str(), nullptr);
    ::CreateDirectoryW(strStart.c_str(), nullptr);

    wchar_t szPath[MAX_PATH] = {};
    picker.m_strChoose = strFirst;
    // The start folder and the chosen one differ, so the checks can tell the selected path from
    // the returned one.
    ASSERT_TRUE(BrowseForFolder(&picker, szPath, strStart.c_str()));
    EXPECT_EQ(strStart, picker.m_strSelected) << "a start folder is selected first";
    EXPECT_EQ(strFirst, std::wstring(szPath));
    EXPECT_EQ((UINT)(BIF_NEWDIALOGSTYLE | BIF_EDITBOX), picker.m_uFlags);

    picker.m_strChoose.clear();
    EXPECT_FALSE(BrowseForFolder(&picker, szPath, nullptr)) << "cancelled";
    // What is remembered is the folder chosen in the first call, not the start folder given to it.
    EXPECT_EQ(strFirst, picker.m_strSelected) << "the second time starts at the first choice";

    picker.m_strChoose = strFirst;
    ASSERT_TRUE(BrowseForFolder(&picker, szPath, strStart.c_str()));
    EXPECT_EQ(strStart, picker.m_strSelected) << "unless a start folder is given";

    // OLE is initialised on this thread by the picker.
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE says that OLE was already initialised on this thread; S_OK would mean that the
    // picker had not done it. Either success adds to the count and needs its own OleUninitialize.
    EXPECT_EQ(S_FALSE, hr);
    if (SUCCEEDED(hr))
        ::OleUninitialize();

    SetBrowseForFolderShell(pfnOld);
    ::RemoveDirectoryW(strFirst.c_str());
    ::RemoveDirectoryW(strStart.c_str());
    picker.DestroyWindow();
}

}  // namespace
