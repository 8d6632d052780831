#pragma once
// Handler of the TV promotion feature. The promotion's flags live on the profile; the three callbacks
// are kept for the screens that will call them and do nothing yet.
class TVDataHandler {
  public:
    static TVDataHandler& Instance() {
        static TVDataHandler instance;
        return instance;
    }
    void PlayerLevel2CallBack() {}
    void OtherDayFrontUIFirstShowCallBack() {}
    void UITVPopup() {}

  private:
    TVDataHandler() = default;
};
