#pragma once
// What the effect components ask of the runner's hoverboard: whether it is ridden, and whether the
// board in use is a speed board. Read from the board modifier and the board controller's flags.
namespace RunnerBoard {
// The board modifier runs in the run's modifier collection.
bool IsActive();
// Ridden, and the board has ability Speed or HighSpeed.
bool IsSpeedBoard();
}  // namespace RunnerBoard
