// The options page base: background, banner and caption painting, the
// page's ribbon and dialog, and the page's small controls.
#include "ExtRibbonOptionsPage.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonOptionsDialog.h"

#include <algorithm>

// Paints an options page and its small controls over one common background. The page's WM_PAINT
// sends PaintBackground into a memory DC, and CConsistentLabel calls the same method with a
// shifted origin, so a label shows exactly what the page has beneath it. OnInitDialog prepares
// what the painting reads: the caption font and the text taken from the caption static. The page
// reaches its ribbon through the parent dialog, and it deletes itself in PostNcDestroy, so it has
// to live on the heap.
IMPLEMENT_DYNAMIC(CExtRibbonOptionsPage, CExtResizableDialog)

CObject* PASCAL CExtRibbonOptionsPage::CSimpleButton::CreateObject() { return new CSimpleButton; }
IMPLEMENT_RUNTIMECLASS_EX(CExtRibbonOptionsPage::CSimpleButton, classCSimpleButton,
                          "CExtRibbonOptionsPage::CSimpleButton", RUNTIME_CLASS(CExtButton), AFX_NO_SCHEMA,
                          CExtRibbonOptionsPage::CSimpleButton::CreateObject)
CObject* PASCAL CExtRibbonOptionsPage::CSimpleMarlettButton::CreateObject() { return new CSimpleMarlettButton; }
IMPLEMENT_RUNTIMECLASS_EX(CExtRibbonOptionsPage::CSimpleMarlettButton, classCSimpleMarlettButton,
                          "CExtRibbonOptionsPage::CSimpleMarlettButton",
                          &CExtRibbonOptionsPage::CSimpleButton::classCSimpleButton, AFX_NO_SCHEMA,
                          CExtRibbonOptionsPage::CSimpleMarlettButton::CreateObject)
CObject* PASCAL CExtRibbonOptionsPage::CConsistentLabel::CreateObject() { return new CConsistentLabel; }
IMPLEMENT_RUNTIMECLASS_EX(CExtRibbonOptionsPage::CConsistentLabel, classCConsistentLabel,
                          "CExtRibbonOptionsPage::CConsistentLabel", RUNTIME_CLASS(CExtLabel), AFX_NO_SCHEMA,
                          CExtRibbonOptionsPage::CConsistentLabel::CreateObject)

// ---- the small controls ----

void CExtRibbonOptionsPage::CSimpleButton::PaintBuffered(CDC& dc, bool bTransparent, bool bCheckRightToLeft)
{
    // On an unthemed page transparency is forced whatever the caller passed; on a themed one the
    // caller's choice stands.
    CExtButton::PaintBuffered(dc, !IsPageThemed(GetPaintManager()) || bTransparent, bCheckRightToLeft);
}

int CExtRibbonOptionsPage::CSimpleMarlettButton::GlyphPointSize(const CSize& sizeClient)
{
    // A client area of 30 by 18 gives 18 * 2 / 3 = 12. One of 8 by 8 gives 5 in whole numbers,
    // which the next line raises to 6.
    const int nTwoThirds = std::min(sizeClient.cx, sizeClient.cy) * 2 / 3;
    return nTwoThirds > 5 ? nTwoThirds : 6;
}

void CExtRibbonOptionsPage::CSimpleMarlettButton::PreSubclassWindow()
{
    CSimpleButton::PreSubclassWindow();
    UpdateGlyphFont();
}

LRESULT CExtRibbonOptionsPage::CSimpleMarlettButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, so the button has dealt with its new size before the font is fitted to
    // it.
    const LRESULT lResult = CSimpleButton::WindowProc(message, wParam, lParam);
    // The glyph follows the button's size, also one made before its size
    // was known.
    if (message == WM_SIZE && m_hWnd != NULL)
        UpdateGlyphFont();
    return lResult;
}

void CExtRibbonOptionsPage::CSimpleMarlettButton::UpdateGlyphFont()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Leaves when the font already fits, so repeated size messages cost nothing. The handle is
    // checked too, because a size can match while no font has been made.
    if (rcClient.Size() == m_sizeGlyphFor && m_fontGlyph.GetSafeHandle() != NULL)
        return;
    int nDpiX = 96, nDpiY = 96;
    if (HDC hDC = ::GetDC(NULL)) {
        nDpiX = std::max(1, ::GetDeviceCaps(hDC, LOGPIXELSX));
        nDpiY = std::max(1, ::GetDeviceCaps(hDC, LOGPIXELSY));
        ::ReleaseDC(NULL, hDC);
    }
    // The point size is scaled back by the screen's DPI, which measuring
    // the points applies again: the glyph keeps its pixel size relative to
    // the button.
    const int nTenths = ::MulDiv(GlyphPointSize(rcClient.Size()) * 10, 96, nDpiX);
    LOGFONTW lf = {};
    // Tenths of a point turned into pixels, 720 of them to the inch; the minus sign asks for
    // character height. For 12 points at 96 DPI nTenths is 120 and the height -16; at 144 DPI
    // nTenths is 80 and the height again -16.
    lf.lfHeight = -::MulDiv(nTenths, nDpiY, 720);
    lf.lfCharSet = SYMBOL_CHARSET;
    ::lstrcpynW(lf.lfFaceName, L"Marlett", LF_FACESIZE);
    // The button keeps its font: a font handed over with WM_SETFONT stays
    // the sender's to delete.
    CFont fontNew;
    // On failure the previous font and its recorded size stay as they are, so the next size
    // message tries again.
    if (!fontNew.CreateFontIndirect(&lf))
        return;
    // The button receives the new font before the old one is deleted; the other way round it would
    // hold a dead handle for a moment. Detach then leaves m_fontGlyph as the one owner.
    SendMessage(WM_SETFONT, (WPARAM)fontNew.GetSafeHandle(), FALSE);
    m_fontGlyph.DeleteObject();
    m_fontGlyph.Attach(fontNew.Detach());
    m_sizeGlyphFor = rcClient.Size();
    Invalidate();
}

void CExtRibbonOptionsPage::CConsistentLabel::PaintBackground(CDC& dc, const CRect& rc)
{
    CWnd* pParent = GetParent();
    CExtRibbonOptionsPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonOptionsPage, pParent);
    // Under any other parent the label falls back to its ordinary background.
    if (pPage == NULL || pPage->GetSafeHwnd() == NULL) {
        CExtLabel::PaintBackground(dc, rc);
        return;
    }
    // Page coordinates mapped onto the label: the page paints what lies
    // under the label.
    CRect rcLabel;
    GetWindowRect(&rcLabel);
    pPage->ScreenToClient(&rcLabel);
    CRect rcPage;
    pPage->GetClientRect(&rcPage);
    // For a label at (40, 10) on the page the origin moves by (-40, -10), so the page's point (40,
    // 10) lands on the label's top left corner. The earlier origin is put back afterwards, since
    // the label goes on drawing with this DC.
    const CPoint ptOld = dc.OffsetViewportOrg(-rcLabel.left, -rcLabel.top);
    pPage->PaintBackground(dc, rcPage);
    dc.SetViewportOrg(ptOld);
}

// ---- the page ----

CExtRibbonOptionsPage::CExtRibbonOptionsPage(UINT nIDTemplate) : CExtResizableDialog(nIDTemplate, NULL)
{
    // A missing bitmap does no harm here: PaintBackground checks IsEmpty and leaves the banner
    // out.
    m_bmpBanner.LoadFromResource(MAKEINTRESOURCEW(kBannerBitmapId));
}

bool CExtRibbonOptionsPage::IsPageThemed(CExtPaintManager* pPM)
{
    return pPM != NULL && pPM->IsRibbonOptionsPageThemed();
}

CExtRibbonOptionsDialog* CExtRibbonOptionsPage::GetOptionsDialog()
{
    // Null until the page has a window and also when the parent is of another class, so callers
    // have to test the result. GetRibbonBar depends on this.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return NULL;
    return DYNAMIC_DOWNCAST(CExtRibbonOptionsDialog, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CExtRibbonBar* CExtRibbonOptionsPage::GetRibbonBar()
{
    CExtRibbonOptionsDialog* pDialog = GetOptionsDialog();
    return pDialog != NULL ? pDialog->m_pRibbonBar : NULL;
}

void CExtRibbonOptionsPage::CreateCaptionFont()
{
    m_fontCaption.DeleteObject();
    CExtPaintManager* pPM = GetPaintManager();
    LOGFONTW lf = {};
    if (pPM == NULL || pPM->m_FontNormal.GetSafeHandle() == NULL || !pPM->m_FontNormal.GetLogFont(&lf))
        return;
    // Both measures grow by the same ratio, so -12 becomes -15 with its sign kept, and a width of
    // 0 stays 0, which leaves the width to the font mapper. Without a normal font to start from,
    // no caption font exists and the caption is not painted.
    lf.lfHeight = ::MulDiv(lf.lfHeight, 5, 4);
    lf.lfWidth = ::MulDiv(lf.lfWidth, 5, 4);
    m_fontCaption.CreateFontIndirect(&lf);
}

BOOL CExtRibbonOptionsPage::OnInitDialog()
{
    if (!CExtResDlg::OnInitDialog())
        return FALSE;
    ShowSizeGripper(false);
    CreateCaptionFont();
    if (CWnd* pCaption = GetDlgItem(kCaptionId)) {
        AddAnchor(pCaption->m_hWnd, CSize(0, 0), CSize(100, 0));
        CString strText;
        pCaption->GetWindowText(strText);
        // The static supplies text and place, while the page does the large painting. An empty
        // static leaves the title as it was.
        if (!strText.IsEmpty()) {
            m_strCaptionText = strText;
            m_strTitle = strText;
        }
    }
    ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    return TRUE;
}

void CExtRibbonOptionsPage::PaintBackground(CDC& dc, const CRect& rcClient)
{
    CExtPaintManager* pPM = GetPaintManager();
    const bool bThemed = IsPageThemed(pPM);
    if (bThemed && pPM != NULL) {
        // A paint manager may decline to paint; the plain fill then covers the area, so the memory
        // DC never shows unpainted pixels.
        if (!pPM->PaintWindowBackground(true, dc, this))
            dc.FillSolidRect(&rcClient, pPM->GetColor(1000, this));
    } else {
        dc.FillSolidRect(&rcClient, m_clrPageBackground);
        if (!m_bmpBanner.IsEmpty()) {
            const CSize size = m_bmpBanner.GetSize();
            m_bmpBanner.DrawOpaqueAt(dc.GetSafeHdc(), rcClient.left, rcClient.top, size.cx, size.cy, SRCCOPY);
        }
    }
    CWnd* pCaption = m_hWnd != NULL ? GetDlgItem(kCaptionId) : NULL;
    if (pCaption == NULL || m_strCaptionText.IsEmpty() || m_fontCaption.GetSafeHandle() == NULL)
        return;
    CRect rcCaption;
    // The rectangle is read at each paint, because the caption's anchor widens it with the page.
    pCaption->GetWindowRect(&rcCaption);
    ScreenToClient(&rcCaption);
    const UINT nFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&m_fontCaption);
    const COLORREF clrOld = dc.GetTextColor();
    if (bThemed && pPM != NULL) {
        // The shadow is drawn first, one pixel right and down, so that the text itself lies on
        // top.
        CRect rcShadow = rcCaption;
        rcShadow.OffsetRect(1, 1);
        dc.SetTextColor(pPM->GetColor(15, this));
        dc.DrawText(m_strCaptionText, &rcShadow, nFormat);
        dc.SetTextColor(pPM->GetColor(18, this));
    } else {
        dc.SetTextColor(m_clrCaptionText);
    }
    dc.DrawText(m_strCaptionText, &rcCaption, nFormat);
    // The DC may be a label's, so colour, font and background mode go back to what they were.
    dc.SetTextColor(clrOld);
    dc.SelectObject(pOldFont);
    dc.SetBkMode(nOldMode);
}

LRESULT CExtRibbonOptionsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Nothing is erased beforehand: WM_PAINT covers the whole client area from memory in one go,
    // and an erase before it would flicker.
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        CExtMemoryDC dc(&dcPaint, &rcClient);
        PaintBackground(dc, rcClient);
        return 1;
    }
    default:
        return CExtResizableDialog::WindowProc(message, wParam, lParam);
    }
}

void CExtRibbonOptionsPage::PostNcDestroy()
{
    // This is the last call a window object gets, so deleting is possible here; no member may be
    // touched after it. A page on the stack or owned elsewhere would be freed twice.
    CExtResizableDialog::PostNcDestroy();
    delete this;
}
