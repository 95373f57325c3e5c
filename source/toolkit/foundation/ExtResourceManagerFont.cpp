// The resource manager's optional dialog font.
#include "ExtResourceManager.h"

namespace {

// The font the paint manager draws normal text with.
bool GetNormalTextFont(LOGFONTW& lf)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return false;
    lf = metrics.lfMenuFont;
    return true;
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
