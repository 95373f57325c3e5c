// The sync tab's two locations: choosing them, taking a typed path into the
// task, the drive usage, the check of both locations at the start of a run,
// the recent paths and the login prompt of a server side.
#include "FrameSync.h"

#include "BrowseForFolder.h"
#include "CloudClients.h"
#include "CloudFactory.h"
#include "DlgBrowse.h"
#include "DriveLabelPath.h"
#include "FrameSyncLocationRules.h"
#include "FrameSyncSeams.h"
#include "LangStrings.h"
#include "ProgramServices.h"
#include "RecentPathList.h"
#include "TaskStore.h"

namespace {

// Location kinds of the location commands, in command order.
const uint8_t kCommandKinds[] = {LOCATION_LOCAL,  LOCATION_SFTP,     LOCATION_FTP,
                                 LOCATION_GDRIVE, LOCATION_ONEDRIVE, LOCATION_DROPBOX};

// The numbers run as 151 plus the kind, SFTP (1) giving 152, and QueryLogin builds its title with
// that sum directly, so the two must change together. The default serves OneDrive; ChooseLocation
// deals with the local kind before it asks for a title.
int32_t KindTitleText(uint8_t kind)
{
    switch (kind) {
    case LOCATION_SFTP:
        return 152;
    case LOCATION_FTP:
        return 153;
    case LOCATION_GDRIVE:
        return 154;
    case LOCATION_DROPBOX:
        return 155;
    default:
        return 156;
    }
}

// The browse dialog as a login prompt on the worker: its window is known
// while it is open, so that a stop can close it as Cancel.
class CLoginDialog : public CDlgBrowse {
public:
    explicit CLoginDialog(std::atomic<HWND>& slot) : m_slot(slot) {}

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgBrowse::OnInitDialog();
        // The handle is published only after the base initialisation has run. The slot belongs to
        // the caller and is held by reference, so it must outlive the dialog.
        m_slot.store(m_hWnd);
        return result;
    }
    void PostNcDestroy() override
    {
        // Emptied before the base class ends the teardown, so that the handle of a destroyed
        // window does not stay in the slot.
        m_slot.store(NULL);
        CDlgBrowse::PostNcDestroy();
    }

private:
    std::atomic<HWND>& m_slot;
};

}  // namespace

void CFrameSync::OnBrowseLeft(UINT nId) { ChooseLocation(true, nId); }

void CFrameSync::OnBrowseRight(UINT nId) { ChooseLocation(false, nId); }

void CFrameSync::OnUpdateLocationCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bBusy);
    // Without a loaded text the entry keeps the wording it already has.
    if (const wchar_t* text = FindLoadedText(static_cast<int32_t>(pCmdUI->m_nID) + kLangControlIdOffset))
        pCmdUI->SetText(text);
}

// Lets the user pick a location for one side. The references below bind that side's fields of the
// task and of the tab, so one body serves both sides and each assignment lands in the real member.
// Every Cancel path leaves the task's kind, credentials and path as they were.
void CFrameSync::ChooseLocation(bool left, UINT nId)
{
    if (m_pTask == nullptr || m_bBusy)
        return;
    const UINT first = left ? ID_LEFT_LOCAL : ID_RIGHT_LOCAL;
    // The six commands of a side must have consecutive ids in the order of kCommandKinds: first +
    // 2, for example, selects LOCATION_FTP. The check keeps the index inside that table.
    if (nId < first || nId >= first + 6)
        return;
    const uint8_t kind = kCommandKinds[nId - first];
    CDlgPathOv& bar = left ? m_dlgLeftPath : m_dlgRightPath;
    uint8_t& taskKind = left ? m_pTask->LeftKind : m_pTask->RightKind;
    std::wstring& folderId = left ? m_pTask->LeftFolderId : m_pTask->RightFolderId;
    std::string& cred1 = left ? m_pTask->LeftCred1 : m_pTask->RightCred1;
    std::string& cred2 = left ? m_pTask->LeftCred2 : m_pTask->RightCred2;
    CCloud*& connection = left ? LeftConnection : RightConnection;
    const WPARAM barId = left ? ID_SYNC_LEFT_PATH : ID_SYNC_RIGHT_PATH;

    if (kind == LOCATION_LOCAL) {
        std::vector<wchar_t> folder(4096, L'\0');
        if (!BrowseForFolder(this, folder.data(), bar.m_pathW.c_str()))
            return;
        // Kind and folder id are set before OnPathChanged runs, because it looks at the kind and
        // then saves the task.
        taskKind = LOCATION_LOCAL;
        folderId.clear();
        bar.SetPath(folder.data());
        OnPathChanged(barId, 0);
        return;
    }

    CDlgBrowse dialog(this);
    dialog.m_kind = kind;
    dialog.m_title = (std::wstring(GetLangString(KindTitleText(kind))) + L" (" + GetLangString(left ? 134 : 135) +
                      L")")
                         .c_str();
    // The stored login and address are offered only for the same kind; credentials of one service
    // mean nothing to another.
    const bool sameKind = taskKind == kind;
    if (sameKind) {
        dialog.m_first = cred1;
        dialog.m_second = cred2;
        if (kind == LOCATION_GDRIVE)
            dialog.m_googleFolderId = folderId;
        dialog.m_address = bar.m_pathW.c_str();
    }
    // An existing connection is lent to the dialog and stays the tab's own, so Cancel deletes
    // nothing. Its callbacks are attached again on Cancel as well as on OK.
    if (sameKind && connection != nullptr) {
        dialog.m_pCloud = connection;
        if (RunBrowseDialog(dialog) != IDOK) {
            AttachConnectorCallbacks(connection, left);
            return;
        }
    } else {
        CCloud* created = ConnectorFactory ? ConnectorFactory(kind) : nullptr;
        if (created == nullptr)
            return;
        const SCloudClient* client = CloudClientOfKind(kind);
        created->Initialize(client ? client->Id : nullptr, client ? client->Secret : nullptr, kRedirectPort);
        dialog.m_pCloud = created;
        // Until OK the new connector belongs to this method alone. Cancel deletes it, and the side
        // keeps its former connection and kind.
        if (RunBrowseDialog(dialog) != IDOK) {
            delete created;
            return;
        }
        delete connection;
        connection = created;
        taskKind = kind;
    }
    AttachConnectorCallbacks(connection, left);
    taskKind = dialog.m_kind;
    cred1 = dialog.m_first;
    cred2 = dialog.m_second;
    if (kind == LOCATION_GDRIVE) {
        folderId = dialog.m_googleFolderId;
        // Tells the OnPathChanged call below that this id belongs to the new path. Without the
        // flag it would clear the id just chosen, as it does after a typed path.
        m_bKeepFolderId = true;
    } else {
        folderId.clear();
    }
    bar.SetPath(dialog.m_address.GetString());
    OnPathChanged(barId, 0);
}

// Asks for the login of a fixed path, which is why the address is read-only. The credentials are
// written only after OK; on Cancel or a stop they keep their old values and the result is false.
bool CFrameSync::QueryLogin(const std::wstring& path, std::string& cred1, std::string& cred2, uint8_t locationKind,
                            CCloud* connection, bool left)
{
    CLoginDialog dialog(m_hLoginDialog);
    dialog.m_kind = locationKind;
    dialog.m_addressReadOnly = 1;
    dialog.m_address = path.c_str();
    dialog.m_title =
        (std::wstring(GetLangString(151 + locationKind)) + L" (" + GetLangString(left ? 134 : 135) + L")").c_str();
    // The stop is tested first, so once it is set no prompt opens at all.
    if (StopEvent().IsSet() || RunBrowseDialog(dialog) != IDOK)
        return false;
    if (connection != nullptr) {
        AttachConnectorCallbacks(connection, left);
        // Ties the connection to the cancel event, so that a cancel also reaches its work.
        connection->AbortEvent = &CancelEvent();
    }
    cred1 = dialog.m_first;
    cred2 = dialog.m_second;
    return true;
}

// Takes the path shown in a bar into the task, for typed and chosen paths alike; wParam tells the
// side, and an unknown id changes nothing. The order matters: folder id, path, password, then
// saving.
LRESULT CFrameSync::OnPathChanged(WPARAM wParam, LPARAM)
{
    if (m_pTask == nullptr)
        return 0;
    const bool left = wParam == ID_SYNC_LEFT_PATH;
    if (!left && wParam != ID_SYNC_RIGHT_PATH)
        return 0;
    // A Google Drive folder id belongs to the path it was chosen with, so a newly typed path makes
    // it stale.
    if (!m_bKeepFolderId && (left ? m_pTask->LeftKind : m_pTask->RightKind) == LOCATION_GDRIVE)
        (left ? m_pTask->LeftFolderId : m_pTask->RightFolderId).clear();
    // The flag holds for one call only; the next typed path clears the id again.
    m_bKeepFolderId = false;
    CDlgPathOv& bar = left ? m_dlgLeftPath : m_dlgRightPath;
    std::wstring& path = left ? m_pTask->LeftPath : m_pTask->RightPath;
    path = bar.m_pathW;
    // A password typed into the path goes to the task's sealed credentials;
    // the bar shows the path without it.
    if (MoveLocationPasswords(*m_pTask))
        bar.SetPath(path.c_str());
    // Saved only after the password has been moved, so that the store receives the path without
    // it.
    if (m_pTaskStore != nullptr)
        m_pTaskStore->UpdateTask(*m_pTask);
    UpdateTaskServices(*m_pTask, m_hWnd);
    UpdateDiskUsage();
    return 0;
}

void CFrameSync::UpdateDiskUsage()
{
    if (m_pTask == nullptr)
        return;
    m_dlgLeftPath.m_usedPercent = DriveUsedPercent(m_pTask->LeftPath);
    m_dlgLeftPath.Repaint();
    m_dlgRightPath.m_usedPercent = DriveUsedPercent(m_pTask->RightPath);
    m_dlgRightPath.Repaint();
}

// The text is kept in m_strSetupProblem for either kind of start. Only a start by the user opens a
// box; other starts write to the log and so do not wait for an answer.
void CFrameSync::ReportProblem(const wchar_t* text, uint8_t startMode)
{
    m_strSetupProblem = text;
    if (startMode == kStartUser)
        ShowTabMessageBox(this, text, MB_ICONINFORMATION);
    else
        LogText(text, true);
}

// Checks one side and derives two forms of its path: the job path, which the run works with, and
// the stored path, which may name the drive by its label. Both members are set only on success,
// but the task's kind, trigger and credentials may already have changed when it returns false.
bool CFrameSync::SetupSide(bool left, uint8_t startMode)
{
    CDlgPathOv& bar = left ? m_dlgLeftPath : m_dlgRightPath;
    std::wstring jobPath = bar.m_pathW;
    if (jobPath.empty()) {
        ReportProblem(GetLangString(left ? 40 : 41), startMode);
        return false;
    }
    std::wstring stored = jobPath;
    // A path starting with '[' is taken as the label form and translated to the current drive.
    // When no drive is found, the job path keeps the label text.
    if (stored.size() > 3 && stored[0] == L'[') {
        std::wstring drivePath;
        if (LabelToDrivePath(stored, drivePath))
            jobPath = drivePath;
    } else {
        std::wstring labelPath;
        if (DriveToLabelPath(jobPath, labelPath)) {
            stored = labelPath;
            bar.SetPath(stored.c_str());
            // The question is left out when the trigger is already the drive's arrival, since the
            // answer could change nothing.
            if (m_pTask->Trigger != TRIGGER_DRIVE_ARRIVAL &&
                ShowTabMessageBox(this, GetLangString(145), MB_YESNO | MB_ICONQUESTION) == IDYES)
                m_pTask->Trigger = TRIGGER_DRIVE_ARRIVAL;
        }
    }
    // Trimmed before the two sides are compared: "D:\Data\" against "D:\Data" would otherwise
    // count as nested instead of the same.
    jobPath = WithoutTrailingBackslashes(jobPath);

    const uint8_t kind = LocationKindOfPath(jobPath);
    uint8_t& taskKind = left ? m_pTask->LeftKind : m_pTask->RightKind;
    CCloud*& connection = left ? LeftConnection : RightConnection;
    // The typed path now names another kind of location, so the old connection and its credentials
    // no longer fit. The pointer is a reference to the member and must be nulled, or the tab would
    // keep a deleted object.
    if (kind != taskKind && connection != nullptr) {
        delete connection;
        connection = nullptr;
        (left ? m_pTask->LeftCred1 : m_pTask->RightCred1).clear();
        (left ? m_pTask->LeftCred2 : m_pTask->RightCred2).clear();
    }
    taskKind = kind;
    if (kind == LOCATION_GDRIVE && (left ? m_pTask->LeftFolderId : m_pTask->RightFolderId).empty())
        bar.SetPath(GoogleDriveClient().RootUrl);
    if (kind == LOCATION_LOCAL && !CheckFolder(jobPath.c_str(), startMode != kStartUser)) {
        m_strSetupProblem = FolderProblemLine(GetLangString(left ? 134 : 135), jobPath);
        return false;
    }
    (left ? m_strLeftJobPath : m_strRightJobPath) = jobPath;
    (left ? m_strLeftStoredPath : m_strRightStoredPath) = stored;
    return true;
}

// Starts a run: both sides must pass SetupSide, the left one first, before their job paths can be
// compared. Any failure returns false with nothing queued.
bool CFrameSync::SetupLocations(uint8_t startMode)
{
    if (m_pTask == nullptr || !SetupSide(true, startMode) || !SetupSide(false, startMode))
        return false;
    // Job paths are compared rather than stored ones, so a folder given once by label and once by
    // drive letter is still recognised as the same.
    switch (CompareLocations(m_strLeftJobPath, m_strRightJobPath)) {
    case ELocationClash::kSame:
        ReportProblem(GetLangString(150), startMode);
        return false;
    case ELocationClash::kNested:
        ReportProblem(GetLangString(129), startMode);
        return false;
    default:
        break;
    }
    EnableToolbarButton(m_wndToolBar, kButtonApply, false);
    // Taken after both sides have settled kind and trigger in the task; an earlier copy would lack
    // those changes.
    TakeRunCopy();
    m_nLeftScanMode = startMode;
    // Only the left scan is queued here, marked for checksums when the task compares by CRC.
    STaskJob* job = MakeSideJob(JOB_SCAN_LEFT, true, startMode);
    if (SyncTask()->CompareCRC)
        job->CrcMarker = 1;
    QueueTabJob(job, true);
    return true;
}

void CFrameSync::AddRecentPaths(const std::wstring& left, const std::wstring& right)
{
    if (m_pTaskStore == nullptr)
        return;
    AddRecentPath(m_pTaskStore->RecentLeft, left);
    AddRecentPath(m_pTaskStore->RecentRight, right);
}
