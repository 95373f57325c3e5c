// The hyperlink: its push-button settings, the order in which it tries its
// openers for each kind of target (recorded by a subclass), the visited
// state, the click without URL and in command mode, the handler's command
// line with its refusals, the error texts and the text colours by state.
#include <gtest/gtest.h>

#include "ExtHyperLinkButton.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// Records every opener call and answers with the configured results.
class CRecordingLink : public CExtHyperLinkButton {
public:
    // calls and targets grow together: entry i of one names the opener that got entry i of the
    // other.
    std::vector<std::wstring> calls;
    std::vector<std::wstring> targets;
    // With all three false, OpenTarget has to go through its whole list, which is what the order
    // table relies on.
    bool bShortcutOpens = false, bShellOpens = false, bHandlerOpens = false;
    bool bLastShowErrors = false;

    // The three overrides replace the real openers, so a click starts no browser. The unnamed int
    // argument is not recorded.
    bool OpenByShortcut(const CString& strTarget, int, bool bShowErrors) override
    {
        return Record(L"shortcut", strTarget, bShowErrors, bShortcutOpens);
    }
    bool OpenByShellExecute(const CString& strTarget, int, bool bShowErrors) override
    {
        return Record(L"shell", strTarget, bShowErrors, bShellOpens);
    }
    bool OpenByHtmlHandler(const CString& strTarget, int, bool bShowErrors) override
    {
        return Record(L"handler", strTarget, bShowErrors, bHandlerOpens);
    }

private:
    bool Record(LPCWSTR pszName, const CString& strTarget, bool bShowErrors, bool bResult)
    {
        calls.push_back(pszName);
        targets.push_back((LPCWSTR)strTarget);
        bLastShowErrors = bShowErrors;
        return bResult;
    }
};

// Keeps the wParam of each WM_COMMAND and still passes the message on to CWnd.
class CHyperlinkParent : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HyperLink : public testing::Test {
protected:
    void SetUp() override
    {
        // The parent is never shown, so the tests below draw the link into a canvas instead of
        // reading the screen.
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent",
                                      WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), NULL, 0));
    }
    void TearDown() override
    {
        // Some tests use a link of their own and leave m_link without a window.
        if (m_link.GetSafeHwnd() != NULL)
            m_link.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void CreateLink(LPCTSTR lpszText)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_link.Create(lpszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 200, 40), &m_parent,
                                  1234));
    }
    CHyperlinkParent m_parent;
    CRecordingLink m_link;
};

TEST_F(HyperLink, StartsWithLinkColoursMarginsAndNoMnemonicClicks)
{
    CExtHyperLinkButton link;
    EXPECT_EQ(CRect(2, 2, 2, 2), link.m_rcTextMargins);
    EXPECT_EQ(0, link.m_nMnemonicFlags & CExtButton::mnemonicClicks);
    // A COLORREF holds blue in its high colour byte and red in the low one, so 0xFF0000 is blue
    // and 0x0000FF is red.
    EXPECT_EQ(COLORREF(0xFF0000), link.m_clrTextNormal);
    EXPECT_EQ(COLORREF(0x0000FF), link.m_clrTextHover);
    EXPECT_EQ(COLORREF(0x800080), link.m_clrTextVisited);
    EXPECT_EQ(2, link.m_nLinkFlags);
    EXPECT_FALSE(link.IsUnderlineHover());
    EXPECT_TRUE(link.m_strURL.IsEmpty());
    // Creation by name works only while the class keeps its run-time class information with a
    // create function. The caller owns the object.
    CObject* pObject = CRuntimeClass::CreateObject("CExtHyperLinkButton");
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CExtButton)));
    delete pObject;
}

TEST_F(HyperLink, CarriesTheToolkitsHandCursor)
{
    // LoadCursorW returns a shared cursor, which must not be destroyed here.
    HCURSOR hHand = ::LoadCursorW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(30264));
    ASSERT_NE((HCURSOR)NULL, hHand);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hHand, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(5u, info.xHotspot);
    EXPECT_EQ(0u, info.yHotspot);
    // GetIconInfo hands out bitmap copies that the caller has to delete; the colour bitmap is NULL
    // for a monochrome cursor.
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    CExtHyperLinkButton link;
    EXPECT_NE((HCURSOR)NULL, link.m_hCursor);
}

struct OrderCase {
    const wchar_t* target;
    const wchar_t* expected; // opener names joined by blanks
};
class HyperLinkOrder : public HyperLink, public testing::WithParamInterface<OrderCase> {};

TEST_P(HyperLinkOrder, OpenersAreTriedInTheTargetsOrder)
{
    CreateLink(L"Link");
    // No opener succeeds, so OpenTarget fails after trying each one meant for this target, and the
    // link must stay unvisited.
    EXPECT_FALSE(m_link.OpenTarget(GetParam().target, 0, false));
    std::wstring joined;
    for (const std::wstring& s : m_link.calls)
        joined += (joined.empty() ? L"" : L" ") + s;
    EXPECT_EQ(std::wstring(GetParam().expected), joined) << GetParam().target;
    EXPECT_EQ(0, m_link.m_nLinkFlags & CExtHyperLinkButton::linkVisited);
}

const OrderCase kOrderCases[] = {
    {L"http://example.org", L"handler shortcut shell"},
    {L"HTTP://EXAMPLE.ORG", L"handler shortcut shell"},
    {L"file://c:/x.txt", L"handler shortcut shell"},
    {L"www.example.org", L"handler shortcut shell"},
    {L"Web.example.org", L"handler shortcut shell"},
    {L"https://example.org", L"shortcut shell handler"},
    {L"mailto:someone@example.org", L"shortcut shell handler"},
    {L"C:\\notes\\a.txt", L"shortcut shell handler"},
    {L"C:\\missing\\shortcut.lnk", L""},
    {L"Z:\\missing\\panel.CPL", L""},
    {L".lnk", L"shortcut shell handler"},
};
INSTANTIATE_TEST_SUITE_P(Table, HyperLinkOrder, testing::ValuesIn(kOrderCases));

TEST_F(HyperLink, FirstOpenerThatSucceedsEndsTheSearchAndMarksTheLinkVisited)
{
    CreateLink(L"Link");
    m_link.bShortcutOpens = true;
    EXPECT_TRUE(m_link.OpenTarget(L"http://example.org", 0, true));
    // The handler refuses, the shortcut accepts, and the shell, third in the order, is not asked.
    EXPECT_EQ((std::vector<std::wstring>{L"handler", L"shortcut"}), m_link.calls);
    EXPECT_TRUE(m_link.bLastShowErrors); // the web openers get the caller's flag
    EXPECT_NE(0, m_link.m_nLinkFlags & CExtHyperLinkButton::linkVisited);

    m_link.calls.clear();
    EXPECT_TRUE(m_link.OpenTarget(L"C:\\a.txt", 0, true));
    EXPECT_EQ((std::vector<std::wstring>{L"shortcut"}), m_link.calls);
    EXPECT_FALSE(m_link.bLastShowErrors); // the others never show errors
}

TEST_F(HyperLink, ClickWithoutUrlOpensTheTrimmedText)
{
    // Blanks and tabs on both sides must be gone when the text becomes the target.
    CreateLink(L"  \twww.example.org \t ");
    m_link.bHandlerOpens = true;
    m_link.OnClick(false, false);
    ASSERT_EQ(1u, m_link.targets.size());
    EXPECT_EQ(L"www.example.org", m_link.targets[0]);
    EXPECT_FALSE(m_link.bLastShowErrors);
    EXPECT_NE(0, m_link.m_nLinkFlags & CExtHyperLinkButton::linkVisited);

    m_link.targets.clear();
    // Once m_strURL is set it takes the place of the window text, which has not changed.
    m_link.m_strURL = L"http://example.org/page";
    m_link.OnClick(false, false);
    ASSERT_EQ(1u, m_link.targets.size());
    EXPECT_EQ(L"http://example.org/page", m_link.targets[0]);
    // Outside command mode a click sends the parent no WM_COMMAND.
    EXPECT_TRUE(m_parent.commands.empty());
}

TEST_F(HyperLink, CommandModeCommandsTheParentAndTurnsVisited)
{
    CreateLink(L"Command");
    m_link.m_nLinkFlags |= CExtHyperLinkButton::linkCommandMode;
    m_link.OnClick(false, false);
    // Pumping lets a command that was posted rather than sent arrive before the check.
    PumpPending();
    ASSERT_EQ(1u, m_parent.commands.size());
    // The low word of a control's WM_COMMAND is its identifier, here the 1234 given by CreateLink.
    EXPECT_EQ(1234u, LOWORD(m_parent.commands[0]));
    EXPECT_TRUE(m_link.calls.empty());
    EXPECT_NE(0, m_link.m_nLinkFlags & CExtHyperLinkButton::linkVisited);
}

struct LineCase {
    const wchar_t* command;
    const wchar_t* target;
    bool bAccepted;
    const wchar_t* line;
};
// BuildHandlerCommandLine is static, so these cases need neither a window nor the link fixture.
class HyperLinkCommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(HyperLinkCommandLine, TargetIsOneQuotedArgument)
{
    CString strLine;
    EXPECT_EQ(GetParam().bAccepted,
              CExtHyperLinkButton::BuildHandlerCommandLine(GetParam().command, GetParam().target, strLine));
    // Checked for refusals too: they must leave the line empty.
    EXPECT_EQ(CString(GetParam().line), strLine);
}

// A quoted "%1" is replaced together with its quotes, and a bare %1 gains quotes, so the target is
// quoted once either way. Without a %1 the target goes at the end, and only the first %1 is filled
// in. A quote in the target would end the argument early, so it is refused, as are control
// characters, an empty target and an empty command.
const LineCase kLineCases[] = {
    {L"\"C:\\b\\b.exe\" \"%1\"", L"http://x.org/a b", true, L"\"C:\\b\\b.exe\" \"http://x.org/a b\""},
    {L"\"C:\\b\\b.exe\" %1 -new", L"www.x.org", true, L"\"C:\\b\\b.exe\" \"www.x.org\" -new"},
    {L"\"C:\\b\\b.exe\" -nohome", L"www.x.org", true, L"\"C:\\b\\b.exe\" -nohome \"www.x.org\""},
    {L"b.exe \"%1\" \"%1\"", L"a", true, L"b.exe \"a\" \"%1\""},
    {L"b.exe %1", L"http://x.org/\u00e9\u4e2d", true, L"b.exe \"http://x.org/\u00e9\u4e2d\""},
    {L"b.exe %1", L"http://x.org/\" -evil", false, L""},
    {L"b.exe %1", L"http://x.org/\n", false, L""},
    {L"b.exe %1", L"http://x.org/\x7f", false, L""},
    {L"b.exe %1", L"", false, L""},
    {L"", L"www.x.org", false, L""},
};
INSTANTIATE_TEST_SUITE_P(Table, HyperLinkCommandLine, testing::ValuesIn(kLineCases));

TEST(HyperLinkTexts, ErrorTextsByResultCode)
{
    EXPECT_EQ(CString(L"File was not found."), CExtHyperLinkButton::OpenErrorText(2));
    EXPECT_EQ(CString(L"There is no application associated with the given filename extension."),
              CExtHyperLinkButton::OpenErrorText(31));
    EXPECT_EQ(CString(L"DLL was not found."), CExtHyperLinkButton::OpenErrorText(32));
    EXPECT_EQ(CString(L"OS is out of memory or resources."), CExtHyperLinkButton::OpenErrorText(0));
    // An unlisted code is shown in decimal and hexadecimal: 77 is 4 * 16 + 13, hence 0x4D.
    EXPECT_EQ(CString(L"Unknown Error (77=0x4D) occurred."), CExtHyperLinkButton::OpenErrorText(77));
    // A verb number without a verb gives a null pointer, not an empty string.
    EXPECT_EQ(nullptr, CExtHyperLinkButton::VerbOf(3));
    EXPECT_STREQ(L"print", CExtHyperLinkButton::VerbOf(2));
}

// COLORREF(-2) has its high byte set, which no RGB value has, so the marker cannot be mistaken for
// a real colour.
struct ColourCase {
    bool bVisited, bEnabled, bFocused, bHover, bPressed;
    COLORREF clr; // -2: colour 1017
};
class HyperLinkColour : public HyperLink, public testing::WithParamInterface<ColourCase> {};

TEST_P(HyperLinkColour, StateColours)
{
    CreateLink(L"Link");
    const ColourCase& c = GetParam();
    COLORREF clrExpected = c.clr;
    // The disabled colour belongs to the current paint manager, so it is asked for at run time
    // instead of standing in the table.
    if (clrExpected == COLORREF(-2))
        clrExpected = g_PaintManagerHolder.GetPaintManager()->GetColor(1017, &m_link);
    EXPECT_EQ(clrExpected, m_link.GetLinkTextColor(c.bVisited, c.bEnabled, true, c.bFocused, c.bHover, c.bPressed));
}

// Hover and focus win over visited, so a visited link turns red under the pointer, and disabled
// wins over hover.
const ColourCase kColourCases[] = {
    {false, true, false, false, false, 0xFF0000}, {true, true, false, false, false, 0x800080},
    {false, true, false, true, false, 0x0000FF},  {true, true, false, true, false, 0x0000FF},
    {true, true, true, false, false, 0x0000FF},   {false, true, false, false, true, 0x0000FF},
    {false, false, false, true, false, COLORREF(-2)},
};
INSTANTIATE_TEST_SUITE_P(Table, HyperLinkColour, testing::ValuesIn(kColourCases));

TEST_F(HyperLink, PaintsItsTextInTheLinkColourAndPurpleOnceVisited)
{
    CreateLink(L"Link text WWW");
    std::unique_ptr<mfctest::Canvas> canvas = PrintClientCanvas(m_link.GetSafeHwnd());
    EXPECT_GT(canvas->Count(RGB(0, 0, 255)), 20);
    EXPECT_EQ(0, canvas->Count(RGB(128, 0, 128)));
    // m_strURL is empty, so the click takes the text as its target; one accepting opener is enough
    // to mark the link visited.
    m_link.bShellOpens = true;
    m_link.OnClick(false, false);
    canvas = PrintClientCanvas(m_link.GetSafeHwnd());
    EXPECT_GT(canvas->Count(RGB(128, 0, 128)), 20);
    EXPECT_EQ(0, canvas->Count(RGB(0, 0, 255)));
    // Without the show-visited bit the link keeps its normal colour.
    m_link.m_nLinkFlags &= ~CExtHyperLinkButton::linkShowVisited;
    // The visited bit is still set here; only its display is switched off.
    EXPECT_GT(PrintClientCanvas(m_link.GetSafeHwnd())->Count(RGB(0, 0, 255)), 20);
}

TEST_F(HyperLink, MultiLineTextWrapsInsideTheMarginsAndTheFocusFollowsTheText)
{
    const wchar_t* pszText = L"A link text long enough to wrap";
    ASSERT_TRUE(m_link.Create(pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT | BS_TOP,
                              CRect(10, 10, 110, 90), &m_parent, 1234));
    // The button is 100 wide, and margins of 2 on each side leave 96 for the text.
    CRect rcText(0, 0, 96, 0);
    {
        // The expected size is measured in the link's own font. DT_CALCRECT draws nothing and only
        // adjusts rcText.
        HDC hDC = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, m_link.GetButtonFont());
        ::DrawTextW(hDC, pszText, -1, &rcText, DT_CALCRECT | DT_WORDBREAK);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(NULL, hDC);
    }
    // If the text fitted on one line, the checks below would say nothing about wrapping.
    ASSERT_GT(rcText.Height(), 20); // more than one line
    // Left and top alignment put the text at the margins' corner, (2, 2).
    rcText.OffsetRect(2, 2);
    // Both pictures differ only in the focus flag, so the pixels that differ between them are the
    // focus rectangle.
    auto paint = [&](bool bFocused) {
        std::unique_ptr<mfctest::Canvas> c(new mfctest::Canvas(100, 80, RGB(255, 255, 255)));
        m_link.PaintLinkText(c->DC(), CRect(0, 0, 100, 80), false, true, true, bFocused, false, false);
        return c;
    };
    std::unique_ptr<mfctest::Canvas> plain = paint(false), focused = paint(true);
    // The text stays inside the margins.
    CRect rcInk(100, 80, -1, -1), rcFocus(100, 80, -1, -1);
    // Both boxes start inverted, so the first hit sets all four sides. Right and bottom are
    // exclusive: a single pixel at (5, 7) gives (5, 7, 6, 8).
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 100; x++) {
            if (plain->Pixel(x, y) == RGB(0, 0, 255))
                rcInk.SetRect(std::min<LONG>(rcInk.left, x), std::min<LONG>(rcInk.top, y),
                              std::max<LONG>(rcInk.right, x + 1), std::max<LONG>(rcInk.bottom, y + 1));
            if (plain->Pixel(x, y) != focused->Pixel(x, y))
                rcFocus.SetRect(std::min<LONG>(rcFocus.left, x), std::min<LONG>(rcFocus.top, y),
                                std::max<LONG>(rcFocus.right, x + 1), std::max<LONG>(rcFocus.bottom, y + 1));
        }
    EXPECT_GE(rcInk.left, 2);
    // 98 is the canvas width of 100 less the right margin of 2.
    EXPECT_LE(rcInk.right, 98);
    EXPECT_GT(rcInk.Height(), 20);
    // The focus rectangle: the text rectangle grown by 2 left, top and right
    // and by 1 at the bottom.
    EXPECT_EQ(CRect(rcText.left - 2, rcText.top - 2, rcText.right + 2, rcText.bottom + 1), rcFocus);
}

TEST_F(HyperLink, TwoHundredRoundsLeaveNothingBehind)
{
    // Each round goes through creation, tip text, two ways of painting and destruction, so that an
    // object left over by one of these steps adds up over the rounds.
    auto round = [&] {
        CExtHyperLinkButton* pLink = new CExtHyperLinkButton;
        pLink->Create(L"Round link", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 150, 30), &m_parent, 101);
        pLink->m_bUnderlineHover = true;
        pLink->SetTipText(L"Tip");
        PrintClientCanvas(pLink->GetSafeHwnd());
        pLink->m_nLinkFlags |= CExtHyperLinkButton::linkVisited;
        mfctest::Canvas canvas(150, 30);
        // All state flags are on together with the hover underline, so this drawing takes branches
        // that the plain print above does not.
        pLink->PaintLinkText(canvas.DC(), CRect(0, 0, 150, 30), true, true, true, true, true, true);
        pLink->DestroyWindow();
        delete pLink;
    };
    ExpectRoundsLeaveNothingBehind(round, 2);
}

} // namespace
