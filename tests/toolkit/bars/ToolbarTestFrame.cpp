// The toolbar host's message map,
// defined once for the test programs that use the header.
#include "ToolbarTestFrame.h"

namespace bartest {

BEGIN_MESSAGE_MAP(CToolbarTestFrame, CFrameWnd)
ON_COMMAND_RANGE(kCmdFirst, kCmdLast, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(kCmdFirst, kCmdLast, OnUpdateRange)
END_MESSAGE_MAP()

} // namespace bartest
