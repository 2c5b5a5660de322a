#include "RecordFile.h"

#include <cstdio>
#include <mutex>

namespace kovjvm {

namespace {

std::mutex lock;
std::string file;

}  // namespace

void RecordFile::open(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock);
    file = path;
    if (FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fclose(out);
    }
}

void RecordFile::write(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock);
    if (file.empty()) {
        return;
    }
    if (FILE* out = std::fopen(file.c_str(), "ab")) {
        std::fprintf(out, "%s=%s\n", key.c_str(), value.c_str());
        std::fclose(out);
    }
}

}  // namespace kovjvm
