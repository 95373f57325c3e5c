// The sync tab's results columns at the size the program gives its tab at
// its first start: what a narrow tab gives up first, and what the Modified
// column keeps.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SyncTabTestSupport.h"
#include "TextBuffer.h"
#include "TimeFormat.h"

namespace {

using namespace synctabtest;

class SyncTabColumns : public SyncTabTest {};

// At the program's first size each side of the Modified cell has room for
// the widest date and the widest time of day in the bold face of rows with
// differences (it showed the same cut start of a date on both sides), and
// State and Action keep their widths.
TEST_F(SyncTabColumns, AtTheProgramsTabSizeTheModifiedColumnHoldsADateOrATimeOfDayOnEachSide)
{
    Open();
    // The tab in the program's window at its first start.
    tab->SetWindowPos(NULL, 0, 0, 810, 585, SWP_NOZORDER | SWP_NOMOVE);
    tab->RecalcLayout();
    PumpFor(100);
    CColumnTreeCtrl& columns = tab->m_pResults->m_dlgTree.m_ctrlTree;
    CHeaderCtrl& header = columns.GetHeaderCtrl();
    auto widthOf = [&](int column) {
        HDITEMW item = {};
        item.mask = HDI_WIDTH;
        header.GetItem(column, &item);
        return item.cxy;
    };
    // The rooms the column tree gives the two values of a cell.
    const int width = widthOf(kColumnModified);
    const int middle = 6 + (width - 15) / 2 - 4;
    const int room = std::min(middle - 6, width - 7 - (middle + 12));

    const SYSTEMTIME widest = {2028, 12, 0, 28, 22, 58, 58, 0};
    STextBuffer text(128);
    const std::wstring time = FormatSystemTime(widest, text);
    const size_t blank = time.find(L' ');
    ASSERT_NE(std::wstring::npos, blank);
    CWnd& tree = columns.GetTreeCtrl();
    LOGFONTW logFont = {};
    ::GetObjectW((HFONT)tree.SendMessage(WM_GETFONT), sizeof logFont, &logFont);
    logFont.lfWeight = FW_BOLD;
    HFONT bold = ::CreateFontIndirectW(&logFont);
    HDC dc = ::GetDC(tree.GetSafeHwnd());
    HGDIOBJ old = ::SelectObject(dc, bold);
    for (const std::wstring& part : {time.substr(0, blank), time.substr(blank + 1)}) {
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, part.c_str(), (int)part.size(), &size);
        EXPECT_LE(size.cx, room) << "\"" << std::string(part.begin(), part.end()) << "\" in a column of " << width;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(tree.GetSafeHwnd(), dc);
    ::DeleteObject(bold);
    EXPECT_EQ(90, widthOf(kColumnState));
    EXPECT_EQ(70, widthOf(kColumnAction));
}

}  // namespace
