// The id of a task tab's own tool bar, and the style of the backup and
// organize tabs' bars.
#pragma once
#include <afxwin.h>

const UINT kTabToolBarId = AFX_IDW_TOOLBAR + 5;
const DWORD kTabToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                               CBRS_FLYBY | CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC;
