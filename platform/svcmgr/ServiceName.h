#ifndef KOV_PLATFORM_SVCMGR_SERVICENAME_H
#define KOV_PLATFORM_SVCMGR_SERVICENAME_H

#include <string>

// Service names compare as Windows compares them: each UTF-16 code unit
// upper-cased by the simple case mapping, nothing else ("Dienst-Ä" is
// "DIENST-ä", "Straße" is not "STRASSE"). Names are UTF-8, the ANSI code
// page here; a byte that is no UTF-8 stands for itself.
class ServiceName {
public:
    static std::string upperCase(const std::string& name);
    static bool same(const std::string& left, const std::string& right);
    // The name's length in UTF-16 code units, the unit of Windows' limits.
    static std::size_t length(const std::string& name);
    // The name of the service's folder in the database: a digest of fixed
    // length, alike for every spelling of the name. ASCII letters go into it
    // in lower case, so that an ASCII name keeps the folder it always had.
    static std::string folderName(const std::string& name);
};

#endif
