#include "LanguageFile.h"

#include "LangStrings.h"
#include "Stream.h"
#include "TextConvert.h"

#include <cstdio>

namespace {

// A line ends after this many bytes; the rest is read as a further line.
const size_t kMaxLineBytes = 257;
// Bytes the first line loses when it does not begin with "#".
const size_t kByteOrderMarkBytes = 3;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes at the end of text that begin a UTF-8 character whose remaining bytes
// have not been read: 0 when the text ends on a complete character (or on
// bytes that are no valid sequence at all, which are cut where they fall).
size_t IncompleteCharacterTail(const std::string& text)
{
    const size_t size = text.size();
    size_t continuations = 0;
    while (continuations < 3 && continuations < size &&
           (static_cast<unsigned char>(text[size - 1 - continuations]) & 0xC0) == 0x80)
        ++continuations;
    if (continuations == size)
        return 0;
    const unsigned char lead = static_cast<unsigned char>(text[size - 1 - continuations]);
    size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0)
        length = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    return length > continuations + 1 ? continuations + 1 : 0;
}

// Splits a language file into its lines, byte by byte.
class CLanguageLineReader {
public:
    explicit CLanguageLineReader(FILE* file) : m_file(file) {}

    // The next non-empty line; false at the end of the file. physicalLine
    // counts "\n" from 1; furtherLine tells that the line is the rest of a
    // physical line cut after kMaxLineBytes.
    bool Next(std::string& line, int32_t& physicalLine, bool& furtherLine)
    {
        for (;;) {
            if (m_atEnd && m_carry.empty())
                return false;
            line.swap(m_carry);
            m_carry.clear();
            physicalLine = m_line;
            furtherLine = m_cut;
            m_cut = false;
            bool full = false;
            for (;;) {
                if (line.size() >= kMaxLineBytes) {
                    full = true;
                    break;
                }
                const int c = getc(m_file);
                if (c == EOF) {
                    m_atEnd = true;
                    break;
                }
                if (c == '\r')
                    continue;
                if (c == '\n') {
                    ++m_line;
                    break;
                }
                line.push_back(static_cast<char>(c));
            }
            if (full) {
                // The further line begins with a character cut by the limit.
                const size_t tail = IncompleteCharacterTail(line);
                m_carry.assign(line, line.size() - tail, tail);
                line.resize(line.size() - tail);
                m_cut = true;
            }
            if (m_firstLine) {
                m_firstLine = false;
                if (line.empty() || line[0] != '#')
                    line.erase(0, kByteOrderMarkBytes);
            }
            if (!line.empty())
                return true;
        }
    }

private:
    FILE* m_file;
    std::string m_carry;
    int32_t m_line = 1;
    bool m_cut = false;
    bool m_firstLine = true;
    bool m_atEnd = false;
};

// Opens path for reading as bytes, not shared; nullptr when it can't.
FILE* OpenLanguageFile(const std::wstring& path)
{
    FILE* file = nullptr;
    if (OpenStream(file, path, STREAM_READ | STREAM_BINARY, false) != 0)
        return nullptr;
    return file;
}

// The decimal number at the start of text[begin, end): blanks skipped, an
// optional sign, the digits up to the first other character.
bool ParseNumber(const std::string& text, size_t begin, size_t end, int32_t& value, ELanguageLineIssue& issue)
{
    size_t i = begin;
    while (i < end && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t firstDigit = i;
    int64_t magnitude = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    bool tooLarge = false;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            tooLarge = true;
            magnitude = limit + 1;  // keeps the sum bounded through long runs
        }
    }
    if (i == firstDigit) {
        issue = ELanguageLineIssue::NoNumber;
        return false;
    }
    if (tooLarge) {
        issue = ELanguageLineIssue::NumberTooLarge;
        return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// The text after the "=" at equals, leading blanks removed, as UTF-16.
std::wstring ValueAfter(const std::string& line, size_t equals)
{
    size_t start = equals + 1;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    std::wstring value;
    Utf8ToWide(line.data() + start, static_cast<int32_t>(line.size() - start), value);
    return value;
}

int32_t ParseHeaderId(const std::string& line, size_t equals)
{
    int32_t id = 0;
    ELanguageLineIssue ignored;
    if (!ParseNumber(line, equals + 1, line.size(), id, ignored))
        return 0;
    return id;
}

bool IsKey(const std::string& line, size_t equals, const char* key) { return line.compare(0, equals, key) == 0; }

void Report(LanguageFileReport* report, int32_t line, ELanguageLineIssue reason)
{
    if (report)
        report->push_back(SLanguageLineIssue{line, reason});
}

struct SLanguageFileEntry {
    const wchar_t* FileName;
    int32_t LanguageId;
    LANGID ToolkitLanguage;
};

const SLanguageFileEntry kLanguageFiles[] = {
    {L"qlm-cz.lng", 1029, 1029}, {L"qlm-de.lng", 1031, 1031}, {L"qlm-el.lng", 1032, 1032},
    {L"qlm-es.lng", 1034, 3082}, {L"qlm-fr.lng", 1036, 1036}, {L"qlm-it.lng", 1040, 1040},
    {L"qlm-ru.lng", 1049, 1049}, {L"qlm-cn.lng", 2052, 2052}, {L"qlm-pt.lng", 2070, 1046},
};

}  // namespace

bool LoadLanguageFile(const std::wstring& path, LanguageFileReport* report)
{
    FILE* file = OpenLanguageFile(path);
    if (!file)
        return false;
    CLanguageLineReader reader(file);
    std::string line;
    int32_t lineNumber = 0;
    bool furtherLine = false;
    while (reader.Next(line, lineNumber, furtherLine)) {
        if (furtherLine)
            Report(report, lineNumber, ELanguageLineIssue::CutLine);
        const size_t equals = line.find('=');
        if (line[0] == '#') {
            if (equals != std::string::npos && IsKey(line, equals, "#LanguageName"))
                SetLoadedLanguageName(ValueAfter(line, equals));
            continue;
        }
        if (equals == std::string::npos) {
            Report(report, lineNumber, ELanguageLineIssue::NoEqualsSign);
            continue;
        }
        int32_t id = 0;
        ELanguageLineIssue issue;
        if (!ParseNumber(line, 0, equals, id, issue)) {
            Report(report, lineNumber, issue);
            continue;
        }
        AddLoadedText(id, ValueAfter(line, equals));
    }
    CloseStream(file);
    return true;
}

bool ReadLanguageFileHeader(const std::wstring& path, int32_t& id, std::wstring& name)
{
    FILE* file = OpenLanguageFile(path);
    if (!file)
        return false;
    id = 0;
    name.clear();
    CLanguageLineReader reader(file);
    std::string line;
    int32_t lineNumber = 0;
    bool furtherLine = false;
    for (bool first = true; reader.Next(line, lineNumber, furtherLine); first = false) {
        if (line[0] != '#') {
            if (first)
                continue;
            break;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        if (IsKey(line, equals, "#LanguageName"))
            name = ValueAfter(line, equals);
        else if (IsKey(line, equals, "#ID"))
            id = ParseHeaderId(line, equals);
    }
    CloseStream(file);
    return true;
}

bool FindLanguageFile(int32_t languageId, std::wstring& fileName, LANGID& toolkitLanguage)
{
    for (const SLanguageFileEntry& entry : kLanguageFiles) {
        if (entry.LanguageId == languageId) {
            fileName = entry.FileName;
            toolkitLanguage = entry.ToolkitLanguage;
            return true;
        }
    }
    return false;
}

std::wstring LanguageFolder()
{
    // The executable's path may be longer than any fixed buffer.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 0x10000)
            return std::wstring();
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return std::wstring();
    path.resize(slash);
    return path + L"\\Languages";
}

void LoadLanguageFromFolder(const std::wstring& folder, int32_t languageId, SetToolkitLanguageFn setToolkitLanguage,
                            LanguageFileReport* report)
{
    std::wstring fileName;
    LANGID toolkitLanguage = 0;
    if (!FindLanguageFile(languageId, fileName, toolkitLanguage))
        return;
    if (setToolkitLanguage)
        setToolkitLanguage(toolkitLanguage);
    if (!folder.empty())
        LoadLanguageFile(folder + L"\\" + fileName, report);
}

void LoadLanguage(int32_t languageId, SetToolkitLanguageFn setToolkitLanguage, LanguageFileReport* report)
{
    LoadLanguageFromFolder(LanguageFolder(), languageId, setToolkitLanguage, report);
}
