// A paint manager for ribbon layout tests: the XP look, with every size the
// ribbon measures fixed, so that rectangles are exact and independent of
// fonts and DPI. Install it with InstallRibbonTestPaintManager.
#pragma once
#include "ExtBarButton.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"

#include <algorithm>

namespace ribbonharness {

// The fixed metrics, for tests to compute their expectations from.
struct RibbonTestMetrics {
    // Every character of a button's text.
    static constexpr int kCharWidth = 6;
    // Size 0 (icon only, the text never counts): a square.
    static constexpr int kIconOnlySide = 22;
    // Size 1 (small with text): the icon part, then the text.
    static constexpr int kSmallHeight = 22;
    static constexpr int kSmallIconPart = 22;
    // Size 2 (large): fixed height; width from the text with a minimum.
    static constexpr int kLargeHeight = 66;
    static constexpr int kLargeMinWidth = 40;
    static constexpr int kLargeTextPadding = 8;
    // Size values above 2 (in-ribbon galleries) measure the value wide.
    static constexpr int kGalleryHeight = 66;
    // The whole group row, the caption band of a group and the margins of
    // a top-level group (child buttons have none).
    static constexpr int kGroupRowHeight = 86;
    static constexpr int kGroupCaptionHeight = 16;
    static constexpr int kGroupMargin = 2;
    static constexpr int kTabHeight = 24;
    static constexpr int kLauncherWidth = 17;
    // Every character of the ribbon font (group captions, labels) when the
    // test asks for the fixed-pitch ribbon font.
    static constexpr int kRibbonFontCharWidth = 4;
    static constexpr int kLauncherHeight = 15;
    // The height left for a group's buttons: 86 - 2 - 2 - 16 = 66.
    static constexpr int kGroupInnerHeight = kGroupRowHeight - 2 * kGroupMargin - kGroupCaptionHeight;

    // The fixed measure of a button at a size value. A flagged rule's size
    // (value + 1024) measures like size 1.
    static SIZE Measure(int nSize, int nTextLength)
    {
        if (nSize >= 1024)
            nSize = 1;
        const int nText = kCharWidth * nTextLength;
        switch (nSize) {
        case 0:
            return SIZE{kIconOnlySide, kIconOnlySide};
        case 1:
            return SIZE{kSmallIconPart + nText, kSmallHeight};
        case 2:
            return SIZE{std::max(kLargeMinWidth, nText + kLargeTextPadding), kLargeHeight};
        default:
            return SIZE{nSize, kGalleryHeight};
        }
    }
};

class CRibbonTestPaintManager : public CExtPaintManagerXP {
public:
    SIZE* MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                              LPARAM lParam = 0) override
    {
        if (pButton == NULL || pButton->IsSeparator() || pButton->GetRibbonNodeImpl() == NULL)
            return CExtPaintManagerXP::MeasureRibbonButton(pSize, pDC, nSizeLevel, pButton, lParam);
        if (nSizeLevel < 0)
            nSizeLevel = pButton->GetRibbonSizeLevel();
        *pSize = RibbonTestMetrics::Measure(nSizeLevel, pButton->GetText().GetLength());
        return pSize;
    }
    // The page of a collapsed group's popup shows no caption band: its
    // groups have none and its row is that much lower.
    int GetRibbonGroupAreaHeight(CExtBarButton* pButton = NULL) override
    {
        return RibbonTestMetrics::kGroupRowHeight -
               (IsOnCaptionLessPage(pButton) ? RibbonTestMetrics::kGroupCaptionHeight : 0);
    }
    int GetRibbonGroupCaptionTextHeight(CExtBarButton* pButton = NULL, LPARAM lParam = 0) override
    {
        (void)lParam;
        return IsOnCaptionLessPage(pButton) ? 0 : RibbonTestMetrics::kGroupCaptionHeight;
    }
    // A top-level group (kind of group, no parent button) has the group
    // margin on every side; every other button none.
    RECT* GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM lParam = 0) override
    {
        (void)lParam;
        ::SetRectEmpty(pMargins);
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)) &&
            pButton->GetParentButtonImpl() == NULL) {
            const int m = RibbonTestMetrics::kGroupMargin;
            ::SetRect(pMargins, m, m, m, m);
        }
        return pMargins;
    }
    void GetRibbonGroupMargins(RECT* pMargins) override
    {
        const int m = RibbonTestMetrics::kGroupMargin;
        ::SetRect(pMargins, m, m, m, m);
    }
    int RibbonGetTabHeight() override { return RibbonTestMetrics::kTabHeight; }
    SIZE* GetRibbonDialogLauncherSize(SIZE* pSize, CExtBarButton* pButton = NULL, LPARAM lParam = 0) override
    {
        (void)pButton;
        (void)lParam;
        *pSize = SIZE{RibbonTestMetrics::kLauncherWidth, RibbonTestMetrics::kLauncherHeight};
        return pSize;
    }
    // The alignment of the quick access toolbar below the ribbon (0 centred,
    // 1 right-packed, 2 from the left) that tests inject.
    int m_nQuickAccessBelowAlignment = 0;

    // Makes the ribbon font (what collapsed groups and labels measure
    // their texts in) a fixed-pitch face squeezed to kRibbonFontCharWidth
    // per character, so that those widths do not depend on the fonts.
    void UseFixedPitchRibbonFont()
    {
        m_bFixedPitchRibbonFont = true;
        InitSegoeFonts();
    }
    void InitSegoeFonts() override
    {
        CExtPaintManagerXP::InitSegoeFonts();
        if (!m_bFixedPitchRibbonFont)
            return;
        LOGFONTW lf = {};
        lf.lfHeight = -11;
        lf.lfWidth = RibbonTestMetrics::kRibbonFontCharWidth;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        for (CFont* pFont : {&m_FontAuxiliary0, &m_FontAuxiliary1, &m_FontAuxiliary2}) {
            pFont->DeleteObject();
            pFont->CreateFontIndirect(&lf);
        }
    }

    bool m_bFixedPitchRibbonFont = false;

    bool IsOnCaptionLessPage(CExtBarButton* pButton)
    {
        CExtRibbonPage* pPage = pButton != NULL ? DYNAMIC_DOWNCAST(CExtRibbonPage, pButton->GetBar()) : NULL;
        return pPage != NULL && pPage->IsCaptionLess() && !m_bGroupCaptionsInPopup;
    }
    // A skin that keeps group captions and launchers in a collapsed group's
    // popup, as the Office 2007 skins do.
    bool m_bGroupCaptionsInPopup = false;
    bool RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override
    {
        return m_bGroupCaptionsInPopup || CExtPaintManagerXP::RibbonIsGroupCollapsedSkinned(pHelperSrc, lParam);
    }
    bool IsRibbonDialogLauncherVisible(CExtBarButton* pButton, LPARAM lParam = 0) override
    {
        return m_bGroupCaptionsInPopup || CExtPaintManagerXP::IsRibbonDialogLauncherVisible(pButton, lParam);
    }
    int GetRibbonQatbBandOffset(CExtRibbonPage* pPage, LPARAM lParam = 0) override
    {
        (void)pPage;
        (void)lParam;
        return m_nQuickAccessBelowAlignment;
    }
    // The offset of the quick access menu that tests inject.
    POINT m_ptQuickAccessMenuOffset = {0, 0};
    POINT* GetRibbonQatbMenuOffset(POINT* pOffset, CDC* pDC, CExtBarButton* pButton, LPARAM lParam = 0) override
    {
        (void)pDC;
        (void)pButton;
        (void)lParam;
        *pOffset = m_ptQuickAccessMenuOffset;
        return pOffset;
    }
};

// Installs a fresh test paint manager for the scope and the previous kind
// of manager again afterwards.
class RibbonTestPaintManagerScope {
public:
    RibbonTestPaintManagerScope() : m_pPrevious(g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass())
    {
        m_pManager = new CRibbonTestPaintManager;
        g_PaintManagerHolder.InstallPaintManager(m_pManager);
    }
    ~RibbonTestPaintManagerScope()
    {
        if (m_pPrevious != NULL)
            g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CRibbonTestPaintManager& Manager() { return *m_pManager; }

private:
    CRuntimeClass* m_pPrevious;
    CRibbonTestPaintManager* m_pManager;
};

} // namespace ribbonharness
