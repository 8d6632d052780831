/*
 * Waits for the platform to report a user id, downloads one small JSON reply and puts its cancel
 * limit into class-wide values. The manager is a short-lived worker: init makes it and subscribes
 * it, DownLoadNow starts the routine, and the routine destroys the kept object at its end. The
 * values are static, so readers still see them once that object is gone.
 */
#include "shop/iap/TheUniquePayManager.h"

#include <exception>
#include <stdexcept>

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "shop/iap/WWWObject.h"

void TheUniquePayManager::init() {
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("TheUniquePayManager");
    world.keepAcrossScenes(node);
    TheUniquePayManager& manager = node.add<TheUniquePayManager>();
    Obj = eng::Ref<eng::Node>(node);
    if (_instance && _instance.get() != &manager) {
        world.destroy(node);
        return;
    }
    _instance = eng::Ref<TheUniquePayManager>(manager);
    // The handler captures nothing and looks the manager up when the event fires, so a call
    // without a manager does nothing.
    manager.downloadId_ = Corvala::getUserIdHandler().subscribe([] {
        if (TheUniquePayManager* m = _instance.get()) m->DownLoadNow();
    });
}

TheUniquePayManager& TheUniquePayManager::instance() {
    if (!Obj || !_instance) init();
    return *_instance.get();
}

void TheUniquePayManager::onDestroy() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(downloadId_, 0));
}

void TheUniquePayManager::DownLoadNow() {
    // Leaving the event first makes this a one-time handler: a second user-id event starts no
    // second download here.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(downloadId_, 0));
    startRoutine(DownloadRoutine(eng::Ref<TheUniquePayManager>(*this)), "uniquepay");
}

eng::Routine TheUniquePayManager::DownloadRoutine(eng::Ref<TheUniquePayManager> self) {
    WWWObject request{std::string(URL)};
    co_yield eng::NextFrame{};
    co_yield request.DownLoadData();
    if (request.Error() == "timeout") CDebugLog::instance().CDLog("---------- timeout");
    if (!request.Succeeded()) {
        CDebugLog::instance().CDLog("TheUniquePayManager download   the unique pay data   failed: " +
                                    request.Error());
    } else {
        CDebugLog::instance().CDLog("TheUniquePayManager pay data:" + request.Text());
        LoadData(request.Text());
    }
    // Reached after success and failure alike; self is tested because the manager may have gone
    // while the routine waited.
    if (self && Obj) eng::World::current().destroy(*Obj.get());
}

void TheUniquePayManager::LoadData(std::string_view text) {
    try {
        const std::optional<MyJsonData::Json> reply = MyJsonData::Parse(text);
        if (!reply) throw std::invalid_argument("the reply is not a JSON object");
        // A refusal by the server is not treated as damage: the earlier values stay and nothing is
        // logged here.
        if (MyJsonData::GetInt(*reply, "code") != 0) return;
        const MyJsonData::Json* data = MyJsonData::GetList(*reply, "data");
        if (!data) throw std::invalid_argument("the reply holds no data list");
        for (const MyJsonData::Json& entry : *data) {
            const MyJsonData::Json* cancelNum = MyJsonData::Find(entry, "cancelNum");
            if (!cancelNum) continue;
            if (!cancelNum->is_string() && !cancelNum->is_number())
                throw std::invalid_argument("cancelNum is not a value");
            // Both 3 and "3" are accepted, as each becomes text before it is parsed.
            const std::string t =
                cancelNum->is_string() ? cancelNum->get<std::string>() : MyJsonData::TextForm(*cancelNum);
            const std::optional<int32_t> n = Globals::TryParseInt(t);
            if (!n) throw std::invalid_argument("Input string was not in a correct format: " + t);
            // The last entry wins: limits 3 and then 5 leave 5. If the second were "x", the throw
            // would leave 3 in place with haveData already true.
            cancelTime = *n;
            haveData = true;
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string("unique exception") + e.what());
    }
}

void TheUniquePayManager::ResetForTests() {
    if (Obj) eng::World::current().destroyNow(*Obj.get());
    Obj.reset();
    _instance.reset();
    cancelTime = 0;
    haveData = false;
}
