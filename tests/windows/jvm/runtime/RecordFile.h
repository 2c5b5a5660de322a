#ifndef KOVJVM_RECORDFILE_H
#define KOVJVM_RECORDFILE_H

#include <string>

#include "RuntimeExport.h"

namespace kovjvm {

// The record of what the virtual machine was given, one "key=value" line per
// fact, each written through at once so that a process that ends abruptly
// leaves every line written before its end. Safe to call from any thread.
class KOVJVMRUNTIME_API RecordFile {
public:
    // Empties the file and makes it the one that later lines go to.
    static void open(const std::string& path);
    static void write(const std::string& key, const std::string& value);
};

}  // namespace kovjvm

#endif
