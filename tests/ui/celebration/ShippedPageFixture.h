#pragma once
// The shipped content and texts for a challenges page or popup; OpenPage opens a page from its shipped
// layout under a guide of the challenges screen's page size.
#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

template <class Page>
class ShippedPageTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // No popup left queued by an earlier test stands over the page.
        UIScreenController::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
    }
    void TearDown() override {
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones the page's template under a fresh guide, then sets it up and shows it.
    void OpenPage(const char* path) {
        eng::Node& guideNode = engine.world().create("PageGuide");
        guide = &guideNode.add<ui::Widget>();
        guide->setSize(660, 560);
        const auto tpl = eng::Resources::loadTemplate(path);
        ASSERT_NE(tpl, nullptr) << path;
        page = engine.world().clone(*tpl, &guideNode).template get<Page>();
        ASSERT_NE(page, nullptr) << path;
        page->Init(guide);
        page->Show();
    }

    eng::Engine engine;
    ui::Widget* guide = nullptr;
    Page* page = nullptr;
};
