// The four sides a tab strip can sit on, and their names for failure
// messages.
#pragma once

namespace tabsides {

enum TabSide { top, bottom, left, right };
const char* const kTabSideNames[] = {"top", "bottom", "left", "right"};

}  // namespace tabsides
