#ifndef UTF16TEXT_H
#define UTF16TEXT_H

#include <cstddef>
#include <string>

#include "windef.h"

namespace clustersim {

// Conversions between the UTF-8 of descriptions and the UTF-16 of the API,
// and the case-blind name comparison of the cluster.
class Utf16Text {
public:
    // Throws std::invalid_argument for text that is not valid UTF-8.
    static std::u16string fromUtf8(const std::string& text);
    static std::string toUtf8(const std::u16string& text);
    static std::u16string fromApi(LPCWSTR text);
    static std::u16string decimal(std::size_t value);
    // Cluster names compare without regard to case, in all of Unicode: two
    // names are equal when their full case foldings are ("STRASSE", "straße").
    static bool equalNoCase(const std::u16string& left, const std::u16string& right);
    // The full case folding, the key under which a name is looked up.
    static std::u16string foldCase(const std::u16string& text);
};

}  // namespace clustersim

#endif
