// The menu bar hosts' message map and the MDI child's run-time class,
// defined once for the test programs that use the header.
#include "MenuBarTestFrame.h"

namespace menubartest {

BEGIN_MESSAGE_MAP(CMenuBarTestFrame, CFrameWnd)
ON_COMMAND_RANGE(0x8201, 0x8260, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(0x8201, 0x8260, OnUpdateRange)
ON_REGISTERED_MESSAGE(CExtMenuControlBar::g_nMsgPrepareSystemMenu, OnPrepareSystemMenu)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestMdiChild, CMDIChildWnd)

} // namespace menubartest
