#ifndef KOVBENCHDOCUMENTS_H
#define KOVBENCHDOCUMENTS_H

#include <string>
#include <utility>
#include <vector>

#include <unicode/unistr.h>

#include "KOVResourceList.h"

// One benchmark document: the text the decoder reads (as the bridge hands it
// over), its UTF-8 bytes (as the parser reads them) and how many resources it
// holds.
struct KOVBenchDocument {
    icu::UnicodeString text;
    std::string utf8;
    long resources;
};

// The benchmark's resource list, alike to the one the Java benchmark builds:
// key bench-domain/bench-node/resource-<i>/Bench.Resource, states
// Online/Online/Online/Ok, operational state {"Ok"} and ten properties
// property-<p> = value-<i>-<p>.
KOVResourceList benchResourceList(int size);

// The small request documents the bridge decodes for most calls, by name:
// "one-key" and "ten-keys" (resource key lists, keys as in the resource list)
// and "three-criteria" (a filter on resource name, class and node). Their
// resources field counts the keys or criteria. The Java benchmark builds the
// same. "no-key", an empty key list, is the native side's alone: what a
// decoder costs beside what its document holds.
const std::vector<std::pair<std::string, KOVBenchDocument>>& requestDocuments();

// The native encoder's document of benchResourceList(size), built once per size.
const KOVBenchDocument& nativeDocument(int size);

// A document read from a file (UTF-8), e.g. one the JDK's XMLEncoder wrote.
// Raises std::runtime_error when the file cannot be read or holds no resource.
KOVBenchDocument fileDocument(const std::string& path);

// Writes the document's UTF-8 bytes; raises std::runtime_error on failure.
void writeDocument(const KOVBenchDocument& document, const std::string& path);

#endif
