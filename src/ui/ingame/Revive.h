#pragma once
// Stand-in for the revive component until the in-run screens land. Its revive effect lands at once:
// SendRevive records the call and revives the runner through the run controller.
class Revive {
  public:
    static void SendRevive();
};
