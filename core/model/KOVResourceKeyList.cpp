/*
 * Renders the key list as text or XML, both from what presentElements yields and under the same
 * list name.
 */
#include "KOVResourceKeyList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVResourceKeyList::toString() const
{
    return writeListText(u"KOVResourceKeyList", presentElements(*this));
}

UnicodeString KOVResourceKeyList::toXML() const
{
    return writeListXML(u"KOVResourceKeyList", presentElements(*this));
}
