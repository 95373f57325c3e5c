#include "ExtResizableDialog.h"

IMPLEMENT_DYNCREATE(CExtResizableDialog, CExtResDlg)
