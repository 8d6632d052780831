/*
 * Supplies square portraits of characters and boards, either loaded from image files or rendered
 * from 3D models, and keeps them by type. The GetRTTextrue methods answer from the kept pictures
 * or the files and never start a render. Queued renders go from InRTCameraViewToTextrue through
 * QueuedRender to RTCameraViewToTextrue. They share one anchor and one camera, so isStartRender
 * serves as their lock; StartRTTexture lowers it and StopRTTexture raises it.
 */
#include "ui/wardrobe/RTManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/SDebug.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/FireBoardRound.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

// The manager that Instance answers: null before the first awake, and replaced when a later
// manager awakes.
eng::Ref<RTManager> registered;

// Far below the track and the menu stages, so no other camera sees a portrait model.
constexpr eng::Vec3 kOwnStagePosition{0, -30000, 0};

void Pose(eng::Node& n, eng::Vec3 position, eng::Vec3 euler, float scale) {
    n.xform().setLocalPosition(position);
    n.xform().setLocalRotation(eng::Quat::euler(euler));
    n.xform().setLocalScale({scale, scale, scale});
}

}  // namespace

// Copies the settings and the cache lists and nothing else. The kept pictures, the render flags
// and the manager's own anchor and camera start fresh, so a clone never destroys nodes that belong
// to its source.
RTManager::RTManager(const RTManager& o)
    : eng::Script(o),
      CacheCharactersList(o.CacheCharactersList),
      CacheRovuriredizList(o.CacheRovuriredizList),
      characterTexturePath(o.characterTexturePath),
      hoverboardTexturePath(o.hoverboardTexturePath),
      renderCamera(o.renderCamera) {}

void RTManager::remapReferences(const eng::CloneMap& map) {
    renderCamera = map.map(renderCamera.get());
}

void ListRTData::Clear() {
    dicChars.clear();
    dicRovurirediz.clear();
    textureCharForMe.reset();
    textureHoverboardForMe.reset();
    isNeedRT2CharacterForMe = isNeedRT2HoverboardForMe = false;
    // A model that is already gone reads as null and is skipped, but its texture is released all
    // the same.
    for (RTData& d : listRTData) {
        if (eng::Node* model = d.rtModel_.get()) {
            model->xform().setLocalPosition({1e8f, 1e8f, 1e8f});
            model->activate(false);
            model->world().destroyNow(*model);
        }
        d.rtTexture_.reset();
    }
    listRTData.clear();
    isRTruning = false;
}

RTManager* RTManager::Instance() {
    return registered.get();
}

void RTManager::awake() {
    registered = this;
    // The camera draws only when a render calls it.
    if (eng::Camera* cam = RenderCamera(); cam && cam != _ownCamera.get()) cam->setEnabled(false);
}

void RTManager::onDestroy() {
    // Only the registered manager clears the entry, so destroying an older one does not unregister
    // its successor.
    if (registered.get() == this) registered = nullptr;
    // Both nodes were created in the world, not under this manager's node, so they have to be
    // destroyed by hand. An anchor or camera borrowed from a controller is left alone.
    if (eng::Node* a = _ownAnchor.get()) world().destroy(*a);
    if (eng::Camera* c = _ownCamera.get()) world().destroy(c->node());
}

void RTManager::onApplicationPause(bool paused) {
    if (paused) return;
    // A render cut short by the pause must not hold the queue for ever.
    SDebug::Log("RTManager: back from the background, the render queue is released", &node());
    isStartRender = false;
}

std::shared_ptr<const eng::Texture2D> RTManager::LoadPortrait(const std::string& folder,
                                                              std::string_view name) const {
    if (name.empty()) return nullptr;
    // Folder and name are joined without a separator, so the folder must bring its own: "a/" and
    // "b" give "a/b", while "a" and "b" give "ab". The load takes the path without an extension.
    const std::string path = folder + std::string(name);
    // A missing portrait is an ordinary case (most types have none): asked quietly first.
    if (!eng::Resources::exists(path, ".png") && !eng::Resources::exists(path, ".jpg")) return nullptr;
    return eng::Texture2D::load(path);
}

// Answers before it returns, or not at all: with no portrait file onFinish is never called, so a
// caller must not wait for it. A miss is not remembered, and the next request looks for the file
// again.
void RTManager::GetRTTextrue_Character(Characters::CharacterType type, const OnPicture& onFinish) {
    if (auto it = listRTCharacter.find(type); it != listRTCharacter.end()) {
        if (onFinish) onFinish(it->second);
        return;
    }
    auto picture = LoadPortrait(characterTexturePath, NameOf(type));
    if (!picture) return;
    listRTCharacter.emplace(type, picture);
    if (onFinish) onFinish(std::move(picture));
}

void RTManager::GetRTTextrue_BoardType(Rovurirediz::BoardType type, const OnPicture& onFinish) {
    // This map also receives the boards rendered by RTCameraViewToTextrue, so a board without a
    // file can be answered from here once its render is done.
    if (auto it = listRTHoverboard.find(type); it != listRTHoverboard.end()) {
        if (onFinish) onFinish(it->second);
        return;
    }
    auto picture = LoadPortrait(hoverboardTexturePath, NameOf(type));
    if (!picture) return;
    listRTHoverboard.emplace(type, picture);
    if (onFinish) onFinish(std::move(picture));
}

void RTManager::GetRTTextrue(const RTData& d, const OnPicture& onFinish) {
    // Type 1 is a character; every other value is treated as a board.
    if (d.rtType_ == 1)
        GetRTTextrue_Character(d.characterType_, onFinish);
    else
        GetRTTextrue_BoardType(d.hoverboardType_, onFinish);
}

void RTManager::ShowPortraits(Characters::CharacterType c, Rovurirediz::BoardType b, ui::Picture* character,
                              ui::Picture* board) {
    // Both types go into each job, and the kind decides which one is read. A target without a
    // portrait keeps its present texture and active state.
    for (auto [kind, target] : {std::pair{1, character}, std::pair{2, board}}) {
        if (!target) continue;
        RTData job;
        job.rtType_ = kind;
        job.characterType_ = c;
        job.hoverboardType_ = b;
        GetRTTextrue(job, [picture = eng::Ref<ui::Picture>(target)](auto texture) {
            if (!texture || !picture) return;
            picture->texture = std::move(texture);
            picture->node().activate(true);
        });
    }
}

void RTManager::StartRTTexture() {
    SDebug::Log("RTManager StartRTTexture~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", &node());
    isStartRender = false;
    CanStartRender = true;
}

void RTManager::StopRTTexture() {
    SDebug::Log("RTManager StopRTTexture~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", &node());
    // Raising the lock makes a request that arrives after the stop wait and retry. Stopping the
    // routines can also cut a render short before it lowers the lock itself; StartRTTexture does
    // that later.
    isStartRender = true;
    CanStartRender = false;
    stopAllRoutines();
}

void RTManager::CacheRtData() {
    startRoutine(CacheData(), "CacheData");
}

void RTManager::CacheTextrue() {
    startRoutine(StartCacheTextrue(), "StartCacheTextrue");
}

void RTManager::RTCurrentCharacter() {
    RTData d;
    d.rtType_ = 1;
    d.characterType_ = currentCharacter;
    startRoutine(RTCameraViewToTextrue(std::move(d), [](std::shared_ptr<const eng::Texture2D>) {}),
                 "RTCameraViewToTextrue");
}

void RTManager::RTCurrentHoverboard() {
    RTData d;
    d.rtType_ = 2;
    d.hoverboardType_ = currentHoverboard;
    startRoutine(RTCameraViewToTextrue(std::move(d), [](std::shared_ptr<const eng::Texture2D>) {}),
                 "RTCameraViewToTextrue");
}

void RTManager::InRTCameraViewToTextrue(RTData d, OnPicture onFinish) {
    startRoutine(QueuedRender(std::move(d), std::move(onFinish)), "InRTCameraViewToTextrue");
}

// Resets the model to the anchor's origin at scale 1, so a caller's own Pose has to come after
// this call or it would be lost. The layer is set on the whole tree because the camera made here
// draws just the portrait layer.
eng::Node& RTManager::PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer) {
    HTransformUtil::SetLayerRecursively(model, layer);
    model.setParent(&anchor, false);
    Pose(model, eng::Vec3::zero(), eng::Vec3::zero(), 1.0f);
    return model;
}

// The controller's anchor comes first. The fallback is created once, far from the other scenes,
// and then reused for later portraits.
eng::Node& RTManager::PortraitAnchor() {
    if (UIModelController* models = UIModelController::Instance())
        if (eng::Node* a = models->RT3DAnchor.get()) return *a;
    if (eng::Node* a = _ownAnchor.get()) return *a;
    eng::Node& a = world().create("RT3DAnchor");
    a.xform().setPosition(kOwnStagePosition);
    a.setLayer(kPortraitLayer);
    _ownAnchor = &a;
    return a;
}

// Looks in order for the assigned camera, the screen controller's and the one made by an earlier
// render. The answer is null until one of them exists, and RTCameraViewToTextrue takes that as its
// cue to create one.
eng::Camera* RTManager::RenderCamera() {
    if (eng::Camera* c = renderCamera.get()) return c;
    if (UIScreenController* screens = UIScreenController::Instance())
        if (screens->Camera3DRT) return screens->Camera3DRT;
    return _ownCamera.get();
}

eng::Routine RTManager::CacheData() {
    co_yield eng::ScaledSeconds{1.0f};
    // Only types not yet listed are appended, so a second CacheRtData adds no duplicates and
    // entries already present keep their place at the front.
    for (Characters::CharacterType c : Characters::characterOrder)
        if (std::find(CacheCharactersList.begin(), CacheCharactersList.end(), c) == CacheCharactersList.end())
            CacheCharactersList.push_back(c);
    for (Rovurirediz::BoardType b : Rovurirediz::boardOrder)
        if (std::find(CacheRovuriredizList.begin(), CacheRovuriredizList.end(), b) ==
            CacheRovuriredizList.end())
            CacheRovuriredizList.push_back(b);
    // The lock has to be down before the requests start, or they would all wait and retry.
    StartRTTexture();
    startRoutine(StartCacheTextrue(), "StartCacheTextrue");
    SDebug::Log("CacheCharactersList count:" + std::to_string(CacheCharactersList.size()) +
                    " CacheRovuriredizList:" + std::to_string(CacheRovuriredizList.size()),
                &node());
}

eng::Routine RTManager::StartCacheTextrue() {
    if (!CanStartRender) co_yield eng::NextFrame{};
    co_yield eng::ScaledSeconds{0.1f};
    const auto ignore = [](std::shared_ptr<const eng::Texture2D>) {};
    // Loops over a copy because the routine sleeps inside the loop: CacheData may append to the
    // member list meanwhile, which could invalidate the iterators.
    for (Characters::CharacterType c : std::vector<Characters::CharacterType>(CacheCharactersList)) {
        if (listRTCharacter.contains(c)) continue;
        RTData d;
        d.rtType_ = 1;
        d.characterType_ = c;
        InRTCameraViewToTextrue(std::move(d), ignore);
        // This pause spaces the requests out but does not wait for a render to finish; the lock in
        // QueuedRender does that. Ten requests are handed over in about 0.6 seconds, however long
        // their renders take.
        co_yield eng::ScaledSeconds{0.06f};
    }
    for (Rovurirediz::BoardType b : std::vector<Rovurirediz::BoardType>(CacheRovuriredizList)) {
        if (listRTHoverboard.contains(b)) continue;
        RTData d;
        d.rtType_ = 2;
        d.hoverboardType_ = b;
        InRTCameraViewToTextrue(std::move(d), ignore);
        co_yield eng::ScaledSeconds{0.06f};
    }
}

eng::Routine RTManager::QueuedRender(RTData d, OnPicture onFinish) {
    // While another render holds the lock, the job is passed to a new routine after 0.1 seconds
    // and this one ends. Waiting jobs poll independently, so the first to wake after the release
    // goes next, not necessarily the oldest.
    if (isStartRender) {
        co_yield eng::ScaledSeconds{0.1f};
        InRTCameraViewToTextrue(std::move(d), std::move(onFinish));
        co_return;
    }
    // Raised before the render routine starts, because that routine may first wait a frame, and
    // another request could slip in during the gap.
    isStartRender = true;
    startRoutine(RTCameraViewToTextrue(std::move(d), std::move(onFinish)), "RTCameraViewToTextrue");
}

// Spreads one portrait over several frames: prepare the camera and empty the anchor, build and
// pose the model, then render and copy the pixels. The job and callback are taken by value because
// they must outlive the caller across the waits.
eng::Routine RTManager::RTCameraViewToTextrue(RTData d, OnPicture onFinish) {
    if (!CanStartRender) co_yield eng::NextFrame{};
    isStartRender = true;
    co_yield eng::EndOfFrame{};

    eng::Node& anchor = PortraitAnchor();
    if (!RenderCamera()) {
        eng::Node& n = world().create("PortraitCamera");
        eng::Camera& cam = n.add<eng::Camera>();
        cam.fieldOfView = 60.0f;
        cam.nearClip = 1.0f;
        cam.farClip = 1000.0f;
        // A mask with the single bit of the portrait layer: for layer 5 it would be 1 << 5 = 32.
        // Models on other layers are not drawn.
        cam.cullingMask = 1u << kPortraitLayer;
        cam.setEnabled(false);
        _ownCamera = &cam;
    }
    auto target = std::make_shared<eng::RenderTarget>(kPortraitSize, kPortraitSize, 24);
    if (eng::Camera* cam = RenderCamera()) {
        cam->clearFlags = eng::CameraClear::SolidColor;
        // Alpha 0 keeps the area around the model transparent in the RGBA picture.
        cam->backgroundColor = eng::Color32{49, 77, 121, 0};
        cam->targetTexture = target;
    }
    {
        // A finished portrait's model stays under the anchor until the next render removes it
        // here. The children are collected first because destroying them changes the list being
        // walked.
        std::vector<eng::Node*> old;
        for (const auto& c : anchor.children())
            if (!c->isDestroyed()) old.push_back(c.get());
        for (eng::Node* n : old) world().destroyNow(*n);
    }
    co_yield eng::EndOfFrame{};

    eng::Ref<eng::Node> model;
    if (d.rtType_ == 1) {
        const auto row = Characters::Find(d.characterType_);
        CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
        if (row && factory) {
            // The factory answers before it returns: the anchor is still the one cleared above.
            factory->GetEventScreenModel(row->modelName, 0, [&](eng::Node* built) {
                if (!built) return;
                built->activate(true);
                PlaceModelUnderAnchor(*built, anchor, kPortraitLayer);
                // The camera made above sees about 231 units of height at distance 200 (2 x 200 x
                // tan 30), from -115 to 115. The model's origin at -150 therefore lies below the
                // lower edge of the picture.
                Pose(*built, {0, -150, 200}, {0, 180, 0}, 30);
                model = built;
            });
        }
    } else {
        const auto row = Rovurirediz::Find(d.hoverboardType_);
        HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
        if (row && factory)
            if (eng::Node* built = factory->GetHoverboardModelPreview(std::string(row->boardModelName),
                                                                      d.hoverboardType_, false, 0)) {
                built->activate(true);
                PlaceModelUnderAnchor(*built, anchor, kPortraitLayer);
                model = built;
            }
        if (model && d.hoverboardType_ == Rovurirediz::BoardType::fireBoard) {
            std::vector<FireBoardRound*> found;
            model->findAllInTree(found, true);
            // Held as refs because a frame passes before they are used; a ring destroyed in that
            // time is skipped.
            std::vector<eng::Ref<FireBoardRound>> rings(found.begin(), found.end());
            // The rings choose their look as they start: the portrait's single fire comes after that.
            co_yield eng::EndOfFrame{};
            for (const eng::Ref<FireBoardRound>& r : rings)
                if (FireBoardRound* ring = r.get()) ring->SetOneFire();
            if (eng::Node* built = model.get()) Pose(*built, {122, 250.6f, 70}, {26.7f, -164.2f, 1.3f}, 100);
        } else if (eng::Node* built = model.get()) {
            Pose(*built, {0, -10, 0}, {58, -148, 10}, 20);
        }
    }
    d.rtModel_ = model;
    co_yield eng::EndOfFrame{};

    auto picture =
        std::make_shared<eng::Texture2D>(kPortraitSize, kPortraitSize, eng::TextureFormat::RGBA32, false);
    if (eng::Camera* cam = RenderCamera()) {
        // Only the manager's own camera is moved to the anchor, and on each render, since the
        // anchor in use can change. A borrowed camera keeps the place its scene gave it.
        if (cam == _ownCamera.get()) {
            eng::Node& a = PortraitAnchor();
            cam->node().xform().setPosition(a.xform().position());
            cam->node().xform().setRotation(a.xform().rotation());
        }
        // The target is compared because the camera is shared across the waits: if it has been
        // given another target since, that one is neither rendered into nor taken away here.
        if (cam->targetTexture == target) cam->render();
        // The picture holds the pixels from here on: the target goes at once instead of piling up one
        // per portrait.
        if (cam->targetTexture == target) cam->targetTexture = nullptr;
    }
    // Copies the whole target, which has the same size as the picture; apply then makes the copied
    // pixels usable for drawing.
    picture->readPixels(*target, 0, 0, target->width(), target->height(), 0, 0);
    picture->apply();
    target.reset();
    // Every board picture is kept, also one that shows only the clear colour because its model could
    // not be built; character pictures are not.
    if (d.rtType_ != 1) listRTHoverboard.emplace(d.hoverboardType_, picture);
    if (onFinish) onFinish(picture);
    co_yield eng::EndOfFrame{};
    // The lock falls a frame after the answer, and a job waiting in QueuedRender can then take its
    // turn. If the routine is stopped before this point, StartRTTexture or the return from the
    // background lowers it.
    isStartRender = false;
}

void RTManager::registerType() {
    // The cache lists are not registered as fields; CacheData fills them at run time.
    eng::TypeRegistry::add<RTManager>(
        "RTManager", {ENG_FIELD(RTManager, renderCamera), ENG_FIELD(RTManager, characterTexturePath),
                      ENG_FIELD(RTManager, hoverboardTexturePath)});
}
