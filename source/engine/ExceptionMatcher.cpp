/*
 * Turns a task's exceptions into m_rules once, in the task's order, and then tests items against
 * them. The constructor lower-cases plain patterns and compiles regular expressions; Matches joins
 * folder and name through FullPath and stops at the first rule that fits. Matches only reads the
 * rules, so the costly preparation is not repeated for each item.
 */
#include "ExceptionMatcher.h"

#include "TextConvert.h"

namespace {

// The whole text against a pattern whose '*' stands for any run of
// characters and '?' for any one character.
bool WildcardMatches(const std::wstring& pattern, const std::wstring& text)
{
    // Only the last '*' is ever widened: a later one can take up whatever an earlier one might
    // have. "*.tmp" against "a.b.tmp" first tries the dot after "a", fails on "b", and goes on
    // until the star holds "a.b".
    size_t p = 0, t = 0;
    // Where the last '*' was, and the text it has taken up to.
    size_t star = std::wstring::npos, taken = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            taken = t;
        } else if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::wstring::npos) {
            // The last '*' takes one character more.
            p = star + 1;
            t = ++taken;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace

CExceptionMatcher::CExceptionMatcher(const std::vector<SException>& exceptions, InvalidPatternHandler onInvalid,
                                     void* context)
{
    for (const SException& exception : exceptions) {
        SRule rule;
        rule.IsRegex = exception.IsRegex;
        if (exception.IsRegex) {
            try {
                rule.Regex = std::make_shared<std::wregex>(exception.Pattern, std::regex::ECMAScript);
            } catch (const std::regex_error&) {
                if (onInvalid)
                    onInvalid(exception, context);
                // m_rules gets no entry here, so Matches never meets a regular expression rule
                // with a null Regex.
                continue;
            }
        } else {
            rule.Lower = ToLowerText(exception.Pattern);
            rule.Wildcards = rule.Lower.find_first_of(L"*?") != std::wstring::npos;
        }
        m_rules.push_back(std::move(rule));
    }
}

std::wstring CExceptionMatcher::FullPath(const std::wstring& folderPath, const std::wstring& name)
{
    std::wstring path = folderPath;
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    // A name of just a backslash adds nothing; an empty folder path gives a path that starts with
    // a backslash.
    path.append(name, !name.empty() && name[0] == L'\\' ? 1 : 0, std::wstring::npos);
    return path;
}

bool CExceptionMatcher::Matches(const std::wstring& folderPath, const std::wstring& name) const
{
    if (m_rules.empty())
        return false;
    const std::wstring fullPath = FullPath(folderPath, name);
    const size_t skip = !name.empty() && name[0] == L'\\' ? 1 : 0;
    std::wstring lowerPath, lowerName;
    for (const SRule& rule : m_rules) {
        if (!rule.IsRegex) {
            // Lower-casing waits for the first plain rule and happens once: FullPath always leaves
            // at least a backslash, so an empty lowerPath means not made yet.
            if (lowerPath.empty()) {
                lowerPath = ToLowerText(fullPath);
                lowerName = ToLowerText(name.substr(skip));
            }
            if (lowerPath.find(rule.Lower) != std::wstring::npos)
                return true;
            if (rule.Wildcards && (WildcardMatches(rule.Lower, lowerName) || WildcardMatches(rule.Lower, lowerPath)))
                return true;
            continue;
        }
        try {
            if (std::regex_match(fullPath, *rule.Regex) ||
                std::regex_match(name.begin() + skip, name.end(), *rule.Regex))
                return true;
        } catch (const std::regex_error&) {
            // An expression too complex for this text matches nothing.
        }
    }
    return false;
}
