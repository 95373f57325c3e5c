// The resource manager's optional dialog font.
#include "ExtResourceManager.h"

#include "ExtPaintManager.h"

namespace {

// The font the paint manager draws normal text with.
bool GetNormalTextFont(LOGFONTW& lf)
{
    CExtPaintManager* pManager = g_PaintManagerHolder.GetPaintManager();
    return pManager != NULL && pManager->m_FontNormal.GetSafeHandle() != NULL &&
           pManager->m_FontNormal.GetLogFont(&lf) != 0;
}

}  // namespace

CFont* CExtResourceManager::GetDialogFont()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (m_strDialogFaceName.IsEmpty())
        return NULL;
    if (m_fontDialog.GetSafeHandle() != NULL)
        return &m_fontDialog;
    // A face longer than the font record's face field is never cut.
    LOGFONTW lf = {};
    if (m_strDialogFaceName.GetLength() >= LF_FACESIZE || !GetNormalTextFont(lf))
        return NULL;
    ::lstrcpynW(lf.lfFaceName, m_strDialogFaceName, LF_FACESIZE);
    if (!m_fontDialog.CreateFontIndirect(&lf))
        return NULL;
    return &m_fontDialog;
}
