/*
 * Turns text numbers into the strings shown to the user, from two tables that are searched front
 * to back. GetLangString asks FindLoadedText, then FindBuiltInText, and ends with a fixed text, so
 * it does not return null. The loaded entries and the language name are shared by the whole
 * process: AddLoadedText and SetLoadedLanguageName fill them, FreeLanguageTable empties them.
 * Lookups hand out pointers into the loaded table instead of copies, so none of those may be kept
 * across FreeLanguageTable.
 */
#include "LangStrings.h"

#include <deque>

namespace {

// Points at string literals, which last as long as the program, so a pointer to a built-in text
// stays valid even after FreeLanguageTable.
struct SBuiltInText {
    int32_t Id;
    const wchar_t* Text;
};

// The built-in English texts; the last entry has no text.
const SBuiltInText kBuiltInTexts[] = {
    {0, L"Synchronize"},
    {1, L"Sync"},
    {2, L"Back up"},
    {3, L"Organize"},
    {4, L"Schedule"},
    {5, L"Options"},
    {6, L"Online Help"},
    {7, L"About"},
    {8, L"Max number of tabs reached"},
    {9, L"Are you sure you want to close"},
    {10, L"To start choose Left and Right folders then click Process"},
    {11, L"Cancelled, to resume click Sync"},
    {12, L"Cancelled, to resume click Back up"},
    {13, L"Differences"},
    {14, L"Required (L : R)"},
    {15, L"Applying..."},
    {16, L"Processing..."},
    {17, L"Total"},
    {18, L"Elapsed:"},
    {19, L"ETA:"},
    {20, L"Path"},
    {21, L"L"},
    {22, L"R"},
    {23, L"Browse"},
    {24, L"Settings"},
    {25, L"Process"},
    {26, L"Apply"},
    {27, L"Stop"},
    {28, L"File Name"},
    {29, L"Size"},
    {30, L"File Count"},
    {31, L"Modified"},
    {32, L"Type"},
    {33, L"Size (L : R)"},
    {34, L"Diffs"},
    {35, L"File Count (L : R)"},
    {36, L"Modified (L : R)"},
    {37, L"State"},
    {38, L"CRC (L : R)"},
    {39, L"Path is empty"},
    {40, L"Left folder is empty"},
    {41, L"Right folder is empty"},
    {42, L"Log View"},
    {43, L"Secs"},
    {44, L"Mins"},
    {45, L"Hr"},
    {46, L"Ready"},
    {47, L"Tasks"},
    {48, L"Working..."},
    {49, L"Processing folder"},
    {50, L"Moving: "},
    {51, L"done"},
    {52, L"skipped"},
    {53, L"Completed"},
    {54, L"Total Time"},
    {55, L"Skip this file"},
    {56, L"cancelled"},
    {57, L"to"},
    {58, L"Moving"},
    {59, L"Moving"},
    {60, L"Copying"},
    {61, L"Deleting"},
    {62, L"Deleting"},
    {63, L"Renaming file"},
    {64, L"Renaming folder"},
    {65, L"Creating folder"},
    {66, L"Creating ZIP file"},
    {67, L"Compressing file"},
    {68, L"Right only"},
    {69, L"Left only"},
    {70, L"Newer on left"},
    {71, L"Older on left"},
    {72, L"No change"},
    {73, L"Conflict: folder on right"},
    {74, L"Conflict: file on right"},
    {75, L"Bigger on right"},
    {76, L"Smaller on right"},
    {77, L"No change"},
    {78, L"Exception"},
    {79, L"Different"},
    {80, L"CRC Different"},
    {81, L"Nothing selected"},
    {82, L"Choose Source Folders:"},
    {83, L"Choose Destination Folders:"},
    {84, L"General"},
    {85, L"Advanced"},
    {86, L"Rules"},
    {87, L"Exceptions"},
    {88, L"Times"},
    {89, L"Logging"},
    {90, L"1-Way Synchronization"},
    {91, L"Custom"},
    {92, L"Do nothing"},
    {93, L"Copy file from right to left"},
    {94, L"Copy file from left to right"},
    {95, L"Delete left file"},
    {96, L"Delete right file"},
    {97, L"Newer on left"},
    {98, L"Newer on right"},
    {99, L"Yes"},
    {100, L"No"},
    {101, L"Regex"},
    {102, L"Day"},
    {103, L"Everyday"},
    {104, L"Sunday"},
    {105, L"Monday"},
    {106, L"Tuesday"},
    {107, L"Wednesday"},
    {108, L"Thursday"},
    {109, L"Friday"},
    {110, L"Saturday"},
    {111, L"From"},
    {112, L"To"},
    {113, L"Every"},
    {114, L"'To' time must be later than 'From' time"},
    {115, L"End Time must be later than Start Time"},
    {116, L"Interval cannot be less than two seconds"},
    {117, L"Untitled"},
    {118, L"Errors"},
    {119, L"Destination"},
    {120, L"Source"},
    {121, L"Last Run"},
    {122, L"Manual"},
    {123, L"Real Time"},
    {124, L"Run Type"},
    {125, L"Task"},
    {126, L"More Info"},
    {127, L"Quillmere"},
    {128, L"Scheduled"},
    {129, L"Cannot synchronize nested folders"},
    {130, L"A parent folder is already in the list"},
    {131, L"A subfolder is already in the list"},
    {132, L"Path is not a folder"},
    {133, L"Size Required"},
    {134, L"Left Folder"},
    {135, L"Right Folder"},
    {136, L"New Task"},
    {137, L"Changes will be applied after Quillmere is restarted, restart now?"},
    {138, L"N/A"},
    {139, L"2-Way Synchronization"},
    {140, L"File deletion is currently disabled, would you like to temporarily enable it?"},
    {141, L"Action"},
    {142, L"View"},
    {143, L"all"},
    {144, L"differences"},
    {145, L"One of your folders is on a removable drive. Would you like to start this task automatically when drive(s) become available?"},
    {146, L"Commands"},
    {147, L"Loading..."},
    {148, L"New Folder"},
    {149, L"Connecting to "},
    {150, L"Left and right folders cannot be the same"},
    {151, L"files/folders"},
    {152, L"SFTP"},
    {153, L"FTP"},
    {154, L"Google Drive"},
    {155, L"DropBox"},
    {156, L"OneDrive"},
    {157, L"authorization error"},
    {158, L"Invalid Regex"},
    {165, L"Analyzing..."},
    {166, L"copy to right"},
    {167, L"copy to left"},
    {168, L"delete left"},
    {169, L"delete right"},
    {170, L"delete both"},
    {171, L"exceptions"},
    {172, L"All"},
    {173, L"Edit Label"},
    {174, L"Are you sure you want to delete this task?"},
    {175, L"Are you sure you want to delete this label and all its tasks?"},
    {176, L"Unknown Error"},
    {177, L"New Label"},
    {178, L"Change Label"},
    // Why the compare held an item back from every action (179 stays unused).
    {180, L"Unreadable folder"},
    {181, L"Folder link"},
    {182, L"Path too long"},
    {183, L"Names differ only in case"},
    {184, L"Equal names"},
    {185, L"Conflict: same time, other size"},
    {186, L"Name not UTF-8"},
    {187, L"Name kept for the program"},
    {188, L"Same as a folder that stays"},
    // The banner's headline over why a run could not go on.
    {189, L"Process failed"},
    {190, L"Sync stopped"},
    {191, L"Back up stopped"},
    {0, nullptr},
};

// A deque keeps earlier texts where they are while the table is filled.
std::deque<SLangEntry>& LoadedTable()
{
    // Built on the first call, so the table is ready however early another part of the program
    // asks for it. Entries must not move once added: a short std::wstring can keep its characters
    // inside itself, and moving it would change the address already given out by c_str.
    static std::deque<SLangEntry> table;
    return table;
}

std::wstring& LanguageName()
{
    static std::wstring name;
    return name;
}

}  // namespace

const wchar_t* FindLoadedText(int32_t id)
{
    // Goes in the order of adding and stops at the first match, so a later entry with the same id
    // stays in the table but is not reached. An entry whose text is empty still counts as found:
    // the result points to an empty string, not null, and GetLangString then does not turn to the
    // English text.
    for (const SLangEntry& entry : LoadedTable()) {
        if (entry.Id == id)
            return entry.Text.c_str();
    }
    return nullptr;
}

const wchar_t* FindBuiltInText(int32_t id)
{
    // The end is known by the null Text, not by the id: 0 is a real id ("Synchronize") and the
    // closing entry carries 0 too. Ids missing from the table, such as 160, run to that entry and
    // give nullptr.
    for (const SBuiltInText* t = kBuiltInTexts; t->Text; ++t) {
        if (t->Id == id)
            return t->Text;
    }
    return nullptr;
}

const wchar_t* GetLangString(int32_t id)
{
    if (const wchar_t* loaded = FindLoadedText(id))
        return loaded;
    if (const wchar_t* builtIn = FindBuiltInText(id))
        return builtIn;
    // Reached for an id in neither table; with no file loaded, 160 ends here.
    return L"N/A";
}

// Looks at the entries only: a file that gave a language name but no text lines still counts as
// not loaded.
bool HasLoadedTexts() { return !LoadedTable().empty(); }

// Adds without looking for the id. Loading a second file on top of a first therefore leaves the
// first one's texts winning, unless FreeLanguageTable runs in between.
void AddLoadedText(int32_t id, const std::wstring& text) { LoadedTable().push_back(SLangEntry{id, text}); }

// Gives a reference to the shared string itself, so a caller that needs the name after the next
// set or free must copy it.
const std::wstring& LoadedLanguageName() { return LanguageName(); }

// Replaces the earlier name, so with several names in a file the last one stays, while for texts
// the first one does.
void SetLoadedLanguageName(const std::wstring& name) { LanguageName() = name; }

void FreeLanguageTable()
{
    // The swap hands all entries to a temporary that dies at the end of this statement, taking
    // their memory with it. Lookups then find the built-in texts again.
    std::deque<SLangEntry>().swap(LoadedTable());
    LanguageName().clear();
}

BOOL CALLBACK TranslateChildText(HWND child, LPARAM)
{
    // Serves only to tell whether the control has a text. A longer text is cut to 126 characters
    // and a closing 0, which does not change the answer.
    wchar_t current[127] = {0};
    if (GetWindowTextW(child, current, 127) > 0) {
        // A control with id 1 looks for text 2001. Without a loaded entry it keeps the text it
        // has, since there is no built-in text to fall back on here.
        if (const wchar_t* text = FindLoadedText(GetDlgCtrlID(child) + kLangControlIdOffset))
            SetWindowTextW(child, text);
    }
    // FALSE would end the enumeration and leave the remaining controls untranslated.
    return TRUE;
}
