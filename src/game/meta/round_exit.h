#pragma once
// What the result screens share when they leave a round: the reward of a won round, paying gold
// into the wallet, and the way back to the main menu.
namespace game {

// The plain reward of a won round (the round state's minGoldReward, 50 without one).
int MinGoldReward();
// Into the wallet, through its counter when one is on screen.
void AddGold(int amount);
// The main menu comes up and the round's mask goes.
void ShowMainMenuHideMask();

}  // namespace game
