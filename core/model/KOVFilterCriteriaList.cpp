/*
 * Renders a criteria list as text and as XML; both pass the list's name and presentElements(*this)
 * to a shared writer.
 */
#include "KOVFilterCriteriaList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVFilterCriteriaList::toString() const
{
    return writeListText(u"KOVFilterCriteriaList", presentElements(*this));
}

UnicodeString KOVFilterCriteriaList::toXML() const
{
    return writeListXML(u"KOVFilterCriteriaList", presentElements(*this));
}
