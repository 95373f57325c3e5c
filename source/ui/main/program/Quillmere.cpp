// Quillmere's application object. It exists before the framework's entry
// point runs; the framework then calls its InitInstance.
#include "KMRViewerApp.h"

namespace {
CKMRViewerApp theApp;
}
