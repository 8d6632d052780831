#pragma once
// What the game knows of the device it runs on. Static state, main thread.
#include <string>

namespace eng {

class Device {
  public:
    // A random 32-hex-digit id made on first use and kept in "<persistentDataPath>/device_id", so it
    // survives restarts and follows the data folder. An unreadable or malformed file is replaced by a
    // new id (logged); when the folder cannot be written the id still holds for this run.
    static std::string uniqueId();
    // The same id written into `out` (its room kept): while the id is kept, no heap block is made.
    static void uniqueIdInto(std::string& out);
    // Placeholders on the desktop; the Android bridge sets the real ones.
    static std::string model();
    static void setModel(const std::string& model);
    static std::string gpuName();
    static void setGpuName(const std::string& name);
    // Forgets the cached id (the data folder changed) and the set model and GPU name.
    static void resetForTests();
};

}  // namespace eng
