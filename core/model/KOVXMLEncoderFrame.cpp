/*
 * Defines both strings; the header leaves the java element open until the footer closes it.
 */
#include "KOVXMLEncoderFrame.h"

const icu::UnicodeString KOVXMLEncoderHeader(
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<java version=\"1.4.2\" class=\"java.beans.XMLDecoder\">");
const icu::UnicodeString KOVXMLEncoderFooter(u"</java>");
