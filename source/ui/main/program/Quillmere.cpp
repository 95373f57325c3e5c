// Quillmere's application object. The program starts through the framework's
// entry point; the application class grows here as the main window's parts land.
#include <afxwin.h>

namespace {
CWinApp theApp;
}
