// The Exceptions page: the patterns of files and folders a run leaves alone.
// The page edits a copy of the task's list; OK of the settings dialog
// commits it, so Cancel leaves the task's exceptions as they were.
#pragma once
#include <string>
#include <vector>

#include "TaskRecords.h"
#include "TaskSettingsPage.h"

class CDlgTaskExceptions : public CTaskSettingsPage {
public:
    CDlgTaskExceptions();

    // True when the pattern compiles with the rules the runs use for it
    // and can search a text.
    static bool IsUsableRegex(const std::wstring& pattern);

    // Puts the edited list into the task.
    void SaveTask();

    // Set by the settings dialog before the page is created.
    STask* m_pTask = nullptr;

    const std::vector<SException>& Exceptions() const { return m_exceptions; }

    void OnAdd();
    void OnRemove();
    void OnClear();

    // Enter in the pattern edit adds it; Enter and Escape are always consumed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void AppendRow(const SException& exception);

    std::vector<SException> m_exceptions;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};
