#ifndef LIBRARYFOLDER_H
#define LIBRARYFOLDER_H

#include <string>

namespace clustersim {

// The folder this library was loaded from ("." when it has no folder part,
// empty when it cannot be told). One file per platform: posix/, windows/.
std::string libraryFolder();

}  // namespace clustersim

#endif
