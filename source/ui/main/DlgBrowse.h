// The browse dialog for remote folders: an SFTP or FTP server (address,
// user name and password typed here) or a cloud drive (signed in by its
// connector). The folders are listed lazily into a tree, one folder at a
// time, by the loader thread, which makes every connector call; the dialog
// hands back the chosen address, the Google Drive folder id and the
// credentials.
#pragma once
#include <afxwin.h>

#include <set>
#include <string>
#include <vector>

#include "BrowsePaths.h"
#include "Cloud.h"
#include "CriticalSection.h"
#include "XEvent.h"

class CWinThreadLoad;

class CDlgBrowse : public CDialog {
public:
    CDlgBrowse(CWnd* pParent = nullptr);
    ~CDlgBrowse() override;

    // --- set by the caller before DoModal, read after OK ---
    CString m_title;
    CString m_address;
    std::wstring m_googleFolderId;
    std::string m_first;   // user name (UTF-8) or the first token
    std::string m_second;  // password (UTF-8) or the second token
    unsigned char m_kind = kBrowseSftp;
    unsigned char m_addressReadOnly = 0;
    CCloud* m_pCloud = nullptr;  // not owned; none in a login-only request

    // --- work of the loader thread ---
    void LoadFolder(WPARAM key);
    void CreateRemoteFolder();

    static bool OnListEntry(const std::wstring& entry, WIN32_FIND_DATAW* record, void* dialog);
    static void OnConnectorError(int32_t code, const std::wstring& text, void* dialog);
    static void OnConnectorNotice(const std::wstring& text, void* dialog);
    static void OnTokens(const std::string& first, const std::string& second, void* dialog);

    // Item path texts from the item up to the root, and the paths built from
    // them (read through the tree's window, from either thread).
    std::vector<std::wstring> TextsToRoot(HTREEITEM item) const;
    std::wstring GetServerPath(HTREEITEM item) const;
    std::wstring GetDropboxPath(HTREEITEM item) const;
    std::wstring GetOneDrivePath(HTREEITEM item) const;

    // True once the loader thread has ended by itself; its exit code.
    bool LoaderEnded() const { return m_loaderEnded; }
    DWORD LoaderExitCode() const { return m_loaderExitCode; }
    DWORD LoaderThreadId() const { return m_loaderThreadId; }

    struct SDriveId {
        std::wstring Id;
        bool Listed = false;
    };
    struct SRequest {
        int Key = 0;
        HTREEITEM Item = nullptr;
    };

    CXEvent m_abort;
    CWinThreadLoad* m_pLoader = nullptr;
    // Written by both threads: guarded by m_listsLock, never held across a
    // window call.
    CXCriticalSection m_listsLock;
    std::vector<SDriveId> m_driveIds;
    std::vector<SRequest> m_requests;
    int m_folderIcon = 0;
    volatile bool m_placeholder = false;
    HTREEITEM m_selected = nullptr;
    HTREEITEM m_newFolder = nullptr;
    HTREEITEM m_parent = nullptr;
    HWND m_hTree = nullptr;
    HWND m_hLabelEdit = nullptr;
    CButton m_rootButton;
    HICON m_rootIcon = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult);
    // Shows a folder item's address and makes it the selected item.
    void ShowItemAddress(HTREEITEM item);
    void OnTreeItemExpanding(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    void OnTreeEndLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    void OnGo();
    void OnGoToRoot();
    void OnLogOut();
    void OnCreateFolder();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    bool Aborted() const { return WaitForSingleObject(m_abort.Handle(), 0) == WAIT_OBJECT_0; }
    void StartLoader();
    // Cancels the connector, sets the abort event, asks the loader to quit
    // and waits for it while serving the messages it sends.
    void StopLoader();
    void PostToLoader(UINT message, WPARAM key);
    // A server dialog whose address is no SFTP or FTP location says the form
    // it needs and lists nothing: true then.
    bool RefuseNonServerAddress();
    void EnableControl(int id, bool enable) const;
    void ClearTree();
    // Credentials in the kind's order for Authorize.
    std::vector<std::string> CredentialsForConnector() const;
    void InstallCallbacks();
    void ShowBox(const std::wstring& text, UINT icon);
    // The text with the typed password hidden.
    std::wstring WithoutPassword(const std::wstring& text) const;
    std::wstring AddressText() const;
    void SetAddressText(const std::wstring& text);
    HTREEITEM InsertFolder(HTREEITEM parent, const std::wstring& text, LPARAM data);
    HTREEITEM InsertPlaceholder(HTREEITEM parent);
    LPARAM ItemData(HTREEITEM item) const;
    void SetItemData(HTREEITEM item, LPARAM data);
    // Google Drive: the id-list entry of an item's data, when valid.
    bool DriveIdOf(LPARAM data, std::wstring& id) const;
    LPARAM AppendDriveId(const std::wstring& id);
    void ReadServerCredentials();

    std::set<std::wstring> m_noticesShown;
    // The connector's callbacks as its owner set them, put back at the end.
    struct SSavedCallbacks {
        CloudListCallback ListCallback = nullptr;
        CloudErrorCallback ErrorCallback = nullptr;
        CloudTokenCallback TokenCallback = nullptr;
        CloudNoticeCallback NoticeCallback = nullptr;
        void* CallbackData = nullptr;
        void* ListData = nullptr;
    } m_savedCallbacks;
    bool m_loaderEnded = false;
    DWORD m_loaderExitCode = STILL_ACTIVE;
    DWORD m_loaderThreadId = 0;
};
