#pragma once
// The engine's named layer numbers, resolved once by name. An unknown name leaves -1 and logs.
#include <memory>
#include <string_view>

class Layers {
  public:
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
