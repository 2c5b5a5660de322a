#ifndef KOVMODELSAMPLES_H
#define KOVMODELSAMPLES_H

#include <unicode/unistr.h>

#include "KOVDomain.h"
#include "KOVEvent.h"
#include "KOVFilterCriteriaList.h"
#include "KOVPolicyInfo.h"
#include "KOVPropertyList.h"
#include "KOVRelation.h"
#include "KOVRequestList.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "KOVTest.h"

// Model objects with every field set, for the encoder and decoder tests. Each
// text starts with its tag; the "special" samples append kovSpecialText().
namespace KOVModelSamples {

// Characters that need care in a document: markup, quotes, "]]>", line feed,
// carriage return and CR LF, tab, control characters and NUL, U+FFFF, a
// character beyond the BMP and a lone surrogate.
icu::UnicodeString specialText();

// The tag, followed by specialText() when special is set.
icu::UnicodeString text(const icu::UnicodeString& tag, bool special);

KOVResourceKey key(const icu::UnicodeString& tag, bool special = false);
KOVProperty property(const icu::UnicodeString& tag, bool special = false);
KOVPropertyList properties(const icu::UnicodeString& tag, int count, bool special = false);
KOVFilterCriteria criteria(const icu::UnicodeString& tag, bool special = false);
KOVRequest request(const icu::UnicodeString& tag, bool special = false);
// availabilityTarget stays -1, which a decoded resource always has.
KOVResource resource(const icu::UnicodeString& tag, bool special = false);
KOVTest test(const icu::UnicodeString& tag, bool special = false);
// Sets every field of a relation or of one of its subclasses.
void fillRelation(KOVRelation& relation, const icu::UnicodeString& tag, const icu::UnicodeString& relationType,
                  bool special = false);
KOVRelation relation(const icu::UnicodeString& tag, const icu::UnicodeString& relationType, bool special = false);
KOVPolicyInfo policyInfo(const icu::UnicodeString& tag, bool special = false);
KOVDomain domain(const icu::UnicodeString& tag, bool special = false);
// Sets the event fields that all event classes share.
void fillEvent(KOVEvent& event, const icu::UnicodeString& tag, bool special = false);

KOVResourceKeyList keyList(const icu::UnicodeString& tag, int count, bool special = false);
KOVFilterCriteriaList criteriaList(const icu::UnicodeString& tag, int count, bool special = false);
KOVRequestList requestList(const icu::UnicodeString& tag, int count, bool special = false);
KOVResourceList resourceList(const icu::UnicodeString& tag, int count, bool special = false);

} // namespace KOVModelSamples

#endif
