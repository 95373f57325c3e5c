#include "ExceptionMatcher.h"

#include "TextConvert.h"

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
                continue;
            }
        } else {
            rule.Lower = ToLowerText(exception.Pattern);
        }
        m_rules.push_back(std::move(rule));
    }
}

std::wstring CExceptionMatcher::FullPath(const std::wstring& folderPath, const std::wstring& name)
{
    std::wstring path = folderPath;
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    path.append(name, !name.empty() && name[0] == L'\\' ? 1 : 0, std::wstring::npos);
    return path;
}

bool CExceptionMatcher::Matches(const std::wstring& folderPath, const std::wstring& name) const
{
    if (m_rules.empty())
        return false;
    const std::wstring fullPath = FullPath(folderPath, name);
    std::wstring lowerPath;
    for (const SRule& rule : m_rules) {
        if (!rule.IsRegex) {
            if (lowerPath.empty())
                lowerPath = ToLowerText(fullPath);
            if (lowerPath.find(rule.Lower) != std::wstring::npos)
                return true;
            continue;
        }
        try {
            const size_t skip = !name.empty() && name[0] == L'\\' ? 1 : 0;
            if (std::regex_match(fullPath, *rule.Regex) ||
                std::regex_match(name.begin() + skip, name.end(), *rule.Regex))
                return true;
        } catch (const std::regex_error&) {
            // An expression too complex for this text matches nothing.
        }
    }
    return false;
}
