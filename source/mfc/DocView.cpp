// The document, view and template stand-ins.
#include "AfxDocView.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CPreviewView, CView)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocTemplate::~CDocTemplate()
{
    // The template owns both handles and frees them here.
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

CDocManager::~CDocManager()
{
    // The manager owns its templates: GetNext moves pos on, the template is deleted, and RemoveAll
    // later drops the stale pointers without following them.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos != NULL;)
        delete (CDocTemplate*)m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
}
