// The gallery's message maps,
// defined once for the test programs that use the header.
#include "GalleryFrame.h"

namespace skingallery {

BEGIN_MESSAGE_MAP(CGalleryPanel, CWnd)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CGalleryFrame, CFrameWnd)
ON_COMMAND_RANGE(0x9400, 0x96FF, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(0x9400, 0x96FF, OnUpdateRange)
END_MESSAGE_MAP()

} // namespace skingallery
