// Helpers of the combo box tests: a parent that records the notifications
// its combo boxes send (and reflects them as the framework does), a pump
// that offers each message to the windows' pre-translation, keys typed
// through SendInput with that pump, and a fixture that makes combo boxes.
#pragma once
#include <afxwin.h>

#include "ExtComboBox.h"
#include "ExtComboBoxFilterPopupListBox.h"
#include "ExtComboBoxPopupListBox.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace combotest {

using namespace controlstest;

// Notification codes the parent received, in order.
class CNotifyParent : public CWnd {
public:
    std::vector<UINT> m_codes;

    int Count(UINT nCode) const
    {
        int n = 0;
        for (UINT c : m_codes)
            n += c == nCode ? 1 : 0;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0)
            m_codes.push_back(HIWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Dispatches waiting messages after offering each to the pre-translation,
// as the program's message loop does.
inline void PumpComboTranslated() { mfctest::PumpPendingPreTranslated(); }

inline void PumpTranslatedFor(DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    do {
        PumpComboTranslated();
        if (::GetTickCount() - dwStart >= dwMilliseconds)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    } while (true);
}

// One key down and up through SendInput, each pumped with pre-translation
// (the key state answers the present).
inline void TypeKey(WORD wVk)
{
    mfctest::SendKey(wVk, false);
    PumpTranslatedFor(15);
    mfctest::SendKey(wVk, true);
    PumpTranslatedFor(15);
}

// Letters and digits typed one by one (upper-case letters are typed as
// their keys without Shift).
inline void TypeText(const wchar_t* pszText)
{
    for (const wchar_t* p = pszText; *p != L'\0'; ++p)
        TypeKey((WORD)::towupper(*p));
}

// Pixels of one colour inside a rectangle of a canvas.
inline int CountIn(const mfctest::Canvas& canvas, COLORREF color, const CRect& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += canvas.Pixel(x, y) == color ? 1 : 0;
    return n;
}

// The edit part's text.
inline CString EditText(CExtComboBoxBase& combo)
{
    CString str;
    combo.GetWindowText(str);
    return str;
}

// A visible parent popup with combo boxes in it. One parent serves a whole
// suite: under Wine without a window manager, destroying a shown active
// window waits about two seconds.
class ComboFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pParent = new CNotifyParent;
        ASSERT_TRUE(s_pParent->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), L"Parent",
                                        WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 440, 340), NULL, 0));
        s_pParent->ShowWindow(SW_SHOW);
        PumpPending();
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = NULL;
        PumpPending();
    }
    void SetUp() override
    {
        ASSERT_NE(s_pParent, nullptr);
        m_parent.SetForegroundWindow();
        m_parent.SetActiveWindow();
        m_parent.SetFocus();
        m_parent.m_codes.clear();
        PumpPending();
    }
    void TearDown() override
    {
        for (auto& p : m_combos) {
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        }
        m_combos.clear();
        PumpPending();
    }
    // A combo box (CBS_DROPDOWN unless told) with the items.
    template <class T = CExtComboBox>
    T* AddCombo(const std::vector<const wchar_t*>& items, DWORD dwStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL,
                const CRect& rc = CRect(20, 20, 220, 220), UINT nId = 100)
    {
        T* p = new T;
        EXPECT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | dwStyle, rc, &m_parent, nId));
        for (const wchar_t* psz : items)
            p->AddString(psz);
        m_combos.emplace_back(p);
        PumpPending();
        return p;
    }

    inline static CNotifyParent* s_pParent = NULL;
    CNotifyParent& m_parent = *s_pParent;
    std::vector<std::unique_ptr<CExtComboBoxBase>> m_combos;
};

} // namespace combotest
