/*
 * Focuses the edit when the bar is already editing; otherwise starts editing.
 */
#include "PathBarFocusStop.h"

void CPathBarFocusStop::TakeFocus()
{
    if (m_bar.Editing())
        m_bar.m_edit.SetFocus();
    else
        m_bar.BeginEdit();
}
