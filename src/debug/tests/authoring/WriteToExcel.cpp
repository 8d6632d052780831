/*
 * Builds the item table as text by matching analytics item names against the character and board
 * enums, then hands it to the atomic file writer.
 */
#include "debug/tests/authoring/WriteToExcel.h"

#include "data/store/EnumNames.h"
#include "debug/tests/authoring/AtomicFile.h"
#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/Strings.h"

std::string WriteToExcel::TableText() {
    std::string text;
    for (const auto& [name, id] : EventLog::propsId()) {
        if (const auto character = Tovrik::Common::EnumFromExactName<Characters::CharacterType>(name))
            text += name + ":" + Strings::Get(std::string(Characters::characterData.Get(*character).name)) +
                    ":" + std::to_string(id) + "\n";
        // Not an else: a name found in both enums gives two lines, the character's first.
        if (const auto board = Tovrik::Common::EnumFromExactName<Rovurirediz::BoardType>(name))
            text += name + ":" + Strings::Get(std::string(Rovurirediz::boardData.Get(*board).name)) + ":" +
                    std::to_string(id) + "\n";
    }
    // The extra line end leaves a blank line after the entries.
    return text + "\n";
}

bool WriteToExcel::SaveToExcel(const std::string& folder, std::string& error) {
    // The folder must exist already, as the writer creates no directories.
    if (!authoring::WriteFileAtomically(folder + "/" + FILE_NAME, TableText(), error)) return false;
    eng::Log::info("store data ok!");
    return true;
}
