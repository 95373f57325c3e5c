// The list control's sort order, creatable by name; its data and stream come
// with the controls issue.
#pragma once
#include <afxwin.h>

class CExtListCtrlDataSortOrder : public CObject {
    DECLARE_SERIAL(CExtListCtrlDataSortOrder)
public:
    CExtListCtrlDataSortOrder() {}
};
