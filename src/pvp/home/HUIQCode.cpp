/*
 * Hides the QR picture on each enable, requests its texture if the switch is on, and shows it from
 * the callback; the app icon is set at once, whatever the switch says.
 */
#include "pvp/home/HUIQCode.h"

#include <memory>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "online/platform/HCDNResourcer.h"
#include "ui/framework/widgets/SmallWidgets.h"

void HUIQCode::onEnable() {
    // Hidden before the request, so a picture left from an earlier showing is not seen while the
    // new texture is awaited.
    if (_imgQCode) _imgQCode->node().activate(false);
    if (OnlineSettings::instance().isRealPVPQCodeEnable()) {
        // The texture may come after a download: the widget is looked up again when it does.
        HCDNResourcer::instance().LoadQCode(
            [self = eng::Ref<HUIQCode>(this)](const std::shared_ptr<const eng::Texture2D>& texture) {
                HUIQCode* w = self.get();
                // A widget hidden in the meantime is left alone: its next onEnable asks for the
                // texture again.
                if (w == nullptr || !texture || !w->node().isActiveInTree() || w->_imgQCode == nullptr)
                    return;
                w->_imgQCode->texture = texture;
                w->_imgQCode->node().activate(true);
            });
    }
    if (_imgAppIcon)
        if (const HUIResourcer* table = HUIResourcer::instance()) _imgAppIcon->texture = table->GetIcon();
}

void HUIQCode::remapReferences(const eng::CloneMap& map) {
    _imgQCode = map.map(_imgQCode);
    _imgAppIcon = map.map(_imgAppIcon);
}

void HUIQCode::registerType() {
    eng::TypeRegistry::add<HUIQCode>("HUIQCode",
                                     {ENG_FIELD(HUIQCode, _imgQCode), ENG_FIELD(HUIQCode, _imgAppIcon)});
}
