#ifndef KOV_TESTS_SUPPORT_TEMPORARYSTATEFOLDER_H
#define KOV_TESTS_SUPPORT_TEMPORARYSTATEFOLDER_H

#include <string>
#include <vector>

namespace kovtest {

// A fresh folder for the stand-ins' state, named in KOV_PLATFORM_STATE for the
// object's lifetime: "<sandbox>/state", where the sandbox is a new temporary
// folder that holds nothing else, so a test can see whether anything was
// written beside the state folder. Both are removed at the end.
class TemporaryStateFolder {
public:
    TemporaryStateFolder();
    ~TemporaryStateFolder();
    TemporaryStateFolder(const TemporaryStateFolder&) = delete;
    TemporaryStateFolder& operator=(const TemporaryStateFolder&) = delete;

    const std::string& sandbox() const { return sandbox_; }
    const std::string& path() const { return path_; }
    std::string fileOf(const std::string& name) const { return path_ + "/" + name; }

    // Every regular file below the sandbox, as paths relative to it, sorted.
    std::vector<std::string> files() const;
    static std::string contentOf(const std::string& path);

private:
    std::string sandbox_;
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace kovtest

#endif
