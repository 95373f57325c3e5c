// A colour as the skins' tables write it (0xBBGGRR), for failure messages.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

namespace skintest {

inline std::string ColorText(COLORREF clr)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "0x%06lX", (unsigned long)clr);
    return sz;
}

}  // namespace skintest
