/*
 * Renders a property list by handing its class name and the result of presentElements to the
 * shared list writers.
 */
#include "KOVPropertyList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVPropertyList::toString() const
{
    return writeListText(u"KOVPropertyList", presentElements(*this));
}

UnicodeString KOVPropertyList::toXML() const
{
    return writeListXML(u"KOVPropertyList", presentElements(*this));
}
