#ifndef KOVMSCSPROPERTYMAP_H
#define KOVMSCSPROPERTYMAP_H

#include <map>

#include <unicode/unistr.h>

// Cluster property name to value text, ordered by UTF-16 code units. A value
// written later under a name already present replaces the earlier one, so
// private properties read after the common ones win.
typedef std::map<icu::UnicodeString, icu::UnicodeString> KOVMSCSPropertyMap;

#endif
