#pragma once
// A fresh folder under the system temp folder, removed with everything in it at destruction.
#include <string>

namespace testkit {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Points the application's data folder (and so its cache and the preference file) at a TempDir for the
// object's lifetime, reloading the preference store on the way in and out; restores the previous
// override after. Owns its TempDir.
class ScopedDataPath {
  public:
    ScopedDataPath();
    ~ScopedDataPath();
    ScopedDataPath(const ScopedDataPath&) = delete;
    ScopedDataPath& operator=(const ScopedDataPath&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

  private:
    TempDir dir_;
    std::string previous_;
};

}  // namespace testkit
