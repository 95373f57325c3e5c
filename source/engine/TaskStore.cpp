/*
 * Opens the settings database on demand, creates its tables and ties setting keys to the store's
 * members. StartWrite readies the file for a writer, unless the caller's transaction is already
 * running.
 */
#include "TaskStore.h"

#include "SettingsSchema.h"
#include "StorageTransaction.h"

CTaskStore::CTaskStore(std::wstring settingsPath) : m_path(std::move(settingsPath)) {}

CTaskStore::~CTaskStore()
{
    // FreeTasks enters the same lock again, so m_lock must be re-entrant for its thread.
    CXSectionLock lock(m_lock);
    FreeTasks();
    m_storage.Close();
}

std::wstring CTaskStore::DefaultSettingsPath()
{
    std::vector<wchar_t> buffer(4096);
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    // A path that does not fit returns the buffer size, so a length of 4096 also means failure.
    if (length == 0 || length >= buffer.size()) return L"settings.dat";
    std::wstring path(buffer.data(), length);
    // The + 1 keeps the backslash. Without any backslash, npos + 1 wraps to 0 and the bare name
    // remains.
    return path.substr(0, path.rfind(L'\\') + 1) + L"settings.dat";
}

bool CTaskStore::OpenDatabase()
{
    CXSectionLock lock(m_lock);
    return m_storage.IsOpen() || m_storage.Open(m_path.c_str()) == kStorageOk;
}

void CTaskStore::CreateSchema()
{
    CXSectionLock lock(m_lock);
    // A table that exists already does not compile again and stays as it is.
    for (const STableLayout& table : SettingsLayout()) m_storage.CreateTable(table.name, &table.columns);
}

void CTaskStore::FreeTasks()
{
    CXSectionLock lock(m_lock);
    Tasks.clear();
}

// LoadSettings writes straight through these untyped pointers, so each column type must match its
// member's real type.
std::vector<CTaskStore::SSettingField> CTaskStore::SettingFields()
{
    return {
        {L"AutoStart", &AutoStart, kColumnBool},     {L"TrayIcon", &TrayIcon, kColumnBool},
        {L"MinToTray", &MinToTray, kColumnBool},     {L"ShowBalloon", &ShowBalloon, kColumnBool},
        {L"24h", &Clock24h, kColumnBool},            {L"Lang", &Lang, kColumnInt32},
        {L"Disp", &Disp, kColumnInt32},
    };
}

std::vector<CTaskStore::SSettingField> CTaskStore::WindowStateFields()
{
    return {
        {L"WindowLeft", &WindowLeft, kColumnInt32},           {L"WindowTop", &WindowTop, kColumnInt32},
        {L"WindowWidth", &WindowWidth, kColumnInt32},         {L"WindowHeight", &WindowHeight, kColumnInt32},
        {L"WindowMaximized", &WindowMaximized, kColumnBool},  {L"WindowLogHeight", &WindowLogHeight, kColumnInt32},
        {L"WindowActivePage", &WindowActivePage, kColumnInt32},
    };
}

bool CTaskStore::StartWrite(CStorageTransaction& transaction)
{
    if (!transaction.IsOwn()) return true;  // the caller has opened and prepared the file
    // The transaction begins before the tables are added, so a rollback takes new tables back too.
    if (!OpenDatabase() || !transaction.Begin()) return false;
    CreateSchema();
    return true;
}
