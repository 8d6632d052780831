#pragma once
// The item table dump for the spreadsheet: one line per character and board of the analytics item-id
// table, "name:localised name:id" (colon-separated despite the file's ".csv"). An authoring tool, run
// from tools/ (velmor-authoring export-items); the game never calls it.
#include <string>

class WriteToExcel {
  public:
    static constexpr const char* FILE_NAME = "test.csv";

    // The dump's text: for each entry (name, id) of EventLog::propsId in the table's order, a line for a
    // character type of that exact name and one for a board type of that exact name; other names none.
    // The text ends with a line end.
    static std::string TableText();
    // Writes TableText() to "<folder>/test.csv" (replacing it whole) and logs "store data ok!". False,
    // with the reason, when the file cannot be written; an earlier file is then kept as it was.
    static bool SaveToExcel(const std::string& folder, std::string& error);
};
