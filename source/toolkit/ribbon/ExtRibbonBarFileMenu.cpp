// The two buttons at the foot of the file menu, Options and Exit: their
// images and texts, asked of the file button first, then measured and
// painted by the paint manager.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonOptionsDialog.h"
#include "ExtRibbonOptionsPageCustomizeQATB.h"

namespace {

// Each id serves twice: OnFileMenuButtonQuery passes the same number to LoadFootButtonImage for
// the bitmap and to LoadString for the text.
const UINT kResourceExit = 30520;
const UINT kResourceOptions = 30521;

// The button's image from its bitmap resource, magenta made transparent.
void LoadFootButtonImage(CExtCmdIcon& icon, UINT nResourceId)
{
    CExtBitmap& bmp = icon.m_bmpNormal;
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(nResourceId)) || bmp.IsEmpty())
        return;
    // The transparency is written as alpha, so the bitmap must be 32-bit first; if the conversion
    // fails, the colours are left as they are.
    if (bmp.ConvertTo32Bit())
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), RGB(0, 0, 0), 0);
}

} // namespace

void CExtRibbonBar::OnFileMenuButtonQuery(FileMenuButtonQuery* pQuery, CExtCmdIcon& icon, CString& strText)
{
    if (pQuery == NULL)
        return;
    // Zero means neither button: another m_dwButton gets no default image or text here, but still
    // goes on to the file button and the paint manager.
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
        // Text the caller already filled in is kept; the built-in English word steps in when the
        // string resource fails to load or is empty.
        if (strText.IsEmpty() && (!g_ResourceManager->LoadString(strText, nResourceId) || strText.IsEmpty()))
            strText = strFallback;
    }
    // The file button is asked after the defaults are in place; when it answers true, the paint
    // manager neither measures nor paints.
    if (m_pFileButton != NULL && m_pFileButton->OnFileMenuButtonQuery(*pQuery, icon, strText))
        return;
    g_PaintManagerHolder->MeasureOrPaintRibbonFileMenuButton(*pQuery, icon.IsEmpty() ? NULL : &icon,
                                                             strText.IsEmpty() ? NULL : (LPCTSTR)strText);
}

void CExtRibbonBar::OnFileMenuButtonInvocation(FileMenuButtonRecord* pRecord)
{
    if (pRecord == NULL)
        return;
    if (m_pFileButton != NULL) {
        FileMenuButtonQuery query;
        query.m_dwButton = pRecord->m_dwButton;
        // True from the file button ends the invocation; otherwise the page's own handling runs
        // with the original record.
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
    // The page's own classes are registered first, so the customize page is appended after them.
    CExtRibbonPage::RegisterOptionsPages(pDialog);
    if (pDialog != NULL)
        pDialog->m_arrPageClasses.Add(RUNTIME_CLASS(CExtRibbonOptionsPageCustomizeQATB));
}
