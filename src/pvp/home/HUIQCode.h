#pragma once
// The QR code and app icon of the race's share pictures: the QR picture shows only when the online
// switch allows it and its texture has arrived; the app icon is the build's own.
//
// Ownership: the pictures are layout widgets below this component; the texture download is the CDN
// resourcer's and calls back only while this widget is still alive and shown.
#include "engine/core/Script.h"

namespace ui {
class Picture;
}

class HUIQCode : public eng::Script {
  public:
    ui::Picture* _imgQCode = nullptr;
    ui::Picture* _imgAppIcon = nullptr;

    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
