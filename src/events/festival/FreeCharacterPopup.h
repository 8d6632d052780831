#pragma once
// "FreeCharacterPopup": the free trial's offer. The trial character stands beside its name and the
// time left of the offer ("hh:mm:ss"); the button plays the trial's rewarded video, and a finished
// video starts the trial. The popup closes itself once the offer's hour is over, so it closes at once
// unless a trial started within the last hour. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "ui/front/CharacterPopup.h"

namespace ui {
class Label;
}

class FreeCharacterPopup : public CharacterPopup {
    ENG_MESSAGES(FreeCharacterPopup, M("OnClickFreePlay", &FreeCharacterPopup::OnClickFreePlay))
  public:
    // Where the character stands from the popup's anchor.
    static inline const eng::Vec2 kModelOffset{10.8f, 37.4f};

    ui::Label* m_characterNameLabel = nullptr;
    ui::Label* m_timeLabel = nullptr;

    void OnClickFreePlay();
    void OnVideoSuccess(const std::string& id);
    void OnVideoFailed(const std::string& id);
    void OnVideoAdFinished(bool, int) {}
    bool playingVideo() const { return m_playingVideo; }

    void Show() override;
    void Hide() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void StopListening();
    bool m_playingVideo = false;
    eng::ScopedConnection finished_, failed_;
};
