// A task's exceptions made ready once per run: plain patterns lower-cased,
// regular expressions compiled. Matching gives the same answer as testing
// the exceptions one by one in the task's order.
#pragma once
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "TaskRecords.h"

class CExceptionMatcher {
public:
    // Called once for every regular expression that does not compile; that
    // exception is skipped, the others still apply.
    using InvalidPatternHandler = void (*)(const SException& exception, void* context);

    CExceptionMatcher() = default;
    CExceptionMatcher(const std::vector<SException>& exceptions, InvalidPatternHandler onInvalid, void* context);

    bool Empty() const { return m_rules.empty(); }
    // The item's full path is the folder path, a backslash when the folder
    // path does not end in one, and the name without a leading backslash.
    // Plain patterns match as lower-cased substrings of the full path (an
    // empty one matches everything); one holding '*' or '?' also matches, in
    // any case, the whole name or the whole full path with '*' standing for
    // any run of characters and '?' for any one (as typed, "*.tmp" would
    // name nothing: no local name can hold them). Regular expressions
    // (ECMAScript, case-sensitive) must match the whole full path or the
    // whole name.
    bool Matches(const std::wstring& folderPath, const std::wstring& name) const;

    static std::wstring FullPath(const std::wstring& folderPath, const std::wstring& name);

private:
    struct SRule {
        bool IsRegex = false;
        std::wstring Lower;  // plain pattern, lower-cased
        bool Wildcards = false;  // holds '*' or '?'
        std::shared_ptr<std::wregex> Regex;
    };
    std::vector<SRule> m_rules;
};
