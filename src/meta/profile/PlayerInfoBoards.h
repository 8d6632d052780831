#pragma once
// The hoverboards the player owns and rides, the board-token counter, and the avatar frames.
#include <memory>

#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/ProfileEvent.h"

class PlayerInfo;

class PlayerInfoBoards {
  public:
    using BoardType = Rovurirediz::BoardType;
    explicit PlayerInfoBoards(PlayerInfo& p) : p_(p) {}

    ProfileEvent<BoardType> OnBoardUnlocked;
    ProfileEvent<> OnUsingFrameChanged;

    BoardType currentHoverboard() const;
    void currentHoverboard(BoardType b);
    BoardType previousHoverboard() const;
    void previousHoverboard(BoardType b);

    bool isHoverboardUnlocked(BoardType b) const;
    void UnlockHoverboard(BoardType b, bool forRestoreData);
    void LockHoverboard(BoardType b);
    void CollectBoardToken(BoardType b, int amount);

    bool HasHoverboardBeenSeen(BoardType b) const;
    void MarkHoverboardAsSeen(BoardType b);
    float GetHoverBoardCoolDown() const { return 5.0f; }
    // The player's board-theme record; storing a new one always marks the profile dirty.
    HoverboardCustomizationData& hoverboardCustomizationData();
    void hoverboardCustomizationData(std::unique_ptr<HoverboardCustomizationData> data);
    // The board-token counter of every board together; an unlock does not lower it.
    int amountOfRiceDumplings() const;

    int OwnedAvatarFrame() const;
    void OwnedAvatarFrame(int v);
    int UsingAvatarFrame() const;
    void UsingAvatarFrame(int v);

    bool ShouldShowStickersForCharacterThemes() const;
    bool ShouldShowStickersForHoverboars() const { return true; }
    void DebugDeleteAllHoverboard();
    // Completes every character of the catalogue order but the pirate, and unlocks every board but the
    // cloud board, as restored data (no unlock events or analytics). The argument is not used.
    void DebugUnlockCharactersAndHoverboard(bool turnOn);

    // Plain values: stored and marked dirty on a change.
    bool hasShownHoverboardCustmoizationIntroductionPopup() const;
    void hasShownHoverboardCustmoizationIntroductionPopup(bool v);
    int gameOverHoverboardAdIndex() const;
    void gameOverHoverboardAdIndex(int v);
    // Stored and marked dirty on every write.
    bool HasSendHolidayCharacterInfo() const;
    void HasSendHolidayCharacterInfo(bool v);
    bool HasSendHolidayBoardInfo() const;
    void HasSendHolidayBoardInfo(bool v);

    bool isShowHoverBoard = false;
    // The tutorial run unlocked the hoverboard: the in-run screen shows its hoverboard button.
    ProfileEvent<> onAllowShowHoverBoard;

  private:
    PlayerInfo& p_;
};
