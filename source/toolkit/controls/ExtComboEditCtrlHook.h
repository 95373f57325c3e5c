// The edit part of a toolkit combo box: clipboard commands stop the combo
// box from completing the typed text, the context menu follows the combo
// box's option, and colours and tooltips come from the combo box.
#pragma once
#include <afxwin.h>

#include "ExtEdit.h"

class CExtComboBoxBase;

class CExtComboEditCtrlHook : public CExtEditBase {
    DECLARE_DYNAMIC(CExtComboEditCtrlHook)
public:
    CExtComboEditCtrlHook() {}

    // The toolkit combo box that is the edit's parent, else null.
    CExtComboBoxBase* GetComboBox() const;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The combo box's colours.
    COLORREF GetBkColor() const override;
    COLORREF GetTextColor() const override;
    // Copies the combo box's context-menu option into the edit's.
    void SyncContextMenuOption();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
