#pragma once
// The live picture of the first-purchase bonus character, for the components that show it (the main
// menu's bonus button): the setup's template is a menu avatar, and once it stands, the avatar becomes
// the bonus character, its power-up props hidden, playing the idle clip in unscaled time.
//
// Ownership: a value embedded in the component that shows it; the character model is a link into the
// instance the base setup made (gone when the instance is released).
#include <memory>

#include "engine/anim/Clip.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Picture.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/RenderTextureSetupBase.h"

class CharacterModel;

namespace UI::RenderTexture {

class FirstPurchaseBonusRenderTextureSetup : public RenderTextureSetupBase {
  public:
    FirstPurchaseBonusRenderTextureSetup() = default;
    // The settings only, as the base copies.
    FirstPurchaseBonusRenderTextureSetup(const FirstPurchaseBonusRenderTextureSetup& o)
        : RenderTextureSetupBase(o), _firstPurchaseBonusIdleAnimation(o._firstPurchaseBonusIdleAnimation) {}
    FirstPurchaseBonusRenderTextureSetup& operator=(const FirstPurchaseBonusRenderTextureSetup&) = default;

    std::shared_ptr<const eng::Clip> _firstPurchaseBonusIdleAnimation;
    // The rendered instance's character model, set by OnSetup.
    eng::Ref<CharacterModel> _characterModel;

// A field of the base setup, set from the layout as one of this record's.
#define FPB_SETUP_FIELD(member)                                                                          \
    ::eng::field<FirstPurchaseBonusRenderTextureSetup>(                                                  \
        #member, static_cast<decltype(RenderTextureSetupBase::member) FirstPurchaseBonusRenderTextureSetup::*>( \
                     &RenderTextureSetupBase::member))
    ENG_RECORD(FirstPurchaseBonusRenderTextureSetup, FPB_SETUP_FIELD(_texture), FPB_SETUP_FIELD(_position),
               FPB_SETUP_FIELD(_rotation), FPB_SETUP_FIELD(_scale), FPB_SETUP_FIELD(_prefab),
               FPB_SETUP_FIELD(_modelStage),
               ENG_FIELD(FirstPurchaseBonusRenderTextureSetup, _firstPurchaseBonusIdleAnimation))
#undef FPB_SETUP_FIELD

    // The links of a copy made with its owner's clone.
    void remapReferences(const eng::CloneMap& map);

  protected:
    void OnSetup() override;
};

}  // namespace UI::RenderTexture
