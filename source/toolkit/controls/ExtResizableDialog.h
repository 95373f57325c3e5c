// The toolkit's resizable dialog: the dialog base, the window level with
// gripper, background and placement, and the anchoring level.
#pragma once
#include <afxwin.h>

#include "ExtADLG.h"
#include "ExtResDlg.h"
#include "ExtWA.h"
#include "ExtWS.h"

class CExtResizableDialog : public CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>> {
    DECLARE_DYNCREATE(CExtResizableDialog)
public:
    typedef CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>> CBaseChain;
    CExtResizableDialog();
    explicit CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
};
