// Documents and views: the program has none. These are the least the frame
// and toolkit code needs to name them: kind tests, null answers, the
// templates' accelerator tables and a recent-file list for menus.
#pragma once
#include "AfxWnd.h"
#include "AfxCollections.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

// What a frame is made from; always passed as NULL by the program.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;
    CCreateContext()
        : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL), m_pLastView(NULL),
          m_pCurrentFrame(NULL)
    {
    }
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() {}
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    // Never an in-place item: nothing is embedded.
    virtual void* GetInPlaceActiveItem(CWnd*) { return NULL; }

protected:
    CString m_strTitle;
};

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return NULL; }
};

// Print preview never runs.
class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate() : m_hMenuShared(NULL), m_hAccelTable(NULL) {}
    ~CDocTemplate() override;
    HMENU m_hMenuShared;
    HACCEL m_hAccelTable;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
};

class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)
public:
    ~CDocManager() override;
    void AddDocTemplate(CDocTemplate* pTemplate) { m_templateList.AddTail(pTemplate); }
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }

protected:
    // Owned: deleted with the manager.
    CPtrList m_templateList;
};

// Recent files shown in a menu: the newest first, no path twice.
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = 0);
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The entry as a menu shows it: the file name alone when the file lies
    // in lpszCurDir (its first nCurDir characters), else the path; empty
    // for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;

protected:
    int m_nSize;
    CString* m_arrNames;
};
