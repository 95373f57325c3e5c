/*
 * Composes a list box's rows in a memory DC and leaves the look of each row to the window that
 * answers WM_DRAWITEM. The list window supplies selection, caret, top index and row rectangles,
 * while the combo box supplies font, colour and item data. Without a combo box only the background
 * is painted.
 */
#include "ExtComboBoxListPaint.h"

#include "ExtComboBoxBase.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"

void PaintComboListItems(HWND hList, HDC hDC, CExtComboBoxBase* pCombo, int nCount, HWND hReceiver,
                         bool bComboItemData)
{
    CRect rcClient;
    ::GetClientRect(hList, &rcClient);
    CDC dcTarget;
    dcTarget.Attach(hDC);
    {
        CExtMemoryDC dc(&dcTarget, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        CDC& dcPaint = dc.GetSafeHdc() != NULL ? (CDC&)dc : dcTarget;
        CExtPaintManager* pPM = pCombo != NULL ? pCombo->GetPaintManager() : NULL;
        dcPaint.FillSolidRect(&rcClient,
                              pPM != NULL ? pPM->GetColor(COLOR_WINDOW, pCombo) : ::GetSysColor(COLOR_WINDOW));
        if (pCombo != NULL) {
            HGDIOBJ hOldFont = ::SelectObject(dcPaint.GetSafeHdc(), pCombo->GetItemFont());
            const int nCur = (int)::SendMessageW(hList, LB_GETCURSEL, 0, 0);
            const int nCaret = (int)::SendMessageW(hList, LB_GETCARETINDEX, 0, 0);
            // Ends at the first row that starts at or below the client bottom: with a height of
            // 100 and rows of 18, tops 0 to 90 are drawn and the row at 108 stops the loop.
            for (int i = (int)::SendMessageW(hList, LB_GETTOPINDEX, 0, 0); i >= 0 && i < nCount; i++) {
                RECT rcItem = {};
                if (::SendMessageW(hList, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&rcItem) == LB_ERR
                    || rcItem.top >= rcClient.bottom)
                    break;
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_LISTBOX;
                dis.CtlID = (UINT)::GetDlgCtrlID(hList);
                dis.itemID = (UINT)i;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = (i == nCur ? ODS_SELECTED : 0) | (i == nCaret ? ODS_FOCUS : 0);
                dis.hwndItem = hList;
                dis.hDC = dcPaint.GetSafeHdc();
                dis.rcItem = rcItem;
                if (bComboItemData)
                    dis.itemData = (ULONG_PTR)pCombo->GetItemData(i);
                ::SendMessageW(hReceiver, WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
            }
            ::SelectObject(dcPaint.GetSafeHdc(), hOldFont);
        }
    }
    // The caller keeps hDC; without the detach, the CDC destructor would delete it. The memory DC,
    // which refers to dcTarget, is already gone because the inner block has closed.
    dcTarget.Detach();
}
