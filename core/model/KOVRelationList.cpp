/*
 * Writes a relation list as text or XML, passing the elements from presentElements to a shared
 * writer for each.
 */
#include "KOVRelationList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVRelationList::toString() const
{
    return writeListText(u"KOVRelationList", presentElements(*this));
}

UnicodeString KOVRelationList::toXML() const
{
    return writeListXML(u"KOVRelationList", presentElements(*this));
}
