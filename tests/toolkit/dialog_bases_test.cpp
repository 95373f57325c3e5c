// The toolkit's dialog, page and sheet bases: right-to-left layout, dialog-
// init data through the resource manager, the modal sequence, dialog units,
// captions and page templates through the resource manager, and the
// paint-manager bridge of each.
#include <gtest/gtest.h>

#include "ExtDialogTemplateRules.h"
#include "ExtPaintManager.h"
#include "ExtResDlg.h"
#include "ExtResPP.h"
#include "ExtResPS.h"
#include "ExtResourceManager.h"
#include "ToolkitTestIds.h"
#include "WindowTestSupport.h"

#include <functional>

namespace {

// Creates real dialogs, property pages and sheets from test templates and looks at the windows,
// fonts and flags that result. A dialog subclass records what happens to it: it counts frame
// recalculations, keeps the paint managers it is told about, and can run a script from inside a
// modal loop. The resource manager and the paint-manager holder are shared by the whole process,
// so tests that change the layout override or the dialog font put it back. Some checks depend on
// the system's property-sheet font and are skipped or turned round when it differs.
const UINT WM_TEST_SCRIPT = WM_APP + 1;

// A dialog that may run a script once it is up and counts frame
// recalculations (what a paint-manager refresh causes).
class CTestDialog : public CExtResDlg {
public:
    explicit CTestDialog(UINT nID, CWnd* pParent = NULL, bool bRightToLeft = false)
        : CExtResDlg(nID, pParent), m_bRightToLeft(bRightToLeft)
    {
    }
    bool AllowsRightToLeftLayout() const override { return m_bRightToLeft; }
    BOOL OnInitDialog() override
    {
        BOOL bResult = CExtResDlg::OnInitDialog();
        // The script is posted, not called, so it runs from the message loop after initialization
        // has returned and can end a modal dialog like a user's click.
        if (script)
            PostMessage(WM_TEST_SCRIPT);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system also sends this message while a window is being created, so a test that wants
        // an exact count sets the counter to zero first.
        if (message == WM_NCCALCSIZE)
            ++m_nFrameRecalculations;
        // The message is consumed only when a script is set; otherwise it goes to the base class
        // like any other.
        if (message == WM_TEST_SCRIPT && script) {
            script(*this);
            return 0;
        }
        return CExtResDlg::WindowProc(message, wParam, lParam);
    }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override
    {
        // Recorded whether or not the dialog has a window, which is how the test sees that a
        // dialog not yet created is told too.
        m_changes.push_back(pGlobalPM);
        CExtResDlg::OnPaintManagerChanged(pGlobalPM);
    }
    // Needs a live window, so in the modal test the counts are taken inside the script.
    int ListCount() { return (int)SendDlgItemMessage(IDC_TEST_LIST, LB_GETCOUNT); }
    int ComboCount() { return (int)SendDlgItemMessage(IDC_TEST_COMBO, CB_GETCOUNT); }

    // Must be set before the dialog is created, because OnInitDialog decides then whether to post
    // the message.
    std::function<void(CTestDialog&)> script;
    int m_nFrameRecalculations = 0;
    std::vector<CExtPaintManager*> m_changes;

private:
    bool m_bRightToLeft;
};

// Sets the resource manager's right-to-left override for one test.
class CRightToLeftOverride {
public:
    // Setting the override returns the one before it, which the destructor puts back. Nested
    // objects therefore unwind in reverse order: an inner 0 gives way to the outer 1, and that to
    // the original value.
    explicit CRightToLeftOverride(int nOverride) : m_nSaved(g_ResourceManager->SetRightToLeftOverride(nOverride)) {}
    ~CRightToLeftOverride() { g_ResourceManager->SetRightToLeftOverride(m_nSaved); }

private:
    int m_nSaved;
};

bool HasRightToLeftLayout(CWnd& wnd) { return (wnd.GetExStyle() & WS_EX_LAYOUTRTL) != 0; }

TEST(ResourceDialog, RightToLeftLayoutOnlyWhereTheDialogAllowsIt)
{
    CRightToLeftOverride rightToLeft(1);
    for (UINT nID : {IDD_TEST_CLASSIC, IDD_TEST_EXTENDED}) {
        SCOPED_TRACE(nID);
        CTestDialog allowing(nID, NULL, true);
        CTestDialog plain(nID, NULL, false);
        ASSERT_TRUE(allowing.Create(nID));
        ASSERT_TRUE(plain.Create(nID));
        EXPECT_TRUE(HasRightToLeftLayout(allowing));
        EXPECT_FALSE(HasRightToLeftLayout(plain));
    }
    // With the override at 0 even a dialog that allows the layout stays left to right, so both the
    // manager and the dialog must agree to it.
    CRightToLeftOverride leftToRight(0);
    CTestDialog allowing(IDD_TEST_CLASSIC, NULL, true);
    ASSERT_TRUE(allowing.Create(IDD_TEST_CLASSIC));
    EXPECT_FALSE(HasRightToLeftLayout(allowing));
}

TEST(ResourceDialog, DialogInitDataFillsListsOnceAndModalEndsWithOK)
{
    // Modeless, from a resource found through the resource manager.
    CTestDialog modeless(IDD_TEST_CLASSIC);
    ASSERT_TRUE(modeless.Create(IDD_TEST_CLASSIC));
    // Exact counts show that the init data ran once; a second run would give 4 and 2.
    EXPECT_EQ(2, modeless.ListCount());
    EXPECT_EQ(1, modeless.ComboCount());
    modeless.DestroyWindow();

    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    CTestDialog dlg(IDD_TEST_CLASSIC, &owner);
    // The start values are ones the checks below reject, so a script that never ran cannot pass.
    int nList = -1, nCombo = -1;
    BOOL bOwnerEnabled = TRUE;
    dlg.script = [&](CTestDialog& d) {
        nList = d.ListCount();
        nCombo = d.ComboCount();
        bOwnerEnabled = owner.IsWindowEnabled();
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(2, nList);
    EXPECT_EQ(1, nCombo);
    // The owner is disabled while the modal loop runs and must be enabled again once DoModal has
    // returned.
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(nullptr, dlg.m_hWnd);

    // A missing template: -1 and the owner never disabled.
    CTestDialog missing(IDD_TEST_MISSING, &owner);
    EXPECT_EQ(-1, missing.DoModal());
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(missing.Create(IDD_TEST_MISSING));
    owner.DestroyWindow();
}

TEST(ResourceDialog, DialogUnitsAreMeasuredOnce)
{
    CTestDialog dlg(IDD_TEST_SHELL_FONT);
    ASSERT_TRUE(dlg.Create(IDD_TEST_SHELL_FONT));
    // MapDialogRect serves as the reference. Widths count in quarters and heights in eighths of
    // the font's base units: with a base of 6 by 13 pixels, 200 units give 300 and 100 give 162.5,
    // which may round either way, hence the tolerance of 1.
    CRect rect(0, 0, 200, 100);
    dlg.MapDialogRect(&rect);
    const int nX = dlg.DialogUnitsToPixelsX(200);
    const int nY = dlg.DialogUnitsToPixelsY(100);
    EXPECT_NEAR(rect.Width(), nX, 1);
    EXPECT_NEAR(rect.Height(), nY, 1);
    // A much larger font, then no window at all: the first measure stays.
    CFont big;
    ASSERT_TRUE(big.CreateFont(-48, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    // Measuring again with this 48-pixel font would give a much larger result, so an equal one
    // shows that the first measure was kept.
    dlg.SendMessage(WM_SETFONT, (WPARAM)big.GetSafeHandle(), FALSE);
    EXPECT_EQ(nX, dlg.DialogUnitsToPixelsX(200));
    dlg.DestroyWindow();
    EXPECT_EQ(nX, dlg.DialogUnitsToPixelsX(200));
    EXPECT_EQ(nY, dlg.DialogUnitsToPixelsY(100));
}

CString DialogFontFace(CWnd& wnd)
{
    // A window using the system font answers WM_GETFONT with null. The structure then stays zeroed
    // and the result is an empty name.
    LOGFONTW lf = {};
    ::GetObjectW((HFONT)wnd.SendMessage(WM_GETFONT), sizeof(lf), &lf);
    return lf.lfFaceName;
}

TEST(ResourceDialog, OldDefaultFaceAtTheSheetSizeGetsTheSheetFace)
{
    SExtTemplateFont sheetFont;
    // The sheet font comes from the system, so another size means the premise is missing, and the
    // test skips instead of failing.
    if (!ExtGetPropertySheetFont(false, sheetFont) || sheetFont.m_nPointSize != 8)
        GTEST_SKIP() << "this test expects an 8-point property-sheet font";
    CTestDialog atSheetSize(IDD_TEST_SANS_SERIF_8);
    // Same old face, but at 10 points: it does not match the sheet's size and has to keep its
    // face.
    CTestDialog otherSize(IDD_TEST_SANS_SERIF_10);
    ASSERT_TRUE(atSheetSize.Create(IDD_TEST_SANS_SERIF_8));
    ASSERT_TRUE(otherSize.Create(IDD_TEST_SANS_SERIF_10));
    EXPECT_EQ(sheetFont.m_strFace, DialogFontFace(atSheetSize));
    EXPECT_STREQ(L"MS Sans Serif", DialogFontFace(otherSize));
}

// Bridges: listed with the holder for exactly the object's life.
TEST(ResourceDialog, BridgesAreListedForTheirLifetime)
{
    const CExtPmBridge* pDialog = NULL;
    const CExtPmBridge* pPage = NULL;
    const CExtPmBridge* pSheet = NULL;
    {
        CExtResDlg dlg(IDD_TEST_CLASSIC);
        CExtResPP page(IDD_TEST_PAGE);
        CExtResPS sheet(L"Sheet");
        // The pointers are converted to the bridge type while the objects live. After the block
        // they are only values to look up, and this test does not dereference them.
        pDialog = &dlg;
        pPage = &page;
        pSheet = &sheet;
        EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pDialog));
        EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pPage));
        EXPECT_TRUE(g_PaintManagerHolder.IsBridgeListed(pSheet));
    }
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pDialog));
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pPage));
    EXPECT_FALSE(g_PaintManagerHolder.IsBridgeListed(pSheet));
}

TEST(ResourceDialog, NewPaintManagerRefreshesDialogsAndPopupsWithAParent)
{
    // The first manager is installed on first use, before these dialogs.
    ASSERT_NE(nullptr, g_PaintManagerHolder.GetPaintManager());
    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    CTestDialog withParent(IDD_TEST_SHELL_FONT, &owner);
    CTestDialog withoutParent(IDD_TEST_SHELL_FONT);
    // This dialog never gets a window, yet it must be notified, since a bridge is listed from
    // construction on.
    CTestDialog notCreated(IDD_TEST_SHELL_FONT);
    ASSERT_TRUE(withParent.Create(IDD_TEST_SHELL_FONT, &owner));
    ASSERT_TRUE(withoutParent.Create(IDD_TEST_SHELL_FONT, NULL));
    ASSERT_NE(nullptr, ::GetParent(withParent.m_hWnd));
    // Creating the windows has already raised the counters, so they start again from zero before
    // the new manager is installed.
    withParent.m_nFrameRecalculations = 0;
    withoutParent.m_nFrameRecalculations = 0;

    CExtPaintManager* pNew = new CExtPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pNew));
    for (CTestDialog* pDialog : {&withParent, &withoutParent, &notCreated}) {
        ASSERT_EQ(1u, pDialog->m_changes.size());
        EXPECT_EQ(pNew, pDialog->m_changes[0]);
    }
    // The bridge's refresh, and for a popup with a parent the dialog's own.
    EXPECT_EQ(2, withParent.m_nFrameRecalculations);
    EXPECT_EQ(1, withoutParent.m_nFrameRecalculations);
    withParent.DestroyWindow();
    withoutParent.DestroyWindow();
    owner.DestroyWindow();
}

TEST(ResourcePropertySheet, CaptionsAndPageTemplatesComeThroughTheResourceManager)
{
    CExtResPP page(IDD_TEST_PAGE_TAHOMA, IDS_TEST_PAGE_CAPTION);
    CExtResPP plainPage(IDD_TEST_PAGE);
    EXPECT_STREQ(L"Page caption", page.m_strCaption);
    EXPECT_TRUE(page.m_psp.dwFlags & PSP_USETITLE);
    EXPECT_EQ(AfxGetResourceHandle(), page.m_psp.hInstance);
    EXPECT_FALSE(plainPage.m_psp.dwFlags & PSP_USETITLE);

    CExtResPS sheet(IDS_TEST_SHEET_CAPTION);
    EXPECT_STREQ(L"Sheet caption", sheet.m_strCaption);
    sheet.AddPage(&page);
    sheet.AddPage(&plainPage);
    // Called directly so that the page records can be read before any window exists; the pages
    // must have been added by then.
    sheet.BuildPropPageArray();
    // Indexing this pointer relies on each record in the array having exactly the size of this
    // structure.
    const PROPSHEETPAGEW_V2* pRecords = (const PROPSHEETPAGEW_V2*)sheet.m_psh.ppsp;
    ASSERT_EQ(2u, sheet.m_psh.nPages);
    SExtTemplateFont sheetFont;
    if (ExtGetPropertySheetFont(false, sheetFont)) {
        // The "Tahoma" 9 page gets the sheet's font in an in-memory template.
        ASSERT_TRUE(pRecords[0].dwFlags & PSP_DLGINDIRECT);
        SExtTemplateFont pageFont;
        // This field shares its storage with the template's resource name and holds a template
        // only under PSP_DLGINDIRECT, which is why the flag is checked fatally first.
        ASSERT_TRUE(AfxGetDialogTemplateFont(pRecords[0].pResource, pageFont.m_strFace, pageFont.m_nPointSize));
        EXPECT_EQ(sheetFont.m_strFace, pageFont.m_strFace);
        EXPECT_EQ(sheetFont.m_nPointSize, pageFont.m_nPointSize);
        EXPECT_STREQ(L"Page caption", pRecords[0].pszTitle);
    } else {
        EXPECT_FALSE(pRecords[0].dwFlags & PSP_DLGINDIRECT);
    }
    // The page already in the sheet's font keeps its resource template.
    if (sheetFont.m_strFace == L"MS Shell Dlg" && sheetFont.m_nPointSize == 8) {
        EXPECT_FALSE(pRecords[1].dwFlags & PSP_DLGINDIRECT);
    }

    // The sheet shows the caption and the page its caption; the resource
    // manager's dialog font reaches the sheet's children and their children.
    g_ResourceManager->SetDialogFontFaceName(L"Tahoma");
    CFont* pDialogFont = g_ResourceManager->GetDialogFont();
    ASSERT_NE(nullptr, pDialogFont);
    // The font's handle is noted before the sheet is created, while the face name is still set,
    // and later compared with what the control reports.
    const HGDIOBJ hDialogFont = pDialogFont->GetSafeHandle();
    ASSERT_TRUE(sheet.Create());
    // The font name is shared by the process, so it is reset as soon as the sheet has been
    // created.
    g_ResourceManager->SetDialogFontFaceName(NULL);
    HWND hPage = (HWND)sheet.SendMessage(PSM_GETCURRENTPAGEHWND);
    ASSERT_NE(nullptr, hPage);
    // The page is a child of the sheet, so its first child lies two levels down and shows that the
    // font goes deeper than the direct children.
    HWND hPageText = ::GetWindow(hPage, GW_CHILD);
    ASSERT_NE(nullptr, hPageText);
    EXPECT_EQ(hDialogFont, (HGDIOBJ)::SendMessageW(hPageText, WM_GETFONT, 0, 0));
    CString strCaption;
    sheet.GetWindowText(strCaption);
    // Searching for the caption allows for other text around it in the title bar.
    EXPECT_NE(-1, strCaption.Find(L"Sheet caption"));
    TCITEMW item = {};
    wchar_t szTab[64] = {0};
    item.mask = TCIF_TEXT;
    // The tab control copies the text into the caller's buffer, so both the pointer and the
    // capacity must be set before the message is sent.
    item.pszText = szTab;
    item.cchTextMax = 64;
    ASSERT_NE(nullptr, sheet.GetTabControl());
    ::SendMessageW(sheet.GetTabControl()->m_hWnd, TCM_GETITEMW, 0, (LPARAM)&item);
    EXPECT_STREQ(L"Page caption", szTab);
    sheet.DestroyWindow();
}

}  // namespace
