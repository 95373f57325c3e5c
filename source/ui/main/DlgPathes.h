// The folder list editor: folders typed or picked are added unless a parent
// or a subfolder of them is listed already; Enter adds instead of closing.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

class CDlgPathes : public CDialog {
public:
    explicit CDlgPathes(CWnd* pParent = nullptr);

    CEdit m_edit;
    CListCtrl m_list;
    // Filled by the caller before, read by it after the dialog.
    std::vector<std::wstring> m_arrFolders;
    CString m_strCaption;

    void OnBrowse();
    void OnAdd();
    void OnRemove();
    void OnClear();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void AddFolderItem(const std::wstring& strPath);
    DECLARE_MESSAGE_MAP()
};
