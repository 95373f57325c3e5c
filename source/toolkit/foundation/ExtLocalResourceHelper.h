// While one of these lives, resources load from the toolkit's own module:
// the toolkit's cursors and images are found there even when the
// application has made another module (a language module) its resource
// module. The handle it replaced comes back when it goes out of scope.
#pragma once
#include <afxwin.h>

class CExtLocalResourceHelper {
public:
    CExtLocalResourceHelper();
    virtual ~CExtLocalResourceHelper();

    // Puts the saved resource handle back; only the first call does.
    void Restore();

private:
    CExtLocalResourceHelper(const CExtLocalResourceHelper&) = delete;
    CExtLocalResourceHelper& operator=(const CExtLocalResourceHelper&) = delete;

    enum : BYTE { flagRestored = 0x01 };

    HINSTANCE m_hSavedResourceHandle;
    BYTE m_nFlags;
};
