// The file button and the quick access overflow button: ids, texts, sizes,
// command-UI, no node off a ribbon bar, and clicks the bar resolves to the
// caption's own areas dropped.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

#include <memory>

namespace {

// A page that resolves every point to the given one.
class CResolvingPage : public CExtRibbonPage {
public:
    // Ignores the point it is given, so a test decides what the button sees after the bar has
    // resolved a click. The count shows whether the button asked at all.
    void ResolveClientPoint(CPoint& point) const override
    {
        m_nResolved++;
        point = m_ptResolved;
    }
    CPoint m_ptResolved = CPoint(5, 5);
    // Mutable because the overridden method is const.
    mutable int m_nResolved = 0;
};

TEST(RibbonFileButton, MadeFromItsClassItHasIdOneAndTheTextFile)
{
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CExtRibbonButtonFile)->CreateObject());
    CExtRibbonButtonFile* pFile = DYNAMIC_DOWNCAST(CExtRibbonButtonFile, pObject.get());
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(1u, pFile->GetCmdID(false));
    EXPECT_FALSE(pFile->IsSeparator());
    EXPECT_EQ(0u, pFile->GetStyle() & CExtBarButton::styleSeparator);
    EXPECT_EQ(CString(_T("File")), pFile->GetText());
    EXPECT_EQ(1, pFile->RibbonILV_Effective());
    EXPECT_FALSE(pFile->IsGalleryInRibbon());
    EXPECT_EQ(0, pFile->m_nFileButtonFlags);
    EXPECT_TRUE(pFile->m_iconFile.IsEmpty());
}

// A resource manager whose file button text (string 30519) is missing or
// reads as given; every other string loads as usual.
class CFileTextResources : public CExtResourceManager {
public:
    // Only the pointer is kept, so the text must outlive the manager; the tests pass literals.
    explicit CFileTextResources(LPCTSTR strFileText) : m_strFileText(strFileText) {}
    using CExtResourceManager::LoadString;
    bool LoadString(CString& strOut, UINT nID, WORD* pnLangIdOut = NULL) override
    {
        if (nID != 30519)
            return CExtResourceManager::LoadString(strOut, nID, pnLangIdOut);
        // A missing string fails the call, while an empty one succeeds with empty text. The button
        // must fall back to its own text in both situations, so they are kept apart here.
        if (m_strFileText == NULL)
            return false;
        strOut = m_strFileText;
        return true;
    }

private:
    LPCTSTR m_strFileText; // null: no such string
};

TEST(RibbonFileButton, ItsTextIsTheResourceStringOrFileWithoutOne)
{
    // The toolkit's resources carry the text.
    CString strResource;
    EXPECT_TRUE(g_ResourceManager->LoadString(strResource, 30519));
    EXPECT_EQ(CString(_T("File")), strResource);
    struct Case {
        const char* strName;
        LPCTSTR strResource;
        LPCTSTR strText;
    };
    const Case cases[] = {
        {"a translated string", _T("Datei"), _T("Datei")},
        {"no string", NULL, _T("File")},
        {"an empty string", _T(""), _T("File")},
    };
    // One button serves all the cases, so a text cached at the first call would show up as a wrong
    // answer in the next.
    CExtRibbonButtonFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        g_ResourceManager.InstallResourceManager(new CFileTextResources(c.strResource));
        const CString strText = file.GetText();
        // Null ends the use of the test's manager before anything is checked, so a failed case
        // leaves no replaced strings behind for later tests.
        g_ResourceManager.InstallResourceManager(NULL);
        EXPECT_EQ(CString(c.strText), strText);
    }
    EXPECT_EQ(CString(_T("File")), file.GetText());
}

TEST(RibbonFileButton, OffARibbonBarItHasNoNodeAndNoGalleryWindow)
{
    CExtRibbonPage page;
    CExtRibbonNodeFile node;
    CExtRibbonButtonFile file;
    file.SetBar(&page);
    file.SetCmdNodeInitial(&node);
    file.SetCmdNodeActive(&node);
    // Both nodes are set, yet neither is given out while the button sits on a plain page. The last
    // check shows that they were kept: the same node appears once the bar is a ribbon bar.
    EXPECT_EQ(nullptr, file.GetCmdNode(false));
    EXPECT_EQ(nullptr, file.GetCmdNode(true));
    EXPECT_EQ(nullptr, file.GetGalleryWnd()->GetSafeHwnd());
    CExtRibbonBar bar;
    file.SetBar(&bar);
    EXPECT_EQ(&node, file.GetCmdNode(false));
}

TEST(RibbonFileButton, MeasuresItsTextInTheBarFontWithRoomAround)
{
    CExtRibbonPage page;
    CExtRibbonButtonFile file;
    file.SetBar(&page);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    // The expected size is measured with the page's own font, and the old font is put back before
    // the button measures, so the button has to select the font itself.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), page.GetBarFont(false, true));
    CRect rc(0, 0, 0, 0);
    ::DrawText(dc.GetSafeHdc(), _T("File"), 4, &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // Set beforehand to show that measuring clears the flags.
    file.m_nFileButtonFlags = CExtRibbonButtonFile::fileFlagInCaption;
    const CSize size = file.CalculateLayout(dc, CSize(0, 0), true);
    // The text gets 16 pixels more in width and 8 more in height: a text of 20 by 13 gives a
    // button of 36 by 21.
    EXPECT_EQ(CSize(rc.Width() + 16, rc.Height() + 8), size);
    EXPECT_EQ(size, file.GetSize());
    EXPECT_EQ(0, file.m_nFileButtonFlags);
}

TEST(RibbonFileButton, ADoubleClickTheBarResolvesTo7FFFIsDropped)
{
    // One coordinate of 0x7FFF is enough to drop the click, whichever it is; the third point is an
    // ordinary one that goes through.
    const CPoint points[] = {CPoint(0x7FFF, 3), CPoint(3, 0x7FFF), CPoint(4, 4)};
    for (const CPoint& pt : points) {
        CResolvingPage page;
        page.m_ptResolved = pt;
        CExtRibbonButtonFile file;
        file.SetBar(&page);
        // Serves as a probe. OnDblClick returns false either way, so the only visible difference
        // is whether this pointer is still set afterwards.
        CExtBarButton::g_pTrackedMenuButton = &file;
        EXPECT_FALSE(file.OnDblClick(CPoint(1, 1)));
        EXPECT_EQ(1, page.m_nResolved);
        // Only a resolved point reaches the bar button's handling, which
        // forgets the tracked menu button.
        const bool bDropped = pt.x == 0x7FFF || pt.y == 0x7FFF;
        EXPECT_EQ(bDropped ? &file : nullptr, CExtBarButton::g_pTrackedMenuButton) << pt.x << "," << pt.y;
        // The pointer is static and the button lives only for this pass of the loop, so it must
        // not stay set.
        CExtBarButton::g_pTrackedMenuButton = NULL;
    }
}

TEST(RibbonFileButton, TheFileMenuFootButtonsAreLeftToTheBar)
{
    CExtRibbonButtonFile file;
    CExtPopupMenuWnd::RibbonFileMenuButtonQueryData query{};
    CExtCmdIcon icon;
    CString strText;
    EXPECT_FALSE(file.OnFileMenuButtonQuery(query, icon, strText));
    // False from both calls means that the button supplies nothing for the query and does not
    // handle the press.
    EXPECT_FALSE(file.OnFileMenuButtonInvocation(query));
}

TEST(RibbonQuickAccessExpand, IsNeitherSeparatorNorDisabledAndHasNoText)
{
    // Made with the disabled style on purpose: the button must report itself enabled all the same.
    // It also has no bar, so its answers cannot depend on one.
    CExtRibbonButtonQuickAccessContentExpand expand(NULL, 0, CExtBarButton::styleDisabled);
    EXPECT_FALSE(expand.IsSeparator());
    EXPECT_FALSE(expand.IsDisabled());
    EXPECT_TRUE(expand.GetText().IsEmpty());
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    // The size offered is 10 by 10, but the button takes no room in the ordinary layout.
    EXPECT_EQ(CSize(0, 0), expand.CalculateLayout(dc, CSize(10, 10), true));
}

TEST(RibbonQuickAccessExpand, CommandUiLeavesTheFileAndOverflowButtonsEnabled)
{
    CExtRibbonPage page;
    CExtRibbonButtonFile* pFile = new CExtRibbonButtonFile;
    CExtRibbonButtonQuickAccessContentExpand* pExpand = new CExtRibbonButtonQuickAccessContentExpand(&page, 0);
    pFile->SetBar(&page);
    ASSERT_TRUE(page.InsertButtonObject(-1, pFile, false));
    ASSERT_TRUE(page.InsertButtonObject(-1, pExpand, false));
    // Both styles are set so that the update can be seen to clear the disabled bit alone. Checked
    // must survive, which a reset of the whole style would not allow.
    for (int i = 0; i < 2; i++)
        page.SetButtonStyle(i, page.GetButtonStyle(i) | CExtBarButton::styleDisabled | CExtBarButton::styleChecked);
    // The last argument is the button's index on the page, so 0 and 1 must match the order in
    // which the two were inserted.
    pFile->OnUpdateCmdUI(NULL, true, 0);
    pExpand->OnUpdateCmdUI(NULL, true, 1);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(0u, page.GetButtonStyle(i) & CExtBarButton::styleDisabled) << i;
        EXPECT_NE(0u, page.GetButtonStyle(i) & CExtBarButton::styleChecked) << i;
    }
}

} // namespace
