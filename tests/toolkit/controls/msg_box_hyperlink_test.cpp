// The hyperlink shows a failed opening in the toolkit's message box: "Unable
// to open hyper link:" and the error text, with the error icon, closed here
// by a hook that watches the box being made.
#include <gtest/gtest.h>

#include "ExtHyperLinkButton.h"
#include "MsgBoxTestSupport.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// Watches the windows the thread makes: the message box's children are
// recorded, and the box is told to click OK once its loop runs.
class CBoxWatcher {
public:
    CBoxWatcher()
    {
        s_pThis = this;
        m_hHook = ::SetWindowsHookExW(WH_CBT, Hook, NULL, ::GetCurrentThreadId());
    }
    ~CBoxWatcher()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pThis = NULL;
    }

    struct Child {
        std::wstring className;
        std::wstring text;
        DWORD dwStyle;
    };
    std::vector<Child> children;
    int nBoxes = 0;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND && s_pThis != NULL) {
            const CREATESTRUCTW* pcs = ((CBT_CREATEWNDW*)lParam)->lpcs;
            if ((pcs->style & WS_CHILD) == 0) {
                s_pThis->nBoxes++;
                ::PostMessageW((HWND)wParam, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            } else {
                Child child;
                if (!IS_INTRESOURCE(pcs->lpszClass))
                    child.className = pcs->lpszClass;
                if (pcs->lpszName != NULL && !IS_INTRESOURCE(pcs->lpszName))
                    child.text = pcs->lpszName;
                child.dwStyle = (DWORD)pcs->style;
                s_pThis->children.push_back(child);
            }
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static CBoxWatcher* s_pThis;
    HHOOK m_hHook;
};
CBoxWatcher* CBoxWatcher::s_pThis = NULL;

class CErrorShowingLink : public CExtHyperLinkButton {
public:
    void ShowError(int nCode) { ShowOpenError(nCode); }
};

bool HasChildText(const CBoxWatcher& watcher, const std::wstring& text)
{
    for (const CBoxWatcher::Child& child : watcher.children)
        if (child.text == text)
            return true;
    return false;
}

// The icon label: no text, the image label's style.
bool HasIconLabel(const CBoxWatcher& watcher)
{
    for (const CBoxWatcher::Child& child : watcher.children)
        if (child.text.empty() && child.dwStyle == 0x5E000201)
            return true;
    return false;
}

TEST(HyperlinkError, OpenErrorShowsInTheToolkitMessageBox)
{
    CBoxWatcher watcher;
    CErrorShowingLink link;
    link.ShowError(2);
    EXPECT_GE(watcher.nBoxes, 1);
    EXPECT_TRUE(HasChildText(watcher, L"Unable to open hyper link:\n" +
                                          std::wstring((LPCWSTR)CExtHyperLinkButton::OpenErrorText(2))));
    EXPECT_TRUE(HasChildText(watcher, L"&OK"));
    EXPECT_TRUE(HasIconLabel(watcher));
}

TEST(HyperlinkError, UnknownCodeTextShowsAsGiven)
{
    CBoxWatcher watcher;
    CErrorShowingLink link;
    link.ShowError(12345);
    EXPECT_GE(watcher.nBoxes, 1);
    EXPECT_TRUE(HasChildText(watcher, L"Unable to open hyper link:\n" +
                                          std::wstring((LPCWSTR)CExtHyperLinkButton::OpenErrorText(12345))));
}

TEST(HyperlinkError, MissingFileThroughShellExecuteShowsTheBox)
{
    CBoxWatcher watcher;
    CExtHyperLinkButton link;
    EXPECT_FALSE(link.OpenByShellExecute(L"C:\\no\\such\\folder\\missing-file.qlmtest", 0, true));
    EXPECT_GE(watcher.nBoxes, 1);
    bool bFound = false;
    for (const CBoxWatcher::Child& child : watcher.children)
        if (child.text.rfind(L"Unable to open hyper link:\n", 0) == 0)
            bFound = true;
    EXPECT_TRUE(bFound);
}

} // namespace
