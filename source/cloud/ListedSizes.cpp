/*
 * Keeps sizes under a hash of server and path: Remember stores or replaces one, and Take hands it
 * out once and forgets it.
 */
#include "ListedSizes.h"

void CListedSizes::Remember(const std::string& server, const std::string& folderPath, const std::string& name,
                            uint64_t size)
{
    // The parts are joined as they are, so folderPath must end in '/' to match the path given to
    // Take.
    m_sizes[KeyOf(server, folderPath + name)] = size;
}

bool CListedSizes::Take(const std::string& server, const std::string& path, uint64_t& size)
{
    const auto found = m_sizes.find(KeyOf(server, path));
    if (found == m_sizes.end())
        return false;
    size = found->second;
    m_sizes.erase(found);
    return true;
}

uint64_t CListedSizes::KeyOf(const std::string& server, const std::string& path)
{
    // 64-bit FNV-1a over the server, a NUL, and the path with runs of '/'
    // taken as one.
    uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](char c) {
        // The cast keeps bytes above 0x7F from being sign-extended into the upper bits.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    };
    for (char c : server) add(c);
    add('\0');
    char previous = '\0';
    for (char c : path) {
        if (c != '/' || previous != '/')
            add(c);
        previous = c;
    }
    return hash;
}
