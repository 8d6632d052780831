#pragma once
// The flags of the current run that the profile's score multiplier reads, in a header of their own:
// the run statistics and the profile declare the power-ups in two headers that cannot meet in one file.
struct RunScoreSources {
    bool characterDayEventActivated = false;
    bool scoreBoosterActivated = false;
    bool combinationActivated = false;
    int scoreBoosterTier = 0;
    float scoreMultiple = 0;      // run bonus of addition type ScoreMultiple
    float autoScoreMultiple = 0;  // run bonus of addition type AutoScoreMultiple

    // Read from the current run's statistics.
    static RunScoreSources Current();
};
