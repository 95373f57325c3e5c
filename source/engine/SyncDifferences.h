// The differences of a compare counted again from the items as they are now:
// what every folder row and the banner show after the user has changed
// actions (an item excluded, or given back the task's settings). The same
// numbers the compare counts, from the same rules, so that the counts agree
// whatever the order of the changes:
// - a file differs when it is on one side only, or when a pair differs (the
//   pair counts on its left file); a pair or a file one of the task's
//   exceptions or the user leaves out (action 6) is no difference;
// - a folder on one side only, or standing against a file of its name,
//   differs in its files no one leaves out, and at least in itself (the run
//   makes it); so does a folder acted on as a whole;
// - what the scan held back (an unreadable folder, a link, a name that
//   cannot be told apart) is a difference no action settles;
// - a left folder of a pair counts the differences of both its own tree and
//   its match's, a right folder those of its own tree; an excluded folder
//   counts none, and nothing below it is done.
#pragma once
#include "FileItem.h"
#include "SyncItem.h"

// Sets DiffCount and ExcludedCount (the files left out below) of every
// folder of both trees, those inside folders on one side only too, and the
// counters' DiffCount. Nothing else changes.
void RecountDifferences(SFileItemVector& left, SFileItemVector& right, SSyncCounters& counters);

// The items inside a folder the compare did not look into (on one side
// only, or standing against a file of its name) take the folder's result,
// side and action, as the apply and the results would take them later: what
// the user then does to them starts from the decision the run would carry
// out, and giving them back the task's settings gives back that decision.
void TakeFolderDecisions(SFileItemVector& items);

// An item the run leaves out by choice (an exception or the user's
// Exclude), as opposed to one the scan held back: no difference.
bool LeftOutOfTheRun(const SSyncItem* item);
