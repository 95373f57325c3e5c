/*
 * Gives a name its characters, as a heap copy made by Own or as a copy in an arena, and orders
 * names by content. Both ways copy first, then call Free, then store the new pointer.
 */
#include "ItemName.h"

#include <cstring>

#include "ItemArena.h"

CItemName& CItemName::operator=(const CItemName& other)
{
    if (this != &other)
        Own(other.data(), other.size());
    return *this;
}

CItemName& CItemName::operator=(const std::wstring& text)
{
    Own(text.data(), text.size());
    return *this;
}

CItemName& CItemName::operator=(const wchar_t* text)
{
    Own(text, text ? std::char_traits<wchar_t>::length(text) : 0);
    return *this;
}

bool CItemName::SetInArena(CItemArena& arena, const wchar_t* text, size_t length)
{
    const wchar_t* copy = arena.CopyText(text, length);
    if (!copy)
        return false;
    // Runs only once the copy exists, so a failed copy leaves the old name whole. It also clears
    // m_owned, which keeps delete[] away from the arena's characters.
    Free();
    m_text = copy;
    m_length = static_cast<uint32_t>(length);
    return true;
}

int CItemName::compare(const wchar_t* text, size_t length) const
{
    const size_t common = m_length < length ? m_length : length;
    const int order = common ? std::char_traits<wchar_t>::compare(data(), text, common) : 0;
    if (order != 0)
        return order;
    // With equal common characters the shorter one sorts first: "ab" against "abc" gives -1.
    return m_length < length ? -1 : (m_length > length ? 1 : 0);
}

void CItemName::Own(const wchar_t* text, size_t length)
{
    // The copy is made before the old text goes: text may point into it.
    wchar_t* copy = nullptr;
    if (length > 0) {
        copy = new wchar_t[length + 1];
        std::memcpy(copy, text, length * sizeof(wchar_t));
        copy[length] = 0;
    }
    Free();
    m_text = copy;
    m_length = static_cast<uint32_t>(length);
    m_owned = copy != nullptr;
}

void CItemName::Free()
{
    if (m_owned)
        delete[] m_text;
    m_text = nullptr;
    m_length = 0;
    m_owned = false;
}
