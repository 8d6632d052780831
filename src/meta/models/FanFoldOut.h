#pragma once
// The two fan props of outfits: a folded and an open fan on the right hand. FanFoldOut opens by
// itself _flipTime seconds (game time) after its set-up; FanFoldOut_diaochan only follows the outfit's
// idle clip, whose animation events reach PlayFoldOut and PlayFoldIn through ChangeCharacters. In the
// character-name event popup (alternateSetup) both show the open fan at once.
//
// Ownership: components of the outfit's prop template; the renderers are links into it, and the
// opening routine runs on the prop and ends with it.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterCustomizationProp.h"

class FanFoldOut : public CharacterCustomizationProp {
  public:
    FanFoldOut() = default;
    FanFoldOut(const FanFoldOut& o);
    void remapReferences(const eng::CloneMap& m) override;
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;

    float _flipTime = 0.2f;
    eng::Ref<eng::MeshRenderer> _foldIn, _foldOut;

  private:
    eng::Routine Open();
};

class FanFoldOut_diaochan : public CharacterCustomizationProp {
  public:
    FanFoldOut_diaochan() = default;
    FanFoldOut_diaochan(const FanFoldOut_diaochan& o);
    void remapReferences(const eng::CloneMap& m) override;
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
    void PlayFoldOut();
    void PlayFoldIn();
    void onDisable() override { stopAllRoutines(); }

    // Template values kept with the prop; the prop's own timing comes from the clip's events.
    float _flipTime = 0.2f, _foldOutlipTime = 0.2f, _foldInlipTime = 0.2f;
    eng::Ref<eng::MeshRenderer> _foldIn, _foldOut;
};
