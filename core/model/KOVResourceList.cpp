/*
 * Renders the resource list as text or XML, passing the elements from presentElements to the
 * shared list writers.
 */
#include "KOVResourceList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVResourceList::toString() const
{
    return writeListText(u"KOVResourceList", presentElements(*this));
}

UnicodeString KOVResourceList::toXML() const
{
    return writeListXML(u"KOVResourceList", presentElements(*this));
}
