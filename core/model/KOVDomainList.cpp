/*
 * Writes the list as text or XML by passing what presentElements() yields to the shared list
 * writers.
 */
#include "KOVDomainList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVDomainList::toString() const
{
    return writeListText(u"KOVDomainList", presentElements(*this));
}

UnicodeString KOVDomainList::toXML() const
{
    return writeListXML(u"KOVDomainList", presentElements(*this));
}
