#include "ExtSubclassChildControls.h"

#include <afxwin.h>

#include "AfxArray.h"
#include "ExtButton.h"
#include "ExtCheckBox.h"
#include "ExtComboBox.h"
#include "ExtEdit.h"
#include "ExtGroupBox.h"
#include "ExtLabel.h"
#include "ExtProgressWnd.h"
#include "ExtScrollBar.h"
#include "ExtSpinWnd.h"

// <windowsx.h>, included by a source compiled before this one as one unit,
// defines a macro of this member's name.
#undef SubclassWindow

namespace {

// A toolkit control that belongs to its window: deleted after the window's
// last message.
template <class TControl>
class CSelfDeletingControl : public TControl {
protected:
    void PostNcDestroy() override
    {
        TControl::PostNcDestroy();
        delete this;
    }
};

template <class TControl>
CWnd* NewControl()
{
    return new CSelfDeletingControl<TControl>;
}

// The toolkit control for a window of the class and style, or null when
// the window stays as it is.
CWnd* NewControlFor(const wchar_t* pszClass, DWORD dwStyle, bool& bGroupBox)
{
    bGroupBox = false;
    if (::lstrcmpiW(pszClass, L"STATIC") == 0)
        return NewControl<CExtLabel>();
    if (::lstrcmpiW(pszClass, L"EDIT") == 0)
        return NewControl<CExtEdit>();
    if (::lstrcmpiW(pszClass, L"COMBOBOX") == 0)
        return NewControl<CExtComboBox>();
    if (::lstrcmpiW(pszClass, L"SCROLLBAR") == 0)
        return NewControl<CExtScrollBar>();
    if (::lstrcmpiW(pszClass, L"MSCTLS_UPDOWN32") == 0)
        return NewControl<CExtSpinWnd>();
    if (::lstrcmpiW(pszClass, PROGRESS_CLASSW) == 0)
        return NewControl<CExtProgressWnd>();
    if (::lstrcmpiW(pszClass, L"BUTTON") == 0) {
        switch (dwStyle & 0x0F) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return NewControl<CExtButton>();
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return NewControl<CExtCheckBox>();
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return NewControl<CExtRadioButton>();
        case BS_GROUPBOX:
            bGroupBox = true;
            return NewControl<CExtGroupBox>();
        default:
            return NULL;
        }
    }
    return NULL;
}

} // namespace

void SubclassChildControls(HWND hParent)
{
    if (hParent == NULL || !::IsWindow(hParent))
        return;
    CArray<HWND, HWND> arrGroupBoxes;
    HWND hLastVisited = NULL;
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        hLastVisited = hChild;
        wchar_t szClass[513] = L"";
        ::GetClassNameW(hChild, szClass, 512);
        if (CWnd::FromHandlePermanent(hChild) != NULL)
            continue;
        bool bGroupBox = false;
        CWnd* pControl = NewControlFor(szClass, (DWORD)::GetWindowLongW(hChild, GWL_STYLE), bGroupBox);
        if (pControl == NULL)
            continue;
        if (!pControl->SubclassWindow(hChild)) {
            delete pControl;
            continue;
        }
        if (::IsWindowVisible(hChild))
            ::RedrawWindow(hChild, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
        if (bGroupBox) {
            arrGroupBoxes.Add(hChild);
            ::InvalidateRect(hChild, NULL, TRUE);
        }
    }
    // Group boxes go to the bottom of the z-order in their order, so that
    // they paint beneath the controls they frame.
    HWND hInsertAfter = hLastVisited;
    for (INT_PTR i = 0; i < arrGroupBoxes.GetSize(); ++i) {
        const HWND hGroupBox = arrGroupBoxes[i];
        if (!::IsWindow(hGroupBox))
            continue;
        if (hGroupBox != hInsertAfter)
            ::SetWindowPos(hGroupBox, hInsertAfter, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        hInsertAfter = hGroupBox;
    }
}
