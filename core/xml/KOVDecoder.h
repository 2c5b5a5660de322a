#ifndef KOVDECODER_H
#define KOVDECODER_H

#include <string>

#include <unicode/unistr.h>

#include "KOVCoreExport.h"
#include "KOVFilterCriteria.h"
#include "KOVFilterCriteriaList.h"
#include "KOVPropertyList.h"
#include "KOVRequestList.h"
#include "KOVResourceKey.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"

class KOVBeanReader;

// Reads a bean XML document of the Java side (a request's input, the plug-in
// properties) into the model list it holds. All the work happens in the
// constructor; at most one member is filled, chosen by the class of the
// document's first object element. A document that cannot be read (not
// well-formed, with a DOCTYPE, of another root class) leaves every member
// empty, and the constructor still returns normally.
class KOVCORE_API KOVDecoder {
public:
    // Throws only what converting the text to UTF-8 throws.
    explicit KOVDecoder(const icu::UnicodeString& xml);

    KOVFilterCriteriaList getKOVFilterCriteriaList() const;
    KOVResourceKeyList getKOVResourceKeyList() const;
    KOVResourceKey getKOVResourceKey() const;
    KOVRequestList getKOVRequestList() const;
    KOVPropertyList getKOVPropertyList() const;
    KOVResourceList getKOVResourceList() const;
    // Always a default criterion: no document root fills one.
    KOVFilterCriteria getKOVFilterCriteria() const;

private:
    void prepareInput();
    int parse();
    void decodeRoot(KOVBeanReader& reader);

    icu::UnicodeString xmlText;
    std::string utf8Text;
    KOVFilterCriteriaList filterCriteriaList;
    KOVResourceKeyList resourceKeyList;
    KOVResourceKey resourceKey;
    KOVRequestList requestList;
    KOVPropertyList propertyList;
    KOVResourceList resourceList;
};

#endif
