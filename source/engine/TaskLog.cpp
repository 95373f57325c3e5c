/*
 * Appends time-stamped lines to a UTF-16LE log and derives the log's path from a task name.
 * AppendLogLine opens, writes and closes the file within each call, so no handle or other state is
 * kept between lines. The size found on opening decides whether the file is started afresh and
 * whether it needs a byte-order mark. TaskLogFilePath passes the task name through SafeLogFileName
 * and adds the extension and folder.
 */
#include "TaskLog.h"

#include <cwctype>
#include <ctime>

#include "Stream.h"
#include "TextBuffer.h"

namespace {

const wchar_t* const kWeekdays[] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
const wchar_t* const kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                  L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

// Names Windows keeps for devices, with or without an extension.
bool IsDeviceName(const std::wstring& name)
{
    // Only the part before the first dot counts, without its trailing blanks: "nul.tar.gz" is
    // compared as "NUL" and "con .txt" as "CON".
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    for (wchar_t& c : base)
        c = static_cast<wchar_t>(std::towupper(c));
    static const wchar_t* const fixed[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : fixed) {
        if (base == device)
            return true;
    }
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0))
        return base[3] >= L'0' && base[3] <= L'9';
    return false;
}

}  // namespace

std::wstring LogTimeText()
{
    time_t now = time(nullptr);
    struct tm local;
    if (localtime_s(&local, &now) != 0)
        return L"";
    // The layout of the runtime's asctime: "Www Mmm dd hh:mm:ss yyyy".
    wchar_t text[64];
    // The width of 3 supplies the blank before the day, so day 5 gives "Dec  5" and day 11 gives
    // "Dec 11".
    swprintf(text, 64, L"%ls %ls%3d %02d:%02d:%02d %d", kWeekdays[local.tm_wday % 7], kMonths[local.tm_mon % 12],
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    return text;
}

void AppendLogLine(const std::wstring& text, const std::wstring& path, int32_t limitKB)
{
    FILE* stream = nullptr;
    // Binary mode keeps the runtime from putting a carriage return before each 0x0A byte, which
    // would shift the UTF-16 units.
    if (OpenStream(stream, path, STREAM_APPEND | STREAM_BINARY, false) != 0)
        return;
    int64_t size = GetStreamSize(stream);
    // The limit is widened before multiplying so that it cannot overflow 32 bits. With 100 KB, a
    // file of 102400 bytes is still appended to. A negative size neither restarts the file nor
    // adds a mark.
    if (size >= 0 && size > static_cast<int64_t>(limitKB) * 1024) {
        CloseStream(stream);
        if (OpenStream(stream, path, STREAM_WRITE | STREAM_BINARY, false) != 0)
            return;
        size = 0;
    }
    if (size == 0) {
        const unsigned char bom[2] = {0xFF, 0xFE};
        fwrite(bom, 1, sizeof(bom), stream);
    }
    // The text is copied, never used as a format.
    STextBuffer line(kLogLineCapacity);
    const std::wstring time = LogTimeText();
    line.Append(time.c_str(), static_cast<uint32_t>(time.size()));
    line.Append(L" - ", 3);
    line.Append(text.c_str(), static_cast<uint32_t>(text.size()));
    line.Append(L"\r\n", 2);
    fwrite(line.c_str(), sizeof(wchar_t), line.Length, stream);
    CloseStream(stream);
}

std::wstring SafeLogFileName(const std::wstring& taskName)
{
    std::wstring name;
    for (wchar_t c : taskName) {
        const bool reserved = c < 0x20 || wcschr(L"<>:\"/\\|?*", c) != nullptr;
        name.push_back(reserved ? L'_' : c);
    }
    // The cut comes before the trimming because it can itself leave a dot or blank at the end.
    if (name.size() > 200)
        name.resize(200);
    // Windows drops trailing dots and blanks, which would turn ".." into a
    // parent reference and "a." into "a".
    while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
        name.pop_back();
    while (!name.empty() && name.front() == L' ')
        name.erase(0, 1);
    if (name.empty())
        return L"_";
    // Checked last, since trimming can expose a device name: " con" becomes "con", then "_con".
    if (IsDeviceName(name))
        name.insert(0, 1, L'_');
    return name;
}

std::wstring TaskLogFilePath(const std::wstring& folder, const std::wstring& taskName)
{
    std::wstring file = SafeLogFileName(taskName) + L".log";
    if (folder.empty())
        return file;
    std::wstring path = folder;
    if (path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return path + file;
}
