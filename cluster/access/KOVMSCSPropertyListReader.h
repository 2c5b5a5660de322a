#ifndef KOVMSCSPROPERTYLISTREADER_H
#define KOVMSCSPROPERTYLISTREADER_H

#include "KOVClusterExport.h"
#include "KOVMSCSPropertyMap.h"
#include "windows.h"

// Walks a cluster property list and keeps one text per property: texts as
// they are, multiple texts joined with ", ", DWORD values as signed 32-bit
// decimals; other value syntaxes are skipped.
//
// The walk never reads outside the size it is given. An entry whose length
// word or data would run past the end, a text without its NUL and a
// multiple-text value too short for its terminator end the walk; what was
// read before stays in the map.
class KOVCLUSTER_API KOVMSCSPropertyListReader {
public:
    static void parse(const void* list, DWORD size, KOVMSCSPropertyMap& map);
};

#endif
