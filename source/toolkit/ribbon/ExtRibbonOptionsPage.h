// The base of every page of the ribbon's options dialog: a child dialog on
// white with a banner at its top and its caption text painted large over
// it, that fills itself from the ribbon, applies its changes at OK and
// drops them at Cancel. The page object deletes itself once its window is
// gone. Also the three small controls the pages use: a button painted on
// the page's background, a button showing a Marlett glyph, and a label
// whose background is the page's own.
#pragma once
#include "ExtBitmap.h"
#include "ExtButton.h"
#include "ExtLabel.h"
#include "ExtResizableDialog.h"

class CExtPaintManager;
class CExtRibbonBar;
class CExtRibbonOptionsDialog;

class CExtRibbonOptionsPage : public CExtResizableDialog {
    DECLARE_DYNAMIC(CExtRibbonOptionsPage)
public:
    enum : UINT { kBannerBitmapId = 29514, kCaptionId = 30543 };

    // A push button drawn without its face background, so the page shows
    // around it.
    class CSimpleButton : public CExtButton {
        DECLARE_DYNCREATE(CSimpleButton)
    public:
        void PaintBuffered(CDC& dc, bool bTransparent = false, bool bCheckRightToLeft = true) override;
    };

    // A button whose text is a Marlett symbol ("5" up, "6" down triangle),
    // with a glyph sized to the button.
    class CSimpleMarlettButton : public CSimpleButton {
        DECLARE_DYNCREATE(CSimpleMarlettButton)
    public:
        // The glyph's point size for a client area: two thirds of its
        // smaller side, never below 6.
        static int GlyphPointSize(const CSize& sizeClient);
        void PreSubclassWindow() override;
        // A Marlett font for the button's size, when that size changed.
        void UpdateGlyphFont();
        // The button's own font, kept as long as the button.
        CFont m_fontGlyph;
        // The client size the font was made for.
        CSize m_sizeGlyphFor = CSize(-1, -1);

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    // A label drawn over the page's background (white and the banner).
    class CConsistentLabel : public CExtLabel {
        DECLARE_DYNCREATE(CConsistentLabel)
    public:
        void PaintBackground(CDC& dc, const CRect& rc) override;
    };

    explicit CExtRibbonOptionsPage(UINT nIDTemplate);

    // The paint manager's normal font, a quarter larger.
    CFont m_fontCaption;
    CExtBitmap m_bmpBanner;
    COLORREF m_clrCaptionText = RGB(0, 0, 0);
    COLORREF m_clrPageBackground = RGB(255, 255, 255);
    // The page's name in the dialog's page list.
    CString m_strTitle;
    // The text of the caption static, painted by the page.
    CString m_strCaptionText;

    // No skin of this toolkit draws the options pages itself: they keep
    // their white background, banner and black caption.
    static bool IsPageThemed(CExtPaintManager* pPM);

    // The ribbon bar of the dialog holding the page, or null.
    virtual CExtRibbonBar* GetRibbonBar();
    // The parent window when it is the ribbon's options dialog, else null.
    virtual CExtRibbonOptionsDialog* GetOptionsDialog();
    virtual UINT GetPageTemplateId() const = 0;
    // Fills the page from the ribbon; false ends the dialog.
    virtual bool InitFromRibbon() { return true; }
    // Writes the page's changes into the ribbon (the dialog's OK).
    virtual void ApplyToRibbon() {}
    // The dialog was cancelled.
    virtual void CancelChanges() {}
    // White, the banner at the top left and the caption text.
    virtual void PaintBackground(CDC& dc, const CRect& rcClient);

    BOOL OnInitDialog() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    void CreateCaptionFont();
};
