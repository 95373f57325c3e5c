/*
 * Hands each request to the browse dialog whose address travels in lParam, so that dialog has to
 * outlive the requests still queued for this thread.
 */
#include "WinThreadLoad.h"

#include "DlgBrowse.h"

IMPLEMENT_DYNCREATE(CWinThreadLoad, CWinThread)

BEGIN_MESSAGE_MAP(CWinThreadLoad, CWinThread)
ON_THREAD_MESSAGE(WM_LOADER_LIST_FOLDER, OnLoadFolder)
ON_THREAD_MESSAGE(WM_LOADER_CREATE_FOLDER, OnCreateFolder)
END_MESSAGE_MAP()

BOOL CWinThreadLoad::InitInstance() { return TRUE; }

void CWinThreadLoad::OnLoadFolder(WPARAM key, LPARAM dialog) { reinterpret_cast<CDlgBrowse*>(dialog)->LoadFolder(key); }

void CWinThreadLoad::OnCreateFolder(WPARAM, LPARAM dialog) { reinterpret_cast<CDlgBrowse*>(dialog)->CreateRemoteFolder(); }
