// The two buttons at the foot of the file menu, Options and Exit: their
// images and texts, asked of the file button first, then measured and
// painted by the bar.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonOptionsDialog.h"
#include "ExtRibbonOptionsPageCustomizeQATB.h"

namespace {

const UINT kResourceExit = 30520;
const UINT kResourceOptions = 30521;

// The button's image from its bitmap resource, magenta made transparent.
void LoadFootButtonImage(CExtCmdIcon& icon, UINT nResourceId)
{
    CExtBitmap& bmp = icon.m_bmpNormal;
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(nResourceId)) || bmp.IsEmpty())
        return;
    if (bmp.ConvertTo32Bit())
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
}

} // namespace

void CExtRibbonBar::OnFileMenuButtonQuery(FileMenuButtonQuery* pQuery, CExtCmdIcon& icon, CString& strText)
{
    if (pQuery == NULL)
        return;
    UINT nResourceId = 0;
    LPCTSTR strFallback = NULL;
    if (pQuery->m_dwButton == fileMenuOptions) {
        nResourceId = kResourceOptions;
        strFallback = _T("Options");
    } else if (pQuery->m_dwButton == fileMenuExit) {
        nResourceId = kResourceExit;
        strFallback = _T("Exit");
    }
    if (nResourceId != 0) {
        if (icon.IsEmpty())
            LoadFootButtonImage(icon, nResourceId);
        if (strText.IsEmpty() && (!g_ResourceManager->LoadString(strText, nResourceId) || strText.IsEmpty()))
            strText = strFallback;
    }
    if (m_pFileButton != NULL && m_pFileButton->OnFileMenuButtonQuery(*pQuery, icon, strText))
        return;
    MeasureOrPaintFileMenuButton(*pQuery, icon.IsEmpty() ? NULL : &icon, strText);
}

void CExtRibbonBar::MeasureOrPaintFileMenuButton(FileMenuButtonQuery& query, CExtCmdIcon* pIcon,
                                                 const CString& strText)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CDC dcScreen;
    const bool bMeasuring = query.m_pDC == NULL;
    if (bMeasuring)
        dcScreen.Attach(::GetDC(NULL));
    CDC& dc = bMeasuring ? dcScreen : *query.m_pDC;
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetBarFont(false, true));
    CRect rcText(0, 0, 0, 0);
    ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_CALCRECT);
    const CSize sizeIcon = pIcon != NULL ? pIcon->GetSize() : CSize(0, 0);
    if (bMeasuring) {
        query.m_nWidth = sizeIcon.cx + rcText.Width() + 10 + (pIcon != NULL ? 5 : 0);
    } else {
        const CRect rcButton(query.m_rcButton);
        if ((query.m_nFlags & (FileMenuButtonQuery::flagHover | FileMenuButtonQuery::flagPressed)) != 0)
            dc.Draw3dRect(rcButton, pPM->GetColor(COLOR_3DSHADOW, this), pPM->GetColor(COLOR_3DSHADOW, this));
        int x = rcButton.left + 5;
        if (pIcon != NULL) {
            pIcon->Paint(pPM, dc.GetSafeHdc(), x, rcButton.top + (rcButton.Height() - sizeIcon.cy) / 2);
            x += sizeIcon.cx + 5;
        }
        CRect rcDraw(x, rcButton.top, rcButton.right - 5, rcButton.bottom);
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOld = dc.SetTextColor(pPM->GetColor(COLOR_BTNTEXT, this));
        ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcDraw, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (bMeasuring)
        ::ReleaseDC(NULL, dcScreen.Detach());
    query.m_nFlags |= FileMenuButtonQuery::flagHandled;
}

void CExtRibbonBar::OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord)
{
    if (pRecord == NULL)
        return;
    if (m_pFileButton != NULL) {
        FileMenuButtonQuery query;
        query.m_dwButton = pRecord->m_dwButton;
        if (m_pFileButton->OnFileMenuButtonInvocation(query))
            return;
    }
    CExtRibbonPage::OnFileMenuButtonInvocation(pRecord);
}

void CExtRibbonBar::OnFileMenuOptions(UINT nInitialPageID)
{
    CExtRibbonOptionsDialog dlg(nInitialPageID, this, this);
    dlg.DoModal();
}

void CExtRibbonBar::RegisterOptionsPages(CExtRibbonOptionsDialog* pDialog)
{
    CExtRibbonPage::RegisterOptionsPages(pDialog);
    if (pDialog != NULL)
        pDialog->m_arrPageClasses.Add(RUNTIME_CLASS(CExtRibbonOptionsPageCustomizeQATB));
}
