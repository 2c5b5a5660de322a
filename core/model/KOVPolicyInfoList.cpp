/*
 * Renders a policy list as text and as XML, handing presentElements(*this) and the list's name to
 * a shared writer.
 */
#include "KOVPolicyInfoList.h"

#include "KOVListElements.h"
#include "KOVTextWriter.h"
#include "KOVXMLWriter.h"

using icu::UnicodeString;

UnicodeString KOVPolicyInfoList::toString() const
{
    return writeListText(u"KOVPolicyInfoList", presentElements(*this));
}

UnicodeString KOVPolicyInfoList::toXML() const
{
    return writeListXML(u"KOVPolicyInfoList", presentElements(*this));
}
