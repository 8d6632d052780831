#pragma once
// The engine's named layer numbers, resolved once by name. An unknown name leaves -1 and logs.
//
// The game's own layer names and numbers live in one table here (kGameLayers); RegisterEngineLayers
// hands them to the engine, which content files and collision masks then resolve by name.
#include <memory>
#include <span>
#include <string_view>

class Layers {
  public:
    struct NamedLayer {
        int number;
        std::string_view name;
    };
    // The game's layers, 8 and up (0..7 are the engine's built-in ones, "Default" among them).
    static std::span<const NamedLayer> GameLayers();
    // Names every game layer in the engine that does not know the name yet. Idempotent; run at
    // start-up before content is loaded (Instance does it on first use as well).
    static void RegisterEngineLayers();

    // Resolves every field anew from the engine's current names.
    static void Init();
    static Layers& Instance();
    // -1 (after an error line) when the engine knows no such layer.
    static int FindLayer(std::string_view name);

    int Default, Hit, HitBounceOnly, Unremovable, Character, Guard, Pickup, Background, TutorialTrigger,
        TrackEvent, TrackEventTrigger, SkateparkSetPiece, _3DGUI, CELEBRATION, _2DGUI, _2DOVERLAY,
        _2DOVERLAYCLIP, Ramp, RealPVP, _RENDERTEXTURE;

    struct Key {
      private:
        friend class Layers;
        Key() = default;
    };
    explicit Layers(Key);

  private:
    inline static std::unique_ptr<Layers> _instance;
};
