/*
 * Compares folders by their entries in two ways. SumListing adds up a hash per entry, so equal
 * listings give equal sums in any order, while equal sums do not prove equal listings; SameListing
 * and SameNames settle that by sorting both sides by name and walking them in step through
 * SameEntries.
 */
#include "FolderListing.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Fnv1a.h"

namespace {

uint64_t Mix(uint64_t value)
{
    // splitmix64's finalizer: sums of mixed values rarely meet by chance.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint64_t NameHash(const SFileItem* entry)
{
    const uint64_t hash = Fnv1a(entry->Name.data(), entry->Name.size());
    // The kind goes into the hash, so a file and a folder of one name differ.
    return Mix(hash ^ (entry->IsFolder() ? 0x5F0Lu : 0));
}

size_t CountOf(const SFileItemVector* entries) { return entries ? entries->size() : 0; }

// The entries ordered by name.
std::vector<const SFileItem*> ByName(const SFileItemVector* entries)
{
    std::vector<const SFileItem*> sorted;
    if (!entries)
        return sorted;
    sorted.assign(entries->begin(), entries->end());
    std::sort(sorted.begin(), sorted.end(), [](const SFileItem* a, const SFileItem* b) {
        return std::wstring_view(a->Name.data(), a->Name.size()) < std::wstring_view(b->Name.data(), b->Name.size());
    });
    return sorted;
}

template <typename Same>
bool SameEntries(const SFileItemVector* a, const SFileItemVector* b, Same same)
{
    if (CountOf(a) != CountOf(b))
        return false;
    // A null vector and an empty one are equal.
    if (CountOf(a) == 0)
        return true;
    const std::vector<const SFileItem*> left = ByName(a);
    const std::vector<const SFileItem*> right = ByName(b);
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i]->Name != right[i]->Name || left[i]->IsFolder() != right[i]->IsFolder() ||
            !same(left[i], right[i]))
            return false;
    }
    return true;
}

}  // namespace

SListingSums SumListing(const SFileItemVector* entries)
{
    SListingSums sums;
    if (!entries)
        return sums;
    for (const SFileItem* entry : *entries) {
        const uint64_t name = NameHash(entry);
        // An entry's facts are mixed into one value before they are added: summed apart, two files
        // that swapped times or sizes would give the same total.
        uint64_t whole = Mix(name ^ entry->LastWrite64());
        if (!entry->IsFolder()) {
            whole = Mix(whole ^ static_cast<uint64_t>(entry->Size));
            sums.HasFile = true;
        }
        // Unsigned sums wrap around without harm, and unlike XOR they do not let two equal entries
        // cancel out.
        sums.Names += name;
        sums.Whole += whole;
        ++sums.Count;
    }
    return sums;
}

bool SameListing(const SFileItemVector* a, const SFileItemVector* b)
{
    return SameEntries(a, b, [](const SFileItem* x, const SFileItem* y) {
        return x->LastWrite64() == y->LastWrite64() && (x->IsFolder() || x->Size == y->Size);
    });
}

bool SameNames(const SFileItemVector* a, const SFileItemVector* b)
{
    return SameEntries(a, b, [](const SFileItem*, const SFileItem*) { return true; });
}
