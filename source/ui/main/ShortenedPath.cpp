#include "ShortenedPath.h"

#include <vector>

namespace {

const wchar_t kEllipsis[] = L"\x2026";

// A path cut into its start, the parts after it and a trailing separator.
struct SPathParts {
    std::wstring Start;
    wchar_t Separator = L'\\';
    std::vector<std::wstring> Parts;
    bool TrailingSeparator = false;
};

// Where the part of a path after its start begins: after the scheme and
// host of a remote path, the server and share of a network path, or the
// first part (a drive) of any other.
size_t StartLength(const std::wstring& path, wchar_t& separator)
{
    const size_t scheme = path.find(L"://");
    if (scheme != std::wstring::npos) {
        separator = L'/';
        const size_t host = path.find(L'/', scheme + 3);
        return host == std::wstring::npos ? path.size() : host;
    }
    separator = L'\\';
    size_t end = 0;
    if (path.compare(0, 2, L"\\\\") == 0) {
        end = path.find(L'\\', 2);  // after the server
        end = end == std::wstring::npos ? path.size() : path.find(L'\\', end + 1);  // after the share
    } else {
        end = path.find(L'\\');
    }
    return end == std::wstring::npos ? path.size() : end;
}

SPathParts SplitPath(const std::wstring& path)
{
    SPathParts split;
    const size_t start = StartLength(path, split.Separator);
    split.Start = path.substr(0, start);
    std::wstring rest = path.substr(start);
    while (!rest.empty() && rest.back() == split.Separator) {
        rest.pop_back();
        split.TrailingSeparator = true;
    }
    size_t from = 0;
    while (from < rest.size()) {
        const size_t next = rest.find(split.Separator, from);
        const size_t end = next == std::wstring::npos ? rest.size() : next;
        if (end > from)
            split.Parts.push_back(rest.substr(from, end - from));
        from = end + 1;
    }
    return split;
}

// The start, the first front parts, the ellipsis and the last back parts.
std::wstring Join(const SPathParts& split, size_t front, size_t back)
{
    std::wstring text = split.Start;
    for (size_t i = 0; i < front; ++i) text += split.Separator + split.Parts[i];
    text += split.Separator;
    text += kEllipsis;
    for (size_t i = split.Parts.size() - back; i < split.Parts.size(); ++i) text += split.Separator + split.Parts[i];
    if (split.TrailingSeparator)
        text += split.Separator;
    return text;
}

// The parts before the last one as the shortened form shows them: the
// start, and the ellipsis when parts are left out; empty without the start.
std::wstring LeadOf(const SPathParts& split, bool withStart)
{
    std::wstring lead = withStart ? split.Start : std::wstring(kEllipsis);
    if (withStart && split.Parts.size() > 1) {
        lead += split.Separator;
        lead += kEllipsis;
    }
    return lead + split.Separator;
}

// Lead, part and tail in the width: the part whole when it fits, else with
// the characters in its middle left out (half of those kept at its start,
// the other half and the odd one at its end), keeping at least `least` of
// them. Empty when even that does not fit.
std::wstring MiddleShortened(const std::wstring& lead, const std::wstring& part, const std::wstring& tail,
                             size_t least, int width, const std::function<int(const std::wstring&)>& measure)
{
    if (measure(lead + part + tail) <= width)
        return lead + part + tail;
    auto shown = [&](size_t kept) {
        const size_t head = kept / 2;
        return lead + part.substr(0, head) + kEllipsis + part.substr(part.size() - (kept - head)) + tail;
    };
    if (least >= part.size() || measure(shown(least)) > width)
        return std::wstring();
    // A character more kept never makes the text narrower: the most that fit.
    size_t fits = least, wider = part.size();
    while (wider - fits > 1) {
        const size_t kept = fits + (wider - fits) / 2;
        if (measure(shown(kept)) <= width)
            fits = kept;
        else
            wider = kept;
    }
    return shown(fits);
}

}  // namespace

std::wstring ShortenPathToWidth(const std::wstring& path, int width,
                                const std::function<int(const std::wstring&)>& measure)
{
    // Several folders joined by bars (a backup's sources) are not one path.
    if (measure(path) <= width || path.find(L'|') != std::wstring::npos)
        return path;
    const SPathParts split = SplitPath(path);
    // Only a start (a drive, a host): nothing to leave out.
    if (split.Parts.empty())
        return path;
    if (split.Parts.size() > 1 && measure(Join(split, 0, 1)) <= width) {
        size_t front = 0;
        size_t back = 1;
        // The parts nearest the end tell alike paths apart: one more there
        // first, then one more at the front, while they fit.
        for (bool grown = true; grown;) {
            grown = false;
            for (size_t* side : {&back, &front}) {
                if (front + back + 1 >= split.Parts.size())
                    break;  // one part more would leave nothing out
                ++*side;
                if (measure(Join(split, front, back)) <= width)
                    grown = true;
                else
                    --*side;
            }
        }
        return Join(split, front, back);
    }
    // The last part does not fit whole: its middle gives way too, so that
    // its end stays in sight. The start stays while the last part keeps a
    // few characters beside it; else the start gives way first.
    const std::wstring& last = split.Parts.back();
    const std::wstring tail = split.TrailingSeparator ? std::wstring(1, split.Separator) : std::wstring();
    const size_t kLeastBesideTheStart = 8;
    const size_t kLeast = 2;
    std::wstring shown = MiddleShortened(LeadOf(split, true), last, tail,
                                         std::min(kLeastBesideTheStart, last.size()), width, measure);
    if (shown.empty())
        shown = MiddleShortened(LeadOf(split, false), last, tail, std::min(kLeast, last.size()), width, measure);
    // Too narrow even for that: the shortest form, for the caller to cut.
    if (shown.empty()) {
        const std::wstring least =
            last.size() > kLeast ? last.substr(0, 1) + kEllipsis + last.substr(last.size() - 1) : last;
        shown = LeadOf(split, false) + least + tail;
    }
    return shown;
}

std::wstring ShortenPathPairToWidth(const std::wstring& left, const std::wstring& right, int width,
                                    const std::function<int(const std::wstring&)>& measure)
{
    const std::wstring separator = L", ";
    const std::wstring whole = left + separator + right;
    if (measure(whole) <= width)
        return whole;
    const int room = width - measure(separator);
    const int half = room / 2;
    // The shorter path shortened to its half first; what it leaves over of
    // that half goes to the other.
    const bool leftFirst = measure(left) <= measure(right);
    const std::wstring first = ShortenPathToWidth(leftFirst ? left : right, half, measure);
    const std::wstring second = ShortenPathToWidth(leftFirst ? right : left, room - measure(first), measure);
    return leftFirst ? first + separator + second : second + separator + first;
}

std::function<int(const std::wstring&)> TextWidthIn(HDC dc)
{
    return [dc](const std::wstring& text) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
}

std::wstring ShortenPathToWidth(HDC dc, const std::wstring& path, int width)
{
    return ShortenPathToWidth(path, width, TextWidthIn(dc));
}

std::wstring ShortenPathPairToWidth(HDC dc, const std::wstring& left, const std::wstring& right, int width)
{
    return ShortenPathPairToWidth(left, right, width, TextWidthIn(dc));
}
