/*
 * Writes a request list as text or XML, passing the elements from presentElements to a shared
 * writer for each.
 */
#include "KOVRequestList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVRequestList::toString() const
{
    return writeListText(u"KOVRequestList", presentElements(*this));
}

UnicodeString KOVRequestList::toXML() const
{
    return writeListXML(u"KOVRequestList", presentElements(*this));
}
