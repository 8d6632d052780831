#pragma once
// Dresses an avatar in one outfit version: fetches the outfit's asset part, builds the body, head and
// outfit materials for the device's performance level, swaps meshes, and places the outfit's props on
// the rig. Every asset request is answered before it returns, and the steps rely on that order.
//
// Props are placed only where the game shows them (the screens and popups of PropScreens() and
// PropPopups(), the race's match popup, the collect popup); the prop of the outfit's specialAsset1 is
// placed whenever the caller asks for it, and one such prop exists at a time for all avatars.
//
// Ownership: a component on the avatar root. It owns the outfit part's object, the prop objects of its
// own list and the materials it made, and destroys them (materials at the next outfit arrival or with
// the component). The shared list of specialAsset1 props is owned by the class. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/models/CharacterBundleParts.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class CharacterRig;

class CharacterCustomization : public eng::Script {
  public:
    static constexpr const char* PropsFolder = "Prefabs/CharacterSpecialProps/";
    static constexpr const char* MissingOutfitWarning =
        "Could not find customization for character by the name:- ";

    CharacterCustomization() = default;
    CharacterCustomization(const CharacterCustomization& o) : eng::Script(o) {}
    ~CharacterCustomization() override;

    void Customize(const std::string& name, int customizedVersion, eng::MeshRenderer* model,
                   eng::MeshRenderer* outfitMesh, eng::MeshRenderer* headMesh, CharacterRig* characterRig,
                   bool useSpecialAsset, bool deleteSpecialAsset, bool forceLOD0, bool useAssetInGameUI);

    // Destroys the recorded props, then the outfit part last received, and forgets it.
    void DeleteSpecialAssets();
    // Destroys at once every prop of the shared specialAsset1 list.
    static void DeleteSpecialAssets2();
    // Destroys the body, head and outfit materials this component made.
    void DestroyMaterials();

    eng::MeshRenderer* OutfitRenderer() const { return outfitRenderer.get(); }
    // The outfit last received; none before the first arrival.
    const CharacterCustomizationBundle::OutfitInfo* OutfitInfo() const;
    const std::string& CurrentCharacterName() const { return currentCharacterName; }
    int CurrentCharacterVersion() const { return currentCharacterVersion; }
    std::size_t SpecialAssetCount() const { return specialAssets.size(); }
    static std::size_t SharedSpecialAssetCount();

    // Whether the gated props flag keeps its value: the top screen or the front popup shows props, or
    // the race's match popup or the collect popup is up.
    static bool PropsAllowedHere();
    // The same for a given top screen and front popup.
    static bool PropsAllowed(const std::string& topScreen, const std::string& topPopup);
    static const std::vector<std::string_view>& PropScreens();
    static const std::vector<std::string_view>& PropPopups();

    void onDestroy() override;
    static void registerType();

  private:
    void OnOutfitArrived(CharacterCustomizationBundle* part, CharacterRig* rig, bool useSpecialAsset,
                         bool deleteSpecialAsset, bool forceLOD0, bool useAssetInGameUI,
                         eng::MeshRenderer* model, eng::MeshRenderer* headMesh);
    void OnBodyMaterial(std::shared_ptr<eng::Material> mat, eng::MeshRenderer* model,
                        eng::MeshRenderer* headMesh);
    void PlaceProps(const CharacterCustomizationBundle::OutfitInfo& outfit, CharacterRig& rig,
                    bool deleteSpecialAsset);

    eng::Ref<eng::MeshRenderer> outfitRenderer;
    std::string currentCharacterName;
    int currentCharacterVersion = -1;
    std::vector<eng::Ref<eng::Node>> specialAssets;
    // The props of specialAsset1, one list for every avatar.
    static inline std::vector<eng::Ref<eng::Node>> specialAssets2;
    std::vector<std::shared_ptr<eng::Material>> customMaterials, headMaterials, cachedMaterials;
    eng::Ref<CharacterCustomizationBundle> _characterCustomizationBundle;
    // A part whose object went keeps its outfit readable until the next arrival.
    CharacterCustomizationBundle::OutfitInfo _outfit;
    bool _hasOutfit = false;
    // The props of the current outfit are placed (until DeleteSpecialAssets).
    bool _propsPlaced = false;
};
