/*
 * Renders the list as text or XML by handing its class name and presentElements to shared writers.
 */
#include "KOVTestList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVTestList::toString() const
{
    return writeListText(u"KOVTestList", presentElements(*this));
}

UnicodeString KOVTestList::toXML() const
{
    return writeListXML(u"KOVTestList", presentElements(*this));
}
