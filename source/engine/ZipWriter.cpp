#include "ZipWriter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Crc32.h"
#include "Deflate.h"
#include "OpenFileInfo.h"
#include "TextConvert.h"
#include "ZipCompressAhead.h"
#include "LiteralPath.h"
#include "OwnChanges.h"
#include "LocalFileOps.h"

namespace {

const uint32_t LocalHeaderSignature = 0x04034B50;
const uint32_t CentralHeaderSignature = 0x02014B50;
const uint32_t EndRecordSignature = 0x06054B50;
const uint16_t VersionMadeBy = 0x0B17;
const uint16_t VersionNeeded = 20;
const uint16_t MethodStored = 0, MethodDeflate = 8;
const uint16_t FlagMaximumCompression = 0x0002;  // bits 1-2 of a Deflate entry: level 8
const uint16_t FlagDataDescriptor = 0x0008;      // only in the provisional local header
const uint16_t FlagUtf8Name = 0x0800;
const uint16_t ExtendedTimeId = 0x5455;          // "UT"
const unsigned LocalHeaderSize = 30, LocalExtraSize = 17;
const unsigned CentralHeaderSize = 46, CentralExtraSize = 9;
const unsigned EndRecordSize = 22;
const unsigned MaxNameBytes = 259;  // UTF-8 form, without its terminator
const size_t MaxWideName = 263;
const uint64_t Max32 = 0xFFFFFFFFull;
const size_t MaxEntries = 0xFFFF;
const uint32_t FolderExternalAttributes = 0x41C00010;
const unsigned BufferSize = 16384;

// Little-endian serialisation of header fields.
class CByteWriter {
public:
    void U16(uint32_t v)
    {
        m_bytes.push_back((uint8_t)v);
        m_bytes.push_back((uint8_t)(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Bytes(const void* data, size_t size)
    {
        m_bytes.insert(m_bytes.end(), (const uint8_t*)data, (const uint8_t*)data + size);
    }
    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

uint32_t UnixTime(const FILETIME& ft)
{
    const int64_t epochDifference = 116444736000000000LL;  // 1601 to 1970 in 100 ns units
    int64_t t = (((int64_t)ft.dwHighDateTime << 32 | ft.dwLowDateTime) - epochDifference) / 10000000;
    // The field is 32 bits: times outside it are pinned rather than wrapped.
    return (uint32_t)std::clamp<int64_t>(t, 0, 0x7FFFFFFF);
}

// MS-DOS date (high half) and time (low half) of a local time; years outside
// 1980..2107 are pinned to the range the fields can hold.
uint32_t DosDateTime(SYSTEMTIME st)
{
    if (st.wYear < 1980) st = {1980, 1, 0, 1, 0, 0, 0, 0};
    if (st.wYear > 2107) st = {2107, 12, 0, 31, 23, 59, 58, 0};
    uint32_t time = st.wHour * 2048u + st.wMinute * 32u + st.wSecond / 2u;
    uint32_t date = (st.wYear - 1980u) * 512u + st.wMonth * 32u + st.wDay;
    return date << 16 | time;
}

uint32_t DosDateTimeOfFile(const FILETIME& utc)
{
    SYSTEMTIME system, local;
    if (!FileTimeToSystemTime(&utc, &system)) return DosDateTime({1980, 1, 0, 1, 0, 0, 0, 0});
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &system, &local)) local = system;
    return DosDateTime(local);
}

// Archives and compressed files gain nothing from another Deflate.
bool HasStoredExtension(const std::wstring& name)
{
    static const wchar_t* const stored[] = {L".Z", L".zip", L".zoo", L".arc", L".lzh", L".arj", L".gz", L".tgz"};
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    const wchar_t* extension = name.c_str() + dot;
    for (const wchar_t* s : stored)
        if (_wcsicmp(extension, s) == 0) return true;
    return false;
}

bool SeekTo(HANDLE file, uint64_t offset)
{
    LARGE_INTEGER at;
    at.QuadPart = (LONGLONG)offset;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

bool ReadAt(HANDLE file, uint64_t offset, void* data, DWORD size)
{
    DWORD got = 0;
    return SeekTo(file, offset) && ReadFile(file, data, size, &got, nullptr) && got == size;
}

// An executable in the MZ format with a PE, NE, LE or second MZ header.
bool IsExecutable(HANDLE file, uint64_t size)
{
    uint8_t header[64];
    if (size <= 40 || !ReadAt(file, 0, header, sizeof header)) return false;
    if (header[0] != 'M' || header[1] != 'Z') return false;
    uint32_t v;
    std::memcpy(&v, header + 60, 4);
    if ((uint64_t)v + 52 >= size) return false;
    uint32_t signature;
    if (!ReadAt(file, v, &signature, 4)) return false;
    return signature == 0x00004550 || signature == 0x454E || signature == 0x454C || signature == 0x5A4D;
}

}  // namespace

// One entry, kept until the close writes the central directory.
struct SZipEntry {
    uint16_t VersionMadeBy = ::VersionMadeBy;
    uint16_t VersionNeeded = ::VersionNeeded;
    uint16_t Flags = 0;
    uint16_t Method = MethodStored;
    uint32_t DosTime = 0;  // date in the high half, time in the low half
    uint32_t Crc = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t DiskNumberStart = 0;
    uint16_t InternalAttributes = 0;
    uint16_t LocalFlags = FlagDataDescriptor;
    uint32_t ExternalAttributes = 0;
    uint32_t LocalHeaderOffset = 0;
    std::string Name;  // UTF-8
    uint32_t ModificationTime = 0, AccessTime = 0, CreationTime = 0;  // seconds since 1970, UTC

    std::vector<uint8_t> LocalHeader() const
    {
        CByteWriter w;
        w.U32(LocalHeaderSignature);
        w.U16(VersionNeeded);
        w.U16(LocalFlags);
        w.U16(Method);
        w.U32(DosTime);
        w.U32(Crc);
        w.U32(CompressedSize);
        w.U32(UncompressedSize);
        w.U16((uint32_t)Name.size());
        w.U16(LocalExtraSize);
        w.Bytes(Name.data(), Name.size());
        w.U16(ExtendedTimeId);
        w.U16(LocalExtraSize - 4);
        w.Bytes("\x07", 1);
        w.U32(ModificationTime);
        w.U32(AccessTime);
        w.U32(CreationTime);
        return w.Data();
    }

    std::vector<uint8_t> CentralHeader() const
    {
        CByteWriter w;
        w.U32(CentralHeaderSignature);
        w.U16(VersionMadeBy);
        w.U16(VersionNeeded);
        w.U16(Flags);
        w.U16(Method);
        w.U32(DosTime);
        w.U32(Crc);
        w.U32(CompressedSize);
        w.U32(UncompressedSize);
        w.U16((uint32_t)Name.size());
        w.U16(CentralExtraSize);
        w.U16(0);  // comment length
        w.U16(DiskNumberStart);
        w.U16(InternalAttributes);
        w.U32(ExternalAttributes);
        w.U32(LocalHeaderOffset);
        w.Bytes(Name.data(), Name.size());
        w.U16(ExtendedTimeId);
        w.U16(CentralExtraSize - 4);
        w.Bytes("\x07", 1);
        w.U32(ModificationTime);
        return w.Data();
    }
};

class CZipWriter {
public:
    HANDLE Output = INVALID_HANDLE_VALUE;
    std::wstring FinalPath;
    std::wstring TempPath;
    uint64_t WriteOffset = 0;
    uint64_t CentralSize = 0;  // size of the central directory so far
    std::vector<SZipEntry> Entries;
    std::unique_ptr<SDeflateState> Compressor;  // made for the first compressed entry
    std::unique_ptr<CZipCompressAhead> Ahead;  // when workers compress ahead
    size_t ExpectedFiles = 0;                  // files named to them
    uint8_t Buffer[BufferSize];

    bool Write(const void* data, size_t size)
    {
        DWORD written = 0;
        bool ok = WriteFile(Output, data, (DWORD)size, &written, nullptr) && written == size;
        WriteOffset += written;
        return ok;
    }

    bool Seek(uint64_t offset) { return SeekTo(Output, offset); }

    // Cuts the archive back to where an entry began, so that nothing of it remains.
    void DropFrom(uint64_t offset)
    {
        DWORD error = GetLastError();
        if (Seek(offset)) {
            SetEndOfFile(Output);
            WriteOffset = offset;
        }
        SetLastError(error);
    }

    // Checks a name against the format's limits; fills entry.Name and its flags.
    DWORD PrepareName(const wchar_t* name, bool folder, SZipEntry& entry, std::wstring& wide)
    {
        wide = name ? name : L"";
        if (wide.empty()) return ZIP_EMPTY_NAME;
        std::replace(wide.begin(), wide.end(), L'\\', L'/');
        if (folder && wide.back() != L'/') wide += L'/';
        entry.Name = WideToUtf8(wide);
        if (wide.size() > MaxWideName || entry.Name.size() > MaxNameBytes) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return ZIP_TOO_LARGE;
        }
        if (Entries.size() >= MaxEntries) {
            SetLastError(ERROR_FILE_TOO_LARGE);
            return ZIP_TOO_LARGE;
        }
        bool ascii = std::all_of(entry.Name.begin(), entry.Name.end(), [](char c) { return (unsigned char)c < 0x80; });
        if (!ascii) entry.Flags |= FlagUtf8Name;
        return ZIP_OK;
    }

    // Whether the archive can still take the entry and its central header
    // without an offset or size passing 32 bits.
    bool Fits(const SZipEntry& entry) const
    {
        uint64_t central = CentralSize + CentralHeaderSize + entry.Name.size() + CentralExtraSize;
        return WriteOffset + central + EndRecordSize <= Max32;
    }

    DWORD WriteLocalHeader(SZipEntry& entry)
    {
        entry.LocalHeaderOffset = (uint32_t)WriteOffset;
        std::vector<uint8_t> header = entry.LocalHeader();
        if (!Write(header.data(), header.size())) {
            DropFrom(entry.LocalHeaderOffset);
            return ZIP_WRITE_FAILED;
        }
        return ZIP_OK;
    }

    // Rewrites the local header with the final flags, CRC and sizes, then lists the entry.
    DWORD Complete(SZipEntry& entry)
    {
        entry.LocalFlags = entry.Flags;
        std::vector<uint8_t> header = entry.LocalHeader();
        uint64_t end = WriteOffset;
        DWORD written = 0;
        bool ok = Seek(entry.LocalHeaderOffset) &&
                  WriteFile(Output, header.data(), LocalHeaderSize, &written, nullptr) && written == LocalHeaderSize &&
                  Seek(end);
        if (!ok) {
            DropFrom(entry.LocalHeaderOffset);
            return ZIP_WRITE_FAILED;
        }
        CentralSize += CentralHeaderSize + entry.Name.size() + CentralExtraSize;
        Entries.push_back(std::move(entry));
        return ZIP_OK;
    }
};

namespace {

// Feeds a source file to the compressor and its output to the archive,
// keeping the CRC and counts of the entry.
class CEntryStream : public IDeflateStream {
public:
    CEntryStream(CZipWriter& zip, HANDLE source, uint64_t size, ZipProgressCallback progress, void* data)
        : m_zip(zip), m_source(source), m_size(size), m_progress(progress), m_data(data)
    {
    }

    int Read(unsigned char* data, unsigned size) override
    {
        DWORD got = 0;
        if (!ReadFile(m_source, data, size, &got, nullptr)) return -1;
        Crc = Crc32Update(Crc, data, got);
        BytesRead += got;
        return (int)got;
    }

    bool Progress(uint64_t consumed) override
    {
        return !m_progress || m_progress(&m_size, &consumed, m_data) == 0;
    }

    bool Write(const unsigned char* data, unsigned size) override
    {
        BytesWritten += size;
        return m_zip.Write(data, size);
    }

    uint32_t Crc = 0;
    uint64_t BytesRead = 0;
    uint64_t BytesWritten = 0;

private:
    CZipWriter& m_zip;
    HANDLE m_source;
    uint64_t m_size;
    ZipProgressCallback m_progress;
    void* m_data;
};

// Copies the source unchanged through the writer's buffer.
DWORD StoreData(CZipWriter& zip, HANDLE source, CEntryStream& counts)
{
    for (;;) {
        int got = counts.Read(zip.Buffer, BufferSize);
        if (got < 0) return ZIP_CANNOT_OPEN;
        if (got == 0) return ZIP_OK;
        if (!counts.Write(zip.Buffer, (unsigned)got)) return ZIP_WRITE_FAILED;
    }
}

DWORD CompressData(CZipWriter& zip, CEntryStream& stream)
{
    if (!zip.Compressor) zip.Compressor.reset(new SDeflateState);
    switch (zip.Compressor->Compress(stream)) {
    case DEFLATE_OK: return ZIP_OK;
    case DEFLATE_STOPPED: SetLastError(ERROR_CANCELLED); return ZIP_STOPPED;
    case DEFLATE_READ_FAILED: return ZIP_CANNOT_OPEN;
    default: return ZIP_WRITE_FAILED;
    }
}

// The entry's method, times and attributes from the source file's information.
void DescribeFile(SZipEntry& entry, const std::wstring& name, const BY_HANDLE_FILE_INFORMATION& info, bool executable)
{
    entry.Method = HasStoredExtension(name) ? MethodStored : MethodDeflate;
    if (entry.Method == MethodDeflate) entry.Flags |= FlagMaximumCompression;
    entry.DosTime = DosDateTimeOfFile(info.ftLastWriteTime);
    entry.ModificationTime = UnixTime(info.ftLastWriteTime);
    entry.AccessTime = UnixTime(info.ftLastAccessTime);
    entry.CreationTime = UnixTime(info.ftCreationTime);
    uint32_t mode = 0x8000 | 0x0100;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) mode |= 0x0080;
    if (executable) mode |= 0x0040;
    entry.ExternalAttributes = mode << 16 | (info.dwFileAttributes & 0x37);
}

// Ends an entry whose data is written: its CRC and sizes, then its final
// header, unless the file grew past the format or the archive is full.
DWORD FinishEntry(CZipWriter& zip, SZipEntry& entry, uint32_t crc, uint64_t bytesRead, uint64_t bytesWritten)
{
    if (bytesRead > Max32 || !zip.Fits(entry)) {
        SetLastError(ERROR_FILE_TOO_LARGE);  // the file grew while it was read, or the archive is full
        zip.DropFrom(entry.LocalHeaderOffset);
        return ZIP_TOO_LARGE;
    }
    entry.Crc = crc;
    entry.CompressedSize = (uint32_t)bytesWritten;
    entry.UncompressedSize = (uint32_t)bytesRead;
    return zip.Complete(entry);
}

// Adds the data of an open source file as a new entry.
DWORD AddOpenFile(CZipWriter& zip, SZipEntry& entry, const std::wstring& name, HANDLE source,
                  ZipProgressCallback progress, void* data)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!ReadOpenFileInfo(source, info)) return ZIP_CANNOT_OPEN;
    uint64_t size = (uint64_t)info.nFileSizeHigh << 32 | info.nFileSizeLow;
    if (size > Max32) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return ZIP_TOO_LARGE;
    }
    bool executable = IsExecutable(source, size);
    if (!SeekTo(source, 0)) return ZIP_CANNOT_OPEN;

    DescribeFile(entry, name, info, executable);
    if (!zip.Fits(entry)) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return ZIP_TOO_LARGE;
    }
    if (DWORD result = zip.WriteLocalHeader(entry)) return result;

    CEntryStream stream(zip, source, size, progress, data);
    DWORD result = entry.Method == MethodStored ? StoreData(zip, source, stream) : CompressData(zip, stream);
    if (result != ZIP_OK) {
        zip.DropFrom(entry.LocalHeaderOffset);
        return result;
    }
    return FinishEntry(zip, entry, stream.Crc, stream.BytesRead, stream.BytesWritten);
}

// The source as it was read for a worker's result, still unchanged: same
// size and last-write time.
bool StillAsCompressed(const wchar_t* sourcePath, const SCompressedAhead& ahead)
{
    WIN32_FILE_ATTRIBUTE_DATA now;
    if (!GetFileAttributesExW(LiteralPath(sourcePath).c_str(), GetFileExInfoStandard, &now)) return false;
    return now.nFileSizeHigh == ahead.Info.nFileSizeHigh && now.nFileSizeLow == ahead.Info.nFileSizeLow &&
           CompareFileTime(&now.ftLastWriteTime, &ahead.Info.ftLastWriteTime) == 0;
}

// Adds a file a worker compressed: the same entry the file's own addition
// would make. Progress is told as the data goes out, and can stop the file.
DWORD AddCompressedAhead(CZipWriter& zip, SZipEntry& entry, const std::wstring& name, SCompressedAhead& ahead,
                         ZipProgressCallback progress, void* data)
{
    DescribeFile(entry, name, ahead.Info, ahead.Executable);
    if (!zip.Fits(entry)) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return ZIP_TOO_LARGE;
    }
    if (DWORD result = zip.WriteLocalHeader(entry)) return result;
    // Progress is told at the steps a compression on this thread tells it
    // (a window of input at a time, then the end), each followed by its
    // share of the data, so that a skip or cancel stops the file as soon.
    const uint64_t total = ahead.BytesRead;
    const size_t size = ahead.Data.size();
    size_t written = 0;
    for (uint64_t consumed = 0;; consumed = std::min<uint64_t>(total, consumed + SDeflateState::WindowSize)) {
        if (progress && progress(&total, &consumed, data) != 0) {
            zip.DropFrom(entry.LocalHeaderOffset);
            SetLastError(ERROR_CANCELLED);
            return ZIP_STOPPED;
        }
        const size_t upTo = consumed == total ? size : (size_t)(size * consumed / total);
        if (upTo > written && !zip.Write(ahead.Data.data() + written, upTo - written)) {
            zip.DropFrom(entry.LocalHeaderOffset);
            return ZIP_WRITE_FAILED;
        }
        written = std::max(written, upTo);
        if (consumed == total) break;
    }
    return FinishEntry(zip, entry, ahead.Crc, ahead.BytesRead, size);
}

// Deflate output kept in memory.
class CMemoryStream : public IDeflateStream {
public:
    CMemoryStream(HANDLE source, SCompressedAhead& result, const std::atomic<bool>& abandon)
        : m_source(source), m_result(result), m_abandon(abandon)
    {
    }
    int Read(unsigned char* data, unsigned size) override
    {
        DWORD got = 0;
        if (!ReadFile(m_source, data, size, &got, nullptr)) return -1;
        m_result.Crc = Crc32Update(m_result.Crc, data, got);
        m_result.BytesRead += got;
        return (int)got;
    }
    bool Progress(uint64_t) override { return !m_abandon; }
    bool Write(const unsigned char* data, unsigned size) override
    {
        m_result.Data.insert(m_result.Data.end(), data, data + size);
        return true;
    }

private:
    HANDLE m_source;
    SCompressedAhead& m_result;
    const std::atomic<bool>& m_abandon;
};

// A worker's compression of one file, as AddOpenFile would read and compress
// it. Stored entries and large files are left to the writer.
bool CompressAhead(const std::wstring& name, const std::wstring& sourcePath, SCompressedAhead& result,
                   std::unique_ptr<SDeflateState>& compressor, const std::atomic<bool>& abandon)
{
    if (HasStoredExtension(name)) return false;
    HANDLE source = CreateFileW(LiteralPath(sourcePath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE) return false;
    bool made = false;
    BY_HANDLE_FILE_INFORMATION& info = result.Info;
    if (ReadOpenFileInfo(source, info)) {
        const uint64_t size = (uint64_t)info.nFileSizeHigh << 32 | info.nFileSizeLow;
        if (size <= CZipCompressAhead::kLargestFile) {
            result.Executable = IsExecutable(source, size);
            if (SeekTo(source, 0)) {
                if (!compressor) compressor.reset(new (std::nothrow) SDeflateState);
                if (!compressor) {
                    CloseHandle(source);
                    return false;
                }
                result.Data.reserve(size / 2 + 64);
                CMemoryStream stream(source, result, abandon);
                made = compressor->Compress(stream) == DEFLATE_OK && !abandon;
            }
        }
    }
    CloseHandle(source);
    return made;
}

}  // namespace

CZipWriter* ZipArchiveOpen(const wchar_t* path)
{
    std::unique_ptr<CZipWriter> zip(new CZipWriter);
    zip->FinalPath = path;
    zip->Output = CreateTemporaryFileBeside(zip->FinalPath, zip->TempPath);
    if (zip->Output == INVALID_HANDLE_VALUE) return nullptr;
    return zip.release();
}

DWORD ZipArchiveAddFile(CZipWriter* zip, const wchar_t* name, const wchar_t* sourcePath, ZipProgressCallback progress,
                        void* data)
{
    SZipEntry entry;
    std::wstring wide;
    if (DWORD result = zip->PrepareName(name, false, entry, wide)) return result;
    SCompressedAhead ahead;
    if (zip->Ahead && zip->Ahead->Take(name, sourcePath, ahead) && StillAsCompressed(sourcePath, ahead))
        return AddCompressedAhead(*zip, entry, wide, ahead, progress, data);
    HANDLE source = CreateFileW(LiteralPath(sourcePath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE) return ZIP_CANNOT_OPEN;
    DWORD result = AddOpenFile(*zip, entry, wide, source, progress, data);
    DWORD error = GetLastError();
    CloseHandle(source);
    SetLastError(error);
    return result;
}

void ZipArchiveCompressAhead(CZipWriter* zip, unsigned threads)
{
    if (threads > 1 && !zip->Ahead) zip->Ahead.reset(new CZipCompressAhead(threads, &CompressAhead));
}

void ZipArchiveExpectFile(CZipWriter* zip, const wchar_t* name, const wchar_t* sourcePath, uint64_t size)
{
    // No archive holds more entries than that: the rest are not worth a record.
    if (zip->Ahead && zip->ExpectedFiles < MaxEntries) {
        ++zip->ExpectedFiles;
        zip->Ahead->Expect(name, sourcePath, size);
    }
}

size_t ZipArchiveCompressedAheadCount(const CZipWriter* zip) { return zip->Ahead ? zip->Ahead->TakenCount() : 0; }

DWORD ZipArchiveAddFolder(CZipWriter* zip, const wchar_t* name)
{
    SZipEntry entry;
    std::wstring wide;
    if (DWORD result = zip->PrepareName(name, true, entry, wide)) return result;
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    entry.DosTime = DosDateTime(local);
    entry.ModificationTime = entry.AccessTime = entry.CreationTime = UnixTime(now);
    entry.ExternalAttributes = FolderExternalAttributes;
    if (!zip->Fits(entry)) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return ZIP_TOO_LARGE;
    }
    if (DWORD result = zip->WriteLocalHeader(entry)) return result;
    return zip->Complete(entry);
}

DWORD ZipArchiveClose(CZipWriter* zip)
{
    std::unique_ptr<CZipWriter> owner(zip);
    zip->Ahead.reset();  // what was not added is not wanted
    bool ok = true;
    uint64_t centralOffset = zip->WriteOffset;
    for (const SZipEntry& entry : zip->Entries) {
        std::vector<uint8_t> header = entry.CentralHeader();
        if (!(ok = zip->Write(header.data(), header.size()))) break;
    }
    if (ok) {
        CByteWriter end;
        end.U32(EndRecordSignature);
        end.U16(0);
        end.U16(0);
        end.U16((uint32_t)zip->Entries.size());
        end.U16((uint32_t)zip->Entries.size());
        end.U32((uint32_t)(zip->WriteOffset - centralOffset));
        end.U32((uint32_t)centralOffset);
        end.U16(0);
        ok = zip->Write(end.Data().data(), end.Data().size()) && SetEndOfFile(zip->Output);
    }
    // An earlier archive is dropped only once the new one is on the disk
    // (a power cut may keep a rename and lose data still in the cache).
    if (ok && GetFileAttributesW(LiteralPath(zip->FinalPath).c_str()) != INVALID_FILE_ATTRIBUTES)
        ok = FlushFileBuffers(zip->Output) != FALSE;
    DWORD error = GetLastError();
    ok = CloseHandle(zip->Output) && ok;
    zip->Output = INVALID_HANDLE_VALUE;
    if (ok && MoveFileExW(LiteralPath(zip->TempPath).c_str(), LiteralPath(zip->FinalPath).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        NoteOwnChange(zip->FinalPath);
        return ZIP_OK;
    }
    if (ok) error = GetLastError();
    DeleteFileW(LiteralPath(zip->TempPath).c_str());
    SetLastError(error);
    return ZIP_WRITE_FAILED;
}

void ZipArchiveDiscard(CZipWriter* zip)
{
    std::unique_ptr<CZipWriter> owner(zip);
    zip->Ahead.reset();
    CloseHandle(zip->Output);
    DeleteFileW(LiteralPath(zip->TempPath).c_str());
}
