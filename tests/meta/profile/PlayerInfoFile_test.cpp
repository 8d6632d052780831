/*
 * Checks how a profile is written to its rotating slot files and read back, from the text of each
 * key up to damaged, newer or missing files. One group of tests fills a profile with sample
 * values, saves it and compares a second profile loaded from disk. Another builds payloads by hand
 * and writes them into a slot, to fix what the loader does with texts the game would not write
 * itself. Several samples live in shared managers and static members rather than in the profile,
 * so tests reset those between saving and loading or before they end.
 */
#include "meta/profile/PlayerInfoFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "ProfileFixture.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/Checksum.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/profile/ProfileCodecs.h"
#include "online/platform/Corvala.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"

using Key = ProfileKey;
using C = ProfileValueCode;
using Tovrik::Common::FileUtil;

namespace {

// A distinct value for every scalar key, derived from the key's position, that differs from the
// construction value.
void SetDistinctScalar(PlayerInfo& p, std::size_t i) {
    const auto key = static_cast<Key>(i);
    // The slot is a variant and the value code says which alternative it should hold. A key whose
    // code and storage disagree makes std::get throw, so the mismatch ends the test instead of
    // going unnoticed.
    auto& slot = p.SlotOf(key);
    const int n = static_cast<int>(i);
    switch (CodeOf(key)) {
        case C::i:
        case C::I:
            std::get<std::int32_t>(slot) = 1000 + n;
            break;
        case C::b:
        case C::B:
            // A bool has no spare value, so flipping it is the one way to differ from the
            // construction value, whichever that is.
            std::get<bool>(slot) = !std::get<bool>(slot);
            break;
        case C::Y:
            // Stays within 1 to 250, so it fits a byte and is not zero. Positions 250 apart share
            // a value: 0 and 250 both give 1.
            std::get<std::uint8_t>(slot) = static_cast<std::uint8_t>(1 + n % 250);
            break;
        case C::t:
        case C::d:
            std::get<std::string>(slot) = std::string("text of ") + ToString(key);
            break;
        case C::tc:
            // Containers are set without marking the profile dirty; the tests raise that mark
            // themselves through an ordinary setter before they save.
            std::get<PlayerInfo::ValueContainer<std::string>>(slot).SetWithoutDirty(std::string("text of ") +
                                                                                    ToString(key));
            break;
        case C::M:
            // Month 1 to 12 and day 1 to 28 form a real date in every case, so the unchecked
            // result holds. Position 83 gives 28 December; position 84 starts again at 1 January.
            // The time has whole seconds, with no fraction to lose in the text.
            std::get<DateTime>(slot) = *DateTime::TryFromParts(2020, 1 + n % 12, 1 + n % 28, 10, 20, 30);
            break;
        case C::l:
            // Ten billion is beyond 32 bits, so narrowing anywhere on the way would show.
            std::get<std::int64_t>(slot) = 10'000'000'000LL + n;
            break;
        case C::Ic:
            std::get<PlayerInfo::ValueContainer<std::int32_t>>(slot).SetWithoutDirty(-2000 - n);
            break;
        case C::Bc: {
            auto& c = std::get<PlayerInfo::ValueContainer<bool>>(slot);
            c.SetWithoutDirty(!c.Value());
            break;
        }
        case C::Mc:
            std::get<PlayerInfo::ValueContainer<DateTime>>(slot).SetWithoutDirty(
                *DateTime::TryFromParts(2021, 1 + n % 12, 1 + n % 28, 1, 2, 3));
            break;
        case C::Fc:
            std::get<PlayerInfo::ValueContainer<double>>(slot).SetWithoutDirty(0.25 + n);
            // A quarter plus a whole number is exact in binary, so the loaded double can be
            // compared with == and no tolerance.
            break;
        default:
            // Tables and records end up here untouched; their values come from ComplexSamples.
            break;
    }
}

// Containers are compared by the value they hold. Everything else compares as a whole variant,
// where the same alternative and an equal value are both required.
bool SameScalar(const PlayerInfo& a, const PlayerInfo& b, Key key) {
    const auto& x = a.SlotOf(key);
    const auto& y = b.SlotOf(key);
    switch (CodeOf(key)) {
        case C::Ic:
            return std::get<PlayerInfo::ValueContainer<std::int32_t>>(x).Value() ==
                   std::get<PlayerInfo::ValueContainer<std::int32_t>>(y).Value();
        case C::Bc:
            return std::get<PlayerInfo::ValueContainer<bool>>(x).Value() ==
                   std::get<PlayerInfo::ValueContainer<bool>>(y).Value();
        case C::Mc:
            return std::get<PlayerInfo::ValueContainer<DateTime>>(x).Value() ==
                   std::get<PlayerInfo::ValueContainer<DateTime>>(y).Value();
        case C::tc:
            return std::get<PlayerInfo::ValueContainer<std::string>>(x).Value() ==
                   std::get<PlayerInfo::ValueContainer<std::string>>(y).Value();
        case C::Fc:
            return std::get<PlayerInfo::ValueContainer<double>>(x).Value() ==
                   std::get<PlayerInfo::ValueContainer<double>>(y).Value();
        default:
            return x.index() == y.index() && x == y;
    }
}

// Sample values of the keys that are tables or records: a setter and a check, per key.
struct Sample {
    // Puts the sample in place. Some samples ignore the profile and fill a shared manager instead,
    // because that is where the key's value lives.
    std::function<void(PlayerInfo&)> set;
    // Tells whether the sample is there, reading from the same place that set wrote to.
    std::function<bool(const PlayerInfo&)> check;
};

// Gives one sample for each written key that is no plain scalar. A new key of that kind needs an
// entry here: the round-trip test stops with the key's name when it is missing, and
// FillEveryKeyForSaving throws from at().
std::map<Key, Sample> ComplexSamples() {
    using BT = Rovurirediz::BoardType;
    using CT = Characters::CharacterType;
    std::map<Key, Sample> s;
    // The stored lambdas outlive this helper's parameters, so they copy the member pointer and the
    // value. The helper itself may capture by reference because it is used just within this
    // function.
    auto intArray = [&](Key k, std::vector<int> PlayerInfo::*m, std::vector<int> v) {
        s[k] = {[=](PlayerInfo& p) { p.*m = v; }, [=](const PlayerInfo& p) { return p.*m == v; }};
    };
    auto boolArray = [&](Key k, std::vector<bool> PlayerInfo::*m) {
        // Sets element 1 alone and then expects element 0 to be still false, so a list shifted by
        // one place or filled with true is caught. The profile's array must already have two
        // elements.
        s[k] = {[=](PlayerInfo& p) { (p.*m)[1] = true; },
                [=](const PlayerInfo& p) { return (p.*m)[1] && !(p.*m)[0]; }};
    };
    intArray(Key::CollectedCharacterTokens, &PlayerInfo::_collectedCharacterTokens,
             std::vector<int>(Characters::kCharacterTableSize, 7));
    intArray(Key::CollectedItemNum, &PlayerInfo::_collectedItemNumList, {9, 8, 7});
    // Samples of fixed-size lists have the full length, here 41. A shorter stored list may be
    // filled up on loading, as the TreasureWearList case of LoadRulesOfParticularKeys shows, and
    // would then not compare equal.
    intArray(Key::AchievementProgress, &PlayerInfo::_achievementProgress, std::vector<int>(41, 3));
    intArray(Key::CollectEffectsList, &PlayerInfo::_collectedEffectsSkills, std::vector<int>(12, -4));
    intArray(Key::TreasureCollectedList, &PlayerInfo::_treasureCollected, std::vector<int>(35, 10001));
    intArray(Key::TreasureWearList, &PlayerInfo::_treasureWear, {3, 7, -1, 2});
    intArray(Key::LeagueMatch1GotAward, &PlayerInfo::_leagueMatch1GotAward, {1, 0, 1, 0, 1, 0, 1});
    boolArray(Key::UnlockedTrophies, &PlayerInfo::_unlockedTrophies);
    boolArray(Key::TurnOnEffectsList, &PlayerInfo::_turnOnEffectsSkills);
    boolArray(Key::TriedEffectsList, &PlayerInfo::_triedEffectsSkills);
    s[Key::CurrentMissionSetProgress] = {[](PlayerInfo& p) {
                                             p._currentMissionSetProgress = std::vector<int>{4, 0, 9};
                                         },
                                         [](const PlayerInfo& p) {
                                             return p._currentMissionSetProgress == std::vector<int>{4, 0, 9};
                                         }};
    s[Key::HasRovuriredizBeenSeen] = {
        [](PlayerInfo& p) {
            // One entry is false on purpose: it must come back as a stored false and not be
            // dropped as if it were absent.
            p._hasHoverboardBeenSeen = {{BT::normal, true}, {BT::kitty, false}};
        },
        [](const PlayerInfo& p) {
            return p._hasHoverboardBeenSeen == std::map<BT, bool>{{BT::normal, true}, {BT::kitty, false}};
        }};
    s[Key::UnlockedHoverboardTypes] = {
        [](PlayerInfo& p) {
            p._hoverboardUnlockStatus = {{BT::flamingo, true}};
        },
        [](const PlayerInfo& p) {
            return p._hoverboardUnlockStatus == std::map<BT, bool>{{BT::flamingo, true}};
        }};
    s[Key::HistoryOfInapp] = {[](PlayerInfo& p) {
                                  // The keys are put in as order2, then order1. A table that
                                  // sorted its names would start with order1 after loading, which
                                  // the check on begin() would notice.
                                  p._inappHistory = {{"order2", "tier5"}, {"order1", "tier2"}};
                              },
                              [](const PlayerInfo& p) {
                                  // purchase order, not sorted order
                                  return p._inappHistory.size() == 2 &&
                                         p._inappHistory.begin()->first == "order2" &&
                                         p._inappHistory.at("order2") == "tier5";
                              }};
    s[Key::HasCharacterBeenSeen] = {
        [](PlayerInfo& p) {
            p._hasCharacterBeenSeen = {{CT::lucy, true}};
        },
        [](const PlayerInfo& p) {
            return p._hasCharacterBeenSeen == std::map<CT, bool>{{CT::lucy, true}};
        }};
    s[Key::CharacterThemesUnlocked] = {
        [](PlayerInfo& p) {
            p._characterThemesUnlocked = {{CT::slick, {0, 2}}, {CT::nimble, {0}}};
        },
        [](const PlayerInfo& p) {
            return p._characterThemesUnlocked ==
                   std::map<CT, std::vector<int>>{{CT::slick, {0, 2}}, {CT::nimble, {0}}};
        }};
    s[Key::CharacterThemesSeen] = {
        [](PlayerInfo& p) {
            p._characterThemesSeen = {{CT::king, {1}}};
        },
        [](const PlayerInfo& p) {
            return p._characterThemesSeen == std::map<CT, std::vector<int>>{{CT::king, {1}}};
        }};
    s[Key::CharacterLastSelectedThemes] = {
        [](PlayerInfo& p) {
            p._lastSelectedThemes = {{CT::tag, 3}};
        },
        [](const PlayerInfo& p) {
            return p._lastSelectedThemes == std::map<CT, int>{{CT::tag, 3}};
        }};
    s[Key::Welfare_UpgradeGetSet] = {[](PlayerInfo& p) {
                                         p.welfareUpgradeGetSet_ = {3, 17};
                                     },
                                     [](const PlayerInfo& p) {
                                         return p.welfareUpgradeGetSet_ == std::set<int>{3, 17};
                                     }};
    s[Key::Welfare_RechargeGetSet] = {
        [](PlayerInfo& p) { p.welfareRechargeGetSet_ = {-1}; },
        [](const PlayerInfo& p) { return p.welfareRechargeGetSet_ == std::set<int>{-1}; }};
    s[Key::LuckyHOliday_ReceiveAwardIndexSet] = {
        [](PlayerInfo& p) {
            p.luckyHoliday_ReceiveAwardIndexSet = {0, 1};
        },
        [](const PlayerInfo& p) {
            return p.luckyHoliday_ReceiveAwardIndexSet == std::set<int>{0, 1};
        }};
    s[Key::WelfareTreasureLastRandResult] = {
        [](PlayerInfo& p) {
            // The repeated 5 and the falling order show that this is kept as a list; a sorted or
            // duplicate-free reading would change it.
            p.welfareTreasureRandResult = {5, 5, 2};
        },
        [](const PlayerInfo& p) {
            return p.welfareTreasureRandResult == std::vector<int>{5, 5, 2};
        }};
    s[Key::ScoreChallange_ReceiveDict] = {
        [](PlayerInfo&) {
            ScoreChallangeManager::Instance().receiveAwardDict = {{5, true}, {9, false}};
        },
        [](const PlayerInfo&) {
            return ScoreChallangeManager::Instance().receiveAwardDict ==
                   std::map<int, bool>{{5, true}, {9, false}};
        }};
    s[Key::PackageTryTimes] = {[](PlayerInfo& p) {
                                   p._packageTryTimes = {{1, 2}, {30, -4}};
                               },
                               [](const PlayerInfo& p) {
                                   return p._packageTryTimes == std::map<int, int>{{1, 2}, {30, -4}};
                               }};
    s[Key::PackageTryDate] = {[](PlayerInfo& p) {
                                  p._packageTryDate = {{7, "05/05/2024"}};
                              },
                              [](const PlayerInfo& p) {
                                  return p._packageTryDate == std::map<int, std::string>{{7, "05/05/2024"}};
                              }};
    s[Key::MissionSaveData] = {
        [](PlayerInfo& p) {
            // The value contains a quote, which has to be escaped in the JSON text and restored on
            // loading.
            p.missionSaveData = std::map<std::string, std::string>{{"m1", "a\"b"}};
        },
        [](const PlayerInfo& p) { return p.missionSaveData && p.missionSaveData->at("m1") == "a\"b"; }};
    // Two rewards parted by a semicolon, the first holding an escaped comma and semicolon inside
    // one field. If the escapes were not honoured, that field would split and the text built again
    // from the rewards would differ. It is static so that the lambdas can use it without capturing
    // it.
    static constexpr const char* kPending =
        "MysteryBox,coins,250,slick,0,normal,diamond,_notset,42,None,a\\,b\\;c,1,0,0,None,False,;"
        "Award,keys,3,slick,0,normal,diamond,_notset,43,Gold,Win,1,0,0,None,True,w";
    s[Key::PendingRewards] = {
        [](PlayerInfo& p) { p._pendingRewards = RewardManager::GetRewardsFromString(kPending); },
        [](const PlayerInfo& p) {
            return RewardManager::GetStringFromRewards(p._pendingRewards) == kPending;
        }};
    s[Key::Stats] = {
        [](PlayerInfo& p) {
            // Two counters, one of them negative, go through the parser, so the check compares the
            // text built from the loaded table with the text it was made from.
            p._stats = std::make_unique<Statistics>(*Statistics::Parse("Diamond=3;MissionCompleted=-12"));
        },
        [](const PlayerInfo& p) {
            return p._stats && p._stats->ToString() == "Diamond=3;MissionCompleted=-12";
        }};
    s[Key::Lottery] = {
        [](PlayerInfo&) { LotteryManager::Instance().SetLottery(std::string("1|True|False|True||")); },
        [](const PlayerInfo&) { return LotteryManager::Instance().GetLottery() == "1|True|False|True||"; }};
    static constexpr const char* kThemes = "starboard=starboardTheme01#True:True:True";
    s[Key::HoverboardCustomizationData] = {
        [](PlayerInfo& p) {
            p._hoverboardCustomizationData = std::make_unique<HoverboardCustomizationData>(kThemes);
        },
        [](const PlayerInfo& p) { return p._hoverboardCustomizationData->ToSerializedString() == kThemes; }};
    s[Key::GetCustomizationGiftFlag] = {
        [](PlayerInfo& p) {
            // A leap day two seconds before midnight, together with a fraction that is exact in a
            // float, so a day or time shifted by even a little would show.
            p._customizationGetFlag = {{6.5f, 1, 3, *DateTime::TryFromParts(2024, 2, 29, 23, 59, 58)}};
        },
        [](const PlayerInfo& p) {
            return p._customizationGetFlag ==
                   std::vector<CustomizationGetFlag>{
                       {6.5f, 1, 3, *DateTime::TryFromParts(2024, 2, 29, 23, 59, 58)}};
        }};
    // The list text ends with a line break, which is part of the value and must not be trimmed.
    s[Key::PVP_NotCompleteIdList] = {
        [](PlayerInfo& p) { p.Pvp().PvpNotPayListStr("12@1@2@3@4\n"); },
        [](const PlayerInfo& p) { return p.Pvp().PvpNotPayListStr() == "12@1@2@3@4\n"; }};
    s[Key::DailyMissionProgress] = {
        [](PlayerInfo&) { DailyTaskLogic::GetInstance().RestoreDailyTaskWithString("d101,10|d102,0"); },
        [](const PlayerInfo&) {
            return DailyTaskLogic::GetInstance().GetDailyMissionRestoreDataWithString() == "d101,10|d102,0";
        }};
    s[Key::UseRoleNumOneDay] = {
        [](PlayerInfo&) {
            // Held by the missions manager and not by the profile, so a test has to empty this
            // list before loading, or the old entries would still be there.
            MissionsManager::Instance().UsedCharacterList = {0, 8};
        },
        [](const PlayerInfo&) {
            return MissionsManager::Instance().UsedCharacterList == std::vector<int>{0, 8};
        }};
    s[Key::ShopDiscount] = {[](PlayerInfo& p) {
                                p._shopDiscount = {{"tier1", 10}};
                            },
                            [](const PlayerInfo& p) {
                                return p._shopDiscount == std::map<std::string, int>{{"tier1", 10}};
                            }};
    s[Key::LastPurchasedBundle] = {
        [](PlayerInfo& p) { p._lastPurchasedBundle = InAppData::BundleTier::BundleTier3; },
        [](const PlayerInfo& p) { return p._lastPurchasedBundle == InAppData::BundleTier::BundleTier3; }};
    s[Key::NextShowHoverboardTryType] = {
        [](PlayerInfo& p) { p._nextShowHoverboardTryType = BT::lionBoard; },
        [](const PlayerInfo& p) { return p._nextShowHoverboardTryType == BT::lionBoard; }};
    s[Key::CurrentHoverboard] = {[](PlayerInfo& p) { p._currentHoverboard = BT::fireBoard; },
                                 [](const PlayerInfo& p) { return p._currentHoverboard == BT::fireBoard; }};
    s[Key::PreviousHoverboard] = {
        [](PlayerInfo& p) { p._previousHoverboard = BT::speedboard; },
        [](const PlayerInfo& p) { return p._previousHoverboard == BT::speedboard; }};
    s[Key::Singapore_LastShowGiftType_SC] = {
        [](PlayerInfo& p) {
            p.singaporeLastShowGiftType_.SetWithoutDirty(
                PlayerInfo::LastShowGiftType_SC_Enum::SpecialHoverboard);
        },
        [](const PlayerInfo& p) {
            return p.singaporeLastShowGiftType_.Value() ==
                   PlayerInfo::LastShowGiftType_SC_Enum::SpecialHoverboard;
        }};
    return s;
}

// Must name the same codes that SetDistinctScalar handles. A code accepted here without a case
// there would keep its construction value, and its round trip would then prove nothing.
bool IsScalarCode(ProfileValueCode c) {
    switch (c) {
        case C::i:
        case C::I:
        case C::Ic:
        case C::b:
        case C::B:
        case C::Bc:
        case C::Y:
        case C::t:
        case C::tc:
        case C::d:
        case C::M:
        case C::Mc:
        case C::l:
        case C::Fc:
            return true;
        default:
            return false;
    }
}

// Keys whose loaded value follows a rule other than "the stored text".
bool LoadsByItsOwnRule(Key key) {
    // The data version rises again while loading, and the open id is a static shared by all
    // profiles. The round-trip test checks both apart from its loop.
    return key == Key::DataVersionId || key == Key::CurrentOpenId;
}

// Puts a hand-made payload into one slot file, stored with the profile's own secret so that the
// loader accepts the file and judges its content. The protection key must be available, since the
// result is used unchecked.
void WriteRawSlot(const std::filesystem::path& file, const std::string& payload) {
    const auto secret = *ProfileServices::ProfileSecret();
    FileUtil::Save(file.string(), payload, secret, 0, static_cast<std::int32_t>(payload.size()), 0, 0);
}

// A payload holding exactly these key entries and the given power-up tables.
std::string Payload(const std::vector<std::pair<std::string, std::string>>& keys,
                    const std::vector<std::pair<std::string, int>>& stock = {},
                    const std::vector<std::pair<std::string, int>>& tiers = {}) {
    // Builds the layout that the loader expects: the version as a 32-bit 1, the number of keys,
    // name and text of each key, then the stock table and the tier table. Nothing is checked, so a
    // test can write unknown names, damaged values or short lists.
    Tovrik::Common::BinaryWriter w;
    w.WriteInt32(1);
    w.WriteInt32(static_cast<std::int32_t>(keys.size()));
    for (const auto& [k, v] : keys) {
        w.WriteString(k);
        w.WriteString(v);
    }
    // Both tables are written even when empty, each as a count of 0. Stock comes first; the two
    // have the same form, so swapping them would go unnoticed until the wrong amounts appear.
    for (const auto* table : {&stock, &tiers}) {
        w.WriteInt32(static_cast<std::int32_t>(table->size()));
        for (const auto& [k, v] : *table) {
            w.WriteString(k);
            w.WriteInt32(v);
        }
    }
    return w.take();
}

}  // namespace

TEST_F(ProfileTest, EveryWrittenKeyRoundTripsWithItsValueCode) {
    ProfileServices::SetChannel(true, false);  // so that the adverts-off key is written too
    const auto samples = ComplexSamples();
    PlayerInfo saved;
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        // Keys with no value code are never written, so they need no sample and are skipped again
        // when comparing.
        if (CodeOf(key) == C::none) continue;
        if (IsScalarCode(CodeOf(key))) {
            SetDistinctScalar(saved, i);
        } else {
            ASSERT_TRUE(samples.contains(key)) << "no sample value for key " << ToString(key);
            samples.at(key).set(saved);
        }
    }
    // Set after the loop, which gave these keys arbitrary values. The data version needs a known
    // start, and a mission set must exist because the progress key is left out without one, as
    // ConditionalKeysAndTheSecondCopy shows.
    saved.Ref<Key::DataVersionId>() = 10;
    saved.currentMissionSet(4);
    PlayerInfo::currentOpenId("acct-42");
    saved.Ref<Key::TutorialCompleted>() = true;
    const auto table = PlayerInfoFile::BuildKeyTable(saved);
    // The count is fixed on purpose: a key added to the table or dropped from it fails here, even
    // if its own sample would pass.
    EXPECT_EQ(table.Count(), 429u) << "every key but the eleven never-written ones";
    // Direct slot writes leave the profile clean, and SaveIfDirty would then write nothing.
    // Changing the coins through their setter marks it dirty.
    saved.amountOfCoins(saved.amountOfCoins() + 1);
    saved.SaveIfDirty();
    ASSERT_FALSE(saved.dirty());
    // Taken after the save, so it is the number that went into the file.
    const int storedVersion = saved.DataVersionId();

    // The open id is static and still holds acct-42. Putting the default back means that the check
    // further down can pass only if the file supplied the id.
    PlayerInfo::currentOpenId(PlayerInfo::defaultOpenId);
    MissionsManager::Instance().UsedCharacterList.clear();  // a new process starts with none
    PlayerInfo loaded;
    loaded.Load();
    // Loading runs some setters, but a profile that has just been read must not ask to be saved
    // again.
    EXPECT_FALSE(loaded.dirty());
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        if (CodeOf(key) == C::none || LoadsByItsOwnRule(key)) continue;
        if (IsScalarCode(CodeOf(key)))
            EXPECT_TRUE(SameScalar(saved, loaded, key))
                << ToString(key) << " (" << ToString(CodeOf(key)) << ")";
        else
            EXPECT_TRUE(samples.at(key).check(loaded))
                << ToString(key) << " (" << ToString(CodeOf(key)) << ")";
    }
    EXPECT_EQ(PlayerInfo::currentOpenId(), "acct-42");
    // the six treasure counters and special coins differ from a fresh object's and each raise it once
    EXPECT_EQ(loaded.DataVersionId(), storedVersion + 6);
    EXPECT_EQ(loaded._upgradeAmounts, saved._upgradeAmounts);
    EXPECT_FALSE(PlayerInfo::firstPlay);
}

TEST_F(ProfileTest, SaveWritesTwoRotatingSlotsAndOnlyWhenAllowed) {
    PlayerInfo p;
    p.amountOfCoins(5);
    // With saving switched off the profile has to stay dirty, so that the change is still written
    // once saving is allowed again.
    p.dontSaveData = true;
    p.SaveIfDirty();
    EXPECT_TRUE(p.dirty());
    EXPECT_FALSE(std::filesystem::exists(Slot(0)));

    p.dontSaveData = false;
    // One save fills two slots with the same profile: .0 and .1 here, then .2 and .3 for the next
    // one. A single damaged file therefore costs nothing.
    p.SaveIfDirty();
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(std::filesystem::exists(Slot(0)));
    EXPECT_TRUE(std::filesystem::exists(Slot(1)));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "playerdata.0"))
        << "the second copy is never written";

    p.amountOfCoins(6);
    p.SaveIfDirty();
    EXPECT_TRUE(std::filesystem::exists(Slot(2)));
    EXPECT_TRUE(std::filesystem::exists(Slot(3)));

    // the newer of the two copies damaged: the other one serves
    const auto newest =
        FileUtil::GetFilesForPath((SaveFolder() / "playerdata").string(), true).front().fullPath;
    // Overwrites the newest file. The loaded 6 shows that the reader took the twin from the same
    // save, since falling back to the earlier save in .0 and .1 would give 5.
    std::ofstream(newest, std::ios::binary | std::ios::trunc) << "garbage";
    PlayerInfo loaded;
    loaded.Load();
    EXPECT_EQ(loaded.amountOfCoins(), 6);
}

TEST_F(ProfileTest, FirstStartLogsAndMakesANewPlayerWrittenOnFirstChange) {
    testkit::LogCapture log;
    PlayerInfo p;
    p.Init();
    EXPECT_TRUE(log.contains("No saved player info yet, starting a new player: Could not find file"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << "a new player is not a fault";
    EXPECT_EQ(p.amountOfKeys(), 5);
    // The starting values of a new player do not count as a change, so SaveIfDirty creates no file
    // until something is really altered.
    EXPECT_FALSE(p.dirty());
    p.SaveIfDirty();
    EXPECT_FALSE(std::filesystem::exists(Slot(0)));
    p.amountOfCoins(1);
    p.SaveIfDirty();
    EXPECT_TRUE(std::filesystem::exists(Slot(0)));
    EXPECT_TRUE(std::filesystem::exists(Slot(1)));
}

TEST_F(ProfileTest, AnUnreadableValueFallsBackForThatKeyOnly) {
    struct Case {
        const char* key;
        const char* bad;
    };
    // one damaged value of each value code that parses
    const Case cases[] = {
        {"AmountOfCoins", "12x"},
        {"TodayPlayGameTimes", "x"},
        {"SpecialCancelCount", "x"},
        {"DailyWordPayedOut", "maybe"},
        {"HasBuySixKeys", "maybe"},
        {"Welfare_HasInit", "maybe"},
        {"InviteNewPlayerAward1Index", "300"},
        {"DailyWordExpireTime", "tomorrow"},
        {"LuckyRoll_LastTime", "13/45/2024"},
        {"LastEventID", "9.5"},
        {"Welfare_PayCount", "lots"},
        {"LastPurchasedBundle", "BundleTier9"},
        {"CurrentHoverboard", "NORMAL"},
        {"Singapore_LastShowGiftType_SC", "Nope"},
        {"AchievementProgress", "1,x,3"},
        {"UnlockedTrophies", "True,nope"},
        {"PackageTryTimes", "{not json"},
        {"PackageTryDate", "[1,2]"},
        {"MissionSaveData", "{\"a\":1}"},
        {"GetCustomizationGiftFlag", "1_2"},
        {"ShopDiscount", "tier1:ten"},
        {"HasRovuriredizBeenSeen", "normal,maybe"},
    };
    // Each bad text fails for its own type: 300 does not fit a byte, 9.5 is no whole number, month
    // 13 does not exist, and NORMAL differs from the board's exact name in case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts each row with an empty folder, so that no file of the row before can serve in
        // place of the damaged one.
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        // Good keys stand before the damaged one and a power-up table follows it. Finding 42, Ada
        // and 7 afterwards proves that reading went on past the bad value.
        WriteRawSlot(Slot(0), Payload({{"AmountOfKeys", "42"}, {"playerNickName", "Ada"}, {c.key, c.bad}},
                                      {{"hoverboard", 7}}));
        testkit::LogCapture log;
        PlayerInfo p;
        p.Load();
        EXPECT_EQ(p.amountOfKeys(), 42) << "the rest of the profile loads";
        EXPECT_EQ(p.playerNickName(), "Ada");
        EXPECT_EQ(p._upgradeAmounts[PowerupType::hoverboard], 7);
        // A fallback is not written back by itself: the profile stays clean, and the slot stays in
        // place instead of being moved aside.
        EXPECT_FALSE(p.dirty());
        EXPECT_TRUE(std::filesystem::exists(Slot(0)));
    }
    // what the fallbacks are
    WriteRawSlot(Slot(0), Payload({{"AmountOfCoins", "12x"},
                                   {"SpecialCancelCount", "x"},
                                   {"DailyWordExpireTime", "tomorrow"},
                                   {"AchievementProgress", "1,x,3"}}));
    PlayerInfo p;
    // Given a value other than zero first, so that keeping the old value can be told apart from
    // falling back to 0.
    p.Container<Key::SpecialCancelCount>().SetWithoutDirty(8);
    testkit::LogCapture log;
    p.Load();
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.Get<Key::SpecialCancelCount>().Value(), 8) << "a container keeps its value";
    // Relies on the test clock standing in 2024.
    EXPECT_EQ(p.Get<Key::DailyWordExpireTime>().Year(), 2024) << "an unreadable expiry is the current time";
    // One unreadable element gives up the whole list: 1,x,3 becomes 41 zeros, not 1, 0, 3.
    EXPECT_EQ(p._achievementProgress, std::vector<int>(41, 0));
    EXPECT_GE(log.count(eng::LogLevel::Error), 3);
}

// The mission save table goes to the missions' reader, which keeps a member that is no text in its
// JSON form; the score challenge's record is replaced only by a stored one.
TEST_F(ProfileTest, TablesOfOtherReadersLoadByThoseReaders) {
    // Set before a profile without this key is loaded, to see that an absent record leaves the
    // manager alone.
    ScoreChallangeManager::Instance().receiveAwardDict = {{7, true}};
    WriteRawSlot(Slot(0), Payload({{"MissionSaveData", "{\"pvp\":\"12,13\",\"season\":4}"}}));
    {
        PlayerInfo p;
        p.Load();
        ASSERT_TRUE(p.missionSaveData);
        // The number 4 is no text, so it arrives in its JSON form as "4", while the quoted list
        // arrives without its quotes.
        EXPECT_EQ(*p.missionSaveData,
                  (std::map<std::string, std::string>{{"pvp", "12,13"}, {"season", "4"}}));
        EXPECT_FALSE(p.dirty());
    }
    EXPECT_EQ(ScoreChallangeManager::Instance().receiveAwardDict, (std::map<int, bool>{{7, true}}))
        << "a profile without a record leaves the manager's";
    // The record has one line for the number and one for the flag. A stored record replaces the
    // manager's, so the 7 from before must be gone.
    WriteRawSlot(Slot(0), Payload({{"ScoreChallange_ReceiveDict", "5\nTrue\n"}}));
    PlayerInfo p;
    p.Load();
    EXPECT_EQ(ScoreChallangeManager::Instance().receiveAwardDict, (std::map<int, bool>{{5, true}}));
    // The manager outlives this test, so its record is emptied for the ones that follow.
    ScoreChallangeManager::Instance().receiveAwardDict.clear();
}

// The best places and levels load through their setters: a stored value that is no best keeps none.
TEST_F(ProfileTest, BestPlacesLoadThroughTheirSetters) {
    WriteRawSlot(Slot(0), Payload({{"MaxHighRank", "7"}, {"MaxPvpGrade", "3"}, {"MaxRealPvpLevel", "-3"}}));
    PlayerInfo p;
    p.Load();
    EXPECT_EQ(p.Pvp().MaxHighRank(), 7);
    EXPECT_EQ(p.Pvp().MaxPvpGrade(), 3);
    EXPECT_EQ(p.Pvp().MaxRealPvpLevel(), 0) << "a level below none is no best";
    // Although the values went through setters, loading them must leave nothing to save.
    EXPECT_FALSE(p.dirty());
}

TEST_F(ProfileTest, ADamagedStatisticsTextCostsOnlyTheCounters) {
    WriteRawSlot(Slot(0), Payload({{"AmountOfKeys", "42"}, {"Stats", "Diamond=3;Goldbar=lots"}}));
    testkit::LogCapture log;
    PlayerInfo p;
    p.Load();
    EXPECT_EQ(p.amountOfKeys(), 42);
    ASSERT_NE(p._stats, nullptr);
    // Diamond=3 could be read, but the unreadable number after it discards the whole text, so no
    // partial counters are kept.
    EXPECT_EQ(p._stats->ToString(), "") << "a fresh table, not half of the text";
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Error loading player info: Stats could not be read"));
    // An unknown counter name is milder than an unreadable number: Bogus is skipped and Diamond
    // keeps its 3.
    WriteRawSlot(Slot(0), Payload({{"Stats", "Diamond=3;Bogus=1"}}));
    PlayerInfo q;
    q.Load();
    EXPECT_EQ(q._stats->ToString(), "Diamond=3");
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsKeptAsideNotRotatedOver) {
    PlayerInfo first;
    first.amountOfCoins(777);
    first.Save();
    // truncate both copies: neither verifies any more
    for (int n : {0, 1}) {
        // Half of each file remains, so the files still exist but neither copy can serve for the
        // other.
        const auto size = std::filesystem::file_size(Slot(n));
        std::filesystem::resize_file(Slot(n), size / 2);
    }
    testkit::LogCapture log;
    PlayerInfo p;
    p.Load();
    EXPECT_EQ(p.amountOfKeys(), 5) << "a new player";
    EXPECT_TRUE(log.contains("Damaged profile files kept in "));
    // The slot name is free again because the damaged file was moved into a folder of its own.
    // Left in place, it would sooner or later be overwritten by the rotation.
    EXPECT_FALSE(std::filesystem::exists(Slot(0)));
    p.amountOfCoins(1);
    p.SaveIfDirty();
    // the damaged copies survive the new player's saves
    int kept = 0;
    // Counts the files inside the folders made for damaged profiles. This runs after the new
    // player has saved, so it also shows that the save did not touch them.
    for (const auto& e : std::filesystem::directory_iterator(SaveFolder()))
        if (e.is_directory() && e.path().filename().string().starts_with("playerdata-damaged-"))
            for (const auto& f : std::filesystem::directory_iterator(e.path())) kept += f.is_regular_file();
    EXPECT_EQ(kept, 2);

    // a payload whose key table ends early is unreadable too
    std::filesystem::remove_all(SaveFolder());
    std::filesystem::create_directories(SaveFolder());
    auto payload = Payload({{"AmountOfKeys", "42"}, {"playerNickName", "Ada"}});
    // The last 8 bytes are the counts of the two empty power-up tables. Cutting 14 therefore takes
    // 6 more out of the last key entry, and the reader runs out of data within it.
    payload.resize(payload.size() - 14);
    WriteRawSlot(Slot(0), payload);
    PlayerInfo q;
    q.Load();
    EXPECT_EQ(q.amountOfKeys(), 5);
    // The file itself verifies, but a payload that cannot be read to its end is moved aside just
    // like a damaged file.
    EXPECT_FALSE(std::filesystem::exists(Slot(0)));
}

// The treasure keys load through their setter: both notifications come once, also for a count that
// is the same as the one in memory.
TEST_F(ProfileTest, TreasureKeysLoadThroughTheirSetter) {
    // The treasure keys are absent here, so they load as the 0 that a new profile already has.
    // This is the case in which a setter that told just real changes would stay silent.
    WriteRawSlot(Slot(0), Payload({{"AmountOfCoins", "3"}}));
    PlayerInfo p;
    int notes = 0;
    std::vector<int> heard;
    // Both listeners are added before Load, as the notifications come while it runs.
    p.onTreasureKeysChanged.subscribe([&] { ++notes; });
    p.Treasures().treasureListening.subscribe([&](int keys) { heard.push_back(keys); });
    p.Load();
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_FALSE(p.dirty());
}

TEST_F(ProfileTest, LoadRulesOfParticularKeys) {
    WriteRawSlot(Slot(0), Payload({{"UnlockedHoverboardTypes", "normal,True,fortune,True"},
                                   {"TutorialCompleted", "True"},
                                   {"TreasureKey", "3"},
                                   {"DataVersionId", "10"},
                                   {"NextShowHoverboardTryType", "LIONBOARD"},
                                   {"CurrentHoverboard", "lionboard"},
                                   {"NotAKey", "1"},
                                   {"TreasureWearList", "3,7"},
                                   {"CollectedItemNum", "1,2,3,4,5,6,7,8,9"},
                                   {"CharacterThemesUnlocked", "slick-0,x;nimble-0"}},
                                  {{"HOVERBOARD", 4}, {"99", 5}}, {{"jetpack", 2}}));
    PlayerInfo p;
    int treasureNotes = 0;
    // Counts the notifications raised while TreasureKey 3 is loaded; one is expected, the same as
    // for an unchanged count.
    p.onTreasureKeysChanged.subscribe([&] { ++treasureNotes; });
    p.Load();
    using BT = Rovurirediz::BoardType;
    // The stored name fortune is read as the kitty board, so two boards come out of this text.
    EXPECT_EQ(p._hoverboardUnlockStatus, (std::map<BT, bool>{{BT::normal, true}, {BT::kitty, true}}));
    EXPECT_TRUE(p.Get<Key::IsSaveMePopupEnabled>()) << "absent: follows the tutorial flag";
    // The stored 10 is raised once, because 3 treasure keys differ from the count of a new
    // profile.
    EXPECT_EQ(p.DataVersionId(), 11);
    EXPECT_EQ(treasureNotes, 1);
    // This key accepts its board name in any case, unlike the current board below, where lionboard
    // is no match for lionBoard and normal is used.
    EXPECT_EQ(p._nextShowHoverboardTryType, BT::lionBoard);
    EXPECT_EQ(p._currentHoverboard, BT::normal) << "only an exact board name";
    // Two stored places are filled up to four with -1.
    EXPECT_EQ(p._treasureWear, (std::vector<int>{3, 7, -1, -1}));
    EXPECT_EQ(p._collectedItemNumList, (std::vector<int>{1, 2, 3}))
        << "a longer stored list is read up to the three sets";
    using CT = Characters::CharacterType;
    // The x in slick's list cannot be read as a number and becomes 0 instead of being left out,
    // which gives two zeros.
    EXPECT_EQ(p._characterThemesUnlocked,
              (std::map<CT, std::vector<int>>{{CT::slick, {0, 0}}, {CT::nimble, {0}}}));
    // Power-up names match in any case. The entry named by the bare number 99 has no declared
    // power-up and is dropped, while the rest of its table is kept.
    EXPECT_EQ(p._upgradeAmounts[PowerupType::hoverboard], 4);
    EXPECT_FALSE(p._upgradeAmounts.contains(static_cast<PowerupType>(99)));
    EXPECT_EQ(p._upgradeTiers[PowerupType::jetpack], 2);
    EXPECT_EQ(p.amountOfKeys(), 5) << "absent keys: 5";
    EXPECT_EQ(p.playGames(), 1);

    // a later save of that profile works (no undeclared power-up in its tables)
    p.amountOfCoins(3);
    // The loaded tables are written out again here, so a leftover entry without a name would
    // surface in this save.
    p.SaveIfDirty();
    EXPECT_FALSE(p.dirty());
}

// A power-up name this build does not declare fails the whole table it is in, as the encoding reads
// it: the tables keep what the profile held, the error is logged, and the rest of the profile loads.
TEST_F(ProfileTest, AnUndeclaredPowerupNameFailsItsWholeTable) {
    // HOVERBOARD is readable and stands before the unknown name. It must still not be applied,
    // which shows that a table is taken over as a whole or not at all.
    WriteRawSlot(Slot(0), Payload({{"AmountOfCoins", "12"}}, {{"HOVERBOARD", 4}, {"notapowerup", 1}}, {}));
    PlayerInfo p;
    testkit::LogCapture log;
    p.Load();
    EXPECT_EQ(p.amountOfCoins(), 12);
    // A new profile may have a hoverboard entry of its own, so the check rules out the stored 4
    // and not the entry itself.
    EXPECT_FALSE(p._upgradeAmounts.contains(PowerupType::hoverboard) &&
                 p._upgradeAmounts.at(PowerupType::hoverboard) == 4);
    EXPECT_TRUE(log.has(
        eng::LogLevel::Error,
        "Error loading player info: power-up stock table: Requested value 'notapowerup' was not found."));
}

// The number-keyed tables and the purchase history as hand-edited or older files may hold them: spaces,
// a name repeated, a name with a leading zero (the JSON table reads its names in text order, so "7"
// comes after "07" whatever the order in the file), values of another kind.
TEST_F(ProfileTest, NumberKeyedTablesAndThePurchaseHistoryReadEveryForm) {
    using Times = std::map<int, int>;
    using Dates = std::map<int, std::string>;
    struct Case {
        const char* key;
        const char* text;
        std::optional<Times> times;  // PackageTryTimes: nullopt when the text is refused (empty table)
        std::optional<Dates> dates;  // PackageTryDate: likewise
    };
    const Case cases[] = {
        {"PackageTryTimes", R"({"1":2,"30":-4})", Times{{1, 2}, {30, -4}}, {}},
        {"PackageTryTimes",
         R"( { "1" : 2 ,
 "30":-4 } )",
         Times{{1, 2}, {30, -4}},
         {}},
        {"PackageTryTimes", R"({})", Times{}, {}},
        {"PackageTryTimes", R"({"1":2,"1":3})", Times{{1, 3}}, {}},
        {"PackageTryTimes", R"({"7":5,"07":3})", Times{{7, 5}}, {}},
        {"PackageTryTimes", R"({"07":3,"7":5})", Times{{7, 5}}, {}},
        {"PackageTryTimes",
         R"({"-2":2147483647,"3":-2147483648})",
         Times{{-2, 2147483647}, {3, INT32_MIN}},
         {}},
        {"PackageTryTimes", R"({"1":2147483648})", std::nullopt, {}},
        {"PackageTryTimes", R"({"1":2.5})", std::nullopt, {}},
        {"PackageTryTimes", R"({"1":"2"})", std::nullopt, {}},
        {"PackageTryTimes", R"({"x":2})", std::nullopt, {}},
        {"PackageTryTimes", R"({"1":{"2":3}})", std::nullopt, {}},
        {"PackageTryTimes", R"({"1":2}{)", std::nullopt, {}},
        {"PackageTryTimes", R"(5)", std::nullopt, {}},
        {"PackageTryDate", R"({"7":"05\/05\/2024","8":"é"})", {}, Dates{{7, "05/05/2024"}, {8, "\xc3\xa9"}}},
        {"PackageTryDate", R"({"7":5})", {}, std::nullopt},
        {"PackageTryDate", "{\"7\":\"\xff\"}", {}, std::nullopt},
    };
    // The numbers must fit 32 bits: 2147483647 is taken and 2147483648 refused. Fractions, quoted
    // numbers, nested tables, text after the closing brace and bytes that are not valid UTF-8 are
    // refused as well, each leaving an empty table.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        WriteRawSlot(Slot(0), Payload({{c.key, c.text}}));
        testkit::LogCapture log;
        PlayerInfo p;
        p.Load();
        if (std::string_view(c.key) == "PackageTryTimes") {
            // A refused text is expected as an empty table with one logged error, while an
            // accepted one, even {}, logs none. The log count tells these two apart when the table
            // is empty either way.
            EXPECT_EQ(p._packageTryTimes, c.times.value_or(Times{}));
            EXPECT_EQ(log.count(eng::LogLevel::Error), c.times ? 0 : 1);
        } else {
            EXPECT_EQ(p._packageTryDate, c.dates.value_or(Dates{}));
            EXPECT_EQ(log.count(eng::LogLevel::Error), c.dates ? 0 : 1);
        }
    }
    // the history keeps its first order and each name's last value; an odd part at the end is dropped
    WriteRawSlot(Slot(0), Payload({{"HistoryOfInapp", "b,1,a,2,b,3,c"}}));
    PlayerInfo p;
    p.Load();
    // The pairs read are b=1, a=2 and b=3, and the lone c has no value. The second b changes the
    // value but not the place, so b stays first.
    ASSERT_EQ(p._inappHistory.size(), 2u);
    EXPECT_EQ(p._inappHistory.begin()->first, "b");
    EXPECT_EQ(p._inappHistory.at("b"), "3");
    EXPECT_EQ(p._inappHistory.at("a"), "2");
}

TEST_F(ProfileTest, ConditionalKeysAndTheSecondCopy) {
    PlayerInfo p;
    p.Ref<Key::hasCloseAd>() = true;
    // The adverts-off purchase is kept on the channel the platform names when it is a free one (the
    // desktop's default), and on no other.
    auto table = PlayerInfoFile::BuildKeyTable(p);
    EXPECT_TRUE(table.Contains(Key::hasCloseAd)) << "the free channel keeps the adverts-off purchase";
    // The channel is global. The table is built while it is changed, and the channel is put back
    // before the result is checked.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
    table = PlayerInfoFile::BuildKeyTable(p);
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    EXPECT_FALSE(table.Contains(Key::hasCloseAd)) << "kept only on the free channels";
    EXPECT_FALSE(table.Contains(Key::CurrentMissionSetProgress)) << "no mission set yet";
    EXPECT_FALSE(table.Contains(Key::HolidayMission));
    EXPECT_FALSE(table.Contains(Key::MissionSaveData));
    EXPECT_FALSE(table.Contains(Key::Lottery));
    // Choosing a set, even number 0, creates an empty progress list. The key is then written with
    // an empty text, which is different from being left out.
    p.currentMissionSet(0);
    table = PlayerInfoFile::BuildKeyTable(p);
    ASSERT_TRUE(table.Contains(Key::CurrentMissionSetProgress));
    EXPECT_EQ(*table.Find(Key::CurrentMissionSetProgress), "");

    // a copy under the persistent data folder is read when the save folder has none, and stays as it is
    ProfileServices::SetFolders(DataFolder(), DataFolder());
    PlayerInfo other;
    other.amountOfCoins(31);
    other.Save();
    ProfileServices::SetFolders(SaveFolder(), DataFolder());
    PlayerInfo loaded;
    loaded.Load();
    EXPECT_EQ(loaded.amountOfCoins(), 31);
    loaded.amountOfCoins(32);
    loaded.SaveIfDirty();
    EXPECT_TRUE(std::filesystem::exists(Slot(0)));
    // The next number in the data folder would be .2. Its absence, with .0 present in the save
    // folder, shows that the older copy was read but not continued.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "playerdata.2"));
}

TEST_F(ProfileTest, WithoutTheProtectionKeyNothingIsReadOrWritten) {
    const auto secret = *ProfileServices::ProfileSecret();
    PlayerInfo p;
    // A profile saved while the key is still available provides files that must survive the part
    // without it.
    p.amountOfCoins(1);
    p.Save();
    const auto content = eng::Application::contentPath();
    // Puts the content path and the keys back when the test ends, even if an exception ends it
    // early. Later tests cannot read or write a profile without them.
    struct RestoreKeys {
        std::string path;
        ~RestoreKeys() {
            eng::Application::setContentPath(path);
            BuildKeys::Reload();
        }
    } restore{content};
    eng::Application::setContentPath(DataFolder().string());  // no keys file there
    // The keys are kept in memory, so changing the path has no effect until they are read again.
    BuildKeys::Reload();
    testkit::LogCapture log;
    PlayerInfo q;
    q.Load();
    q.amountOfCoins(2);
    q.SaveIfDirty();
    // The change could not be written and stays pending. Slot .2, the next in turn, is not created
    // either.
    EXPECT_TRUE(q.dirty());
    EXPECT_FALSE(std::filesystem::exists(Slot(2)));
    EXPECT_TRUE(std::filesystem::exists(Slot(0))) << "the files stay as they were";
    EXPECT_TRUE(log.contains("protection key"));
    // The log has to name the missing protection key without showing the secret, so each captured
    // line is searched for it.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << "never logged";
}

namespace {

// Every key holding a value that differs from the construction default: the richest payload a profile
// writes, so that a change in any producer's text shows in its bytes.
void FillEveryKeyForSaving(PlayerInfo& p) {
    // The samples also fill the shared managers, so the payload depends on that state as well as
    // on the profile passed in.
    const auto samples = ComplexSamples();
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        if (CodeOf(key) == C::none) continue;
        if (IsScalarCode(CodeOf(key)))
            SetDistinctScalar(p, i);
        else
            samples.at(key).set(p);
    }
    // Fixed after the loop so that the payload does not depend on the arbitrary numbers the loop
    // gave these two.
    p.Ref<Key::DataVersionId>() = 10;
    p.currentMissionSet(4);
    // The power-up tables are stored after the key table and have no key of their own, so the loop
    // does not reach them.
    p._upgradeAmounts = {{PowerupType::jetpack, 3}, {PowerupType::supersneakers, 1}};
    p._upgradeTiers = {{PowerupType::coinmagnet, 2}};
    PlayerInfo::currentOpenId("acct-42");
}

// Turns the SHA-256 of a payload into 64 lower-case hex digits, high half of each byte first: 0xaf
// gives "af".
std::string SavedPayloadDigest(const std::string& payload) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const auto byte : Checksum::ComputeSHA256(payload)) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

}  // namespace

// The saved bytes of a profile holding every key are pinned: a save that builds its texts in another
// way must still write exactly these bytes.
TEST_F(ProfileTest, AProfileHoldingEveryKeySavesTheSameBytes) {
    ProfileServices::SetChannel(true, false);  // so that the adverts-off key is written too
    const auto secret = *ProfileServices::ProfileSecret();
    {
        PlayerInfo saved;
        FillEveryKeyForSaving(saved);
        saved.amountOfCoins(saved.amountOfCoins() + 1);
        saved.Save();
        EXPECT_FALSE(saved.dirty());
        // The digest covers the sample values too. These follow from each key's position, so a key
        // inserted in the middle changes the samples of the scalar keys after it, and with them
        // this text.
        EXPECT_EQ(SavedPayloadDigest(PlayerInfoFile::BuildPayload(saved)),
                  "7246aab7e796e01829d7e3f964bb235cd1ec1b96c6cb3cde7a5c0fe71e04bfac");
    }
    // Reads the stored file back through the secret and expects the same digest, so what reached
    // the disk is the payload that was built.
    const auto onDisk = FileUtil::Load((SaveFolder() / "playerdata").string(), secret);
    EXPECT_EQ(SavedPayloadDigest(onDisk), "7246aab7e796e01829d7e3f964bb235cd1ec1b96c6cb3cde7a5c0fe71e04bfac");
}

// A profile keeps what its last save built and writes the next save's texts into the same room, and a
// JSON table's text is kept while the table does not change. Each step changes one part the way the game
// does (through members and setters) and saves: the file must hold the change, and exactly the bytes a
// payload built from nothing gives, so no text of an earlier save can linger.
TEST_F(ProfileTest, EachSaveHoldsTheChangeMadeJustBeforeIt) {
    // The steps run in order on one profile and build on each other. The try count added by one
    // step is changed by the next, and the reward and purchase counts start from the samples: two
    // rewards become one, two purchases become three.
    struct Step {
        const char* what;
        std::function<void(PlayerInfo&)> change;
        std::function<bool(const PlayerInfo&)> check;
    };
    // Much longer than the text that replaces it, so leftovers of the 300 letters would show if
    // the room were reused without cutting it. The steps refer to this string and must not outlive
    // it.
    const std::string longJson(300, 'j');
    const std::vector<Step> steps = {
        {"a long text", [&](PlayerInfo& p) { p.Ref<Key::HolidayMission>() = longJson; },
         [&](const PlayerInfo& p) { return p.Get<Key::HolidayMission>() == longJson; }},
        {"the long text shortened", [](PlayerInfo& p) { p.Ref<Key::HolidayMission>() = "short"; },
         [](const PlayerInfo& p) { return p.Get<Key::HolidayMission>() == "short"; }},
        {"a conditional key emptied", [](PlayerInfo& p) { p.Ref<Key::HolidayMission>().clear(); },
         [](const PlayerInfo& p) { return p.Get<Key::HolidayMission>().empty(); }},
        {"a try count added", [](PlayerInfo& p) { p._packageTryTimes[12] = 4; },
         [](const PlayerInfo& p) {
             return p._packageTryTimes == std::map<int, int>{{1, 2}, {12, 4}, {30, -4}};
         }},
        {"a try count changed in place", [](PlayerInfo& p) { p._packageTryTimes[12] = 5; },
         [](const PlayerInfo& p) { return p._packageTryTimes.at(12) == 5; }},
        {"every try count removed", [](PlayerInfo& p) { p._packageTryTimes.clear(); },
         [](const PlayerInfo& p) { return p._packageTryTimes.empty(); }},
        {"a try date changed", [](PlayerInfo& p) { p._packageTryDate[7] = "06/06/2024"; },
         [](const PlayerInfo& p) { return p._packageTryDate.at(7) == "06/06/2024"; }},
        {"a mission record changed", [](PlayerInfo& p) { (*p.missionSaveData)["m1"] = "c"; },
         [](const PlayerInfo& p) { return p.missionSaveData && p.missionSaveData->at("m1") == "c"; }},
        {"the mission records emptied", [](PlayerInfo& p) { p.missionSaveData->clear(); },
         [](const PlayerInfo& p) { return !p.missionSaveData; }},
        {"the lottery records dropped",
         [](PlayerInfo&) { LotteryManager::Instance().SetLottery(std::string()); },
         [](const PlayerInfo&) { return !LotteryManager::Instance().GetLottery(); }},
        {"a statistic counted", [](PlayerInfo& p) { p._stats->Set(Stat::Diamond, 4); },
         [](const PlayerInfo& p) { return (*p._stats)[Stat::Diamond] == 4; }},
        {"a pending reward paid out", [](PlayerInfo& p) { p._pendingRewards.pop_back(); },
         [](const PlayerInfo& p) { return p._pendingRewards.size() == 1; }},
        {"a purchase added", [](PlayerInfo& p) { p._inappHistory["order3"] = "tier1"; },
         [](const PlayerInfo& p) { return p._inappHistory.size() == 3; }},
        {"a date moved",
         [](PlayerInfo& p) {
             p.Ref<Key::DailyWordExpireTime>() = *DateTime::TryFromParts(2030, 12, 31, 23, 59, 58);
         },
         [](const PlayerInfo& p) {
             return p.Get<Key::DailyWordExpireTime>() == *DateTime::TryFromParts(2030, 12, 31, 23, 59, 58);
         }},
        {"coins counted through their setter", [](PlayerInfo& p) { p.amountOfCoins(123456789); },
         [](const PlayerInfo& p) { return p.amountOfCoins() == 123456789; }},
        {"no mission set any more", [](PlayerInfo& p) { p.currentMissionSet(-1); },
         [](const PlayerInfo& p) { return !p._currentMissionSetProgress; }},
    };
    const auto secret = *ProfileServices::ProfileSecret();
    PlayerInfo p;
    FillEveryKeyForSaving(p);
    p.Save();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(p);
        p.Save();
        const auto onDisk = FileUtil::Load((SaveFolder() / "playerdata").string(), secret);
        // Must come before the used characters are cleared, because the payload is built from the
        // shared list as well.
        EXPECT_EQ(onDisk, PlayerInfoFile::BuildPayload(p));
        // The list belongs to the manager that all profiles share. It is emptied here so that the
        // second profile starts as in a new process.
        MissionsManager::Instance().UsedCharacterList.clear();
        PlayerInfo loaded;
        loaded.Load();
        EXPECT_TRUE(step.check(loaded));
    }
}

// The save path is kept between saves and made again when the folders change, whichever way they do.
TEST_F(ProfileTest, ASaveAfterTheFoldersChangeGoesToTheNewFolder) {
    const auto moved = std::filesystem::path(dir_.path()) / "moved";
    struct Case {
        const char* how;
        std::function<void()> change;
        std::filesystem::path folder;
    };
    // The second row resets the services first: folders set explicitly would otherwise win over
    // the engine's folder and hide the change.
    const std::vector<Case> cases = {
        {"profile folders set", [&] { ProfileServices::SetFolders(moved / "a", moved / "a"); }, moved / "a"},
        {"engine data folder set",
         [&] {
             ProfileServices::ResetForTests();  // the profile follows the engine's folder again
             eng::Application::setPersistentDataPath((moved / "b").string());
         },
         moved / "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each row begins in the usual folder and saves there once, so that the profile has a path
        // to keep before the folders change.
        ProfileServices::SetFolders(SaveFolder(), DataFolder());
        PlayerInfo p;
        p.amountOfCoins(1);
        p.Save();
        ASSERT_TRUE(std::filesystem::exists(Slot(0)));
        // The change comes between two saves of the same object. A path kept from the first save
        // would send the second to the old folder.
        c.change();
        p.amountOfCoins(2);
        p.Save();
        EXPECT_TRUE(std::filesystem::exists(c.folder / "playerdata.0")) << "the folder is made when missing";
        PlayerInfo loaded;
        loaded.Load();
        // The old folder holds 1 and the new one 2, so the value also tells which folder was read.
        EXPECT_EQ(loaded.amountOfCoins(), 2);
    }
    // a save folder removed while the game runs is made again by the next save
    std::filesystem::remove_all(moved / "b");
    // The last row left the engine's folder moved/b in force, so this part depends on that row
    // being last.
    PlayerInfo p;
    p.amountOfCoins(3);
    p.Save();
    EXPECT_FALSE(p.dirty());
    EXPECT_TRUE(std::filesystem::exists(moved / "b" / "playerdata.0"));
}

TEST_F(ProfileTest, TheLoadReportSaysWhatTheStartFound) {
    using State = PlayerInfo::LoadReport::State;
    // Counts the folders in the save folder whose name starts with the prefix, which is how files
    // moved aside are recognised.
    auto keptFolders = [&](const std::string& prefix) {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(SaveFolder()))
            n += e.is_directory() && e.path().filename().string().starts_with(prefix);
        return n;
    };
    {
        // The blocks of this test share one save folder, and each starts from what the block
        // before left there, so they cannot be reordered. This one finds an empty folder and
        // leaves good copies in .0 and .1.
        PlayerInfo p;
        p.Load();
        EXPECT_EQ(p.loadReport().state, State::NewPlayer);
        EXPECT_EQ(p.loadReport().cannotSave, "");
        p.amountOfCoins(1386);
        p.Save();
        PlayerInfo again;
        again.Load();
        EXPECT_EQ(again.loadReport().state, State::Loaded);
        EXPECT_EQ(again.amountOfCoins(), 1386);
    }
    {
        // every copy damaged: kept aside, and the report says where
        for (int n : {0, 1}) std::filesystem::resize_file(Slot(n), 10);
        testkit::LogCapture log;
        PlayerInfo p;
        p.Load();
        EXPECT_EQ(p.loadReport().state, State::Unreadable);
        ASSERT_FALSE(p.loadReport().keptAside.empty());
        // The copies keep their file names inside the new folder, so they can still be told apart.
        EXPECT_TRUE(std::filesystem::exists(p.loadReport().keptAside / "playerdata.1"));
        EXPECT_FALSE(p.dontSaveData) << "the copies are out of the way: the new player may save";
    }
    {
        // a newer game's profile is neither read nor saved over
        WriteRawSlot(Slot(0), [] {
            std::string payload = Payload({{"AmountOfCoins", "900"}});
            // Payload writes 1 as the version, and its first four bytes hold that number. Raising
            // the first byte to 2 makes it greater than the known one while the rest stays
            // readable.
            payload[0] = 2;  // the version
            return payload;
        }());
        testkit::LogCapture log;
        PlayerInfo p;
        p.Load();
        EXPECT_EQ(p.loadReport().state, State::NewerVersion);
        // The stored 900 is not taken over, even though the keys could have been read.
        EXPECT_EQ(p.amountOfCoins(), 0);
        EXPECT_TRUE(log.contains("saved by a newer version of the game"));
        // Files from a newer game get a folder name of their own, apart from the damaged ones.
        EXPECT_EQ(keptFolders("playerdata-newer-version-"), 1);
        EXPECT_FALSE(std::filesystem::exists(Slot(0)));
    }
    {
        // every slot's name taken by a folder: said before the first save
        for (int n = 0; n < Globals::PLAYERINFO_BACKUP_SLOTS; ++n)
            std::filesystem::create_directories(Slot(n));
        testkit::LogCapture log;
        PlayerInfo p;
        p.Load();
        EXPECT_NE(p.loadReport().cannotSave.find("taken by a folder"), std::string::npos)
            << p.loadReport().cannotSave;
        // Removes the empty folder and frees one of the two names the next save will use. One
        // usable target is enough for the report to say nothing.
        std::filesystem::remove(Slot(0));
        PlayerInfo q;
        q.Load();
        EXPECT_EQ(q.loadReport().cannotSave, "") << "a free slot among the targets takes the save";
        q.amountOfCoins(5);
        q.Save();  // .0 and .1, the folder at .1 failing alone
        // One of the two copies was written, which is enough for the profile to count as saved;
        // the other is reported in the log.
        EXPECT_FALSE(q.dirty());
        EXPECT_TRUE(std::filesystem::is_regular_file(Slot(0)));
        EXPECT_TRUE(log.contains("Error saving file: " + Slot(1).string()));
    }
}

TEST_F(ProfileTest, AStaleCopyDatedAheadDoesNotRollTheProfileBack) {
    PlayerInfo p;
    p.amountOfCoins(73);
    p.Save();  // .0 .1
    p.amountOfCoins(1386);
    p.Save();  // .2 .3
    // a clock set forward, then back: the older save's files are dated ahead of the newer ones
    const auto ahead = FileUtil::FileTime::clock::now() + std::chrono::hours(24);
    // Now .0 and .1, holding 73, carry the latest dates although .2 and .3 come from the later
    // save.
    for (int n : {0, 1}) FileUtil::SetLastWriteTimeUtc(Slot(n).string(), ahead);
    PlayerInfo q;
    q.Load();
    // Getting 1386 means that file dates alone do not decide which save is the newest.
    EXPECT_EQ(q.amountOfCoins(), 1386);
    // the next save goes after the newest save, and the older copies stay as they are
    const std::string older = FileUtil::ReadAllBytes(Slot(0).string());
    q.amountOfCoins(1400);
    q.Save();
    // Both files of one save hold the same bytes. After .3 the rotation takes .4 and starts again
    // at .0, which leaves the old .1 in place.
    EXPECT_EQ(FileUtil::ReadAllBytes(Slot(0).string()), FileUtil::ReadAllBytes(Slot(4).string()));
    EXPECT_NE(FileUtil::ReadAllBytes(Slot(0).string()), older) << ".4 and .0 follow .2 and .3";
    EXPECT_TRUE(std::filesystem::exists(Slot(1)));
    PlayerInfo r;
    r.Load();
    // The newest save is now split over both ends of the rotation and must still be found ahead of
    // .1, .2 and .3.
    EXPECT_EQ(r.amountOfCoins(), 1400);
}
