// The minimize, maximize or restore, and close buttons of a maximised MDI
// child on a ribbon bar under the Office 2010 skins: a small ribbon button's
// background a little larger than the button, and the skin's glyph.
#include "ExtPaintManagerOffice2010.h"

#include "ExtBarMdiRightButton.h"
#include "ExtPaintManagerRecords.h"
#include "ExtRibbonBar.h"

CExtCmdIcon* CExtPaintManagerOffice2010_Impl::MdiButtonGlyph(const PushButtonPaintData& data)
{
    auto* pButton = DYNAMIC_DOWNCAST(CExtBarMdiRightButton, data.m_pHelper);
    CExtRibbonBar* pBar = pButton != NULL ? DYNAMIC_DOWNCAST(CExtRibbonBar, CExtBarButton::GetSafeBar(pButton)) : NULL;
    if (pBar == NULL || pBar->m_pNcFrameImpl == NULL)
        return NULL;
    switch (data.m_nSysCmd) {
    case SC_MINIMIZE:
        return &m_iconMdiMinimize;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        return &m_iconMdiRestore;
    case SC_CLOSE:
        return &m_iconMdiClose;
    default:
        return NULL;
    }
}

void CExtPaintManagerOffice2010_Impl::PaintMdiRightButton(CDC& dc, PushButtonPaintData& data)
{
    CExtCmdIcon* pGlyph = MdiButtonGlyph(data);
    if (pGlyph == NULL) {
        CExtPaintManagerOffice2007_Impl::PaintMdiRightButton(dc, data);
        return;
    }
    // The background reaches 3 pixels out at the left and top, 1 at the
    // right and bottom.
    data.m_pIcon = NULL;
    const CRect rcButton = data.m_rcButton;
    data.m_rcButton.InflateRect(3, 3, 1, 1);
    PaintRibbonButton(dc, data);
    data.m_rcButton = rcButton;
    CRect rcContent(rcButton);
    rcContent.DeflateRect(data.m_rcContentPadding.left, data.m_rcContentPadding.top, data.m_rcContentPadding.right,
                          data.m_rcContentPadding.bottom);
    if (rcContent.Width() <= 0 || rcContent.Height() <= 0)
        return;
    data.m_pIcon = pGlyph;
    CRect rcText(rcContent), rcFocus(rcContent);
    PaintPushButtonIcon(dc, rcContent, rcText, rcFocus, data);
    data.m_pIcon = NULL;
}
