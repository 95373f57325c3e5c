// The node tree of the ribbon test harness: a file node with its items, a
// quick access collection of three buttons and three tab pages ("Home",
// "Insert", "View"). "Home" holds eight groups:
//   0 Clipboard  a large Paste and three small buttons
//   1 Font       a tool group of two rows (the first ends at a flagged rule,
//                the second holds a separator)
//   2 Styles     a combo field
//   3 Paragraph  two buttons and a dialog launcher
//   4 Quick      an in-ribbon gallery, rules 300@10 and 1@8
//   5 Shapes     a gallery with the default rules
//   6 Note       a label
//   7 Editing    three buttons, collapse level 8
#pragma once
#include "ExtRibbonNodes.h"

#include <memory>

namespace ribbonharness {

// Command ids of the harness tree.
enum : UINT {
    // Values without an initialiser count up from the one before, so inserting an id shifts every
    // later id of its block. Each block starts at an explicit number, and the gaps keep the blocks
    // apart.
    idRoot = 0,
    idTabHome = 41000,
    idTabInsert,
    idTabView,
    // Groups run from 41010 to 41019. The last two belong to the "Insert" and "View" pages, the
    // others to "Home".
    idGroupClipboard = 41010,
    idGroupFont,
    idGroupStyles,
    idGroupParagraph,
    idGroupQuick,
    idGroupShapes,
    idGroupNote,
    idGroupEditing,
    idGroupInsertTables,
    idGroupViewZoom,
    // Commands run from 41100 to 41123, which leaves 41124 to 41199 free before the file items
    // begin.
    idPaste = 41100,
    idCut,
    idCopy,
    idFormatPainter,
    idBold,
    idItalic,
    idUnderline,
    idAlignLeft,
    idAlignCenter,
    idAlignRight,
    idStyleCombo,
    idBullets,
    idNumbering,
    idParagraphLauncher,
    idQuickGallery,
    idShapesGallery,
    idNoteLabel,
    idFind,
    idReplace,
    idSelect,
    idTable,
    idPicture,
    idZoomIn,
    idZoomOut,
    idFileNew = 41200,
    idFileOpen,
    idFileSave,
    idFileExit,
    // Separate from idFileSave although both nodes read "Save", so a lookup by command id can tell
    // the two apart.
    idQuickSave = 41300,
    idQuickUndo,
    idQuickRedo,
};

// A small button's rules: one-line small from level 10, icon only from 7.
inline void SetSmallRules(CExtRibbonNode& node)
{
    // With the test paint manager, "Cut" at size 1 measures 22 + 3 * 6 = 40 wide, and at size 0 it
    // is 22 wide whatever its text.
    CArray<DWORD, DWORD> rules;
    rules.Add(CExtRibbonNode::MakeLevelRule(10, 1));
    rules.Add(CExtRibbonNode::MakeLevelRule(7, 0));
    node.SetLevelRules(rules);
}

// Takes the rules in the order given; the callers here list the highest level first.
inline void SetRules(CExtRibbonNode& node, std::initializer_list<DWORD> list)
{
    CArray<DWORD, DWORD> rules;
    for (DWORD dwRule : list)
        rules.Add(dwRule);
    node.SetLevelRules(rules);
}

// A command node under a parent (the parent owns it).
inline CExtRibbonNode* AddCommand(CExtCustomizeCmdTreeNode* pParent, UINT nCmdId, LPCTSTR strText,
                                  DWORD dwFlags = 0)
{
    // One id and one text fill all the id and text parameters, so a test finds the same value
    // whichever of them the toolkit reads.
    CExtRibbonNode* pNode = new CExtRibbonNode(nCmdId, nCmdId, NULL, dwFlags, strText, strText, strText);
    pParent->InsertNode(NULL, pNode);
    return pNode;
}

// TNode has to be named by the caller, while Args are deduced by value. A bare NULL or 0 would be
// deduced as an integer and could not become a pointer inside the constructor call, which is why
// callers cast NULL to the node pointer type.
template <class TNode, class... Args>
TNode* AddNode(CExtCustomizeCmdTreeNode* pParent, Args... args)
{
    TNode* pNode = new TNode(args...);
    pParent->InsertNode(NULL, pNode);
    return pNode;
}

// Only pRoot owns anything; the other pointers look into its tree and dangle once the root is
// destroyed. The unique_ptr makes the struct movable but not copyable, and a move leaves the
// pointers valid because the nodes stay where they are on the heap.
struct RibbonTestTree {
    std::unique_ptr<CExtRibbonNode> pRoot;
    CExtRibbonNodeFile* pFile = NULL;
    CExtRibbonNodeQuickAccessButtonsCollection* pQuickAccess = NULL;
    CExtRibbonNodeTabPageCollection* pTabs = NULL;
    CExtRibbonNodeTabPage* pPages[3] = {NULL, NULL, NULL};
    // The eight groups of "Home" in order (group 1 is the tool group).
    CExtRibbonNode* pHomeGroups[8] = {};
    // The same node as pHomeGroups[1], kept under its own type.
    CExtRibbonNodeToolGroup* pFontTools = NULL;
    // This pointer and the next three name items inside groups 3, 4, 5 and 6, not the groups
    // themselves.
    CExtRibbonNodeDialogLauncher* pLauncher = NULL;
    CExtRibbonNodeGallery* pQuickGallery = NULL;
    CExtRibbonNodeGallery* pShapesGallery = NULL;
    CExtRibbonNodeLabel* pLabel = NULL;
};

// The harness tree with "Home" selected.
inline RibbonTestTree BuildRibbonTestTree()
{
    RibbonTestTree t;
    t.pRoot.reset(new CExtRibbonNode(idRoot, idRoot, NULL, 0, _T("Ribbon")));
    CExtRibbonNode* pRoot = t.pRoot.get();

    t.pFile = AddNode<CExtRibbonNodeFile>(pRoot, (CExtCustomizeCmdTreeNode*)NULL);
    AddCommand(t.pFile, idFileNew, _T("New"));
    AddCommand(t.pFile, idFileOpen, _T("Open"));
    AddCommand(t.pFile, idFileSave, _T("Save"));
    AddCommand(t.pFile, idFileExit, _T("Exit"));

    t.pQuickAccess = AddNode<CExtRibbonNodeQuickAccessButtonsCollection>(pRoot, (CExtCustomizeCmdTreeNode*)NULL);
    AddCommand(t.pQuickAccess, idQuickSave, _T("Save"));
    AddCommand(t.pQuickAccess, idQuickUndo, _T("Undo"));
    AddCommand(t.pQuickAccess, idQuickRedo, _T("Redo"));

    t.pTabs = AddNode<CExtRibbonNodeTabPageCollection>(pRoot, (CExtCustomizeCmdTreeNode*)NULL);
    const UINT pageIds[3] = {idTabHome, idTabInsert, idTabView};
    LPCTSTR pageTexts[3] = {_T("Home"), _T("Insert"), _T("View")};
    for (int i = 0; i < 3; i++)
        t.pPages[i] = AddNode<CExtRibbonNodeTabPage>(t.pTabs, pageIds[i], (CExtCustomizeCmdTreeNode*)NULL,
                                                     pageTexts[i], (DWORD)0);
    // Selected only after the loop, when the page at index 0 exists.
    t.pTabs->SetSelectedPageIndex(0);
    CExtRibbonNodeTabPage* pHome = t.pPages[0];
    // Bound to the "Home" page; groups for the other pages call AddNode directly.
    const auto group = [pHome](UINT nId, LPCTSTR strText) {
        return AddNode<CExtRibbonNodeGroup>(pHome, nId, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0, strText,
                                            (DWORD)0);
    };

    CExtRibbonNodeGroup* pClipboard = group(idGroupClipboard, _T("Clipboard"));
    // Gets no rules here, unlike its three neighbours, so it keeps those its node starts with.
    AddCommand(pClipboard, idPaste, _T("Paste"));
    for (UINT nId : {idCut, idCopy, idFormatPainter})
        SetSmallRules(*AddCommand(pClipboard, nId, nId == idCut ? _T("Cut") : nId == idCopy ? _T("Copy") : _T("Painter")));

    t.pFontTools = AddNode<CExtRibbonNodeToolGroup>(pHome, idGroupFont, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                    _T("Font"), (DWORD)0);
    for (UINT nId : {idBold, idItalic, idUnderline, idAlignLeft, idAlignCenter, idAlignRight}) {
        // The underline button ends the first row; a separator stands
        // before the right alignment.
        const DWORD dwFlags = nId == idAlignRight ? (DWORD)CExtCustomizeCmdTreeNode::nodeFlagGroupStart : 0u;
        // All six tools share the one-letter text "T", so text length cannot make their widths
        // differ; tests tell them apart by id.
        CExtRibbonNode* pTool = AddCommand(t.pFontTools, nId, _T("T"), dwFlags);
        // The third argument flags the rule for the underline button alone. In the test metrics a
        // flagged size 0 is 1024, which measures like size 1: 22 + 6 = 28 wide, against 22 for the
        // other five.
        SetRules(*pTool, {CExtRibbonNode::MakeLevelRule(10, 0, nId == idUnderline)});
    }

    CExtRibbonNodeGroup* pStyles = group(idGroupStyles, _T("Styles"));
    CExtRibbonNode* pCombo = AddCommand(pStyles, idStyleCombo, _T("Style"), CExtCustomizeCmdTreeNode::nodeKindComboField);
    SetRules(*pCombo, {CExtRibbonNode::MakeLevelRule(10, 1)});

    CExtRibbonNodeGroup* pParagraph = group(idGroupParagraph, _T("Paragraph"));
    SetSmallRules(*AddCommand(pParagraph, idBullets, _T("Bullets")));
    SetSmallRules(*AddCommand(pParagraph, idNumbering, _T("Numbering")));
    t.pLauncher = AddNode<CExtRibbonNodeDialogLauncher>(pParagraph, idParagraphLauncher,
                                                        (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0);

    CExtRibbonNodeGroup* pQuick = group(idGroupQuick, _T("Quick Styles"));
    t.pQuickGallery = AddNode<CExtRibbonNodeGallery>(pQuick, idQuickGallery, (CExtCustomizeCmdTreeNode*)NULL,
                                                     (DWORD)0, _T("Quick Styles"), _T("Quick Styles"),
                                                     _T("Quick Styles"), (LPARAM)0);
    // A size above 2 is itself the width in the test metrics, so the first rule gives 300 by 66.
    // The second gives a small button with text: 22 + 12 * 6 = 94 by 22.
    SetRules(*t.pQuickGallery, {CExtRibbonNode::MakeLevelRule(10, 300), CExtRibbonNode::MakeLevelRule(8, 1)});

    CExtRibbonNodeGroup* pShapes = group(idGroupShapes, _T("Shapes"));
    // No SetRules call follows, so this gallery covers the default rules while the one above
    // covers explicit ones.
    t.pShapesGallery = AddNode<CExtRibbonNodeGallery>(pShapes, idShapesGallery, (CExtCustomizeCmdTreeNode*)NULL,
                                                      (DWORD)0, _T("Shapes"), _T("Shapes"), _T("Shapes"),
                                                      (LPARAM)0);

    CExtRibbonNodeGroup* pNote = group(idGroupNote, _T("Note"));
    t.pLabel = AddNode<CExtRibbonNodeLabel>(pNote, idNoteLabel, (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                            _T("Ready"), (DWORD)0);

    CExtRibbonNodeGroup* pEditing = group(idGroupEditing, _T("Editing"));
    // Level 8 lies above the 7 at which the buttons below turn icon only, so going down the levels
    // the collapse threshold comes while they still have their text size.
    pEditing->SetCollapseLevel(8);
    SetSmallRules(*AddCommand(pEditing, idFind, _T("Find")));
    SetSmallRules(*AddCommand(pEditing, idReplace, _T("Replace")));
    SetSmallRules(*AddCommand(pEditing, idSelect, _T("Select")));

    // The order must match the group numbers listed at the top, since tests index pHomeGroups by
    // them. A further group needs this array, the loop bound and the member's size changed
    // together.
    CExtRibbonNode* groups[8] = {pClipboard, t.pFontTools, pStyles, pParagraph, pQuick, pShapes, pNote, pEditing};
    for (int i = 0; i < 8; i++)
        t.pHomeGroups[i] = groups[i];

    CExtRibbonNodeGroup* pTables = AddNode<CExtRibbonNodeGroup>(t.pPages[1], idGroupInsertTables,
                                                                (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                                _T("Tables"), (DWORD)0);
    // Both buttons keep their nodes' default rules, whereas the zoom buttons below get the small
    // ones.
    AddCommand(pTables, idTable, _T("Table"));
    AddCommand(pTables, idPicture, _T("Picture"));
    CExtRibbonNodeGroup* pZoom = AddNode<CExtRibbonNodeGroup>(t.pPages[2], idGroupViewZoom,
                                                              (CExtCustomizeCmdTreeNode*)NULL, (DWORD)0,
                                                              _T("Zoom"), (DWORD)0);
    SetSmallRules(*AddCommand(pZoom, idZoomIn, _T("Zoom In")));
    SetSmallRules(*AddCommand(pZoom, idZoomOut, _T("Zoom Out")));
    // Ownership of the root passes to the caller, who must keep the result alive as long as
    // anything refers to its nodes.
    return t;
}

} // namespace ribbonharness
