// The league's prize list: one row per tier that names a place, filled one after another (a tier without
// a place leaves no row behind and drops no later tier), the row title keeping its format for the next
// filling, and each row's prizes with their amounts.
#include "pvp/league/LeagueMatchReward.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "pvp/league/LeagueTypes.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"

namespace {

using Json = MyJsonData::Json;

struct RewardList {
    RewardList() {
        uiframework::registerTypes();
        league::registerTypes();
        eng::World& w = engine.world();
        eng::Node& root = w.create("List");
        list = &root.add<LeagueMatchReward>();
        eng::Node& rows = w.create("Rows", &root);
        list->tranReward = &rows;
        eng::Node& row = w.create("Row", &rows);
        auto& data = row.add<LeagueMatchRewardData>();
        data.txtName = &w.create("Name", &row).add<ui::Label>();
        eng::Node& prizes = w.create("Prizes", &row);
        data.tReward = &prizes.add<ui::Table>();
        eng::Node& prize = w.create("Prize", &prizes);
        w.create("Icon", &prize).add<ui::Sprite>();
        w.create("Num", &prize).add<ui::Label>();
        data.oReward = {&prize};
        list->rewardDatas = {&data};
    }
    // The shown rows' titles, in row order.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->tranReward->childCount(); ++i) {
            const eng::Node* row = list->tranReward->child(i);
            if (row->isActiveSelf()) out.push_back(row->get<LeagueMatchRewardData>()->txtName->text);
        }
        return out;
    }
    eng::Engine engine;
    LeagueMatchReward* list = nullptr;
};

std::unique_ptr<LeagueMatchConfig> Stage(const std::string& tiers) {
    std::string error;
    auto row = LeagueMatchConfig::Read(Json::parse(R"({"matchAward":)" + tiers + "}"), error);
    EXPECT_NE(row, nullptr) << error;
    return row;
}

TEST(LeagueMatchReward, RowsTakeTheTiersThatNameAPlaceOneAfterAnother) {
    RewardList scene;
    const std::string format = Strings::Get(std::string_view("REAL_PVP_Rank_Index"));
    const auto title = [&format](const std::string& range) {
        std::string t = format;
        if (const auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, range);
        return t;
    };
    const auto wide =
        Stage(R"([{"range":"1-1","awards":[{"type":"Currencys","award":"key","num":3},)"
              R"({"type":"Currencys","award":"coin","num":500}]},{"range":"2-3"},{"range":"4-10"}])");
    scene.list->SetRewardData(*wide->matchAward);
    EXPECT_EQ(scene.titles(), (std::vector<std::string>{title("1"), title("2~3"), title("4~10")}));
    const eng::Node* first = scene.list->tranReward->child(0);
    const eng::Node* prizes = first->get<LeagueMatchRewardData>()->tReward
                                  ? &first->get<LeagueMatchRewardData>()->tReward->node()
                                  : nullptr;
    ASSERT_NE(prizes, nullptr);
    int shownPrizes = 0;
    for (int i = 0; i < prizes->childCount(); ++i) shownPrizes += prizes->child(i)->isActiveSelf();
    EXPECT_EQ(shownPrizes, 2);
    EXPECT_EQ(prizes->child(0)->findInTree<ui::Label>(true)->text, "x3");

    // A tier without a place (0 to 0) is left out: the valid tiers fill the rows from the first, and a
    // row of the earlier filling that is not needed is hidden, not left with its old content.
    const auto narrow = Stage(R"([{"range":"0-0"},{"range":"5-5"},{"range":"11-20"}])");
    scene.list->SetRewardData(*narrow->matchAward);
    EXPECT_EQ(scene.titles(), (std::vector<std::string>{title("5"), title("11~20")}));
    EXPECT_EQ(scene.list->rowsShown(), 2);
}

}  // namespace
