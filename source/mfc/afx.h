// The framework layer without windows: objects, strings, geometry,
// collections, files and archives, exceptions, synchronisation and dates.
// Window classes live in afxwin.h, which includes this header.
#pragma once
#include "AfxDefs.h"
#include "AfxObject.h"
#include "AfxException.h"
#include "AfxString.h"
#include "AfxStringA.h"
#include "AfxGeometry.h"
#include "AfxModule.h"
#include "AfxFile.h"
#include "AfxMemFile.h"
#include "AfxSharedFile.h"
#include "AfxStreamFile.h"
#include "AfxArchive.h"
#include "AfxElements.h"
#include "AfxArray.h"
#include "AfxList.h"
#include "AfxMap.h"
#include "AfxCollections.h"
#include "AfxTypedPtr.h"
