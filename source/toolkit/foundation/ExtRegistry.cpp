// The registry archiver. Stored values can be written by anyone with access
// to the user's registry: every type and size is queried before a value is
// read, memory grows only with the lines actually read, and the caller's
// file is touched only after the whole archive checked out.
#include "ExtRegistry.h"
#include "ExtResourceManager.h"
#include "AfxException.h"

#include <vector>
#include "ExtToolkitStartupAnchor.h"

// Last part of the key path for both saving and loading; with another value, archives already
// stored would no longer be found.
const WCHAR* const CExtRegistry::g_pszSection = L"CommandManager";

namespace {

// Loading relies on these two constants, not on the sizes stored with the archive, so changing
// either makes existing archives unreadable.
const DWORD kLineSize = 16;
const DWORD kBlockSize = 128;

// Lets a caller end with one return statement in both error styles: the throw does not come back,
// otherwise the result is false.
bool Fail(bool bThrow)
{
    if (bThrow)
        AfxThrowUserException();
    return false;
}

CString BlockKeyPath(const CString& strKeyPath, DWORD nLine)
{
    CString strPath;
    strPath.Format(L"%s\\block_0x%08lX", (LPCWSTR)strKeyPath, (unsigned long)(nLine / kBlockSize));
    return strPath;
}

CString LineValueName(DWORD nLine)
{
    CString strName;
    strName.Format(L"data_0x%08lX", (unsigned long)nLine);
    return strName;
}

bool SetDword(HKEY hKey, LPCWSTR pszName, DWORD dwValue)
{
    return ::RegSetValueExW(hKey, pszName, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue)) == ERROR_SUCCESS;
}

// The stored size includes the terminator, which ReadBoundedText insists on finding when it reads
// the text back.
bool SetText(HKEY hKey, LPCWSTR pszName, const CString& strValue)
{
    return ::RegSetValueExW(hKey, pszName, 0, REG_SZ, (const BYTE*)(LPCWSTR)strValue,
                            (DWORD)((strValue.GetLength() + 1) * sizeof(WCHAR)))
           == ERROR_SUCCESS;
}

// Both text readers stop at the first terminator, so a REG_MULTI_SZ value yields its first string,
// and REG_EXPAND_SZ comes back with its variables unexpanded.
bool IsTextType(DWORD dwType)
{
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ || dwType == REG_LINK;
}

// Reads a value only when its type and size are exactly the expected ones.
bool ReadExact(HKEY hKey, LPCWSTR pszName, DWORD dwType, void* pBuffer, DWORD cbExpected)
{
    DWORD dwFoundType = 0, cbFound = 0;
    if (::RegQueryValueExW(hKey, pszName, NULL, &dwFoundType, NULL, &cbFound) != ERROR_SUCCESS)
        return false;
    if (dwFoundType != dwType || cbFound != cbExpected)
        return false;
    // The value may change between the two queries. cbRead keeps the second one from writing past
    // pBuffer, and type and size are compared again afterwards.
    DWORD cbRead = cbExpected;
    return ::RegQueryValueExW(hKey, pszName, NULL, &dwFoundType, (BYTE*)pBuffer, &cbRead) == ERROR_SUCCESS
           && dwFoundType == dwType && cbRead == cbExpected;
}

// Reads a text value of at most nMaxChars characters; it must be terminated
// inside what was stored.
bool ReadBoundedText(HKEY hKey, LPCWSTR pszName, DWORD nMaxChars, CString& strText)
{
    DWORD dwType = 0, cbFound = 0;
    if (::RegQueryValueExW(hKey, pszName, NULL, &dwType, NULL, &cbFound) != ERROR_SUCCESS)
        return false;
    // The extra character is the terminator, so a text of exactly nMaxChars characters still
    // passes.
    if (!IsTextType(dwType) || cbFound > (nMaxChars + 1) * sizeof(WCHAR))
        return false;
    std::vector<WCHAR> buffer(nMaxChars + 2, L'\0');
    DWORD cbRead = cbFound;
    if (::RegQueryValueExW(hKey, pszName, NULL, &dwType, (BYTE*)buffer.data(), &cbRead) != ERROR_SUCCESS
        || !IsTextType(dwType) || cbRead > (nMaxChars + 1) * sizeof(WCHAR))
        return false;
    // Only characters that were really stored are searched. The buffer is pre-filled with zeros,
    // and counting those would make an unterminated value look terminated.
    const DWORD nChars = cbRead / sizeof(WCHAR);
    for (DWORD i = 0; i < nChars; i++) {
        if (buffer[i] == L'\0') {
            strText = buffer.data();
            return true;
        }
    }
    return false; // not terminated inside the stored value
}

} // namespace

// Spreads the bytes over four accumulators in turn. The index carries over between calls, so the
// result depends on the byte sequence and not on how it was cut into pieces.
void CExtIntegrityCheckSum::Update(const BYTE* pData, size_t nSize)
{
    for (size_t i = 0; i < nSize; i++) {
        DWORD& acc = m_arrAccumulators[m_nIndex];
        acc = acc * 16u + pData[i];
        // Folds the top four bits back in, which keeps the accumulator within 28 bits. With
        // 0x01234567 and byte 0x89 the sum is 0x123456F9; its top digit 1 is removed and XORed in
        // as 0x10, giving 0x023456E9.
        if (acc > 0x0FFFFFFFu)
            acc = (acc & 0x0FFFFFFFu) ^ ((acc >> 28) * 16u);
        m_nIndex = (m_nIndex + 1) % 4;
    }
}

// Each accumulator gives 11 characters and single spaces part them, 47 in all. Loading compares
// this text exactly, so its format is part of the stored archive.
CString CExtIntegrityCheckSum::GetText() const
{
    CString strText;
    for (int i = 0; i < 4; i++) {
        const DWORD v = m_arrAccumulators[i];
        strText.AppendFormat(L"%s%02X %02X %02X %02X", i == 0 ? L"" : L" ", (unsigned)((v >> 24) & 0xFF),
                             (unsigned)((v >> 16) & 0xFF), (unsigned)((v >> 8) & 0xFF), (unsigned)(v & 0xFF));
    }
    return strText;
}

// Saving and loading both get their key from here and must pass the same names to meet. A null
// name becomes an empty part of the path.
CString CExtRegistry::BuildArchiveKeyPath(LPCWSTR pszSection, LPCWSTR pszProfile, LPCWSTR pszCompany,
                                          LPCWSTR pszProduct)
{
    CString strPath;
    strPath.Format(L"Software\\%s\\%s\\%s\\%s\\%s\\%s", pszCompany != NULL ? pszCompany : L"",
                   pszProduct != NULL ? pszProduct : L"", L"Lorvane", L"Profiles",
                   pszProfile != NULL ? pszProfile : L"", pszSection != NULL ? pszSection : L"");
    for (WCHAR ch : {L'\r', L'\t', L'\n', L'?', L'*'})
        strPath.Replace(ch, L'_');
    return strPath;
}

// Replaces the stored archive with the whole content of the file, whatever its current position.
// bThrow governs only the failures found here; CFile throws its own exceptions in either case.
bool CExtRegistry::SaveToRegistry(CFile& file, LPCWSTR pszCompany, LPCWSTR pszProduct, LPCWSTR pszProfile,
                                  HKEY hKeyRoot, bool bThrow)
{
    const CString strKeyPath = BuildArchiveKeyPath(g_pszSection, pszProfile, pszCompany, pszProduct);
    {
        CExtRegistry old;
        if (::RegOpenKeyExW(hKeyRoot, strKeyPath, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &old.m_hKey)
            == ERROR_SUCCESS) {
            // The old tree goes first so that no lines of a longer earlier archive stay behind.
            // DeleteKeyTree leaves the key itself, which is removed after its handle is closed.
            const bool bTreeDeleted = DeleteKeyTree(old.m_hKey);
            old.Close();
            if (bTreeDeleted)
                ::RegDeleteKeyW(hKeyRoot, strKeyPath);
        }
    }
    file.SeekToBegin();
    const ULONGLONG nLength = file.GetLength();
    // The length is stored as a REG_DWORD, so anything above 32 bits cannot be recorded.
    if (nLength > 0xFFFFFFFFull)
        return Fail(bThrow);

    CExtRegistry archive;
    if (::RegCreateKeyExW(hKeyRoot, strKeyPath, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &archive.m_hKey, NULL)
            != ERROR_SUCCESS
        || !SetDword(archive.m_hKey, L"data_size", (DWORD)nLength))
        return Fail(bThrow);

    CExtIntegrityCheckSum checkSum;
    BYTE line[kLineSize];
    for (DWORD nLine = 0;; nLine++) {
        const UINT nRead = file.Read(line, kLineSize);
        if (nRead == 0)
            break;
        CExtRegistry block;
        if (::RegCreateKeyExW(hKeyRoot, BlockKeyPath(strKeyPath, nLine), 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                              &block.m_hKey, NULL)
                != ERROR_SUCCESS
            || ::RegSetValueExW(block.m_hKey, LineValueName(nLine), 0, REG_BINARY, line, nRead) != ERROR_SUCCESS)
            return Fail(bThrow);
        checkSum.Update(line, nRead);
        // A short read marks the last line, which is stored at its true size without padding: 40
        // bytes become lines of 16, 16 and 8.
        if (nRead < kLineSize)
            break;
    }

    CString strGenerator, strVersion;
    strGenerator.Format(L"Dara-VUD registry archiver rev. %d", 0);
    strVersion.Format(L"Dara-VUD v. %s", (LPCWSTR)FormatLibraryVersion(L'.'));
    // The checksum is written only after the last line. Once the old archive is gone, a save that
    // breaks off among the lines leaves no data_integrity value, and loading it fails.
    if (!SetText(archive.m_hKey, L"data_integrity", checkSum.GetText())
        || !SetText(archive.m_hKey, L"data_generator", strGenerator)
        || !SetText(archive.m_hKey, L"library_version", strVersion)
        || !SetDword(archive.m_hKey, L"data_line_size", kLineSize)
        || !SetDword(archive.m_hKey, L"data_block_size", kBlockSize)
        || !SetDword(archive.m_hKey, L"data_fmt_rev", 0))
        return Fail(bThrow);
    return true;
}

// Collects the lines in memory, computing the checksum on the way, and hands them to the file only
// when the count and the checksum agree with what was stored.
bool CExtRegistry::LoadFromRegistry(CFile& file, LPCWSTR pszCompany, LPCWSTR pszProduct, LPCWSTR pszProfile,
                                    HKEY hKeyRoot, bool bThrow)
{
    const CString strKeyPath = BuildArchiveKeyPath(g_pszSection, pszProfile, pszCompany, pszProduct);
    CExtRegistry archive;
    DWORD nSize = 0;
    if (::RegOpenKeyExW(hKeyRoot, strKeyPath, 0, KEY_READ, &archive.m_hKey) != ERROR_SUCCESS
        || !ReadExact(archive.m_hKey, L"data_size", REG_DWORD, &nSize, sizeof(nSize)))
        return Fail(bThrow);
    // An empty archive succeeds at once, with no checksum read and the caller's file left as it
    // is.
    if (nSize == 0)
        return true;

    std::vector<BYTE> data;
    CExtIntegrityCheckSum checkSum;
    CExtRegistry block;
    // No line can belong to this block number, as nLine / 128 stays far below it, so the first
    // pass opens block 0.
    DWORD nOpenBlock = 0xFFFFFFFF;
    for (DWORD nLine = 0; data.size() < nSize; nLine++) {
        if (nLine / kBlockSize != nOpenBlock) {
            block.Close();
            nOpenBlock = nLine / kBlockSize;
            if (::RegOpenKeyExW(hKeyRoot, BlockKeyPath(strKeyPath, nLine), 0, KEY_READ, &block.m_hKey)
                != ERROR_SUCCESS)
                return Fail(bThrow);
        }
        const DWORD nMissing = nSize - (DWORD)data.size();
        // Mirrors how saving cut the file: full lines, then the remainder. For a size of 40 the
        // third line must hold exactly 8 bytes, or the load fails.
        const DWORD nExpected = nMissing < kLineSize ? nMissing : kLineSize;
        BYTE line[kLineSize];
        if (!ReadExact(block.m_hKey, LineValueName(nLine), REG_BINARY, line, nExpected))
            return Fail(bThrow);
        checkSum.Update(line, nExpected);
        data.insert(data.end(), line, line + nExpected);
    }

    CString strStored;
    if (!ReadBoundedText(archive.m_hKey, L"data_integrity", CExtIntegrityCheckSum::textLength, strStored)
        || strStored != checkSum.GetText())
        return Fail(bThrow);
    // Writing starts at the file's current position; the rewind afterwards lets the caller read
    // from the beginning.
    file.Write(data.data(), (UINT)data.size());
    file.SeekToBegin();
    return true;
}

// Deletes everything below the key but not the key itself. The first failure stops the walk, and
// sub-keys deleted by then stay deleted.
bool CExtRegistry::DeleteKeyTree(HKEY hKey)
{
    DWORD nSubKeys = 0, nMaxNameLength = 0;
    if (::RegQueryInfoKeyW(hKey, NULL, NULL, NULL, &nSubKeys, &nMaxNameLength, NULL, NULL, NULL, NULL, NULL,
                           NULL)
        != ERROR_SUCCESS)
        return false;
    // The queried maximum does not count the terminator.
    std::vector<WCHAR> name(nMaxNameLength + 1);
    // Runs from the last index down, because deleting a sub-key shifts those after it. Going
    // upwards would skip every second one.
    for (DWORD i = nSubKeys; i > 0; i--) {
        DWORD nNameLength = (DWORD)name.size();
        // A key whose sub-keys changed since the query fails the walk here.
        if (::RegEnumKeyExW(hKey, i - 1, name.data(), &nNameLength, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            return false;
        CExtRegistry sub;
        if (::RegOpenKeyExW(hKey, name.data(), 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &sub.m_hKey)
            != ERROR_SUCCESS)
            return false;
        // RegDeleteKeyW refuses a key that still has sub-keys, so the branch below is emptied
        // first.
        const bool bDeleted = DeleteKeyTree(sub.m_hKey);
        sub.Close();
        if (!bDeleted || ::RegDeleteKeyW(hKey, name.data()) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

// Copies a text value into the caller's buffer, whole or not at all: the buffer is written only on
// success. A null or empty sub-key name reads from hKey itself.
bool CExtRegistry::ReadRegistryString(HKEY hKey, LPCWSTR pszSubKey, LPCWSTR pszValue, LPWSTR pszBuffer,
                                      ULONG nCapacity)
{
    if (pszBuffer == NULL || nCapacity == 0)
        return false;
    CExtRegistry sub;
    HKEY hKeyRead = hKey;
    if (pszSubKey != NULL && *pszSubKey != L'\0') {
        if (::RegOpenKeyExW(hKey, pszSubKey, 0, KEY_READ, &sub.m_hKey) != ERROR_SUCCESS)
            return false;
        hKeyRead = sub.m_hKey;
    }
    DWORD dwType = 0, cbFound = 0;
    if (::RegQueryValueExW(hKeyRead, pszValue, NULL, &dwType, NULL, &cbFound) != ERROR_SUCCESS
        || !IsTextType(dwType) || cbFound > nCapacity * sizeof(WCHAR))
        return false;
    // Sized from the query, plus a terminator of our own.
    std::vector<WCHAR> buffer(cbFound / sizeof(WCHAR) + 2, L'\0');
    DWORD cbRead = cbFound;
    if (::RegQueryValueExW(hKeyRead, pszValue, NULL, &dwType, (BYTE*)buffer.data(), &cbRead) != ERROR_SUCCESS
        || cbRead > cbFound)
        return false;
    const size_t nLength = wcslen(buffer.data());
    // Catches an unterminated value that just fills the capacity: four characters stored without a
    // terminator pass the size check for a capacity of 4, but need 5 here.
    if (nLength + 1 > nCapacity)
        return false;
    wmemcpy(pszBuffer, buffer.data(), nLength + 1);
    return true;
}
