// Copying and loading the customize objects (nodes and tips) through the
// framework's archive.
#pragma once
#include <afxwin.h>

// A copy of a serializable object: stored into a memory file, then loaded
// into a new object of the same run-time class. Any exception gives NULL.
CObject* ExtCustomizeCloneObject(const CObject* pObject);

// An archive may hold, where an object is expected, a reference to an object
// it loaded before. A node or a tip must never adopt such an object: it is
// owned already, or is one of the loading node's own ancestors. So objects
// to be owned are read with ExtCustomizeReadOwnedObject, which accepts only
// an object made by this very read (of the given base), and every class
// read that way calls ExtCustomizeNoteObjectLoading(this) first thing when
// its Serialize loads. A null record, a reference or another class is an
// archive exception.
CObject* ExtCustomizeReadOwnedObject(CArchive& ar, const CRuntimeClass* pBaseClass);
void ExtCustomizeNoteObjectLoading(CObject* pObject);
