/*
 * Lets the user pick a remote folder in a tree that a second thread fills. The user-interface
 * handlers change controls, queue requests and post messages; LoadFolder and CreateRemoteFolder
 * make the blocking connector calls on the loader thread and change the tree through sent
 * messages. The connector reports back through static callbacks that receive the dialog as their
 * data. Both threads use m_driveIds and m_requests under m_listsLock, and m_abort tells the loader
 * to stop touching the dialog. StopLoader has to finish before the window goes, as it joins the
 * thread and restores the connector's former callbacks.
 */
#include "DlgBrowse.h"

#include <shellapi.h>

#include "ExplorerTheme.h"
#include "LangStrings.h"
#include "ProgramBrowseIds.h"
#include "TextConvert.h"
#include "WinThreadLoad.h"

BEGIN_MESSAGE_MAP(CDlgBrowse, CDialog)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_BROWSE_TREE, OnTreeSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_BROWSE_TREE, OnTreeItemExpanding)
ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_BROWSE_TREE, OnTreeBeginLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_BROWSE_TREE, OnTreeEndLabelEdit)
ON_BN_CLICKED(IDC_BROWSE_GO, OnGo)
ON_BN_CLICKED(IDC_BROWSE_ROOT, OnGoToRoot)
ON_BN_CLICKED(IDC_BROWSE_LOG_OUT, OnLogOut)
ON_BN_CLICKED(IDC_BROWSE_CREATE_FOLDER, OnCreateFolder)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Texts of the language table.
const int kTextNotAvailable = 138;
const int kTextLoading = 147;
const int kTextNewFolder = 148;
const int kTextAuthorizationError = 157;

// The image of a placeholder row: out of the list's range, so none is drawn.
const int kNoImage = -91;
// Item data: a placeholder row, a folder not yet asked for, one asked for.
const LPARAM kPlaceholderData = 0;
// For Google Drive the item data is instead a number counted from 1 into m_driveIds; 0 marks a
// placeholder row in both schemes.
const LPARAM kFolderData = 1;
const LPARAM kFolderListedData = 2;
// The tree moves up by this much when the user and password rows hide.
const int kCredentialRowsHeight = 28;
// Typed user names and passwords are read up to this many characters.
const int kCredentialChars = 259;

BOOL CALLBACK CloseMessageBox(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    // This is the window class of system dialogs, message boxes included; other windows of the
    // thread are left alone.
    if (wcscmp(className, L"#32770") == 0)
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    // TRUE continues the enumeration with the next window.
    return TRUE;
}

}  // namespace

CDlgBrowse::CDlgBrowse(CWnd* pParent) : CDialog(IDD_BROWSE, pParent) {}

CDlgBrowse::~CDlgBrowse()
{
    // Does nothing when OnDestroy has already ended the loader.
    StopLoader();
    if (m_rootIcon != nullptr)
        ::DestroyIcon(m_rootIcon);
}

// ---------------------------------------------------------------- set-up

BOOL CDlgBrowse::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hTree = ::GetDlgItem(m_hWnd, IDC_BROWSE_TREE);
    m_rootIcon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_BROWSE_ROOT), IMAGE_ICON, 16, 16, 0));
    ::SendDlgItemMessageW(m_hWnd, IDC_BROWSE_ROOT, BM_SETIMAGE, IMAGE_ICON, (LPARAM)m_rootIcon);

    SHFILEINFOW info = {};
    // The call returns the system's own small image list. The tree only borrows it, so it must not
    // be destroyed with the dialog.
    HIMAGELIST system = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ::SendMessageW(m_hTree, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)system);
    ::SendMessageW(m_hTree, TVM_SETITEMHEIGHT, 22, 0);
    ApplyExplorerTheme(m_hTree);

    // Google Drive folders are listed by id, so a typed address could not lead to one.
    if (m_addressReadOnly || m_kind == kBrowseGoogleDrive)
        ::SendDlgItemMessageW(m_hWnd, IDC_BROWSE_URL, EM_SETREADONLY, TRUE, 0);

    if (IsServerKind(m_kind)) {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BROWSE_LOG_OUT), SW_HIDE);
        ::SetDlgItemTextW(m_hWnd, IDC_BROWSE_USER, Utf8ToWide(m_first).c_str());
        ::SetDlgItemTextW(m_hWnd, IDC_BROWSE_PASSWORD, Utf8ToWide(m_second).c_str());
    } else {
        for (int id : {IDC_BROWSE_USER_LABEL, IDC_BROWSE_USER, IDC_BROWSE_PASSWORD_LABEL, IDC_BROWSE_PASSWORD})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        // The tree takes over the room of the hidden rows: its top rises by 28 pixels and its
        // height grows by 28, so its bottom edge stays in place.
        RECT tree;
        ::GetWindowRect(m_hTree, &tree);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tree), 2);
        ::SetWindowPos(m_hTree, nullptr, tree.left, tree.top - kCredentialRowsHeight, tree.right - tree.left,
                       tree.bottom - tree.top + kCredentialRowsHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // An address given by the caller is kept. For a server the root address is empty too, so the
    // field then starts blank.
    if (m_address.IsEmpty())
        m_address = RootAddressOf(m_kind).c_str();
    SetAddressText(m_address.GetString());
    SetWindowText(m_title);
    // Over the window it was opened from, not at its corner.
    CenterWindow();
    if (HasLoadedTexts())
        ::EnumChildWindows(m_hWnd, TranslateChildText, 0);

    // A login-only request has no connector: nothing can be listed.
    if (m_pCloud == nullptr) {
        EnableControl(IDC_BROWSE_GO, false);
        EnableControl(IDC_BROWSE_ROOT, false);
    }
    GotoDlgCtrl(GetDlgItem(m_pCloud != nullptr ? IDC_BROWSE_GO : IDOK));

    StartLoader();
    // A server waits for Go, which reads the typed login before anything is listed.
    if (!IsServerKind(m_kind) && m_pLoader != nullptr) {
        // Listing the root: Go and the root button wait for its end.
        EnableControl(IDC_BROWSE_GO, false);
        EnableControl(IDC_BROWSE_ROOT, false);
        PostToLoader(WM_LOADER_LIST_FOLDER, 0);
    }
    // FALSE keeps the dialog manager from moving the focus that GotoDlgCtrl has just set.
    return FALSE;
}

void CDlgBrowse::StartLoader()
{
    if (m_pCloud == nullptr)
        return;
    // Created suspended, so that the auto-delete flag, the saved callbacks and the thread id are
    // in place before the loader takes its first step.
    m_pLoader = static_cast<CWinThreadLoad*>(
        AfxBeginThread(RUNTIME_CLASS(CWinThreadLoad), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (m_pLoader == nullptr)
        return;
    // Waited for and deleted by StopLoader, never by itself.
    m_pLoader->m_bAutoDelete = FALSE;
    // InstallCallbacks will overwrite these members of a connector the dialog does not own;
    // StopLoader writes the copies back.
    m_savedCallbacks.ListCallback = m_pCloud->ListCallback;
    m_savedCallbacks.ErrorCallback = m_pCloud->ErrorCallback;
    m_savedCallbacks.TokenCallback = m_pCloud->TokenCallback;
    m_savedCallbacks.NoticeCallback = m_pCloud->NoticeCallback;
    m_savedCallbacks.CallbackData = m_pCloud->CallbackData;
    m_savedCallbacks.ListData = m_pCloud->ListData;
    m_loaderThreadId = m_pLoader->m_nThreadID;
    m_pLoader->ResumeThread();
}

void CDlgBrowse::PostToLoader(UINT message, WPARAM key)
{
    // The message carries the dialog's address, so the loader must end before the dialog does. The
    // key names an entry of m_requests; LoadFolder ignores it while the tree is empty.
    if (m_pLoader != nullptr)
        m_pLoader->PostThreadMessage(message, key, reinterpret_cast<LPARAM>(this));
}

void CDlgBrowse::StopLoader()
{
    // The pointer is null after the first stop, so the repeated calls from OnOK, OnCancel,
    // OnDestroy and the destructor do no more work.
    if (m_pLoader == nullptr)
        return;
    // The abort event first: a step that starts after it touches nothing.
    m_abort.Set();
    if (m_pCloud != nullptr)
        m_pCloud->Cancel();
    // The quit message is for the loader's message loop, which reaches it only after the step in
    // progress has returned.
    m_pLoader->PostThreadMessage(WM_QUIT, 0, 0);
    HANDLE thread = m_pLoader->m_hThread;
    for (;;) {
        // The loader changes the tree through sent messages: serve them
        // while waiting, or both threads would wait for each other.
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &thread, FALSE, 100, QS_SENDMESSAGE);
        // WAIT_OBJECT_0 means the thread has ended. A pending sent message gives WAIT_OBJECT_0 + 1
        // and just leads on to the peek below.
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED)
            break;
        // Peeking delivers waiting sent messages as a side effect; posted ones stay in the queue,
        // because nothing is removed.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (woken == WAIT_TIMEOUT) {
            // A transfer that began just after the cancel cleared it: cancel
            // again; a message box of the loader is closed.
            if (m_pCloud != nullptr)
                m_pCloud->Cancel();
            ::EnumThreadWindows(m_loaderThreadId, CloseMessageBox, 0);
        }
    }
    ::GetExitCodeThread(thread, &m_loaderExitCode);
    m_loaderEnded = true;
    // Deleting the thread object closes its handle, so the exit code had to be fetched before
    // this.
    delete m_pLoader;
    m_pLoader = nullptr;
    if (m_pCloud != nullptr) {
        // The connector outlives the dialog: it must not call back into it,
        // and its owner's callbacks come back.
        m_pCloud->ListCallback = m_savedCallbacks.ListCallback;
        m_pCloud->ErrorCallback = m_savedCallbacks.ErrorCallback;
        m_pCloud->TokenCallback = m_savedCallbacks.TokenCallback;
        m_pCloud->NoticeCallback = m_savedCallbacks.NoticeCallback;
        m_pCloud->CallbackData = m_savedCallbacks.CallbackData;
        m_pCloud->ListData = m_savedCallbacks.ListData;
    }
}

void CDlgBrowse::OnDestroy()
{
    // Has to come while the window and its controls still exist, because the loader sends messages
    // to them until it ends.
    StopLoader();
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------- helpers

void CDlgBrowse::EnableControl(int id, bool enable) const
{
    // A login-only request never enables listing.
    if (enable && m_pCloud == nullptr && (id == IDC_BROWSE_GO || id == IDC_BROWSE_ROOT))
        return;
    const HWND hControl = ::GetDlgItem(m_hWnd, id);
    // A disabled control keeps no focus: the keys (Escape, Enter) would
    // reach no control of the dialog.
    if (!enable && hControl != NULL && ::GetFocus() == hControl)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
    ::EnableWindow(hControl, enable ? TRUE : FALSE);
}

std::wstring CDlgBrowse::AddressText() const
{
    // The field is read up to 2047 characters; a longer address is cut.
    wchar_t text[2048] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_BROWSE_URL, text, 2048);
    return text;
}

void CDlgBrowse::SetAddressText(const std::wstring& text) { ::SetDlgItemTextW(m_hWnd, IDC_BROWSE_URL, text.c_str()); }

LPARAM CDlgBrowse::ItemData(HTREEITEM item) const
{
    TVITEMW tv = {};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    // A null or unreadable item counts as a placeholder, which makes callers treat it as no
    // folder.
    if (item == nullptr || !::SendMessageW(m_hTree, TVM_GETITEMW, 0, (LPARAM)&tv))
        return kPlaceholderData;
    return tv.lParam;
}

void CDlgBrowse::SetItemData(HTREEITEM item, LPARAM data)
{
    TVITEMW tv = {};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    tv.lParam = data;
    ::SendMessageW(m_hTree, TVM_SETITEMW, 0, (LPARAM)&tv);
}

// The extra child makes the tree offer an expand button before the folder's content is known.
// Expanding the folder then asks for its listing, which removes this row.
HTREEITEM CDlgBrowse::InsertPlaceholder(HTREEITEM parent)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(GetLangString(kTextLoading));
    insert.item.iImage = kNoImage;
    insert.item.iSelectedImage = kNoImage;
    insert.item.lParam = kPlaceholderData;
    return reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, (LPARAM)&insert));
}

HTREEITEM CDlgBrowse::InsertFolder(HTREEITEM parent, const std::wstring& text, LPARAM data)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The tree copies the text while handling the message, so the string need not outlive the
    // call.
    insert.item.pszText = const_cast<LPWSTR>(text.c_str());
    insert.item.iImage = m_folderIcon;
    insert.item.iSelectedImage = m_folderIcon;
    insert.item.lParam = data;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, (LPARAM)&insert));
    if (item != nullptr)
        InsertPlaceholder(item);
    return item;
}

// Item data n stands for entry n - 1, so 1 gives m_driveIds[0]. For 0 or a number past the end the
// result is false and id stays unchanged.
bool CDlgBrowse::DriveIdOf(LPARAM data, std::wstring& id) const
{
    CXSectionLock lock(const_cast<CXCriticalSection&>(m_listsLock));
    if (data < 1 || static_cast<size_t>(data) > m_driveIds.size())
        return false;
    id = m_driveIds[static_cast<size_t>(data) - 1].Id;
    return true;
}

// The size after the append is the new entry's number: the first id yields 1, which leaves 0 free
// for placeholder rows.
LPARAM CDlgBrowse::AppendDriveId(const std::wstring& id)
{
    CXSectionLock lock(m_listsLock);
    m_driveIds.push_back(SDriveId{id, false});
    return static_cast<LPARAM>(m_driveIds.size());
}

void CDlgBrowse::ClearTree()
{
    ::SendMessageW(m_hTree, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
    // These handles died with the items; a stale one would make a later step address a deleted
    // row.
    m_selected = nullptr;
    m_parent = nullptr;
    m_newFolder = nullptr;
    // Requests for items that are gone would list into nothing.
    CXSectionLock lock(m_listsLock);
    m_requests.clear();
}

// Climbs the parent links, so the first text is the item's own and the last is the root's.
// CreateRemoteFolder relies on that order to get the new name. A null item gives an empty list,
// and texts are cut at 1023 characters.
std::vector<std::wstring> CDlgBrowse::TextsToRoot(HTREEITEM item) const
{
    std::vector<std::wstring> texts;
    while (item != nullptr) {
        wchar_t text[1024] = {};
        TVITEMW tv = {};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = 1024;
        ::SendMessageW(m_hTree, TVM_GETITEMW, 0, (LPARAM)&tv);
        texts.push_back(text);
        item = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)item));
    }
    return texts;
}

std::wstring CDlgBrowse::GetServerPath(HTREEITEM item) const { return BuildServerPath(TextsToRoot(item)); }
std::wstring CDlgBrowse::GetDropboxPath(HTREEITEM item) const { return BuildDropboxPath(TextsToRoot(item)); }
std::wstring CDlgBrowse::GetOneDrivePath(HTREEITEM item) const { return BuildOneDrivePath(TextsToRoot(item)); }

// The order depends on the kind. Dropbox gets m_second first and m_first third, with an empty
// string between them; OneDrive gets both in order and an empty third string.
std::vector<std::string> CDlgBrowse::CredentialsForConnector() const
{
    switch (m_kind) {
    case kBrowseDropbox:
        return {m_second, std::string(), m_first};
    case kBrowseOneDrive:
        return {m_first, m_second, std::string()};
    default:
        return {m_first, m_second};
    }
}

// Called before Authorize in both loader steps, so that whatever signing in reports already
// reaches this dialog.
void CDlgBrowse::InstallCallbacks()
{
    m_pCloud->ListCallback = OnListEntry;
    m_pCloud->ListData = this;
    m_pCloud->ErrorCallback = OnConnectorError;
    m_pCloud->TokenCallback = OnTokens;
    m_pCloud->NoticeCallback = OnConnectorNotice;
    m_pCloud->CallbackData = this;
}

void CDlgBrowse::ReadServerCredentials()
{
    wchar_t text[kCredentialChars + 1] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_BROWSE_USER, text, kCredentialChars + 1);
    m_first = WideToUtf8(std::wstring(text));
    // SecureZeroMemory is a wipe the compiler may not drop as a dead store. The buffer is cleared
    // before it takes the second field and again afterwards.
    SecureZeroMemory(text, sizeof text);
    ::GetDlgItemTextW(m_hWnd, IDC_BROWSE_PASSWORD, text, kCredentialChars + 1);
    m_second = WideToUtf8(std::wstring(text));
    SecureZeroMemory(text, sizeof text);
}

std::wstring CDlgBrowse::WithoutPassword(const std::wstring& text) const
{
    // The early return for an empty password is needed: an empty string matches everywhere, and
    // the loop below would insert stars without end.
    if (!IsServerKind(m_kind) || m_second.empty())
        return text;
    const std::wstring password = Utf8ToWide(m_second);
    std::wstring shown = text;
    // With the password "abc", "login abc failed" becomes "login **** failed". The search resumes
    // behind the four stars, so a password of "*" does not match its own replacement.
    for (size_t at = shown.find(password); at != std::wstring::npos; at = shown.find(password, at + 4))
        shown.replace(at, password.size(), L"****");
    return shown;
}

// Called from both threads. Nothing opens after an abort, because StopLoader would then be waiting
// for the loader to return from the box.
void CDlgBrowse::ShowBox(const std::wstring& text, UINT icon)
{
    if (Aborted())
        return;
    ::MessageBoxW(m_hWnd, WithoutPassword(text).c_str(), AfxGetAppName(), MB_OK | icon);
}

// ---------------------------------------------------------------- loader thread

void CDlgBrowse::LoadFolder(WPARAM key)
{
    if (Aborted() || m_pCloud == nullptr)
        return;
    // Tells OnListEntry that the parent's placeholder row is still to be removed.
    m_placeholder = true;
    std::wstring path;
    // An empty tree means that the address field is to be listed under a new root item. Otherwise
    // the key selects the expanded item. Both ways set m_parent and share the sign-in and listing
    // below.
    const UINT count = static_cast<UINT>(::SendMessageW(m_hTree, TVM_GETCOUNT, 0, 0));
    if (count == 0) {
        std::wstring rootText = AddressText();
        LPARAM data = kFolderData;
        if (m_kind == kBrowseGoogleDrive) {
            // With an id left from earlier, the field's text merely labels the root row and the id
            // decides what is listed.
            if (m_googleFolderId.empty()) {
                m_googleFolderId = L"root";
                rootText = GoogleDriveRootAddress();
                SetAddressText(rootText);
            }
            data = AppendDriveId(m_googleFolderId);
        } else {
            rootText = RootItemText(rootText);
            if (IsServerKind(m_kind)) {
                path = rootText + L"/";
                SetAddressText(path);
            } else {
                SetAddressText(rootText);
                path = rootText;
            }
        }
        // With SHGFI_USEFILEATTRIBUTES the shell goes by the directory attribute alone and does
        // not look for the remote name on disk. The index found serves for each folder row.
        SHFILEINFOW info = {};
        ::SHGetFileInfoW(rootText.c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                         SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        m_folderIcon = info.iIcon;
        HTREEITEM root = InsertFolder(TVI_ROOT, rootText, data);
        m_parent = root;
        m_selected = root;
        ::SendMessageW(m_hTree, TVM_EXPAND, TVE_EXPAND, (LPARAM)root);
    } else {
        CXSectionLock lock(m_listsLock);
        auto request = m_requests.begin();
        while (request != m_requests.end() && request->Key != static_cast<int>(key)) ++request;
        // ClearTree may have emptied the list after this message was posted; the item asked for is
        // then gone.
        if (request == m_requests.end())
            return;
        m_parent = request->Item;
        m_requests.erase(request);
    }

    // The path is still empty for a Google Drive root and for an expanded folder, so it is derived
    // from m_parent.
    if (path.empty()) {
        switch (m_kind) {
        case kBrowseGoogleDrive:
            // An item whose number is not in the list falls back to the folder the dialog is based
            // on.
            if (!DriveIdOf(ItemData(m_parent), path))
                path = m_googleFolderId;
            break;
        case kBrowseDropbox:
            path = DropboxListingPath(GetDropboxPath(m_parent));
            break;
        case kBrowseOneDrive:
            path = OneDriveListingPath(GetOneDrivePath(m_parent));
            break;
        default:
            path = GetServerPath(m_parent);
            break;
        }
    } else if (m_kind == kBrowseDropbox) {
        path = DropboxListingPath(path);
    } else if (m_kind == kBrowseOneDrive) {
        path = OneDriveListingPath(path);
    }

    InstallCallbacks();
    std::vector<std::string> credentials = CredentialsForConnector();
    const int32_t signedIn = m_pCloud->Authorize(credentials, false);
    // Tested after each blocking call: the dialog may have begun to close meanwhile, and
    // StopLoader is waiting for this thread.
    if (Aborted())
        return;
    if (signedIn != CLOUD_OK) {
        ShowBox(GetLangString(kTextAuthorizationError), MB_ICONERROR);
    } else {
        const int32_t listed = m_pCloud->ListFolder(path);
        if (Aborted())
            return;
        EnableControl(IDC_BROWSE_LOG_OUT, true);
        // A folder is made only in a folder the server has shown.
        if (m_newFolder == nullptr && listed == CLOUD_OK)
            EnableControl(IDC_BROWSE_CREATE_FOLDER, true);
    }
    if (Aborted())
        return;
    ::InvalidateRect(m_hTree, nullptr, TRUE);
    // A folder without subfolders, or a failed listing, still has its placeholder row here. A
    // folder being named carries the same item data, hence the comparison with m_newFolder.
    HTREEITEM first = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)m_parent));
    if (first != nullptr && first != m_newFolder && ItemData(first) == kPlaceholderData)
        ::SendMessageW(m_hTree, TVM_DELETEITEM, 0, (LPARAM)first);
    if (m_newFolder != nullptr)
        m_hLabelEdit = reinterpret_cast<HWND>(::SendMessageW(m_hTree, TVM_EDITLABELW, 0, (LPARAM)m_newFolder));
    // Enabled after a failed sign-in or listing as well, so the user can correct the input and try
    // again.
    EnableControl(IDC_BROWSE_ROOT, true);
    EnableControl(IDC_BROWSE_GO, true);
}

bool CDlgBrowse::OnListEntry(const std::wstring& entry, WIN32_FIND_DATAW* record, void* dialog)
{
    CDlgBrowse* self = static_cast<CDlgBrowse*>(dialog);
    if (self->Aborted())
        return false;
    // Files are skipped without ending the listing, as the dialog picks folders only.
    if (record == nullptr || (record->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return true;
    // Google Drive names are exempt from the check, because its folders are listed by id and not
    // by a path joined from names.
    const std::wstring name = record->cFileName;
    // The name is joined into the path the user gets back.
    if (self->m_kind != kBrowseGoogleDrive && !IsShowableEntryName(name, IsServerKind(self->m_kind)))
        return true;
    // The first folder shown replaces the placeholder row; the flag spares later entries the
    // lookup.
    if (self->m_placeholder) {
        HTREEITEM first = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(self->m_hTree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)self->m_parent));
        if (first != nullptr && first != self->m_newFolder && self->ItemData(first) == kPlaceholderData)
            ::SendMessageW(self->m_hTree, TVM_DELETEITEM, 0, (LPARAM)first);
        self->m_placeholder = false;
    }
    // For Google Drive the entry is the folder's id and has to be stored. For the other kinds the
    // path can be rebuilt from the item texts, so a plain mark is enough.
    const LPARAM data = self->m_kind == kBrowseGoogleDrive ? self->AppendDriveId(entry) : kFolderData;
    self->InsertFolder(self->m_parent, name, data);
    return true;
}

void CDlgBrowse::OnConnectorError(int32_t code, const std::wstring& text, void* dialog)
{
    CDlgBrowse* self = static_cast<CDlgBrowse*>(dialog);
    // The connector's own text takes precedence; the code is shown only when there is none.
    if (!text.empty()) {
        self->ShowBox(text, MB_ICONERROR);
        return;
    }
    // The looked-up text is an argument, never the format.
    wchar_t message[128] = {};
    // At most 127 characters go into the zeroed buffer of 128, so the message stays terminated
    // even when it is cut.
    _snwprintf(message, 127, L"%s - %d", GetLangString(kTextNotAvailable), code);
    self->ShowBox(message, MB_ICONERROR);
}

void CDlgBrowse::OnConnectorNotice(const std::wstring& text, void* dialog)
{
    CDlgBrowse* self = static_cast<CDlgBrowse*>(dialog);
    // A host key accepted on first use is told once.
    if (!self->m_noticesShown.insert(text).second)
        return;
    self->ShowBox(text, MB_ICONINFORMATION);
}

void CDlgBrowse::OnTokens(const std::string& first, const std::string& second, void* dialog)
{
    CDlgBrowse* self = static_cast<CDlgBrowse*>(dialog);
    // An empty string keeps the stored value, so a report of one token does not wipe the other.
    // The next CredentialsForConnector passes on what is stored here.
    if (!first.empty())
        self->m_first = first;
    if (!second.empty())
        self->m_second = second;
}

void CDlgBrowse::CreateRemoteFolder()
{
    // Runs after the label edit has ended, so the item's text is already the chosen name and the
    // path built from it is that of the new folder.
    if (Aborted() || m_pCloud == nullptr || m_newFolder == nullptr)
        return;
    HTREEITEM item = m_newFolder;
    HTREEITEM parent = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)item));
    std::wstring name;
    std::wstring path;
    // Google Drive needs the new name and the parent's id separately, while the other kinds put
    // the name at the end of the path.
    switch (m_kind) {
    case kBrowseGoogleDrive:
        name = TextsToRoot(item).front();
        if (!DriveIdOf(ItemData(parent), path))
            path = m_googleFolderId;
        break;
    case kBrowseDropbox:
        path = DropboxListingPath(GetDropboxPath(item));
        break;
    case kBrowseOneDrive:
        path = OneDriveListingPath(GetOneDrivePath(item));
        break;
    default:
        path = GetServerPath(item);
        break;
    }
    InstallCallbacks();
    std::vector<std::string> credentials = CredentialsForConnector();
    const int32_t signedIn = m_pCloud->Authorize(credentials, false);
    if (Aborted())
        return;
    bool kept = true;
    if (signedIn != CLOUD_OK) {
        ShowBox(GetLangString(kTextAuthorizationError), MB_ICONERROR);
    } else {
        std::wstring newId;
        // With a name, the second argument is the parent's id; without one, the full path is
        // passed in both places.
        const int32_t created = m_pCloud->CreateFolder(name.empty() ? path : name, path.c_str(), &newId);
        if (Aborted())
            return;
        // A folder the connector could not create must not stay in the tree as if it existed.
        if (created != CLOUD_OK) {
            ::SendMessageW(m_hTree, TVM_DELETEITEM, 0, (LPARAM)item);
            kept = false;
        } else {
            // Replaces the placeholder data, without which ShowItemAddress below would ignore the
            // item.
            SetItemData(item, m_kind == kBrowseGoogleDrive ? AppendDriveId(newId) : kFolderData);
        }
    }
    if (Aborted())
        return;
    if (kept) {
        // Naming may have selected the item already, while it was no folder
        // yet: its address is shown here in any case.
        ::SendMessageW(m_hTree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
        ShowItemAddress(item);
    }
    // From here on OnTreeBeginLabelEdit refuses to edit the row.
    m_newFolder = nullptr;
    EnableControl(IDC_BROWSE_CREATE_FOLDER, true);
    EnableControl(IDC_BROWSE_ROOT, true);
    EnableControl(IDC_BROWSE_GO, true);
}

// ---------------------------------------------------------------- user-interface thread

BOOL CDlgBrowse::PreTranslateMessage(MSG* pMsg)
{
    // Caught ahead of the dialog manager, which would take these keys for the default button or
    // Cancel and could close the dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Enter or Escape in the label edit ends the naming, keeping the text.
        if (m_hLabelEdit != nullptr && pMsg->hwnd == m_hLabelEdit) {
            ::SendMessageW(m_hTree, TVM_ENDEDITLABELNOW, pMsg->wParam == VK_ESCAPE, 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, IDC_BROWSE_URL)) {
            // While Go is disabled the key is still swallowed, so it does not reach the default
            // button.
            if (::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_BROWSE_GO)))
                OnGo();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgBrowse::OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    ShowItemAddress(reinterpret_cast<NMTREEVIEWW*>(pNotify)->itemNew.hItem);
}

void CDlgBrowse::ShowItemAddress(HTREEITEM item)
{
    // Selecting a placeholder row, or a folder not created yet, leaves the address and m_selected
    // at the last real folder.
    if (item == nullptr || ItemData(item) == kPlaceholderData)
        return;
    switch (m_kind) {
    case kBrowseOneDrive:
        SetAddressText(GetOneDrivePath(item));
        break;
    // Google Drive shares the Dropbox form of joining, since its listing goes by id rather than by
    // this text.
    case kBrowseGoogleDrive:
    case kBrowseDropbox:
        SetAddressText(GetDropboxPath(item));
        break;
    default:
        SetAddressText(GetServerPath(item));
        break;
    }
    // OnCreateFolder inserts below this item, and OnOK takes the Google Drive id from it.
    m_selected = item;
}

void CDlgBrowse::OnTreeItemExpanding(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;  // the expansion itself is always allowed
    HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(pNotify)->itemNew.hItem;
    // LoadFolder lists the root itself when it creates the item; a request from here would list it
    // twice.
    if (item == nullptr || item == reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0)))
        return;
    const LPARAM data = ItemData(item);
    int key = 0;
    {
        CXSectionLock lock(m_listsLock);
        // A folder is asked for once, however often it is collapsed and expanded. Google Drive
        // keeps the mark in m_driveIds because the item data already holds the entry's number; for
        // the other kinds the item data itself changes.
        if (m_kind == kBrowseGoogleDrive) {
            if (data < 1 || static_cast<size_t>(data) > m_driveIds.size() || m_driveIds[data - 1].Listed)
                return;
            m_driveIds[data - 1].Listed = true;
        } else if (data == kFolderListedData || data == kPlaceholderData) {
            return;
        }
        key = static_cast<int>(m_requests.size());
        m_requests.push_back(SRequest{key, item});
    }
    if (m_kind != kBrowseGoogleDrive)
        SetItemData(item, kFolderListedData);
    PostToLoader(WM_LOADER_LIST_FOLDER, static_cast<WPARAM>(key));
}

void CDlgBrowse::OnTreeBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult)
{
    // Only the folder being named may be edited.
    *pResult = reinterpret_cast<NMTVDISPINFOW*>(pNotify)->item.hItem != m_newFolder || m_newFolder == nullptr;
}

void CDlgBrowse::OnTreeEndLabelEdit(NMHDR* pNotify, LRESULT* pResult)
{
    NMTVDISPINFOW* info = reinterpret_cast<NMTVDISPINFOW*>(pNotify);
    // However the editing ends, the name shown is taken.
    if (info->item.pszText != nullptr)
        ::SendMessageW(m_hTree, TVM_SETITEMW, 0, (LPARAM)&info->item);
    *pResult = TRUE;
    // Lets PreTranslateMessage treat Enter and Escape as ordinary dialog keys again.
    m_hLabelEdit = nullptr;
    // Posted after a cancelled edit too: the row then keeps its preset name, and the folder is
    // created under that.
    PostToLoader(WM_LOADER_CREATE_FOLDER, 0);
}

bool CDlgBrowse::RefuseNonServerAddress()
{
    if (!IsServerKind(m_kind) || IsServerAddress(m_kind, AddressText()))
        return false;
    // Nothing is listed: the tree and the buttons stay as they were.
    ShowBox(ServerAddressExpected(m_kind), MB_ICONINFORMATION);
    if (CWnd* address = GetDlgItem(IDC_BROWSE_URL)) {
        address->SetFocus();
        // Selects the whole address, so that typing replaces it.
        address->SendMessage(EM_SETSEL, 0, -1);
    }
    return true;
}

void CDlgBrowse::OnGo()
{
    if (m_pCloud == nullptr || RefuseNonServerAddress())
        return;
    // Go stays off until LoadFolder has finished, so it cannot be pressed twice for one listing.
    for (int id : {IDC_BROWSE_GO, IDC_BROWSE_CREATE_FOLDER, IDC_BROWSE_LOG_OUT}) EnableControl(id, false);
    // The empty tree is what makes LoadFolder read the address field and build a new root, so this
    // must come before the post.
    ClearTree();
    // Only the root address resets the id; with other text in the field, the folder of the current
    // id is listed again.
    if (m_kind == kBrowseGoogleDrive && _wcsicmp(AddressText().c_str(), GoogleDriveRootAddress().c_str()) == 0) {
        m_googleFolderId = L"root";
        CXSectionLock lock(m_listsLock);
        // Item data are positions in this list, so it may be emptied only after ClearTree has
        // removed the items that refer to it.
        m_driveIds.clear();
    }
    if (IsServerKind(m_kind))
        ReadServerCredentials();
    PostToLoader(WM_LOADER_LIST_FOLDER, 0);
}

void CDlgBrowse::OnGoToRoot()
{
    if (m_pCloud == nullptr || RefuseNonServerAddress())
        return;
    for (int id : {IDC_BROWSE_GO, IDC_BROWSE_LOG_OUT, IDC_BROWSE_CREATE_FOLDER, IDC_BROWSE_ROOT})
        EnableControl(id, false);
    ClearTree();
    if (m_kind == kBrowseGoogleDrive) {
        m_googleFolderId = L"root";
        {
            CXSectionLock lock(m_listsLock);
            m_driveIds.clear();
        }
        SetAddressText(GoogleDriveRootAddress());
    } else if (IsServerKind(m_kind)) {
        SetAddressText(ServerRootAddress(AddressText()));
    } else {
        SetAddressText(RootAddressOf(m_kind));
    }
    PostToLoader(WM_LOADER_LIST_FOLDER, 0);
}

void CDlgBrowse::OnLogOut()
{
    if (m_pCloud == nullptr)
        return;
    for (int id : {IDC_BROWSE_GO, IDC_BROWSE_LOG_OUT, IDC_BROWSE_CREATE_FOLDER}) EnableControl(id, false);
    ClearTree();
    // The listing posted below then calls Authorize with empty credentials. Servers need no case
    // of their own, as their log-out button is hidden.
    m_first.clear();
    m_second.clear();
    if (m_kind == kBrowseGoogleDrive && _wcsicmp(AddressText().c_str(), GoogleDriveRootAddress().c_str()) == 0) {
        m_googleFolderId = L"root";
        CXSectionLock lock(m_listsLock);
        m_driveIds.clear();
    }
    PostToLoader(WM_LOADER_LIST_FOLDER, 0);
}

void CDlgBrowse::OnCreateFolder()
{
    if (m_selected == nullptr || m_pCloud == nullptr)
        return;
    ::SendMessageW(m_hTree, TVM_EXPAND, TVE_EXPAND, (LPARAM)m_selected);
    // Inserted without the placeholder child that InsertFolder adds, because a new folder has
    // nothing to expand.
    TVINSERTSTRUCTW insert = {};
    insert.hParent = m_selected;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(GetLangString(kTextNewFolder));
    insert.item.iImage = m_folderIcon;
    insert.item.iSelectedImage = m_folderIcon;
    // Marks the row as no folder until CreateRemoteFolder has succeeded.
    insert.item.lParam = kPlaceholderData;
    m_newFolder = reinterpret_cast<HTREEITEM>(::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, (LPARAM)&insert));
    // Only the result of the lookup matters: under Google Drive, naming starts here only if the
    // parent's id is known.
    std::wstring unused;
    if (m_kind != kBrowseGoogleDrive || DriveIdOf(ItemData(m_selected), unused)) {
        ::SetFocus(m_hTree);
        m_hLabelEdit = reinterpret_cast<HWND>(::SendMessageW(m_hTree, TVM_EDITLABELW, 0, (LPARAM)m_newFolder));
    }
    // They stay off during the naming, since Go or the root button would clear the tree and the
    // new row with it.
    for (int id : {IDC_BROWSE_ROOT, IDC_BROWSE_GO, IDC_BROWSE_CREATE_FOLDER}) EnableControl(id, false);
}

void CDlgBrowse::OnOK()
{
    // An address Go refuses would fail the task's every run: the dialog
    // stays open. One the user cannot change is the task's own.
    if (!m_addressReadOnly && RefuseNonServerAddress())
        return;
    m_abort.Set();
    // Must finish before the results are read: OnTokens writes m_first and m_second on the loader
    // thread, and LoadFolder rewrites the address field.
    StopLoader();
    m_address = AddressText().c_str();
    if (IsServerKind(m_kind)) {
        // The fields are read again, so a login edited after the last Go is the one returned.
        m_first.clear();
        m_second.clear();
        ReadServerCredentials();
    } else if (m_kind == kBrowseOneDrive) {
        std::wstring address = m_address.GetString();
        while (!address.empty() && address.back() == L'/') address.pop_back();
        m_address = address.c_str();
    } else if (m_kind == kBrowseGoogleDrive && m_selected != nullptr) {
        // If the selected item has no valid number, the previous folder id stays.
        std::wstring id;
        if (DriveIdOf(ItemData(m_selected), id))
            m_googleFolderId = id;
    }
    EndDialog(IDOK);
}

// Unlike OnOK, this does not take over the address field. Tokens that OnTokens has stored
// meanwhile remain in m_first and m_second.
void CDlgBrowse::OnCancel()
{
    if (m_pCloud != nullptr)
        m_pCloud->Cancel();
    m_abort.Set();
    StopLoader();
    EndDialog(IDCANCEL);
}
