#include "ui/wardrobe/WardrobeAvatar.h"

#include "meta/models/CharacterModel.h"

namespace WardrobeAvatar {

void ShowOnRunner(Characters::CharacterType character, int themeIndex) {
    const auto record = Characters::Find(character);
    if (!record || record->modelName.empty()) return;
    if (CharacterModel* runner = CharacterModel::Runner()) {
        runner->ChangeCharacterModel(record->modelName, themeIndex, false, false, false, false);
        return;
    }
    // No run is loaded: remember the choice as the last one shown, as a model swap would.
    CharacterModel::currentModelName = record->modelName;
    CharacterModel::currentOutfit = themeIndex;
}

}  // namespace WardrobeAvatar
