// The sounds the menus asked the sound player for, in order (install
// RecordSound as the player's sound function).
#pragma once

#include <vector>

namespace menusounds {

inline std::vector<int> g_sounds;
inline void RecordSound(int nKind) { g_sounds.push_back(nKind); }

}  // namespace menusounds
