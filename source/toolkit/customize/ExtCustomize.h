// The customization classes as far as the toolkit's start-up needs them:
// the site's messages and the command tree node, screen tip and key tip as
// creatable shells. The customization issue gives them their behaviour.
#pragma once
#include <afxwin.h>
#include "AfxMap.h"

class CExtCustomizeSite {
public:
    static UINT g_nMsgQueryCustomizeSite;
    static UINT g_nMsgAssignAccelTable;
    static UINT g_nMsgSyncAccelTable;
    static UINT g_nMsgSyncContent;
    static UINT g_nMsgDelayCustomization;
};

class CExtCustomizeCmdTreeNode : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdTreeNode)
public:
    CExtCustomizeCmdTreeNode() {}
};

class CExtCustomizeCmdScreenTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdScreenTip)
public:
    CExtCustomizeCmdScreenTip() {}
};

class CExtCustomizeCmdKeyTip : public CObject {
    DECLARE_SERIAL(CExtCustomizeCmdKeyTip)
public:
    CExtCustomizeCmdKeyTip() {}
};

// Window to customize site, filled by the sites.
extern CMap<HWND, HWND, CExtCustomizeSite*, CExtCustomizeSite*> g_mapExtCustomizeSites;
