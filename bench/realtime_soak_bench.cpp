// Leaves Quillmere.exe running with a real-time task while another program
// changes the task's left folder, and reads the program's memory, handles,
// threads, GDI objects and windows from outside at a steady pace. Then, once
// the changes have stopped (the file named by <stream done> exists), waits
// until both folders hold the same files, and ends the program with
// File > Exit.
// usage: bench_realtime_soak <program> <left> <right> <stream done> <seconds>
//        <sample seconds> <first report seconds> <settle seconds>
//        [<growth limit %> [<held file> <log folder> <quiet seconds>]]
// Prints a line per sample, the samples nearest after the first report time
// and the last one, their growth, and whether the folders came out equal
// (exit code 1 when not, or when the program does not start or ends early).
// With a growth limit above 0 the memory is judged too: exit code 1 when the
// working set or the private bytes grew by the limit or more between the two
// reports (or when the run was too short to have both).
// With a held file, this program holds that file open (shared with no one,
// as another program holding a document would) from before the start until
// the changes have stopped, then lets it go and writes to it, so that the
// task can sync it. Once the folders are equal, the task is left alone for
// the quiet seconds and the runs its log file gains meanwhile are counted:
// exit code 1 for more than one (a run that starts itself again).
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ProgramWindow.h"

namespace {

struct SSample {
    double Seconds = 0;
    double WorkingSetMb = 0;
    double PrivateMb = 0;
    DWORD Handles = 0;
    int Threads = 0;
    int GdiObjects = -1;
    int Windows = 0;
};

struct SWindowTally {
    DWORD Pid;
    int Count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++reinterpret_cast<SWindowTally*>(lParam)->Count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam)
{
    SWindowTally& tally = *reinterpret_cast<SWindowTally*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == tally.Pid) {
        ++tally.Count;
        ::EnumChildWindows(window, CountChild, lParam);
    }
    return TRUE;
}

// The windows of the process, top-level and child.
int WindowCount(DWORD pid)
{
    SWindowTally tally{pid, 0};
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&tally));
    return tally.Count;
}

int ThreadCount(DWORD pid)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == pid;
    ::CloseHandle(snapshot);
    return count;
}

// The process's GDI objects: GetGuiResources where it answers (Windows),
// else the live entries of the GDI handle table Wine publishes in the
// process environment block, where Windows keeps GdiSharedHandleTable:
// 16384 entries of 24 bytes, a non-zero object type (byte 14) marking a live
// object. -1 when neither can tell.
int GdiObjectCount(HANDLE process)
{
    const DWORD counted = ::GetGuiResources(process, GR_GDIOBJECTS);
    if (counted != 0)
        return static_cast<int>(counted);
    using QueryFn = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    if (query == nullptr || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return -1;
    const size_t kTableOffset = 0xF8, kEntries = 16384, kEntrySize = 24, kTypeOffset = 14;
    const BYTE* table = nullptr;
    SIZE_T read = 0;
    if (!::ReadProcessMemory(process, reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + kTableOffset, &table,
                             sizeof table, &read) ||
        table == nullptr)
        return -1;
    std::vector<BYTE> entries(kEntries * kEntrySize);
    if (!::ReadProcessMemory(process, table, entries.data(), entries.size(), &read) || read != entries.size())
        return -1;
    int live = 0;
    for (size_t i = 0; i < kEntries; ++i)
        live += entries[i * kEntrySize + kTypeOffset] != 0;
    return live;
}

SSample TakeSample(const PROCESS_INFORMATION& pi, double seconds)
{
    SSample sample;
    sample.Seconds = seconds;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(pi.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        sample.WorkingSetMb = memory.WorkingSetSize / 1048576.0;
        // Wine fills the page-file figure (the private bytes) of another
        // process, not PrivateUsage.
        sample.PrivateMb = memory.PagefileUsage / 1048576.0;
    }
    ::GetProcessHandleCount(pi.hProcess, &sample.Handles);
    sample.Threads = ThreadCount(pi.dwProcessId);
    sample.GdiObjects = GdiObjectCount(pi.hProcess);
    sample.Windows = WindowCount(pi.dwProcessId);
    return sample;
}

void PrintSample(const char* label, const SSample& s)
{
    // Wine tells no handle count of another process (0): its descriptors
    // come from Linux (realtime_soak.sh).
    const std::string handles = s.Handles != 0 ? std::to_string(s.Handles) : std::string("not told");
    std::printf("%s %.0f s: working set %.1f MB, private %.1f MB, handles %s, threads %d, GDI objects %d, "
                "windows %d\n",
                label, s.Seconds, s.WorkingSetMb, s.PrivateMb, handles.c_str(), s.Threads, s.GdiObjects, s.Windows);
    std::fflush(stdout);
}

// Relative path -> contents of every file below the folder.
void ReadTree(const std::wstring& folder, const std::wstring& relative, std::map<std::wstring, std::string>& files)
{
    WIN32_FIND_DATAW data;
    const std::wstring base = relative.empty() ? folder : folder + L"\\" + relative;
    HANDLE find = ::FindFirstFileW((base + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            files[path + L"\\"] = "";
            ReadTree(folder, path, files);
            continue;
        }
        std::string& bytes = files[path];
        HANDLE file = ::CreateFileW((folder + L"\\" + path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            bytes = "<unreadable>";
            continue;
        }
        char buffer[65536];
        DWORD got = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
        ::CloseHandle(file);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

std::map<std::wstring, std::string> Tree(const std::wstring& folder)
{
    std::map<std::wstring, std::string> files;
    ReadTree(folder, L"", files);
    return files;
}

// The names that differ between the two trees (at most a few).
std::string Differences(const std::map<std::wstring, std::string>& left,
                        const std::map<std::wstring, std::string>& right)
{
    std::string text;
    int shown = 0;
    auto note = [&](const std::wstring& name, const char* what) {
        if (shown++ < 5)
            text += " " + std::string(name.begin(), name.end()) + " (" + what + ")";
    };
    for (const auto& entry : left) {
        auto other = right.find(entry.first);
        if (other == right.end())
            note(entry.first, "left only");
        else if (other->second != entry.second)
            note(entry.first, "differs");
    }
    for (const auto& entry : right)
        if (left.find(entry.first) == left.end())
            note(entry.first, "right only");
    return text;
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The runs the task's log files in folder record as completed.
int CompletedRuns(const std::wstring& folder)
{
    int runs = 0;
    for (const auto& entry : Tree(folder)) {
        const std::string& bytes = entry.second;
        const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
        for (size_t at = text.find(L"----- Completed"); at != std::wstring::npos;
             at = text.find(L"----- Completed", at + 1))
            ++runs;
    }
    return runs;
}

double Percent(double later, double earlier) { return earlier > 0 ? 100.0 * (later - earlier) / earlier : 0; }

}  // namespace

int main()
{
    const std::vector<std::wstring> args = BenchArguments();
    if (args.size() < 8) {
        std::fprintf(stderr, "usage: bench_realtime_soak <program> <left> <right> <stream done> <seconds> "
                             "<sample seconds> <first report seconds> <settle seconds>\n");
        return 2;
    }
    const std::wstring exe = args[0], left = args[1], right = args[2], streamDone = args[3];
    const double total = _wtof(args[4].c_str()), every = _wtof(args[5].c_str()), first = _wtof(args[6].c_str()),
                 settle = _wtof(args[7].c_str());
    const double growthLimit = args.size() > 8 ? _wtof(args[8].c_str()) : 0;
    const std::wstring heldPath = args.size() > 11 ? args[9] : L"", logs = args.size() > 11 ? args[10] : L"";
    const double quiet = args.size() > 11 ? _wtof(args[11].c_str()) : 0;
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));

    HANDLE held = INVALID_HANDLE_VALUE;
    if (!heldPath.empty()) {
        held = ::CreateFileW(heldPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "bench_realtime_soak: the file to hold cannot be opened (error %lu)\n", ::GetLastError());
            return 1;
        }
    }

    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        std::fprintf(stderr, "bench_realtime_soak: the program did not start (error %lu)\n", ::GetLastError());
        return 1;
    }
    const double start = BenchNow();
    HWND window = nullptr;
    while (window == nullptr && BenchNow() - start < 120 && ::WaitForSingleObject(pi.hProcess, 200) == WAIT_TIMEOUT)
        window = ProgramMainWindow(pi.dwProcessId);
    if (window == nullptr) {
        std::fprintf(stderr, "bench_realtime_soak: the program showed no window\n");
        ::TerminateProcess(pi.hProcess, 9);
        return 1;
    }

    // The samples, at a steady pace from the start.
    std::vector<SSample> samples;
    bool ended = false;
    for (int n = 1; n * every <= total + 0.001; ++n) {
        while (BenchNow() - start < n * every && !ended)
            ended = ::WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0;
        if (ended)
            break;
        samples.push_back(TakeSample(pi, BenchNow() - start));
        PrintSample("sample", samples.back());
    }
    if (ended || samples.empty()) {
        std::fprintf(stderr, "bench_realtime_soak: the program ended during the changes\n");
        return 1;
    }

    // The first sample at or after the first report time, and the last.
    size_t early = 0;
    while (early + 1 < samples.size() && samples[early].Seconds + 0.5 < first) ++early;
    const SSample& a = samples[early];
    const SSample& b = samples.back();
    PrintSample("first report at", a);
    PrintSample("last report at", b);
    const double workingSetGrowth = Percent(b.WorkingSetMb, a.WorkingSetMb);
    const double privateGrowth = Percent(b.PrivateMb, a.PrivateMb);
    std::printf("growth between them: working set %+.1f %%, private %+.1f %%, handles %+ld, threads %+d, "
                "GDI objects %+d, windows %+d\n",
                workingSetGrowth, privateGrowth, static_cast<long>(b.Handles) - static_cast<long>(a.Handles),
                b.Threads - a.Threads, b.GdiObjects - a.GdiObjects, b.Windows - a.Windows);
    // Judged: growth by the limit or more, or no two reports to compare.
    bool memoryHeld = true;
    std::string verdict;
    if (growthLimit > 0) {
        const bool twoReports = early + 1 < samples.size();
        memoryHeld = twoReports && workingSetGrowth < growthLimit && privateGrowth < growthLimit;
        verdict = !twoReports ? ", too short a run to judge against the goal of "
                              : memoryHeld ? ", under the goal of " : ", over the goal of ";
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g %%", growthLimit);
        verdict += limit;
    }

    // Once the changes have stopped, both sides come out equal (and stay so
    // for a few seconds: no run left half done).
    const double streamWait = BenchNow();
    while (!Exists(streamDone) && BenchNow() - streamWait < 120) ::Sleep(200);
    if (held != INVALID_HANDLE_VALUE) {
        // Let go, then changed: its run can sync it now.
        const char more[] = "let go\n";
        DWORD written = 0;
        ::SetFilePointer(held, 0, nullptr, FILE_END);
        ::WriteFile(held, more, sizeof more - 1, &written, nullptr);
        ::CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
    }
    const double settleStart = BenchNow();
    bool equal = false;
    std::string differences;
    while (!equal && BenchNow() - settleStart < settle) {
        ::Sleep(1000);
        auto l = Tree(left), r = Tree(right);
        if (l != r) {
            differences = Differences(l, r);
            continue;
        }
        ::Sleep(3000);
        equal = Tree(left) == l && Tree(right) == r;
    }
    if (equal)
        std::printf("folders equal after the changes: yes, within %.0f s\n", BenchNow() - settleStart);
    else
        std::printf("folders equal after the changes: no, after %.0f s:%s\n", settle, differences.c_str());

    // Left alone, the task runs no more (one run may still be ending).
    bool quietHeld = true;
    if (quiet > 0 && !logs.empty()) {
        const int before = CompletedRuns(logs);
        ::Sleep(static_cast<DWORD>(quiet * 1000));
        const int during = CompletedRuns(logs) - before;
        quietHeld = during <= 1;
        std::printf("runs while left alone for %.0f s: %d (%s)\n", quiet, during,
                    quietHeld ? "at most one, as judged" : "more than one: a run started itself again");
    }
    std::printf("memory growth: %.3f (%.1f MB at %.0f s vs %.1f MB at %.0f s%s)\n", b.WorkingSetMb / a.WorkingSetMb,
                b.WorkingSetMb, b.Seconds, a.WorkingSetMb, a.Seconds, verdict.c_str());

    if (HWND main = ProgramMainWindow(pi.dwProcessId))
        ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(kProgramFileExit, 0), 0);
    if (::WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 9);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return equal && memoryHeld && quietHeld ? 0 : 1;
}
