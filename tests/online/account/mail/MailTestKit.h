#pragma once
// The mail tests' common ground: a fresh profile and store, a game server on loopback, and frames
// stepped until a reply has been handled.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/mail/MailManager.h"
#include "online/account/mail/UserMailManager.h"
#include "online/platform/Corvala.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace mailtest {

using testkit::HttpStub;

class MailFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        MailManager::ResetForTests();
        UserMailManager::ResetForTests();
        Corvala::getUserIdHandler().clear();
        Globals::BaseUrlOverride = stub.url();
        Globals::hasSIM = true;
        PlayerInfo::Instance().corvalaUserId("u1");
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Globals::hasSIM = false;
        Corvala::getUserIdHandler().clear();
        MailManager::ResetForTests();
        UserMailManager::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
        PlayerInfo::Reset();
    }
    static MailManager& store() { return MailManager::Instance(); }
    // Frames until done() holds (bounded in real time).
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // A few frames for replies that should change nothing.
    void settle() {
        for (int i = 0; i < 60; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    static GenericNetworkManager::NetworkResult Reply(const std::string& body, int code = 200) {
        GenericNetworkManager::NetworkResult nr;
        nr.resultCode = 0;
        nr.contentCode = code;
        nr.jsonData = MyJsonData::Parse(body);
        return nr;
    }
    // Takes in a list reply whose "list" is the given JSON array text.
    static void TakeIn(const std::string& list) {
        MailManager::Instance().OnRequestMailDataCallback(
            Reply(R"({"code":200,"data":{"list":)" + list + "}}"));
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace mailtest
