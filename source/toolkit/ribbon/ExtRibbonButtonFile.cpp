// The file button: its text and size, dropped clicks on the caption's own
// areas, and the command-UI and node rules it keeps.
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"

#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {
const UINT kStringFile = 30519;
// One coordinate with this value is enough for ResolvePoint to drop the point.
const int kUnresolved = 0x7FFF;
} // namespace

CExtRibbonButtonFile::CExtRibbonButtonFile()
{
    SetCmdID(1, false);
    ModifyStyle(0, styleSeparator);
}

CString CExtRibbonButtonFile::GetText() const
{
    CString strText;
    // A failed load and an empty string both end in the literal, so the text is never empty and
    // the button keeps a width beyond its padding.
    if (!g_ResourceManager->LoadString(strText, kStringFile) || strText.IsEmpty())
        strText = _T("File");
    return strText;
}

CSize CExtRibbonButtonFile::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)sizePreCalc;
    (void)bHorz;
    // Cleared before the bar is asked, so a button that no longer fits the caption layout does not
    // keep the flag from an earlier pass.
    m_nFileButtonFlags &= (BYTE)~fileFlagInCaption;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    if (pBar != NULL && pBar->LayoutCaptionItems(dc)) {
        m_nFileButtonFlags |= fileFlagInCaption;
        // The size is read back from the button because LayoutCaptionItems reports only success;
        // MeasureText would overwrite it.
        return GetSize();
    }
    return MeasureText(dc);
}

CSize CExtRibbonButtonFile::MeasureText(CDC& dc)
{
    const CString strText = GetText();
    CExtToolControlBar* pBar = GetBar();
    HFONT hFont = pBar != NULL ? pBar->GetBarFont(false, true)
                               : (HFONT)g_PaintManagerHolder->m_FontAuxiliary0.GetSafeHandle();
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    CRect rcText(0, 0, 0, 0);
    ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcText, DT_CALCRECT | DT_SINGLELINE);
    if (hOld != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOld);
    // A text of 24 by 13 gives a button of 40 by 21.
    const CSize size(rcText.Width() + 16, rcText.Height() + 8);
    SetSize(size);
    return size;
}

bool CExtRibbonButtonFile::LayoutInCaptionPlainly(CDC& dc)
{
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    if (pBar == NULL)
        return false;
    // MeasureText runs first and stores the size as well; the bar then turns that size into the
    // button's rectangle.
    SetRect(pBar->CalcPlainFileButtonRect(MeasureText(dc)));
    return true;
}

bool CExtRibbonButtonFile::IsOnGlassCaption()
{
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    return pBar != NULL && pBar->IsFrameCaptionComposited();
}

void CExtRibbonButtonFile::OnAnimationTargetCaptured(CExtBitmap* pTarget)
{
    CExtRibbonButtonGallery::OnAnimationTargetCaptured(pTarget);
    // Both ends of the colour range are black, so only pure black pixels get alpha 0; near-black
    // parts of the button stay opaque. It runs after the base class has handled the captured
    // picture.
    if (pTarget != NULL && IsOnGlassCaption())
        pTarget->SetAlphaByColorRange(RGB(0, 0, 0), RGB(0, 0, 0), 0);
}

bool CExtRibbonButtonFile::PaintAnimationFrame(CDC& dc)
{
    // Only under a running frame: the plain painting keeps what the caption
    // band drew there.
    if (!IsCapturingLook() && IsOnGlassCaption() && !IsAnimationSuspended() &&
        IsAnimationRunning(GetAnimationEvent())) {
        // On a composited caption, pixels filled with black by GDI show as glass, so the frame is
        // drawn over a clear area and the previous frame does not shine through. During a capture
        // this is skipped, as OnAnimationTargetCaptured handles the black there.
        const CRect rcFrame = GetAnimationRect();
        dc.FillSolidRect(&rcFrame, RGB(0, 0, 0));
    }
    return CExtRibbonButtonGallery::PaintAnimationFrame(dc);
}

bool CExtRibbonButtonFile::ResolvePoint(CPoint& point)
{
    // The point is changed in place, so the click and hover handlers pass the resolved point on to
    // the base class. Without a bar it stays as it came.
    if (CExtToolControlBar* pBar = GetBar())
        pBar->ResolveClientPoint(point);
    return point.x != kUnresolved && point.y != kUnresolved;
}

void CExtRibbonButtonFile::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    if (ResolvePoint(point))
        CExtBarButton::OnHover(point, bOn, bHandled);
}

void CExtRibbonButtonFile::OnClick(CPoint point, bool bDown)
{
    if (ResolvePoint(point))
        CExtBarButton::OnClick(point, bDown);
}

bool CExtRibbonButtonFile::OnDblClick(CPoint point)
{
    // The point must be resolved first; a dropped point returns false, so the double click counts
    // as not handled.
    return ResolvePoint(point) && CExtBarButton::OnDblClick(point);
}

void CExtRibbonButtonFile::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget;
    (void)bDisableIfNoHandler;
    // The base update is not called, so the lack of a command handler cannot disable the button
    // here; a disabled bit already in the bar's style is removed.
    ClearStyleAfterUpdate(*this, nIndex, styleDisabled);
}

CExtCustomizeCmdTreeNode* CExtRibbonButtonFile::GetCmdNodeImpl(bool bInitial)
{
    CExtToolControlBar* pBar = GetBar();
    // The test is on the run-time class, so bars derived from the ribbon bar pass as well.
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonBar)))
        return NULL;
    return CExtRibbonButtonGallery::GetCmdNodeImpl(bInitial);
}

bool CExtRibbonButtonFile::OnFileMenuButtonQuery(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData& query,
                                                 CExtCmdIcon& icon, CString& strText)
{
    (void)query;
    (void)icon;
    (void)strText;
    return false;
}

bool CExtRibbonButtonFile::OnFileMenuButtonInvocation(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData& query)
{
    (void)query;
    return false;
}

CExtCustomizeCmdKeyTip* CExtRibbonButtonFile::GetKeyTipInfo()
{
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    CExtRibbonNodeFile* pFileNode = pBar != NULL ? pBar->GetFileNode() : NULL;
    return pFileNode != NULL ? pFileNode->GetKeyTip(true) : NULL;
}

CPoint CExtRibbonButtonFile::CalcKeyTipPosition()
{
    CPoint point = GetRect().CenterPoint();
    CExtToolControlBar* pBar = GetBar();
    // Without a bar window there is nothing to convert with, and the point stays in client
    // coordinates.
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->ClientToScreen(&point);
    return point;
}
